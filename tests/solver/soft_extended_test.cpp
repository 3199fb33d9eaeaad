// SPDX-License-Identifier: MIT
// The integer extended arithmetic on named cases, with the bits the x87 unit gives written out,
// so that processors without one check the same answers.
#include "solver/soft_extended.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace zenovar {
namespace {

// clang-format off
constexpr std::uint64_t kTop = 0x8000000000000000;
// Each ExtendedBits is {negative, biased exponent, 64-bit mantissa with its integer bit written
// out}, as the x87 unit stores it; with exponent 0 and mantissa 0 the value is zero, and the sign
// alone tells +0 from -0.
constexpr ExtendedBits kZero{false, 0, 0};
constexpr ExtendedBits kMinusZero{true, 0, 0};
// The value is mantissa / 2^63 × 2^(exponent - 0x3FFF), so exponent 0x3FFF with only the top
// mantissa bit set is exactly 1.0.
constexpr ExtendedBits kOne{false, 0x3FFF, kTop};
constexpr ExtendedBits kMinusOne{true, 0x3FFF, kTop};
constexpr ExtendedBits kTwo{false, 0x4000, kTop};
constexpr ExtendedBits kHalf{false, 0x3FFE, kTop};
// 0xC000000000000000 is 1.5, and exponent 0x4000 doubles it to 3.
constexpr ExtendedBits kThree{false, 0x4000, 0xC000000000000000};
// 0xA000000000000000 is 1.25, and exponent 0x4001 scales it by 4 to give 5.
constexpr ExtendedBits kFive{false, 0x4001, 0xA000000000000000};
// Exponent 0x7FFE is the highest one for finite values, because 0x7FFF is kept for infinities and
// NaNs, so this is the largest finite value.
constexpr ExtendedBits kMax{false, 0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr ExtendedBits kMinNormal{false, 1, kTop};
// Exponent 0 scales like exponent 1 but with no integer bit, so mantissa 1 is 2^-63 × 2^-16382 =
// 2^-16445, one denormal unit.
constexpr ExtendedBits kMinDenormal{false, 0, 1};
constexpr ExtendedBits kInf{false, 0x7FFF, kTop};
constexpr ExtendedBits kMinusInf{true, 0x7FFF, kTop};
// This is the negative quiet NaN with only the two top mantissa bits set, which the cases expect
// from every invalid operation, such as inf - inf, 0 × inf or a bad encoding.
constexpr ExtendedBits kDefaultNaN{true, 0x7FFF, 0xC000000000000000};
// The exponent is nonzero and below 0x7FFF but the integer bit is clear; the cases expect any such
// operand to make the result kDefaultNaN.
constexpr ExtendedBits kUnnormal{false, 0x3FFF, 0x4000000000000000};  // 1.0 without its top bit
// The exponent is all ones with the integer bit clear; the cases treat it as invalid and not as
// infinity.
constexpr ExtendedBits kPseudoInfinity{false, 0x7FFF, 0};
// The exponent is all ones and the integer bit is clear, but other mantissa bits are set; the
// cases treat it as invalid and not as a NaN whose payload passes through.
constexpr ExtendedBits kPseudoNaN{false, 0x7FFF, 0x4000000000000001};
// clang-format on

std::string Show(ExtendedBits x) {
    // The longest text, such as "{-, 0xFFFF, 0x" with sixteen hex digits and "}", is about 31
    // characters, so 48 leaves room for the terminating NUL.
    char text[48];
    // Comparing these strings compares all three fields bit for bit, so +0 against -0 or two NaN
    // payloads count as different, and a failed check prints the bits in readable form.
    std::snprintf(text, sizeof text, "{%c, 0x%04X, 0x%016" PRIX64 "}", x.negative ? '-' : '+',
                  static_cast<unsigned>(x.exponent), x.mantissa);
    return text;
}

// The operation picks which soft routine Compute calls for a row.
enum class Op { Add, Subtract, Multiply, Divide, SquareRoot };

// Each row of a parameterized suite is one operation, its operands and the exact bits expected
// back.
struct Case {
    const char* name;
    Op op;
    ExtendedBits a;
    ExtendedBits b;  // unused by SquareRoot
    ExtendedBits expected;
};

// Google Test finds this overload by argument-dependent lookup and prints only the case name for a
// failing parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Each Op goes to the soft routine of the same name; SquareRoot reads only a.
ExtendedBits Compute(const Case& c) {
    switch (c.op) {
        case Op::Add:
            return soft::Add(c.a, c.b);
        case Op::Subtract:
            return soft::Subtract(c.a, c.b);
        case Op::Multiply:
            return soft::Multiply(c.a, c.b);
        case Op::Divide:
            return soft::Divide(c.a, c.b);
        case Op::SquareRoot:
            return soft::SquareRoot(c.a);
    }
    // This is reached only for an op value outside the enumerators, and it returns a
    // value-initialized ExtendedBits.
    return {};
}

// The fixture has no state; each case is computed from its own row.
class SoftExtended : public testing::TestWithParam<Case> {};

// The check passes only when sign, exponent and mantissa all match the x87 bits.
TEST_P(SoftExtended, GivesTheBitsOfTheX87Unit) {
    EXPECT_EQ(Show(Compute(GetParam())), Show(GetParam().expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Add, SoftExtended, testing::Values(
    Case{"one_plus_one", Op::Add, kOne, kOne, kTwo},
    // 2^-64 is half a unit of 1.0: the tie goes to the even mantissa, down here, up from an odd one.
    Case{"tie_to_even_down", Op::Add, kOne, {false, 0x3FBF, kTop}, kOne},
    Case{"tie_to_even_up", Op::Add, {false, 0x3FFF, kTop | 1}, {false, 0x3FBF, kTop}, {false, 0x3FFF, kTop | 2}},
    Case{"sticky_bit_past_the_tie", Op::Add, kOne, {false, 0x3FBF, kTop | 1}, {false, 0x3FFF, kTop | 1}},
    Case{"just_below_the_tie", Op::Add, kOne, {false, 0x3FBE, 0xFFFFFFFFFFFFFFFF}, kOne},
    Case{"carry_into_the_next_binade", Op::Add, {false, 0x3FFF, 0xFFFFFFFFFFFFFFFF}, {false, 0x3FBF, kTop}, kTwo},
    Case{"operand_far_below_only_sticks", Op::Add, kOne, {false, 0x3E00, kTop}, kOne},
    Case{"exact_cancellation_is_plus_zero", Op::Add, kMinusOne, kOne, kZero},
    Case{"minus_zero_plus_minus_zero", Op::Add, kMinusZero, kMinusZero, kMinusZero},
    Case{"plus_zero_plus_minus_zero", Op::Add, kZero, kMinusZero, kZero},
    Case{"minus_zero_plus_plus_zero", Op::Add, kMinusZero, kZero, kZero},
    Case{"zero_plus_denormal_keeps_it", Op::Add, kMinusZero, {false, 0, 5}, {false, 0, 5}},
    Case{"pseudo_denormal_comes_out_normal", Op::Add, {false, 0, kTop | 1}, kZero, {false, 1, kTop | 1}},
    Case{"denormals_add_exactly", Op::Add, kMinDenormal, kMinDenormal, {false, 0, 2}},
    Case{"denormals_carry_into_the_smallest_normal", Op::Add, {false, 0, kTop - 1}, kMinDenormal, kMinNormal},
    Case{"half_a_unit_more_than_the_largest_overflows", Op::Add, kMax, {false, 0x7FBE, kTop}, kInf},
    Case{"largest_plus_largest", Op::Add, {true, 0x7FFE, 0xFFFFFFFFFFFFFFFF}, {true, 0x7FFE, 0xFFFFFFFFFFFFFFFF}, kMinusInf},
    Case{"infinity_plus_finite", Op::Add, kMinusInf, kMax, kMinusInf},
    Case{"infinity_plus_minus_infinity", Op::Add, kInf, kMinusInf, kDefaultNaN},
    Case{"quiet_nan_passes_through", Op::Add, {true, 0x7FFF, 0xC000000000000123}, kOne, {true, 0x7FFF, 0xC000000000000123}},
    Case{"signalling_nan_made_quiet", Op::Add, kOne, {false, 0x7FFF, kTop | 1}, {false, 0x7FFF, 0xC000000000000001}},
    Case{"quiet_nan_beats_signalling", Op::Add, {false, 0x7FFF, 0x8000000000000005}, {true, 0x7FFF, 0xC000000000000001}, {true, 0x7FFF, 0xC000000000000001}},
    Case{"larger_payload_wins", Op::Add, {false, 0x7FFF, 0xC000000000000001}, {true, 0x7FFF, 0xC000000000000002}, {true, 0x7FFF, 0xC000000000000002}},
    Case{"larger_payload_wins_in_either_place", Op::Add, {true, 0x7FFF, 0xC000000000000002}, {false, 0x7FFF, 0xC000000000000001}, {true, 0x7FFF, 0xC000000000000002}},
    Case{"equal_payloads_positive_wins", Op::Add, {true, 0x7FFF, 0xC000000000000007}, {false, 0x7FFF, 0xC000000000000007}, {false, 0x7FFF, 0xC000000000000007}},
    Case{"two_signalling_larger_made_quiet", Op::Add, {true, 0x7FFF, kTop | 3}, {false, 0x7FFF, kTop | 2}, {true, 0x7FFF, 0xC000000000000003}},
    Case{"unnormal_is_invalid", Op::Add, kOne, kUnnormal, kDefaultNaN},
    Case{"unnormal_beats_a_nan", Op::Add, {false, 0x7FFF, 0xC000000000000001}, kUnnormal, kDefaultNaN},
    Case{"unnormal_with_zero_mantissa_is_invalid", Op::Add, {false, 0x1234, 0}, kZero, kDefaultNaN},
    Case{"pseudo_infinity_is_invalid", Op::Add, kPseudoInfinity, kOne, kDefaultNaN},
    Case{"pseudo_nan_is_invalid", Op::Add, kPseudoNaN, kOne, kDefaultNaN}));

// Equal operands give +0, while -0 - +0 keeps -0. neighbours_leave_a_denormal is exact: (1 +
// 2^-63)·2^-16382 - 2^-16382 = 2^-16445, the smallest denormal. Subtracting an infinity flips its
// sign, and a NaN operand comes back with its own sign, not flipped.
INSTANTIATE_TEST_SUITE_P(Subtract, SoftExtended, testing::Values(
    Case{"equal_values_give_plus_zero", Op::Subtract, {true, 0x4000, 0xC000000000000000}, {true, 0x4000, 0xC000000000000000}, kZero},
    Case{"minus_zero_minus_plus_zero", Op::Subtract, kMinusZero, kZero, kMinusZero},
    Case{"zero_minus_zero", Op::Subtract, kZero, kZero, kZero},
    // 1 - 2^-65 is a tie between 1 and the odd 1 - 2^-64; a sticky bit below tips it down.
    Case{"tie_below_one_goes_up_to_one", Op::Subtract, kOne, {false, 0x3FBE, kTop}, kOne},
    Case{"sticky_bit_tips_the_tie_below_one", Op::Subtract, kOne, {false, 0x3FBE, kTop | 1}, {false, 0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    Case{"neighbours_leave_a_denormal", Op::Subtract, {false, 1, kTop | 1}, kMinNormal, kMinDenormal},
    Case{"infinity_minus_infinity", Op::Subtract, kInf, kInf, kDefaultNaN},
    Case{"infinity_minus_minus_infinity", Op::Subtract, kInf, kMinusInf, kInf},
    Case{"finite_minus_infinity", Op::Subtract, kOne, kInf, kMinusInf},
    Case{"nan_keeps_its_sign", Op::Subtract, kOne, {false, 0x7FFF, 0xC000000000000009}, {false, 0x7FFF, 0xC000000000000009}}));

// three_times_five: 1.5 × 1.25 = 1.875, whose mantissa is 0xF000000000000000, and the exponents
// add as 1 + 2 = 3, giving 0x4002. tie_to_even_down: (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, and 2^-64
// is half a unit, so the even mantissa 0x8000000100000000 is kept. In the denormal ties, 3 × 1/2 =
// 1,5 units and 5 × 1/2 = 2,5 units both go to the even value, 2.
INSTANTIATE_TEST_SUITE_P(Multiply, SoftExtended, testing::Values(
    Case{"three_times_five", Op::Multiply, kThree, kFive, {false, 0x4002, 0xF000000000000000}},
    Case{"tie_to_even_down", Op::Multiply, {false, 0x3FFF, 0x8000000080000000}, {false, 0x3FFF, 0x8000000080000000}, {false, 0x3FFF, 0x8000000100000000}},
    Case{"tie_to_even_up", Op::Multiply, {false, 0x3FFF, kTop | 1}, {false, 0x3FFF, 0xC000000000000000}, {false, 0x3FFF, 0xC000000000000002}},
    Case{"sign_of_the_product", Op::Multiply, kMinusOne, kThree, {true, 0x4000, 0xC000000000000000}},
    Case{"halving_the_smallest_normal", Op::Multiply, kMinNormal, kHalf, {false, 0, 0x4000000000000000}},
    Case{"denormal_tie_to_even_up", Op::Multiply, {false, 0, 3}, kHalf, {false, 0, 2}},
    Case{"denormal_tie_to_even_down", Op::Multiply, {false, 0, 5}, kHalf, {false, 0, 2}},
    Case{"half_the_smallest_denormal_is_zero", Op::Multiply, kMinDenormal, kHalf, kZero},
    Case{"underflow_keeps_the_sign", Op::Multiply, {true, 0, 1}, kHalf, kMinusZero},
    Case{"three_quarters_of_a_unit_is_one", Op::Multiply, kMinDenormal, {false, 0x3FFE, 0xC000000000000000}, kMinDenormal},
    // (2^14 + 1)(2^56 - 2^42 + 2^28 - 2^14 + 1) = 2^70 + 1: the product is half a denormal unit
    // and 2^-70 of one more. Rounded once it is one unit; rounded to 64 bits first, a tie and zero.
    Case{"denormal_result_rounded_once", Op::Multiply, {false, 8000, 0x8002000000000000}, {false, 8319, 0xFFFC000FFFC00100}, kMinDenormal},
    // (2^64 - 1) / 2 units: a tie between the odd 2^63 - 1 and 2^63, which is the smallest normal.
    Case{"denormal_tie_rounds_up_to_the_smallest_normal", Op::Multiply, {false, 0, 0xFFFFFFFFFFFFFFFF}, kHalf, kMinNormal},
    Case{"denormal_grows_back_to_normal", Op::Multiply, {false, 0, 0x4000000000000000}, kTwo, kMinNormal},
    Case{"denormal_times_denormal", Op::Multiply, kMinDenormal, {true, 0, 1}, kMinusZero},
    Case{"overflow", Op::Multiply, kMax, kTwo, kInf},
    Case{"largest_times_minus_one", Op::Multiply, kMax, kMinusOne, {true, 0x7FFE, 0xFFFFFFFFFFFFFFFF}},
    Case{"minus_zero_times_five", Op::Multiply, kMinusZero, kFive, kMinusZero},
    Case{"zero_times_infinity", Op::Multiply, kZero, kInf, kDefaultNaN},
    Case{"infinity_times_denormal", Op::Multiply, kMinusInf, {true, 0, 1}, kInf},
    Case{"pseudo_nan_is_invalid", Op::Multiply, kPseudoNaN, kOne, kDefaultNaN},
    Case{"nan_times_zero", Op::Multiply, kZero, {true, 0x7FFF, kTop | 8}, {true, 0x7FFF, 0xC000000000000008}}));

// one_third: 1/3 = 4/3 × 2^-2, so the exponent is 0x3FFD; the bits after 0xAAAAAAAAAAAAAAAA are
// 1010..., more than half a unit, so the mantissa rounds up to ...AB. 0x403F is 2^64, so
// kMinNormal / 2^64 = 2^-16446, a tie between 0 and one unit that goes to the even 0. A nonzero
// value over a signed zero gives a signed infinity, while 0/0 and inf/inf give kDefaultNaN.
INSTANTIATE_TEST_SUITE_P(Divide, SoftExtended, testing::Values(
    Case{"one_third", Op::Divide, kOne, kThree, {false, 0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    Case{"two_thirds", Op::Divide, kTwo, kThree, {false, 0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    Case{"five_over_minus_one", Op::Divide, kFive, kMinusOne, {true, 0x4001, 0xA000000000000000}},
    // 1 / (1 + 2^-63) = 1 - 2^-63 + 2^-126 - ...: a hair above a representable value.
    Case{"remainder_a_hair_above", Op::Divide, kOne, {false, 0x3FFF, kTop | 1}, {false, 0x3FFE, 0xFFFFFFFFFFFFFFFE}},
    Case{"one_over_zero", Op::Divide, kOne, kZero, kInf},
    Case{"minus_one_over_zero", Op::Divide, kMinusOne, kZero, kMinusInf},
    Case{"one_over_minus_zero", Op::Divide, kOne, kMinusZero, kMinusInf},
    Case{"denormal_over_zero", Op::Divide, kMinDenormal, kZero, kInf},
    Case{"zero_over_zero", Op::Divide, kZero, kMinusZero, kDefaultNaN},
    Case{"infinity_over_infinity", Op::Divide, kInf, kMinusInf, kDefaultNaN},
    Case{"infinity_over_zero", Op::Divide, kMinusInf, kZero, kMinusInf},
    Case{"zero_over_infinity", Op::Divide, kMinusZero, kInf, kMinusZero},
    Case{"finite_over_infinity", Op::Divide, {true, 0x4001, 0xA000000000000000}, kInf, kMinusZero},
    Case{"half_a_denormal_unit_is_zero", Op::Divide, kMinNormal, {false, 0x403F, kTop}, kZero},
    Case{"three_quarters_of_a_unit_is_one", Op::Divide, {false, 1, 0xC000000000000000}, {false, 0x403F, kTop}, kMinDenormal},
    Case{"overflow", Op::Divide, kMax, kHalf, kInf},
    Case{"denormal_over_denormal", Op::Divide, {false, 0, 6}, {false, 0, 3}, kTwo},
    Case{"unnormal_divisor", Op::Divide, kOne, kUnnormal, kDefaultNaN}));

// largest: the root of just under 2^16384 is just under 2^8192, so the exponent is 0x3FFF + 8191 =
// 0x5FFE. smallest_denormal: sqrt(2^-16445) = sqrt(2)·2^-8223, so the exponent is 16383 - 8223 =
// 0x1FE0 and the mantissa is the same as for the root of 2. pseudo_denormal is 2^-16382, whose
// root 2^-8191 has exponent 0x2000. -0 gives -0, while any other negative value, a denormal
// included, gives kDefaultNaN.
INSTANTIATE_TEST_SUITE_P(SquareRoot, SoftExtended, testing::Values(
    Case{"four", Op::SquareRoot, {false, 0x4001, kTop}, {}, kTwo},
    Case{"two", Op::SquareRoot, kTwo, {}, {false, 0x3FFF, 0xB504F333F9DE6484}},
    Case{"nine_quarters", Op::SquareRoot, {false, 0x4000, 0x9000000000000000}, {}, {false, 0x3FFF, 0xC000000000000000}},
    // sqrt(1 + 2^-63) = 1 + 2^-64 - a hair: just below the tie, down to 1.
    Case{"a_hair_below_the_midpoint", Op::SquareRoot, {false, 0x3FFF, kTop | 1}, {}, kOne},
    Case{"a_hair_below_one_and_a_half_units", Op::SquareRoot, {false, 0x3FFF, kTop | 3}, {}, {false, 0x3FFF, kTop | 1}},
    Case{"largest", Op::SquareRoot, kMax, {}, {false, 0x5FFE, 0xFFFFFFFFFFFFFFFF}},
    Case{"smallest_denormal", Op::SquareRoot, kMinDenormal, {}, {false, 0x1FE0, 0xB504F333F9DE6484}},
    Case{"pseudo_denormal", Op::SquareRoot, {false, 0, kTop}, {}, {false, 0x2000, kTop}},
    Case{"plus_zero", Op::SquareRoot, kZero, {}, kZero},
    Case{"minus_zero", Op::SquareRoot, kMinusZero, {}, kMinusZero},
    Case{"plus_infinity", Op::SquareRoot, kInf, {}, kInf},
    Case{"minus_infinity", Op::SquareRoot, kMinusInf, {}, kDefaultNaN},
    Case{"minus_one", Op::SquareRoot, kMinusOne, {}, kDefaultNaN},
    Case{"minus_denormal", Op::SquareRoot, {true, 0, 1}, {}, kDefaultNaN},
    Case{"quiet_nan_passes_with_its_sign", Op::SquareRoot, {false, 0x7FFF, 0xC000000000000042}, {}, {false, 0x7FFF, 0xC000000000000042}},
    Case{"signalling_nan_made_quiet", Op::SquareRoot, {true, 0x7FFF, kTop | 1}, {}, {true, 0x7FFF, 0xC000000000000001}},
    Case{"unnormal", Op::SquareRoot, kUnnormal, {}, kDefaultNaN},
    Case{"pseudo_infinity", Op::SquareRoot, kPseudoInfinity, {}, kDefaultNaN}));
// clang-format on

struct CompareCase {
    // The name is what PrintTo shows and what identifies the row.
    const char* name;
    ExtendedBits a;
    ExtendedBits b;
    // This is the ordering soft::Compare must return for a against b, unordered included.
    std::partial_ordering expected;
};

// A failing row is printed by its name only, in the same way as the arithmetic cases.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

// The fixture has no state of its own.
class SoftExtendedCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(SoftExtendedCompare, OrdersLikeTheX87Unit) {
    const CompareCase& c = GetParam();
    // The result is checked with == inside EXPECT_TRUE, so a failure shows the case and not the
    // two orderings.
    EXPECT_TRUE(soft::Compare(c.a, c.b) == c.expected);
}

// The cases expect -0 and +0 to be equal, and a pseudo-denormal to equal the normal value with
// exponent 1 and the same mantissa.
const auto kLess = std::partial_ordering::less;
const auto kEqual = std::partial_ordering::equivalent;
const auto kGreater = std::partial_ordering::greater;
// The cases expect unordered whenever either side is a NaN, signalling or quiet, or an unnormal or
// pseudo-infinity, and even when both sides hold the same bits.
const auto kUnordered = std::partial_ordering::unordered;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Compare, SoftExtendedCompare, testing::Values(
    CompareCase{"one_two", kOne, kTwo, kLess},
    CompareCase{"two_one", kTwo, kOne, kGreater},
    CompareCase{"minus_one_minus_two", kMinusOne, {true, 0x4000, kTop}, kGreater},
    CompareCase{"minus_one_plus_one", kMinusOne, kOne, kLess},
    CompareCase{"minus_zero_plus_zero", kMinusZero, kZero, kEqual},
    CompareCase{"minus_denormal_zero", {true, 0, 1}, kZero, kLess},
    CompareCase{"largest_denormal_smallest_normal", {false, 0, kTop - 1}, kMinNormal, kLess},
    CompareCase{"pseudo_denormal_equals_its_normal", {false, 0, kTop | 5}, {false, 1, kTop | 5}, kEqual},
    CompareCase{"pseudo_denormal_above_a_denormal", {true, 0, kTop}, {true, 0, kTop - 1}, kLess},
    CompareCase{"largest_infinity", kMax, kInf, kLess},
    CompareCase{"minus_infinity_minus_largest", kMinusInf, {true, 0x7FFE, 0xFFFFFFFFFFFFFFFF}, kLess},
    CompareCase{"infinity_itself", kInf, kInf, kEqual},
    CompareCase{"nan_itself", kDefaultNaN, kDefaultNaN, kUnordered},
    CompareCase{"signalling_nan_one", {false, 0x7FFF, kTop | 1}, kOne, kUnordered},
    CompareCase{"one_nan", kOne, kDefaultNaN, kUnordered},
    CompareCase{"unnormal_itself", kUnnormal, kUnnormal, kUnordered},
    CompareCase{"pseudo_infinity_infinity", kPseudoInfinity, kInf, kUnordered}));
// clang-format on

}  // namespace
}  // namespace zenovar
