// SPDX-License-Identifier: MIT
#pragma once
// Extended values for tests, made without the program's reader or arithmetic: by their text
// through GNU MPFR (correctly rounded, as a compiler reads a literal), by stepping their bits,
// and printed by their bits.
//
//   Nearest("9.8")                    the extended value nearest to 9.8
//   Nearest("0xC90FDAA22168C235p-62") exactly that (hexadecimal mantissa, binary exponent)
//   Nearest("-1e-4950")               a negative denormal
//   Quotient(1, 3)                    the extended value nearest to 1/3
//   PowerOfTen(2.5)                   the extended value nearest to 10^2.5
//   NextUp(Extended(1))               1 + 2^-63
//   NextDown(Extended(0))             minus the smallest denormal

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

#include "numtext/extended.h"
#include "numtext/mpfr_extended.h"

namespace zenovar {

// The extended value nearest to `text` (MPFR's syntax: decimal, or "0x…p…"), ties to even,
// with denormals and overflow to infinity.
inline Extended Nearest(const char* text) {
    ExtendedMpfrRange range;
    mpfr_t value;
    mpfr_init2(value, kExtendedPrecision);
    char* end = nullptr;
    const int ternary = mpfr_strtofr(value, text, &end, 0, MPFR_RNDN);
    if (end == text || *end != '\0') {
        mpfr_clear(value);
        throw std::invalid_argument(std::string("not a number: ") + text);
    }
    FinishExtended(value, ternary);
    const Extended result = GetMpfr(value);
    mpfr_clear(value);
    return result;
}

// The extended value nearest to numerator / denominator.
inline Extended Quotient(long numerator, long denominator) {
    ExtendedMpfrRange range;
    mpfr_t value;
    mpfr_init2(value, kExtendedPrecision);
    mpfr_set_si(value, numerator, MPFR_RNDN);
    const int ternary = mpfr_div_si(value, value, denominator, MPFR_RNDN);
    FinishExtended(value, ternary);
    const Extended result = GetMpfr(value);
    mpfr_clear(value);
    return result;
}

// The extended value nearest to 10^x.
inline Extended PowerOfTen(double x) {
    ExtendedMpfrRange range;
    mpfr_t value;
    mpfr_init2(value, kExtendedPrecision);
    mpfr_set_d(value, x, MPFR_RNDN);
    const int ternary = mpfr_exp10(value, value, MPFR_RNDN);
    FinishExtended(value, ternary);
    const Extended result = GetMpfr(value);
    mpfr_clear(value);
    return result;
}

namespace test_steps {

inline Extended Magnitude(Extended x, bool up) {
    ExtendedBits b = Decompose(x);
    if (up) {
        if (b.exponent == 0) {
            if (++b.mantissa == kTopMantissaBit) b.exponent = 1;
        } else if (++b.mantissa == 0) {
            b.mantissa = kTopMantissaBit;
            ++b.exponent;  // to infinity after the largest
        }
    } else if (b.exponent == 0) {
        --b.mantissa;
    } else if (b.mantissa == kTopMantissaBit) {
        if (--b.exponent == 0) {
            b.mantissa = kTopMantissaBit - 1;
        } else {
            b.mantissa = ~std::uint64_t{0};
        }
    } else {
        --b.mantissa;
    }
    return Compose(b);
}

}  // namespace test_steps

// The next extended value above `x` (std::nextafter towards +infinity); a NaN and +infinity
// stay, zeros of either sign go to the smallest denormal.
inline Extended NextUp(Extended x) {
    if (IsNaN(x) || SameBits(x, std::numeric_limits<Extended>::infinity())) return x;
    if (IsZero(x)) return std::numeric_limits<Extended>::denorm_min();
    const Extended next = test_steps::Magnitude(x, !SignBit(x));
    return next;
}

// The next extended value below `x`.
inline Extended NextDown(Extended x) {
    if (IsNaN(x)) return x;
    if (IsZero(x)) return Compose({true, 0, 1});
    if (IsInfinite(x) && SignBit(x)) return x;
    return test_steps::Magnitude(x, SignBit(x));
}

// The value with its sign changed.
inline Extended Negated(Extended x) {
    ExtendedBits b = Decompose(x);
    b.negative = !b.negative;
    return Compose(b);
}

// "+3FFF:C000000000000000 (1.5)": the bits, and the nearest double for the eye.
inline std::ostream& operator<<(std::ostream& os, Extended x) {
    const ExtendedBits b = Decompose(x);
    char text[64];
    std::snprintf(text, sizeof text, "%c%04X:%016llX (%.17g)", b.negative ? '-' : '+', b.exponent,
                  static_cast<unsigned long long>(b.mantissa), ToDouble(x));
    return os << text;
}

inline void PrintTo(Extended x, std::ostream* os) { *os << x; }

#if defined(__x86_64__) || defined(__i386__)
// On x86 the compiler's long double is the extended format: the stored parts of one.
inline ExtendedBits LongDoubleBits(long double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t mantissa = 0;
    std::uint16_t top = 0;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    return {(top & kSignBit) != 0, static_cast<std::uint16_t>(top & kExponentAllOnes), mantissa};
}
#endif

}  // namespace zenovar
