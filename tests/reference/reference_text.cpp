// SPDX-License-Identifier: MIT
#include "reference_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zenovar::reference {

namespace {

// Equals 1 - 16383 - 63, the same scale as exponent field 1, so denormals and the smallest normals
// share one spacing.
constexpr int kDenormalScale = -16445;  // a denormal is mantissa * 2^-16445

// Exact powers by integer exponentiation; they set the mantissa bounds 2^63 and 2^64 and the
// decimal scalings below.
mpz_class Pow2(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, n);
    return r;
}

mpz_class Pow5(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 5, n);
    return r;
}

mpz_class Pow10(unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

// 2^e as a rational, for any integer e.
mpq_class TwoTo(long e) {
    mpq_class r;
    if (e >= 0) {
        r = mpq_class(Pow2(static_cast<unsigned long>(e)));
    } else {
        r = mpq_class(mpz_class(1), Pow2(static_cast<unsigned long>(-e)));
    }
    r.canonicalize();
    return r;
}

// Builds the value from two 32-bit halves, so the result does not depend on the width of unsigned
// long, which may be only 32 bits.
mpz_class FromU64(std::uint64_t v) {
    mpz_class r = static_cast<unsigned long>(v >> 32);
    r <<= 32;
    r += static_cast<unsigned long>(v & 0xFFFFFFFFu);
    return r;
}

// Inverse of FromU64 for 0 <= v < 2^64; RoundToExtended only passes mantissas below 2^64.
std::uint64_t ToU64(const mpz_class& v) {
    mpz_class hi = v >> 32;
    mpz_class lo = v - (hi << 32);
    return (static_cast<std::uint64_t>(hi.get_ui()) << 32) | lo.get_ui();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// For 1.0 this gives "+3FFF:8000000000000000": sign, the exponent field in four hex digits, and
// the mantissa in sixteen.
std::string Describe(Bits b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%04X:%016llX", b.negative ? '-' : '+', b.exponent,
                  static_cast<unsigned long long>(b.mantissa));
    return buf;
}

Bits Infinity(bool negative) { return Bits{negative, kMaxExponent, kTopBit}; }

Bits TheNaN() { return Bits{true, kMaxExponent, kTopBit | (kTopBit >> 1)}; }

Bits RoundToExtended(const mpq_class& q) {
    // e with 2^e <= q < 2^(e+1), found by exact comparison.
    long e = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
    while (q < TwoTo(e)) --e;
    while (q >= TwoTo(e + 1)) ++e;

    // The place of the last mantissa bit: 63 below the leading one for a normal value, fixed
    // at 2^-16445 in the denormal range.
    long ulp = (e >= 1 - kExponentBias ? e : 1 - kExponentBias) - 63;
    // Dividing by 2^ulp puts the last mantissa bit at the units place, so the integer part is the
    // truncated mantissa; for q = 1, e = 0, ulp = -63 and m = 2^63.
    mpq_class scaled = q / TwoTo(ulp);
    mpz_class m = scaled.get_num() / scaled.get_den();  // floor, q > 0
    mpq_class rest = scaled - mpq_class(m);
    // The remainder against one half decides the rounding: above it rounds up, and an exact tie
    // rounds up only an odd m, giving ties to even.
    int cmp = ::cmp(rest, mpq_class(1, 2));
    if (cmp > 0 || (cmp == 0 && mpz_odd_p(m.get_mpz_t()))) m += 1;

    // A carry out of all 64 bits, as from 64 ones, renormalizes to 2^63 one binary place higher.
    if (m == Pow2(64)) {
        m = Pow2(63);
        ulp += 1;
    }
    // Zero only when q is at most half the smallest denormal, since an exact half ties down to the
    // even 0.
    if (m == 0) return Bits{};
    // Also catches a denormal that rounded up to 2^63: with ulp = -16445 the field is -16445 + 63
    // + 16383 = 1, the smallest normal.
    if (m >= Pow2(63)) {
        long field = ulp + 63 + kExponentBias;
        if (field >= kMaxExponent) return Infinity(false);
        return Bits{false, static_cast<std::uint16_t>(field), ToU64(m)};
    }
    return Bits{false, 0, ToU64(m)};  // a denormal
}

mpq_class ExactValue(Bits bits) {
    // Inverts RoundToExtended's layout: value = mantissa * 2^(field - 16383 - 63), with field 0
    // scaled like field 1.
    long scale = bits.exponent == 0 ? kDenormalScale : bits.exponent - kExponentBias - 63;
    mpq_class v = mpq_class(FromU64(bits.mantissa)) * TwoTo(scale);
    v.canonicalize();
    return bits.negative ? mpq_class(-v) : v;
}

// Zero is handled first because RoundToExtended measures the binary size of q and needs q > 0.
Bits Nearest(const mpq_class& q) {
    if (q == 0) return Bits{};
    Bits b = RoundToExtended(abs(q));
    b.negative = q < 0;
    return b;
}

Bits FromDouble(double value) {
    // Only a NaN compares unequal to itself.
    if (value != value) throw std::invalid_argument("a NaN has no value");
    // Unlike Nearest, the sign of a zero is kept through signbit, so -0.0 gives a negative zero.
    if (value == 0) return Bits{std::signbit(value), 0, 0};
    if (std::isinf(value)) return Infinity(value < 0);
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), value);  // exact
    const Bits b = Nearest(q);
    // Every double should land exactly on an extended value; a rounding here would mean the
    // decomposition went wrong.
    if (ExactValue(b) != q) throw std::logic_error("a double did not fit the extended format");
    return b;
}

