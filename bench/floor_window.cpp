// SPDX-License-Identifier: MIT
// The floor of start-up: the least a Qt Widgets program with a window of the main window's size
// does before its first paint. One window of client size 572 x 665 holding one label with a
// Cyrillic text, shown and left as soon as it has been painted once.
//
// With "--steps", under callgrind, the start-up is written as one dump per step
// (callgrind_steps.h): loading (from exec to main), application, font_database (Qt's font
// database filled, which the label would fill), window, show, event_loop (to the end of the
// first paint), then the rest to the process's end.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <QFontDatabase>

#include <cstring>

#include "callgrind_steps.h"
#include "first_paint.h"

using zenovar::bench::EndOfStep;

int main(int argc, char** argv) {
    EndOfStep("loading");
    const long long t0 = zenovar::bench::TakeStartTime(argc, argv);
    const bool steps = argc > 1 && std::strcmp(argv[1], "--steps") == 0;
    if (steps) argv[--argc] = nullptr;
    QApplication app(argc, argv);
    EndOfStep("application");
    if (steps) {
        (void)QFontDatabase::families();
        EndOfStep("font_database");
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Зеновар"));
    window.resize(572, 665);
    window.move(407, 8);
    QLabel label(QStringLiteral("Начальная скорость V0="), &window);
    label.move(64, 448);

    EndOfStep("window");

    zenovar::bench::QuitAfterFirstPaint quit(t0);
    quit.watch(&window);
    window.show();
    window.activateWindow();
    EndOfStep("show");
    const int code = app.exec();
    EndOfStep("event_loop");
    return code;
}
