// SPDX-License-Identifier: MIT
#pragma once
// A computed value rounded to N significant digits (N from 2 to 15) the way a pupil rounds the
// number the program shows, and laid out for people (a worked solution, a drawing's labels) or
// for spreadsheets (answer keys).
//
// What is rounded is the program's own text of the value, FloatToStr's 15 significant digits,
// not the exact binary value: rounding the text half away from zero gives what a pupil gets by
// rounding the result field by hand, and never the surprise of rounding twice (the value just
// below 2,045 that the program shows as "2,045" rounds to 2,05 here, as it does on paper, not to
// the 2,04 the exact value would give). N = 15 changes no digit of the program's text.
//
// `rounded` tells whether rounding changed the number (a dropped digit was not 0), so a caller
// can write "≈" instead of "=". A rounded number keeps exactly N digits, trailing zeros
// included, in the layout for people ("≈ 5,10", "≈ 10,0": the zeros are significant); a number
// rounding left unchanged is written with the program's digits, trailing zeros dropped ("= 4,9").
//
// Layout for people (PeopleText), with the decimal separator of the settings:
//   - positional, as the program writes it: "35,3", "0,49", "4,9", "7910", "0,00102";
//   - the power of ten "m·10ⁿ" (superscript exponent, the mantissa one digit before the
//     separator) where the program writes the exponent form (decimal exponent X ≥ 15 or
//     X ≤ −6), and for a rounded number also where the positional form would need zeros that
//     are not significant digits (X ≥ N: 40800000 → "4,08·10⁷") or would start with three or
//     more zeros after the separator (X ≤ −4: 0,000102 → "1,02·10⁻⁴"), and for any number of a
//     million or more that has more places before the separator than N (X ≥ 6 and X ≥ N:
//     5000000 → "5·10⁶" with N = 3, beside the rounded "1,25·10⁶" of the same solution);
//   - the minus sign is "−" (U+2212), as in the formulas;
//   - a number that is not finite keeps the program's word: "+Inf", "-Inf", "Nan"; zero is "0".
// Layout for spreadsheets (SheetText): the program's own rules with N digits, so a spreadsheet
// reads it as a number: positional for −5 ≤ X ≤ 14, else "1,02E-7", "1E20"; "-" for a negative
// number; trailing zeros dropped; "+Inf", "-Inf", "Nan", "0" as the program writes them. With
// N = 15 it is exactly FloatToStr.
//
// clang-format off
//   program's text        N   digits  X   rounded  PeopleText        SheetText
//   35,3479756640601      3   "353"   1   yes      35,3              35,3
//   5,10204081606203      3   "510"   0   yes      5,10              5,1
//   4,9                   3   "49"    0   no       4,9               4,9
//   9,995                 3   "100"   1   yes      10,0              10
//   999,5                 3   "100"   3   yes      1,00·10³          1000
//   1154,31               3   "115"   3   yes      1,15·10³          1150
//   7910                  3   "791"   3   no       7910              7910
//   5000000               3   "5"     6   no       5·10⁶             5000000
//   5000000               7   "5"     6   no       5000000           5000000
//   40816326,5306122      3   "408"   7   yes      4,08·10⁷          40800000
//   1,02040816326531E-7   3   "102"   -7  yes      1,02·10⁻⁷         1,02E-7
//   0,00102040816326531   3   "102"   -3  yes      0,00102           0,00102
//   0,000102040816326531  3   "102"   -4  yes      1,02·10⁻⁴         0,000102
//   -3,5                  3   "35"    0   no       −3,5              -3,5
//   -2,25                 2   "23"    0   yes      −2,3              -2,3    (half away from 0)
//   1E20                  3   "1"     20  no       1·10²⁰            1E20
//   999999999999999       3   "100"   15  yes      1,00·10¹⁵         1E15
//   0                     3   ""      0   no       0                 0
//   +Inf / Nan            3                no       +Inf / Nan        +Inf / Nan
// clang-format on

#include <string>

#include "numtext/extended.h"
#include "numtext/format_settings.h"

namespace zenovar {

inline constexpr int kMinSignificantDigits = 2;
inline constexpr int kMaxSignificantDigits = 15;
// What school problem books round to.
inline constexpr int kSchoolSignificantDigits = 3;
// From 10⁶ on a number with fewer significant digits than places is written with its power of
// ten.
inline constexpr int kPowerFromExponent = 6;

struct SignificantNumber {
    enum class Kind { Zero, Finite, Infinite, NaN };
    Kind kind = Kind::Zero;
    bool negative = false;  // Finite and Infinite only
    // Finite only: the significant digits, the first not '0'; N of them when rounded, else the
    // program's digits without trailing zeros.
    std::string digits;
    int exponent = 0;      // Finite only: the decimal exponent X of the first digit
    bool rounded = false;  // rounding changed the program's number

    friend bool operator==(const SignificantNumber&, const SignificantNumber&) = default;
};

// `value` rounded to `digits` significant digits, which is clamped to 2..15.
SignificantNumber RoundSignificant(Extended value, int digits);

// The layouts above for a number rounded to `digits` significant digits; only the settings'
// decimal separator is used. Without `digits`, the program's 15.
std::string PeopleText(const SignificantNumber& number, const TFormatSettings& settings,
                       int digits = kMaxSignificantDigits);
std::string SheetText(const SignificantNumber& number, const TFormatSettings& settings);

// RoundSignificant and the layout in one call.
std::string PeopleText(Extended value, int digits, const TFormatSettings& settings);
std::string SheetText(Extended value, int digits, const TFormatSettings& settings);

// The decimal exponent written in superscript digits: 7 → "⁷", -10 → "⁻¹⁰".
std::string Superscript(int exponent);

}  // namespace zenovar
