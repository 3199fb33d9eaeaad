// SPDX-License-Identifier: MIT
#include "reference_school.h"

#include <algorithm>
#include <cstddef>

#include <gmpxx.h>

#include "reference_solver.h"

namespace zenovar::reference {

namespace {

// ---- Rounding on exact rationals --------------------------------------------------------------

mpz_class PowerOfTen(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// 10^n as a rational, for any sign of n.
mpq_class TenTo(long n) {
    // Negative n gives the reciprocal 1 / 10^−n, so the result is always exact. For example,
    // TenTo(-3) is 1/1000.
    if (n >= 0) return mpq_class(PowerOfTen(static_cast<unsigned long>(n)));
    return mpq_class(mpz_class(1), PowerOfTen(static_cast<unsigned long>(-n)));
}

// Writes n in Unicode superscript digits, with a superscript minus for negative n. For example,
// -12 gives "⁻¹²". Each digit of the absolute value indexes the glyph table.
std::string Superscripted(long n) {
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = n < 0 ? "⁻" : "";
    for (const char c : std::to_string(n < 0 ? -n : n)) text += kDigits[c - '0'];
    return text;
}

}  // namespace

namespace {

// A program text rounded to `digits` digits: sign, digit string (trailing zeros only when the
// value changed), decimal exponent of the first digit, whether it changed. Words give nullopt.
struct Rounded {
    bool negative = false;
    std::string digits;
    long x = 0;
    bool changed = false;
};

// Returns nullopt for the four word or zero texts, which carry no digits to round. Any other text
// is read exactly as a rational, then rounded half up to `digits` significant digits. The decimal
// exponent is re-found after rounding.
std::optional<Rounded> RoundText(std::string_view programText, char decimal, int digits) {
    if (programText == "+Inf" || programText == "-Inf" || programText == "Nan" ||
        programText == "0") {
        return std::nullopt;
    }
    // The text's exact value: an integer of its digits times a power of ten.
    Rounded r;
    std::string_view rest = programText;
    // Only a leading '-' is read as a sign. The minus goes into r.negative, and the value is built
    // from the rest as a positive number.
    if (!rest.empty() && rest.front() == '-') {
        r.negative = true;
        rest.remove_prefix(1);
    }
    long exponent = 0;
    // The exponent after 'E' scales the digit integer. The mantissa part is then scanned on its
    // own.
    if (const std::size_t e = rest.find('E'); e != std::string_view::npos) {
        exponent = std::stol(std::string(rest.substr(e + 1)));
        rest = rest.substr(0, e);
    }
    std::string integer;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == decimal) {
            // Removing the separator multiplies by 10 per following digit, so the exponent drops
            // by that count. For example, "1,5E-7" gives integer "15" and exponent −8.
            exponent -= static_cast<long>(rest.size() - i - 1);  // the digits after it
        } else {
            integer += rest[i];
        }
    }
    // Leading zeros in the integer string are harmless here, so "0,00001" reads as 000001 × 10^−5.
    const mpq_class value = mpq_class(mpz_class(integer, 10)) * TenTo(exponent);

    // x with 10^x ≤ value < 10^(x+1): the integer has as many digits as its leading zeros leave.
    const std::size_t nonZero = integer.find_first_not_of('0');
    // This estimates the exponent of the first digit from the digit count. For "1,5E-7" it is 2 −
    // 0 − 1 − 8 = −7. The two loops below then correct it exactly against the rational value.
    long x = static_cast<long>(integer.size() - nonZero) - 1 + exponent;
    while (TenTo(x) > value) --x;
    while (TenTo(x + 1) <= value) ++x;

