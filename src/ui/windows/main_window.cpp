// SPDX-License-Identifier: MIT
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numtext/format_settings.h"
#include "numtext/locale_separators.h"
#include "solver/quantity.h"
#include "solver/quantity_names.h"
#include "solver/solution_tables.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"
#include "ui/boxes/error_box.h"
#include "ui/boxes/message_box.h"
#include "ui/commands/answer_key_command.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/trajectory_panel.h"
#include "ui/fonts/window_font.h"
#include "ui/pictures/built_pictures.h"
#include "ui/pictures/formula_typesetter.h"
#include "ui/pictures/pictures.h"
#include "ui/placement/window_placement.h"
#include "ui/windows/help_window.h"
#include "ui/windows/solution_window.h"
#include "view/compute_button.h"
#include "view/entry_filter.h"

namespace zenovar {

TForm1* Form1 = nullptr;

namespace {

constexpr int kListItemHeight = 15;

// Where the window's frame is placed, and the size of its client area, as stored.
constexpr QPoint kStoredPlace(407, 8);
constexpr QSize kClientSize(572, 665);
// Pixels of the client area kept in view around a control scrolled into view.
constexpr int kScrollMargin = 8;

// The free area right of the result fields (which end at x = 351) and below the buttons.
constexpr QRect kTrajectoryPanelPlace(360, 440, 200, 164);
constexpr QRect kSolutionButtonPlace(448, 614, 112, 42);
constexpr QRect kAnswerKeyButtonPlace(328, 614, 112, 42);

// Compute, clear, help.
const char* const kButtonCaptions[] = {"Вычислить", "Очистить", "Справка"};

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

TComboBox* MakeList(QWidget* parent, const char* name, int left, int top) {
    auto* list = Place(new TComboBox(parent), name, left, top, 285, 23);
    for (const std::string_view text : kQuantityListTexts)
        list->addItem(QString::fromUtf8(text.data(), qsizetype(text.size())));
    list->setMaxVisibleItems(kQuantityCount);
    list->SetItemHeight(kListItemHeight);
    // Until FormCreate picks an entry the list shows its own name and has no selection.
    list->SetItemIndex(kNoSelection);
    list->setEditText(QLatin1String(name));
    return list;
}

struct LabelPlace {
    const char* name;
    int left;
    int top;
    int width;  // the width the window was drawn with
    const char* caption;
};

const LabelPlace kLabels[] = {
    {"Label1", 16, 240, 53, "Значение"},
    {"Label2", 16, 312, 53, "Значение"},
    {"Label3", 64, 448, 137, "Начальная скорость V0="},
    {"Label4", 112, 480, 86, "Угол броска α="},
    {"Label5", 107, 512, 91, "Время полета t="},
    {"Label6", 88, 544, 116, "Дальность полета S="},
    {"Label7", 20, 576, 184, "Максимальная высота полета h="},
};

QFont MainWindowFont(const QFont& system) {
    std::vector<Caption> captions;
    for (const LabelPlace& label : kLabels)
        captions.push_back({QString::fromUtf8(label.caption), label.width});
    QStringList otherTexts;
    for (const std::string_view text : kQuantityListTexts)
        otherTexts << QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (const char* text : kButtonCaptions) otherTexts << QString::fromUtf8(text);
    return WindowFont(system, captions, otherTexts);
}

// A label sizes itself to its caption and keeps its left and top.
QLabel* MakeLabel(QWidget* parent, const LabelPlace& place) {
    auto* label = new QLabel(QString::fromUtf8(place.caption), parent);
    label->setObjectName(QLatin1String(place.name));
    label->move(place.left, place.top);
    label->adjustSize();
    return label;
}

// What the pictures show, for screen readers.
const char kTrajectoryName[] = "Траектория броска";
const char kTrajectoryDescription[] =
    "Тело брошено с земли с начальной скоростью V0 под углом α к горизонту и летит по параболе "
    "до земли. Стрелками отмечены время полета t, максимальная высота полета h и дальность "
    "полета S.";
const char kFormulaName[] = "Основные формулы";
const char kFormulaLegend[] =
    "Здесь S — дальность полета, h — максимальная высота полета, t — время полета, "
    "ϑ0 — начальная скорость, α — угол броска, g — ускорение свободного падения.";

QString FormulaDescription() {
    QStringList formulas;
    for (const Formula& formula : kThrowFormulas) formulas << FormulaText(formula);
    return formulas.join(QStringLiteral("; ")) + QStringLiteral(". ") +
           QString::fromUtf8(kFormulaLegend);
}

TImage* MakeImage(QWidget* parent, const char* name, int left, int top, int width, int height,
                  TImage::DrawAt picture, const char* accessibleName, const QString& description) {
    auto* image = Place(new TImage(parent), name, left, top, width, height);
    image->setDrawnPicture(std::move(picture));
    image->setAccessibleName(QString::fromUtf8(accessibleName));
    image->setAccessibleDescription(description);
    return image;
}

// A value field is named, for screen readers, by the phrase its row shows: "Значение" and the
// text of its list ("Значение начальной скорости (м/с)"); while the list's text is empty, by
// `unnamed`.
void NameAfterList(TEdit* field, TComboBox* list, const char* unnamed) {
    const auto name = [field, unnamed](const QString& listText) {
        field->setAccessibleName(listText.isEmpty() ? QString::fromUtf8(unnamed)
                                                    : QStringLiteral("Значение ") + listText);
    };
    name(list->currentText());
    QObject::connect(list, &QComboBox::editTextChanged, field, name);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Зеновар"));
    move(kStoredPlace);  // the frame's top-left corner
    resize(kClientSize);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setFont(MainWindowFont(font()));
    const ApplicationFontWhileMakingControls controlsFont(font());
    QWidget* const area = ClientArea = new QWidget(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    area->setGeometry(QRect(QPoint(0, 0), kClientSize));

    Image1 = MakeImage(area, "Image1", 40, 24, 200, 152, TrajectoryPictureAt, kTrajectoryName,
                       QString::fromUtf8(kTrajectoryDescription));
    ComboBox1 = MakeList(area, "ComboBox1", 40, 272);
    ComboBox2 = MakeList(area, "ComboBox2", 40, 344);
    Button1 = Place(new TButton(QString::fromUtf8(kButtonCaptions[0]), area), "Button1", 40, 384,
                    112, 42);
    Edit1 = Place(new TEdit(area), "Edit1", 344, 272, 214, 23);
    Edit2 = Place(new TEdit(area), "Edit2", 344, 344, 216, 23);
    Edit3 = Place(new TEdit(area), "Edit3", 200, 448, 151, 23);
    Edit4 = Place(new TEdit(area), "Edit4", 200, 480, 151, 23);
    Edit5 = Place(new TEdit(area), "Edit5", 200, 512, 151, 23);
    Edit6 = Place(new TEdit(area), "Edit6", 200, 544, 151, 23);
    Edit7 = Place(new TEdit(area), "Edit7", 200, 576, 151, 23);
    QLabel** const labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    for (std::size_t i = 0; i < std::size(labels); ++i) *labels[i] = MakeLabel(area, kLabels[i]);
    // Screen readers take each label as the caption of the control it belongs to: "Значение"
    // for the lists (whose own name is their text), the captions of the result fields.
    QWidget* const captioned[] = {ComboBox1, ComboBox2, Edit3, Edit4, Edit5, Edit6, Edit7};
    for (std::size_t i = 0; i < std::size(labels); ++i) (*labels[i])->setBuddy(captioned[i]);
    NameAfterList(Edit1, ComboBox1, "Значение первой величины");
    NameAfterList(Edit2, ComboBox2, "Значение второй величины");
    Button2 = Place(new TButton(QString::fromUtf8(kButtonCaptions[1]), area), "Button2", 192, 384,
                    112, 42);
    Image2 = MakeImage(area, "Image2", 264, 0, 272, 224, FormulaPictureAt, kFormulaName,
                       FormulaDescription());
    Button3 = Place(new TButton(QString::fromUtf8(kButtonCaptions[2]), area), "Button3", 344, 384,
                    112, 42);

    // After the controls above, unnamed (the window's named controls are those), out of the
    // tab order.
    TrajectoryPanel = new TTrajectoryPanel(area);
    TrajectoryPanel->setGeometry(kTrajectoryPanelPlace);
    SolutionButton = new TButton(QStringLiteral("Решение"), area);
    SolutionButton->setGeometry(kSolutionButtonPlace);
    SolutionButton->setEnabled(false);

    QWidget* const tabOrder[] = {ComboBox1, ComboBox2, Button1, Edit1, Edit2,   Edit3,
                                 Edit4,     Edit5,     Edit6,   Edit7, Button2, Button3};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The controls added below the buttons follow in the order they are seen: left to right.
    AnswerKeyCommand = new TAnswerKeyCommand(area, kAnswerKeyButtonPlace);
    setTabOrder(Button3, AnswerKeyCommand->Button);
    setTabOrder(AnswerKeyCommand->Button, SolutionButton);

    connect(Button1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button3Click(); }); });
    connect(SolutionButton, &QPushButton::clicked, this,
            [this] { RunHandler([this] { SolutionButtonClick(); }); });
    Edit1->OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
    Edit2->OnKeyPress = [this](char& key) { Edit2KeyPress(key); };

