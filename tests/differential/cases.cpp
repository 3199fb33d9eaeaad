// SPDX-License-Identifier: MIT
#include "cases.h"

#include <mpfr.h>

namespace zenovar::cases {

using reference::Bits;
using reference::Separators;

namespace {

// Draws from [0, n) by taking rng() modulo n; n of zero yields 0 instead of dividing by zero.
std::uint64_t Below(Rng& rng, std::uint64_t n) { return n == 0 ? 0 : rng() % n; }
// Inclusive on both ends: Int(rng, 0, 99) calls Below with n = 100 and gives one of 100 values; hi
// must not be below lo.
int Int(Rng& rng, int lo, int hi) {
    return lo + static_cast<int>(Below(rng, static_cast<std::uint64_t>(hi - lo + 1)));
}
// True for percent of the 100 outcomes of Int(rng, 0, 99): 30 is true on 0..29, 0 is never true
// and 100 always is.
bool Chance(Rng& rng, int percent) { return Int(rng, 0, 99) < percent; }
template <class T, std::size_t N>
const T& Pick(Rng& rng, const T (&items)[N]) {
    // The array is taken by reference, so N is its element count and Below keeps the index inside
    // it.
    return items[Below(rng, N)];
}

// With firstNonZero the first digit comes from 1..9, so the string has no leading zero; n of zero
// gives an empty string either way.
std::string Digits(Rng& rng, int n, bool firstNonZero = false) {
    std::string s;
    for (int k = 0; k < n; ++k)
        s += static_cast<char>('0' + Int(rng, (k == 0 && firstNonZero) ? 1 : 0, 9));
    return s;
}

// An exact big-integer power, so the rational helpers below carry no rounding.
mpz_class Pow(unsigned long base, unsigned long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), base, n);
    return r;
}

// Negative exponents become 1 over 10^-e; a GMP rational built from a numerator and a denominator
// must be canonicalized before arithmetic or comparisons.
mpq_class TenTo(long e) {
    mpq_class r = e >= 0 ? mpq_class(Pow(10, e)) : mpq_class(mpz_class(1), Pow(10, -e));
    r.canonicalize();
    return r;
}

// Built the same way as TenTo for powers of two; TwoTo(-3) is 1/8.
mpq_class TwoTo(long e) {
    mpq_class r = e >= 0 ? mpq_class(Pow(2, e)) : mpq_class(mpz_class(1), Pow(2, -e));
    r.canonicalize();
    return r;
}

// The next extended value up in magnitude (finite, sign kept).
Bits NextUp(Bits b) {
    // Exponent zero holds the denormals, whose mantissa lacks the top bit; stepping past kTopBit -
    // 1 lands on exponent 1 with only the top bit set, the smallest normal.
    if (b.exponent == 0) {
        if (b.mantissa == reference::kTopBit - 1) return Bits{b.negative, 1, reference::kTopBit};
        ++b.mantissa;
        return b;
    }
    // A full mantissa carries into the exponent and restarts at the explicit top bit; from
    // exponent 0x7FFE this reaches the top exponent, which Step rejects.
    if (b.mantissa == ~std::uint64_t{0})
        return Bits{b.negative, static_cast<std::uint16_t>(b.exponent + 1), reference::kTopBit};
    ++b.mantissa;
    return b;
}

Bits NextDown(Bits b) {
    // Zero, with exponent and mantissa both 0, has nothing below it and stays as it is.
    if (b.exponent == 0) {
        if (b.mantissa > 0) --b.mantissa;
        return b;
    }
    // The lowest mantissa of a binade steps down to the previous binade's all-ones mantissa, or,
    // from exponent 1, to the largest denormal, kTopBit - 1.
    if (b.mantissa == reference::kTopBit) {
        if (b.exponent == 1) return Bits{b.negative, 0, reference::kTopBit - 1};
        return Bits{b.negative, static_cast<std::uint16_t>(b.exponent - 1), ~std::uint64_t{0}};
    }
    --b.mantissa;
    return b;
}

}  // namespace

// Positive steps walk away from zero and negative steps toward it; a value with the top exponent
// is returned untouched, and a walk that runs into the top exponent gives back x, so a finite x
// stays finite.
Bits Step(Bits x, int steps) {
    Bits b = x;
    if (b.exponent == reference::kMaxExponent) return x;
    for (; steps > 0; --steps) b = NextUp(b);
    for (; steps < 0; ++steps) b = NextDown(b);
    if (b.exponent >= reference::kMaxExponent) return x;
    return b;
}

