// SPDX-License-Identifier: MIT
#pragma once
// GNU MPFR set up to round exactly like the extended real: 64-bit precision, the extended
// exponent range, and denormal results rounded once to their own smaller precision.

#include <cstdint>  // before mpfr.h, for its intmax_t functions

#include <mpfr.h>

#include <algorithm>

#include "numtext/extended.h"

namespace zenovar {

inline constexpr mpfr_prec_t kExtendedPrecision = kMantissaBits;
// MPFR writes a value as f × 2^e with 1/2 <= f < 1: the smallest denormal 2^-16445 has
// e = -16444, and the largest finite value, just below 2^16384, has e = 16384.
inline constexpr mpfr_exp_t kExtendedEmin = kDenormalPower + 1;
inline constexpr mpfr_exp_t kExtendedEmax = kExponentAllOnes - kExponentBias;
static_assert(kExtendedEmin == -16444 && kExtendedEmax == 16384);

// Sets MPFR's exponent range to the extended one for its lifetime, then puts back the range and
// the flags it found.
class ExtendedMpfrRange {
public:
    ExtendedMpfrRange()
        : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
        mpfr_set_emin(kExtendedEmin);
        mpfr_set_emax(kExtendedEmax);
    }
    ~ExtendedMpfrRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    ExtendedMpfrRange(const ExtendedMpfrRange&) = delete;
    ExtendedMpfrRange& operator=(const ExtendedMpfrRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

// Finishes a result just computed at 64 bits (its ternary value `ternary`) inside an
// ExtendedMpfrRange: overflow to infinity, and denormals rounded once more using the first
// rounding's direction, so the result is the correctly rounded extended value.
inline void FinishExtended(mpfr_ptr value, int ternary) {
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
}

// Sets `target` (of kExtendedPrecision bits or more) to exactly `x`, within the extended exponent
// range; a NaN becomes MPFR's NaN.
inline void SetMpfr(mpfr_ptr target, Extended x) {
    const ExtendedBits bits = Decompose(x);
    if (IsNaN(x)) {
        mpfr_set_nan(target);
    } else if (IsInfinite(x)) {
        mpfr_set_inf(target, bits.negative ? -1 : 1);
    } else if (bits.mantissa == 0) {
        mpfr_set_zero(target, bits.negative ? -1 : 1);
    } else {
        const int power = std::max<int>(bits.exponent, 1) - 1 + kDenormalPower;
        mpfr_set_uj_2exp(target, bits.mantissa, power, MPFR_RNDN);
        if (bits.negative) mpfr_neg(target, target, MPFR_RNDN);
    }
}

// The extended value `value` holds: it must be one already (FinishExtended has run), or be
// zero, an infinity or a NaN (which gives DefaultNaN()).
inline Extended GetMpfr(mpfr_srcptr value) {
    const bool negative = mpfr_signbit(value) != 0;
    if (mpfr_nan_p(value)) return DefaultNaN();
    if (mpfr_inf_p(value)) return Compose(InfinityBits(negative));
    if (mpfr_zero_p(value)) return Compose({negative, 0, 0});

    // The top 64 bits of the significand, leading bit set; any bits below them are zero.
    const auto* limbs =
        static_cast<const mp_limb_t*>(mpfr_custom_get_significand(const_cast<mpfr_ptr>(value)));
    const mpfr_prec_t limbCount = (mpfr_get_prec(value) + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32);
    std::uint64_t mantissa = limbs[limbCount - 1];
    if constexpr (GMP_NUMB_BITS == 32) {
        mantissa = (mantissa << 32) | (limbCount >= 2 ? limbs[limbCount - 2] : 0);
    }

    // value = mantissa × 2^(e - 64) with e MPFR's exponent.
    const long biased = static_cast<long>(mpfr_get_exp(value)) - 1 + kExponentBias;
    if (biased >= kExponentAllOnes) return Compose(InfinityBits(negative));
    if (biased >= 1) return Compose({negative, static_cast<std::uint16_t>(biased), mantissa});
    const long shift = 1 - biased;  // a denormal: mantissa × 2^-16445
    return Compose({negative, 0, shift >= kMantissaBits ? 0 : mantissa >> shift});
}

}  // namespace zenovar