    // value / 10^(x − digits + 1) lies in [10^(digits−1), 10^digits): round it half up.
    const mpq_class scaled = value / TenTo(x - digits + 1);
    // (2n + d) / (2d) in integer division is floor(scaled + ½), which rounds half up on the
    // positive scaled value. With digits 3, 1.2345 scales to 123.45, and kept becomes 123.
    mpz_class kept = mpz_class(scaled.get_num() * 2 + scaled.get_den()) / (scaled.get_den() * 2);
    r.changed = mpq_class(kept) != scaled;
    // Rounding can carry into a new digit. For example, 9.996 to 3 digits gives 1000 = 10^3, which
    // is cut to 100 while the exponent rises by one.
    if (kept == PowerOfTen(static_cast<unsigned long>(digits))) {
        kept /= 10;
        ++x;
    }
    r.digits = kept.get_str();
    // An exact value sheds its trailing zeros. A rounded one keeps them, because they are
    // significant digits of the rounding.
    if (!r.changed) {
        while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    }
    r.x = x;
    return r;
}

// Lays the digits out around the separator so that the first digit sits at decimal place x. Digits
// "15" with x = −3 give "0,0015". Digits "1234" with x = 1 give "12,34". Digits "1" with x = 2 are
// padded to "100".
std::string Positional(const std::string& digits, long x, char decimal) {
    if (x < 0) {
        return std::string("0") + decimal + std::string(static_cast<std::size_t>(-x - 1), '0') +
               digits;
    }
    const std::size_t whole = static_cast<std::size_t>(x) + 1;
    std::string padded = digits;
    if (padded.size() < whole) padded += std::string(whole - padded.size(), '0');
    std::string text = padded.substr(0, whole);
    if (padded.size() > whole) text += decimal + padded.substr(whole);
    return text;
}

// Scientific mantissa: the first digit, then the separator and the rest if any remain.
std::string Mantissa(const std::string& digits, char decimal) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += decimal + digits.substr(1);
    return text;
}

}  // namespace

// The result pairs the people-facing text with whether rounding changed the value. Word texts pass
// through unchanged and marked unchanged. Negative values take the Unicode minus, and powers are
// written as ·10 with superscripts.
SchoolNumber RoundForPeople(std::string_view programText, char decimal, int digits) {
    const std::optional<Rounded> r = RoundText(programText, decimal, digits);
    if (!r) return {std::string(programText), false};
    const long count = static_cast<long>(r->digits.size());
    // A power of ten is used at the program's own E thresholds, from 10^15 and below 10^−5. It is
    // also used when a rounded value would need padding zeros that look significant, or more than
    // three leading zeros. A final case is when x reaches both 6 and the clamped digit count. For
    // example, 1234567 to 3 digits gives "123" with x = 6 ≥ 3, so it becomes 1,23·10⁶.
    const bool power = r->x >= 15 || r->x <= -6 || (r->changed && (r->x >= count || r->x <= -4)) ||
                       (r->x >= 6 && r->x >= std::clamp(digits, 2, 15));
    std::string text = r->negative ? "−" : "";
    text += power ? Mantissa(r->digits, decimal) + "·10" + Superscripted(r->x)
                  : Positional(r->digits, r->x, decimal);
    return {text, r->changed};
}

// Uses the same rounding, but always drops trailing zeros. It switches to E notation only at the
// program's thresholds, x ≥ 15 or x ≤ −6, with an ASCII minus.
std::string RoundForSheets(std::string_view programText, char decimal, int digits) {
    const std::optional<Rounded> r = RoundText(programText, decimal, digits);
    if (!r) return std::string(programText);
    std::string shown = r->digits;
    while (shown.size() > 1 && shown.back() == '0') shown.pop_back();
    std::string text = r->negative ? "-" : "";
    if (r->x >= 15 || r->x <= -6)
        return text + Mantissa(shown, decimal) + "E" + std::to_string(r->x);
    return text + Positional(shown, r->x, decimal);
}

namespace {

// ---- The working values -----------------------------------------------------------------------

enum Position { kV0 = 0, kA0 = 1, kT = 2, kS = 3, kH = 4 };

// Every formula constant is a decimal Num. Here c19_6 is 2g, c96_04 is g², and c0_125 is 1/8, as
// they appear in the formulas below.
struct Constants {
    Num G = Num::Decimal("9.8");
    Num PI = Num::Decimal("3.1415926535");
    Num c180 = Num::Decimal("180");
    Num c90 = Num::Decimal("90");
    Num c19_6 = Num::Decimal("19.6");
    Num c96_04 = Num::Decimal("96.04");
    Num c0_125 = Num::Decimal("0.125");
    Num c0_5 = Num::Decimal("0.5");
    Num c1 = Num::Decimal("1");
    Num c2 = Num::Decimal("2");
    Num c4 = Num::Decimal("4");
};

// The base pair's height and time for a speed and an angle in degrees.
void HeightAndTime(const Constants& c, const Num& V0, const Num& A0, Num& H, Num& T) {
    // Converts the degree angle to radians. H = v₀²·sin²α / (2g) and T = 2·v₀·sin α / g.
    const Num A = Div(Mul(A0, c.PI), c.c180);
    H = Div(Mul(Mul(Sin(A), Sin(A)), Mul(V0, V0)), c.c19_6);
    T = Div(Mul(Mul(V0, c.c2), Sin(A)), c.G);
}

}  // namespace

