// SPDX-License-Identifier: MIT
#include "ui/controls.h"

#include <QCompleter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>

#include <limits>

#include "ui/error_box.h"
#include "ui/window_font.h"
#include "view/entry_filter.h"

namespace zenovar {

namespace {

// The grey of text that cannot be changed.
const QColor kGreyText(0x6D, 0x6D, 0x6D);

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Entries of one fixed height, whatever the style would choose.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    // Editable: the text field is a line edit of its own. Qt gives a line edit without a
    // completer one built on the entries, which this list never uses; the edit comes with an
    // empty one instead, dropped once the edit is in place. (The list's popup is built when it is
    // first opened.)
    auto* edit = new QLineEdit(this);
    const QPointer<QCompleter> unused = new QCompleter(edit);
    edit->setCompleter(unused);
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    delete unused;  // when Qt has not deleted it
    // Qt picks the entry that matches the typed text when editing finishes (Enter, or the
    // focus leaving); here typing never selects an entry. No public call turns that off, so this
    // relies on Qt's inner working: setLineEdit connects the edit's editingFinished to a private
    // slot of the list (in Qt 6.4 _q_editingFinished) with the list as the receiver, and dropping
    // every connection from that signal to the list drops it. Should a later Qt connect it
    // otherwise, leaving the list would pick the entry again, and main_window_test's
    // typingAnEntrysTextLeavesTheListWithoutSelection (Tab after typing an entry's text) fails.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typedOver_ = true; });
    KeepForeignTextVisible(lineEdit());
    connect(this, &QComboBox::activated, this, [this] { typedOver_ = false; });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { typedOver_ = false; });
}

int TComboBox::ItemIndex() const { return typedOver_ ? -1 : currentIndex(); }

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index);
    typedOver_ = false;
}

void TComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    delegateSet_ = false;
}

void TComboBox::showPopup() {
    // The entries' height goes to the popup's view when the popup is first needed.
    if (!delegateSet_ && itemHeight_ > 0) {
        setItemDelegate(new FixedHeightDelegate(itemHeight_, this));
        delegateSet_ = true;
    }
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    // Qt would pick the entry matching the text; here Enter leaves text and position alone.
    if (IsEnterKey(event->key())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------------------------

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