namespace {

Bits RandomFinite(Rng& rng) {
    Bits b;
    b.negative = Chance(rng, 50);
    // About one draw in ten is a denormal or zero: the random mantissa is shifted right by 1 to 63
    // bits, which clears its top bit.
    if (Chance(rng, 10)) {
        b.exponent = 0;
        b.mantissa = rng() >> Int(rng, 1, 63);
    } else {
        // Otherwise the exponent covers 1..0x7FFE and the top bit is forced on, giving a normal
        // value.
        b.exponent = static_cast<std::uint16_t>(Int(rng, 1, 0x7FFE));
        b.mantissa = rng() | reference::kTopBit;
    }
    return b;
}

// Replaces the decimal point by the settings' separator most of the time, and wraps the text
// in blanks or tabs now and then.
std::string Localize(Rng& rng, std::string text, Separators sep) {
    // Only the first '.' is replaced; the other 15 percent keep the point even when the settings'
    // decimal separator is another character.
    if (Chance(rng, 85)) {
        if (auto at = text.find('.'); at != std::string::npos) text[at] = sep.decimal;
    }
    if (Chance(rng, 15)) {
        // Besides blanks and tabs, the pads include line breaks and control bytes, placed before,
        // after or on both sides.
        static const char* const pads[] = {" ", "\t", "\t\t", "\n", "\r\n", " \t", "\x01", "\x1f"};
        if (Chance(rng, 50)) text = std::string(Pick(rng, pads)) + text;
        if (Chance(rng, 50)) text += Pick(rng, pads);
    }
    return text;
}

std::string Sign(Rng& rng) {
    // Two empty entries out of four: half the texts are unsigned, a quarter get '+' and a quarter
    // '-'.
    static const char* const signs[] = {"", "", "+", "-"};
    return Pick(rng, signs);
}

// Changes the last digit of the mantissa of "d.ddd...e<x>" by delta (-1, 0, 1), as a string.
std::string Bump(std::string text, int delta) {
    // Without an 'e' the last character is bumped. No carry is done, so a 9 is not raised and a 0
    // not lowered: "1.234e5" with delta 1 becomes "1.235e5", while "1.239e5" stays as it is.
    auto e = text.find('e');
    std::size_t last = (e == std::string::npos ? text.size() : e) - 1;
    if (delta > 0 && text[last] < '9') text[last] = static_cast<char>(text[last] + 1);
    if (delta < 0 && text[last] > '0') text[last] = static_cast<char>(text[last] - 1);
    return text;
}

// Any part may come out empty, so texts such as "", "+." or "-e+" appear alongside ordinary
// numbers, with runs of leading zeros and long digit strings now and then.
std::string ShapedNumber(Rng& rng) {
    std::string t = Sign(rng);
    if (Chance(rng, 20)) t += std::string(Int(rng, 1, Chance(rng, 10) ? 60 : 4), '0');
    t += Digits(rng, Int(rng, 0, Chance(rng, 20) ? 40 : 8));
    if (Chance(rng, 70)) {
        t += '.';
        if (Chance(rng, 30)) t += std::string(Int(rng, 1, Chance(rng, 10) ? 80 : 6), '0');
        t += Digits(rng, Int(rng, 0, Chance(rng, 20) ? 40 : 8));
    }
    if (Chance(rng, 50)) {
        t += Chance(rng, 50) ? 'e' : 'E';
        static const char* const esigns[] = {"", "+", "-"};
        t += Pick(rng, esigns);
        // n is drawn before the branch but used only when the exponent is raw digits, where n of
        // zero leaves the exponent marker with no digits after it.
        int n = Int(rng, 0, 6);
        if (Chance(rng, 60)) {
            t += std::to_string(Int(rng, 0, 5000));
        } else {
            t += Digits(rng, n);
        }
    }
    return t;
}

// Twenty-eight digits with a nonzero lead, then a 29th digit that is 4, 5 or 6 in 60 percent of
// draws, then one of five tails: none, zeros only, zeros ending in a 1, random digits, or a single
// nonzero digit among zeros.
std::string TwentyNineDigits(Rng& rng) {
    std::string d = Digits(rng, 28, true);
    d += static_cast<char>('0' + (Chance(rng, 60) ? Int(rng, 4, 6) : Int(rng, 0, 9)));
    switch (Int(rng, 0, 4)) {
        case 0:
            break;
        case 1:
            d += std::string(Int(rng, 1, 30), '0');
            break;
        case 2:
            d += std::string(Int(rng, 0, 30), '0') + "1";
            break;
        case 3:
            d += Digits(rng, Int(rng, 1, 20));
            break;
        case 4:
            d += std::string(Int(rng, 0, 5), '0') + Digits(rng, 1, true) +
                 std::string(Int(rng, 0, 5), '0');
            break;
    }
    // Where the point goes: inside, after all digits, or in front behind zeros.
    std::string t;
    // Case 1 may put the point at either end, as in ".123" or "123."; case 3 adds leading zeros
    // and ends the integer with a point.
    switch (Int(rng, 0, 3)) {
        case 0:
            t = d;
            break;
        case 1: {
            std::size_t at = Below(rng, d.size() + 1);
            t = d.substr(0, at) + "." + d.substr(at);
            break;
        }
        case 2:
            t = "0." + std::string(Int(rng, 0, 10), '0') + d;
            break;
        case 3:
            t = std::string(Int(rng, 1, 5), '0') + d + ".";
            break;
    }
    if (Chance(rng, 60)) t += "e" + std::to_string(Int(rng, -4990, 4960));
    return Sign(rng) + t;
}

// The mantissa may be empty, a short integer, carry up to 40 fraction digits, or be replaced by a
// small value such as "0.0003".
std::string ClampExponent(Rng& rng) {
    std::string m = Chance(rng, 30) ? "" : Digits(rng, Int(rng, 1, 5), true);
    if (Chance(rng, 50)) m += "." + Digits(rng, Int(rng, 0, 40));
    if (Chance(rng, 20))
        m = "0." + std::string(Int(rng, 0, 60), '0') + Digits(rng, Int(rng, 1, 3), true);
    long n;
    switch (Int(rng, 0, 3)) {
        case 0:
            n = Int(rng, 9950, 10060);
            break;
        case 1:
            n = Int(rng, 99990, 100010);
            break;
        case 2:
            n = Int(rng, 4900, 4990);
            break;
        default:
            n = Int(rng, 999990, 1000010);
            break;
    }
    std::string e = std::to_string(n);
    // Leading zeros lengthen the exponent text without changing its value, while appended digits
    // make it far larger.
    if (Chance(rng, 20)) e = std::string(Int(rng, 1, 30), '0') + e;
    if (Chance(rng, 10)) e += Digits(rng, Int(rng, 1, 40));
    // The exponent sign is '-' half the time, '+' a quarter and absent a quarter.
    return Sign(rng) + m + (Chance(rng, 50) ? "e" : "E") +
           (Chance(rng, 50)   ? "-"
            : Chance(rng, 50) ? "+"
                              : "") +
           e;
}

std::string Halfway(Rng& rng) {
    mpq_class mid;
    int digits;
    if (Chance(rng, 50)) {
        // An exact tie that fits 28 digits: (2m+1) * 2^(k-1) with small k.
        mpz_class m = mpz_class(static_cast<unsigned long>(rng() | reference::kTopBit));
        long k = Int(rng, -11, 28);
        // m has its top bit set, so (2m+1)·2^(k-1) equals (m + 1/2)·2^k, halfway between the
        // 64-bit significands m and m + 1 at scale 2^k.
        mid = mpq_class(m * 2 + 1) * TwoTo(k - 1);
        mid.canonicalize();
        digits = 28;
    } else {
        // Near a tie anywhere, denormals included.
        Bits b = RandomFinite(rng);
        // The sign is cleared because DecimalText needs a positive value, and a zero mantissa
        // becomes 1, making b the smallest denormal instead of zero.
        b.negative = false;
        if (b.mantissa == 0) b.mantissa = 1;
        Bits n = NextUp(b);
        // When b is the largest finite value, NextUp reaches the top exponent; n then falls back
        // to b and the midpoint is b itself.
        if (n.exponent >= reference::kMaxExponent) n = b;
        mid = (reference::ExactValue(b) + reference::ExactValue(n)) / 2;
        digits = Int(rng, 20, 32);
    }
    // DecimalText truncates, so mid is cut toward zero at the chosen digit count before the bump.
    std::string t = DecimalText(mid, digits);
    t = Bump(t, Int(rng, -1, 1));
    // Zeros inserted before the 'e' leave the value unchanged; a 1 after them raises it by less
    // than one unit of the last kept digit.
    if (Chance(rng, 20)) {
        auto e = t.find('e');
        t.insert(e, std::string(Int(rng, 1, 10), '0') + (Chance(rng, 50) ? "1" : ""));
    }
    return Sign(rng) + t;
}

// Texts at the extremes of the extended range: the smallest denormal 2^-16445 with half and one
// and a half of it, half a denormal below the smallest normal 2^-16382, the largest finite value,
// and two points above it.
std::string Edge(Rng& rng) {
    const mpq_class smallest = TwoTo(-16445);
    const mpq_class largest = reference::ExactValue(Bits{false, 0x7FFE, ~std::uint64_t{0}});
    const mpq_class normalMin = TwoTo(-16382);
    mpq_class q;
    switch (Int(rng, 0, 6)) {
        case 0:
            q = smallest / 2;
            break;
        case 1:
            q = smallest;
            break;
        case 2:
            q = smallest * 3 / 2;
            break;
        case 3:
            q = normalMin - smallest / 2;
            break;
        case 4:
            q = largest;
            break;
        case 5:
            q = largest + TwoTo(reference::kExponentBias - 64);
            break;  // half a unit above the largest
        default:
            // Twice the offset of case 5, so one unit above the largest finite value.
            q = largest + TwoTo(reference::kExponentBias - 63);
            break;
    }
    // Eighteen to 34 truncated digits, with the last moved by up to one, so the text can fall on
    // either side of each edge.
    std::string t = DecimalText(q, Int(rng, 18, 34));
    return Sign(rng) + Bump(t, Int(rng, -1, 1));
}

std::string Word(Rng& rng) {
    // "inf" and "nan" are listed twice, each coming up 2 times in 16; the rest are near-misses
    // such as "infx" or "i nf".
    static const char* const words[] = {"inf",  "nan",  "inf",  "nan",      "in",   "na",
                                        "infx", "nanx", "i nf", "infinity", "nan0", "+inf",
                                        "-nan", "info", "ifn",  "n"};
    std::string w = Pick(rng, words);
    // Each letter is upper-cased with even odds, and the sign added afterwards can stack on a
    // listed one, as in "-+inf".
    for (char& c : w) {
        if (c >= 'a' && c <= 'z' && Chance(rng, 50)) c = static_cast<char>(c - 'a' + 'A');
    }
    return Sign(rng) + w;
}

std::string RandomBytes(Rng& rng) {
    static const char alphabet[] =
        "0123456789.,eE+- \t\n\r\x01\x1f\x7f\xa0\xff"
        "infaINFA'\xc2";
    // Five percent of texts are 240..270 bytes long, the rest 0..12.
    int n = Chance(rng, 5) ? Int(rng, 240, 270) : Int(rng, 0, 12);
    std::string t;
    // sizeof alphabet - 1 leaves out the literal's terminating null, so a null byte appears only
    // through the insertion below.
    for (int k = 0; k < n; ++k) t += alphabet[Below(rng, sizeof alphabet - 1)];
    if (Chance(rng, 5)) t.insert(Below(rng, t.size() + 1), 1, '\0');
    return t;
}

std::string LongText(Rng& rng) {
    // 250 to 262 digits, half the time with one replaced by a point, between tab or newline pads
    // drawn independently.
    int n = Int(rng, 250, 262);
    std::string t = Digits(rng, n);
    if (Chance(rng, 50)) t[Below(rng, t.size())] = '.';
    static const char* const pads[] = {"", "\t", "\t\t\t", "\n\n"};
    return std::string(Pick(rng, pads)) + t + Pick(rng, pads);
}

}  // namespace

