// SPDX-License-Identifier: MIT
#include "ui/solution_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "solver/school_form.h"
#include "solver/worked_solution.h"

namespace zenovar {

namespace {

// Sizes of the window without its frame, set by resize.
constexpr int kWidth = 620;
constexpr int kHeight = 460;
// Pixels between the main window's frame and this window's frame.
constexpr int kGapToMainWindow = 8;

}  // namespace

// The text is built through the same SchoolForm call the window uses, so it matches the window's
// text for equal digits.
QString SolutionText(std::optional<Quantity> first, std::optional<Quantity> second,
                     std::string_view text1, std::string_view text2,
                     const TFormatSettings& settings, int digits) {
    return QString::fromStdString(
        SchoolForm(Explain(first, second, text1, text2, settings), digits));
}

TSolutionWindow::TSolutionWindow(QWidget* mainWindow) : TOwnedWindow(mainWindow) {
    setObjectName(QStringLiteral("SolutionWindow"));
    setWindowTitle(QStringLiteral("Решение"));
    // PlaceBeside, called at the end of the constructor, reads this frameless width, so the resize
    // must come first.
    resize(kWidth, kHeight);

    Text = new QPlainTextEdit(this);
    Text->setReadOnly(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setPlaceholderText(QStringLiteral("Решение появится после вычисления."));
    CopyButton = new QPushButton(QStringLiteral("Копировать"), this);
    CopyButton->setAutoDefault(false);
    // The button stays off until ShowText has some text to copy.
    CopyButton->setEnabled(false);

    // The digits the computed values are rounded to.
    Digits = new QSpinBox(this);
    Digits->setRange(kMinSignificantDigits, kMaxSignificantDigits);
    Digits->setValue(kSchoolSignificantDigits);
    Digits->setAccessibleName(QStringLiteral("Значащих цифр"));
    auto* digitsLabel = new QLabel(QStringLiteral("Значащих цифр:"), this);
    digitsLabel->setBuddy(Digits);
    // A new digit count re-renders the stored solution_ without computing again.
    connect(Digits, &QSpinBox::valueChanged, this, &TSolutionWindow::ShowText);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(digitsLabel);
    buttons->addWidget(Digits);
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addLayout(buttons);

    connect(CopyButton, &QPushButton::clicked, this, &TSolutionWindow::CopyClick);
    // The window is placed only once, here. After that, its position is left to the user.
    PlaceBeside(mainWindow);
}

void TSolutionWindow::SetSolution(const std::optional<WorkedSolution>& solution) {
    // The solution is kept so that a later change of digits can rewrite the text.
    solution_ = solution;
    ShowText();
}

void TSolutionWindow::ShowText() {
    // With no solution the text is empty, so the placeholder shows and copying is turned off.
    const QString text =
        solution_ ? QString::fromStdString(SchoolForm(*solution_, Digits->value())) : QString();
    Text->setPlainText(text);
    CopyButton->setEnabled(!text.isEmpty());
}

QString TSolutionWindow::Solution() const { return Text->toPlainText(); }

void TSolutionWindow::CopyClick() {
    // This guard also covers direct calls made while the button is disabled.
    if (Solution().isEmpty()) return;
    QGuiApplication::clipboard()->setText(Solution());
}

void TSolutionWindow::PlaceBeside(const QWidget* mainWindow) {
    const QScreen* screen = mainWindow->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QRect main = mainWindow->frameGeometry();
    // This window has no frame yet: take the main window's for it.
    const int outerWidth = width() + (main.width() - mainWindow->width());
    int left = room.left();
    // QRect::right() is left + width − 1. The right-hand place therefore starts at main.right() +
    // 1 + gap, and it must end by room.right().
    if (main.right() + kGapToMainWindow + outerWidth <= room.right())
        left = main.right() + 1 + kGapToMainWindow;
    else if (main.left() - kGapToMainWindow - outerWidth >= room.left())
        left = main.left() - kGapToMainWindow - outerWidth;
    // The top may not go above the room's top.
    move(left, std::max(room.top(), main.top()));
}

}  // namespace zenovar
