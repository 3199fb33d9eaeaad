// SPDX-License-Identifier: MIT
#pragma once
// What a drawing of a computed throw shows, decided once for every front end (the window's
// trajectory panel, the web page's figure); where it goes in pixels and how it is painted is
// theirs.
//
// A throw is drawn from its range S and maximum height h: the parabola from the launch point to
// the landing point S further along the base line, through the apex (S/2, h). Its labels are the
// results rounded to kDrawingDigits significant digits and laid out for people
// (numtext/significant_digits.h), with one notation for powers of ten, the one the enlargement's
// note uses too: "h = 5,10 м", "S = 35,3 м", "α = 30°", "h = 1,02·10⁷ м", "α = 2,29·10⁻⁷°".
//
// Nothing is drawn, and two lines say why ("Нечего рисовать:", "t = 0 с"), when one of the five
// results is not finite (then written without a unit: "V0 = Nan"), or the flight time or the
// height is not positive, or the range is negative (an angle above 90°). A range below a
// thousandth of the height (the vertical throw, whose range is 0 or rounding's remainder) is
// drawn as a vertical line. A satellite or escape verdict adds a note, above the drawing, that
// the parabola is only the ground-level formulas'.
//
// The scale is one for both axes, the largest that lets the arc fit its room. Where that leaves
// the arc lower or narrower than the least it may be drawn with, that axis is enlarged by the
// smallest round factor (1, 2 or 5 times a power of ten) that gives it as much, and a note says
// so ("Высота увеличена в 20 раз", "Дальность увеличена в 5·10¹² раз"); the vertical throw has
// the scale of its height alone.
//
// clang-format off
//   values V0, α, t, S, h                  fate        drawing
//   20, 30, 2,04, 35,35, 5,102             FallsBack   "h = 5,10 м", "S = 35,3 м", "α = 30°"
//   9,8, 90, 2, 9,16E-10, 4,9              FallsBack   vertical
//   14000, 45, …, 2E7, 5E6                 SunSatellite  notes {"Парабола — лишь формулы",
//                                                             "броска у поверхности Земли"}
//   Nan, 30, Nan, Nan, Nan                 —           reason {"Нечего рисовать:", "V0 = Nan"}
//   20, 120, 3,53, -35,35, 15,3            —           reason {"Нечего рисовать:", "S = −35,4 м"}
//
//   ScaleThrow(S = 35,35, h = 5,102, room 150 × 100, least 20 × 8): one scale, 150/35,35 pixels a
//       metre, the arc 150 × 21,6
//   ScaleThrow(S = 1E6, h = 0,001, room 100 × 100, least 20 × 8): height enlarged 10⁸ times,
//       note "Высота увеличена в 1·10⁸ раз", the arc 100 × 10
// clang-format on

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/verdict.h"

namespace zenovar {

// A range below this part of the height is drawn as a vertical throw: a thousandth.
inline constexpr Extended kVerticalRangeRatio =
    Extended::FromBits({false, 0x3FF5, 0x83126E978D4FDF3B});

// The significant digits of a drawing's labels, as school problem books round.
inline constexpr int kDrawingDigits = kSchoolSignificantDigits;

struct ThrowDrawing {
    bool drawable = false;
    std::vector<std::string> reason;  // not drawable: the two lines saying why
    bool vertical = false;            // drawn as a vertical line
    Extended range = 0;               // S, metres
    Extended height = 0;              // h, metres
    std::string heightLabel, rangeLabel, angleLabel;
    std::vector<std::string> notes;  // the verdict's note, line by line
};

// values: V0, α, t, S, h as the compute gave them; fate: the verdict of the same compute, if
// there was one. Only the settings' decimal separator is used.
ThrowDrawing DescribeThrow(const std::array<Extended, 5>& values, std::optional<Fate> fate,
                           const TFormatSettings& settings);

enum class EnlargedAxis { None, Height, Range };

struct ThrowScale {
    Extended xScale = 0;  // pixels per metre along the base line
    Extended yScale = 0;  // pixels per metre upwards
    EnlargedAxis enlarged = EnlargedAxis::None;
    int digit = 1;  // the factor is digit · 10^power: yScale / xScale (Height) or
    int power = 0;  // xScale / yScale (Range)
    Extended factor = 1;
    double width = 0;  // the arc as drawn, pixels (0 for the vertical throw)
    double height = 0;
    std::string note;  // the enlargement's note, empty when none
};

// The scale of a drawable throw whose arc may take `roomWidth` × `roomHeight` pixels and should
// be at least `leastWidth` wide and `leastHeight` high.
ThrowScale ScaleThrow(const ThrowDrawing& drawing, double roomWidth, double roomHeight,
                      double leastWidth, double leastHeight);

// The note of an enlarged axis: "Высота увеличена в 20 раз", "Дальность увеличена в 2 раза",
// "Высота увеличена в 5·10¹² раз" (the factor digit · 10^power, written out up to 10⁶).
std::string EnlargedNote(EnlargedAxis axis, int digit, int power);

}  // namespace zenovar
