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
class TMessageBox : public QMessageBox {
    Q_OBJECT
public:
    TMessageBox(Icon icon, const QString& text);

    // Runs the box; afterwards the window and the control that had the focus get it back.
    void Run();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows `text` with one "&OK" button and waits until the box is closed (OK, Enter, Escape,
// Alt+F4 or the close box).
void ShowMessage(const QString& text);

}  // namespace zenovar
