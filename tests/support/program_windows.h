// SPDX-License-Identifier: MIT
#pragma once
// Opens the program's windows as its start-up does, with our users' separators (',' and ' ')
// whatever the machine's locale, and an empty clipboard; and types into them as a keyboard does.

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>

#include "app/startup.h"
#include "numtext/format_settings.h"

namespace zenovar::test {

// The key a keyboard of any script reports with a typed character: the character's upper-case
// form, or Qt::Key_unknown for a control character.
inline Qt::Key KeyForCharacter(char32_t c) {
    const char32_t upper = QString::fromUcs4(&c, 1).toUpper().toUcs4().value(0, c);
    return upper < 0x20 ? Qt::Key_unknown : Qt::Key(upper);
}

// Types each character as one key press (and release) with that character's text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, KeyForCharacter(c), QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
}

inline void OpenProgramWindows() {
    DefaultFormatSettings.DecimalSeparator = ',';
    DefaultFormatSettings.ThousandSeparator = ' ';
    QGuiApplication::clipboard()->clear();
    CreateForms();
    ShowMainWindow();
}

}  // namespace zenovar::test
