// SPDX-License-Identifier: MIT
#pragma once
// The frame of a test of the program's windows: each test function starts with the windows open
// as the program's start-up opens them (program_windows.h) and the main window active, and ends
// with them destroyed.

#include <QObject>
#include <QTest>

#include "app/startup.h"
#include "support/program_windows.h"
#include "ui/windows/main_window.h"

namespace zenovar::test {

class ProgramWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }

    void init() {
        OpenProgramWindows();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup() { DestroyForms(); }
};

}  // namespace zenovar::test
