// SPDX-License-Identifier: MIT
#pragma once
// The worked solution in the form a school exercise book has it, "Дано / Найти / Решение /
// Ответ", as plain UTF-8 text: textbook notation and formulas, every number the program's own
// value rounded to N significant digits.
//
// SchoolForm(Explain(InitialSpeed, ThrowAngle, "20", "30", {',', ' '})), N = 3:
//
// clang-format off
//   Дано:
//   v₀ = 20 м/с
//   α = 30°
//   g = 9,8 м/с²
//
//   Найти:
//   t, S, h
//
//   Решение:
//   S = v₀²·sin 2α / g = (20 м/с)² · sin 60° / 9,8 м/с² ≈ 35,3 м
//   h = v₀²·sin²α / (2g) = (20 м/с)² · sin² 30° / (2 · 9,8 м/с²) ≈ 5,10 м
//   t = 2v₀·sin α / g = 2 · 20 м/с · sin 30° / 9,8 м/с² ≈ 2,04 с
//   v₀ = 20 м/с < v₁ = 7,91 км/с — тело упадёт на Землю.
//
//   Ответ:
//   t ≈ 2,04 с
//   S ≈ 35,3 м
//   h ≈ 5,10 м
//   Тело упадёт на Землю.
// clang-format on
//
// Дано lists the two given values, each first as the problem gave it when that was in another
// unit (an answer key's column in км: "S = 1,2 км = 1200 м"), and g, the one the formulas took
// (9,8 м/с² unless 9,81 or 10 was asked for: solver/gravity.h).
//
// Notation. The quantities are v₀, α, t, S, h and g; angles are in degrees ("sin 30°"); a
// constant is written as what it is: 2g, g², "/ 8", "½". The formulas are those of a textbook,
// each mathematically the very formula the program computes (the program's
// h = (sin A · sin A) · (V0 · V0) / 19,6 is h = v₀²·sin²α / (2g)); the program's own working
// names (A, SI, SI2, V0, A0) never appear: its sine of the angle is "sin α", that of twice the
// angle "sin 2α", and the angle in radians is not shown.
//
// Each step is one line: the quantity, its formula, the formula with the numbers put in (each
// with its unit), then "≈" and the value rounded, or "=" when rounding changed nothing. A given
// value is written as the program read it, with all its digits; a computed one is rounded to N
// significant digits (numtext/significant_digits.h: "5,10", "4,08·10⁷ м", never "E").
// Pair by pair:
//
// clang-format off
//   v₀, α   S = v₀²·sin 2α / g;  h = v₀²·sin²α / (2g);  t = 2v₀·sin α / g
//   v₀, t   sin α = g·t / (2v₀);  α = arcsin(g·t / (2v₀));
//           S = 2v₀²·sin α·√(1 − sin²α) / g;  h = v₀²·sin²α / (2g)
//   v₀, S   sin 2α = g·S / v₀²;  α₁ = ½·arcsin(g·S / v₀²);  h₁, t₁;  или  α₂ = 90° − α₁;  h₂, t₂
//   v₀, h   sin α = √(2g·h / v₀²);  α = arcsin √(2g·h / v₀²);
//           S = 2v₀²·sin α·√(1 − sin²α) / g;  t = 2v₀·sin α / g
//   α, t    v₀ = g·t / (2·sin α);  h;  S
//   α, S    v₀ = √(g·S / sin 2α);  h;  t
//   α, h    v₀ = √(2g·h / sin²α);  t;  S
//   t, S    h = g·t² / 8;  v₀ = √(g²·t⁴ + 4S²) / (2t);  α = arctg(g·t² / (2S))
//   S, h    α = arctg(4h / S);  v₀ = √(2g·h) / sin α;  t
// clang-format on
//
// From the initial speed and the range both angles are given, the program's α (α₁) and
// 90° − α₁ (α₂), each with its height and time; the second angle's are the values the base
// pair's formulas give for the initial speed and that angle (what the program shows when given
// them). Ответ then has two lines, the second starting with "или".
//
// Remarks, each one line at the start of Решение:
//   - a given angle outside 0°…90°, a negative given speed, time, range or height, or a given
//     that is not a finite number: such data has no physical meaning; the results that follow
//     are the formulas' (and still the program's);
//   - an initial speed of at least v₁ = 7,91 км/с: the flat-Earth formulas do not describe such
//     a flight, so the values found are only formal (marked "(формально)" in Ответ).
// The verdict line shows only the comparison that decides it: "v₀ = 20 м/с < v₁ = 7,91 км/с",
// "v₁ = 7,91 км/с ≤ v₀ = 8000 м/с < v₂ = 11,2 км/с", "v₀ = 20 км/с ≥ v₃ = 16,65 км/с" (a speed
// of v₁ or more in км/с, like the cosmic speeds), with as many more digits as it takes for the
// rounded speed to stand on the right side of the comparison. When the speed is not a number the
// line says that it cannot be compared.
//
// A range, height or time that is zero but for the program's π of 11 digits (the vertical
// throw's S = 9,16·10⁻¹⁰ м for v₀ = 10 м/с, α = 90°) is shown as 0, with one line that gives the
// program's value and says why.
//
// Where the compute writes no results the text says why in a pupil's words
// (solver/failure_explanation.h).

#include <string>

#include "numtext/significant_digits.h"
#include "solver/worked_solution.h"

namespace zenovar {

// The solution in school form with computed values rounded to `digits` significant digits
// (clamped to 2..15; 15 writes them as the result fields show them).
std::string SchoolForm(const WorkedSolution& solution, int digits = kSchoolSignificantDigits);

}  // namespace zenovar
