// SPDX-License-Identifier: MIT
// Reading: the text of a decimal number to the nearest extended value (TextToFloat).
//
// The text is checked for separators and trimmed in one pass, parsed into a mantissa M of at
// most 28 significant digits and a decimal exponent X, and M × 10^X is rounded to the nearest
// extended value: in 128-bit integers where that is exact, with GMP and MPFR otherwise. The
// value is assembled from its sign, exponent and mantissa, so no text raises an arithmetic fault.

#include <gmp.h>
#include <mpfr.h>

#include <gmpxx.h>
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numtext/extended_build.h"
#include "numtext/float_text.h"
#include "numtext/mpfr_extended.h"
#include "numtext/uint128.h"

namespace zenovar {

namespace {

// Reading keeps the first 28 significant digits as an integer.
constexpr std::size_t kMantissaDigits = 28;
// Exponent digits stop counting once the exponent has reached this.
constexpr long kExponentSaturation = 100000;
// The decimal exponent is clamped to ±this; at the clamp the value is zero or infinity.
constexpr long kExponentClamp = 10000;
// Longest text, after trimming, that can be a number.
constexpr std::size_t kMaxTextLength = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::uint64_t ToUint64(const mpz_class& value) {
    std::uint64_t result = 0;
    mpz_export(&result, nullptr, 1, sizeof result, 0, 0, value.get_mpz_t());
    return result;
}

mpz_class PowerOfTen(unsigned long exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
    return result;
}

class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// The extended value nearest to m × 10^x (m > 0), ties to even, with denormals and overflow to
// infinity; the sign is left clear. Works for every m and x; used where the 128-bit reading
// below cannot be.
ExtendedBits NearestExtendedBig(const mpz_class& m, long x) {
    assert(m > 0);
    ExtendedMpfrRange range;
    MpfrNumber rounded(kExtendedPrecision);

    int ternary = 0;
    if (x >= 0) {
        const mpz_class exact = m * PowerOfTen(static_cast<unsigned long>(x));
        ternary = mpfr_set_z(rounded.get(), exact.get_mpz_t(), MPFR_RNDN);
    } else {
        mpq_class exact(m, PowerOfTen(static_cast<unsigned long>(-x)));
        exact.canonicalize();
        ternary = mpfr_set_q(rounded.get(), exact.get_mpq_t(), MPFR_RNDN);
    }
    FinishExtended(rounded.get(), ternary);

    if (mpfr_inf_p(rounded.get())) return InfinityBits(false);
    ExtendedBits bits;
    if (mpfr_zero_p(rounded.get())) return bits;

    // rounded = significand × 2^shift with 2^63 <= significand < 2^64.
    mpz_class significand;
    const mpfr_exp_t shift = mpfr_get_z_2exp(significand.get_mpz_t(), rounded.get());
    const long biased = static_cast<long>(shift) + (kMantissaBits - 1) + kExponentBias;
    if (biased >= 1) {
        bits.exponent = static_cast<std::uint16_t>(biased);
        bits.mantissa = ToUint64(significand);
    } else {
        // A denormal: exponent field 0, the mantissa scaled by 2^-16445 (exact after the rounding).
        significand >>= static_cast<mp_bitcnt_t>(1 - biased);
        bits.mantissa = ToUint64(significand);
    }
    return bits;
}

// The quotient of `dividend` by `divisor`, which must be below 2^64, and the remainder `r`.
std::uint64_t DivideBelowTwoTo64(Uint128 dividend, std::uint64_t divisor, std::uint64_t& r) {
#if ZENOVAR_X87 && defined(__x86_64__)
    // One instruction, where the compiler would call a general 128-bit division.
    std::uint64_t q = 0;
    asm("divq %4"
        : "=a"(q), "=d"(r)
        : "a"(static_cast<std::uint64_t>(dividend)),
          "d"(static_cast<std::uint64_t>(dividend >> 64)), "rm"(divisor));
    return q;
#else
    r = static_cast<std::uint64_t>(dividend % divisor);
    return static_cast<std::uint64_t>(dividend / divisor);
#endif
}

// The normal extended value nearest to (n + f) × 2^shift, ties to even, where 0 <= f < 1 and
// `inexact` tells whether f > 0. Requires n > 0, more than 64 bits in n when `inexact`, and a
// result in the normal range.
ExtendedBits RoundToNormal(Uint128 n, bool inexact, int shift) {
    const int length = BitLength(n);
    assert(length > 0);
    assert(!inexact || length > kMantissaBits);
    std::uint64_t mantissa = 0;
    if (length <= kMantissaBits) {
        mantissa = static_cast<std::uint64_t>(n) << (kMantissaBits - length);
    } else {
        const int dropped = length - kMantissaBits;
        mantissa = static_cast<std::uint64_t>(n >> dropped);
        const Uint128 rest = n & ((Uint128{1} << dropped) - 1);
        const Uint128 half = Uint128{1} << (dropped - 1);
        if (rest > half || (rest == half && (inexact || (mantissa & 1) != 0))) {
            if (++mantissa == 0) {  // 2^64: one bit longer
                mantissa = kTopMantissaBit;
                ++shift;
            }
        }
    }
    const int biased = shift + length - 1 + kExponentBias;
    assert(biased >= 1 && biased < kExponentAllOnes);
    ExtendedBits bits;
    bits.exponent = static_cast<std::uint16_t>(biased);
    bits.mantissa = mantissa;
    return bits;
}

// The extended value nearest to m × 10^x (m > 0). In 128-bit integers where that is exact:
//   x >= 0: m × 10^x while it fits 128 bits;
//   -18 <= x < 0: m, shifted up to fill 128 bits, divided by 10^-x (< 2^60): the quotient has
//   more than 64 bits and the remainder tells whether anything was dropped.
// Every such value lies between 10^-18 and 2^128, far inside the normal range.
ExtendedBits NearestExtended(Uint128 m, long x) {
    assert(m > 0);
    if (m <= UINT64_MAX && x < 0 && x >= -18) {
        // The commonest case, a mantissa of up to 19 digits with decimal places, in one 128 by
        // 64-bit division: m × 2^shift / 10^-x with the shift chosen so that the quotient q has
        // exactly 64 bits; the remainder r then decides the rounding (2r against the divisor).
        const auto small = static_cast<std::uint64_t>(m);
        const std::uint64_t divisor =
            static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(-x)]);
        int shift = 63 + (64 - std::countl_zero(divisor)) - (64 - std::countl_zero(small));
        if ((Uint128{small} << shift) < (Uint128{divisor} << 63)) ++shift;
        const Uint128 dividend = Uint128{small} << shift;  // below divisor × 2^64: no overflow
        std::uint64_t r = 0;
        std::uint64_t q = DivideBelowTwoTo64(dividend, divisor, r);
        int exponent = 63 - shift;
        if (2 * r > divisor || (2 * r == divisor && (q & 1) != 0)) {
            if (++q == 0) {
                q = kTopMantissaBit;
                ++exponent;
            }
        }
        ExtendedBits bits;
        bits.exponent = static_cast<std::uint16_t>(exponent + kExponentBias);
        bits.mantissa = q;
        return bits;
    }
    if (m <= UINT64_MAX && x >= 0 && x <= 19) {  // one 64 by 64-bit product
        const auto ten = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(x)]);
        return RoundToNormal(Uint128{static_cast<std::uint64_t>(m)} * ten, false, 0);
    }
    if (x >= 0 && x <= kMaxPowerOfTen) {
        Uint128 product = 0;
        if (!__builtin_mul_overflow(m, kPowersOfTen[static_cast<std::size_t>(x)], &product)) {
            return RoundToNormal(product, false, 0);
        }
    } else if (x < 0 && x >= -18) {
        const int shift = 128 - BitLength(m);
        const Uint128 scaled = m << shift;
        const std::uint64_t divisor =
            static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(-x)]);
        const Uint128 quotient = scaled / divisor;
        const bool inexact = scaled - quotient * divisor != 0;
        return RoundToNormal(quotient, inexact, -shift);
    }
    return NearestExtendedBig(ToMpz(m), x);
}

