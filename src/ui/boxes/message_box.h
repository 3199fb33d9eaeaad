// SPDX-License-Identifier: MIT
#pragma once
// The modal boxes through which the program talks to the user.

#include <QMessageBox>
#include <QString>

namespace zenovar {

// The window that owns every box, so that the program keeps a single taskbar button: the main
// window, from when start-up makes it until it is deleted. Until then a box has no owner.
void SetBoxOwner(QWidget* window);

// A message box captioned with the application title, showing its text as plain text, modal
// over every window of the program and centred on the screen.
//
// Its size is Qt's for the text, with two bounds. It is wide enough for a window manager to show
// the whole caption: the caption in the bold face title bars use, beside the window's icon and
// its minimize, maximize and close buttons, each about as wide as the bar is high ("zenovar"
// over "Введите данные" takes a box of about 170 pixels rather than 150). And it fits on the
// screen: its text wraps at blanks, and the box is never wider or higher than the screen's free
// area (a single word wider than that would be cut: the error box shortens long quoted texts,
// error_box.h).
//
// A dialog to window managers: a title bar with the close button only, no minimize or maximize
// button. While it is open the program's windows cannot be minimized: where a window manager
// offers minimize anyway (openbox does on every dialog) and it is chosen, on the box or on the
// main window, the box and its owner are brought back at once, as they were.
class TMessageBox : public QMessageBox {
    Q_OBJECT
public:
    TMessageBox(Icon icon, const QString& text);

    // Runs the box; afterwards the window and the control that had the focus get it back.
    void Run();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Brings the box and its owner back from minimized.
    void Unminimize();

    // Widens the box to its caption and keeps it on the screen, after Qt has sized it.
    void FitCaptionAndScreen();
};

// Shows `text` with one "&OK" button and waits until the box is closed (OK, Enter, Escape,
// Alt+F4 or the close box).
void ShowMessage(const QString& text);

}  // namespace zenovar
