// SPDX-License-Identifier: MIT
#pragma once
// The main window's drop-down list, where Qt's own QComboBox behaves differently from what the
// program relies on.

#include <QComboBox>

namespace zenovar {

// A drop-down list with editable text. Its selected position is the picked entry's position,
// but -1 from the moment the user types into the text (even a text equal to an entry) until an
// entry is picked again. Typing never adds an entry or completes the text; Enter does nothing.
// The mouse wheel picks entries only while the list has the focus; otherwise it scrolls the
// window (where the window scrolls) as over any other place of it. The list runs no handler of
// the window's: its own key handling only compares keys and sets a flag, which cannot fail.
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
    void wheelEvent(QWheelEvent* event) override;

private:
    bool typedOver_ = false;
    int itemHeight_ = 0;
    bool delegateSet_ = false;
};

}  // namespace zenovar
