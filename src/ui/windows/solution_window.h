// SPDX-License-Identifier: MIT
#pragma once
// The solution window: the worked solution of the last compute in school form ("Дано / Найти /
// Решение / Ответ", or why there is none) as selectable read-only text, its formulas typeset by
// the program's formula typesetter (ui/formula_typesetter.h: fractions over a bar, roots, real
// subscripts), lines wrapping only where view/solution_lines.h lets them (never between a number
// and its unit); a selection copies as the plain text; a selector of the
// significant digits its computed values are rounded to (2 to 15, 3 at first; a change rewrites
// the text from the same solution, without computing again), and a button "Копировать" that
// puts the whole text on the clipboard as plain text and then says so for a moment: its caption
// reads "Скопировано" for kCopiedShownFor. The main window owns it as it owns the help window: no
// taskbar button of its own, minimized and restored with the main window, never modal. Closing
// (also with Escape) only hides it.
//
// Created on first use, not at start-up. Each time it is shown it is placed beside the main
// window as that is now, clear of the main window's lists, fields and buttons and of its title
// bar (with the window manager's buttons) where the screen has room
// (placement/window_placement.h): to its right, else its left, else below it, narrowed or
// lowered as far as kSmallest where it does not fit at its size; else anywhere clear of them (over
// the main window when that fills the screen), as large as there is room for down to kSmallest;
// else where it covers the least of them. Its size is the one the user last gave it (at first
// 620 × 460), made higher, downwards, where the whole text needs that and the room below it is
// free. Tab runs from the text to the digits to "Копировать".

#include <QRect>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string_view>

#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/quantity.h"
#include "solver/worked_solution.h"
#include "ui/windows/owned_window.h"

class QPushButton;
class QTextEdit;
class QSpinBox;

namespace zenovar {

class SolutionView;

// The school form of the solution the window shows for a compute (view/compute_button.h:
// PressCompute(first, second, text1, text2, settings)) with `digits` significant digits, as
// plain text.
QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings, int digits = kSchoolSignificantDigits);

class TSolutionWindow : public TOwnedWindow {
    Q_OBJECT
public:
    static constexpr QSize kSize{620, 460};      // at first
    static constexpr QSize kSmallest{360, 240};  // when narrowed or lowered to fit beside
    static constexpr std::chrono::milliseconds kCopiedShownFor{2000};

    explicit TSolutionWindow(QWidget* mainWindow);

    // The solution to show, written with the digits selected; none: a short hint shows instead,
    // and there is nothing to copy.
    void SetSolution(const std::optional<WorkedSolution>& solution);
    QString Solution() const;

    QTextEdit* Text = nullptr;
    QSpinBox* Digits = nullptr;
    QPushButton* CopyButton = nullptr;

    // Puts the solution on the clipboard as plain text, and says so on the button.
    void CopyClick();

protected:
    void PlaceForShowing() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowText();
    // The window's height that shows the whole text at the window's `width`.
    int HeightShowingAll(int width);
    void ShowCopyCaption(const QString& caption);

    std::optional<WorkedSolution> solution_;
    QString plain_;                 // the solution shown, as plain text
    SolutionView* view_ = nullptr;  // Text, typeset
    QSize wanted_ = kSize;          // the size the user last gave the window
    QSize placedSize_;              // the size it was last shown with
    // The frame it was placed in, until the window manager has framed it: a frame that turns
    // out other than the one guessed (beside a maximized main window, whose frame has no
    // borders) is given the placed frame's place and size then.
    std::optional<QRect> placedFrame_;
    QTimer copiedShown_;
};

}  // namespace zenovar
