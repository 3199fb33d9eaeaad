// SPDX-License-Identifier: MIT
#pragma once
// A window that belongs to another one (the help window to the main window), as X11 window
// managers are told of it: kept off the taskbar (_NET_WM_STATE_SKIP_TASKBAR) and a transient of
// its owner (WM_TRANSIENT_FOR), so that it has no taskbar button of its own and is stacked,
// minimized and restored with its owner. Qt writes WM_TRANSIENT_FOR only for dialogs and tool
// windows, and deletes it from any other window each time it shows it.
//
// Both do nothing on platforms other than X11 (offscreen, Wayland), and both act on the screen
// window (QWindow) only: asking a widget for its window id (QWidget::winId) would make it a
// native window, and with it every child of its parent widget (the main window's controls), each
// an X window of its own.

#include <QWidget>

class QWindow;

namespace zenovar {

// Marks `window` to be kept off the taskbar. Call it while the window is created but not yet
// shown: Qt keeps the states it finds on a window when it maps it, and window managers read them
// then.
void KeepOffTaskbar(QWindow* window);

// Marks `window` as a transient of `owner`. Call it each time the window has been shown.
void MarkTransientFor(QWindow* window, QWindow* owner);

// A top-level window the main window owns (the help window, the solution window): no taskbar
// button of its own, a transient of the main window, and minimized with it — when the main
// window is minimized (from the program, its title bar or the window manager alike) an open
// owned window goes with it, and comes back in the state it had when the main window is
// restored. Closing it only hides it and never ends the program. Its controls stay plain
// widgets: showing it makes no native window of any widget but itself.
class TOwnedWindow : public QWidget {
    Q_OBJECT
public:
    explicit TOwnedWindow(QWidget* mainWindow);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Called each time the window is about to be shown from hidden, to set its place and size;
    // by default it keeps them.
    virtual void PlaceForShowing() {}

private:
    void FollowMainWindow();

    bool minimizedWithMainWindow_ = false;
};

}  // namespace zenovar
