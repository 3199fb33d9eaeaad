// SPDX-License-Identifier: MIT
// The help window.

#include "ui/windows/help_window.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "ui/controls/picture_box.h"
#include "ui/pictures/help_text.h"
#include "ui/pictures/program_icon.h"

using namespace zenovar;

namespace {

// A main window and its help window, both shown.
struct ShownWindows {
    QWidget main;
    TForm2 help{&main};

    bool Show() {
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) return false;
        help.show();
        return QTest::qWaitForWindowExposed(&help);
    }
};

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setWindowIcon(WindowIcon()); }
    void helpWindowAsCreated();
    void helpWindowShowsTheTopLeftOfThePicture();
    void helpWindowBelongsToTheMainWindow();
    void closingHidesAndShowingAgainKeepsGeometry();
    void shownWholeOnTheScreen_data();
    void shownWholeOnTheScreen();
    void escapeDoesNotClose();
    void closingDoesNotEndTheProgram();
    void minimizedAndRestoredWithTheMainWindow_data();
    void minimizedAndRestoredWithTheMainWindow();
    void closedHelpWindowStaysClosedWithTheMainWindow();
};

void HelpWindowTest::helpWindowAsCreated() {
    QWidget main;
    TForm2 form(&main);
    QCOMPARE(form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Справка"));
    QVERIFY(form.isWindow());
    QVERIFY(!form.isVisible());
    QVERIFY(!form.testAttribute(Qt::WA_WState_Created));  // no screen window until shown
    QCOMPARE(form.pos(), QPoint(739, 146));
    QCOMPARE(form.size(), QSize(573, 446));
    QVERIFY(!form.windowIcon().isNull());  // the program's icon, set for every window

    QVERIFY(form.Image1);
    QCOMPARE(form.Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(form.Image1->parentWidget(), &form);
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, 570, 448));
    QCOMPARE(form.findChildren<QWidget*>().size(), 1);  // one control

    form.show();
    QCOMPARE(form.Image1->picture().size(), QSize(584, 453));
}

void HelpWindowTest::helpWindowShowsTheTopLeftOfThePicture() {
    QWidget main;
    TForm2 form(&main);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QImage picture = HelpPicture().toImage();
    QCOMPARE(shot.size(), QSize(573, 446));

    // The picture's top-left 570 x 446, unscaled.
    for (int y = 0; y < 446; y += 3)
        for (int x = 0; x < 570; x += 3)
            if (shot.pixel(x, y) != picture.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
    // Then a 3-pixel column of window background, not picture.
    const QColor background = form.palette().color(QPalette::Window);
    for (int x = 570; x < 573; ++x)
        for (int y = 0; y < 446; y += 5) QCOMPARE(shot.pixelColor(x, y), background);

    // A larger window shows more background, never more of the picture.
    form.resize(700, 520);
    const QImage large = form.grab().toImage();
    QCOMPARE(large.pixelColor(575, 10), background);
    QCOMPARE(large.pixelColor(10, 450), background);
}

void HelpWindowTest::helpWindowBelongsToTheMainWindow() {
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TForm2 form(&main);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A window of the main window's (no taskbar button of its own, minimized with it).
    QCOMPARE(form.windowHandle()->transientParent(), main.windowHandle());
    QCOMPARE(form.windowType(), Qt::Window);
    // The main window stays usable: the help window is not modal.
    QVERIFY(!form.isModal());
    QCOMPARE(form.windowModality(), Qt::NonModal);
}

void HelpWindowTest::closingHidesAndShowingAgainKeepsGeometry() {
    QWidget main;
    QPointer<TForm2> form = new TForm2(&main);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->pos(), QPoint(739, 146));

    form->move(120, 90);
    form->resize(640, 480);
    QVERIFY(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(form, "the help window was deleted when closed");
    QVERIFY(!form->isVisible());

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->pos(), QPoint(120, 90));
    QCOMPARE(form->size(), QSize(640, 480));
    QCOMPARE(form->Image1->geometry(), QRect(0, 0, 570, 448));  // the control does not follow
}