// ---------------------------------------------------------------------------------------------
// Reading

std::optional<Bits> ReadNumber(std::string_view input, Separators sep) {
    // 1. Up to the first NUL.
    std::string text(input.substr(0, input.find('\0')));

    // 2. No thousands separator anywhere, when it differs from the decimal separator.
    if (sep.thousand != sep.decimal && text.find(sep.thousand) != std::string::npos)
        return std::nullopt;

    // 3. No point anywhere, unless the point is the decimal separator.
    if (sep.decimal != '.' && text.find('.') != std::string::npos) return std::nullopt;

    // 4. The first decimal separator becomes a point.
    if (auto at = text.find(sep.decimal); at != std::string::npos) text[at] = '.';

    // 5. Characters 0..32 off both ends.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.erase(text.begin());
    while (!text.empty() && blank(text.back())) text.pop_back();

    // 6. Length.
    if (text.size() > 255) return std::nullopt;

    // 7. Syntax.
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A lone sign with nothing after it is not a number.
    if (i >= n) return std::nullopt;

    char c = text[i];
    // Any other first character makes the rest a word; only "inf" and "nan", in any case, are
    // accepted. A text such as "e5" passes here with no digits and reads as zero.
    if (!(c == '.' || IsDigit(c) || c == 'E' || c == 'e')) {
        std::string word;
        for (std::size_t k = i; k < n; ++k) word += Lower(text[k]);
        if (word == "inf") return Infinity(negative);
        // The sign read before "nan" is ignored; TheNaN always has its sign set.
        if (word == "nan") return TheNaN();
        return std::nullopt;
    }

    // Each digit remembers whether it came after the point, which decides how it moves the place
    // count P.
    struct Digit {
        int value;
        bool fraction;
    };
    std::vector<Digit> digits;
    while (i < n && IsDigit(text[i])) digits.push_back({text[i++] - '0', false});
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) digits.push_back({text[i++] - '0', true});
    }
    std::vector<int> exponentDigits;
    bool exponentNegative = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i >= n) return std::nullopt;
        if (text[i] == '+' || text[i] == '-') {
            exponentNegative = text[i] == '-';
            ++i;
        }
        while (i < n) {
            if (!IsDigit(text[i])) return std::nullopt;
            exponentDigits.push_back(text[i++] - '0');
        }
    }
    // Anything left over, such as a second point or a trailing letter, rejects the whole text.
    if (i != n) return std::nullopt;

    // Value: M from the first 28 significant digits, P the place count.
    mpz_class M = 0;
    // Value is M * 10^P; for "12.50", M = 1250 and P = -2, and for "0.05" the zero after the point
    // gives P = -1 and the 5 gives M = 5, P = -2.
    long P = 0;
    int significant = 0;
    std::vector<int> later;  // the 29th significant digit and all after it
    for (const Digit& d : digits) {
        if (significant == 0 && d.value == 0) {
            if (d.fraction) P -= 1;  // a zero after the point before any significant digit
            continue;                // a leading zero
        }
        ++significant;
        if (significant <= 28) {
            M = M * 10 + d.value;
            if (d.fraction) P -= 1;
        } else {
            // A digit beyond the 28th still moves the scale when it is before the point, but adds
            // nothing to M.
            if (!d.fraction) P += 1;
            later.push_back(d.value);
        }
    }
    if (!later.empty()) {
        bool restNonZero = false;
        for (std::size_t k = 1; k < later.size(); ++k) restNonZero = restNonZero || later[k] != 0;
        // M is rounded on its first dropped digit, with ties to even when every later dropped
        // digit is zero; M may carry to 10^28.
        if (later[0] > 5 || (later[0] == 5 && restNonZero) ||
            (later[0] == 5 && !restNonZero && mpz_odd_p(M.get_mpz_t())))
            M += 1;
    }

    long N = 0;
    for (int d : exponentDigits) {
        // Accumulation stops once N reaches 100000, so a long exponent string cannot overflow a
        // long; exponentHuge records the cut-off.
        if (N < 100000) N = N * 10 + d;
    }
    const bool exponentHuge = N >= 100000;
    if (exponentNegative) N = -N;
    long X = N + P;
    // Decimal exponents of 10000 and beyond lie outside the finite range, and those of -10000 and
    // below fall under the smallest denormal, so both are pinned to these sentinels.
    if ((exponentHuge && !exponentNegative) || X >= 10000) {
        X = 10000;
    } else if ((exponentHuge && exponentNegative) || X <= -10000) {
        X = -10000;
    }

    Bits result;
    // A zero digit string gives zero even with a huge exponent; the sign is applied afterwards, so
    // "-0" reads as negative zero and "-1e99999" as negative infinity.
    if (M == 0 || X == -10000) {
        result = Bits{};
    } else if (X == 10000) {
        result = Infinity(false);
    } else {
        mpq_class q(M);
        if (X >= 0) {
            q *= mpq_class(Pow10(static_cast<unsigned long>(X)));
        } else {
            q /= mpq_class(Pow10(static_cast<unsigned long>(-X)));
        }
        q.canonicalize();
        result = RoundToExtended(q);
    }
    result.negative = negative;
    return result;
}