    FormCreate();
}

void TForm1::FormCreate() {
    ComboBox1->SetItemIndex(static_cast<int>(Quantity::InitialSpeed));
    ComboBox2->SetItemIndex(static_cast<int>(Quantity::ThrowAngle));
    for (TEdit* result : {Edit3, Edit4, Edit5, Edit6, Edit7}) result->setEnabled(false);
}

void TForm1::Button1Click() {
    const std::optional<Quantity> first = QuantityAt(ComboBox1->ItemIndex());
    const std::optional<Quantity> second = QuantityAt(ComboBox2->ItemIndex());
    const std::string text1 = Edit1->text().toStdString();
    const std::string text2 = Edit2->text().toStdString();
    // One compute gives the plan and the worked solution.
    ComputePlan plan = PressCompute(first, second, text1, text2, DefaultFormatSettings, true);
    ShowSolution(std::move(plan.solution));
    if (plan.chooseInList) {
        TComboBox* const list = *plan.chooseInList == 1 ? ComboBox1 : ComboBox2;
        list->setFocus();
        list->lineEdit()->selectAll();
        ShowMessage(QString::fromUtf8(kChooseQuantity));
        return;
    }
    const std::vector<SolveAction>& actions = plan.actions;
    TEdit* const results[] = {Edit3, Edit4, Edit5, Edit6, Edit7};
    for (const SolveAction& action : actions) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                (action.field == 1 ? Edit1 : Edit2)->setFocus();
                break;
            case SolveAction::Kind::Message:
                ShowMessage(QString::fromStdString(action.text));
                break;
            case SolveAction::Kind::Results:
                for (std::size_t i = 0; i < std::size(results); ++i)
                    results[i]->SetText(QString::fromStdString(action.results[i]));
                // What a pupil reads is the solution's: its zeros (the vertical throw's S = 0).
                TrajectoryPanel->ShowThrow(
                    plan.solution ? ShownResults(*plan.solution) : action.values,
                    DefaultFormatSettings);
                break;
            case SolveAction::Kind::Verdict: {
                TrajectoryPanel->ShowFate(action.fate);
                const std::string_view verdict = FateText(action.fate);
                ShowMessage(QString::fromUtf8(verdict.data(), qsizetype(verdict.size())));
                break;
            }
            case SolveAction::Kind::Fail:
                Raise(action.failure);
        }
    }
}

