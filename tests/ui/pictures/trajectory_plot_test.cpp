// SPDX-License-Identifier: MIT
// What the trajectory panel draws for a throw, apart from painting: the one scale, the arc's
// points, the labels and where they go, the enlarged axis of very flat and very tall throws, the
// vertical throw, and the results that cannot be drawn. The throws come from the compute command
// itself.

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

#include "numtext/float_text.h"
#include "solver/real.h"
#include "solver/solve.h"
#include "support/extended_values.h"
#include "ui/pictures/trajectory_plot.h"

using namespace zenovar;
using Layout = TrajectoryPlot::Layout;
using Enlarged = TrajectoryPlot::Enlarged;
using State = TrajectoryPlot::State;

namespace {

const TFormatSettings kComma{',', ' '};
const QSizeF kPanel(200, 164);
constexpr double kLine = 14;

// Six pixels a character, whatever the font: enough to test where the labels go.
TrajectoryPlot::TextMetrics Metrics(double characterWidth = 6, double line = kLine) {
    return {[characterWidth](const QString& text) { return characterWidth * double(text.size()); },
            line};
}

struct Throw {
    std::array<Extended, 5> values{};
    std::optional<Fate> fate;
};

// The results and the verdict of a compute from two quantities.
Throw Computed(Quantity first, Quantity second, const char* text1, const char* text2) {
    Throw result;
    for (const SolveAction& action : Solve(first, second, text1, text2, kComma)) {
        if (action.kind == SolveAction::Kind::Results) result.values = action.values;
        if (action.kind == SolveAction::Kind::Verdict) result.fate = action.fate;
    }
    return result;
}

Throw SpeedAndAngle(const char* speed, const char* angle) {
    return Computed(Quantity::InitialSpeed, Quantity::ThrowAngle, speed, angle);
}

// A throw from bare values.
Throw Written(Extended v0, Extended angle, Extended time, Extended range, Extended height) {
    Throw result;
    result.values = {v0, angle, time, range, height};
    return result;
}

TrajectoryPlot Plot(const Throw& t) {
    TrajectoryPlot plot;
    plot.SetThrow(t.values, kComma);
    if (t.fate) plot.SetFate(*t.fate);
    return plot;
}

Layout LaidOut(const Throw& t, QSizeF size = kPanel) { return Plot(t).LayOut(size, Metrics()); }

// Metres along the base line and upwards from the launch point, for a point of the drawing.
QPointF Metres(const Layout& l, QPointF pixel) {
    const auto over = [](double a, Extended b) {
        return ToDouble((Real(Extended::FromDouble(a)) / Real(b)).value());
    };
    return {over(pixel.x() - l.launch.x(), l.xScale), over(l.launch.y() - pixel.y(), l.yScale)};
}

bool Near(double a, double b, double tolerance = 1e-9) {
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Whether two boxes come closer than the clearance a label keeps.
bool Crowded(const QRectF& a, const QRectF& b) {
    return a.adjusted(-kClearance, -kClearance, kClearance, kClearance).intersects(b);
}

QString Where(const QRectF& box) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// Everything drawn lies in the panel; no label comes near another, the notes or the base line;
// the range arrow has room for its heads; the arc shows; powers of ten are written one way.
void ExpectInsideAndApart(const Layout& l, QSizeF size) {
    const QRectF panel(QPointF(0, 0), size);
    const TrajectoryPlot::Label* const labels[] = {&l.height, &l.range, &l.launchAngle};
    for (const TrajectoryPlot::Label* label : labels) {
        QVERIFY2(panel.contains(label->box), qPrintable(label->text + u' ' + Where(label->box)));
        if (!l.notes.isEmpty())
            QVERIFY2(!Crowded(l.notesBox, label->box),
                     qPrintable(label->text + u' ' + Where(label->box) + u' ' + Where(l.notesBox)));
        QVERIFY2(!label->text.contains(u'E'), qPrintable(label->text));
        const double base = l.baseLine.y1();
        QVERIFY2(label->box.bottom() + kClearance <= base || label->box.top() - kClearance >= base,
                 qPrintable(label->text + QStringLiteral(" on the base line")));
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            QVERIFY2(!Crowded(labels[i]->box, labels[j]->box),
                     qPrintable(labels[i]->text + QStringLiteral(" near ") + labels[j]->text));
    if (!l.notes.isEmpty()) QVERIFY(panel.contains(l.notesBox));
    for (const QString& note : l.notes) QVERIFY2(!note.contains(u'E'), qPrintable(note));
    for (QPointF p : {l.launch, l.apex, l.landing, l.baseLine.p1(), l.baseLine.p2(),
                      l.rangeArrow.p1(), l.rangeArrow.p2()})
        QVERIFY2(panel.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The labels mark what they name: the height above the apex, the range below the base line,
    // the angle left of the launch point.
    QVERIFY(l.height.box.bottom() <= l.apex.y());
    QVERIFY(l.range.box.top() > l.baseLine.y1());
    QVERIFY(l.launchAngle.box.right() <= l.launch.x());
    if (!l.vertical) {
        QVERIFY2(l.rangeArrow.length() >= kMinRangePixels,
                 qPrintable(QString::number(l.rangeArrow.length())));
        QVERIFY(l.launch.y() - l.apex.y() >= kMinArcPixels);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Throw)

class TrajectoryPlotTest : public QObject {
    Q_OBJECT

private slots:
    // A thousandth, exactly as the text reads, on every processor.
    void verticalRangeRatioIsAThousandth() {
        Extended read;
        QVERIFY(TextToFloat("0.001", read, TFormatSettings{'.', ','}));
        QVERIFY(SameBits(kVerticalRangeRatio, read));
        QVERIFY(SameBits(kVerticalRangeRatio, Nearest("1e-3")));
    }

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
        QVERIFY(SameBits(l.xScale, l.yScale));
        QCOMPARE(l.enlarged, Enlarged::None);
        QVERIFY(!l.vertical);
        QVERIFY(l.notes.isEmpty());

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
        QCOMPARE(l.heightMark, QLineF(l.apex.x(), l.launch.y(), l.apex.x(), l.apex.y()));
        QCOMPARE(l.rangeArrow.dx(), l.landing.x() - l.launch.x());
        // The arc leaves the launch point at the throw angle.
        QVERIFY(Near(l.angle * 180 / M_PI, 30, 1e-6));

        // It fills the room there is: the width or the height, whichever runs out first.
        QVERIFY(l.landing.x() - l.launch.x() > size.width() / 2);

        QCOMPARE(l.height.text, QStringLiteral("h = 5,10 м"));
        QCOMPARE(l.range.text, QStringLiteral("S = 35,3 м"));
        QCOMPARE(l.launchAngle.text, QStringLiteral("α = 30°"));
        ExpectInsideAndApart(l, size);
    }

    void labelsTakeTheSettingsSeparator() {
        const Throw t = SpeedAndAngle("20", "30");
        TrajectoryPlot plot;
        plot.SetThrow(t.values, TFormatSettings{'.', ','});
        const Layout l = plot.LayOut(kPanel, Metrics());
        QCOMPARE(l.height.text, QStringLiteral("h = 5.10 м"));
        QCOMPARE(l.range.text, QStringLiteral("S = 35.3 м"));
    }

    // Flat and tall throws: one axis enlarged by a round factor so the arc still shows, and a
    // note that says by how much.
    void tooFlatOrTooTallEnlargesOneAxis_data() {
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
        const double width = l.landing.x() - l.launch.x();
        const double height = l.launch.y() - l.apex.y();
        QVERIFY(width >= kMinRangePixels);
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
        const double least = l.enlarged == Enlarged::Height ? kMinArcPixels : kMinRangePixels;
        QVERIFY(enlargedSide < 2.5 * least + 1e-9);
        QCOMPARE(l.notes.size(), 1);
        const QString axisName =
            l.enlarged == Enlarged::Height ? QStringLiteral("Высота") : QStringLiteral("Дальность");
        QVERIFY(l.notes[0].startsWith(axisName));
    }

    // The vertical throw: no range to speak of; a vertical line up to h, at the one scale.
    void verticalThrowIsAVerticalLine_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondQuantity");
        QTest::addColumn<QString>("rangeLabel");
        QTest::addColumn<QString>("angleLabel");
        QTest::newRow("speed and time: range 0") << "9,8"
                                                 << "2" << int(Quantity::FlightTime) << "S = 0 м"
                                                 << "α = 90,0°";
        QTest::newRow("90°: rounding's range")
            << "20"
            << "90" << int(Quantity::ThrowAngle) << "S = 3,67·10⁻⁹ м"
            << "α = 90°";
        QTest::newRow("89,99999°: a millionth of the height")
            << "20"
            << "89,99999" << int(Quantity::ThrowAngle) << "S = 1,43·10⁻⁵ м"
            << "α = 90,0°";
    }

    void verticalThrowIsAVerticalLine() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondQuantity);
        QFETCH(QString, rangeLabel);
        QFETCH(QString, angleLabel);
        const Throw t = Computed(Quantity::InitialSpeed, Quantity(secondQuantity),
                                 first.toUtf8().constData(), second.toUtf8().constData());
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        QVERIFY(l.vertical);
        QCOMPARE(l.enlarged, Enlarged::None);
        QVERIFY(SameBits(l.xScale, l.yScale));
        QCOMPARE(l.landing, l.launch);
        QCOMPARE(l.apex.x(), l.launch.x());
        QVERIFY(Near(Metres(l, l.apex).y(), ToDouble(t.values[4])));
        QVERIFY(l.launch.y() - l.apex.y() > kPanel.height() / 3);
        QCOMPARE(l.angle, M_PI / 2);
        QCOMPARE(l.range.text, rangeLabel);
        QCOMPARE(l.launchAngle.text, angleLabel);
        ExpectInsideAndApart(l, kPanel);
    }

    void nothingToDrawSaysWhy_data() {
        QTest::addColumn<Throw>("t");
        QTest::addColumn<QString>("why");
        const Extended inf = std::numeric_limits<Extended>::infinity();
        QTest::newRow("speed not a number")
            << Computed(Quantity::InitialSpeed, Quantity::ThrowAngle, "Nan", "30") << "V0 = Nan";
        QTest::newRow("infinite range")
            << Written(Nearest("1e3000"), 30, Nearest("2e3000"), inf, Nearest("1e3000"))
            << "S = +Inf";
        QTest::newRow("angle 0: no flight") << SpeedAndAngle("20", "0") << "t = 0 с";
        QTest::newRow("negative time")
            << Written(-20, 30, Nearest("-2.04"), Nearest("-35.3"), Nearest("5.1"))
            << "t = −2,04 с";
        QTest::newRow("zero height") << Written(20, 30, 2, 35, 0) << "h = 0 м";
        QTest::newRow("above 90°: thrown backwards") << SpeedAndAngle("20", "120") << "S = −35,3 м";
        QTest::newRow("180°") << SpeedAndAngle("20", "180") << "S = −7,33·10⁻⁹ м";
    }

    void nothingToDrawSaysWhy() {
        QFETCH(Throw, t);
        QFETCH(QString, why);
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::NothingToDraw);
        QCOMPARE(l.message, QStringList({QStringLiteral("Нечего рисовать:"), why}));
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
        QTest::newRow("flat beyond a double")
            << Written(1, Nearest("1e-3000"), 1, Nearest("1e3000"), Nearest("1e-1000"))
            << int(Enlarged::Height);
        QTest::newRow("tall beyond a double")
            << Written(1, 89, 1, Nearest("1e-600"), Nearest("5e-599")) << int(Enlarged::Range);
    }

