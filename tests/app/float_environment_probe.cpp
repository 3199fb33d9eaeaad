// SPDX-License-Identifier: MIT
// Runs the whole program after leaving a floating-point environment behind, as a plugin or an
// embedding program might, computes once and reports what the window shows.
// Usage: float_environment_probe <spoil> <compute>
//   spoil    plain, or a mode of support/spoiled_float_environment.h (precision53, ...)
//   compute  speed-angle (v0 = 10, α = 90) or speed-range (v0 = 0, S = 0)
// Prints one line per box it sees ("box: <first line>"), then "range: <the range field>" and
// "returned <code>" when the program returns.

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "support/box_watcher.h"
#include "support/spoiled_float_environment.h"
#include "ui/windows/main_window.h"

using namespace zenovar;

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (std::strcmp(argv[1], "plain") != 0 && !test::SpoilFloatEnvironment(argv[1])) return 2;
    const bool invalid = std::strcmp(argv[2], "speed-range") == 0;
    const int code = RunProgram(argc, argv, [invalid] {
        // Owned by the application, which goes with the program's end.
        auto* watcher = new test::BoxWatcher([](QMessageBox* box) {
            Say(QStringLiteral("box: ") + box->text().section(u'\n', 0, 0));
            test::ClickOk(box);
        });
        watcher->setParent(QCoreApplication::instance());
        QTimer::singleShot(0, Form1, [invalid] {
            Form1->ComboBox1->SetItemIndex(0);
            Form1->ComboBox2->SetItemIndex(invalid ? 3 : 1);
            Form1->Edit1->SetText(invalid ? QStringLiteral("0") : QStringLiteral("10"));
            Form1->Edit2->SetText(invalid ? QStringLiteral("0") : QStringLiteral("90"));
            Form1->Button1->click();
            QTimer::singleShot(0, Form1, [] {
                Say(QStringLiteral("range: ") + Form1->Edit6->text());
                Form1->close();
            });
        });
    });
    Say(QStringLiteral("returned %1").arg(code));
    return code;
}
