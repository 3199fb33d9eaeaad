// SPDX-License-Identifier: MIT
#include "solver/school_notation.h"

#include <algorithm>

#include "solver/formulas.h"
#include "solver/pairs.h"
#include "solver/quantity_names.h"

namespace zenovar {

// Maps the ordered pair that PairOutcome returns to a GivenPair, first by its first member and
// then by its second; whatever is left in each branch falls to that branch's last choice
// (SpeedHeight, TimeRange, RangeHeight, HeightAngle).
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

// Reads the extended bits directly: an all-ones exponent is Infinite only when the mantissa is
// exactly the top bit, and any other mantissa there is NaN.
ValueKind KindOf(Extended value) {
    const ExtendedBits bits = Decompose(value);
    if (bits.exponent == kExponentAllOnes) {
        return bits.mantissa == kTopMantissaBit ? ValueKind::Infinite : ValueKind::NaN;
    }
    // A non-zero exponent without the top mantissa bit is also reported as NaN, so a zero mantissa
    // that reaches the next check always has exponent 0.
    if (bits.exponent != 0 && (bits.mantissa & kTopMantissaBit) == 0) return ValueKind::NaN;
    if (bits.mantissa == 0) return ValueKind::Zero;
    return bits.negative ? ValueKind::Negative : ValueKind::Positive;
}

std::string ShownValue::Text() const { return PlainText(Node()); }

std::string ShownValue::Result() const { return (rounded ? "≈ " : "= ") + Text(); }

MathNode ShownValue::Node() const { return QuantityNode(number, unit); }

SlotValue ShownValue::Slot(std::string_view name) const {
    SlotValue slot;
    slot.name = std::string(name);
    slot.node = Node();
    // The value is bracketed in a substitution when it is negative, written with a power of ten,
    // or non-finite with a text other than "Nan".
    slot.signedOrPower = negative || power || (!finite && number != "Nan");
    slot.hasUnit = !unit.empty();
    slot.finite = finite;
    return slot;
}

// The digit count is clamped once here, so Computed never passes an out-of-range count to Rounded.
SchoolNotation::SchoolNotation(const TFormatSettings& settings, int digits)
    : settings_(settings),
      digits_(std::clamp(digits, kMinSignificantDigits, kMaxSignificantDigits)) {}

ShownValue SchoolNotation::Rounded(Extended value, std::string_view unit, int digits) const {
    const SignificantNumber number = RoundSignificant(value, digits);
    ShownValue shown;
    shown.number = PeopleText(number, settings_, digits);
    shown.unit = unit;
    shown.rounded = number.rounded;
    // Only a finite non-zero value counts as negative, so a negative zero gets no brackets from
    // this flag.
    shown.negative = number.negative && number.kind == SignificantNumber::Kind::Finite;
    shown.finite = number.kind == SignificantNumber::Kind::Finite ||
                   number.kind == SignificantNumber::Kind::Zero;
    // The power of ten is found in the formatted text, as in "4,08·10⁷".
    shown.power = shown.number.find("·10") != std::string::npos;
    return shown;
}

ShownValue SchoolNotation::Computed(Extended value, std::string_view unit) const {
    return Rounded(value, unit, digits_);
}

// A given value keeps up to kMaxSignificantDigits digits, whatever digits_ the notation was built
// with.
ShownValue SchoolNotation::Given(Extended value, std::string_view unit) const {
    return Rounded(value, unit, kMaxSignificantDigits);
}

ShownValue SchoolNotation::Gravity(Extended g) const { return Given(g, "м/с²"); }

}  // namespace zenovar
