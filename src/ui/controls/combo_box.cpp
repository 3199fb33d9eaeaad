// SPDX-License-Identifier: MIT
#include "ui/controls/combo_box.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "ui/controls/enter_key.h"
#include "ui/fonts/window_font.h"

namespace zenovar {

namespace {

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

void TComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();  // to the window: a wheel turned while passing over the list
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace zenovar
