// SPDX-License-Identifier: MIT
#pragma once
// What the trajectory panel shows, decided apart from painting: whether a throw can be drawn at
// all, the scale, the arc's points in the panel's pixels, and the labels with their boxes. Only
// Qt Core's geometry and strings; TTrajectoryPanel paints what this lays out.
//
// A throw is drawn from its range S and maximum height h as the parabola from the launch point to
// the landing point S further along the base line, through the apex (S/2, h); one scale serves
// both axes. The labels are the result texts shortened (ShortNumberText): "h = 5,102 м" above the
// apex, "S = 35,35 м" under a double arrow below the base line, "α = 30°" left of the launch
// point, where a small arc marks the angle between the base line and the arc's start.
//
// Where one scale would leave the arc flatter or narrower than kMinArcPixels, that axis is
// enlarged by a round factor (1, 2 or 5 times a power of ten) and a note says so ("Высота
// увеличена в 20 раз"); the angle is then drawn as the arc leaves the launch point on the
// drawing, its label keeping the true value. A range below a thousandth of the height (the
// vertical throw, whose range is 0 or rounding's remainder) is drawn as a vertical line at the
// one scale.
//
// Nothing is drawn, and two lines say why ("Нечего рисовать:", "t = 0 с"), when one of the five
// results is not finite, or the flight time or the height is not positive, or the range is
// negative (an angle above 90°). A satellite or escape verdict adds a note that the parabola is
// only the ground-level formulas' (SetFate).
//
// In the main window's 200 × 164 panel, the values as V0, α, t, S, h:
//   SetThrow({20, 30, 2.04, 35.35, 5.102}, texts, ',') -> Drawn, xScale == yScale,
//       apex - launch == (S/2 · xScale, -h · yScale),
//       labels "h = 5,102 м", "S = 35,35 м", "α = 30°"
//   SetThrow({9.8, 90, 2, 0, 4.9}, ...)          -> Drawn, vertical
//   SetThrow({20, 1, ...})                       -> Drawn, "Высота увеличена в 20 раз"
//   SetThrow({Nan, 30, Nan, Nan, Nan}, ...)      -> NothingToDraw {"Нечего рисовать:", "V0 = Nan"}
//   SetThrow({20, 120, 3.53, -35.35, 15.3}, ...) -> NothingToDraw {..., "S = -35,35 м"}

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <string>

#include "numtext/extended.h"
#include "solver/verdict.h"

namespace zenovar {

// The least height and width of a drawn arc, in pixels, before an axis is enlarged.
inline constexpr double kMinArcPixels = 8;
// A range below this part of the height is drawn as a vertical throw.
inline constexpr Extended kVerticalRangeRatio =
    Extended::FromBits({false, 0x3FF5, 0x83126E978D4FDF3B});  // 1e-3

class TrajectoryPlot {
public:
    enum class State {
        Empty,          // nothing computed since start-up or the clear command
        Drawn,          // the throw is drawn
        NothingToDraw,  // the results cannot be drawn; `Layout::message` says why
    };
    enum class Enlarged { None, Height, Range };

    // The measures of the font the labels are written in.
    struct TextMetrics {
        std::function<double(const QString&)> width;  // of one line
        double lineHeight = 0;
    };

    struct Label {
        QString text;
        QRectF box;  // the text is drawn centred in it
    };

    struct Layout {
        State state = State::Empty;
        QStringList message;  // NothingToDraw: the lines, centred in `messageBox`
        QRectF messageBox;
        QStringList notes;  // Drawn: the lines from the top-left of `notesBox`
        QRectF notesBox;

        // Drawn, in the panel's pixels (y grows downwards):
        Extended xScale = 0;  // pixels per metre along the base line
        Extended yScale = 0;  // pixels per metre upwards
        Enlarged enlarged = Enlarged::None;
        Extended factor = 1;  // yScale / xScale (Height) or xScale / yScale (Range)
        bool vertical = false;
        QPointF launch, apex, landing;
        QPointF control;    // the quadratic Bézier control point of the arc (S/2, 2h)
        QLineF baseLine;    // a little longer than the range on both sides
        QLineF rangeArrow;  // below the base line, launch to landing (zero length: vertical)
        QLineF heightMark;  // from the base line up to the apex
        double angle = 0;   // radians: the arc's direction at launch as drawn, from the base line
        double angleRadius = 0;
        Label height, range, launchAngle;
    };

    // Forgets the throw: the panel shows nothing.
    void Clear();
    // A new throw from the results of a compute: values and texts in the order V0, α, t, S, h;
    // the texts as the result fields show them, written with `decimalSeparator`.
    void SetThrow(const std::array<Extended, 5>& values, const std::array<std::string, 5>& texts,
                  char decimalSeparator);
    // The verdict of the same compute.
    void SetFate(Fate fate);

    State state() const { return state_; }

    // Where everything goes in a panel of `size` pixels.
    Layout LayOut(QSizeF size, const TextMetrics& metrics) const;

private:
    State state_ = State::Empty;
    std::array<Extended, 5> values_{};
    std::array<QString, 5> shortTexts_;
    QStringList reason_;         // NothingToDraw
    bool beyondGround_ = false;  // the verdict is a satellite or escape
};

// The line of the note for an enlarged axis: "Высота увеличена в 20 раз", "Дальность увеличена
// в 2 раза", "Высота увеличена в 5·10¹² раз".
// The factor is digit · 10^power.
QString EnlargedNote(TrajectoryPlot::Enlarged axis, int digit, int power);

}  // namespace zenovar
