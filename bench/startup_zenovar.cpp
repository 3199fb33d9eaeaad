// SPDX-License-Identifier: MIT
// The program's own start-up, measured: the same application object, start-up sequence, main
// window and help window as the shipped program, leaving as soon as the main window has been
// painted once. The shipped program itself takes no command line; this one takes the "--t0="
// of first_paint.h and nothing else.

#include "app/startup.h"
#include "first_paint.h"
#include "ui/windows/main_window.h"

int main(int argc, char** argv) {
    const long long t0 = zenovar::bench::TakeStartTime(argc, argv);
    zenovar::bench::QuitAfterFirstPaint* quit = nullptr;
    const int code = zenovar::RunProgram(argc, argv, [&quit, t0] {
        // Runs once the main window has been shown, before the event loop: nothing has been
        // painted yet.
        quit = new zenovar::bench::QuitAfterFirstPaint(t0);
        quit->watch(zenovar::Form1);
    });
    delete quit;
    return code;
}
