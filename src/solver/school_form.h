// SPDX-License-Identifier: MIT
#pragma once
// The worked solution in the form a school exercise book has it, "Дано / Найти / Решение /
// Ответ": textbook notation and formulas, every number the program's own value rounded to N
// significant digits. It is written once, as a structured form (SchoolSolution: lines of words
// and formula trees, solver/formula_tree.h, each line with the values it shows), which the
// window and the web page typeset, and which PlainText turns into the plain UTF-8 text of the
// command line, the answer keys and every copy.
//
// SchoolForm(Explain(InitialSpeed, ThrowAngle, "20", "30", {',', ' '})), N = 3 (a number and
// its unit are joined by a no-break space, U+00A0, written here as a blank):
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
// The steps of each pair are the tables of solver/solution_tables.h. Each step is one line: the
// value found, its formula, the formula with the numbers put in (each with its unit), then "≈"
// and the value rounded, or "=" when rounding changed nothing. A given value is written as the
// program read it, with all its digits; a computed one is rounded to N significant digits
// (numtext/significant_digits.h: "5,10", "4,08·10⁷ м", never "E"). g is the acceleration the
// compute used (WorkedSolution::gravity: 9,8 м/с² unless 9,81 or 10 was asked for). Дано gives
// a value the problem gave in another unit first as it was given (an answer key's column in км:
// "S = 1,2 км = 1200 м").
//
// From the initial speed and the range both angles are given, α₁ (the program's) and
// α₂ = 90° − α₁, each with its height and time, and Ответ has two lines, the second starting
// with "или". Where the two are one (sin 2α = 1) or cannot be told apart at N digits, there is
// one angle, and a line says that both are that angle at the digits shown.
//
// The text speaks physics, in Russian. Remarks begin "Замечание:", one line each:
//   - a given angle outside 0°…90°, a negative given speed, time, range or height, or a given
//     that is not a finite number: such data has no physical meaning; the results that follow
//     are the formulas' (and still the program's);
//   - a range or height (given or found) above kFlatGroundLimit, 1 % of the Earth's radius: the
//     formulas of a throw over flat ground with constant g no longer describe the flight,
//     whatever the speed, and the values are only formal (marked "(формально)" in Ответ);
//   - a speed of v₁ = 7,91 км/с or more: what the verdict's comparison means for a body thrown
//     from the ground without air: from v₁ to v₂ only a horizontal launch gives a satellite (at
//     any angle above the horizon the orbit passes through the launch point and the body comes
//     back down), from v₂ on it leaves the Earth at any angle above the horizon, and v₃ holds for
//     a launch along the Earth's orbital motion. Ответ then says when the verdict holds.
// The verdict line shows only the comparison that decides it: "v₀ = 20 м/с < v₁ = 7,91 км/с",
// "v₁ = 7,91 км/с ≤ v₀ = 8 км/с < v₂ = 11,2 км/с", "v₀ = 20 км/с ≥ v₃ = 16,65 км/с" (a speed
// of v₁ or more in км/с, like the cosmic speeds), with as many more digits as it takes for the
// rounded speed to stand on the right side of the comparison.
//
// Zeros: a range, height or time that the exact formulas make 0 but the program's π of 11 digits
// leaves tiny (the vertical throw's S) is shown as 0 (solver/solution_tables.h: ZerosShown), with
// one plain line saying why the result field shows a tiny number.
//
// Where the compute writes no results the text says why (solver/failure_explanation.h). What
// the program shows besides (a message, the error box) is said in Russian in one last line
// beginning "Итог в программе:".

#include <optional>
#include <string>
#include <vector>

#include "numtext/extended.h"
#include "numtext/significant_digits.h"
#include "solver/formula_tree.h"
#include "solver/school_notation.h"
#include "solver/solution_tables.h"
#include "solver/worked_solution.h"

namespace zenovar {

// Where the solution is read: its explanations of a text that is not a number or an empty value
// say what that front end takes (the window's fields and the page's, or the command line's
// NAME=TEXT arguments and answer-key sheets).
enum class Audience { Window, CommandLine };

struct SchoolOptions {
    int digits = kSchoolSignificantDigits;  // clamped to 2..15; 15 writes the result fields' texts
    Audience audience = Audience::Window;
};

// A range or height from which the flat-ground formulas no longer describe a throw: 64 km, 1 %
// of the Earth's radius of 6371 km (63,7 km) rounded up.
inline constexpr Extended kFlatGroundLimit = 64000;

// A value a line shows, as it shows it.
struct ShownItem {
    Shown shown;
    ShownValue value;  // its text, unit and whether "≈"
    bool given = false;
};

struct SolutionLine {
    MathNode content;               // words and formulas
    std::vector<ShownItem> values;  // the values the line shows (a step: the one it finds)
};

struct SolutionSection {
    std::string heading;  // "Дано:", "Найти:", "Решение:", "Ответ:"; empty for a text that says
                          // why there is no solution
    std::vector<SolutionLine> lines;
};

struct SchoolSolution {
    std::vector<SolutionSection> sections;
};

SchoolSolution WriteSchoolSolution(const WorkedSolution& solution, const SchoolOptions& options);

// The plain text: each section's heading and lines, one per line, an empty line between
// sections.
std::string PlainText(const SchoolSolution& solution);

// PlainText(WriteSchoolSolution(solution, {digits, audience})).
std::string SchoolForm(const WorkedSolution& solution, int digits = kSchoolSignificantDigits,
                       Audience audience = Audience::Window);

}  // namespace zenovar