const std::vector<Separators>& SeparatorPairs() {
    // Each pair names the decimal separator first, as english {'.', ','} does below; the list
    // includes pairs with both separators equal and decimal separators 'e', '+' and a blank.
    static const std::vector<Separators> pairs = {
        {',', ' '},  {'.', ','},  {',', '.'}, {'.', ' '}, {',', ','}, {'.', '.'},
        {',', '\''}, {'.', '\''}, {',', '-'}, {' ', ','}, {'e', ' '}, {'+', ' '},
    };
    return pairs;
}

// Writes q as "d.ddd...e<x>" with exactly digits significant digits, truncated toward zero; q must
// be positive, since no power of ten lies at or below zero and the first loop would not end.
std::string DecimalText(const mpq_class& q, int digits) {
    // The difference of the digit counts of numerator and denominator is within one of the decimal
    // exponent; the two loops settle it so that 10^e10 <= q < 10^(e10+1).
    long e10 = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 10)) -
               static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 10));
    while (q < TenTo(e10)) --e10;
    while (q >= TenTo(e10 + 1)) ++e10;
    // Scaling by 10^(digits-1-e10) leaves exactly digits integer digits: q = 1234.5 with digits 3
    // has e10 = 3, scaled is 123.45, n is 123 and the text is "1.23e3".
    mpq_class scaled = q * TenTo(digits - 1 - e10);
    mpz_class n = scaled.get_num() / scaled.get_den();
    std::string d = n.get_str();
    return d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(e10);
}