std::string InvalidFloatMessage(std::string_view text) {
    return "\"" + std::string(text) + "\" is an invalid float";
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// Adds one to the last digit of a digit string; "999" becomes "1000".
std::string Increment(std::string digits) {
    // Walks left turning nines into zeros until a digit can take the carry; an all-nines string
    // grows by one leading "1".
    int k = static_cast<int>(digits.size()) - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k < 0) return "1" + digits;
    digits[k] = static_cast<char>(digits[k] + 1);
    return digits;
}

}  // namespace

std::string WriteNumber(Bits b, char decimal, FourRuleDigits mode) {
    // 1. NaN, infinity, zero.
    if (b.exponent == kMaxExponent) {
        // Only the mantissa with just the top bit set is an infinity; any other mantissa in the
        // top exponent prints as an unsigned "Nan".
        if (b.mantissa == kTopBit) return b.negative ? "-Inf" : "+Inf";
        return "Nan";
    }
    // A nonzero exponent whose mantissa lacks its explicit leading bit prints as "Nan" too.
    if (b.exponent != 0 && (b.mantissa & kTopBit) == 0) return "Nan";
    // A zero of either sign prints as "0".
    if (b.mantissa == 0) return "0";

    // 2. The exact decimal expansion: digits D = d1 d2 ..., magnitude = d1.d2... x 10^X.
    std::string D;
    long X;
    {
        long scale = b.exponent == 0 ? kDenormalScale : b.exponent - kExponentBias - 63;
        mpz_class m = FromU64(b.mantissa);
        if (scale >= 0) {
            D = mpz_class(m << static_cast<unsigned long>(scale)).get_str();
            X = static_cast<long>(D.size()) - 1;
        } else {
            // m * 2^scale = m * 5^-scale / 10^-scale
            D = mpz_class(m * Pow5(static_cast<unsigned long>(-scale))).get_str();
            // For 0.5 the scale is -64, m * 5^64 = 5 * 10^63, so D has 64 digits and X = 63 - 64 =
            // -1; dropping the zeros leaves "5".
            X = static_cast<long>(D.size()) - 1 + scale;
        }
        // The expansion ends at its last non-zero digit; only the AsTheyStand reading keeps an
        // integer's zero units as digits.
        while (D.size() > 1 && D.back() == '0' &&
               (static_cast<long>(D.size()) - 1 > X || mode != FourRuleDigits::AsTheyStand))
            D.pop_back();
    }

    // 3. More than 21 digits: round to 21, ties to even.
    if (D.size() > 21) {
        std::string keep = D.substr(0, 21);
        std::string rest = D.substr(21);
        // The first dropped digit, together with whether any later dropped digit is nonzero,
        // decides the round; an exact half rounds an odd 21st digit up.
        bool restAfterFirstNonZero = rest.find_first_not_of('0', 1) != std::string::npos;
        bool up = rest[0] > '5' || (rest[0] == '5' && restAfterFirstNonZero) ||
                  (rest[0] == '5' && !restAfterFirstNonZero && (keep[20] - '0') % 2 == 1);
        if (up) {
            keep = Increment(keep);
            // A carry from 21 nines yields 22 characters ending in a zero; dropping it and raising
            // X keeps the value.
            if (keep.size() > 21) {
                keep.pop_back();
                X += 1;
            }
        }
        D = keep;
    }

    // 4. More than 15 digits: round to 15.
    if (D.size() > 15) {
        std::string s = D;
        if (mode == FourRuleDigits::TrailingZerosDropped) {
            while (s.size() > 1 && s.back() == '0') s.pop_back();
        }
        // Rounding half up on the 16th digit, except that a 16th digit of 4 rounds up only when
        // the 17th through third-to-last digits are all nines and the second-to-last is 8 or 9,
        // and s has at least 19 digits.
        bool up = D[15] >= '5';
        if (D[15] == '4' && s.size() >= 19) {
            bool nines = true;  // the 17th digit to the third-to-last
            for (std::size_t k = 16; k <= s.size() - 3; ++k) nines = nines && s[k] == '9';
            char second = s[s.size() - 2];
            up = nines && (second == '8' || second == '9');
        }
        std::string keep = D.substr(0, 15);
        if (up) {
            keep = Increment(keep);
            // A carry through fifteen nines gives 10^15, written as the single digit 1 one decade
            // higher.
            if (keep.size() > 15) {
                keep = "1";
                X += 1;
            }
        }
        D = keep;
    }

    // 5. No trailing zeros.
    while (D.size() > 1 && D.back() == '0') D.pop_back();

    // 6.-8. Layout.
    std::string out = b.negative ? "-" : "";
    // Scientific form outside 1e-5 .. 1e14: 10^15 writes "1E15" and 10^-6 writes "1E-6".
    if (X >= 15 || X <= -6) {
        out += D[0];
        if (D.size() > 1) {
            out += decimal;
            out += D.substr(1);
        }
        out += 'E';
        if (X < 0) out += '-';
        out += std::to_string(X < 0 ? -X : X);
    } else if (X >= 0) {
        // Integer digits run down to the units, padded with zeros where D is shorter, so D = "12"
        // with X = 3 writes "1200".
        for (long k = 0; k <= X; ++k) out += k < static_cast<long>(D.size()) ? D[k] : '0';
        if (static_cast<long>(D.size()) > X + 1) {
            out += decimal;
            out += D.substr(static_cast<std::size_t>(X + 1));
        }
    } else {
        out += '0';
        out += decimal;
        // X = -3 with D = "25" writes "0.0025", with two zeros between the separator and the
        // digits.
        out += std::string(static_cast<std::size_t>(-X - 1), '0');
        out += D;
    }
    return out;
}

}  // namespace zenovar::reference
