// SPDX-License-Identifier: MIT
#include "solver/real.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include "faults.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using Limits = std::numeric_limits<Extended>;
// Shorthands for the special Extended values: kMinNormal is the smallest positive normal number,
// kMinDenormal the smallest positive denormal, and kNaN a quiet NaN.
const Extended kInf = Limits::infinity();
const Extended kNaN = Limits::quiet_NaN();
const Extended kMax = Limits::max();
const Extended kMinNormal = Limits::min();
const Extended kMinDenormal = Limits::denorm_min();

// FaultOf reports a fault as the exception's class name, a colon and its message. The cases
// compare these whole strings, and "no fault" stands for an operation that returned normally.
const std::string kDivByZero = "EDivByZero: Division by zero";
const std::string kInvalidOp = "EInvalidOp: Invalid floating point operation";
const std::string kOverflow = "EOverflow: Floating point overflow";

// name becomes the gtest case name; operation runs one Real expression whose result is discarded;
// fault is the text FaultOf must return for it.
struct FaultCase {
    const char* name;
    std::function<void()> operation;
    std::string fault;
};

// Prints only the name, so a failing case is reported by its name rather than by the bytes of a
// std::function.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RealFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(RealFaults, RaisesTheFailureOfItsClass) {
    EXPECT_EQ(FaultOf(GetParam().operation), GetParam().fault);
}

// negZero comes from the double -0.0, so its sign bit is set. The literal 0 gives +0, and the
// division, square-root and comparison cases need the two kept apart.
const Real zero = 0, negZero = Extended::FromDouble(-0.0), one = 1, two = 2, inf = kInf, nan = kNaN,
           max = kMax;

