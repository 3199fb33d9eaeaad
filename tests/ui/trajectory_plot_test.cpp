// SPDX-License-Identifier: MIT
// What the trajectory panel draws for a throw, apart from painting: the one scale, the arc's
// points, the labels, the enlarged axis of very flat and very tall throws, the vertical throw,
// and the results that cannot be drawn. The throws come from the compute command itself.

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

#include "numtext/float_text.h"
#include "solver/real.h"
#include "solver/solve.h"
#include "support/extended_values.h"
#include "ui/short_number_text.h"
#include "ui/trajectory_plot.h"

using namespace zenovar;
using Layout = TrajectoryPlot::Layout;
using Enlarged = TrajectoryPlot::Enlarged;
using State = TrajectoryPlot::State;

namespace {

// The same comma and space separators the windows are opened with; Solve and FloatToStr both write
// with them, so expected label texts use a decimal comma, as in "5,102".
const TFormatSettings kComma{',', ' '};
// Default panel size; a nothing-to-draw message is expected to fill it less six pixels on every
// side.
const QSizeF kPanel(200, 164);
// Line height handed to the layout; the notes box is expected to be this many pixels per note,
// e.g. two notes give 28.
constexpr double kLine = 14;

// Six pixels a character, whatever the font: enough to test where the labels go.
TrajectoryPlot::TextMetrics Metrics() {
    // Each label is measured as six pixels per QString character, so "α = 30°" (seven characters)
    // is 42 pixels wide; the line height is kLine.
    return {[](const QString& text) { return 6.0 * double(text.size()); }, kLine};
}

// Results in the order V0, angle, time, range, height: tests read values[3] as the range S and
// values[4] as the height h. fate stays empty unless a verdict came.
struct Throw {
    std::array<Extended, 5> values{};
    std::array<std::string, 5> texts;
    std::optional<Fate> fate;
};

// The results and the verdict of a compute from two quantities.
Throw Computed(Quantity first, Quantity second, const char* text1, const char* text2) {
    // Starts zeroed, so a compute with no Results action leaves zero values and empty texts.
    Throw result;
    // Every action is read; a later Results action replaces an earlier one, and the verdict is
    // taken apart from the results.
    for (const SolveAction& action : Solve(first, second, text1, text2, kComma)) {
        if (action.kind == SolveAction::Kind::Results) {
            result.values = action.values;
            result.texts = action.results;
        }
        if (action.kind == SolveAction::Kind::Verdict) result.fate = action.fate;
    }
    return result;
}

// The usual pair: the speed as first quantity, the angle as second, both as typed text.
Throw SpeedAndAngle(const char* speed, const char* angle) {
    return Computed(Quantity::InitialSpeed, Quantity::ThrowAngle, speed, angle);
}

// A throw from bare values, written as the program writes them.
Throw Written(Extended v0, Extended angle, Extended time, Extended range, Extended height) {
    // Values are placed in the same V0, angle, time, range, height order that Solve's results use.
    Throw result;
    result.values = {v0, angle, time, range, height};
    // The texts go through FloatToStr with kComma, so labels of hand-made throws are shortened the
    // same way as computed ones.
    for (int i = 0; i < 5; ++i) result.texts[i] = FloatToStr(result.values[i], kComma);
    return result;
}

// SetThrow comes first because a new throw drops any earlier verdict (see
// newThrowForgetsTheLastVerdictAndClearEmpties); the ',' matches the separator the texts were
// written with.
TrajectoryPlot Plot(const Throw& t) {
    TrajectoryPlot plot;
    plot.SetThrow(t.values, t.texts, ',');
    if (t.fate) plot.SetFate(*t.fate);
    return plot;
}

// A fresh plot each time, so no earlier throw or verdict carries over.
Layout LaidOut(const Throw& t, QSizeF size = kPanel) { return Plot(t).LayOut(size, Metrics()); }

// Metres along the base line and upwards from the launch point, for a point of the drawing.
QPointF Metres(const Layout& l, QPointF pixel) {
    // Divides pixels by pixels-per-metre in Real rather than double, so scales far outside a
    // double's range, such as the 1e-3999 m throws, do not overflow or vanish before the result is
    // turned back into a double.
    const auto over = [](double a, Extended b) {
        return ToDouble((Real(Extended::FromDouble(a)) / Real(b)).value());
    };
    // Pixel y grows downwards, so height is launch.y minus the point's y. Example: launch at x 10,
    // point at x 110, xScale 2 gives 50 m.
    return {over(pixel.x() - l.launch.x(), l.xScale), over(l.launch.y() - pixel.y(), l.yScale)};
}

// Relative tolerance above magnitude 1, absolute below: 2000 and 2000.000001 pass (difference 1e-6
// against 2e-6), while 0 and 2e-9 fail.
bool Near(double a, double b, double tolerance = 1e-9) {
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Everything drawn lies in the panel and the labels do not cover each other.
void ExpectInsideAndApart(const Layout& l, QSizeF size) {
    // The panel as drawn from its top-left corner; every label box and key point must lie inside
    // it.
    const QRectF panel(QPointF(0, 0), size);
    // None of the three labels may lie under the notes printed at the top.
    for (const TrajectoryPlot::Label* label : {&l.height, &l.range, &l.launchAngle}) {
        QVERIFY2(panel.contains(label->box), qPrintable(label->text));
        QVERIFY2(!l.notesBox.intersects(label->box), qPrintable(label->text));
    }
    QVERIFY(!l.height.box.intersects(l.range.box));
    QVERIFY(!l.height.box.intersects(l.launchAngle.box));
    QVERIFY(!l.range.box.intersects(l.launchAngle.box));
    // Key points of the arc, the base line and the range arrow must all fall inside the panel.
    for (QPointF p : {l.launch, l.apex, l.landing, l.baseLine.p1(), l.baseLine.p2(),
                      l.rangeArrow.p1(), l.rangeArrow.p2()})
        QVERIFY2(panel.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The notes sit wholly above the height label, which in turn sits above the apex.
    QVERIFY(l.notesBox.bottom() <= l.height.box.top());
    // The labels mark what they name: the height above the apex, the range below the base line,
    // the angle left of the launch point.
    QVERIFY(l.height.box.bottom() <= l.apex.y());
    QVERIFY(l.range.box.top() > l.baseLine.y1());
    QVERIFY(l.launchAngle.box.right() <= l.launch.x());
}

}  // namespace

// Registers Throw so it can be a QTest data column, as the nothing-to-draw and extreme-magnitude
// rows use.
Q_DECLARE_METATYPE(Throw)

class TrajectoryPlotTest : public QObject {
    Q_OBJECT

private slots:
    // The same throw laid out in three panel sizes, to check the single scale adapts to each.
    void typicalThrowIsDrawnToOneScale_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("the panel") << kPanel;
        QTest::newRow("small") << QSizeF(150, 120);
        QTest::newRow("large") << QSizeF(420, 300);
    }

    void typicalThrowIsDrawnToOneScale() {
        QFETCH(QSizeF, size);
        const Throw t = SpeedAndAngle("20", "30");
        const Layout l = LaidOut(t, size);
        QCOMPARE(l.state, State::Drawn);
        // Bit-for-bit equal scales: the typical throw must not be stretched on either axis.
        QVERIFY(SameBits(l.xScale, l.yScale));
        QCOMPARE(l.enlarged, Enlarged::None);
        QVERIFY(!l.vertical);
        QVERIFY(l.notes.isEmpty());

        // S and h straight from the computed results, to compare with the drawing measured back in
        // metres.
        const double S = ToDouble(t.values[3]);
        const double H = ToDouble(t.values[4]);
        const QPointF apex = Metres(l, l.apex);
        QVERIFY(Near(apex.x(), S / 2));
        QVERIFY(Near(apex.y(), H));
        const QPointF landing = Metres(l, l.landing);
        QVERIFY(Near(landing.x(), S));
        QVERIFY(Near(landing.y(), 0));
        // The parabola through launch, apex and landing as a quadratic Bézier curve.
        const QPointF control = Metres(l, l.control);
        QVERIFY(Near(control.x(), S / 2));
        QVERIFY(Near(control.y(), 2 * H));
        // The height mark is a vertical line from the base line straight up to the apex.
        QCOMPARE(l.heightMark, QLineF(l.apex.x(), l.launch.y(), l.apex.x(), l.apex.y()));
        // The range arrow spans exactly the launch-to-landing width.
        QCOMPARE(l.rangeArrow.dx(), l.landing.x() - l.launch.x());
        // The arc leaves the launch point at the throw angle.
        QVERIFY(Near(l.angle * 180 / M_PI, 30, 1e-6));

        // It fills the room there is: the width or the height, whichever runs out first.
        QVERIFY(l.landing.x() - l.launch.x() > size.width() / 2);

        // For 20 m/s at 30°, the results shorten to four significant digits, as the
        // shortNumberText rows 35,3479756640601 → 35,35 and 5,10204081606203 → 5,102 show.
        QCOMPARE(l.height.text, QStringLiteral("h = 5,102 м"));
        QCOMPARE(l.range.text, QStringLiteral("S = 35,35 м"));
        QCOMPARE(l.launchAngle.text, QStringLiteral("α = 30°"));
        ExpectInsideAndApart(l, size);
    }

    // Texts written with a point instead of a comma must be shortened as point numbers and keep
    // the point in the labels.
    void labelsKeepTheSeparatorTheResultsWereWrittenWith() {
        const Throw t = Computed(Quantity::InitialSpeed, Quantity::ThrowAngle, "20", "30");
        std::array<std::string, 5> pointTexts = t.texts;
        for (std::string& text : pointTexts)
            for (char& c : text)
                if (c == ',') c = '.';
        TrajectoryPlot plot;
        plot.SetThrow(t.values, pointTexts, '.');
        const Layout l = plot.LayOut(kPanel, Metrics());
        QCOMPARE(l.height.text, QStringLiteral("h = 5.102 м"));
        QCOMPARE(l.range.text, QStringLiteral("S = 35.35 м"));
    }

    // Flat and tall throws: one axis enlarged by a round factor so the arc still shows, and a
    // note that says by how much.
    void tooFlatOrTooTallEnlargesOneAxis_data() {
        // Angles are typed with a decimal comma because Solve reads them with kComma. Near 0° the
        // height is enlarged, near 90° the range, and moderate angles enlarge nothing.
        QTest::addColumn<QString>("angle");
        QTest::addColumn<int>("axis");
        QTest::newRow("1°") << "1" << int(Enlarged::Height);
        QTest::newRow("0,01°") << "0,01" << int(Enlarged::Height);
        QTest::newRow("1E-7°") << "0,0000001" << int(Enlarged::Height);
        QTest::newRow("89,9°") << "89,9" << int(Enlarged::Range);
        QTest::newRow("89,98°") << "89,98" << int(Enlarged::Range);
        QTest::newRow("45°: neither") << "45" << int(Enlarged::None);
        QTest::newRow("15°: neither") << "15" << int(Enlarged::None);
        QTest::newRow("85°: neither") << "85" << int(Enlarged::None);
    }

    void tooFlatOrTooTallEnlargesOneAxis() {
        QFETCH(QString, angle);
        QFETCH(int, axis);
        const Throw t = SpeedAndAngle("20", angle.toUtf8().constData());
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        QVERIFY(!l.vertical);
        QCOMPARE(int(l.enlarged), axis);
        // Both sides of the arc in pixels must reach kMinArcPixels, whichever axis was enlarged to
        // get there.
        const double width = l.landing.x() - l.launch.x();
        const double height = l.launch.y() - l.apex.y();
        QVERIFY(width >= kMinArcPixels);
        QVERIFY(height >= kMinArcPixels);
        // The apex is still at (S/2, h) on the drawing's two scales.
        QVERIFY(Near(Metres(l, l.apex).x(), ToDouble(t.values[3]) / 2));
        QVERIFY(Near(Metres(l, l.apex).y(), ToDouble(t.values[4])));
        ExpectInsideAndApart(l, kPanel);
        if (l.enlarged == Enlarged::None) {
            QVERIFY(SameBits(l.xScale, l.yScale));
            QVERIFY(l.notes.isEmpty());
            return;
        }
        // The factor is round (1, 2 or 5 times a power of ten) and no larger than needed.
        const Real ratio = l.enlarged == Enlarged::Height ? Real(l.yScale) / Real(l.xScale)
                                                          : Real(l.xScale) / Real(l.yScale);
        QVERIFY(Near(ToDouble(ratio.value()), ToDouble(l.factor)));
        // The power of ten at or just below the factor.
        Real power = 1;
        const Real limit = Real(l.factor) * Real(Extended::FromDouble(1 + 1e-9));
        while (power * 10 <= limit) power = power * 10;
        const double digit = ToDouble((Real(l.factor) / power).value());
        QVERIFY2(Near(digit, 1) || Near(digit, 2) || Near(digit, 5),
                 qPrintable(QString::number(digit)));
        const double enlargedSide = l.enlarged == Enlarged::Height ? height : width;
        // Round factors step by at most 2.5 (2 to 5); if the smallest sufficient factor was
        // chosen, the side was below the minimum one step earlier, so now it is under 2.5 times
        // the minimum.
        QVERIFY(enlargedSide < 2.5 * kMinArcPixels + 1e-9);
        QCOMPARE(l.notes.size(), 1);
        // Exactly one note, and it starts with the Russian name of the enlarged axis.
        const QString axisName =
            l.enlarged == Enlarged::Height ? QStringLiteral("Высота") : QStringLiteral("Дальность");
        QVERIFY(l.notes[0].startsWith(axisName));
    }

    // EnlargedNote gets the axis, the leading digit and the power of ten. In these rows a power of
    // 6 is written out in full while 12 is written with a superscript, and the word after 2 is
    // "раза" but after 5 and 20 "раз".
    void enlargedNoteNamesTheFactor_data() {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("power");
        QTest::addColumn<QString>("note");
        QTest::newRow("2") << int(Enlarged::Height) << 2 << 0 << "Высота увеличена в 2 раза";
        QTest::newRow("5") << int(Enlarged::Range) << 5 << 0 << "Дальность увеличена в 5 раз";
        QTest::newRow("20") << int(Enlarged::Height) << 2 << 1 << "Высота увеличена в 20 раз";
        QTest::newRow("1000000") << int(Enlarged::Height) << 1 << 6
                                 << "Высота увеличена в 1000000 раз";
        QTest::newRow("5·10¹²") << int(Enlarged::Range) << 5 << 12
                                << "Дальность увеличена в 5·10¹² раз";
    }

    void enlargedNoteNamesTheFactor() {
        QFETCH(int, axis);
        QFETCH(int, digit);
        QFETCH(int, power);
        QFETCH(QString, note);
        QCOMPARE(EnlargedNote(Enlarged(axis), digit, power), note);
    }

    // The vertical throw: no range to speak of; a vertical line up to h, at the one scale.
    void verticalThrowIsAVerticalLine_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondQuantity");
        QTest::addColumn<QString>("rangeLabel");
        // Speed and flight time give a range of exactly zero, yet the throw is drawn as a vertical
        // line rather than refused.
        QTest::newRow("speed and time: range 0") << "9,8"
                                                 << "2" << int(Quantity::FlightTime) << "S = 0 м";
        // At 90° the range is not zero but a rounding residue; it is still shown in the label.
        QTest::newRow("90°: rounding's range")
            << "20"
            << "90" << int(Quantity::ThrowAngle) << "S = 3,665E-9 м";
        // A tiny but real range, far smaller than the height, is still drawn as vertical.
        QTest::newRow("89,99999°: a millionth of the height")
            << "20"
            << "89,99999" << int(Quantity::ThrowAngle) << "S = 0,00001425 м";
    }