std::string ReadText(Rng& rng, Separators sep) {
    // Ten equally likely kinds, with plain shaped numbers taking two of them; every kind except
    // the random bytes is then localized to sep.
    switch (Int(rng, 0, 9)) {
        case 0:
        case 1:
            return Localize(rng, ShapedNumber(rng), sep);
        case 2:
            return Localize(rng, TwentyNineDigits(rng), sep);
        case 3:
            return Localize(rng, ClampExponent(rng), sep);
        case 4:
            return Localize(rng, Halfway(rng), sep);
        case 5:
            return Localize(rng, Edge(rng), sep);
        case 6:
            return Localize(rng, Word(rng), sep);
        case 7:
            return RandomBytes(rng);
        case 8:
            return Localize(rng, LongText(rng), sep);
        default: {
            // A separator pair's own characters in odd places.
            std::string t = ShapedNumber(rng);
            // One thousand or decimal separator character, inserted anywhere including at either
            // end.
            std::string extra(1, Chance(rng, 50) ? sep.thousand : sep.decimal);
            t.insert(Below(rng, t.size() + 1), extra);
            return Localize(rng, t, sep);
        }
    }
}

Bits WriteValue(Rng& rng) {
    const Separators english{'.', ','};
    // Eight kinds: random finite values, shifted mantissas, special encodings, and values read
    // from chosen decimal texts with english separators and then stepped a few units.
    switch (Int(rng, 0, 7)) {
        case 0:
            return RandomFinite(rng);
        case 1: {
            Bits b;
            b.negative = Chance(rng, 50);
            // Only sign and mantissa are set here; the shift by 1 to 63 bits clears the top bit of
            // the mantissa.
            b.mantissa = rng() >> Int(rng, 1, 63);
            return b;
        }
        case 2: {
            Bits b;
            b.negative = Chance(rng, 50);
            switch (Int(rng, 0, 4)) {
                case 0:
                    b.exponent = reference::kMaxExponent;
                    b.mantissa = rng();
                    break;  // NaNs, infinities
                case 1:
                    b.exponent = reference::kMaxExponent;
                    b.mantissa = reference::kTopBit;
                    break;  // infinity
                case 2:
                    b.exponent = static_cast<std::uint16_t>(Int(rng, 1, 0x7FFE));
                    b.mantissa = rng() >> 1;
                    break;  // unnormal
                case 3:
                    b.exponent = 0;
                    b.mantissa = rng() | reference::kTopBit;
                    break;  // pseudo-denormal
                default:
                    b.exponent = 0;
                    b.mantissa = 0;
                    break;  // zero
            }
            return b;
        }
        case 3: {
            // 16th digit 4 followed by nines.
            std::string t = Digits(rng, 15, true) + "4" + std::string(Int(rng, 1, 7), '9');
            if (Chance(rng, 50)) t += Chance(rng, 50) ? "8" : "9";
            t += Digits(rng, Int(rng, 0, 6));
            // Seventy percent of exponents stay within -30..30; the rest reach far toward both
            // ends of the range.
            int e = Chance(rng, 70) ? Int(rng, -30, 30) : Int(rng, -4940, 4900);
            Bits x = *reference::ReadNumber(t + "e" + std::to_string(e), english);
            // The read value is moved up to three units either way by Step, which keeps a finite
            // value finite.
            return Step(x, Int(rng, -3, 3));
        }
        case 4: {
            // Ties at the 21st digit: m * 2^-j with m * 5^j of exactly 22 digits, m odd.
            for (int attempt = 0; attempt < 100; ++attempt) {
                // lo = ceil(10^21 / 5^j) and hi = floor((10^22 - 1) / 5^j) bound m so that m·5^j,
                // the digits of m/2^j = m·5^j/10^j, numbers 22; hi is capped at 2^64 - 1 so m fits
                // the significand. For j = 1 or 2, lo (2·10^20 or 4·10^19) exceeds the cap of
                // about 1.8·10^19 and the attempt is skipped.
                unsigned long j = static_cast<unsigned long>(Int(rng, 1, 45));
                mpz_class lo = (Pow(10, 21) + Pow(5, j) - 1) / Pow(5, j);
                mpz_class hi = (Pow(10, 22) - 1) / Pow(5, j);
                mpz_class cap = Pow(2, 64) - 1;
                if (hi > cap) hi = cap;
                if (lo > hi) continue;
                mpz_class span = hi - lo + 1;
                // r comes from a 63-bit draw modulo span, so m lands anywhere in [lo, hi].
                mpz_class r = mpz_class(static_cast<unsigned long>(rng() >> 1)) % span;
                mpz_class m = lo + r;
                // An even m moves to its odd neighbour inside the range; the check after it drops
                // the attempt when lo equals hi and that single m is even.
                if (mpz_even_p(m.get_mpz_t())) m += (m < hi) ? 1 : -1;
                if (m < lo || m > hi) continue;
                // m × 2^-j, exactly an extended value.
                Bits v = reference::Nearest(mpq_class(m) / TwoTo(static_cast<long>(j)));
                v.negative = Chance(rng, 50);
                return v;
            }
            // After 100 failed attempts the value 0.5 is used.
            return reference::FromDouble(0.5);
        }
        case 5: {
            // Around powers of ten and the 15-digit rounding boundary below them.
            int p = Int(rng, -8, 17);
            std::string t = Chance(rng, 50) ? "1e" + std::to_string(p)
                                            : "9.999999999999995e" + std::to_string(p - 1);
            Bits x = *reference::ReadNumber(t, english);
            return Step(x, Int(rng, -3, 3));
        }
        case 6: {
            // Random short decimals: the digits after the 15th decide.
            std::string t = Digits(rng, 15, true);
            static const char* const tails[] = {"5",    "4",       "49", "50", "51",
                                                "4999", "5000001", "0",  ""};
            t += Pick(rng, tails);
            int e = Chance(rng, 70) ? Int(rng, -25, 25) : Int(rng, -4950, 4930);
            Bits x = *reference::ReadNumber(t + "e" + std::to_string(e), english);
            return Step(x, Int(rng, -2, 2));
        }
        default: {
            // Integers, some with trailing zeros.
            std::uint64_t m = rng() >> Int(rng, 0, 40);
            if (Chance(rng, 50)) m = m / 10 * 10;
            // The 64-bit m enters the big integer as two 32-bit halves, since an unsigned long may
            // hold only 32 bits.
            mpz_class exact = static_cast<unsigned long>(m >> 32);
            exact = (exact << 32) + static_cast<unsigned long>(m & 0xFFFFFFFFu);
            return reference::Nearest(mpq_class(exact));
        }
    }
}

