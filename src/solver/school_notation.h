// SPDX-License-Identifier: MIT
#pragma once
// Numbers with units as a school exercise book writes them in a worked solution: a computed
// value rounded to N significant digits (numtext/significant_digits.h), a given value or a
// constant as the program read it, each with its unit, and the small pieces formulas are
// substituted with.
//
// clang-format off
//   with N = 3 and the decimal comma:
//   Computed(35,3479756640601, "м")   Text "35,3 м"    Result "≈ 35,3 м"   Operand "35,3 м"
//   Computed(4,9, "м")                Text "4,9 м"     Result "= 4,9 м"
//   Given(20, "м/с")                  Text "20 м/с"    Squared "(20 м/с)²"
//   Given(-5, "м/с")                  Text "−5 м/с"    Operand "(−5 м/с)"  Squared "(−5 м/с)²"
//   Computed(40816326,5, "м")         Text "4,08·10⁷ м"  Operand "(4,08·10⁷ м)"
//   Computed(0,49, "")                Text "0,49"      Squared "0,49²"
//   Given(30, "°")                    Sine "sin 30°"   SineSquared "sin² 30°"
//   Given(-30, "°")                   Sine "sin(−30°)" SineSquared "sin²(−30°)"
// clang-format on
//
// A given value keeps all the digits the program read it with (up to 15): it is the pupil's own
// data. Only computed values are rounded.

#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/gravity.h"
#include "solver/quantity.h"

namespace zenovar {

// The nine pairs the program computes, whichever list names which quantity.
enum class GivenPair {
    SpeedAngle,
    SpeedTime,
    SpeedRange,
    SpeedHeight,
    TimeAngle,
    RangeAngle,
    HeightAngle,
    TimeRange,
    RangeHeight,
};
// Two different quantities other than flight time with maximum height.
GivenPair PairOf(Quantity a, Quantity b);

// What kind of number a value is, from its stored bits.
enum class ValueKind { Zero, Positive, Negative, Infinite, NaN };
ValueKind KindOf(Extended value);

struct ShownValue {
    std::string number;  // "35,3", "−5", "4,08·10⁷", "+Inf"
    std::string unit;    // "м", "м/с", "°", "" for a number without a unit
    bool rounded = false;
    bool negative = false;
    bool power = false;  // written with a power of ten
    bool finite = true;

    std::string Text() const;     // "35,3 м", "30°"
    std::string Result() const;   // "≈ 35,3 м" or "= 4,9 м"
    std::string Operand() const;  // in a product: bracketed when signed or a power of ten
    std::string Squared() const;  // "(20 м/с)²", "0,49²"
    std::string Power(std::string_view superscript) const;  // "(2 с)⁴"
    std::string Sine() const;         // of an angle: "sin 30°", "sin(−30°)"
    std::string SineSquared() const;  // of an angle: "sin² 30°"
};

class SchoolNotation {
public:
    SchoolNotation(const TFormatSettings& settings, int digits,
                   const Gravity& gravity = kGravity98);

    int digits() const { return digits_; }
    const TFormatSettings& settings() const { return settings_; }

    // A value the program computed, rounded to the digits.
    ShownValue Computed(Extended value, std::string_view unit) const;
    // A value given or a constant: the program's text of it, all its digits.
    ShownValue Given(Extended value, std::string_view unit) const;
    // A value rounded to `digits` (clamped to 2..15).
    ShownValue Rounded(Extended value, std::string_view unit, int digits) const;

    // g with its unit: "9,8 м/с²".
    ShownValue Gravity() const;

private:
    TFormatSettings settings_;
    int digits_;
    zenovar::Gravity gravity_;
};

}  // namespace zenovar
