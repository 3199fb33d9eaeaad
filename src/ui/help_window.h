// SPDX-License-Identifier: MIT
#pragma once
// The help window: one picture of text, shown without blocking the main window.

#include "ui/owned_window.h"

namespace zenovar {

class TImage;

class TForm2 : public TOwnedWindow {
    Q_OBJECT
public:
    // `mainWindow` owns the help window: it has no taskbar button of its own, is a transient of
    // the main window for X11 window managers (owned_window.h), and is minimized and restored
    // with the main window. Created hidden.
    explicit TForm2(QWidget* mainWindow);

    TImage* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm2* Form2;

}  // namespace zenovar