// Draws up to 400·count candidates and keeps those whose text under UnitsDropped differs from the
// text under AsTheyStand or TrailingZerosDropped; the result may hold fewer than count values, and
// duplicates are kept.
std::vector<Bits> FourRuleAmbiguousValues(Rng& rng, int count) {
    std::vector<Bits> found;
    const Separators english{'.', ','};
    for (int attempt = 0; attempt < 400 * count && static_cast<int>(found.size()) < count;
         ++attempt) {
        Bits x;
        if (Chance(rng, 30)) {
            // Integers below 2^64 whose units are zeros: ...4 9 8 0 and the like.
            std::string t = Digits(rng, 15, true) + "4" + std::string(Int(rng, 1, 3), '9') +
                            (Chance(rng, 50) ? "8" : "9") + std::string(Int(rng, 1, 2), '0');
            // Integer texts of 19 to 22 digits: 15 with a nonzero lead, a 4, one to three nines,
            // an 8 or 9, and one or two zeros.
            auto v = reference::ReadNumber(t, english);
            x = *v;
        } else {
            // A 4 at the 16th digit, up to four nines, a nonzero digit and trailing zeros, then
            // scaled by 10^-20..10^20 and stepped up to four units.
            std::string t = Digits(rng, 15, true) + "4" + std::string(Int(rng, 1, 4), '9') +
                            static_cast<char>('0' + Int(rng, 1, 9)) +
                            std::string(Int(rng, 1, 4), '0');
            int e = Int(rng, -20, 20);
            x = Step(*reference::ReadNumber(t + "e" + std::to_string(e), english), Int(rng, -4, 4));
        }
        // All three writes use the point as separator, so only the digit rule differs between
        // them.
        const std::string a =
            reference::WriteNumber(x, '.', reference::FourRuleDigits::UnitsDropped);
        if (a != reference::WriteNumber(x, '.', reference::FourRuleDigits::AsTheyStand) ||
            a != reference::WriteNumber(x, '.', reference::FourRuleDigits::TrailingZerosDropped))
            found.push_back(x);
    }
    return found;
}

