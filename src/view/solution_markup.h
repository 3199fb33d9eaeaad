// SPDX-License-Identifier: MIT
#pragma once
// The worked solution (solver/school_form.h) as an HTML fragment for a page: each section a
// <div class="solution-section"> with its heading in <p class="solution-heading">, each line a
// <p class="solution-line">, the words as text and the formulas set either as MathML (fractions
// over a bar, roots under a radical, real subscripts: v with the subscript 0y) or, where a
// browser sets no MathML, as their plain text.
//
// A line may wrap only where view/solution_lines.h lets it: between words and after the
// relations of a formula. Each formula piece, with the signs that touch it, is one
// <span class="solution-formula"> (which the page keeps on one line) holding one <math> or its
// plain text, with a <wbr> (or a blank) after a relation, so that a long step wraps on a phone's
// narrow screen.
//
// clang-format off
//   "v₀ = 20 м/с" (Дано) as MathML:
//     <p class="solution-line"><span class="solution-formula"><math><msub><mi>v</mi>
//     <mn>0</mn></msub><mo form="infix">=</mo></math></span><wbr>
//     <span class="solution-formula"><math><mrow><mn>20</mn><mtext>&#160;м/с</mtext></mrow>
//     </math></span></p>
//   the same as plain text:
//     <p class="solution-line"><span class="solution-formula">v₀ =</span>
//     <span class="solution-formula">20 м/с</span></p>
// clang-format on
//
// Every text is escaped: nothing a user typed (a quoted value field) becomes markup.

#include <string>

#include "solver/school_form.h"

namespace zenovar {

enum class FormulaMarkup { MathML, PlainText };

std::string SolutionMarkup(const SchoolSolution& solution, FormulaMarkup formulas);

// One formula tree as a <math> element.
std::string MathMarkup(const MathNode& node);

}  // namespace zenovar
