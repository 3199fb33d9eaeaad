// SPDX-License-Identifier: MIT
#pragma once
// The program's icon. It is drawn when the program is built (DrawProgramIcon, pictures.h) in
// every size below, kept in the executable (built_pictures.h), and unpacked only when a window
// system or a desktop first asks for a size; until then it costs nothing.

#include <QIcon>

#include <span>

namespace zenovar {

// Every size the icon is drawn in, for every size a desktop asks for. The installed icon theme
// gets one file for each (packaging/write_icons.cpp).
inline constexpr int kProgramIconSizes[] = {16, 32, 48, 64, 128, 256};

// The sizes a window manager draws a window's icon in: title bar, task list, window switcher
// (16, 32, 48 and 64). Desktops draw larger ones (launchers, docks) from the icon theme.
inline constexpr auto kWindowIconSizes = std::span(kProgramIconSizes).first<4>();

// The icon in all of kProgramIconSizes, each size exactly as drawn.
QIcon ProgramIcon();

// The icon in kWindowIconSizes only, for the windows. On X every size given to a window is sent
// to the server with it; the two largest would be 14 times the pixels of these.
QIcon WindowIcon();

}  // namespace zenovar
