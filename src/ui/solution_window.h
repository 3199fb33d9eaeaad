// SPDX-License-Identifier: MIT
#pragma once
// The solution window: the worked solution of the last compute in school form ("Дано / Найти /
// Решение / Ответ", or why there is none) as selectable read-only text, a selector of the
// significant digits its computed values are rounded to (2 to 15, 3 at first; a change rewrites
// the text from the same solution, without computing again), and a button "Копировать" that
// puts the whole text on the clipboard as plain text. The main window owns it as it owns the help
// window: no taskbar button of its own, minimized and restored with the main window, never modal.
// Closing only hides it; Escape does not close it.
//
// Created on first use, not at start-up, beside the main window: to its right where the screen
// has room, else to its left, else at the screen's left edge, its top level with the main
// window's; afterwards it keeps wherever the user leaves it.

#include <QString>

#include <optional>
#include <string_view>

#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/quantity.h"
#include "solver/worked_solution.h"
#include "ui/owned_window.h"

class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zenovar {

// The school form of the solution of Solve(first, second, text1, text2, settings) with `digits`
// significant digits.
QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings, int digits = kSchoolSignificantDigits);

class TSolutionWindow : public TOwnedWindow {
    Q_OBJECT
public:
    explicit TSolutionWindow(QWidget* mainWindow);

    // The solution to show, written with the digits selected; none: a short hint shows instead,
    // and there is nothing to copy.
    void SetSolution(const std::optional<WorkedSolution>& solution);
    QString Solution() const;

    QPlainTextEdit* Text = nullptr;
    QSpinBox* Digits = nullptr;
    QPushButton* CopyButton = nullptr;

    // Puts the solution on the clipboard as plain text.
    void CopyClick();

private:
    void PlaceBeside(const QWidget* mainWindow);
    void ShowText();

    std::optional<WorkedSolution> solution_;
};

}  // namespace zenovar
