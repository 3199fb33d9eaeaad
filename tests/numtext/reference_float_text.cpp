// The straightforward exact reader and writer the faster ones in src/numtext are checked against:
// the reader rounds M × 10^X with MPFR, the writer expands every value to all its decimal digits
// with GMP. Kept here as it was before the fast paths were added.

#include "reference_float_text.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gmpxx.h>
#include <string>

namespace zenovar::reference {

namespace {

constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
constexpr std::uint64_t kTopMantissaBit = 0x8000000000000000ull;

// An extended value with its biased exponent e and mantissa m is worth m × 2^(max(e, 1) - 16446);
// the smallest denormal is 2^-16445.
constexpr int kExponentBias = 16383;
constexpr int kMantissaBits = 64;
constexpr int kDenormalScale = 1 - kExponentBias - (kMantissaBits - 1);  // -16445

// The extended range in MPFR's convention (value = f × 2^e with 1/2 <= f < 1): the largest finite
// value is just under 2^16384, the smallest denormal is 2^-16445 = 1/2 × 2^-16444.
constexpr mpfr_exp_t kMpfrEmax = 16384;
constexpr mpfr_exp_t kMpfrEmin = -16444;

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

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower_word[i]) return false;
    }
    return true;
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

mpz_class FromUint64(std::uint64_t value) {
    mpz_class result;
    mpz_import(result.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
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

// Keeps MPFR's exponent range and flags as they were found, whatever happens in between.
class MpfrStateGuard {
public:
    MpfrStateGuard() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {}
    ~MpfrStateGuard() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    MpfrStateGuard(const MpfrStateGuard&) = delete;
    MpfrStateGuard& operator=(const MpfrStateGuard&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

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
// infinity; the sign is left clear. Only integer work: no floating-point operation runs.
ExtendedBits NearestExtended(const mpz_class& m, long x) {
    MpfrStateGuard guard;
    mpfr_set_emin(kMpfrEmin);
    mpfr_set_emax(kMpfrEmax);
    MpfrNumber rounded(kMantissaBits);

    int ternary = 0;
    if (x >= 0) {
        const mpz_class exact = m * PowerOfTen(static_cast<unsigned long>(x));
        ternary = mpfr_set_z(rounded.get(), exact.get_mpz_t(), MPFR_RNDN);
    } else {
        mpq_class exact(m, PowerOfTen(static_cast<unsigned long>(-x)));
        exact.canonicalize();
        ternary = mpfr_set_q(rounded.get(), exact.get_mpq_t(), MPFR_RNDN);
    }
    // Rounds once more where the result is a denormal, using the first rounding's direction so
    // that the result is the correctly rounded one.
    mpfr_subnormalize(rounded.get(), ternary, MPFR_RNDN);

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

// Parses the trimmed text of a number. False when it is not one.
bool ParseNumber(std::string_view s, Extended& value) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == n) return false;

    const char first = s[i];
    if (first != '.' && !IsDigit(first) && first != 'e' && first != 'E') {
        const std::string_view word = s.substr(i);
        if (EqualsIgnoringCase(word, "inf")) {
            value = Compose({negative, kExponentAllOnes, kTopMantissaBit});
            return true;
        }
        if (EqualsIgnoringCase(word, "nan")) {
            value = DefaultNaN();
            return true;
        }
        return false;
    }

    // Mantissa: the first 28 significant digits form M; P counts the decimal places.
    std::string significant;
    long places = 0;
    int rounding_digit = -1;     // the 29th significant digit, if any
    bool nonzero_after = false;  // a non-zero digit after the 29th
    const auto take = [&](char c, bool fraction) {
        const int digit = c - '0';
        if (significant.empty() && digit == 0) {
            if (fraction) --places;
            return;
        }
        if (significant.size() < kMantissaDigits) {
            significant.push_back(c);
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
    while (i < n && IsDigit(s[i])) take(s[i++], false);
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) take(s[i++], true);
    }

    // Exponent: N stops changing once it has reached 100000.
    long exponent = 0;
    bool saturated = false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i == n) return false;
        bool exponent_negative = false;
        if (s[i] == '+' || s[i] == '-') {
            exponent_negative = s[i] == '-';
            ++i;
        }
        for (; i < n; ++i) {
            if (!IsDigit(s[i])) return false;
            if (!saturated) {
                exponent = exponent * 10 + (s[i] - '0');
                saturated = exponent >= kExponentSaturation;
            }
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (i != n) return false;

    mpz_class m;
    if (!significant.empty()) m.set_str(significant, 10);
    if (rounding_digit > 5 || (rounding_digit == 5 && (nonzero_after || mpz_odd_p(m.get_mpz_t())))) {
        ++m;
    }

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

// Adds one to the last digit of a decimal digit string; true when the carry ran out of the first
// digit (the string is then all zeros).
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

void DropTrailingZeros(std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings) {
    const char decimal = settings.DecimalSeparator;
    const char thousand = settings.ThousandSeparator;

    text = text.substr(0, text.find('\0'));
    if (thousand != decimal && text.find(thousand) != std::string_view::npos) return false;
    if (decimal != '.' && text.find('.') != std::string_view::npos) return false;

    std::string s(text);
    if (const auto at = s.find(decimal); at != std::string::npos) s[at] = '.';

    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsTrimmed(s[begin])) ++begin;
    while (end > begin && IsTrimmed(s[end - 1])) --end;
    if (end - begin > kMaxTextLength) return false;

    return ParseNumber(std::string_view(s).substr(begin, end - begin), value);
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

    // The exact decimal expansion of mantissa × 2^power: digits d1 d2 … (d1 not 0, ending at
    // the last non-zero digit) and the exponent x of d1.d2d3… × 10^x.
    const int power = std::max<int>(bits.exponent, 1) - 1 + kDenormalScale;
    mpz_class exact = FromUint64(bits.mantissa);
    long fraction_places = 0;
    if (power >= 0) {
        exact <<= static_cast<mp_bitcnt_t>(power);
    } else {
        // m × 2^-k = m × 5^k / 10^k
        fraction_places = -power;
        mpz_class five_power;
        mpz_ui_pow_ui(five_power.get_mpz_t(), 5, static_cast<unsigned long>(fraction_places));
        exact *= five_power;
    }
    std::string digits = exact.get_str(10);
    long x = static_cast<long>(digits.size()) - 1 - fraction_places;
    DropTrailingZeros(digits);

    // At most 21 significant digits, ties to even. The rounded string keeps all 21 digits, zeros
    // produced by the rounding included: it is "the digit string" the 15-digit rule below looks
    // at (its length, its nines and its second-to-last digit).
    constexpr std::size_t kLongDigits = 21;
    if (digits.size() > kLongDigits) {
        const char first_dropped = digits[kLongDigits];
        // Trailing zeros are gone, so a lone dropped "5" is exactly one half.
        const bool tie = first_dropped == '5' && digits.size() == kLongDigits + 1;
        const bool odd = (digits[kLongDigits - 1] - '0') % 2 != 0;
        const bool up = first_dropped > '5' || (first_dropped == '5' && (!tie || odd));
        digits.resize(kLongDigits);
        if (up && IncrementDigits(digits)) {
            digits[0] = '1';
            ++x;
        }
    }

    // 15 significant digits: a 16th digit of 5 or more rounds up (away from zero), and so does a
    // 16th digit of 4 in a string of 19 or more digits whose 17th to third-to-last digits are all
    // 9 and whose second-to-last digit is 8 or 9; otherwise the digits after the 15th are dropped.
    constexpr std::size_t kShownDigits = 15;
    if (digits.size() > kShownDigits) {
        const char sixteenth = digits[kShownDigits];
        bool up = sixteenth >= '5';
        if (sixteenth == '4' && digits.size() >= 19) {
            const std::size_t len = digits.size();
            const bool nines = std::all_of(digits.begin() + kShownDigits + 1, digits.begin() + (len - 2),
                                           [](char c) { return c == '9'; });
            up = nines && (digits[len - 2] == '8' || digits[len - 2] == '9');
        }
        digits.resize(kShownDigits);
        if (up && IncrementDigits(digits)) {
            digits.assign(1, '1');
            ++x;
        }
    }
    DropTrailingZeros(digits);

    const char separator = settings.DecimalSeparator;
    std::string text = bits.negative ? "-" : "";
    if (x >= 15 || x <= -6) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        if (x < 0) text += '-';
        text += std::to_string(x < 0 ? -x : x);
    } else if (x >= 0) {
        const auto integer_digits = static_cast<std::size_t>(x) + 1;
        if (digits.size() <= integer_digits) {
            text += digits;
            text.append(integer_digits - digits.size(), '0');
        } else {
            text.append(digits, 0, integer_digits);
            text += separator;
            text.append(digits, integer_digits);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-x - 1), '0');
        text += digits;
    }
    return text;
}

}  // namespace zenovar::reference
