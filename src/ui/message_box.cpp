/*
 * Builds the program's modal message boxes. Each TMessageBox takes the window last given to
 * SetBoxOwner as its parent when it is constructed, so a later SetBoxOwner call has no effect on a
 * box that already exists. Run shows the box modally and afterwards returns activation and focus
 * to whatever had them, and showEvent centres the box on its screen.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "ui/application_title.h"

namespace zenovar {

namespace {
QPointer<QWidget> boxOwner;
}  // namespace

void SetBoxOwner(QWidget* window) { boxOwner = window; }

TMessageBox::TMessageBox(Icon icon, const QString& text)
    : QMessageBox(icon, ApplicationTitle(), text, NoButton, boxOwner) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
}

void TMessageBox::Run() {
    // These are QPointers so that a window or widget deleted while the box runs reads as null and
    // is skipped.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    exec();
    if (window) window->activateWindow();
    if (focus) focus->setFocus();
}

void TMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // the box takes its final size here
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