std::string TypedText(Rng& rng) {
    // One to 12 digits, half the time with a comma anywhere, including first or last, as in ",25"
    // or "25,".
    int n = Int(rng, 1, 12);
    // One text in ten is 1 to 3 zeros followed by n - 3 digits, at least one; the rest have a
    // nonzero lead 80 percent of the time.
    std::string d = Chance(rng, 10) ? std::string(Int(rng, 1, 3), '0') +
                                          Digits(rng, n, true).substr(0, std::max(1, n - 3))
                                    : Digits(rng, n, Chance(rng, 80));
    if (d.size() > 12) d.resize(12);
    if (Chance(rng, 50)) {
        std::size_t at = Below(rng, d.size() + 1);
        d.insert(at, ",");
    }
    return d;
}

namespace {

// A typed text (at most 12 digits, decimal comma) for the positive rational q, truncated, with
// the last digit moved by delta when that still gives a typed text.
std::string TypedFromRational(const mpq_class& q, int delta) {
    // Worked: q = 1234.5 with delta 1 gives "1.23450000000e3", d is 123450000000, n becomes
    // 123450000001 and the result is "1234,50000001".
    if (q <= 0) return "0";
    std::string t = DecimalText(q, 12);  // d.ddddddddddde<x>
    long e = std::stol(t.substr(t.find('e') + 1));
    std::string d = t.substr(0, 1) + t.substr(2, 11);
    mpz_class n(d);
    n += delta;
    if (n <= 0) return "0";
    d = n.get_str();
    if (d.size() > 12) {  // 999999999999 + 1
        d.resize(12);
        e += 1;
    }
    // From e of 11 up the 12 digits are returned as they stand, with no comma.
    if (e >= 11) return d;  // too large for fractions: the integer digits only
    if (e >= 0) {
        std::string r = d.substr(0, e + 1) + "," + d.substr(e + 1);
        return r;
    }
    // Below one the text is "0," plus -e-1 zeros and the digits, cut from the right to 12 digits
    // counting the leading 0: e = -3 with d = 123456789012 gives "0,00123456789"; for e of -12 or
    // less only zeros remain.
    std::string zeros(static_cast<std::size_t>(-e - 1), '0');
    std::string r = "0," + zeros + d;
    // Keep to 12 digits.
    std::size_t digits = 1 + zeros.size() + d.size();
    if (digits > 12) r.resize(r.size() - (digits - 12));
    return r;
}

// Reads the typed text with a point for the comma and returns the double nearest its exact
// extended value as an exact rational.
mpq_class Rational(const std::string& typed) {
    std::string t = typed;
    for (char& c : t) {
        if (c == ',') c = '.';
    }
    auto v = reference::ReadNumber(t, Separators{'.', ','});
    // The nearest double: it only steers the boundary search.
    mpfr_t nearest;
    // A 53-bit MPFR value rounded to nearest gives the double nearest the exact value, and
    // assigning that double to a GMP rational keeps it exactly.
    mpfr_init2(nearest, 53);
    mpfr_set_q(nearest, reference::ExactValue(*v).get_mpq_t(), MPFR_RNDN);
    mpq_class q;
    q = mpfr_get_d(nearest, MPFR_RNDN);
    mpfr_clear(nearest);
    return q;
}

}  // namespace