void TForm1::Button2Click() {
    for (TEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        field->SetText(QString());
    TrajectoryPanel->Clear();
    ShowSolution(std::nullopt);
}

void TForm1::Button3Click() {
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::SolutionButtonClick() {
    if (!SolutionWindow) {
        SolutionWindow = new TSolutionWindow(this);
        SolutionWindow->SetSolution(solution_);
    }
    SolutionWindow->show();
    SolutionWindow->raise();
    SolutionWindow->activateWindow();
}

void TForm1::ShowSolution(std::optional<WorkedSolution> solution) {
    solution_ = std::move(solution);
    SolutionButton->setEnabled(solution_.has_value());
    if (SolutionWindow) SolutionWindow->SetSolution(solution_);
}

void TForm1::Edit1KeyPress(char& Key) {
    Key = FilterEntryKey(Key, DefaultFormatSettings.DecimalSeparator);
}

void TForm1::Edit2KeyPress(char& Key) {
    Key = FilterEntryKey(Key, DefaultFormatSettings.DecimalSeparator);
}

void TForm1::setVisible(bool visible) {
    if (visible && !isVisible() && placing_) FitOnScreen();
    QWidget::setVisible(visible);
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Until the window manager has framed the window for the first time, the frame it will have
    // is not known; the window is placed again as soon as it is, and then left where it is.
    if (placing_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                if (frameGeometry().size() != size()) {
                    FitOnScreen();
                    placing_ = false;
                }
                break;
            case QEvent::WindowActivate:
                FitOnScreen();
                placing_ = false;
                break;
            default:
                break;
        }
    }
    return handled;
}

void TForm1::FitOnScreen() {
    const QSize frame = frameGeometry().size() - size();
    const QRect stored(kStoredPlace, kClientSize + frame);
    const QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (!screen) screen = this->screen();
    if (!screen) return;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect fitted = FitScrolledOnRoom(stored, screen->availableGeometry(), scrollBar);
    if (fitted == stored) return;
    resize(fitted.size() - frame);
    move(fitted.topLeft());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!ScrollArea && (width() < ClientArea->width() || height() < ClientArea->height()))
        ScrollClientArea();
    if (ScrollArea) ScrollArea->setGeometry(rect());
}

void TForm1::ScrollClientArea() {
    QWidget* const focus = QApplication::focusWidget();
    ScrollArea = new QScrollArea(this);
    ScrollArea->setObjectName(QStringLiteral("ScrollArea"));
    ScrollArea->setFrameShape(QFrame::NoFrame);
    ScrollArea->setFocusPolicy(Qt::NoFocus);
    ScrollArea->setBackgroundRole(QPalette::Window);
    ScrollArea->setWidget(ClientArea);  // at its size: the window's layout does not change
    ScrollArea->setGeometry(rect());
    ScrollArea->show();
    if (focus && ClientArea->isAncestorOf(focus)) focus->setFocus();
    // Whatever control takes the focus, by Tab, a click or the program, is scrolled into view
    // whole (a list with its button), with a few pixels around it where the view has room.
    connect(qApp, &QApplication::focusChanged, ScrollArea, [this](QWidget*, QWidget* now) {
        if (!now || !ClientArea->isAncestorOf(now)) return;
        while (now->parentWidget() != ClientArea) now = now->parentWidget();
        const QRect control = now->geometry();
        ScrollArea->ensureVisible(control.center().x(), control.center().y(),
                                  control.width() / 2 + kScrollMargin,
                                  control.height() / 2 + kScrollMargin);
    });
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadLocaleSeparators();
    QWidget::changeEvent(event);
}

}  // namespace zenovar
