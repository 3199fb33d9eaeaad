// SPDX-License-Identifier: MIT
// Where the main window's own windows go: the help window whole on the screen, the solution
// window beside the main window, clear of its controls where the screen has room.

#include <QList>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "ui/placement/window_placement.h"

using namespace zenovar;

namespace {

// The main window's frame at its stored place under a window manager with a 1-pixel border and
// a 20-pixel title bar, and its controls on the screen (client area at 408, 29).
const QRect kMainWindow(407, 8, 574, 686);

QList<QRect> ControlsAt(QPoint client) {
    const QRect inClient[] = {
        {40, 272, 285, 23},  {40, 344, 285, 23},  {40, 384, 112, 42},  {344, 272, 214, 23},
        {344, 344, 216, 23}, {200, 448, 151, 23}, {200, 480, 151, 23}, {200, 512, 151, 23},
        {200, 544, 151, 23}, {200, 576, 151, 23}, {192, 384, 112, 42}, {344, 384, 112, 42},
        {448, 614, 112, 42},
    };
    QList<QRect> controls;
    for (const QRect& control : inClient) controls << control.translated(client);
    return controls;
}

// The solution window at its first size (620 x 460) and smallest (360 x 240), with that frame;
// the owner's controls and its title bar, with the window manager's buttons, not to be covered.
BesideOwner SolutionWindowBeside(const QRect& owner, const QRect& room) {
    BesideOwner place;
    place.size = QSize(622, 481);
    place.smallest = QSize(362, 261);
    place.owner = owner;
    place.room = room;
    place.controls = ControlsAt(owner.topLeft() + QPoint(1, 21));
    place.controls << QRect(owner.topLeft(), QSize(owner.width(), 21));
    place.gap = 8;
    return place;
}

// The total area of the controls a frame touches, and the area it covers of them.
std::pair<std::int64_t, std::int64_t> Covered(const QRect& frame, const QList<QRect>& controls) {
    std::int64_t touched = 0;
    std::int64_t covered = 0;
    for (const QRect& control : controls) {
        const QRect overlap = frame.intersected(control);
        if (overlap.isEmpty()) continue;
        touched += std::int64_t(control.width()) * control.height();
        covered += std::int64_t(overlap.width()) * overlap.height();
    }
    return {touched, covered};
}

}  // namespace

