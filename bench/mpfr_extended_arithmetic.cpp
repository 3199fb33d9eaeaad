// SPDX-License-Identifier: MIT
#include "mpfr_extended_arithmetic.h"

#include <mpfr.h>

#include <cstdint>

#include "numtext/mpfr_extended.h"
#include "solver/soft_extended.h"

namespace zenovar::bench {

namespace {

// Three variables per thread, allocated once.
struct Scratch {
    mpfr_t x;
    mpfr_t y;
    mpfr_t z;
    Scratch() {
        mpfr_init2(x, kExtendedPrecision);
        mpfr_init2(y, kExtendedPrecision);
        mpfr_init2(z, kExtendedPrecision);
    }
    ~Scratch() {
        mpfr_clear(x);
        mpfr_clear(y);
        mpfr_clear(z);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// A normal, denormal or pseudo-denormal number: the values MPFR holds exactly.
bool IsFiniteNonZero(ExtendedBits x) {
    if (x.exponent == 0) return x.mantissa != 0;
    return x.exponent != kExponentAllOnes && (x.mantissa & kTopMantissaBit) != 0;
}

// Exact: a 64-bit mantissa fits the precision, and exponent 0 has the scale of exponent 1.
void Set(mpfr_ptr target, ExtendedBits x) {
    const int exponent = x.exponent == 0 ? 1 : x.exponent;
    mpfr_set_uj_2exp(target, x.mantissa, exponent - kExponentBias - (kMantissaBits - 1), MPFR_RNDN);
    if (x.negative) mpfr_neg(target, target, MPFR_RNDN);
}

// `value` is already an extended value (finished by FinishExtended); `work` is scratch.
ExtendedBits Get(mpfr_srcptr value, mpfr_ptr work) {
    const bool negative = mpfr_signbit(value) != 0;
    if (mpfr_zero_p(value)) return {negative, 0, 0};
    if (mpfr_inf_p(value)) return InfinityBits(negative);
    // value = f × 2^e with 1/2 <= |f| < 1; exponent field e - 1 + bias.
    const mpfr_exp_t e = mpfr_get_exp(value);
    const mpfr_exp_t field = e - 1 + kExponentBias;
    mpfr_abs(work, value, MPFR_RNDN);
    if (field >= 1) {
        mpfr_set_exp(work, kMantissaBits);  // the mantissa as an integer, exactly
        return {negative, static_cast<std::uint16_t>(field), mpfr_get_uj(work, MPFR_RNDN)};
    }
    mpfr_mul_2si(work, work, -kDenormalPower, MPFR_RNDN);  // a denormal's mantissa
    return {negative, 0, mpfr_get_uj(work, MPFR_RNDN)};
}

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

ExtendedBits Compute(Binary f, ExtendedBits a, ExtendedBits b) {
    Scratch& s = ThreadScratch();
    ExtendedMpfrRange range;
    Set(s.x, a);
    Set(s.y, b);
    FinishExtended(s.z, f(s.z, s.x, s.y, MPFR_RNDN));
    return Get(s.z, s.x);
}

}  // namespace

ExtendedBits MpfrAdd(ExtendedBits a, ExtendedBits b) {
    if (!IsFiniteNonZero(a) || !IsFiniteNonZero(b)) return soft::Add(a, b);
    return Compute(mpfr_add, a, b);
}

ExtendedBits MpfrSubtract(ExtendedBits a, ExtendedBits b) {
    if (!IsFiniteNonZero(a) || !IsFiniteNonZero(b)) return soft::Subtract(a, b);
    return Compute(mpfr_sub, a, b);
}

ExtendedBits MpfrMultiply(ExtendedBits a, ExtendedBits b) {
    if (!IsFiniteNonZero(a) || !IsFiniteNonZero(b)) return soft::Multiply(a, b);
    return Compute(mpfr_mul, a, b);
}

ExtendedBits MpfrDivide(ExtendedBits a, ExtendedBits b) {
    if (!IsFiniteNonZero(a) || !IsFiniteNonZero(b)) return soft::Divide(a, b);
    return Compute(mpfr_div, a, b);
}

ExtendedBits MpfrSquareRoot(ExtendedBits a) {
    if (!IsFiniteNonZero(a) || a.negative) return soft::SquareRoot(a);
    Scratch& s = ThreadScratch();
    ExtendedMpfrRange range;
    Set(s.x, a);
    FinishExtended(s.z, mpfr_sqrt(s.z, s.x, MPFR_RNDN));
    return Get(s.z, s.x);
}

}  // namespace zenovar::bench
