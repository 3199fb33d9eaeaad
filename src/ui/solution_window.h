// SPDX-License-Identifier: MIT
#pragma once
// The solution window: the worked solution of the last compute in school form ("Дано / Найти /
// Решение / Ответ") as selectable read-only text, and a button "Копировать" that puts the whole
// text on the clipboard as plain text. The main window owns it as it owns the help window: no
// taskbar button of its own, minimized and restored with the main window, never modal. Closing
// only hides it; Escape does not close it.
//
// Created on first use, not at start-up, beside the main window: to its right where the screen
// has room, else to its left, else at the screen's left edge, its top level with the main
// window's; afterwards it keeps wherever the user leaves it.

#include <QString>

#include <optional>
#include <string_view>

#include "numtext/format_settings.h"
#include "solver/quantity.h"
#include "ui/owned_window.h"

class QPlainTextEdit;
class QPushButton;

namespace zenovar {

// The school form of the solution of Solve(first, second, text1, text2, settings), or an empty
// text when that compute writes no results.
QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings);

class TSolutionWindow : public TOwnedWindow {
    Q_OBJECT
public:
    explicit TSolutionWindow(QWidget* mainWindow);

    // The text to show; empty: no solution (a short hint shows instead, and there is nothing to
    // copy).
    void SetSolution(const QString& text);
    QString Solution() const;

    QPlainTextEdit* Text = nullptr;
    QPushButton* CopyButton = nullptr;

    // Puts the solution on the clipboard as plain text.
    void CopyClick();

private:
    void PlaceBeside(const QWidget* mainWindow);
};

}  // namespace zenovar
