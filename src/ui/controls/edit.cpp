// SPDX-License-Identifier: MIT
#include "ui/controls/edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>

#include <limits>

#include "ui/boxes/error_box.h"
#include "ui/controls/enter_key.h"
#include "ui/fonts/window_font.h"
#include "view/entry_filter.h"

namespace zenovar {

namespace {

// The grey of text that cannot be changed.
const QColor kGreyText(0x6D, 0x6D, 0x6D);

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's default of 32767 characters would cut a long pasted text short.
    setMaxLength(std::numeric_limits<int>::max());
    // A disabled field keeps the normal field background and shows its text in grey.
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base,
                     colours.color(QPalette::Active, QPalette::Base));
    colours.setColor(QPalette::Disabled, QPalette::Text, kGreyText);
    setPalette(colours);
    KeepForeignTextVisible(this);
}

void TEdit::SetText(const QString& text) {
    setText(text);
    setCursorPosition(0);
}

char TEdit::PassKey(char32_t typed) {
    char key = typed < 0x80 ? static_cast<char>(typed) : kNonAsciiKey;
    if (!RunHandler([this, &key] { OnKeyPress(key); })) return kNoKey;
    return key;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Letters, digits, punctuation and blanks have codes below Qt's special keys.
    const bool characterKey = key != 0 && key < Qt::Key_Escape;
    // Ctrl with AltGr (Ctrl+Alt) types ordinary characters on some layouts.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);

    if (control && (characterKey || key == Qt::Key_Backspace)) {
        // Ctrl+<key> produces a control character, which the filter never lets through;
        // Ctrl+A acts on the key itself.
        if (key == Qt::Key_A) selectAll();
        event->accept();
        return;
    }

    QString typed;
    if (key == Qt::Key_Backspace) {
        typed = QStringLiteral("\b");
    } else if (IsEnterKey(key)) {
        typed = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
        typed = QStringLiteral("\x1b");
    } else if (characterKey || key == Qt::Key_unknown) {
        typed = event->text();
    }
    if (typed.isEmpty()) {
        // Delete, arrows, Home/End, Insert, Shift+Delete and the like: no character.
        QLineEdit::keyPressEvent(event);
        return;
    }

    for (char32_t c : typed.toUcs4()) {
        const char passed = PassKey(c);
        if (passed == kNoKey) continue;
        if (passed == kBackspace) {
            backspace();
        } else {
            insert(QString(QChar::fromLatin1(passed)));
        }
    }
    event->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!OnKeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString passed;
    for (char32_t c : event->commitString().toUcs4()) {
        const char key = PassKey(c);
        // A committed text is inserted as a whole; a backspace inside it has nothing to delete.
        if (key != kNoKey && key != kBackspace) passed += QChar::fromLatin1(key);
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

}  // namespace zenovar
