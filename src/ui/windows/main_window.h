// SPDX-License-Identifier: MIT
#pragma once
// The main window: the two quantity lists with their value fields, the compute, clear and help
// buttons, the five result fields and the two pictures.

#include <QLabel>
#include <QWidget>

#include <optional>

#include "solver/worked_solution.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"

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

    // In creation order: later controls lie above earlier ones.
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
    // "Решение", after "Справка" in the tab order: enabled while the last compute's solution is
    // there to show (after every compute, until the clear command); opens the solution window
    // (created on first use).
    TButton* SolutionButton = nullptr;
    TSolutionWindow* SolutionWindow = nullptr;
    void SolutionButtonClick();
    // «Ключ ответов…», left of «Решение» and after it in the tab order: the answer key of a
    // sheet of variants (commands/answer_key_command.h).
    TAnswerKeyCommand* AnswerKeyCommand = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The worked solution of the last compute (none after the clear command), for the button
    // and the window; the compute gave it with its plan, so it is not computed again.
    void ShowSolution(std::optional<WorkedSolution> solution);
    std::optional<WorkedSolution> solution_;
};

extern TForm1* Form1;

}  // namespace zenovar