// The table fixes which fault each kind of operation raises. A finite non-zero number over either
// zero raises EDivByZero. EInvalidOp comes from 0/0, ∞ − ∞, 0·∞, square roots of anything negative
// (even the smallest denormal), arcsin beyond ±1, the sine or cosine of an infinity, and any
// ordered comparison with a NaN. A finite result past the largest value, including 1 over the
// smallest denormal, raises EOverflow. A NaN operand in arithmetic, infinities meeting finite
// numbers, underflow and inexact results raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, RealFaults,
    testing::Values(
        FaultCase{"one_over_zero", [] { (void)(one / zero); }, kDivByZero},
        FaultCase{"minus_one_over_zero", [] { (void)(Real(-1) / zero); }, kDivByZero},
        FaultCase{"one_over_minus_zero", [] { (void)(one / negZero); }, kDivByZero},
        FaultCase{"denormal_over_zero", [] { (void)(Real(kMinDenormal) / zero); }, kDivByZero},
        FaultCase{"zero_over_zero", [] { (void)(zero / zero); }, kInvalidOp},
        FaultCase{"minus_zero_over_zero", [] { (void)(negZero / zero); }, kInvalidOp},
        FaultCase{"inf_over_inf", [] { (void)(inf / Real(Negated(kInf))); }, kInvalidOp},
        FaultCase{"inf_minus_inf", [] { (void)(inf - inf); }, kInvalidOp},
        FaultCase{"inf_plus_minus_inf", [] { (void)(inf + Real(Negated(kInf))); }, kInvalidOp},
        FaultCase{"minus_inf_plus_inf", [] { (void)(Real(Negated(kInf)) + inf); }, kInvalidOp},
        FaultCase{"zero_times_inf", [] { (void)(zero * inf); }, kInvalidOp},
        FaultCase{"minus_inf_times_zero", [] { (void)(Real(Negated(kInf)) * negZero); },
                  kInvalidOp},
        FaultCase{"sqrt_of_minus_one", [] { (void)sqrt(Real(-1)); }, kInvalidOp},
        FaultCase{"sqrt_of_minus_denormal", [] { (void)sqrt(Real(Negated(kMinDenormal))); },
                  kInvalidOp},
        FaultCase{"sqrt_of_minus_inf", [] { (void)sqrt(Real(Negated(kInf))); }, kInvalidOp},
        FaultCase{"arcsin_just_above_one",
                  [] { (void)arcsin(Real(NextUp(Extended::FromDouble(1.0)))); }, kInvalidOp},
        FaultCase{"arcsin_below_minus_one", [] { (void)arcsin(Real(Extended::FromDouble(-1.5))); },
                  kInvalidOp},
        FaultCase{"arcsin_of_inf", [] { (void)arcsin(inf); }, kInvalidOp},
        FaultCase{"arcsin_of_minus_inf", [] { (void)arcsin(Real(Negated(kInf))); }, kInvalidOp},
        FaultCase{"sin_of_inf", [] { (void)sin(inf); }, kInvalidOp},
        FaultCase{"sin_of_minus_inf", [] { (void)sin(Real(Negated(kInf))); }, kInvalidOp},
        FaultCase{"cos_of_inf", [] { (void)cos(inf); }, kInvalidOp},
        FaultCase{"nan_less", [] { (void)(nan < one); }, kInvalidOp},
        FaultCase{"less_nan", [] { (void)(one < nan); }, kInvalidOp},
        FaultCase{"nan_less_equal", [] { (void)(nan <= nan); }, kInvalidOp},
        FaultCase{"nan_greater", [] { (void)(nan > zero); }, kInvalidOp},
        FaultCase{"greater_equal_nan", [] { (void)(inf >= nan); }, kInvalidOp},
        FaultCase{"max_times_two", [] { (void)(max * two); }, kOverflow},
        FaultCase{"max_plus_max", [] { (void)(max + max); }, kOverflow},
        FaultCase{"minus_max_minus_max", [] { (void)(Real(Negated(kMax)) - max); }, kOverflow},
        FaultCase{"max_over_half", [] { (void)(max / Real(Extended::FromDouble(0.5))); },
                  kOverflow},
        FaultCase{"one_over_denormal", [] { (void)(one / Real(kMinDenormal)); }, kOverflow},
        // No fault: NaN passes through quietly, infinities that meet finite numbers stay
        // infinities, underflow and inexact results go on.
        FaultCase{"nan_plus_one", [] { (void)(nan + one); }, "no fault"},
        FaultCase{"nan_times_zero", [] { (void)(nan * zero); }, "no fault"},
        FaultCase{"nan_times_inf", [] { (void)(nan * inf); }, "no fault"},
        FaultCase{"nan_over_zero", [] { (void)(nan / zero); }, "no fault"},
        FaultCase{"zero_over_nan", [] { (void)(zero / nan); }, "no fault"},
        FaultCase{"inf_minus_nan", [] { (void)(inf - nan); }, "no fault"},
        FaultCase{"nan_plus_huge", [] { (void)(nan + max); }, "no fault"},
        FaultCase{"sqrt_sin_cos_arcsin_arctan_of_nan",
                  [] { (void)(sqrt(nan), sin(nan), cos(nan), arcsin(nan), arctan(nan)); },
                  "no fault"},
        FaultCase{"inf_over_zero", [] { (void)(inf / zero); }, "no fault"},
        FaultCase{"inf_plus_inf", [] { (void)(inf + inf); }, "no fault"},
        FaultCase{"inf_times_inf", [] { (void)(inf * inf); }, "no fault"},
        FaultCase{"inf_plus_max", [] { (void)(inf + max); }, "no fault"},
        FaultCase{"inf_times_two", [] { (void)(inf * two); }, "no fault"},
        FaultCase{"one_over_inf", [] { (void)(one / inf); }, "no fault"},
        FaultCase{"sqrt_and_arctan_of_inf", [] { (void)(sqrt(inf), arctan(inf)); }, "no fault"},
        FaultCase{"sqrt_of_minus_zero", [] { (void)sqrt(negZero); }, "no fault"},
        FaultCase{"arcsin_of_minus_one", [] { (void)arcsin(Real(-1)); }, "no fault"},
        FaultCase{"underflow_to_zero", [] { (void)(Real(kMinNormal) * Real(kMinNormal)); },
                  "no fault"},
        FaultCase{"underflow_to_denormal", [] { (void)(Real(kMinNormal) / Real(3)); }, "no fault"},
        FaultCase{"inexact", [] { (void)(one / Real(3)); }, "no fault"},
        FaultCase{"ordered_infinities", [] { (void)(inf > max); }, "no fault"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Same value, sign of zero included; any NaN equals any NaN.
testing::AssertionResult Same(Real actual, Extended expected) {
    // SameBits tells +0 from −0, which ordinary equality does not. NaNs are accepted first because
    // two NaNs with different bits would fail SameBits.
    const Extended a = actual.value();
    if ((IsNaN(a) && IsNaN(expected)) || SameBits(a, expected)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " instead of " << expected;
}

// These are the values returned where no fault is raised. The sign of an infinite or zero result
// follows the signs of the operands, as in inf / −0 = −inf and 1 / −inf = −0.
TEST(RealValues, NonFaultingResults) {
    EXPECT_TRUE(Same(nan + one, kNaN));
    EXPECT_TRUE(Same(nan / zero, kNaN));
    EXPECT_TRUE(Same(inf / zero, kInf));
    EXPECT_TRUE(Same(Real(Negated(kInf)) / zero, Negated(kInf)));
    EXPECT_TRUE(Same(inf / negZero, Negated(kInf)));
    EXPECT_TRUE(Same(inf * Real(-2), Negated(kInf)));
    EXPECT_TRUE(Same(Real(Negated(kInf)) - max, Negated(kInf)));
    EXPECT_TRUE(Same(one / Real(Negated(kInf)), Extended::FromDouble(-0.0)));
    EXPECT_TRUE(Same(sqrt(negZero), Extended::FromDouble(-0.0)));
    EXPECT_TRUE(Same(sqrt(inf), kInf));
    EXPECT_TRUE(Same(sin(negZero), Extended::FromDouble(-0.0)));
    // The square of the smallest normal lies far below the smallest denormal and rounds to +0 with
    // no fault.
    EXPECT_TRUE(Same(Real(kMinNormal) * Real(kMinNormal), 0));
    EXPECT_TRUE(Same(Real(kMinDenormal) / two, 0));  // a tie, to the even zero
    // Dividing the smallest normal by 4 is exact: the result is the denormal with exponent field 0
    // whose mantissa is the top bit shifted down two places.
    EXPECT_TRUE(Same(Real(kMinNormal) / Real(4), Compose({false, 0, kTopMantissaBit >> 2})));
    // 0.1 + 0.2 in the extended format:
    // 0.3000000000000000000108420217248550443400745280086994171142578125
    EXPECT_TRUE(Same(Real(Nearest("0.1")) + Real(Nearest("0.2")),
                     Compose({false, 0x3FFD, 0x999999999999999A})));
    // x − x gives +0, not −0, under round-to-nearest.
    EXPECT_TRUE(Same(Real(1) - Real(1), 0));
}

// For arguments this small, the next term of each series is far below half a unit in the last
// place. So sin, arcsin and arctan return the argument itself, sign included, and cos returns
// exactly 1.
TEST(RealValues, DenormalArgumentsGiveDenormalResultsWithoutFault) {
    // The smallest denormal, the smallest normal value / 3 and -(smallest normal) / 1024.
    for (const Extended x : {kMinDenormal, Compose({false, 0, 0x2AAAAAAAAAAAAAABull}),
                             Compose({true, 0, std::uint64_t{1} << 53})}) {
        EXPECT_TRUE(Same(sin(x), x)) << x;
        EXPECT_TRUE(Same(arcsin(x), x)) << x;
        EXPECT_TRUE(Same(arctan(x), x)) << x;
        EXPECT_TRUE(Same(cos(x), 1)) << x;
    }
    // 2^-8223 times the square root of 2 (below).
    EXPECT_TRUE(Same(sqrt(Real(kMinDenormal)), Nearest("0xB504F333F9DE6484p-8286")));
}

// Ordinary ordering, with the infinities at the ends. −0 and +0 compare equal, so zero >= negZero
// holds and zero > negZero does not.
TEST(RealValues, OrderedComparisons) {
    EXPECT_TRUE(one < two);
    EXPECT_FALSE(two < two);
    EXPECT_TRUE(two <= two);
    EXPECT_TRUE(inf > max);
    EXPECT_TRUE(Real(Negated(kInf)) <= Real(Negated(kMax)));
    EXPECT_TRUE(zero >= negZero);
    EXPECT_FALSE(zero > negZero);
}

// Correctly rounded to 64 bits, including where the x87 unit's own instructions are not: its
// sine near pi works with a 66-bit pi and gets even the first digits wrong.
struct Rounded {
    // One function with its argument and the exact bits it must return. function is a plain
    // pointer, so each name in the table must resolve to the overload taking and returning Real.
    const char* name;
    Real (*function)(Real);
    Extended argument;
    Extended expected;
};

// As in the fault table, only the name is printed.
void PrintTo(const Rounded& c, std::ostream* os) { *os << c.name; }

class CorrectlyRounded : public testing::TestWithParam<Rounded> {};

// Same demands identical bits, so each expected value is the correctly rounded 64-bit result, not
// merely a close one.
TEST_P(CorrectlyRounded, ToTheNearestExtended) {
    EXPECT_TRUE(Same(GetParam().function(GetParam().argument), GetParam().expected));
}

// Written in hexadecimal with a binary exponent, so the argument is exact bits and no decimal
// conversion can move it.
const Extended kPiNearest = Nearest("0xC90FDAA22168C235p-62");

// The expected values use hexadecimal significands with binary exponents for the same reason. cos
// of kPiNearest rounds to exactly −1. arctan of infinity and arcsin of 1 must give the same bits,
// twice the value of arctan of 1.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, CorrectlyRounded,
    testing::Values(Rounded{"sin_of_nearest_pi", sin, kPiNearest,
                            Nearest("-0xECE675D1FC8F8CBBp-128")},
                    Rounded{"cos_of_nearest_pi", cos, kPiNearest, -1},
                    Rounded{"sin_of_one", sin, 1, Nearest("0xD76AA47848677021p-64")},
                    Rounded{"cos_of_one", cos, 1, Nearest("0x8A51407DA8345C92p-64")},
                    Rounded{"sqrt_of_two", sqrt, 2, Nearest("0xB504F333F9DE6484p-63")},
                    Rounded{"sqrt_of_three", sqrt, 3, Nearest("0xDDB3D742C265539Ep-63")},
                    Rounded{"arctan_of_one", arctan, 1, Nearest("0xC90FDAA22168C235p-64")},
                    Rounded{"arctan_of_inf", arctan, kInf, Nearest("0xC90FDAA22168C235p-63")},
                    Rounded{"arcsin_of_one", arcsin, 1, Nearest("0xC90FDAA22168C235p-63")},
                    Rounded{"arcsin_of_half", arcsin, Extended::FromDouble(0.5),
                            Nearest("0x860A91C16B9B2C23p-64")}),
    [](const testing::TestParamInfo<Rounded>& info) { return std::string(info.param.name); });

// Whatever exponent range Real's functions use inside, the caller's own MPFR range must be back in
// place afterwards. The small range of −100 to 100 makes any leftover change visible.
TEST(RealMpfr, LeavesTheCallersExponentRangeAsItWas) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    // mpfr_set_emin and mpfr_set_emax return 0 when the range was accepted; the asserts stop the
    // test before it reads a range that was never set.
    ASSERT_EQ(mpfr_set_emin(-100), 0);
    ASSERT_EQ(mpfr_set_emax(100), 0);
    (void)sin(one);
    EXPECT_EQ(mpfr_get_emin(), -100);
    EXPECT_EQ(mpfr_get_emax(), 100);
    // The global range is put back so later tests in the same process start from the original one.
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
}

}  // namespace
}  // namespace zenovar
