// SPDX-License-Identifier: MIT
#pragma once
// GNU MPFR set up to round exactly like the extended real: 64-bit precision, the extended
// exponent range, and denormal results rounded once to their own smaller precision.

#include <mpfr.h>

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

}  // namespace zenovar
