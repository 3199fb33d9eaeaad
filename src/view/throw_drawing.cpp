// SPDX-License-Identifier: MIT
#include "view/throw_drawing.h"

#include <algorithm>

#include "numtext/float_text.h"
#include "solver/extended_arithmetic.h"
#include "solver/quantity.h"
#include "solver/quantity_names.h"

namespace zenovar {

namespace {

enum Index { kV0, kAngle, kTime, kRange, kHeight };

// How a result is named on the drawing: as the quantity catalogue names it, but the speed as the
// window's pictures name it, "V0".
std::string_view DrawingSymbol(Quantity quantity) {
    return quantity == Quantity::InitialSpeed ? "V0" : Symbol(quantity);
}

const char* const kNothingToDraw = "Нечего рисовать:";
// A satellite or escape: the body would not come back along this parabola.
const char* const kGroundLevelOnly[] = {"Парабола — лишь формулы", "броска у поверхности Земли"};

// The scales are computed in the extended format without the program's faults: a drawing has a
// scale whatever the values (an overflow is an infinity, never a failure).
Extended Times(Extended a, Extended b) { return unchecked::Multiply(a, b); }
Extended Over(Extended a, Extended b) { return unchecked::Divide(a, b); }
bool Below(Extended a, Extended b) { return unchecked::Compare(a, b) < 0; }

// digit · 10^power, the extended value nearest to it.
Extended RoundNumber(int digit, int power) {
    return StrToFloat(std::to_string(digit) + "E" + std::to_string(power));
}

// The smallest of 1, 2, 5 times a power of ten that is at least `need` (> 1).
void RoundFactor(Extended need, int& digit, int& power) {
    // Start below the answer: need >= 2^k, so log10(need) >= k · 0.30102.
    const int k = Decompose(need).exponent - kExponentBias;
    for (power = k * 30102 / 100000 - 1;; ++power) {
        for (int d : {1, 2, 5}) {
            if (!Below(RoundNumber(d, power), need)) {
                digit = d;
                return;
            }
        }
    }
}

// "S = 35,3 м", "α = 30°"; a value that is not finite without a unit: "V0 = Nan".
std::string Named(int index, Extended value, const TFormatSettings& settings) {
    const Quantity quantity = *QuantityAt(index);
    const std::string text =
        std::string(DrawingSymbol(quantity)) + " = " + PeopleText(value, kDrawingDigits, settings);
    return IsFinite(value) ? WithUnit(text, Unit(quantity)) : text;
}

}  // namespace

ThrowDrawing DescribeThrow(const std::array<Extended, 5>& values, std::optional<Fate> fate,
                           const TFormatSettings& settings) {
    ThrowDrawing drawing;
    int culprit = -1;
    for (int i = 0; i < 5 && culprit < 0; ++i)
        if (!IsFinite(values[i])) culprit = i;
    if (culprit < 0 && !Below(0, values[kTime])) culprit = kTime;
    if (culprit < 0 && !Below(0, values[kHeight])) culprit = kHeight;
    if (culprit < 0 && Below(values[kRange], 0)) culprit = kRange;
    if (culprit >= 0) {
        drawing.reason = {kNothingToDraw, Named(culprit, values[culprit], settings)};
        return drawing;
    }

    drawing.drawable = true;
    drawing.range = values[kRange];
    drawing.height = values[kHeight];
    drawing.vertical = Below(Over(drawing.range, drawing.height), kVerticalRangeRatio);
    drawing.heightLabel = Named(kHeight, values[kHeight], settings);
    drawing.rangeLabel = Named(kRange, values[kRange], settings);
    drawing.angleLabel = Named(kAngle, values[kAngle], settings);
    if (fate && *fate != Fate::FallsBack)
        drawing.notes.assign(std::begin(kGroundLevelOnly), std::end(kGroundLevelOnly));
    return drawing;
}

ThrowScale ScaleThrow(const ThrowDrawing& drawing, double roomWidth, double roomHeight,
                      double leastWidth, double leastHeight) {
    ThrowScale out;
    const Extended S = drawing.range;
    const Extended H = drawing.height;
    if (drawing.vertical) {
        out.xScale = out.yScale = Over(Extended::FromDouble(roomHeight), H);
        out.height = roomHeight;
        return out;
    }
    const Extended across = Over(Extended::FromDouble(roomWidth), S);
    const Extended up = Over(Extended::FromDouble(roomHeight), H);
    const Extended scale = Below(up, across) ? up : across;
    out.xScale = out.yScale = scale;
    out.width = ToDouble(Times(S, scale));
    out.height = ToDouble(Times(H, scale));

    Extended need = 1;
    if (Below(Times(H, scale), Extended::FromDouble(leastHeight))) {
        out.enlarged = EnlargedAxis::Height;
        need = Over(Extended::FromDouble(leastHeight), Times(H, scale));
    } else if (Below(Times(S, scale), Extended::FromDouble(leastWidth))) {
        out.enlarged = EnlargedAxis::Range;
        need = Over(Extended::FromDouble(leastWidth), Times(S, scale));
    }
    if (out.enlarged == EnlargedAxis::None) return out;
    RoundFactor(need, out.digit, out.power);
    out.factor = RoundNumber(out.digit, out.power);
    if (out.enlarged == EnlargedAxis::Height) {
        out.yScale = Times(scale, out.factor);
        out.height = ToDouble(Times(H, out.yScale));
    } else {
        out.xScale = Times(scale, out.factor);
        out.width = ToDouble(Times(S, out.xScale));
    }
    out.note = EnlargedNote(out.enlarged, out.digit, out.power);
    return out;
}

std::string EnlargedNote(EnlargedAxis axis, int digit, int power) {
    std::string factor = std::to_string(digit);
    if (power <= 6)
        factor += std::string(std::size_t(std::max(power, 0)), '0');
    else
        factor += "·10" + Superscript(power);
    const bool twice = digit == 2 && power == 0;
    return std::string(axis == EnlargedAxis::Height ? "Высота" : "Дальность") + " увеличена в " +
           factor + (twice ? " раза" : " раз");
}

}  // namespace zenovar