// p1 and p2 select two of the five positions (v₀, α, t, S, h), and text1 and text2 are their
// texts. The map holds every derived value as program text under its symbol, plus intermediates
// for some pairs. Bad input, a failed conversion, or any Fault or LeftOpen from the arithmetic
// yields nullopt.
std::optional<std::map<std::string, std::string>> SchoolValues(int p1, int p2,
                                                               std::string_view text1,
                                                               std::string_view text2,
                                                               Separators sep) {
    if (text1.empty() || text2.empty() || p1 < 0 || p1 > 4 || p2 < 0 || p2 > 4 || p1 == p2) {
        return std::nullopt;
    }
    const int lo = std::min(p1, p2), hi = std::max(p1, p2);
    // t and h cannot be a given pair, because in these formulas h = g·t²/8 depends only on t, as
    // the t and S branch computes it.
    if (lo == kT && hi == kH) return std::nullopt;
    // A given text that ReadNumber rejects throws a Convert Fault, which the catch below turns
    // into nullopt.
    const auto read = [&](int q) {
        const auto value = ReadNumber(q == p1 ? text1 : text2, sep);
        if (!value) throw Fault{Failure::Convert, ""};
        return Num(*value);
    };
    const auto text = [&](const Num& x) { return WriteNumber(x.Value(), sep.decimal); };
    const Constants c;
    std::map<std::string, std::string> shown;
    try {
        Num V0, A0, T, S, H, SI, SI2, A;
        if (lo == kV0 && hi == kA0) {
            V0 = read(kV0);
            A0 = read(kA0);
            A = Div(Mul(A0, c.PI), c.c180);
            S = Div(Mul(Mul(V0, V0), Sin(Mul(A, c.c2))), c.G);
            HeightAndTime(c, V0, A0, H, T);
        } else if (lo == kV0 && hi == kT) {
            V0 = read(kV0);
            T = read(kT);
            // sin α = g·t / (2·v₀) follows from t = 2·v₀·sin α / g.
            SI = Div(Mul(T, c.G), Mul(V0, c.c2));
            A = ArcSin(SI);
            A0 = Div(Mul(A, c.c180), c.PI);
            const Num left = Mul(Mul(Mul(V0, V0), c.c2), SI);
            // 2·sin α·√(1 − sin²α) is sin 2α here, so S = v₀²·sin 2α / g without forming the
            // angle.
            S = Div(Mul(left, Sqrt(Sub(c.c1, Mul(SI, SI)))), c.G);
            H = Mul(Div(Mul(V0, V0), c.c19_6), Mul(SI, SI));
            shown["sin α"] = text(SI);
        } else if (lo == kV0 && hi == kS) {
            V0 = read(kV0);
            S = read(kS);
            // sin 2α = S·g / v₀². The arcsine gives 2α, which is then halved.
            SI2 = Div(Mul(S, c.G), Mul(V0, V0));
            A = Mul(ArcSin(SI2), c.c0_5);
            H = Div(Mul(Mul(Sin(A), Sin(A)), Mul(V0, V0)), c.c19_6);
            T = Div(Mul(Mul(V0, c.c2), Sin(A)), c.G);
            A0 = Div(Mul(A, c.c180), c.PI);
            shown["sin 2α"] = text(SI2);
            shown["α₁"] = text(A0);
            shown["t₁"] = text(T);
            shown["h₁"] = text(H);
            // The other angle with the same range, unless the two are one.
            const bool one = !SI2.IsNaN() && !Less(SI2, c.c1) && !Less(c.c1, SI2);
            if (!A0.IsNaN() && !one) {
                // A Fault here drops only the α₂, t₂ and h₂ entries. The first solution stays in
                // the map.
                try {
                    const Num A0second = Sub(c.c90, A0);
                    Num Hsecond, Tsecond;
                    HeightAndTime(c, V0, A0second, Hsecond, Tsecond);
                    shown["α₂"] = text(A0second);
                    shown["t₂"] = text(Tsecond);
                    shown["h₂"] = text(Hsecond);
                } catch (const Fault&) {
                    // no second angle
                }
            }
        } else if (lo == kV0 && hi == kH) {
            V0 = read(kV0);
            H = read(kH);
            SI = Sqrt(Div(Mul(H, c.c19_6), Mul(V0, V0)));
            const Num left = Mul(Mul(Mul(V0, V0), c.c2), SI);
            S = Div(Mul(left, Sqrt(Sub(c.c1, Mul(SI, SI)))), c.G);
            T = Div(Mul(Mul(V0, c.c2), SI), c.G);
            A = ArcSin(SI);
            A0 = Div(Mul(A, c.c180), c.PI);
            shown["sin α"] = text(SI);
        } else if (lo == kA0 && hi == kT) {
            T = read(kT);
            A0 = read(kA0);
            A = Div(Mul(A0, c.PI), c.c180);
            V0 = Div(Mul(T, c.G), Mul(Sin(A), c.c2));
            H = Div(Mul(Mul(Sin(A), Sin(A)), Mul(V0, V0)), c.c19_6);
            S = Div(Mul(Mul(V0, V0), Sin(Mul(A, c.c2))), c.G);
        } else if (lo == kA0 && hi == kS) {
            S = read(kS);
            A0 = read(kA0);
            A = Div(Mul(A0, c.PI), c.c180);
            V0 = Sqrt(Div(Mul(S, c.G), Sin(Mul(A, c.c2))));
            HeightAndTime(c, V0, A0, H, T);
        } else if (lo == kA0 && hi == kH) {
            H = read(kH);
            A0 = read(kA0);
            A = Div(Mul(A0, c.PI), c.c180);
            V0 = Sqrt(Div(Mul(H, c.c19_6), Mul(Sin(A), Sin(A))));
            T = Div(Mul(Mul(V0, c.c2), Sin(A)), c.G);
            S = Div(Mul(Mul(V0, V0), Sin(Mul(A, c.c2))), c.G);
        } else if (lo == kT && hi == kS) {
            T = read(kT);
            S = read(kS);
            // h = g·t²/8 uses only the given time.
            H = Mul(Mul(Mul(T, T), c.G), c.c0_125);
            const Num t4 = Mul(Mul(Mul(T, T), Mul(T, T)), c.c96_04);
            // v₀ = √(g²·t⁴ + 4·S²) / (2t), which equals √(vₓ² + v₀y²) with vₓ = S/t and v₀y =
            // g·t/2.
            V0 = Div(Sqrt(Add(t4, Mul(Mul(S, S), c.c4))), Mul(T, c.c2));
            // tan α = (g·t²/2) / S, which is v₀y / vₓ.
            A = ArcTan(Div(Mul(Mul(Mul(T, T), c.G), c.c0_5), S));
            A0 = Div(Mul(A, c.c180), c.PI);
            // The components of the speed a solution finds on the way.
            shown["vₓ"] = text(Div(S, T));
            shown["v₀y"] = text(Div(Mul(c.G, T), c.c2));
        } else {  // flight range with maximum height
            S = read(kS);
            H = read(kH);
            // tan α = 4h / S. v₀ then follows from h = v₀²·sin²α / (2g).
            A = ArcTan(Div(Mul(H, c.c4), S));
            A0 = Div(Mul(A, c.c180), c.PI);
            V0 = Div(Sqrt(Mul(H, c.c19_6)), Sin(A));
            T = Div(Mul(Mul(V0, c.c2), Sin(A)), c.G);
        }
        // All five values are written last, so a fault in any branch leaves no partial map behind.
        shown["v₀"] = text(V0);
        shown["α"] = text(A0);
        shown["t"] = text(T);
        shown["S"] = text(S);
        shown["h"] = text(H);
    } catch (const Fault&) {
        return std::nullopt;
    } catch (const LeftOpen&) {
        return std::nullopt;
    }
    return shown;
}

