// SPDX-License-Identifier: MIT
#include "solver/school_notation.h"

#include <algorithm>

#include "solver/formulas.h"
#include "solver/pairs.h"
#include "solver/quantity_names.h"

namespace zenovar {

GivenPair PairOf(Quantity a, Quantity b) {
    using Q = Quantity;
    const PairRule rule = PairOutcome(a, b);
    switch (rule.first) {
        case Q::InitialSpeed:
            if (rule.second == Q::ThrowAngle) return GivenPair::SpeedAngle;
            if (rule.second == Q::FlightTime) return GivenPair::SpeedTime;
            if (rule.second == Q::FlightRange) return GivenPair::SpeedRange;
            return GivenPair::SpeedHeight;
        case Q::FlightTime:
            return rule.second == Q::ThrowAngle ? GivenPair::TimeAngle : GivenPair::TimeRange;
        case Q::FlightRange:
            return rule.second == Q::ThrowAngle ? GivenPair::RangeAngle : GivenPair::RangeHeight;
        default:
            return GivenPair::HeightAngle;
    }
}

ValueKind KindOf(Extended value) {
    const ExtendedBits bits = Decompose(value);
    if (bits.exponent == kExponentAllOnes) {
        return bits.mantissa == kTopMantissaBit ? ValueKind::Infinite : ValueKind::NaN;
    }
    if (bits.exponent != 0 && (bits.mantissa & kTopMantissaBit) == 0) return ValueKind::NaN;
    if (bits.mantissa == 0) return ValueKind::Zero;
    return bits.negative ? ValueKind::Negative : ValueKind::Positive;
}

std::string ShownValue::Text() const { return WithUnit(number, unit); }

std::string ShownValue::Result() const { return (rounded ? "≈ " : "= ") + Text(); }

std::string ShownValue::Operand() const {
    const std::string text = Text();
    if (negative || power || (!finite && number != "Nan")) return "(" + text + ")";
    return text;
}

std::string ShownValue::Power(std::string_view superscript) const {
    std::string text = Text();
    if (!unit.empty() || negative || power || !finite) text = "(" + text + ")";
    text += superscript;
    return text;
}

std::string ShownValue::Squared() const { return Power("²"); }

std::string ShownValue::Sine() const {
    if (negative || power || !finite) return "sin(" + Text() + ")";
    return "sin " + Text();
}

std::string ShownValue::SineSquared() const {
    if (negative || power || !finite) return "sin²(" + Text() + ")";
    return "sin² " + Text();
}

SchoolNotation::SchoolNotation(const TFormatSettings& settings, int digits,
                               const zenovar::Gravity& gravity)
    : settings_(settings),
      digits_(std::clamp(digits, kMinSignificantDigits, kMaxSignificantDigits)),
      gravity_(gravity) {}

ShownValue SchoolNotation::Rounded(Extended value, std::string_view unit, int digits) const {
    const SignificantNumber number = RoundSignificant(value, digits);
    ShownValue shown;
    shown.number = PeopleText(number, settings_);
    shown.unit = unit;
    shown.rounded = number.rounded;
    shown.negative = number.negative && number.kind == SignificantNumber::Kind::Finite;
    shown.finite = number.kind == SignificantNumber::Kind::Finite ||
                   number.kind == SignificantNumber::Kind::Zero;
    shown.power = shown.number.find("·10") != std::string::npos;
    return shown;
}

ShownValue SchoolNotation::Computed(Extended value, std::string_view unit) const {
    return Rounded(value, unit, digits_);
}

ShownValue SchoolNotation::Given(Extended value, std::string_view unit) const {
    return Rounded(value, unit, kMaxSignificantDigits);
}

ShownValue SchoolNotation::Gravity() const { return Given(gravity_.g.value(), "м/с²"); }

}  // namespace zenovar
