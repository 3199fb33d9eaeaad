// SPDX-License-Identifier: MIT
// The program's pictures, the picture box and the help window.

#include "ui/help_window.h"
#include "ui/built_pictures.h"
#include "ui/help_text.h"
#include "ui/picture_box.h"
#include "ui/pictures.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <functional>

using namespace zenovar;

namespace {

const QColor kBackground(255, 0, 255);  // a window colour no picture uses

// A top-level widget with a plain, known background for the picture box to sit on.
std::unique_ptr<QWidget> windowWithBackground(QSize size) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kBackground);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(size);
    return window;
}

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

bool isWhite(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }

// Counts the pixels of `image` within `area` that are not white.
int inkIn(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!isWhite(image.pixel(x, y))) ++count;
    return count;
}

// Counts the horizontal bars in `image`: groups of adjacent rows that each hold an unbroken run
// of at least `minLength` dark pixels. A fraction's bar is one; letters and blanks break runs.
int horizontalBars(const QImage& image, int minLength) {
    int bars = 0;
    bool previousRowHadBar = false;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool hasBar = longest >= minLength;
        if (hasBar && !previousRowHadBar) ++bars;
        previousRowHadBar = hasBar;
    }
    return bars;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setWindowIcon(WindowIcon()); }
    void pictureSizes_data();
    void pictureSizes();
    void helpTextStaysInTheVisiblePartAndIsGrey();
    void formulasAreFractionsInTheVisiblePart();
    void iconComesInEveryDesktopSize();
    void windowsTakeTheSizesWindowManagersDraw();
    void builtPicturesAreTheDrawnOnes_data();
    void builtPicturesAreTheDrawnOnes();

    void pictureBoxClipsAndShowsBackground_data();
    void pictureBoxClipsAndShowsBackground();
    void pictureBoxTakesNoFocusAndIgnoresClicks();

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

void HelpWindowTest::pictureSizes_data() {
    QTest::addColumn<std::function<QPixmap()>>("draw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("trajectory") << std::function<QPixmap()>([] { return TrajectoryPicture(); })
                                << QSize(199, 148);
    QTest::newRow("formulas") << std::function<QPixmap()>([] { return FormulaPicture(); })
                              << QSize(277, 222);
    QTest::newRow("help") << std::function<QPixmap()>([] { return HelpPicture(); })
                          << QSize(584, 453);
}

void HelpWindowTest::pictureSizes() {
    QFETCH(std::function<QPixmap()>, draw);
    QFETCH(QSize, size);
    const QImage image = draw().toImage();
    QCOMPARE(image.size(), size);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Drawn on white, with something drawn on it.
    QVERIFY(isWhite(image.pixel(0, 0)));
    QVERIFY(inkIn(image, image.rect()) > image.width() * image.height() / 50);
}

void HelpWindowTest::helpTextStaysInTheVisiblePartAndIsGrey() {
    const QImage image = HelpPicture().toImage();
    // The window shows the top-left 570 x 446: nothing may be drawn beyond it.
    QCOMPARE(inkIn(image, QRect(570, 0, 14, 453)), 0);
    QCOMPARE(inkIn(image, QRect(0, 446, 584, 7)), 0);
    // The text runs from the top to near the bottom of the visible part: the last line is there.
    QVERIFY(inkIn(image, QRect(0, 0, 570, 30)) > 0);
    QVERIFY(inkIn(image, QRect(0, 400, 570, 46)) > 0);
    // Grey text on white: every pixel is a shade of grey, none black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                QFAIL(qPrintable(QStringLiteral("coloured pixel at %1,%2").arg(x).arg(y)));
            if (qRed(c) < 60)
                QFAIL(qPrintable(QStringLiteral("black pixel at %1,%2").arg(x).arg(y)));
        }
}

void HelpWindowTest::formulasAreFractionsInTheVisiblePart() {
    // The main window's box shows the formula picture's first 272 columns.
    const QImage formulas = FormulaPicture().toImage();
    QCOMPARE(inkIn(formulas, QRect(272, 0, 5, 222)), 0);
    // Three formulas, each with a fraction bar: numerator over a bar over denominator.
    QCOMPARE(horizontalBars(formulas, 30), 3);

    // The help picture's three formulas; no other line of the text has a rule that long.
    QCOMPARE(horizontalBars(HelpPicture().toImage(), 15), 3);
}