    void verticalThrowIsAVerticalLine() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondQuantity);
        QFETCH(QString, rangeLabel);
        const Throw t = Computed(Quantity::InitialSpeed, Quantity(secondQuantity),
                                 first.toUtf8().constData(), second.toUtf8().constData());
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        QVERIFY(l.vertical);
        QCOMPARE(l.enlarged, Enlarged::None);
        QVERIFY(SameBits(l.xScale, l.yScale));
        // The vertical line has its landing on the launch point and its apex straight above it.
        QCOMPARE(l.landing, l.launch);
        QCOMPARE(l.apex.x(), l.launch.x());
        QVERIFY(Near(Metres(l, l.apex).y(), ToDouble(t.values[4])));
        // The line must take up more than a third of the panel height, so the one scale still
        // fills the room.
        QVERIFY(l.launch.y() - l.apex.y() > kPanel.height() / 3);
        QCOMPARE(l.angle, M_PI / 2);
        QCOMPARE(l.range.text, rangeLabel);
        QCOMPARE(l.launchAngle.text, QStringLiteral("α = 90°"));
        ExpectInsideAndApart(l, kPanel);
    }

    void nothingToDrawSaysWhy_data() {
        QTest::addColumn<Throw>("t");
        QTest::addColumn<QString>("why");
        // An infinity of the Extended type, for a range that overflowed while the other results
        // stayed finite.
        const Extended inf = std::numeric_limits<Extended>::infinity();
        QTest::newRow("speed not a number")
            << Computed(Quantity::InitialSpeed, Quantity::ThrowAngle, "Nan", "30") << "V0 = Nan";
        // Values beyond a double's range, with only the range infinite; the message names that one
        // result.
        QTest::newRow("infinite range")
            << Written(Nearest("1e3000"), 30, Nearest("2e3000"), inf, Nearest("1e3000"))
            << "S = +Inf";
        // At 0° the flight time is zero and the message names the time.
        QTest::newRow("angle 0: no flight") << SpeedAndAngle("20", "0") << "t = 0 с";
        // Negative speed and time make the throw undrawable; the message quotes the time as
        // written.
        QTest::newRow("negative time")
            << Written(-20, 30, Nearest("-2.04"), Nearest("-35.3"), Nearest("5.1"))
            << "t = -2,04 с";
        QTest::newRow("zero height") << Written(20, 30, 2, 35, 0) << "h = 0 м";
        // Past 90° the range turns negative, and the message gives it with four significant
        // digits.
        QTest::newRow("above 90°: thrown backwards")
            << SpeedAndAngle("20", "120") << "S = -35,35 м";
        // At 180° the range is a tiny negative rounding residue, still refused.
        QTest::newRow("180°") << SpeedAndAngle("20", "180") << "S = -7,33E-9 м";
    }

    void nothingToDrawSaysWhy() {
        QFETCH(Throw, t);
        QFETCH(QString, why);
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::NothingToDraw);
        QCOMPARE(l.message, QStringList({QStringLiteral("Нечего рисовать:"), why}));
        // The message box is the panel inset by six pixels on every side.
        QCOMPARE(l.messageBox, QRectF(QPointF(0, 0), kPanel).adjusted(6, 6, -6, -6));
        QVERIFY(l.notes.isEmpty());
    }

    // Huge and tiny numbers far beyond a double's range still give a drawing in the panel.
    void extremeMagnitudesStayInThePanel_data() {
        QTest::addColumn<Throw>("t");
        QTest::addColumn<int>("axis");
        QTest::newRow("huge") << Written(Nearest("1e2000"), 30, Nearest("1e2000"),
                                         Nearest("4e3999"), Nearest("1e3999"))
                              << int(Enlarged::None);
        QTest::newRow("tiny") << Written(Nearest("1e-2000"), 30, Nearest("1e-2000"),
                                         Nearest("4e-3999"), Nearest("1e-3999"))
                              << int(Enlarged::None);
        // A flat throw with an angle and height far below a double's smallest value must still get
        // a finite height enlargement.
        QTest::newRow("flat beyond a double")
            << Written(1, Nearest("1e-3000"), 1, Nearest("1e3000"), Nearest("1e-1000"))
            << int(Enlarged::Height);
        // A tall throw whose range and height are far below a double's range must get a finite
        // range enlargement.
        QTest::newRow("tall beyond a double")
            << Written(1, 89, 1, Nearest("1e-600"), Nearest("5e-599")) << int(Enlarged::Range);
    }

    void extremeMagnitudesStayInThePanel() {
        QFETCH(Throw, t);
        QFETCH(int, axis);
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        QCOMPARE(int(l.enlarged), axis);
        // Both scales must stay finite and positive even for these magnitudes, which is what keeps
        // the points inside the panel.
        QVERIFY(IsFinite(l.xScale) && Real(l.xScale) > Real(0));
        QVERIFY(IsFinite(l.yScale) && Real(l.yScale) > Real(0));
        QVERIFY(std::isfinite(l.angle));
        ExpectInsideAndApart(l, kPanel);
    }

    // Whether the compute's verdict adds the two-line ground-level note; rows on either side of
    // the boundary their names mark.
    void satelliteOrEscapeNotesTheGroundLevelFormulas_data() {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<bool>("noted");
        QTest::newRow("falls back") << "7909"
                                    << "45" << false;
        QTest::newRow("Earth satellite") << "7910"
                                         << "45" << true;
        QTest::newRow("Sun satellite") << "12000"
                                       << "45" << true;
        QTest::newRow("escape") << "20000"
                                << "45" << true;
        // A flat escape throw carries both the ground-level note and the enlargement note.
        QTest::newRow("escape, flat: both notes") << "20000"
                                                  << "0,5" << true;
    }

    void satelliteOrEscapeNotesTheGroundLevelFormulas() {
        QFETCH(QString, speed);
        QFETCH(QString, angle);
        QFETCH(bool, noted);
        const Throw t = SpeedAndAngle(speed.toUtf8().constData(), angle.toUtf8().constData());
        QVERIFY(t.fate);
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        const QStringList groundLevel = {QStringLiteral("Парабола — лишь формулы"),
                                         QStringLiteral("броска у поверхности Земли")};
        // The ground-level lines come first in the notes; an enlargement note follows them.
        QCOMPARE(l.notes.mid(0, 2) == groundLevel, noted);
        QCOMPARE(l.notes.size(), (noted ? 2 : 0) + (l.enlarged != Enlarged::None ? 1 : 0));
        // The notes box grows by one kLine per note.
        QCOMPARE(l.notesBox.height(), double(l.notes.size()) * kLine);
        ExpectInsideAndApart(l, kPanel);
    }

    void newThrowForgetsTheLastVerdictAndClearEmpties() {
        TrajectoryPlot plot;
        QCOMPARE(plot.state(), State::Empty);
        // A plot with no throw lays out as empty, not as nothing-to-draw.
        QCOMPARE(plot.LayOut(kPanel, Metrics()).state, State::Empty);

        const Throw escape = SpeedAndAngle("20000", "45");
        plot.SetThrow(escape.values, escape.texts, ',');
        plot.SetFate(Fate::LeavesSolarSystem);
        // The escape verdict adds the two ground-level note lines.
        QCOMPARE(plot.LayOut(kPanel, Metrics()).notes.size(), 2);

        const Throw typical = SpeedAndAngle("20", "30");
        // SetThrow alone, with no SetFate after it, shows the verdict of the earlier throw has
        // been dropped.
        plot.SetThrow(typical.values, typical.texts, ',');
        QVERIFY(plot.LayOut(kPanel, Metrics()).notes.isEmpty());

        // A verdict beside results that cannot be drawn adds nothing.
        const Throw flat = SpeedAndAngle("20000", "0");
        plot.SetThrow(flat.values, flat.texts, ',');
        plot.SetFate(Fate::LeavesSolarSystem);
        const Layout nothing = plot.LayOut(kPanel, Metrics());
        QCOMPARE(nothing.state, State::NothingToDraw);
        // Only the heading and the one reason: the verdict adds nothing to a nothing-to-draw
        // message.
        QCOMPARE(nothing.message.size(), 2);

        plot.Clear();
        QCOMPARE(plot.state(), State::Empty);
        const Layout empty = plot.LayOut(kPanel, Metrics());
        QCOMPARE(empty.state, State::Empty);
        // Clear removes the throw, so neither a message nor notes remain.
        QVERIFY(empty.message.isEmpty() && empty.notes.isEmpty());
    }

    // From these rows: numbers keep four significant digits, but the whole-number part is never
    // cut, carries roll into the exponent, and any text that is not a number with the given
    // separator comes back unchanged.
    void shortNumberText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("shortText");
        const auto row = [](const char* text, char separator, const char* shortText) {
            QTest::newRow(text) << QString::fromUtf8(text) << separator
                                << QString::fromUtf8(shortText);
        };
        row("35,3479756640601", ',', "35,35");
        row("5,10204081606203", ',', "5,102");
        row("2,04081632647771", ',', "2,041");
        row("40816326,5306122", ',', "40816327");
        // The fraction is judged whole: ,4999999 is below a half, so the integer is kept rather
        // than rounded up.
        row("10204081,4999999", ',', "10204081");
        row("0,0000142512507603042", ',', "0,00001425");
        row("0,5", ',', "0,5");
        row("90,0000000025724", ',', "90");
        row("89,99999", ',', "90");
        row("9,99996", ',', "10");
        row("999,96", ',', "1000");
        // The carry from 9,99996 to 10 moves the exponent, giving 1E-4.
        row("9,99996E-5", ',', "1E-4");
        row("9,99996E20", ',', "1E21");
        row("3,66503014488293E-9", ',', "3,665E-9");
        row("1,5E20", ',', "1,5E20");
        row("-35,3479756622276", ',', "-35,35");
        row("20", ',', "20");
        row("0", ',', "0");
        row("2.04081632647771", '.', "2.041");
        // With '.' as the separator a comma text is not a number, so it is left as it is.
        row("2,04081632647771", '.', "2,04081632647771");  // not a number with '.'
        row("Nan", ',', "Nan");
        row("+Inf", ',', "+Inf");
        row("-Inf", ',', "-Inf");
        row("", ',', "");
        // A thousands separator makes the text unreadable as a number, so it is kept whole.
        row("12 345,678", ',', "12 345,678");
        row("1,", ',', "1,");
        row("1E", ',', "1E");
    }

    void shortNumberText() {
        QFETCH(QString, text);
        QFETCH(char, separator);
        QFETCH(QString, shortText);
        QCOMPARE(QString::fromStdString(ShortNumberText(text.toStdString(), separator)), shortText);
    }
};

// No application object: these tests lay out the plot without any window.
QTEST_APPLESS_MAIN(TrajectoryPlotTest)
#include "trajectory_plot_test.moc"
