// SPDX-License-Identifier: MIT
#pragma once
// The main window's push button, where Qt's own QPushButton behaves differently from what the
// program relies on.

#include <QPushButton>

namespace zenovar {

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
