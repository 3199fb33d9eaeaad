// SPDX-License-Identifier: MIT
#pragma once
// The main window: the two quantity lists with their value fields, the compute, clear and help
// buttons, the five result fields and the two pictures.
//
// Its frame's top-left corner is placed at 407, 8 with a client area of 572 x 665 where that
// frame lies whole on the free area of the screen. Where it does not, the frame is moved the
// least distance that puts it there; where the screen is smaller than the window, the window is
// made as small as the screen that way and its client area scrolls
// (placement/window_placement.h: FitScrolledOnRoom). On 1024 x 600, for example, the frame lies
// at 407, 0, as high as the screen, its client area scrolling down to the buttons below. The
// frame is placed when the window is first shown and again when the window manager has framed
// it; after that the user moves it where they like.

#include <QLabel>
#include <QWidget>

#include <optional>

#include "solver/worked_solution.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"

class QScrollArea;

namespace zenovar {

class TAnswerKeyCommand;
class TImage;
class TSolutionWindow;
class TTrajectoryPanel;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Creates the controls, then runs FormCreate. The window stays hidden.
    explicit TForm1(QWidget* parent = nullptr);

    // The client area, on which every control lies at its place: the places of the controls are
    // in it, and it keeps its 572 x 665 pixels whatever the window's size. It lies in the
    // window's top-left corner; once the window has been smaller than it (on a small screen, or
    // made so by the user), it lies in ScrollArea, which fills the window, scrolls where the
    // window is smaller, and scrolls whatever takes the focus into view.
    QWidget* ClientArea = nullptr;
    QScrollArea* ScrollArea = nullptr;

    // On the client area, in creation order: later controls lie above earlier ones.
    TImage* Image1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    TButton* Button2 = nullptr;
    TImage* Image2 = nullptr;
    TButton* Button3 = nullptr;

    // Handlers. A failure leaves them as an exception; each runs through RunHandler (the buttons'
    // clicks as connected here, the value fields' key presses in TEdit), so none unwinds through
    // the window toolkit.
    void FormCreate();
    void Button1Click();  // compute
    void Button2Click();  // clear
    void Button3Click();  // help
    void Edit1KeyPress(char& Key);
    void Edit2KeyPress(char& Key);

    // Beyond the controls above, in the free area right of the result fields and below the
    // buttons: the throw of the last compute that wrote results, drawn to scale.
    TTrajectoryPanel* TrajectoryPanel = nullptr;
    // "Решение", last in the tab order: enabled while the last compute's solution is there to
    // show (after every compute, until the clear command); opens the solution window (created on
    // first use).
    TButton* SolutionButton = nullptr;
    TSolutionWindow* SolutionWindow = nullptr;
    void SolutionButtonClick();
    // «Ключ ответов…», left of «Решение» and before it in the tab order, after «Справка»: the
    // answer key of a sheet of variants (commands/answer_key_command.h).
    TAnswerKeyCommand* AnswerKeyCommand = nullptr;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the frame on the screen as stored, or fitted to the screen where it does not lie
    // whole on it.
    void FitOnScreen();
    // Puts the client area into a scroll area filling the window.
    void ScrollClientArea();
    bool placing_ = true;  // until the window manager has framed the window

    // The worked solution of the last compute (none after the clear command), for the button
    // and the window; the compute gave it with its plan, so it is not computed again.
    void ShowSolution(std::optional<WorkedSolution> solution);
    std::optional<WorkedSolution> solution_;
};

extern TForm1* Form1;

}  // namespace zenovar