// Parses the trimmed text s[0..n) of a number (n <= kMaxTextLength). False when it is not one.
bool ParseNumber(const char* s, std::size_t n, Extended& value) {
    assert(n <= kMaxTextLength);
    const auto at = [s](std::size_t i) { return s[i]; };
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    if (i == n) return false;

    const char first = at(i);
    if (first != '.' && !IsDigit(first) && first != 'e' && first != 'E') {
        if (n - i != 3) return false;
        const char word[3] = {LowerAscii(at(i)), LowerAscii(at(i + 1)), LowerAscii(at(i + 2))};
        if (std::memcmp(word, "inf", 3) == 0) {
            value = Compose(InfinityBits(negative));
            return true;
        }
        if (std::memcmp(word, "nan", 3) == 0) {
            value = DefaultNaN();
            return true;
        }
        return false;
    }

    // Mantissa: the first 28 significant digits form M (below 10^28 < 2^94); P counts the
    // decimal places.
    std::uint64_t mLow = 0;  // the first 19 significant digits: plain 64-bit arithmetic
    Uint128 m = 0;           // all of them, once there are more
    std::size_t significant = 0;
    long places = 0;
    int roundingDigit = -1;     // the 29th significant digit, if any
    bool nonzeroAfter = false;  // a non-zero digit after the 29th
    const auto take = [&](char c, bool fraction) {
        const int digit = c - '0';
        if (significant == 0 && digit == 0) {
            if (fraction) --places;
            return;
        }
        if (significant < 19) {
            mLow = mLow * 10 + static_cast<unsigned>(digit);
            ++significant;
            if (fraction) --places;
            return;
        }
        if (significant < kMantissaDigits) {
            if (significant == 19) m = mLow;
            m = m * 10 + static_cast<unsigned>(digit);
            ++significant;
            if (fraction) --places;
            return;
        }
        if (!fraction) ++places;
        if (roundingDigit < 0) {
            roundingDigit = digit;
        } else if (digit != 0) {
            nonzeroAfter = true;
        }
    };
    while (i < n && IsDigit(at(i))) take(at(i++), false);
    if (i < n && at(i) == '.') {
        ++i;
        while (i < n && IsDigit(at(i))) take(at(i++), true);
    }

    // Exponent: N stops changing once it has reached 100000.
    long exponent = 0;
    bool saturated = false;
    if (i < n && (at(i) == 'e' || at(i) == 'E')) {
        ++i;
        if (i == n) return false;
        bool exponentNegative = false;
        if (at(i) == '+' || at(i) == '-') {
            exponentNegative = at(i) == '-';
            ++i;
        }
        for (; i < n; ++i) {
            const char c = at(i);
            if (!IsDigit(c)) return false;
            if (!saturated) {
                exponent = exponent * 10 + (c - '0');
                saturated = exponent >= kExponentSaturation;
            }
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (i != n) return false;

    if (significant <= 19) m = mLow;
    if (roundingDigit > 5 || (roundingDigit == 5 && (nonzeroAfter || (m & 1) != 0))) ++m;

    long x = 0;
    if (saturated) {
        x = exponent > 0 ? kExponentClamp : -kExponentClamp;
    } else {
        x = std::clamp(exponent + places, -kExponentClamp, kExponentClamp);
    }

    ExtendedBits bits;
    if (m == 0 || x == -kExponentClamp) {
        // zero
    } else if (x == kExponentClamp) {
        bits = InfinityBits(false);
    } else {
        bits = NearestExtended(m, x);
    }
    bits.negative = negative;
    value = Compose(bits);
    return true;
}

}  // namespace

bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings) {
    const char decimal = settings.DecimalSeparator;
    const char thousand = settings.ThousandSeparator;

    // One pass over the text up to its first NUL: a thousands separator (when it differs from the
    // decimal one) or a "." (when that is not the decimal separator) makes it no number, and the
    // first decimal separator reads as ".". Digits and letters need one comparison each when
    // both separators sort below "0", as punctuation and blanks do.
    const bool refuseThousand = thousand != decimal;
    const bool refusePoint = decimal != '.';
    const bool punctuation =
        static_cast<unsigned char>(thousand) < '0' && static_cast<unsigned char>(decimal) < '0';
    std::size_t point = std::string_view::npos;
    std::size_t length = 0;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (punctuation && static_cast<unsigned char>(c) >= '0') continue;
        if (c == '\0') break;
        if ((refuseThousand && c == thousand) || (refusePoint && c == '.')) return false;
        if (c == decimal && point == std::string_view::npos) point = length;
    }
    text = text.substr(0, length);

    // The first decimal separator reads as "." (it may itself be a character that is trimmed).
    const auto at = [text, point](std::size_t i) { return i == point ? '.' : text[i]; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmed(at(begin))) ++begin;
    while (end > begin && IsTrimmed(at(end - 1))) --end;
    if (end - begin > kMaxTextLength) return false;

    char trimmed[kMaxTextLength];
    const std::size_t n = end - begin;
    std::memcpy(trimmed, text.data() + begin, n);
    if (point != std::string_view::npos && point >= begin && point < end)
        trimmed[point - begin] = '.';
    return ParseNumber(trimmed, n, value);
}
}  // namespace zenovar