    void extremeMagnitudesStayInThePanel() {
        QFETCH(Throw, t);
        QFETCH(int, axis);
        const Layout l = LaidOut(t);
        QCOMPARE(l.state, State::Drawn);
        QCOMPARE(int(l.enlarged), axis);
        QVERIFY(IsFinite(l.xScale) && Real(l.xScale) > Real(0));
        QVERIFY(IsFinite(l.yScale) && Real(l.yScale) > Real(0));
        QVERIFY(std::isfinite(l.angle));
        ExpectInsideAndApart(l, kPanel);
    }

    // Every throw, from the flattest to the steepest, slow and escaping, in panels and fonts of
    // several sizes: the labels keep clear of each other, the notes and the base line, and the
    // range arrow has room for its heads.
    void labelsKeepClearInEveryThrow_data() {
        QTest::addColumn<Throw>("t");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("characterWidth");
        QTest::addColumn<double>("line");
        const char* const speeds[] = {"20", "7910", "20000"};
        const char* const angles[] = {"0,0000001", "0,001", "0,5",   "1",      "5",       "15",
                                      "30",        "45",    "60",    "85",     "89",      "89,5",
                                      "89,9",      "89,95", "89,99", "89,999", "89,99999"};
        struct Panel {
            const char* name;
            QSizeF size;
            double characterWidth;
            double line;
        };
        const Panel panels[] = {{"panel", kPanel, 6, kLine},
                                {"panel, wide font", kPanel, 7.5, 16},
                                {"small", QSizeF(170, 140), 6, kLine},
                                {"large", QSizeF(420, 300), 6, kLine}};
        for (const Panel& panel : panels) {
            for (const char* speed : speeds)
                for (const char* angle : angles)
                    QTest::addRow("%s: %s m/s at %s°", panel.name, speed, angle)
                        << SpeedAndAngle(speed, angle) << panel.size << panel.characterWidth
                        << panel.line;
            // A range of a million metres under a millimetre's height; the same twice as far.
            for (const char* range : {"1000000", "2000000"})
                QTest::addRow("%s: %s m at 2,29·10⁻⁷°", panel.name, range)
                    << Computed(Quantity::ThrowAngle, Quantity::FlightRange, "0,000000229183",
                                range)
                    << panel.size << panel.characterWidth << panel.line;
        }
    }