void HelpWindowTest::shownWholeOnTheScreen_data() {
    // The window's place and size when it is shown, on a screen of 1400 x 1050; then how far its
    // frame is expected to move, and its size.
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QSize>("shownSize");
    QTest::newRow("stored place") << QPoint(739, 146) << QSize(573, 446) << QPoint()
                                  << QSize(573, 446);
    QTest::newRow("at the screen's edges")
        << QPoint(0, 0) << QSize(1396, 1046) << QPoint() << QSize(1396, 1046);
    QTest::newRow("past the right edge")
        << QPoint(1000, 100) << QSize(573, 446) << QPoint(-177, 0) << QSize(573, 446);
    QTest::newRow("past the bottom left corner")
        << QPoint(-50, 900) << QSize(573, 446) << QPoint(50, -300) << QSize(573, 446);
    QTest::newRow("larger than the screen")
        << QPoint(10, 20) << QSize(1500, 1100) << QPoint(-10, -20) << QSize(1396, 1046);
}

// Shown where its frame lies whole on the screen: moved the least distance that does, made
// smaller only where the screen is smaller than the window.
void HelpWindowTest::shownWholeOnTheScreen() {
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QPoint, moved);
    QFETCH(QSize, shownSize);
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QSize frame = main.frameGeometry().size() - main.size();
    QCOMPARE(frame, QSize(4, 4));  // the offscreen screen's window frame
    TForm2 form(&main);
    form.move(place);
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pos(), place + moved);
    QCOMPARE(form.size(), shownSize);
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));

    // Moved off the screen while it is shown, it stays there until it is shown again.
    form.move(1200, 900);
    QCoreApplication::processEvents();
    QCOMPARE(form.pos(), QPoint(1200, 900));
    form.close();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().bottomRight(), QPoint(1399, 1049));
}

void HelpWindowTest::escapeDoesNotClose() {
    QWidget main;
    TForm2 form(&main);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(form.Image1, Qt::Key_Escape);
    QVERIFY(form.isVisible());
}

void HelpWindowTest::closingDoesNotEndTheProgram() {
    // The only visible window of the program is the help window (the main window minimized
    // or hidden): closing it still does not count as closing the program's last window.
    QWidget main;
    TForm2 form(&main);
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.close());
    QCoreApplication::processEvents();
    QCOMPARE(lastClosed.count(), 0);
}

void HelpWindowTest::minimizedAndRestoredWithTheMainWindow_data() {
    QTest::addColumn<Qt::WindowState>("helpState");
    QTest::newRow("help window as shown") << Qt::WindowNoState;
    QTest::newRow("help window maximized") << Qt::WindowMaximized;
}

// Minimizing the main window minimizes the whole program, the open help window with it;
// restoring it brings both back, the help window as it was.
void HelpWindowTest::minimizedAndRestoredWithTheMainWindow() {
    QFETCH(Qt::WindowState, helpState);
    ShownWindows windows;
    QVERIFY(windows.Show());
    QWidget& main = windows.main;
    TForm2& form = windows.help;
    form.setWindowState(helpState);

    main.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    QVERIFY(form.isVisible());  // minimized, not closed: the help button is not needed again

    main.showNormal();
    QTRY_VERIFY(!form.isMinimized());
    QCOMPARE(form.windowState(), helpState);
    QVERIFY(form.isVisible());

    // A second time, through the main window's state as a window manager sets it.
    main.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(form.isMinimized());
    main.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(form.windowState(), helpState);
}

void HelpWindowTest::closedHelpWindowStaysClosedWithTheMainWindow() {
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TForm2 never(&main);  // never shown
    TForm2 closed(&main);
    closed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&closed));
    QVERIFY(closed.close());

    main.showMinimized();
    QCoreApplication::processEvents();
    main.showNormal();
    QCoreApplication::processEvents();
    QVERIFY(!never.isVisible());
    QVERIFY(!never.testAttribute(Qt::WA_WState_Created));
    QVERIFY(!closed.isVisible());
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
