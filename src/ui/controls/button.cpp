// SPDX-License-Identifier: MIT
#include "ui/controls/button.h"

#include <QKeyEvent>

#include "ui/controls/enter_key.h"

namespace zenovar {

// Makes a push button that Enter or Return clicks on release, never on press: a press with the
// focus arms enterDown_, the release clears it and clicks, and losing the focus disarms it. A
// press begun in another control therefore never clicks here.
TButton::TButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event->key())) {
        if (!event->isAutoRepeat()) enterDown_ = true;
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnterKey(event->key())) {
        event->accept();
        // Auto-repeat releases while Enter is held are skipped, so holding it gives one click.
        if (!event->isAutoRepeat() && enterDown_) {
            enterDown_ = false;
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event) {
    enterDown_ = false;
    QPushButton::focusOutEvent(event);
}

}  // namespace zenovar
