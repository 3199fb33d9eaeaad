// SPDX-License-Identifier: MIT
#include "ui/trajectory_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numtext/float_text.h"
#include "solver/extended_arithmetic.h"
#include "ui/short_number_text.h"

namespace zenovar {

namespace {

// These are indices into values_, shortTexts_, kSymbols and kUnits, in result order.
enum Index { kV0, kAngle, kTime, kRange, kHeight };

// How each result is named on the drawing and its unit, in result order.
const char* const kSymbols[5] = {"V0", "α", "t", "S", "h"};
// Every unit except the degree sign starts with a space, so "30°" stays joined.
const char* const kUnits[5] = {" м/с", "°", " с", " м", " м"};

const char* const kNothingToDraw = "Нечего рисовать:";
// A satellite or escape: the body would not come back along this parabola.
const char* const kGroundLevelOnly[] = {"Парабола — лишь формулы", "броска у поверхности Земли"};

constexpr double kPadding = 6;    // inside the panel's edges
constexpr double kGap = 3;        // between a label and what it marks
constexpr double kArrowDrop = 6;  // from the base line down to the range arrow
// How far the base line reaches past launch and landing, which is also the margin kept on the
// right.
constexpr double kBaseOverhang = 6;

// Named(kRange, "35,35", true) gives "S = 35,35 м". A non-finite value is named without its unit
// ("V0 = Nan").
QString Named(int index, const QString& shortText, bool withUnit) {
    QString text = QString::fromUtf8(kSymbols[index]) + QStringLiteral(" = ") + shortText;
    if (withUnit) text += QString::fromUtf8(kUnits[index]);
    return text;
}

// The scales are computed in the extended format without the program's faults: a drawing has a
// scale whatever the values (an overflow is an infinity, never a failure).
Extended Times(Extended a, Extended b) { return unchecked::Multiply(a, b); }
Extended Over(Extended a, Extended b) { return unchecked::Divide(a, b); }
bool Below(Extended a, Extended b) { return unchecked::Compare(a, b) < 0; }

// digit · 10^power, the extended value nearest to it.
Extended RoundNumber(int digit, int power) {
    // Parsing the decimal text gives the extended value nearest to, say, 1E-3, not a product of
    // rounded powers.
    return StrToFloat(std::to_string(digit) + "E" + std::to_string(power));
}

// The smallest of 1, 2, 5 times a power of ten that is at least `need` (> 1).
void RoundFactor(Extended need, int& digit, int& power) {
    // Start below the answer: need >= 2^k, so log10(need) >= k · 0.30102.
    const int k = Decompose(need).exponent - kExponentBias;
    // need > 1, so k ≥ 0 and the integer division cannot round upwards. For need 20: k = 4, so
    // power starts at 0. 1, 2 and 5 are all below 20, then 10 is too, and 20 is not, so the factor
    // is 2·10¹.
    for (power = k * 30102 / 100000 - 1;; ++power) {
        for (int d : {1, 2, 5}) {
            if (!Below(RoundNumber(d, power), need)) {
                digit = d;
                return;
            }
        }
    }
}

QString Superscript(int number) {
    static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text;
    // Each decimal digit is swapped for its superscript. EnlargedNote calls this only for powers
    // above 6.
    for (QChar c : QString::number(number)) text += QChar(kDigits[c.unicode() - u'0']);
    return text;
}

// The right edge is checked first. A box wider than `within` therefore ends up aligned with its
// left edge.
QRectF Clamped(QRectF box, const QRectF& within) {
    if (box.right() > within.right()) box.moveRight(within.right());
    if (box.left() < within.left()) box.moveLeft(within.left());
    return box;
}

}  // namespace

QString EnlargedNote(TrajectoryPlot::Enlarged axis, int digit, int power) {
    QString factor;
    // Factors up to 10⁶ are written out in full, such as "5000000". Larger ones become "5·10¹²".
    if (power <= 6)
        factor = QString::number(digit) + QString(power, QChar(u'0'));
    else
        factor = QString::number(digit) + QStringLiteral("·10") + Superscript(power);
    // Only a factor of exactly 2 takes the form "раза".
    const bool twice = digit == 2 && power == 0;
    return (axis == TrajectoryPlot::Enlarged::Height ? QStringLiteral("Высота")
                                                     : QStringLiteral("Дальность")) +
           QStringLiteral(" увеличена в ") + factor +
           (twice ? QStringLiteral(" раза") : QStringLiteral(" раз"));
}

// values_ and shortTexts_ are kept, but the Empty state makes LayOut ignore them.
void TrajectoryPlot::Clear() {
    state_ = State::Empty;
    reason_.clear();
    beyondGround_ = false;
}

void TrajectoryPlot::SetThrow(const std::array<Extended, 5>& values,
                              const std::array<std::string, 5>& texts, char decimalSeparator) {
    values_ = values;
    for (int i = 0; i < 5; ++i)
        shortTexts_[i] = QString::fromStdString(ShortNumberText(texts[i], decimalSeparator));
    // SetThrow resets the fate note, so SetFate must come after it for the same compute.
    beyondGround_ = false;
    reason_.clear();

    int culprit = -1;
    bool finite = true;
    // The first non-finite value in result order is reported. Its unit is left out because finite
    // becomes false.
    for (int i = 0; i < 5 && culprit < 0; ++i)
        if (!IsFinite(values[i])) {
            culprit = i;
            finite = false;
        }
    // Only the first failing check is named. In {9.8, 90, 2, 0, 4.9} the range 0 is not negative,
    // so the throw is drawn.
    if (culprit < 0 && !Below(0, values[kTime])) culprit = kTime;
    if (culprit < 0 && !Below(0, values[kHeight])) culprit = kHeight;
    if (culprit < 0 && Below(values[kRange], 0)) culprit = kRange;

    if (culprit < 0) {
        state_ = State::Drawn;
    } else {
        state_ = State::NothingToDraw;
        reason_ << QString::fromUtf8(kNothingToDraw)
                << Named(culprit, shortTexts_[culprit], finite);
    }
}

// Every fate except FallsBack adds the ground-level note.
void TrajectoryPlot::SetFate(Fate fate) { beyondGround_ = fate != Fate::FallsBack; }

TrajectoryPlot::Layout TrajectoryPlot::LayOut(QSizeF size, const TextMetrics& metrics) const {
    Layout out;
    out.state = state_;
    // In the Empty state every other field keeps its default.
    if (state_ == State::Empty) return out;
    const QRectF content =
        QRectF(QPointF(0, 0), size).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const double line = metrics.lineHeight;
    if (state_ == State::NothingToDraw) {
        out.message = reason_;
        out.messageBox = content;
        return out;
    }

    QStringList notes;
    if (beyondGround_)
        for (const char* text : kGroundLevelOnly) notes << QString::fromUtf8(text);

    out.height.text = Named(kHeight, shortTexts_[kHeight], true);
    out.range.text = Named(kRange, shortTexts_[kRange], true);
    out.launchAngle.text = Named(kAngle, shortTexts_[kAngle], true);
    // Label widths get two pixels of slack, as in `box` below.
    const double angleWidth = metrics.width(out.launchAngle.text) + 2;
    const double leftMargin = angleWidth + kGap;
    const double below = kArrowDrop + 2 + line;  // the range arrow and its label
    const Extended S = values_[kRange];
    const Extended H = values_[kHeight];
    // Drawn guarantees H > 0. A range of 0 always falls below the ratio and is drawn vertical.
    out.vertical = Below(Over(S, H), kVerticalRangeRatio);

    // Lays the drawing out under `noteLines` lines of notes.
    const auto place = [&](qsizetype noteLines) {
        out.notesBox =
            QRectF(content.left(), content.top(), content.width(), double(noteLines) * line);
        QRectF area = content;
        if (noteLines > 0) area.setTop(out.notesBox.bottom() + kGap);
        // The 1-pixel floor keeps the scale positive in a tiny panel.
        const double plotWidth = std::max(1.0, area.width() - leftMargin - kBaseOverhang);
        const double plotHeight = std::max(1.0, area.height() - (line + kGap) - below);

        double w = 0;
        double h = 0;
        out.enlarged = Enlarged::None;
        out.factor = 1;
        if (out.vertical) {
            // w stays 0, so landing equals launch and the range arrow has zero length.
            out.xScale = out.yScale = Over(Extended::FromDouble(plotHeight), H);
            h = plotHeight;
        } else {
            const Extended across = Over(Extended::FromDouble(plotWidth), S);
            const Extended up = Over(Extended::FromDouble(plotHeight), H);
            // The smaller scale makes both axes fit. In a 150×100 plot with S 35.35 and H 5.102,
            // across ≈ 4.24 and up ≈ 19.6. The scale is 4.24, which gives w 150 and h ≈ 21.6.
            const Extended scale = Below(up, across) ? up : across;
            out.xScale = out.yScale = scale;
            w = ToDouble(Times(S, scale));
            h = ToDouble(Times(H, scale));
            Enlarged axis = Enlarged::None;
            Extended need = 1;
            const Extended least = Extended::FromDouble(kMinArcPixels);
            // The height is checked first, and only one axis is ever enlarged. With H·scale 0.4
            // pixels, need is 8 / 0.4 = 20, and RoundFactor gives a factor of 20.
            if (Below(Times(H, scale), least)) {
                axis = Enlarged::Height;
                need = Over(least, Times(H, scale));
            } else if (Below(Times(S, scale), least)) {
                axis = Enlarged::Range;
                need = Over(least, Times(S, scale));
            }
            if (axis != Enlarged::None) {
                int digit = 1;
                int power = 0;
                RoundFactor(need, digit, power);
                out.enlarged = axis;
                out.factor = RoundNumber(digit, power);
                if (axis == Enlarged::Height) {
                    out.yScale = Times(scale, out.factor);
                    h = ToDouble(Times(H, out.yScale));
                } else {
                    out.xScale = Times(scale, out.factor);
                    w = ToDouble(Times(S, out.xScale));
                }
                out.notes = notes;
                out.notes << EnlargedNote(axis, digit, power);
            }
        }
        // Without an enlargement only the fate notes remain.
        if (out.enlarged == Enlarged::None) out.notes = notes;

        // The drawing with its labels, centred in the area.
        const double groupWidth = leftMargin + w + kBaseOverhang;
        const double groupHeight = line + kGap + h + below;
        // When the group is larger than the area, it is pinned to the area's top-left instead of
        // being centred.
        const double left = area.left() + std::max(0.0, (area.width() - groupWidth) / 2);
        const double top = area.top() + std::max(0.0, (area.height() - groupHeight) / 2);
        // The height label's line and gap lie above the apex.
        const double baseY = top + line + kGap + h;
        out.launch = QPointF(left + leftMargin, baseY);
        out.landing = QPointF(out.launch.x() + w, baseY);
        out.apex = QPointF(out.launch.x() + w / 2, baseY - h);
        // The midpoint of this quadratic Bézier has y = baseY − (½·2h) = baseY − h, so the curve
        // peaks exactly at the apex.
        out.control = QPointF(out.apex.x(), baseY - 2 * h);
        // The radius is a quarter of the width, held between 8 and 16 pixels.
        out.angleRadius = out.vertical ? 12 : std::clamp(w / 4, 8.0, 16.0);
        // The base line reaches a little beyond the flight; under a vertical one, beyond the
        // angle's arc.
        const double overhang = out.vertical ? out.angleRadius + 4 : kBaseOverhang;
        // The overhang is cut off at the content's edges.
        out.baseLine = QLineF(std::max(content.left(), out.launch.x() - overhang), baseY,
                              std::min(content.right(), out.landing.x() + overhang), baseY);
        out.rangeArrow =
            QLineF(out.launch.x(), baseY + kArrowDrop, out.landing.x(), baseY + kArrowDrop);
        out.heightMark = QLineF(out.apex.x(), baseY, out.apex.x(), out.apex.y());
        // The curve leaves launch toward the control point, offset (w/2, 2h), so the angle is
        // atan2(4h, w). For w 150 and h 21.6 that is about 30°. After an enlargement it differs
        // from the true α.
        out.angle = out.vertical ? std::numbers::pi / 2 : std::atan2(4 * h, w);

        const auto box = [&](const QString& text, double centreX, double topY) {
            const double width = metrics.width(text) + 2;
            // Boxes are only moved sideways into the content, never vertically.
            return Clamped(QRectF(centreX - width / 2, topY, width, line), content);
        };
        out.height.box = box(out.height.text, out.apex.x(), out.apex.y() - kGap - line);
        out.range.box = box(out.range.text, out.apex.x(), baseY + kArrowDrop + 2);
        // The angle label ends kGap left of the launch point, with its bottom just above the base
        // line.
        out.launchAngle.box =
            QRectF(out.launch.x() - kGap - angleWidth, baseY - 1 - line, angleWidth, line);
    };
    place(notes.size());
    // The second pass runs only when an enlargement note was added.
    if (out.notes.size() > notes.size()) place(out.notes.size());
    return out;
}

}  // namespace zenovar
