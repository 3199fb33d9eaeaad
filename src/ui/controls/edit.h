// SPDX-License-Identifier: MIT
#pragma once
// The main window's single-line edit, where Qt's own QLineEdit behaves differently from what the
// program relies on.

#include <QLineEdit>

#include <functional>

namespace zenovar {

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

}  // namespace zenovar