namespace {

// ---- Exact zeros ------------------------------------------------------------------------------

// What a value is, as far as zeros go: the formulas with a given angle are products, quotients
// and roots, so this is all their exact values need.
enum class Kind { Zero, Finite, Infinite, NaN };  // Finite: not 0

// Any text without a digit from 1 to 9 counts as zero, so "0" and "-0,000" are both Zero.
Kind KindOfText(const std::string& text) {
    if (text == "Nan") return Kind::NaN;
    if (text == "+Inf" || text == "-Inf") return Kind::Infinite;
    return text.find_first_of("123456789") == std::string::npos ? Kind::Zero : Kind::Finite;
}

// NaN propagates, and 0·∞ is NaN. Otherwise Zero wins over Infinite, and Infinite wins over
// Finite.
Kind Times(Kind a, Kind b) {
    if (a == Kind::NaN || b == Kind::NaN) return Kind::NaN;
    if ((a == Kind::Zero && b == Kind::Infinite) || (a == Kind::Infinite && b == Kind::Zero))
        return Kind::NaN;
    if (a == Kind::Zero || b == Kind::Zero) return Kind::Zero;
    if (a == Kind::Infinite || b == Kind::Infinite) return Kind::Infinite;
    return Kind::Finite;
}

// 0/0 and ∞/∞ are NaN. Zero over anything else, or anything over ∞, is Zero. ∞ over a non-∞, or a
// nonzero over 0, is Infinite.
Kind Over(Kind a, Kind b) {
    if (a == Kind::NaN || b == Kind::NaN || (a == b && a != Kind::Finite)) return Kind::NaN;
    if (a == Kind::Zero || b == Kind::Infinite) return Kind::Zero;
    if (a == Kind::Infinite || b == Kind::Zero) return Kind::Infinite;
    return Kind::Finite;
}

}  // namespace

