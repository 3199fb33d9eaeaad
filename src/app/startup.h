// SPDX-License-Identifier: MIT
#pragma once
// Start-up: from the application object to the event loop.

#include <functional>

namespace zenovar {

// The application title, the desktop entry's name (for Wayland compositors), the program's icon
// for every window, the locale's separators, Qt's own texts in the user's language.
void SetUpApplication();

// Creates the main window (which runs FormCreate) and the hidden help window.
void CreateForms();

// Shows the main window in front and activated, the focus in the first list with its text
// selected.
void ShowMainWindow();

// Deletes both windows.
void DestroyForms();

// The whole program: start-up, then the event loop until the main window is closed. Returns
// the exit code: 0, or 217 when a failure escaped outside the event loop and the user chose OK
// in the error box. With an argument "--version" it only writes the version and the arithmetic
// it computes with ("zenovar 1.0.0", "arithmetic: x87") on standard output and returns 0 (2 when
// they cannot be written); other arguments are ignored. `afterStartUp`, when given,
// runs once the main window is shown, before the event loop.
int RunProgram(int argc, char** argv, const std::function<void()>& afterStartUp = {});

}  // namespace zenovar
