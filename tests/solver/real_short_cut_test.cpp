// SPDX-License-Identifier: MIT
// The square root runs in the x87 unit instead of MPFR, and the sine of the angle just used is
// remembered. Both must give exactly what the plain MPFR computation gives (64-bit mantissa,
// the extended exponent range, denormals rounded once), including the -0, denormal and largest
// arguments where a hardware or cached result could differ.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "solver/real.h"

namespace zenovar {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The plain computation: MPFR at 64 bits in the extended range, rounded once.
Extended Exact(MpfrFunction f, Extended x) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t a, r;
    mpfr_init2(a, 64);
    mpfr_init2(r, 64);
    mpfr_set_ld(a, x, MPFR_RNDN);
    int t = f(r, a, MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const Extended result = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return result;
}

// A random extended value of the given binary exponent range, positive.
Extended Random(std::mt19937_64& random, int low, int high) {
    const int e = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    return std::ldexp(static_cast<Extended>(random() | kTopMantissaBit) / 0x1p63L, e);
}

TEST(SqrtShortCut, AgreesWithMpfr) {
    std::mt19937_64 random(11);
    std::vector<Extended> values = {0.0L,
                                    1.0L,
                                    2.0L,
                                    4.0L,
                                    0.25L,
                                    3.0L,
                                    1e-10L,
                                    96.04L,
                                    19.6L,
                                    LDBL_MIN,
                                    LDBL_TRUE_MIN,
                                    LDBL_MAX,
                                    std::nextafter(LDBL_MIN, 0.0L),
                                    std::nextafter(1.0L, 2.0L),
                                    std::nextafter(1.0L, 0.0L),
                                    std::nextafter(4.0L, 0.0L),
                                    HUGE_VALL};
    for (int i = 0; i < 20000; ++i) values.push_back(Random(random, -16000, 16000));
    for (int i = 0; i < 20000; ++i) values.push_back(Random(random, -70, 70));
    for (int i = 0; i < 2000; ++i) {  // denormals and the smallest normal values
        const auto mantissa = static_cast<Extended>(random() >> (random() % 64));
        values.push_back(std::ldexp(mantissa, kDenormalPower));
    }
    // Perfect squares and their neighbours, where the root is exact or next to exact.
    for (int i = 0; i < 2000; ++i) {
        const Extended r = static_cast<Extended>(random() >> 32);
        values.push_back(r * r);
        values.push_back(std::nextafter(r * r, 0.0L));
        values.push_back(std::nextafter(r * r, HUGE_VALL));
    }
    for (const Extended v : values) {
        const Extended fast = sqrt(Real(v)).value();
        const Extended exact = Exact(mpfr_sqrt, v);
        ASSERT_TRUE(SameBits(fast, exact)) << "sqrt of " << static_cast<double>(v);
    }
    EXPECT_TRUE(std::signbit(sqrt(Real(-0.0L)).value()));
}

TEST(SineMemory, GivesTheSineOfEachArgumentWhateverCameBefore) {
    const Extended A = 45.0L * 3.1415926535L / 180;
    // Repeated, alternating and sign-changed arguments, as the formulas use them.
    const Extended sequence[] = {A * 2,
                                 A,
                                 A,
                                 A,
                                 A * 2,
                                 -A,
                                 A,
                                 0.0L,
                                 -0.0L,
                                 0.0L,
                                 LDBL_TRUE_MIN,
                                 -LDBL_TRUE_MIN,
                                 LDBL_MAX,
                                 LDBL_MAX,
                                 1.0L,
                                 std::nextafter(1.0L, 2.0L),
                                 1.0L};
    for (const Extended x : sequence) {
        const Extended fast = sin(Real(x)).value();
        ASSERT_TRUE(SameBits(fast, Exact(mpfr_sin, x))) << "sin of " << static_cast<double>(x);
        ASSERT_EQ(std::signbit(fast), std::signbit(x)) << "sin keeps the sign of a zero";
    }
    // A NaN and an infinity between two equal arguments leave the memory alone.
    EXPECT_TRUE(std::isnan(sin(Real(NAN)).value()));
    EXPECT_THROW(sin(Real(HUGE_VALL)), EInvalidOp);
    EXPECT_TRUE(SameBits(sin(Real(1.0L)).value(), Exact(mpfr_sin, 1.0L)));
}

}  // namespace
}  // namespace zenovar