// Marks the derived positions whose exact value is zero, using the program's result texts and the
// exact sines of the given angle. This needs α to be one of the two given values. The function
// gives up with nullopt on whole angles of 10^16 degrees or more.
std::optional<std::array<bool, 5>> ExactZeros(int p1, int p2,
                                              const std::array<std::string, 5>& results,
                                              char decimal) {
    std::array<bool, 5> zeros{};
    const int lo = std::min(p1, p2), hi = std::max(p1, p2);
    // Without a given angle the array stays all false.
    if (lo != kA0 && hi != kA0) return zeros;  // no angle given: no sine of one
    // The exact sines of α and 2α: 0 or ±1 at a whole number of quarter turns, else not 0.
    Kind sinA = Kind::Finite, sin2A = Kind::Finite;
    const std::string& angle = results[kA0];
    // A zero angle makes both sines Zero. An infinite or NaN angle makes both NaN.
    if (KindOfText(angle) != Kind::Finite) {
        sinA = sin2A = KindOfText(angle) == Kind::Zero ? Kind::Zero : Kind::NaN;
    } else if (const std::optional<Bits> bits = ReadNumber(angle, {decimal, '\0'})) {
        const mpq_class degrees = ExactValue(*bits);
        if (degrees.get_den() == 1) {
            if (abs(degrees) >= TenTo(16)) return std::nullopt;
            const mpz_class whole = degrees.get_num();
            // A multiple of 90° zeroes sin 2α, and a multiple of 180° also zeroes sin α. For
            // example, 90 gives sin 2α = 0 while sin α stays Finite.
            if (whole % 90 == 0) sin2A = Kind::Zero;
            if (whole % 180 == 0) sinA = Kind::Zero;
        }
    }
    const Kind g = Kind::Finite, two = Kind::Finite;
    // The starting kinds come from the result texts. The branches below overwrite each derived one
    // from the given ones, and square roots are not modeled since they keep the kind.
    Kind v0 = KindOfText(results[kV0]), t = KindOfText(results[kT]);
    Kind s = KindOfText(results[kS]), h = KindOfText(results[kH]);
    const auto square = [](Kind x) { return Times(x, x); };
    // The textbook formulas; √ keeps the kind (a negative under it faults in the program).
    if (lo == kV0) {  // v₀ and α
        t = Over(Times(Times(two, v0), sinA), g);
        s = Over(Times(square(v0), sin2A), g);
        h = Over(Times(square(v0), square(sinA)), Times(two, g));
    } else if (hi == kT) {  // α and t: v₀ = g·t / (2·sin α)
        v0 = Over(Times(g, t), Times(two, sinA));
        h = Over(Times(square(v0), square(sinA)), Times(two, g));
        s = Over(Times(square(v0), sin2A), g);
    } else if (hi == kS) {  // α and S: v₀ = √(g·S / sin 2α)
        v0 = Over(Times(g, s), sin2A);
        h = Over(Times(square(v0), square(sinA)), Times(two, g));
        t = Over(Times(Times(two, v0), sinA), g);
    } else {  // α and h: v₀ = √(2g·h / sin²α)
        v0 = Over(Times(Times(two, g), h), square(sinA));
        t = Over(Times(Times(two, v0), sinA), g);
        s = Over(Times(square(v0), sin2A), g);
    }
    // With v₀ = 10 and α = 180, sin α and sin 2α are Zero, so t, S and h all come out Zero here.
    const std::array<Kind, 5> exact = {v0, Kind::Finite, t, s, h};
    for (std::size_t q = 0; q < zeros.size(); ++q) {
        const int position = static_cast<int>(q);  // a given value is not a result
        // Given positions are never flagged, even when their text reads as zero.
        zeros[q] = position != p1 && position != p2 && exact[q] == Kind::Zero;
    }
    return zeros;
}

}  // namespace zenovar::reference
