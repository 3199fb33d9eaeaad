// SPDX-License-Identifier: MIT
#pragma once
// Where the trajectory panel puts what a drawing of the throw shows (view/throw_drawing.h:
// whether it can be drawn, the labels, the vertical throw, the scale and an enlarged axis with
// its note), in the panel's pixels: the arc's points, the base line, the range arrow and the
// labels' boxes. Only Qt Core's geometry and strings; TTrajectoryPanel paints what this lays out.
//
// The notes go in the top-left corner, the drawing centred under them: "h = 5,10 м" above the
// apex, "S = 35,3 м" under a double arrow below the base line, "α = 30°" left of the launch
// point, where a small arc marks the angle between the base line and the arc's start. An
// enlarged axis draws the angle as the arc leaves the launch point on the drawing, its label
// keeping the true value.
//
// What is laid out always holds: every label and note lies in the panel, at least kClearance
// pixels from every other label, from the notes and from the base line; the range arrow is at
// least kMinRangePixels long, room for both its heads, unless the throw is vertical (no range
// to mark); the arc is at least kMinArcPixels high.
//
// In the main window's 200 × 164 panel, the values as V0, α, t, S, h:
//   SetThrow({20, 30, 2.04, 35.35, 5.102}, ',') -> Drawn, xScale == yScale,
//       apex - launch == (S/2 · xScale, -h · yScale),
//       labels "h = 5,10 м", "S = 35,3 м", "α = 30°"
//   SetThrow({9.8, 90, 2, 0, 4.9}, ...)          -> Drawn, vertical
//   SetThrow({20, 1, ...})                       -> Drawn, "Высота увеличена в 20 раз"
//   SetThrow({Nan, 30, Nan, Nan, Nan}, ...)      -> NothingToDraw {"Нечего рисовать:", "V0 = Nan"}

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/verdict.h"
#include "view/throw_drawing.h"

namespace zenovar {

// The least height of a drawn arc, in pixels, before the height is enlarged.
inline constexpr double kMinArcPixels = 8;
// The least drawn range, in pixels, before the range is enlarged: a double arrow with room for
// both heads.
inline constexpr double kMinRangePixels = 20;
// The least distance between a label and anything else it could be read together with.
inline constexpr double kClearance = 2;

class TrajectoryPlot {
public:
    enum class State {
        Empty,          // nothing computed since start-up or the clear command
        Drawn,          // the throw is drawn
        NothingToDraw,  // the results cannot be drawn; `Layout::message` says why
    };
    using Enlarged = EnlargedAxis;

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
    // A new throw from the results of a compute: values in the order V0, α, t, S, h; numbers are
    // written with the settings' decimal separator.
    void SetThrow(const std::array<Extended, 5>& values, const TFormatSettings& settings);
    // The verdict of the same compute.
    void SetFate(Fate fate);

    State state() const { return state_; }

    // Where everything goes in a panel of `size` pixels.
    Layout LayOut(QSizeF size, const TextMetrics& metrics) const;

private:
    State state_ = State::Empty;
    ThrowDrawing drawing_;
    std::array<Extended, 5> values_{};
    TFormatSettings settings_{',', ' '};
};

}  // namespace zenovar
