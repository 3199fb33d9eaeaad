// SPDX-License-Identifier: MIT
#pragma once
// Numbers with units as a school exercise book writes them in a worked solution: a computed
// value rounded to N significant digits (numtext/significant_digits.h), a given value or a
// constant as the program read it, each with its unit, as text and as the formula tree the
// substitutions are made of (solver/formula_tree.h).
//
// clang-format off
//   with N = 3 and the decimal comma (a number and its unit joined by a no-break space):
//   Computed(35,3479756640601, "м")   Text "35,3 м"      Result "≈ 35,3 м"
//   Computed(4,9, "м")                Text "4,9 м"       Result "= 4,9 м"
//   Given(20, "м/с")                  Text "20 м/с"      Slot: bracketed as a power's base, "(20 м/с)²"
//   Given(-5, "м/с")                  Text "−5 м/с"      Slot: bracketed as a factor, "2 · (−5 м/с)"
//   Computed(40816326,5, "м")         Text "4,08·10⁷ м"  Slot: bracketed as a factor
//   Computed(0,49, "")                Text "0,49"        Slot: "0,49²" as a power's base
//   Given(30, "°")                    Text "30°"         Slot: "sin 30°"; Given(-30, "°"): "sin(−30°)"
// clang-format on
//
// A given value keeps all the digits the program read it with (up to 15): it is the pupil's own
// data. Only computed values are rounded.

#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/significant_digits.h"
#include "solver/formula_tree.h"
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

    std::string Text() const;    // "35,3 м", "30°"
    std::string Result() const;  // "≈ 35,3 м" or "= 4,9 м"

    // The number with its unit as a tree (solver/formula_tree.h): "4,08·10⁷ м" with its power
    // of ten set as one.
    MathNode Node() const;
    // The value put into the slot `name` of a substitution pattern.
    SlotValue Slot(std::string_view name) const;
};

class SchoolNotation {
public:
    SchoolNotation(const TFormatSettings& settings, int digits);

    int digits() const { return digits_; }
    const TFormatSettings& settings() const { return settings_; }

    // A value the program computed, rounded to the digits.
    ShownValue Computed(Extended value, std::string_view unit) const;
    // A value given or a constant: the program's text of it, all its digits.
    ShownValue Given(Extended value, std::string_view unit) const;
    // A value rounded to `digits` (clamped to 2..15).
    ShownValue Rounded(Extended value, std::string_view unit, int digits) const;

    // The free-fall acceleration `g` with its unit: "9,8 м/с²".
    ShownValue Gravity(Extended g) const;

private:
    TFormatSettings settings_;
    int digits_;
};

}  // namespace zenovar
