// SPDX-License-Identifier: MIT
#pragma once
// The reference's side of the worked solution: every value a school-form solution shows,
// computed with the reference's own checked MPFR operations (reference_solver.h) in the order
// the pair formulas are written, and a number text rounded to N significant digits and laid out
// for people, done on exact rationals (GMP) rather than on digit strings. Shares no code with
// src/.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "reference_text.h"

namespace zenovar::reference {

// A number text as the program writes it (up to 15 significant digits, `decimal` as separator,
// "E" and a decimal exponent, "+Inf", "-Inf", "Nan"), rounded to `digits` significant digits,
// half away from zero, and written for people: positional, or "m·10ⁿ" where the text has an
// exponent (n ≥ 15 or n ≤ −6), for a changed value where n ≥ the number of digits or n ≤ −4,
// and for any value where n ≥ 6 and n ≥ N; "−" (U+2212) for minus; trailing zeros kept when
// rounding changed the value, dropped otherwise. Words pass unchanged.
struct SchoolNumber {
    std::string text;
    bool rounded = false;
};
SchoolNumber RoundForPeople(std::string_view programText, char decimal, int digits);

// The same rounding laid out as the program lays out its numbers: positional for decimal
// exponents −5 to 14, else the first digit, the rest after `decimal`, "E" and the exponent;
// "-" for minus; trailing zeros dropped.
std::string RoundForSheets(std::string_view programText, char decimal, int digits);

// The values a worked solution of the computed pair (p1, p2) shows, as 15-digit texts written
// with `sep.decimal`, by the name of the step that shows them: "v₀", "α", "t", "S", "h",
// "sin α" (from v₀ and t, v₀ and h), "sin 2α" (v₀ and S), and for v₀ and S also "α₁", "t₁",
// "h₁" (the same as α, t, h) and, unless sin 2α is exactly 1, "α₂" = 90° − α with the base
// pair's "t₂" and "h₂" for it, and for t and S the speed's components "vₓ" = S / t and
// "v₀y" = (g·t) / 2. nullopt when the compute does not write results (a fault, a text
// that is not a number, a pair that is not computed) or meets an operation left open (then
// Solve(…).leftOpen tells).
std::optional<std::map<std::string, std::string>> SchoolValues(int p1, int p2,
                                                               std::string_view text1,
                                                               std::string_view text2,
                                                               Separators sep);

// Which of the five results (v₀, α, t, S, h, in list order) the textbook formulas make exactly 0
// (never one of the two given) when computed exactly, with π itself, for the computed pair (p1, p2)
// whose results the program wrote as `results` (texts with `decimal`). Where an angle is given as a
// whole number of quarter turns, a sine of α or of 2α that is a factor of a formula is 0 (a
// vertical throw's range, every result at 180°), while the program's π of eleven digits leaves a
// tiny number. The angle is the program's text of it, as a pupil reads it. nullopt where that is a
// whole number of degrees of 10¹⁶ or more: the exact sines are 0 or ±1 there, but the program's
// carry none of their digits.
std::optional<std::array<bool, 5>> ExactZeros(int p1, int p2,
                                              const std::array<std::string, 5>& results,
                                              char decimal);

}  // namespace zenovar::reference