    void labelsKeepClearInEveryThrow() {
        QFETCH(Throw, t);
        QFETCH(QSizeF, size);
        QFETCH(double, characterWidth);
        QFETCH(double, line);
        const Layout l = Plot(t).LayOut(size, Metrics(characterWidth, line));
        QCOMPARE(l.state, State::Drawn);
        ExpectInsideAndApart(l, size);
        QVERIFY(l.notesBox.height() >= double(l.notes.size()) * line);
    }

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
        QCOMPARE(l.notes.mid(0, 2) == groundLevel, noted);
        QCOMPARE(l.notes.size(), (noted ? 2 : 0) + (l.enlarged != Enlarged::None ? 1 : 0));
        QCOMPARE(l.notesBox.height(), double(l.notes.size()) * kLine);
        ExpectInsideAndApart(l, kPanel);
    }

    void newThrowForgetsTheLastVerdictAndClearEmpties() {
        TrajectoryPlot plot;
        QCOMPARE(plot.state(), State::Empty);
        QCOMPARE(plot.LayOut(kPanel, Metrics()).state, State::Empty);

        const Throw escape = SpeedAndAngle("20000", "45");
        plot.SetThrow(escape.values, kComma);
        plot.SetFate(Fate::LeavesSolarSystem);
        QCOMPARE(plot.LayOut(kPanel, Metrics()).notes.size(), 2);

        const Throw typical = SpeedAndAngle("20", "30");
        plot.SetThrow(typical.values, kComma);
        QVERIFY(plot.LayOut(kPanel, Metrics()).notes.isEmpty());

        // A verdict beside results that cannot be drawn adds nothing.
        const Throw flat = SpeedAndAngle("20000", "0");
        plot.SetThrow(flat.values, kComma);
        plot.SetFate(Fate::LeavesSolarSystem);
        const Layout nothing = plot.LayOut(kPanel, Metrics());
        QCOMPARE(nothing.state, State::NothingToDraw);
        QCOMPARE(nothing.message.size(), 2);

        plot.Clear();
        QCOMPARE(plot.state(), State::Empty);
        const Layout empty = plot.LayOut(kPanel, Metrics());
        QCOMPARE(empty.state, State::Empty);
        QVERIFY(empty.message.isEmpty() && empty.notes.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TrajectoryPlotTest)
#include "trajectory_plot_test.moc"