SolveInput SolverCase(Rng& rng) {
    static const int odd[] = {-1, 5, 100, -2};
    // Eight percent of positions come from odd, values outside 0..4 such as -1 or 100.
    auto position = [&] { return Chance(rng, 8) ? Pick(rng, odd) : Int(rng, 0, 4); };
    // Sixty percent of cases are two random typed texts at random positions; the rest pair values
    // near the boundaries below.
    if (Chance(rng, 60)) {
        int p1 = position(), p2 = position();
        return SolveInput{p1, p2, TypedText(rng), TypedText(rng)};
    }
    // At the fault boundaries.
    int pair = Int(rng, 0, 8);
    std::string a, b;
    int qa, qb;
    static const char* const angles[] = {"0",
                                         "90",
                                         "180",
                                         "270",
                                         "360",
                                         "89,9999999999",
                                         "90,0000000001",
                                         "179,999999999",
                                         "180,000000001",
                                         "0,0000000001",
                                         "45",
                                         "360,000000001",
                                         "540",
                                         "0,",
                                         ",0",
                                         "00"};
    static const char* const zeros[] = {"0", "0,0", ",", "0,", "000", "0,000000000001"};
    // A fifth of first values are spellings of zero, and a value with no nonzero digit is redrawn
    // half the time.
    std::string v0 = Chance(rng, 20) ? std::string(Pick(rng, zeros)) : TypedText(rng);
    if (v0.find_first_of("123456789") == std::string::npos && Chance(rng, 50)) v0 = TypedText(rng);
    const mpq_class V = Rational(v0);
    int delta = Int(rng, -2, 2);
    switch (pair) {
        case 0:
            qa = 0;
            qb = 2;
            a = v0;
            // Cases 0 to 2 derive b from V, truncate it to a typed text and move its last digit by
            // delta, so b lies on or up to two units beside the derived value.
            b = TypedFromRational(V * 2 / mpq_class(98, 10), delta);
            break;
        case 1:
            qa = 0;
            qb = 3;
            a = v0;
            b = TypedFromRational(V * V / mpq_class(98, 10), delta);
            break;
        case 2:
            qa = 0;
            qb = 4;
            a = v0;
            b = TypedFromRational(V * V / mpq_class(196, 10), delta);
            break;
        case 3:
            qa = 1;
            qb = 2;
            // Angle texts hold listed whole values, values one last digit beside some of them, and
            // spellings such as "0,", ",0" and "00".
            a = Pick(rng, angles);
            b = Chance(rng, 30) ? Pick(rng, zeros) : TypedText(rng);
            break;
        case 4:
            qa = 1;
            qb = 3;
            a = Pick(rng, angles);
            b = Chance(rng, 30) ? Pick(rng, zeros) : TypedText(rng);
            break;
        case 5:
            qa = 1;
            qb = 4;
            a = Pick(rng, angles);
            b = Chance(rng, 30) ? Pick(rng, zeros) : TypedText(rng);
            break;
        case 6:
            qa = 2;
            qb = 3;
            a = Chance(rng, 50) ? Pick(rng, zeros) : TypedText(rng);
            b = Chance(rng, 50) ? Pick(rng, zeros) : TypedText(rng);
            break;
        case 7:
            qa = 3;
            qb = 4;
            a = Chance(rng, 50) ? Pick(rng, zeros) : TypedText(rng);
            b = Chance(rng, 50) ? Pick(rng, zeros) : TypedText(rng);
            break;
        default: {
            static const char* const speeds[] = {"7910",          "7909,99999999", "7910,00000001",
                                                 "11200",         "11199,9999999", "16650",
                                                 "16649,9999999", "16650,0000001", "7909,999"};
            qa = 0;
            qb = 1;
            // Position 0 takes a text from speeds, each at or one last digit beside a few listed
            // values; position 1 takes an angle.
            a = Pick(rng, speeds);
            b = Pick(rng, angles);
            break;
        }
    }
    // Half the cases swap positions and texts together, so each pair is tried in both orders.
    if (Chance(rng, 50)) return SolveInput{qa, qb, a, b};
    return SolveInput{qb, qa, b, a};
}

SolveInput PastedSolverCase(Rng& rng) {
    static const char* const special[] = {
        "Inf", "-Inf",    "Nan",   "-nan", "1e3000",    "1e2466", "1e2467",   "1e-4940",  "-5",
        "-0",  "0",       "1,5",   "1.5",  " 1",        "1e4932", "1,1e4932", "-1e-4951", "9,8",
        "2",   "1e-2470", "1e-20", "1e20", "3,6e-4951", "-45",    "1e19"};
    static const int positions[] = {0, 1, 2, 3, 4, -1};
    const Separators russian{',', ' '};
    // Positions are drawn independently and may be equal or -1; texts are special spellings half
    // the time, otherwise typed texts or ReadText output with the russian separators.
    auto text = [&] {
        return Chance(rng, 50)   ? std::string(Pick(rng, special))
               : Chance(rng, 50) ? TypedText(rng)
                                 : ReadText(rng, russian);
    };
    return SolveInput{Pick(rng, positions), Pick(rng, positions), text(), text()};
}

}  // namespace zenovar::cases
