// SPDX-License-Identifier: MIT
#pragma once
// The answers of a variant: the three quantities not given, in the catalogue's order, each with
// the program's value and, from the speed and the range, the other angle's too (90° − α₁ with
// its own time and height, which a pupil who found that angle gives); and how they are written
// for people, for Moodle and for comparing two variants.
//
// clang-format off
//   given                found   values                      people (3 digits)   Moodle    tolerance
//   v₀ 18 м/с, α 35°     t       2,10711…                    ≈ 2,11 с            2.11      0.005
//                        S       31,0535…                    ≈ 31,1 м            31.1      0.05
//                        h       5,43538…                    ≈ 5,44 м            5.44      0.005
//   v₀ 20 м/с, S 30 м    α       23,6536…  or 66,3463…       ≈ 23,7° или ≈ 66,3°  23.7, 66.3  0.05
//                        t       1,63757…  or 3,74197…       …
//   α 30°, t 2,0 с       h       4,9                         = 4,9 м             4.9       0.005
// clang-format on
//
// The tolerance is half a unit of the last digit the chosen digits show: 0,005 for 2,11 and
// for 4,9 at three digits (4,90), 5 for 1150.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/extended.h"
#include "solver/quantity.h"
#include "solver/worked_solution.h"

namespace zenovar::variants {

struct Answer {
    Quantity quantity;
    std::vector<Extended>
        values;  // the program's first; from the speed and the range, then the other angle's
};

// The found quantities of a computed solution, in the catalogue's order.
std::vector<Answer> AnswersOf(const WorkedSolution& solution);

// "2,11", "23,7", "4,9", "1,15·10³": rounded as the worked solution rounds, the decimal comma.
std::string PeopleNumber(Extended value, int digits);
// "t ≈ 2,11 с", "α₂ ≈ 66,3°", "h = 4,9 м": the symbol (with `index` as IndexedSymbol), "≈" where
// rounding changed the value, the unit after a no-break space (none before "°").
std::string AnswerLine(Quantity quantity, Extended value, int digits, int index = 0);
// The symbol with a subscript for the two angles' values: "α₁", "t₂", "h₂" (index 1, 2; 0 none).
std::string IndexedSymbol(Quantity quantity, int index);
// A given with its unit: "v₀ = 18 м/с", "α = 35°" (its text as drawn).
std::string GivenLine(Quantity quantity, std::string_view text);
// A number with its unit after a no-break space, none before "°": "18 м/с", "35°".
std::string WithUnitNbsp(std::string_view number, Quantity quantity);

// All the answers on one line: "t ≈ 2,11 с; S ≈ 31,1 м; h ≈ 5,44 м"; from the speed and the
// range both angles, each with its time and height: "α₁ ≈ 23,7°, t₁ ≈ 1,64 с, h₁ ≈ 3,29 м или
// α₂ ≈ 66,3°, t₂ ≈ 3,74 с, h₂ ≈ 17,1 м".
std::string AnswersText(const WorkedSolution& solution, int digits);
// The givens on one line: "v₀ = 18 м/с, α = 35°".
std::string GivensText(const std::array<Quantity, 2>& quantities,
                       const std::array<std::string, 2>& given);

// For Moodle: "2.11", and its tolerance "0.005".
std::string MoodleNumber(Extended value, int digits);
std::string MoodleTolerance(Extended value, int digits);

}  // namespace zenovar::variants
