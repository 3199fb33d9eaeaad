// SPDX-License-Identifier: MIT
#pragma once
// The main window's kinds of control, where Qt's own widgets behave differently from what the
// program relies on.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace zenovar {

// A drop-down list with editable text. Its selected position is the picked entry's position,
// but -1 from the moment the user types into the text (even a text equal to an entry) until an
// entry is picked again. Typing never adds an entry or completes the text; Enter does nothing.
// The list runs no handler of the window's: its own key handling only compares keys and sets a
// flag, which cannot fail.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);

    // The height of every entry in the open list, in pixels.
    void SetItemHeight(int height);

    // Opens the list of entries; the entry height reaches its view when it is first opened.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool typedOver_ = false;
    int itemHeight_ = 0;
    bool delegateSet_ = false;
};

// A single-line edit. When OnKeyPress is set, every typed character (a key press that produces
// one, or text committed by an input method) is first handed to it as one byte (outside ASCII:
// '?'); it may replace the byte, and '\0' inserts nothing. OnKeyPress runs through RunHandler,
// as the window's other handlers do: a failure that leaves it is shown in the error box and that
// one character is dropped; the field takes the characters after it. Ctrl+<character key> does
// nothing then, except Ctrl+A, which selects the whole text. Keys that produce no character, the
// context menu and pasting work as usual and are not filtered.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    std::function<void(char& key)> OnKeyPress;

    // Writes the text with the caret at its start, so a long text shows its beginning.
    void SetText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    char PassKey(char32_t typed);
};

// A push button that is never a default button: Enter or Return presses it when released
// while it has the focus; the space bar works as usual.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool enterDown_ = false;
};

}  // namespace zenovar
