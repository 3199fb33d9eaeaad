#pragma once
// The help window: one picture of text, shown without blocking the main window.

#include <QWidget>

namespace zenovar {

class TImage;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` owns the help window: it has no taskbar button of its own, is a transient of
    // the main window for X11 window managers (owned_window.h), and is minimized and restored
    // with the main window. Created hidden.
    explicit TForm2(QWidget* mainWindow);

    TImage* Image1 = nullptr;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Minimizing the main window minimizes the whole program: the help window, when it is open,
    // goes with it and comes back when the main window is restored (from the program, its title
    // bar or the window manager alike), in the state it had.
    void FollowMainWindow();

    bool minimizedWithMainWindow_ = false;
};

extern TForm2* Form2;

}  // namespace zenovar
