// SPDX-License-Identifier: MIT
// Writing: an extended value as text with 15 significant digits (FloatToStr).
//
// The leading digits of the value's exact decimal expansion are found in 128-bit integers for
// ordinary values and with GMP for the others, rounded to 21 and then to 15 digits, and laid
// out in positional or exponent form. Only integers are used: no value raises an arithmetic
// fault.

#include <gmp.h>

#include <gmpxx.h>
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "numtext/float_text.h"
#include "numtext/uint128.h"

namespace zenovar {

namespace {

// Room for the digits of any 128-bit integer, or of a GMP quotient of the size used below, plus
// the one digit that stands for a non-zero rest.
constexpr std::size_t kDigitRoom = 64;

// floor(n × log10(2)) for |n| up to 20000: the decimal exponent of 2^n.
long DecimalExponentOfPowerOfTwo(long n) {
    // 1292913986 / 2^32 is log10(2) to within 3e-11, well inside what this range needs.
    return static_cast<long>((static_cast<std::int64_t>(n) * 1292913986LL) >> 32);
}

// The leading digits of the exact decimal expansion of a positive value: digits[0..count) with
// digits[0] not '0', and the decimal exponent x of digits[0]. When `inexact`, non-zero digits
// follow the ones given, and at least 22 are given.
struct LeadingDigits {
    char digits[kDigitRoom];
    std::size_t count = 0;
    bool inexact = false;
    long x = 0;
};

// From an integer q > 0 that is the value × 10^scale, plus a flag for a dropped non-zero
// fraction.
void SetLeadingDigits(LeadingDigits& out, Uint128 q, bool inexact, long scale) {
    assert(q > 0);
    out.count = WriteUint128(q, out.digits);
    out.inexact = inexact;
    out.x = static_cast<long>(out.count) - 1 - scale;
}

// The leading digits of mantissa × 2^power (mantissa > 0) in 128-bit integers; false when that
// cannot be done exactly (very large or very small values, denormals).
bool LeadingDigitsSmall(std::uint64_t mantissa, int power, LeadingDigits& out) {
    assert(mantissa > 0);
    if (power < 0) {  // drop trailing zero bits: fewer places, and integers become integers
        const int zeros = std::min(std::countr_zero(mantissa), -power);
        mantissa >>= zeros;
        power += zeros;
    }
    const int length = 64 - std::countl_zero(mantissa);
    if (power >= 0) {
        if (length + power > 128) return false;
        SetLeadingDigits(out, Uint128{mantissa} << power, false, 0);
        return true;
    }
    // mantissa / 2^k with k = -power: scaled by 10^s = 5^s × 2^s so that the integer part q has
    // at least 22 digits (s = 21 - an estimate that never exceeds the decimal exponent x), then
    // q = mantissa × 5^s shifted by s - k bits; the product has at most 192 bits.
    const long estimate = DecimalExponentOfPowerOfTwo(length - 1 + power);
    const long scale = 21 - estimate;
    if (scale < 0 || scale > kMaxPowerOfFive) return false;
    const Uint128 five = kPowersOfFive[static_cast<std::size_t>(scale)];
    const Uint128 lowProduct = Uint128{mantissa} * static_cast<std::uint64_t>(five);
    const Uint128 high =
        Uint128{mantissa} * static_cast<std::uint64_t>(five >> 64) + (lowProduct >> 64);
    const auto low = static_cast<std::uint64_t>(lowProduct);  // product = high × 2^64 + low
    const long right = -power - scale;  // q = product >> right (a left shift when negative)
    Uint128 q = 0;
    bool inexact = false;
    // 10^21 <= q < 10^23 (the estimate is x or x - 1), so q fits 128 bits and, where the shift
    // goes left, so does the product.
    if (right <= 0) {
        q = ((high << 64) | low) << -right;
    } else if (right < 64) {
        q = (high << (64 - right)) | (low >> right);
        inexact = (low << (64 - right)) != 0;
    } else if (right == 64) {
        q = high;
        inexact = low != 0;
    } else if (right < 192) {
        const long inHigh = right - 64;
        q = high >> inHigh;
        inexact = low != 0 || (high & ((Uint128{1} << inHigh) - 1)) != 0;
    } else {
        return false;
    }
    if (q == 0) return false;
    SetLeadingDigits(out, q, inexact, scale);
    return !(out.inexact && out.count < 22);
}

// The same for any finite positive value, with GMP: q = floor(value × 10^s) for s chosen as above.
void LeadingDigitsBig(std::uint64_t mantissa, int power, LeadingDigits& out) {
    assert(mantissa > 0);
    const int length = 64 - std::countl_zero(mantissa);
    long scale = 21 - DecimalExponentOfPowerOfTwo(length - 1 + power);
    for (;;) {
        // value × 10^scale = mantissa × 5^scale × 2^(power + scale)
        mpz_class numerator = ToMpz(mantissa);
        mpz_class denominator = 1;
        if (scale >= 0) {
            mpz_class five;
            mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(scale));
            numerator *= five;
        } else {
            mpz_ui_pow_ui(denominator.get_mpz_t(), 5, static_cast<unsigned long>(-scale));
        }
        const long binary = power + scale;
        if (binary >= 0) {
            numerator <<= static_cast<mp_bitcnt_t>(binary);
        } else {
            denominator <<= static_cast<mp_bitcnt_t>(-binary);
        }
        mpz_class q;
        mpz_class rest;
        mpz_tdiv_qr(q.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(),
                    denominator.get_mpz_t());
        const bool inexact = rest != 0;
        if (q == 0) {  // the estimate was far off: more digits
            ++scale;
            continue;
        }
        if (mpz_sizeinbase(q.get_mpz_t(), 10) > 40) {  // (exact or one more) fewer digits
            --scale;
            continue;
        }
        char text[kDigitRoom];
        mpz_get_str(text, 10, q.get_mpz_t());
        const std::size_t count = std::strlen(text);
        if (inexact && count < 22) {  // the estimate was one too high: more digits
            ++scale;
            continue;
        }
        std::memcpy(out.digits, text, count);
        out.count = count;
        out.inexact = inexact;
        out.x = static_cast<long>(count) - 1 - scale;
        return;
    }
}

// Adds one to the last of `count` decimal digits; true when the carry ran out of the first
// digit (the digits are then all zeros).
bool IncrementDigits(char* digits, std::size_t count) {
    for (std::size_t i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::size_t WithoutTrailingZeros(const char* digits, std::size_t count) {
    while (count > 0 && digits[count - 1] == '0') --count;
    return count;
}

// The text of a value from the leading digits of its exact expansion.
std::string WriteRounded(bool negative, LeadingDigits& lead, char separator) {
    assert(lead.count > 0 && lead.count < kDigitRoom && lead.digits[0] != '0');
    char* const digits = lead.digits;
    std::size_t count = lead.count;
    long x = lead.x;
    // A non-zero rest stands as one more non-zero digit: what follows the digits given decides
    // the roundings below only by being non-zero.
    if (lead.inexact) digits[count++] = '1';
    count = WithoutTrailingZeros(digits, count);

    // At most 21 significant digits, ties to even. The rounded string keeps all 21 digits, zeros
    // produced by the rounding included: it is "the digit string" the 15-digit rule below looks
    // at (its length, its nines and its second-to-last digit).
    constexpr std::size_t kLongDigits = 21;
    if (count > kLongDigits) {
        const char firstDropped = digits[kLongDigits];
        // Trailing zeros are gone, so a lone dropped "5" is exactly one half.
        const bool tie = firstDropped == '5' && count == kLongDigits + 1;
        const bool odd = (digits[kLongDigits - 1] - '0') % 2 != 0;
        const bool up = firstDropped > '5' || (firstDropped == '5' && (!tie || odd));
        count = kLongDigits;
        if (up && IncrementDigits(digits, count)) {
            digits[0] = '1';
            ++x;
        }
    }

    // 15 significant digits: a 16th digit of 5 or more rounds up (away from zero), and so does a
    // 16th digit of 4 in a string of 19 or more digits whose 17th to third-to-last digits are all
    // 9 and whose second-to-last digit is 8 or 9; otherwise the digits after the 15th are dropped.
    constexpr std::size_t kShownDigits = 15;
    if (count > kShownDigits) {
        const char sixteenth = digits[kShownDigits];
        bool up = sixteenth >= '5';
        if (sixteenth == '4' && count >= 19) {
            const bool nines = std::all_of(digits + kShownDigits + 1, digits + (count - 2),
                                           [](char c) { return c == '9'; });
            up = nines && (digits[count - 2] == '8' || digits[count - 2] == '9');
        }
        count = kShownDigits;
        if (up && IncrementDigits(digits, count)) {
            digits[0] = '1';
            count = 1;
            ++x;
        }
    }
    count = WithoutTrailingZeros(digits, count);
    assert(count >= 1 && count <= kShownDigits);
    assert(x > -10000 && x < 10000);  // the extended range spans 10^-4951 to 10^4932

    // The longest text: "-", 15 digits, a separator and "E-4951"; or "-0," and five zeros before
    // 15 digits; or 15 integer digits.
    char text[40];
    std::size_t n = 0;
    if (negative) text[n++] = '-';
    if (x >= 15 || x <= -6) {
        text[n++] = digits[0];
        if (count > 1) {
            text[n++] = separator;
            std::memcpy(text + n, digits + 1, count - 1);
            n += count - 1;
        }
        text[n++] = 'E';
        if (x < 0) text[n++] = '-';
        char exponent[8];
        char* const end = exponent + sizeof exponent;
        const char* const begin =
            WriteUint64Backwards(static_cast<std::uint64_t>(x < 0 ? -x : x), end);
        std::memcpy(text + n, begin, static_cast<std::size_t>(end - begin));
        n += static_cast<std::size_t>(end - begin);
    } else if (x >= 0) {
        const auto integerDigits = static_cast<std::size_t>(x) + 1;
        if (count <= integerDigits) {
            std::memcpy(text + n, digits, count);
            n += count;
            std::memset(text + n, '0', integerDigits - count);
            n += integerDigits - count;
        } else {
            std::memcpy(text + n, digits, integerDigits);
            n += integerDigits;
            text[n++] = separator;
            std::memcpy(text + n, digits + integerDigits, count - integerDigits);
            n += count - integerDigits;
        }
    } else {
        text[n++] = '0';
        text[n++] = separator;
        const auto zeros = static_cast<std::size_t>(-x - 1);
        std::memset(text + n, '0', zeros);
        n += zeros;
        std::memcpy(text + n, digits, count);
        n += count;
    }
    return std::string(text, n);
}

}  // namespace

std::string FloatToStr(Extended value, const TFormatSettings& settings) {
    const ExtendedBits bits = Decompose(value);
    if (bits.exponent == kExponentAllOnes) {
        if (bits.mantissa != kTopMantissaBit) return "Nan";
        return bits.negative ? "-Inf" : "+Inf";
    }
    // An unnormal (exponent in range, top mantissa bit clear) is no number either.
    if (bits.exponent != 0 && (bits.mantissa & kTopMantissaBit) == 0) return "Nan";
    if (bits.mantissa == 0) return "0";

    // The value is mantissa × 2^power. Its exact decimal expansion, as far as the roundings
    // need it: in 128-bit integers for ordinary values, with GMP for the others.
    const int power = std::max<int>(bits.exponent, 1) - 1 + kDenormalPower;
    LeadingDigits lead;
    if (!LeadingDigitsSmall(bits.mantissa, power, lead))
        LeadingDigitsBig(bits.mantissa, power, lead);
    return WriteRounded(bits.negative, lead, settings.DecimalSeparator);
}

}  // namespace zenovar
