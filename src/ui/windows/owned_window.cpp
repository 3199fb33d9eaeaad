// SPDX-License-Identifier: MIT
#include "ui/windows/owned_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#if defined(ZENOVAR_X11_HINTS) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zenovar {

#if defined(ZENOVAR_X11_HINTS) && QT_CONFIG(xcb)

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X window of a screen window, or 0 when it has none yet.
xcb_window_t NativeWindow(const QWindow* window) {
    return window && window->handle() ? static_cast<xcb_window_t>(window->winId()) : 0;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool OnX11() { return X11Connection() != nullptr; }

}  // namespace

void KeepOffTaskbar(QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t id = NativeWindow(window);
    if (connection == nullptr || id == 0) return;
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // Qt merges the states of the window's own (maximized, minimized) into these when it maps it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

void MarkTransientFor(QWindow* window, QWindow* owner) {
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t id = NativeWindow(window);
    const xcb_window_t ownerId = NativeWindow(owner);
    if (connection == nullptr || id == 0 || ownerId == 0) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

#else

namespace {
bool OnX11() { return false; }
}  // namespace

void KeepOffTaskbar(QWindow*) {}

void MarkTransientFor(QWindow*, QWindow*) {}

#endif

TOwnedWindow::TOwnedWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    // Closing only hides the window, for its button to show it again where it was left; and
    // closing it never ends the program, whatever windows are open.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (mainWindow) mainWindow->installEventFilter(this);
}

void TOwnedWindow::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    if (showing) {
        PlaceForShowing();
        // The screen window is made here, before showing, to carry the taskbar state when it is
        // mapped. QWidget::create makes it as showing would, for this window alone.
        if (OnX11()) {
            create();
            KeepOffTaskbar(windowHandle());
        }
    }
    QWidget::setVisible(visible);
    if (showing && parentWidget()) MarkTransientFor(windowHandle(), parentWidget()->windowHandle());
}

bool TOwnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange) FollowMainWindow();
    return QWidget::eventFilter(watched, event);
}

void TOwnedWindow::FollowMainWindow() {
    if (parentWidget()->isMinimized()) {
        if (isVisible() && !isMinimized()) {
            minimizedWithMainWindow_ = true;
            setWindowState(windowState() | Qt::WindowMinimized);
        }
    } else if (minimizedWithMainWindow_) {
        minimizedWithMainWindow_ = false;
        if (isVisible()) setWindowState(windowState() & ~Qt::WindowMinimized);
    }
}

}  // namespace zenovar
