#pragma once
// The program's pictures, drawn in code.
//
// The main window's two pictures and the icon are drawn when the program is built
// (draw_pictures.cpp) and kept in the executable; the program shows those copies
// (built_pictures.h), so starting it draws nothing. The help picture is drawn when the help
// window is first shown.

#include <QIcon>
#include <QPixmap>

namespace zenovar {

QPixmap TrajectoryPicture();  // 199 x 148: the throw with t, h, S, V0 and the angle marked
QPixmap FormulaPicture();     // 277 x 222: the three formulas for S, h and t
QPixmap HelpPicture();        // 584 x 453: the help text

// The sizes the program's icon is drawn in, for every size a desktop asks for.
inline constexpr int kProgramIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon at one size: a square with transparent rounded corners.
QPixmap DrawProgramIcon(int size);

// The program's icon in all of kProgramIconSizes. Each size is taken from the copy drawn when
// the program was built, and only when it is first asked for.
QIcon ProgramIcon();

// The sizes a window manager draws a window's icon in: title bar, task list, window switcher.
// Desktops draw larger ones (launchers, docks) from the installed icon theme.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

// The program's icon in kWindowIconSizes only, for the windows. On X every size given to a
// window is sent to the server with it; the two largest would be 14 times the pixels of these.
QIcon WindowIcon();

}  // namespace zenovar
