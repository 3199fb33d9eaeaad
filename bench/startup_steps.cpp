// SPDX-License-Identifier: MIT
// Where start-up time goes: the program's start-up sequence taken apart, each step timed in the
// order the program runs it, in one fresh process (first calls pay for loading fonts, glyphs and
// styles, as they do in the program). Prints one line "step microseconds peak-RSS-KiB" per step
// (the peak so far, from /proc/self/status); run it a number of times (scripts/bench-startup.sh
// does) and compare medians.
//
//   application     the application object
//   set_up          title, program icon (its pixmaps are made only when first asked for),
//                   locale separators
//   main_window     TForm1: the fitting font, the controls, the two pictures (drawn while
//                   building, shown from the executable's copy), FormCreate
//   help_window     TForm2, hidden (its picture is drawn when it is first shown)
//   show_and_paint  showing the main window until its first paint has ended
//   help_picture, trajectory_picture, formula_picture, program_icon: what drawing each picture
//                   costs once fonts and glyphs are loaded (the program itself draws only the
//                   help picture, when the help window is first shown)
//
// With "--pictures-first" the pictures are drawn once right after set_up, before the windows
// (steps trajectory_picture_first, formula_picture_first, help_picture_first), so that their
// first-call costs show apart from the windows' own.
//
// Under callgrind each step is a dump of its own (callgrind_steps.h), named as above: loading
// (from exec to main) first, then application, set_up, font_database (Qt's font database filled,
// which fitting the window's font would fill), main_window, help_window, show, event_loop (to the
// end of the first paint), then the rest, the windows deleted, to the process's end; no picture
// is drawn there (bench/startup-callgrind.sh).

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QFontDatabase>

#include "app/application.h"
#include "app/startup.h"
#include "callgrind_steps.h"
#include "first_paint.h"
#include "ui/pictures/help_text.h"
#include "ui/pictures/pictures.h"
#include "ui/pictures/program_icon.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

namespace {

QElapsedTimer timer;

long PeakResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    }
    std::fclose(status);
    return kib;
}

void Step(const char* name) {
    zenovar::bench::EndOfStep(name);
    const long long us = timer.nsecsElapsed() / 1000;
    std::printf("%s %lld %ld\n", name, us, PeakResidentKiB());
    timer.restart();
}

}  // namespace

int main(int argc, char** argv) {
    zenovar::bench::EndOfStep("loading");
    const bool callgrind = zenovar::bench::UnderValgrind();
    zenovar::bench::TakeStartTime(argc, argv);
    const bool pictures_first = argc > 1 && std::strcmp(argv[1], "--pictures-first") == 0;
    timer.start();
    int toolkit_argc = 1;
    char* toolkit_argv[] = {argv[0], nullptr};
    zenovar::TApplication application(toolkit_argc, toolkit_argv);
    Step("application");
    zenovar::SetUpApplication();
    Step("set_up");
    if (callgrind) {
        (void)QFontDatabase::families();
        Step("font_database");
    }
    if (pictures_first) {
        (void)zenovar::TrajectoryPicture();
        Step("trajectory_picture_first");
        (void)zenovar::FormulaPicture();
        Step("formula_picture_first");
        (void)zenovar::HelpPicture();
        Step("help_picture_first");
    }
    zenovar::Form1 = new zenovar::TForm1();
    Step("main_window");
    zenovar::Form2 = new zenovar::TForm2(zenovar::Form1);
    Step("help_window");
    zenovar::bench::QuitAfterFirstPaint quit(0);
    quit.watch(zenovar::Form1);
    zenovar::ShowMainWindow();
    if (callgrind) Step("show");
    zenovar::TApplication::exec();
    Step(callgrind ? "event_loop" : "show_and_paint");
    if (callgrind) {
        zenovar::DestroyForms();
        return 0;
    }
    (void)zenovar::HelpPicture();
    Step("help_picture");
    (void)zenovar::TrajectoryPicture();
    Step("trajectory_picture");
    (void)zenovar::FormulaPicture();
    Step("formula_picture");
    for (int size : zenovar::kProgramIconSizes) (void)zenovar::DrawProgramIcon(size);
    Step("program_icon");
    zenovar::DestroyForms();
    return 0;
}
