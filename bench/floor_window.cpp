// SPDX-License-Identifier: MIT
// The floor of start-up: the least a Qt Widgets program with a window of the main window's size
// does before its first paint. One window of client size 572 x 665 holding one label with a
// Cyrillic text, shown and left as soon as it has been painted once.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
    const long long t0 = zenovar::bench::TakeStartTime(argc, argv);
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Зеновар"));
    window.resize(572, 665);
    window.move(407, 8);
    QLabel label(QStringLiteral("Начальная скорость V0="), &window);
    label.move(64, 448);

    zenovar::bench::QuitAfterFirstPaint quit(t0);
    quit.watch(&window);
    window.show();
    window.activateWindow();
    return app.exec();
}
