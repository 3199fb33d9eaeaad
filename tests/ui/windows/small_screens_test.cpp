// SPDX-License-Identifier: MIT
// The main window on the screens schools have that are smaller than it: a 1024 x 600 netbook, an
// old 800 x 600 monitor, a 1920 x 1080 laptop at twice the scale (960 x 540 of the window's
// pixels). The frame lies whole on the screen, as high as the screen, its client area scrolling;
// every control can be reached, by Tab or by scrolling, at its place in the client area. The
// solution window over the maximized main window covers none of its controls.
//
// One executable for all of these screens, run once for each: ZENOVAR_TEST_SCREEN names it
// (1024x600, the default, 800x600 or 1920x1080x2); the test writes the offscreen platform's
// screen for it before the application object is made. The offscreen platform frames a window
// with 2 pixels on every side.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/application.h"
#include "app/startup.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "ui/windows/main_window.h"
#include "ui/windows/solution_window.h"

using namespace zenovar;

namespace {

struct Screen {
    int width;
    int height;
    int scale;
    QRect frame;  // where the main window's frame is expected, in the window's pixels
    // Whether the screen has room for the smallest solution window clear of the controls of the
    // maximized main window: right of them, 237 pixels are left on 800 x 600.
    bool roomClearOfTheControls;
};

// The main window's frame is 576 x 669 (at twice the scale 574 x 667: the frame's 2 device
// pixels are 1 of the window's); with Fusion's 14-pixel scroll bar beside its client area it is
// 590 (588) wide.
const std::map<std::string, Screen> kScreens = {
    {"1024x600", {1024, 600, 1, QRect(407, 0, 590, 600), true}},
    {"800x600", {800, 600, 1, QRect(210, 0, 590, 600), false}},
    {"1920x1080x2", {1920, 1080, 2, QRect(372, 0, 588, 540), true}},
};

const Screen* TestScreen() {
    const char* name = std::getenv("ZENOVAR_TEST_SCREEN");
    const auto found = kScreens.find(name ? name : "1024x600");
    return found == kScreens.end() ? nullptr : &found->second;
}

// The main window's controls: lists, fields, buttons.
QList<QWidget*> Controls() {
    QList<QWidget*> controls;
    for (QWidget* child : Form1->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
            qobject_cast<QLineEdit*>(child))
            controls << child;
    return controls;
}

// Whether the whole of `control` is in view in the scroll area.
bool InView(const QWidget* control) {
    const QWidget* viewport = Form1->ScrollArea->viewport();
    return viewport->rect().contains(
        QRect(control->mapTo(viewport, QPoint(0, 0)), control->size()));
}

}  // namespace

class SmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }

    void init() {
        test::OpenProgramWindows();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup() { DestroyForms(); }

    void frameIsWholeOnTheScreenAndTheClientAreaScrolls() {
        const Screen& screen = *TestScreen();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(),
                 QRect(0, 0, screen.width / screen.scale, screen.height / screen.scale));
        QTRY_COMPARE(Form1->frameGeometry(), screen.frame);
        QVERIFY(Form1->ScrollArea);
        QCOMPARE(Form1->ScrollArea->geometry(), Form1->rect());
        QCOMPARE(Form1->ClientArea->size(), QSize(572, 665));
        // Down only: the client area's whole width is in view.
        QVERIFY(Form1->ScrollArea->verticalScrollBar()->maximum() > 0);
        QCOMPARE(Form1->ScrollArea->horizontalScrollBar()->maximum(), 0);
        // The controls keep their places in the client area.
        QCOMPARE(Form1->ComboBox1->geometry(), QRect(40, 272, 285, 23));
        QCOMPARE(Form1->SolutionButton->geometry(), QRect(448, 614, 112, 42));
        // At start the focus is in the first list, and the list is in view.
        QCOMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        QVERIFY(InView(Form1->ComboBox1));
    }

    // Tab takes the focus to every control that takes it, each scrolled into view; the
    // scroll bar reaches the others (the result fields, disabled) and the pictures.
    void everyControlCanBeReached() {
        QVERIFY(ComputeAThrow());
        QSet<QWidget*> focused;
        for (int i = 0; i < 20; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QWidget* control =
                qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
            QVERIFY2(InView(control), qPrintable(control->objectName()));
            focused << control;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (QWidget* control : Controls()) {
            if (!control->isEnabled()) continue;
            QVERIFY2(focused.contains(control), qPrintable(control->objectName()));
        }
        for (QWidget* control : Controls()) {
            Form1->ScrollArea->ensureWidgetVisible(control, 0, 0);
            QVERIFY2(InView(control), qPrintable(control->objectName()));
        }
        // Scrolled to the bottom, the buttons below the results can be clicked.
        QScrollBar* bar = Form1->ScrollArea->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(InView(Form1->SolutionButton));
        QTest::mouseClick(Form1->SolutionButton, Qt::LeftButton);
        QVERIFY(Form1->SolutionWindow && QTest::qWaitForWindowExposed(Form1->SolutionWindow));
    }

    // Maximized, the main window fills the screen: the solution window goes over it, below the
    // title bar and, where the screen has room, clear of every control in view.
    void solutionOverTheMaximizedWindowCoversNoControl() {
        Form1->showMaximized();
        QTRY_COMPARE(Form1->frameGeometry(), Form1->screen()->availableGeometry());
        QVERIFY(ComputeAThrow());
        Form1->SolutionButton->setFocus();  // scrolled into view
        QTest::mouseClick(Form1->SolutionButton, Qt::LeftButton);
        TSolutionWindow* window = Form1->SolutionWindow;
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        QVERIFY(Form1->screen()->availableGeometry().contains(frame));
        QVERIFY(frame.top() >= Form1->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(frame.width() >= TSolutionWindow::kSmallest.width());
        if (!TestScreen()->roomClearOfTheControls) return;
        for (QWidget* control : Controls()) {
            const QRect inView = control->visibleRegion().boundingRect();
            if (inView.isEmpty()) continue;
            QVERIFY2(!frame.intersects(inView.translated(control->mapToGlobal(QPoint(0, 0)))),
                     qPrintable(control->objectName()));
        }
    }

private:
    // A compute with results, so that «Решение» is enabled.
    static bool ComputeAThrow() {
        Form1->Edit1->SetText(QStringLiteral("20"));
        Form1->Edit2->SetText(QStringLiteral("30"));
        {
            test::BoxWatcher boxes;
            Form1->Button1->click();
        }
        if (!QTest::qWaitForWindowActive(Form1)) return false;
        Form1->ComboBox1->setFocus();
        return Form1->SolutionButton->isEnabled();
    }
};

int main(int argc, char** argv) {
    const Screen* screen = TestScreen();
    if (!screen) {
        std::fprintf(stderr,
                     "small_screens_test: ZENOVAR_TEST_SCREEN is 1024x600, 800x600 or "
                     "1920x1080x2\n");
        return 2;
    }
    QTemporaryDir directory;
    const QString screens = directory.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, )"
                              R"("height": %2, "dpr": 1}]})")
                   .arg(screen->width)
                   .arg(screen->height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    if (screen->scale != 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(screen->scale));
    TApplication application(argc, argv);
    SmallScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "small_screens_test.moc"
