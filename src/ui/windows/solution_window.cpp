// SPDX-License-Identifier: MIT
#include "ui/windows/solution_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "solver/school_form.h"
#include "solver/worked_solution.h"
#include "ui/placement/window_placement.h"

namespace zenovar {

namespace {

constexpr int kGapToMainWindow = 8;

const char kCopy[] = "Копировать";
const char kCopied[] = "Скопировано";

// What of the main window the solution window is not to cover, as it lies on the screen: the
// parts in view of its lists, its fields (value and result) and its buttons, and its title bar,
// where the window manager puts its buttons.
QList<QRect> ControlsOnScreen(const QWidget* window) {
    QList<QRect> controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QComboBox*>(child) ||
                             qobject_cast<const QAbstractButton*>(child) ||
                             (qobject_cast<const QLineEdit*>(child) &&
                              !qobject_cast<const QComboBox*>(child->parentWidget()));
        if (!control || !child->isVisibleTo(window) || child->window() != window) continue;
        // Scrolled out of view, a control lies outside the window, or in part.
        const QRect inView = child->visibleRegion().boundingRect();
        if (!inView.isEmpty()) controls << inView.translated(child->mapToGlobal(QPoint(0, 0)));
    }
    const QRect frame = window->frameGeometry();
    const int titleBar = window->mapToGlobal(QPoint(0, 0)).y() - frame.top();
    if (titleBar > 0) controls << QRect(frame.topLeft(), QSize(frame.width(), titleBar));
    return controls;
}

// The copy button, as wide for either of its captions, so that it keeps its size when it
// changes.
class CopyCaptionButton : public QPushButton {
public:
    explicit CopyCaptionButton(QWidget* parent) : QPushButton(QString::fromUtf8(kCopy), parent) {}

    QSize sizeHint() const override {
        QSize size = QPushButton::sizeHint();
        // Measured as the button measures its caption.
        const auto width = [metrics = fontMetrics()](const QString& caption) {
            return metrics.size(Qt::TextShowMnemonic, caption).width();
        };
        size.rwidth() +=
            std::max(width(QString::fromUtf8(kCopy)), width(QString::fromUtf8(kCopied))) -
            width(text());
        return size;
    }
};

}  // namespace

QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings, int digits) {
    return QString::fromStdString(
        SchoolForm(Explain(first, second, text1, text2, settings), digits));
}

TSolutionWindow::TSolutionWindow(QWidget* mainWindow) : TOwnedWindow(mainWindow) {
    setObjectName(QStringLiteral("SolutionWindow"));
    setWindowTitle(QStringLiteral("Решение"));
    resize(kSize);

    Text = new QPlainTextEdit(this);
    Text->setReadOnly(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setPlaceholderText(QStringLiteral("Решение появится после вычисления."));
    CopyButton = new CopyCaptionButton(this);
    CopyButton->setAutoDefault(false);
    CopyButton->setEnabled(false);

    // The digits the computed values are rounded to.
    Digits = new QSpinBox(this);
    Digits->setRange(kMinSignificantDigits, kMaxSignificantDigits);
    Digits->setValue(kSchoolSignificantDigits);
    Digits->setAccessibleName(QStringLiteral("Значащих цифр"));
    auto* digitsLabel = new QLabel(QStringLiteral("Значащих цифр:"), this);
    digitsLabel->setBuddy(Digits);
    connect(Digits, &QSpinBox::valueChanged, this, &TSolutionWindow::ShowText);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(digitsLabel);
    buttons->addWidget(Digits);
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addLayout(buttons);
    // In the order they are seen: the text, then the row below it from left to right.
    setTabOrder(Text, Digits);
    setTabOrder(Digits, CopyButton);

    copiedShown_.setSingleShot(true);
    copiedShown_.setInterval(kCopiedShownFor);
    connect(&copiedShown_, &QTimer::timeout, this,
            [this] { ShowCopyCaption(QString::fromUtf8(kCopy)); });
    connect(CopyButton, &QPushButton::clicked, this, &TSolutionWindow::CopyClick);
}

void TSolutionWindow::SetSolution(const std::optional<WorkedSolution>& solution) {
    solution_ = solution;
    ShowText();
}

void TSolutionWindow::ShowText() {
    const QString text =
        solution_ ? QString::fromStdString(SchoolForm(*solution_, Digits->value())) : QString();
    Text->setPlainText(text);
    CopyButton->setEnabled(!text.isEmpty());
    // What was copied before is not this text.
    copiedShown_.stop();
    ShowCopyCaption(QString::fromUtf8(kCopy));
}

QString TSolutionWindow::Solution() const { return Text->toPlainText(); }

void TSolutionWindow::CopyClick() {
    if (Solution().isEmpty()) return;
    QGuiApplication::clipboard()->setText(Solution());
    ShowCopyCaption(QString::fromUtf8(kCopied));
    copiedShown_.start();
}

void TSolutionWindow::ShowCopyCaption(const QString& caption) {
    // Screen readers hear the new caption of the button that has the focus.
    if (CopyButton->text() != caption) CopyButton->setText(caption);
}

void TSolutionWindow::PlaceForShowing() {
    const QWidget* mainWindow = parentWidget();
    const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!screen) return;
    const QRect main = mainWindow->frameGeometry();
    // This window may have no frame yet: it gets one like the main window's.
    const QSize frame = main.size() - mainWindow->size();
    BesideOwner place;
    place.size = wanted_ + frame;
    place.smallest = kSmallest + frame;
    place.owner = main;
    place.room = screen->availableGeometry();
    place.controls = ControlsOnScreen(mainWindow);
    place.gap = kGapToMainWindow;
    QRect placed = PlaceBesideOwner(place);
    // Lower than the whole solution: as much higher as the room below it allows, clear of the
    // main window (where it lies beside it) and of its controls.
    QList<QRect> below = place.controls;
    if (!placed.intersects(main)) below << main;
    placed = GrowDown(placed, HeightShowingAll(placed.width() - frame.width()) + frame.height(),
                      place.room, below);
    placedSize_ = placed.size() - frame;
    resize(placedSize_);
    move(placed.topLeft());
}

int TSolutionWindow::HeightShowingAll(int width) {
    resize(width, height());
    layout()->activate();
    // The text's lines as the text field lays them out at that width without a scroll bar,
    // each as high as the field sets it (leading included); the field shows its last line
    // whole when its view is as high as the lines, a margin at the top and the bottom and a
    // pixel.
    const qreal margin = Text->document()->documentMargin();
    const qreal lineWidth = Text->contentsRect().width() - 2 * margin;
    QTextOption option = Text->document()->defaultTextOption();
    option.setWrapMode(Text->wordWrapMode());
    qreal lines = 0;
    for (const QString& paragraph : Text->toPlainText().split(u'\n')) {
        QTextLayout layout(paragraph, Text->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            lines += line.height();
        }
        layout.endLayout();
    }
    const int around = height() - Text->contentsRect().height();
    return around + static_cast<int>(std::ceil(lines + 2 * margin)) + 1;
}

void TSolutionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TOwnedWindow::keyPressEvent(event);
}

void TSolutionWindow::hideEvent(QHideEvent* event) {
    // Closed with a size the user gave it (not the one it was placed with, nor maximized): that
    // size is kept for the next time it is shown.
    if (!event->spontaneous() && size() != placedSize_ && windowState() == Qt::WindowNoState)
        wanted_ = size();
    TOwnedWindow::hideEvent(event);
}

}  // namespace zenovar
