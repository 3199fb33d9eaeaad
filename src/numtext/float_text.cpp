#include "float_text.h"
#include "mpfr_extended.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gmpxx.h>
#include <string>

namespace zenovar {

namespace {

__extension__ typedef unsigned __int128 Uint128;  // GCC's 128-bit integer

constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
constexpr std::uint64_t kTopMantissaBit = 0x8000000000000000ull;

// An extended value with its biased exponent e and mantissa m is worth m × 2^(max(e, 1) - 16446);
// the smallest denormal is 2^-16445.
constexpr int kExponentBias = 16383;
constexpr int kMantissaBits = 64;
constexpr int kDenormalScale = 1 - kExponentBias - (kMantissaBits - 1);  // -16445


// Reading keeps the first 28 significant digits as an integer.
constexpr std::size_t kMantissaDigits = 28;
// Exponent digits stop counting once the exponent has reached this.
constexpr long kExponentSaturation = 100000;
// The decimal exponent is clamped to ±this; at the clamp the value is zero or infinity.
constexpr long kExponentClamp = 10000;
// Longest text, after trimming, that can be a number.
constexpr std::size_t kMaxTextLength = 255;

// Powers of ten and five that fit 128 bits: 10^0 … 10^38 and 5^0 … 5^55.
constexpr int kMaxPowerOfTen = 38;
constexpr int kMaxPowerOfFive = 55;

constexpr std::array<Uint128, kMaxPowerOfTen + 1> kPowersOfTen = [] {
    std::array<Uint128, kMaxPowerOfTen + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr std::array<Uint128, kMaxPowerOfFive + 1> kPowersOfFive = [] {
    std::array<Uint128, kMaxPowerOfFive + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

int BitLength(Uint128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// floor(n × log10(2)) for |n| up to 20000: the decimal exponent of 2^n.
long DecimalExponentOfPowerOfTwo(long n) {
    // 1292913986 / 2^32 is log10(2) to within 3e-11, well inside what this range needs.
    return static_cast<long>((static_cast<std::int64_t>(n) * 1292913986LL) >> 32);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

mpz_class FromUint128(Uint128 value) {
    const std::uint64_t words[2] = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
    mpz_class result;
    mpz_import(result.get_mpz_t(), 2, -1, sizeof words[0], 0, 0, words);
    return result;
}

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

// ---------------------------------------------------------------------------------------------
// Reading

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

    ExtendedBits bits;
    if (mpfr_inf_p(rounded.get())) {
        bits.exponent = kExponentAllOnes;
        bits.mantissa = kTopMantissaBit;
        return bits;
    }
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

// The normal extended value nearest to (n + f) × 2^shift, ties to even, where 0 <= f < 1 and
// `inexact` tells whether f > 0 (then n must have more than 64 bits). The caller makes sure the
// result is a normal number.
ExtendedBits RoundToNormal(Uint128 n, bool inexact, int shift) {
    const int length = BitLength(n);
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
    ExtendedBits bits;
    bits.exponent = static_cast<std::uint16_t>(shift + length - 1 + kExponentBias);
    bits.mantissa = mantissa;
    return bits;
}

// The extended value nearest to m × 10^x (m > 0). In 128-bit integers where that is exact:
//   x >= 0: m × 10^x while it fits 128 bits;
//   -18 <= x < 0: m, shifted up to fill 128 bits, divided by 10^-x (< 2^60): the quotient has
//   more than 64 bits and the remainder tells whether anything was dropped.
// Every such value lies between 10^-18 and 2^128, far inside the normal range.
ExtendedBits NearestExtended(Uint128 m, long x) {
    if (m <= UINT64_MAX && x < 0 && x >= -18) {
        // The commonest case, a mantissa of up to 19 digits with decimal places, in one 128 by
        // 64-bit division: m × 2^shift / 10^-x with the shift chosen so that the quotient q has
        // exactly 64 bits; the remainder r then decides the rounding (2r against the divisor).
        const auto small = static_cast<std::uint64_t>(m);
        const std::uint64_t divisor = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(-x)]);
        int shift = 63 + (64 - std::countl_zero(divisor)) - (64 - std::countl_zero(small));
        if ((Uint128{small} << shift) < (Uint128{divisor} << 63)) ++shift;
        const Uint128 dividend = Uint128{small} << shift;  // below divisor × 2^64: no overflow
        std::uint64_t q = 0;
        std::uint64_t r = 0;
        asm("divq %4"
            : "=a"(q), "=d"(r)
            : "a"(static_cast<std::uint64_t>(dividend)), "d"(static_cast<std::uint64_t>(dividend >> 64)),
              "rm"(divisor));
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
        const std::uint64_t divisor = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(-x)]);
        const Uint128 quotient = scaled / divisor;
        const bool inexact = scaled - quotient * divisor != 0;
        return RoundToNormal(quotient, inexact, -shift);
    }
    return NearestExtendedBig(FromUint128(m), x);
}

// Parses the trimmed text s[0..n) of a number. False when it is not one.
bool ParseNumber(const char* s, std::size_t n, Extended& value) {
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
            value = Compose({negative, kExponentAllOnes, kTopMantissaBit});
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
    std::uint64_t m_low = 0;  // the first 19 significant digits: plain 64-bit arithmetic
    Uint128 m = 0;            // all of them, once there are more
    std::size_t significant = 0;
    long places = 0;
    int rounding_digit = -1;     // the 29th significant digit, if any
    bool nonzero_after = false;  // a non-zero digit after the 29th
    const auto take = [&](char c, bool fraction) {
        const int digit = c - '0';
        if (significant == 0 && digit == 0) {
            if (fraction) --places;
            return;
        }
        if (significant < 19) {
            m_low = m_low * 10 + static_cast<unsigned>(digit);
            ++significant;
            if (fraction) --places;
            return;
        }
        if (significant < kMantissaDigits) {
            if (significant == 19) m = m_low;
            m = m * 10 + static_cast<unsigned>(digit);
            ++significant;
            if (fraction) --places;
            return;
        }
        if (!fraction) ++places;
        if (rounding_digit < 0) {
            rounding_digit = digit;
        } else if (digit != 0) {
            nonzero_after = true;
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
        bool exponent_negative = false;
        if (at(i) == '+' || at(i) == '-') {
            exponent_negative = at(i) == '-';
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
        if (exponent_negative) exponent = -exponent;
    }
    if (i != n) return false;

    if (significant <= 19) m = m_low;
    if (rounding_digit > 5 || (rounding_digit == 5 && (nonzero_after || (m & 1) != 0))) ++m;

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
        bits.exponent = kExponentAllOnes;
        bits.mantissa = kTopMantissaBit;
    } else {
        bits = NearestExtended(m, x);
    }
    bits.negative = negative;
    value = Compose(bits);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

// Room for the digits of any 128-bit integer, or of a GMP quotient of the size used below, plus
// the one digit that stands for a non-zero rest.
constexpr std::size_t kDigitRoom = 64;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of n (> 0) at the end of `end`, returns where they start.
char* WriteUint64Backwards(std::uint64_t n, char* end) {
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (n >= 10) {
        const auto pair = static_cast<std::size_t>(n) * 2;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    } else {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

// The decimal digits of n (> 0) into `out`; returns their number.
std::size_t WriteUint128(Uint128 n, char* out) {
    constexpr std::uint64_t kTenToNineteen = 10000000000000000000ull;
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* begin = end;
    while (n > UINT64_MAX) {  // 19 digits at a time from the right, zeros included
        const auto low = static_cast<std::uint64_t>(n % kTenToNineteen);
        n /= kTenToNineteen;
        char* const chunk_end = begin;
        begin -= 19;
        std::memset(begin, '0', 19);
        if (low != 0) WriteUint64Backwards(low, chunk_end);
    }
    begin = WriteUint64Backwards(static_cast<std::uint64_t>(n), begin);
    const auto count = static_cast<std::size_t>(end - begin);
    std::memcpy(out, begin, count);
    return count;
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

// From an integer q that is the value × 10^scale, plus a flag for a dropped non-zero fraction.
void SetLeadingDigits(LeadingDigits& out, Uint128 q, bool inexact, long scale) {
    out.count = WriteUint128(q, out.digits);
    out.inexact = inexact;
    out.x = static_cast<long>(out.count) - 1 - scale;
}

// The leading digits of mantissa × 2^power in 128-bit integers; false when that cannot be
// done exactly (very large or very small values, denormals).
bool LeadingDigitsSmall(std::uint64_t mantissa, int power, LeadingDigits& out) {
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
    const Uint128 low_product = Uint128{mantissa} * static_cast<std::uint64_t>(five);
    const Uint128 high = Uint128{mantissa} * static_cast<std::uint64_t>(five >> 64) + (low_product >> 64);
    const auto low = static_cast<std::uint64_t>(low_product);  // product = high × 2^64 + low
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
        const long in_high = right - 64;
        q = high >> in_high;
        inexact = low != 0 || (high & ((Uint128{1} << in_high) - 1)) != 0;
    } else {
        return false;
    }
    if (q == 0) return false;
    SetLeadingDigits(out, q, inexact, scale);
    return !(out.inexact && out.count < 22);
}

// The same for any finite positive value, with GMP: q = floor(value × 10^s) for s chosen as above.
void LeadingDigitsBig(std::uint64_t mantissa, int power, LeadingDigits& out) {
    const int length = 64 - std::countl_zero(mantissa);
    long scale = 21 - DecimalExponentOfPowerOfTwo(length - 1 + power);
    for (;;) {
        // value × 10^scale = mantissa × 5^scale × 2^(power + scale)
        mpz_class numerator = FromUint128(mantissa);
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
        mpz_tdiv_qr(q.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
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
        const char first_dropped = digits[kLongDigits];
        // Trailing zeros are gone, so a lone dropped "5" is exactly one half.
        const bool tie = first_dropped == '5' && count == kLongDigits + 1;
        const bool odd = (digits[kLongDigits - 1] - '0') % 2 != 0;
        const bool up = first_dropped > '5' || (first_dropped == '5' && (!tie || odd));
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
            const bool nines =
                std::all_of(digits + kShownDigits + 1, digits + (count - 2), [](char c) { return c == '9'; });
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
        const char* const begin = WriteUint64Backwards(static_cast<std::uint64_t>(x < 0 ? -x : x), end);
        std::memcpy(text + n, begin, static_cast<std::size_t>(end - begin));
        n += static_cast<std::size_t>(end - begin);
    } else if (x >= 0) {
        const auto integer_digits = static_cast<std::size_t>(x) + 1;
        if (count <= integer_digits) {
            std::memcpy(text + n, digits, count);
            n += count;
            std::memset(text + n, '0', integer_digits - count);
            n += integer_digits - count;
        } else {
            std::memcpy(text + n, digits, integer_digits);
            n += integer_digits;
            text[n++] = separator;
            std::memcpy(text + n, digits + integer_digits, count - integer_digits);
            n += count - integer_digits;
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

bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings) {
    const char decimal = settings.DecimalSeparator;
    const char thousand = settings.ThousandSeparator;

    // One pass over the text up to its first NUL: a thousands separator (when it differs from the
    // decimal one) or a "." (when that is not the decimal separator) makes it no number, and the
    // first decimal separator reads as ".". Digits and letters need one comparison each when
    // both separators sort below "0", as punctuation and blanks do.
    const bool refuse_thousand = thousand != decimal;
    const bool refuse_point = decimal != '.';
    const bool punctuation = static_cast<unsigned char>(thousand) < '0' && static_cast<unsigned char>(decimal) < '0';
    std::size_t point = std::string_view::npos;
    std::size_t length = 0;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (punctuation && static_cast<unsigned char>(c) >= '0') continue;
        if (c == '\0') break;
        if ((refuse_thousand && c == thousand) || (refuse_point && c == '.')) return false;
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
    if (point != std::string_view::npos && point >= begin && point < end) trimmed[point - begin] = '.';
    return ParseNumber(trimmed, n, value);
}

std::string InvalidFloatMessage(std::string_view text) {
    std::string message = "\"";
    message.append(text);
    message.append("\" is an invalid float");
    return message;
}

Extended StrToFloat(std::string_view text) {
    Extended value = 0;
    if (!TextToFloat(text, value, DefaultFormatSettings)) throw EConvertError(InvalidFloatMessage(text));
    return value;
}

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
    const int power = std::max<int>(bits.exponent, 1) - 1 + kDenormalScale;
    LeadingDigits lead;
    if (!LeadingDigitsSmall(bits.mantissa, power, lead)) LeadingDigitsBig(bits.mantissa, power, lead);
    return WriteRounded(bits.negative, lead, settings.DecimalSeparator);
}

std::string FloatToStr(Extended value) { return FloatToStr(value, DefaultFormatSettings); }

}  // namespace zenovar
