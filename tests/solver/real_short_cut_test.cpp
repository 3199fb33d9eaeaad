// SPDX-License-Identifier: MIT
// The square root runs in the extended arithmetic (the x87 unit or the software engine) instead
// of MPFR, and the sine of the angle just used is remembered. Both must give exactly what the
// plain MPFR computation gives (64-bit mantissa, the extended exponent range, denormals rounded
// once), including the -0, denormal and largest arguments where a hardware or cached result
// could differ.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "numtext/mpfr_extended.h"
#include "solver/constants.h"
#include "solver/real.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Limits = std::numeric_limits<Extended>;

// The plain computation: MPFR at 64 bits in the extended range, rounded once.
Extended Exact(MpfrFunction f, Extended x) {
    ExtendedMpfrRange range;
    mpfr_t a, r;
    mpfr_init2(a, 64);
    mpfr_init2(r, 64);
    SetMpfr(a, x);
    const int t = f(r, a, MPFR_RNDN);
    FinishExtended(r, t);
    const Extended result = GetMpfr(r);
    mpfr_clear(a);
    mpfr_clear(r);
    return result;
}

// A random extended value of the given binary exponent range, positive.
Extended Random(std::mt19937_64& random, int low, int high) {
    const int e = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    return Compose(
        {false, static_cast<std::uint16_t>(e + kExponentBias), random() | kTopMantissaBit});
}

// The integer n, exactly.
Extended Integer(std::uint64_t n) {
    if (n == 0) return 0;
    const int shift = std::countl_zero(n);
    return Compose({false, static_cast<std::uint16_t>(kExponentBias + 63 - shift), n << shift});
}

TEST(SqrtShortCut, AgreesWithMpfr) {
    std::mt19937_64 random(11);
    std::vector<Extended> values = {Extended::FromDouble(0.0),
                                    Extended::FromDouble(1.0),
                                    Extended::FromDouble(2.0),
                                    Extended::FromDouble(4.0),
                                    Extended::FromDouble(0.25),
                                    Extended::FromDouble(3.0),
                                    Nearest("1e-10"),
                                    Nearest("96.04"),
                                    Nearest("19.6"),
                                    Limits::min(),
                                    Limits::denorm_min(),
                                    Limits::max(),
                                    NextDown(Limits::min()),
                                    NextUp(Extended::FromDouble(1.0)),
                                    NextDown(Extended::FromDouble(1.0)),
                                    NextDown(Extended::FromDouble(4.0)),
                                    Limits::infinity()};
    for (int i = 0; i < 20000; ++i) values.push_back(Random(random, -16000, 16000));
    for (int i = 0; i < 20000; ++i) values.push_back(Random(random, -70, 70));
    for (int i = 0; i < 2000; ++i) {  // denormals and the smallest normal values
        const std::uint64_t bits = random();
        const std::uint64_t mantissa = bits >> (random() % 64);
        values.push_back(Compose(
            {false, mantissa >= kTopMantissaBit ? std::uint16_t{1} : std::uint16_t{0}, mantissa}));
    }
    // Perfect squares and their neighbours, where the root is exact or next to exact.
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t r = random() >> 32;
        values.push_back(Integer(r * r));
        values.push_back(NextDown(Integer(r * r)));
        values.push_back(NextUp(Integer(r * r)));
    }
    for (const Extended v : values) {
        const Extended fast = sqrt(Real(v)).value();
        const Extended exact = Exact(mpfr_sqrt, v);
        ASSERT_TRUE(SameBits(fast, exact)) << "sqrt of " << v;
    }
    EXPECT_TRUE(SignBit(sqrt(Real(Extended::FromDouble(-0.0))).value()));
}

TEST(SineMemory, GivesTheSineOfEachArgumentWhateverCameBefore) {
    const Extended A = (Real(45) * PI / Real(180)).value();
    const Extended twoA = (Real(A) * 2).value();
    // Repeated, alternating and sign-changed arguments, as the formulas use them.
    const Extended sequence[] = {twoA,
                                 A,
                                 A,
                                 A,
                                 twoA,
                                 Negated(A),
                                 A,
                                 Extended::FromDouble(0.0),
                                 Extended::FromDouble(-0.0),
                                 Extended::FromDouble(0.0),
                                 Limits::denorm_min(),
                                 Negated(Limits::denorm_min()),
                                 Limits::max(),
                                 Limits::max(),
                                 Extended::FromDouble(1.0),
                                 NextUp(Extended::FromDouble(1.0)),
                                 Extended::FromDouble(1.0)};
    for (const Extended x : sequence) {
        const Extended fast = sin(Real(x)).value();
        ASSERT_TRUE(SameBits(fast, Exact(mpfr_sin, x))) << "sin of " << x;
        ASSERT_EQ(SignBit(fast), SignBit(x)) << "sin keeps the sign of a zero";
    }
    // A NaN and an infinity between two equal arguments leave the memory alone.
    EXPECT_TRUE(IsNaN(sin(Real(Limits::quiet_NaN())).value()));
    EXPECT_THROW(sin(Real(Limits::infinity())), EInvalidOp);
    EXPECT_TRUE(SameBits(sin(Real(Extended::FromDouble(1.0))).value(),
                         Exact(mpfr_sin, Extended::FromDouble(1.0))));
}

}  // namespace
}  // namespace zenovar
