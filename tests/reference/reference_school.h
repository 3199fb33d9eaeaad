// SPDX-License-Identifier: MIT
#pragma once
// The reference's side of the worked solution: every value a school-form solution shows,
// computed with the reference's own checked MPFR operations (reference_solver.h) in the order
// the pair formulas are written, and a number text rounded to N significant digits and laid out
// for people, done on exact rationals (GMP) rather than on digit strings. Shares no code with
// src/.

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
// and for any value where n ≥ 6 and n ≥ N; "−" (U+2212) for minus; trailing zeros kept when rounding changed the value, dropped
// otherwise. Words pass unchanged.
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

}  // namespace zenovar::reference
