// SPDX-License-Identifier: MIT
#include "ui/boxes/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "ui/boxes/application_title.h"

namespace zenovar {

namespace {

QPointer<QWidget> boxOwner;

// The width a window needs for a window manager to show `caption` whole in its title bar: the
// caption in a bold face of the system's title font, plus the window's icon and its minimize,
// maximize and close buttons, each as wide as the bar is high, plus one more of those for the
// spaces between them.
int CaptionWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 5 * bar;
}

}  // namespace

void SetBoxOwner(QWidget* window) { boxOwner = window; }

TMessageBox::TMessageBox(Icon icon, const QString& text)
    : QMessageBox(icon, ApplicationTitle(), text, NoButton, boxOwner,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    if (boxOwner) boxOwner->installEventFilter(this);
}

void TMessageBox::Run() {
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    exec();
    if (window) window->activateWindow();
    if (focus) focus->setFocus();
}

bool TMessageBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    // Qt sizes the box for its text again on a layout request.
    if (event->type() == QEvent::LayoutRequest && isVisible()) FitCaptionAndScreen();
    return handled;
}

bool TMessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange && isVisible() &&
        parentWidget()->isMinimized())
        QTimer::singleShot(0, this, &TMessageBox::Unminimize);
    return QMessageBox::eventFilter(watched, event);
}

void TMessageBox::changeEvent(QEvent* event) {
    QMessageBox::changeEvent(event);
    // After the window system has done with the change.
    if (event->type() == QEvent::WindowStateChange && isVisible() && isMinimized())
        QTimer::singleShot(0, this, &TMessageBox::Unminimize);
}

void TMessageBox::Unminimize() {
    if (!isVisible()) return;
    if (QWidget* owner = parentWidget(); owner && owner->isMinimized())
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TMessageBox::FitCaptionAndScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr || layout() == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();  // the window manager's, once it has one
    const int widest = std::max(1, area.width() - frame.width());
    const int highest = std::max(1, area.height() - frame.height());

    const int width = std::min(std::max(this->width(), CaptionWidth(windowTitle())), widest);
    int height = this->height();
    if (width != this->width() && layout()->hasHeightForWidth())
        height = layout()->totalHeightForWidth(width);
    height = std::min(height, highest);
    if (QSize(width, height) == size()) return;
    setFixedSize(width, height);
    // The text and the buttons laid out for the new size now: a resize does not lay out a layout
    // that is waiting for its request, and the request is dropped below (handled, it would size
    // the box for its text again).
    layout()->invalidate();
    layout()->activate();
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

void TMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // Qt sizes the box for its text here
    FitCaptionAndScreen();
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void ShowMessage(const QString& text) {
    TMessageBox box(QMessageBox::NoIcon, text);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.Run();
}

}  // namespace zenovar
