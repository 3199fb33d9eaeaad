// SPDX-License-Identifier: MIT
// The unchecked arithmetic as built (the x87 unit or the software engine) keeps the rules its
// header gives: the roundings, signed zeros, infinities and NaNs the checked arithmetic and the
// drawing rely on.

#include "solver/extended_arithmetic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/extended_values.h"

namespace zenovar {
namespace {

using Limits = std::numeric_limits<Extended>;

// Builds an Extended from raw fields (sign, exponent field, 64-bit mantissa with its explicit top
// bit), so encodings that no arithmetic produces can be written down directly.
Extended Make(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
    return Compose({negative, exponent, mantissa});
}

const Extended kOne = 1;
const Extended kZero = 0;
const Extended kMinusZero = Extended::FromDouble(-0.0);
const Extended kInf = Limits::infinity();
// A signalling NaN: all-ones exponent, top bit set, the quiet bit just below it clear, and payload
// 1.
const Extended kSignalling = Make(false, kExponentAllOnes, 0x8000000000000001ull);
// An unnormal: a nonzero exponent field whose top mantissa bit is clear; the cases below expect it
// to be treated as invalid.
const Extended kUnnormal = Make(false, 0x3FFF, 0x4000000000000000ull);

struct Case {
    const char* name;
    std::function<Extended()> operation;
    Extended expected;
};

// Lets gtest print a failing case by its name alone, not by the bytes of the std::function inside
// it.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UncheckedArithmetic : public testing::TestWithParam<Case> {};

// Compares decomposed fields, not values, so a sign of zero or a NaN payload that differs fails
// even where == would not.
TEST_P(UncheckedArithmetic, GivesTheDocumentedBits) {
    EXPECT_EQ(Decompose(GetParam().operation()), Decompose(GetParam().expected));
}

using namespace unchecked;

// With 1's unit in the last place at 2^-63, the exponent 0x3FFF - 64 with the top bit is 2^-64,
// exactly half a unit: the tie goes to the even mantissa and leaves 1. Mantissa 0xC0... is 0.75 of
// a unit and rounds up to kTop | 1. Halving Limits::min() is exact and gives exponent field 0 with
// mantissa 0x40....
INSTANTIATE_TEST_SUITE_P(
    Rules, UncheckedArithmetic,
    testing::Values(
        Case{"tie_to_even", [] { return Add(kOne, Make(false, 0x3FFF - 64, kTopMantissaBit)); },
             kOne},
        Case{"above_the_tie",
             [] { return Add(kOne, Make(false, 0x3FFF - 64, 0xC000000000000000ull)); },
             Make(false, 0x3FFF, kTopMantissaBit | 1)},
        Case{"exact_zero_sum_is_plus_zero", [] { return Add(kOne, Extended(-1)); }, kZero},
        Case{"minus_zeros_add_to_minus_zero", [] { return Add(kMinusZero, kMinusZero); },
             kMinusZero},
        Case{"root_of_minus_zero", [] { return SquareRoot(kMinusZero); }, kMinusZero},
        Case{"root_of_four", [] { return SquareRoot(4); }, 2},
        Case{"one_over_zero", [] { return Divide(kOne, kZero); }, kInf},
        Case{"one_over_minus_zero", [] { return Divide(kOne, kMinusZero); }, Negated(kInf)},
        Case{"overflow", [] { return Multiply(Limits::max(), 2); }, kInf},
        Case{"underflow_to_a_denormal",
             [] { return Multiply(Limits::min(), Extended::FromDouble(0.5)); },
             Make(false, 0, 0x4000000000000000ull)},
        Case{"zero_over_zero", [] { return Divide(kZero, kZero); }, DefaultNaN()},
        Case{"inf_minus_inf", [] { return Subtract(kInf, kInf); }, DefaultNaN()},
        Case{"zero_times_inf", [] { return Multiply(kZero, kInf); }, DefaultNaN()},
        Case{"root_of_minus_one", [] { return SquareRoot(-1); }, DefaultNaN()},
        Case{"unnormal_operand", [] { return Add(kUnnormal, kOne); }, DefaultNaN()},
        Case{"signalling_nan_made_quiet", [] { return Add(kOne, kSignalling); },
             Make(false, kExponentAllOnes, 0xC000000000000001ull)},
        Case{"of_two_nans_the_larger_mantissa",
             [] {
                 // Two quiet NaNs: the result is the operand with the larger mantissa, and it
                 // keeps that operand's sign.
                 return Multiply(Make(false, kExponentAllOnes, 0xC000000000000005ull),
                                 Make(true, kExponentAllOnes, 0xC000000000000009ull));
             },
             Make(true, kExponentAllOnes, 0xC000000000000009ull)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Plus and minus zero compare equivalent; the tie is only in value, not in bits.
TEST(UncheckedCompare, OrdersValuesAndLeavesNaNsUnordered) {
    EXPECT_EQ(Compare(kZero, kMinusZero), std::partial_ordering::equivalent);
    EXPECT_EQ(Compare(kOne, 2), std::partial_ordering::less);
    EXPECT_EQ(Compare(kInf, Limits::max()), std::partial_ordering::greater);
    EXPECT_EQ(Compare(Negated(kInf), Limits::lowest()), std::partial_ordering::less);
    EXPECT_EQ(Compare(Limits::denorm_min(), kZero), std::partial_ordering::greater);
    EXPECT_EQ(Compare(DefaultNaN(), DefaultNaN()), std::partial_ordering::unordered);
    EXPECT_EQ(Compare(kOne, Limits::quiet_NaN()), std::partial_ordering::unordered);
    // An unnormal is unordered even against itself, like a NaN.
    EXPECT_EQ(Compare(kUnnormal, kUnnormal), std::partial_ordering::unordered);
    // A pseudo-denormal is the value of the smallest normal number with its mantissa.
    EXPECT_EQ(Compare(Make(false, 0, kTopMantissaBit), Limits::min()),
              std::partial_ordering::equivalent);
}

}  // namespace
}  // namespace zenovar
