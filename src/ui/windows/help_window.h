// SPDX-License-Identifier: MIT
#pragma once
// The help window: one picture of text, shown without blocking the main window.
//
// It is shown at its last place and size (the stored ones the first time: its frame's top-left
// corner at 739, 146) where that keeps its whole frame on the free area of the screen. Where it
// does not, it is moved the least distance that does, and made smaller only where the screen is
// smaller than the window (placement/window_placement.h); it is never moved or sized while it is
// shown.

#include "ui/windows/owned_window.h"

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
    void PlaceForShowing() override;
};

extern TForm2* Form2;

}  // namespace zenovar
