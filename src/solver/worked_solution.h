// SPDX-License-Identifier: MIT
#pragma once
// The worked solution of one compute: what was given, what was sought, every step the formulas
// took with its numbers, and how the initial speed decided the fate of the body; and the same in
// the form a school asks for ("Дано / Найти / Решение / Ответ") as plain UTF-8 text.
//
// The steps are recorded by the formulas themselves while the compute command runs
// (solver/formula_trace.h), so every number is the value the program computed, written as the
// program writes it: the answer's texts are exactly the texts of the Results action.
//
// SchoolForm(*Explain(InitialSpeed, ThrowAngle, "20", "30", {',', ' '})) is, line by line:
//
//   Дано:
//   V0 = 20 м/с
//   α = 30°
//   g = 9,8 м/с²
//   π = 3,1415926535
//
//   Найти:
//   t, S, h
//
//   Решение:
//   A = α · π / 180 = 30 · 3,1415926535 / 180 = 0,523598775583333 рад
//   S = V0² · sin(A · 2) / g = 20² · sin(0,523598775583333 · 2) / 9,8 = 35,3479756640601 м
//   h = sin(A) · sin(A) · V0² / 19,6 = sin(0,523598775583333) · sin(0,523598775583333) · 20² / 19,6
//   = 5,10204081606203 м t = V0 · 2 · sin(A) / g = 20 · 2 · sin(0,523598775583333) / 9,8 =
//   2,04081632647771 с Космические скорости: v1 = 7910 м/с (первая), v2 = 11200 м/с (вторая), v3 =
//   16650 м/с (третья). V0 < v1: 20 м/с < 7910 м/с
//
//   Ответ:
//   t = 2,04081632647771 с
//   S = 35,3479756640601 м
//   h = 5,10204081606203 м
//   Тело упадет  на Землю
//
// Every line ends with "\n"; one empty line separates the sections. The notation of the formulas
// is that of solver/formula_trace.h. Дано lists the two given quantities in list order (first
// list, then second), each as the program read it ("5,50" is given as 5,5), then the constants g
// and π every pair uses; Найти and Ответ list the other three in list order (V0, α, t, S, h).
// The comparison that decided the fate is one of
//   V0 < v1            (falls back)           v1 ≤ V0 < v2   (satellite of the Earth)
//   v2 ≤ V0 < v3       (satellite of the Sun) V0 ≥ v3        (leaves the Solar System)
// with the numbers substituted; a speed equal to a cosmic speed belongs to the band above it
// ("v1 ≤ V0 < v2: 7910 м/с ≤ 7910 м/с < 11200 м/с").
//
// Numbers that are not finite are written as the program writes them ("+Inf", "-Inf", "Nan"),
// and so are huge and tiny ones: a number is never longer than FloatToStr makes it, whatever was
// typed (255 digits are written back as "1E254"), so every line stays short. Signed numbers and
// squared numbers in the exponent form are bracketed where they stand as operands:
//   speed "Inf", angle 30:
//     S = V0² · sin(A · 2) / g = (+Inf)² · sin(0,523598775583333 · 2) / 9,8 = +Inf м
//   speed "1e2400":         ... = (1E2400)² · ...           speed "-5": t = ... = (-5) · 2 · ...
// A range of 1E4000 with an angle of 30 computes and is explained; a speed of 1E4000 with an
// angle overflows when squared, so that compute writes no results and there is no solution.
// When V0 is not a number the compute command fails at the verdict after writing its results:
// the solution is still given, with no verdict; Решение ends with
// "V0 = Nan — не число, сравнить его с космическими скоростями нельзя." and Ответ has no
// verdict line.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/formula_trace.h"
#include "solver/quantity.h"
#include "solver/verdict.h"

namespace zenovar {

// One of the two given quantities, as read.
struct GivenQuantity {
    Quantity quantity = Quantity::InitialSpeed;
    std::string symbol;  // "V0", "α", "t", "S", "h"
    std::string text;    // FloatToStr of the value read: "20"
    std::string unit;    // "м/с", "°", "с", "м"
    Extended value = 0;
};

// The comparison of V0 with the cosmic speeds that decided the fate.
struct VerdictStep {
    Fate fate = Fate::FallsBack;
    std::string comparison;   // "V0 < v1", "v1 ≤ V0 < v2", "v2 ≤ V0 < v3", "V0 ≥ v3"
    std::string substituted;  // "20 м/с < 7910 м/с"
};

struct WorkedSolution {
    std::array<GivenQuantity, 2> given;  // first list, then second
    std::array<Quantity, 3> sought{};    // the other three, in list order
    std::vector<FormulaStep> steps;      // in the order the formulas computed them
    std::array<std::string, 5> results;  // the five result texts (V0, A0, T, S, H), as written
    std::array<Extended, 5> values{};    // the values they were written from
    std::optional<VerdictStep> verdict;  // none when V0 is not a number
    TFormatSettings settings;            // the separators every number here is written with
};

// The school symbol and unit of a quantity, as the steps write it: V0 м/с, α °, t с, S м, h м.
std::string_view QuantitySymbol(Quantity quantity);
std::string_view QuantityUnit(Quantity quantity);

// The solution of the compute Solve(first, second, text1, text2, settings) would run: given
// exactly when that compute writes results (none for an empty value field, a list without a
// selection, a pair that cannot be computed, a text that is not a number or an arithmetic fault).
std::optional<WorkedSolution> Explain(std::optional<Quantity> first, std::optional<Quantity> second,
                                      std::string_view text1, std::string_view text2,
                                      const TFormatSettings& settings);

// The solution in school form, as above.
std::string SchoolForm(const WorkedSolution& solution);

}  // namespace zenovar