Q_DECLARE_METATYPE(BesideOwner)

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fitOnRoom_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("fitted");
        const QRect large(0, 0, 1280, 1024);
        QTest::newRow("on the room")
            << QRect(100, 100, 575, 471) << large << QRect(100, 100, 575, 471);
        QTest::newRow("touching every edge") << large << large << large;
        QTest::newRow("past the right edge")
            << QRect(739, 146, 575, 471) << large << QRect(705, 146, 575, 471);
        QTest::newRow("past the right and bottom edges")
            << QRect(739, 600, 575, 471) << QRect(0, 0, 1024, 768) << QRect(449, 297, 575, 471);
        QTest::newRow("past the left and top edges")
            << QRect(-30, -5, 575, 471) << large << QRect(0, 0, 575, 471);
        QTest::newRow("room not at the origin")
            << QRect(739, 146, 575, 471) << QRect(1280, 30, 1024, 738)
            << QRect(1280, 146, 575, 471);
        QTest::newRow("wider than the room")
            << QRect(200, 100, 1400, 471) << large << QRect(0, 100, 1280, 471);
        QTest::newRow("larger than the room")
            << QRect(739, 146, 575, 471) << QRect(0, 0, 500, 400) << QRect(0, 0, 500, 400);
    }

    void fitOnRoom() {
        QFETCH(QRect, frame);
        QFETCH(QRect, room);
        QFETCH(QRect, fitted);
        QCOMPARE(FitOnRoom(frame, room), fitted);
    }

    void fitScrolledOnRoom_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("fitted");
        // The main window's frame at its stored place, kMainWindow, and a 16-pixel scroll bar.
        QTest::newRow("1280 x 1024: stays") << QRect(0, 0, 1280, 1024) << kMainWindow;
        QTest::newRow("1024 x 768: stays") << QRect(0, 0, 1024, 768) << kMainWindow;
        QTest::newRow("1024 x 600: as high as the room, wider by the scroll bar")
            << QRect(0, 0, 1024, 600) << QRect(407, 0, 590, 600);
        QTest::newRow("800 x 600: moved left as well")
            << QRect(0, 0, 800, 600) << QRect(210, 0, 590, 600);
        QTest::newRow("1920 x 1080 at twice the scale")
            << QRect(0, 0, 960, 540) << QRect(370, 0, 590, 540);
        QTest::newRow("a panel at the top of 1024 x 600")
            << QRect(0, 24, 1024, 576) << QRect(407, 24, 590, 576);
        QTest::newRow("narrower and lower than the window: scrolled both ways")
            << QRect(0, 0, 560, 400) << QRect(0, 0, 560, 400);
        QTest::newRow("only narrower: higher by the scroll bar")
            << QRect(0, 0, 500, 1024) << QRect(0, 8, 500, 702);
    }

    void fitScrolledOnRoom() {
        QFETCH(QRect, room);
        QFETCH(QRect, fitted);
        QCOMPARE(FitScrolledOnRoom(kMainWindow, room, 16), fitted);
        QVERIFY(room.contains(fitted));
    }

    void besideTheOwner_data() {
        QTest::addColumn<BesideOwner>("place");
        QTest::addColumn<QRect>("placed");
        const QRect wide(0, 0, 1920, 1080);
        QTest::newRow("right at full size")
            << SolutionWindowBeside(kMainWindow, wide) << QRect(989, 8, 622, 481);
        QTest::newRow("right, moved up to stay on the screen")
            << SolutionWindowBeside(kMainWindow.translated(0, 700), wide)
            << QRect(989, 599, 622, 481);
        QTest::newRow("left when the right has no room")
            << SolutionWindowBeside(kMainWindow.translated(900, 0), wide)
            << QRect(677, 8, 622, 481);
        QTest::newRow("below when neither side has room")
            << SolutionWindowBeside(kMainWindow, QRect(0, 0, 1000, 1400))
            << QRect(378, 702, 622, 481);
        QTest::newRow("1280 x 1024: narrowed on the left")
            << SolutionWindowBeside(kMainWindow, QRect(0, 0, 1280, 1024)) << QRect(0, 8, 399, 481);
        QTest::newRow("1024 x 768: narrowed on the left")
            << SolutionWindowBeside(kMainWindow, QRect(0, 0, 1024, 768)) << QRect(0, 8, 399, 481);
        QTest::newRow("narrowed on the right before the left")
            << SolutionWindowBeside(kMainWindow.translated(-200, 0), QRect(0, 0, 1280, 1024))
            << QRect(789, 8, 491, 481);
        QTest::newRow("lowered below when no side has room for the narrowest")
            << SolutionWindowBeside(kMainWindow.translated(-200, 0), QRect(0, 0, 1000, 1000))
            << QRect(207, 702, 622, 298);
        QTest::newRow("room beside a panel")
            << SolutionWindowBeside(kMainWindow, QRect(0, 30, 1920, 1050))
            << QRect(989, 30, 622, 481);
    }

    // With no room beside the owner even for the smallest window (the owner fills the screen, or
    // nearly), the window goes where it covers no control, as large as it can be there up to its
    // size: under the title bar, with its window manager's buttons, too.
    void clearOfTheControlsBeforeCoveringAny_data() {
        QTest::addColumn<BesideOwner>("place");
        QTest::addColumn<QRect>("placed");
        const auto maximized = [](const QRect& screen) {
            return SolutionWindowBeside(screen, screen);
        };
        QTest::newRow("maximized on 1024 x 768: right of the controls, narrowed")
            << maximized(QRect(0, 0, 1024, 768)) << QRect(561, 21, 463, 481);
        QTest::newRow("maximized on 1366 x 768: at full size")
            << maximized(QRect(0, 0, 1366, 768)) << QRect(561, 21, 622, 481);
        QTest::newRow("maximized on 1024 x 600: lowered as well")
            << maximized(QRect(0, 0, 1024, 600)) << QRect(561, 21, 463, 481);
        QTest::newRow("owner in the middle of 1024 x 768: over its pictures")
            << SolutionWindowBeside(kMainWindow.translated(-182, 40), QRect(0, 0, 1024, 768))
            << QRect(378, 69, 622, 272);
        QTest::newRow("owner left of the middle of 1024 x 768: over its pictures")
            << SolutionWindowBeside(kMainWindow.translated(-100, 0), QRect(0, 0, 1024, 768))
            << QRect(0, 29, 622, 272);
        QTest::newRow("owner at the top left of 800 x 600: over its pictures")
            << SolutionWindowBeside(kMainWindow.translated(-407, -8), QRect(0, 0, 800, 600))
            << QRect(153, 21, 622, 272);
    }

    void clearOfTheControlsBeforeCoveringAny() {
        QFETCH(BesideOwner, place);
        QFETCH(QRect, placed);
        const QRect frame = PlaceBesideOwner(place);
        QVERIFY(place.room.contains(frame));
        QCOMPARE(Covered(frame, place.controls).first, 0);
        QVERIFY(frame.width() >= place.smallest.width() &&
                frame.height() >= place.smallest.height());
        QVERIFY(frame.width() <= place.size.width() && frame.height() <= place.size.height());
        QCOMPARE(frame, placed);
    }

    void growDown_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QRect>>("obstacles");
        QTest::addColumn<QRect>("grown");
        const QRect frame(989, 8, 622, 481);
        QTest::newRow("free below") << frame << 700 << QList<QRect>{} << QRect(989, 8, 622, 700);
        QTest::newRow("to the room's bottom")
            << frame << 2000 << QList<QRect>{} << QRect(989, 8, 622, 1072);
        QTest::newRow("up to a control below")
            << frame << 700 << QList<QRect>{{1000, 600, 100, 20}} << QRect(989, 8, 622, 592);
        QTest::newRow("beside a control: not in the way")
            << frame << 700 << QList<QRect>{{1700, 600, 100, 20}} << QRect(989, 8, 622, 700);
        QTest::newRow("a control it already covers: not in the way")
            << frame << 700 << QList<QRect>{{1000, 400, 100, 300}} << QRect(989, 8, 622, 700);
        QTest::newRow("never lower") << frame << 300 << QList<QRect>{} << frame;
        QTest::newRow("a control right below: as it was")
            << frame << 700 << QList<QRect>{{989, 489, 622, 10}} << frame;
    }

    void growDown() {
        QFETCH(QRect, frame);
        QFETCH(int, height);
        QFETCH(QList<QRect>, obstacles);
        QFETCH(QRect, grown);
        QCOMPARE(GrowDown(frame, height, QRect(0, 0, 1920, 1080), obstacles), grown);
    }

    void besideTheOwner() {
        QFETCH(BesideOwner, place);
        QFETCH(QRect, placed);
        const QRect frame = PlaceBesideOwner(place);
        QCOMPARE(frame, placed);
        QVERIFY(place.room.contains(frame));
        QVERIFY(!frame.intersects(place.owner));
    }

    // With no room for the smallest window beside the owner nor anywhere clear of the controls,
    // the window at its size goes where it touches the least of the controls (then covers the
    // least of them): no place on the room, tried pixel by pixel, does better.
    void whereItCoversTheLeast_data() {
        QTest::addColumn<BesideOwner>("place");
        QTest::addColumn<bool>("coversSome");
        BesideOwner large = SolutionWindowBeside(kMainWindow, QRect(0, 0, 1024, 768));
        large.size = QSize(1100, 800);
        large.smallest = QSize(1000, 700);
        QTest::newRow("window larger than the screen") << large << true;
        // An owner filling the screen, controls in its corners and down its middle: the one
        // free place lies between them, against none of the room's edges.
        BesideOwner between;
        between.size = QSize(300, 200);
        between.smallest = QSize(300, 200);
        between.room = QRect(0, 0, 1000, 700);
        between.owner = between.room;
        between.controls = {{0, 0, 100, 100},     {900, 0, 100, 100}, {0, 600, 100, 100},
                            {900, 600, 100, 100}, {470, 0, 60, 250},  {470, 450, 60, 250},
                            {0, 320, 1000, 20}};
        QTest::newRow("a free place between controls") << between << false;
        // No free place: bars closer than the window is wide inside a frame of controls; the
        // window touches one bar and nothing else.
        BesideOwner crowded = between;
        crowded.controls = {{0, 0, 1000, 90},  {0, 610, 1000, 90}, {0, 0, 90, 700},
                            {910, 0, 90, 700}, {300, 90, 20, 520}, {550, 90, 20, 520},
                            {800, 90, 20, 520}};
        QTest::newRow("crowded") << crowded << true;
    }

    void whereItCoversTheLeast() {
        QFETCH(BesideOwner, place);
        QFETCH(bool, coversSome);
        const QRect frame = PlaceBesideOwner(place);
        QVERIFY(place.room.contains(frame));
        QCOMPARE(frame.size(), place.size.boundedTo(place.room.size()));
        const auto chosen = Covered(frame, place.controls);
        QCOMPARE(chosen.first > 0, coversSome);
        auto best = std::pair{std::numeric_limits<std::int64_t>::max(), std::int64_t(0)};
        for (int top = place.room.top(); top + frame.height() - 1 <= place.room.bottom(); ++top)
            for (int left = place.room.left(); left + frame.width() - 1 <= place.room.right();
                 ++left)
                best =
                    std::min(best, Covered(QRect(QPoint(left, top), frame.size()), place.controls));
        QCOMPARE(chosen, best);
    }
};

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
