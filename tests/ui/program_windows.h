#pragma once
// Opens the program's windows as its start-up does, with our users' separators (',' and ' ')
// whatever the machine's locale, and an empty clipboard.

#include <QClipboard>
#include <QGuiApplication>

#include "app/startup.h"
#include "numtext/format_settings.h"

namespace zenovar::test {

inline void OpenProgramWindows() {
    DefaultFormatSettings.DecimalSeparator = ',';
    DefaultFormatSettings.ThousandSeparator = ' ';
    QGuiApplication::clipboard()->clear();
    CreateForms();
    ShowMainWindow();
}

}  // namespace zenovar::test