void HelpWindowTest::iconComesInEveryDesktopSize() {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int s : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        const QImage image = icon.pixmap(s, s).toImage();
        QCOMPARE(image.size(), QSize(s, s));
        // Opaque in the middle, with some transparency in the rounded corners.
        QCOMPARE(qAlpha(image.pixel(s / 2, s / 2)), 255);
        QVERIFY(qAlpha(image.pixel(0, 0)) < 255);
    }
}

void HelpWindowTest::windowsTakeTheSizesWindowManagersDraw() {
    const QList<QSize> sizes = WindowIcon().availableSizes();
    QCOMPARE(sizes.size(), qsizetype(std::size(kWindowIconSizes)));
    for (int s : kWindowIconSizes) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        QCOMPARE(WindowIcon().pixmap(s, s).toImage(), ProgramIcon().pixmap(s, s).toImage());
    }
}

void HelpWindowTest::builtPicturesAreTheDrawnOnes_data() {
    // What the program shows was drawn while it was built: the same pixels as drawing now.
    QTest::addColumn<std::function<QImage()>>("built");
    QTest::addColumn<std::function<QImage()>>("drawn");
    QTest::newRow("trajectory") << std::function<QImage()>(BuiltTrajectoryPicture)
                                << std::function<QImage()>(
                                       [] { return TrajectoryPicture().toImage(); });
    QTest::newRow("formulas") << std::function<QImage()>(BuiltFormulaPicture)
                              << std::function<QImage()>([] { return FormulaPicture().toImage(); });
    for (int s : kProgramIconSizes)
        QTest::addRow("icon %d", s)
            << std::function<QImage()>([s] { return ProgramIcon().pixmap(s, s).toImage(); })
            << std::function<QImage()>([s] { return DrawProgramIcon(s).toImage(); });
}

void HelpWindowTest::builtPicturesAreTheDrawnOnes() {
    QFETCH(std::function<QImage()>, built);
    QFETCH(std::function<QImage()>, drawn);
    const QImage shown = built().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = drawn().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

void HelpWindowTest::pictureBoxClipsAndShowsBackground_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    // The main window's two pictures: one a little smaller, one a little wider than its box.
    QTest::newRow("trajectory in its box") << QSize(199, 148) << QSize(200, 152);
    QTest::newRow("formulas in their box") << QSize(277, 222) << QSize(272, 224);
    QTest::newRow("help picture in its box") << QSize(584, 453) << QSize(570, 448);
    QTest::newRow("larger both ways") << QSize(300, 300) << QSize(100, 50);
}

void HelpWindowTest::pictureBoxClipsAndShowsBackground() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    const QColor ink(0, 128, 0);
    QPixmap pixmap(picture);
    pixmap.fill(ink);

    // The box sits at 10,10 in a window with room around it.
    auto window = windowWithBackground(box + QSize(40, 40));
    auto* image = new TImage(window.get());
    image->setGeometry(QRect(QPoint(10, 10), box));
    image->setPicture(pixmap);
    const QImage shot = window->grab().toImage();

    const QSize drawn = picture.boundedTo(box);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool inPicture = QRect(QPoint(10, 10), drawn).contains(x, y);
            const QColor expected = inPicture ? ink : kBackground;
            if (shot.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shot.pixelColor(x, y).name(), expected.name())));
        }
}

void HelpWindowTest::pictureBoxTakesNoFocusAndIgnoresClicks() {
    auto window = windowWithBackground({300, 200});
    auto* edit = new QLineEdit(window.get());
    edit->setGeometry(10, 170, 100, 23);
    auto* image = new TImage(window.get());
    image->setGeometry(0, 0, 200, 152);
    image->setPicture(TrajectoryPicture());
    const QImage before = image->picture();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    QCOMPARE(image->picture(), before);
}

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
