// SPDX-License-Identifier: MIT
#pragma once
// Where a line of the worked solution (solver/school_form.h) may wrap, decided once for the
// window's solution window and the page's solution panel: between words, and after a relation
// of a formula ("=", "≈", "<", "≤", "≥"), nowhere else. A line is cut into pieces: words, which
// wrap at their blanks as text does, and formula pieces, each set whole on one line (no number
// parted from its unit, no "sin² 45°", "·10⁶" or "м/с²" broken). A formula piece takes with it
// the signs that touch it without a blank ("(" before it, ":" or "," after it), so that none
// of them starts or ends a line alone.
//
// clang-format off
//   "Из t = 2v₀·sin α / g:"      words "Из ", formula "t =", formula "2v₀·sin α / g" with ":" after
//   "S = v₀²·sin 2α / g = … ≈ 35,3 м"
//                                formulas "S =", "v₀²·sin 2α / g =", "… ≈", "35,3 м"
//   "«начальная скорость» (v₀, м/с)"
//                                words "«начальная скорость» ", formula "v₀" with "(" before and
//                                "," after, words " м/с)"
// clang-format on

#include <string>
#include <vector>

#include "solver/formula_tree.h"

namespace zenovar {

struct LinePiece {
    bool formula = false;
    std::string words;          // words: the text
    MathNode math;              // a formula: its nodes in a Row
    std::string before, after;  // a formula: the signs that touch it
    bool breakAfter = false;    // a formula ending with a relation: the line may wrap after it
};

std::vector<LinePiece> LinePieces(const MathNode& line);

}  // namespace zenovar
