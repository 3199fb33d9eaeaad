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
#include <QVBoxLayout>

#include <algorithm>

#include "solver/school_form.h"
#include "solver/worked_solution.h"
#include "ui/placement/window_placement.h"

namespace zenovar {

namespace {

constexpr int kGapToMainWindow = 8;

const char kCopy[] = "Копировать";
const char kCopied[] = "Скопировано";

// The main window's controls as they lie on the screen: its lists, its fields (value and
// result) and its buttons.
QList<QRect> ControlsOnScreen(const QWidget* window) {
    QList<QRect> controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QComboBox*>(child) ||
                             qobject_cast<const QAbstractButton*>(child) ||
                             (qobject_cast<const QLineEdit*>(child) &&
                              !qobject_cast<const QComboBox*>(child->parentWidget()));
        if (control && child->isVisibleTo(window) && child->window() == window)
            controls << QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
    }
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
    const QRect placed = PlaceBesideOwner(place);
    placedSize_ = placed.size() - frame;
    resize(placedSize_);
    move(placed.topLeft());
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
