// SPDX-License-Identifier: MIT
// Runs the whole program and provokes a failure, so a test can watch how the program ends.
// Usage: failure_probe <mode>, with mode one of
//   ignore          bad input, OK in the error box, then the help window is shown and the main
//                   window closed
//   abort           bad input, Abort in the error box
//   second          bad input, and a second failure while the error box is open
//   startup-ok      a failure during start-up, OK in the error box
//   startup-abort   a failure during start-up, Abort in the error box
// Prints one line per box it sees and "returned <code>" when the program returns.

#include <QTimer>

#include <cstdio>
#include <stdexcept>

#include "app/startup.h"
#include "support/box_watcher.h"
#include "ui/windows/main_window.h"

using namespace zenovar;
using zenovar::test::BoxWatcher;

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void ComputeBadInput() {
    Form1->Edit1->SetText(QStringLiteral("20"));
    Form1->Edit2->SetText(QStringLiteral("bad"));
    Form1->Button1->click();
}

BoxWatcher* Watch(const std::function<void(QMessageBox*)>& answer) {
    return new BoxWatcher([answer](QMessageBox* box) {
        Say(QStringLiteral("box: ") + box->windowTitle() + u'|' + box->text().section(u'\n', 0, 0));
        answer(box);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int code = RunProgram(argc, argv, [mode] {
        if (mode == QLatin1String("ignore")) {
            Watch([](QMessageBox* box) {
                zenovar::test::ClickOk(box);
                QTimer::singleShot(0, Form1, [] {
                    Form1->Button3->click();
                    Form1->close();
                });
            });
            QTimer::singleShot(0, Form1, ComputeBadInput);
        } else if (mode == QLatin1String("abort")) {
            Watch(zenovar::test::ClickAbort);
            QTimer::singleShot(0, Form1, ComputeBadInput);
        } else if (mode == QLatin1String("second")) {
            Watch([](QMessageBox*) {
                Say(QStringLiteral("second failure"));
                ComputeBadInput();
                Say(QStringLiteral("survived the second failure"));
            });
            QTimer::singleShot(0, Form1, ComputeBadInput);
        } else if (mode == QLatin1String("startup-ok")) {
            Watch(zenovar::test::ClickOk);
            throw std::runtime_error("start-up failed");
        } else if (mode == QLatin1String("startup-abort")) {
            Watch(zenovar::test::ClickAbort);
            throw std::runtime_error("start-up failed");
        }
    });
    Say(QStringLiteral("returned %1").arg(code));
    return code;
}
