// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <QGuiApplication>
#include <QLineEdit>

#include <cstdio>
#include <exception>
#include <string_view>

#include "app/application.h"
#include "app/toolkit_translations.h"
#include "numtext/extended_build.h"
#include "numtext/locale_separators.h"
#include "solver/float_environment.h"
#include "ui/boxes/application_title.h"
#include "ui/boxes/error_box.h"
#include "ui/boxes/message_box.h"
#include "ui/pictures/program_icon.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

namespace zenovar {

namespace {

constexpr int kStartUpFailureExitCode = 217;
constexpr int kWriteFailureExitCode = 2;

// `zenovar --version`: the version and the arithmetic, without opening a window. 0, or 2 when
// standard output cannot take them.
int WriteVersion() {
    const bool written =
        std::printf("zenovar " ZENOVAR_VERSION "\narithmetic: %s\n", kArithmeticName) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : kWriteFailureExitCode;
}

bool AskedForVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::string_view(argv[i]) == "--version") return true;
    }
    return false;
}

}  // namespace

void SetUpApplication() {
    SetApplicationTitle();
    QGuiApplication::setDesktopFileName(QStringLiteral("zenovar"));  // zenovar.desktop
    QApplication::setWindowIcon(WindowIcon());
    ReadLocaleSeparators();
    InstallToolkitTranslations();
}

void CreateForms() {
    Form1 = new TForm1();
    SetBoxOwner(Form1);
    Form2 = new TForm2(Form1);
}

void ShowMainWindow() {
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
    Form1->ComboBox1->setFocus();
    Form1->ComboBox1->lineEdit()->selectAll();
}

void DestroyForms() {
    delete Form1;  // the help window goes with it
    Form1 = nullptr;
    Form2 = nullptr;
}

int RunProgram(int argc, char** argv, const std::function<void()>& afterStartUp) {
    // Whatever a preloaded library or the toolkit's plugins leave behind, the program computes
    // in its own floating-point environment.
    UseProgramFloatEnvironment();
    if (AskedForVersion(argc, argv)) return WriteVersion();
    // Apart from --version the program takes no command line: not even the toolkit's own options
    // reach it.
    int toolkitArgc = argc > 0 ? 1 : 0;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    TApplication application(toolkitArgc, toolkitArgv);
    int exitCode = 0;
    std::exception_ptr failure;
    try {
        SetUpApplication();
        CreateForms();
        ShowMainWindow();
        if (afterStartUp) afterStartUp();
        exitCode = TApplication::exec();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReportFailure(failure);
        exitCode = kStartUpFailureExitCode;
    }
    DestroyForms();
    return exitCode;
}

}  // namespace zenovar
