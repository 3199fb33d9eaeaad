// SPDX-License-Identifier: MIT
#pragma once
// The answer sheet of a set of variants as a PDF on A4: the set's title and what makes it again
// (the seed, g, the digits and the command line), then per variant its givens and its answers at
// the request's digits (variants/variant_answers.h), and, when asked, its worked solution after
// them. From the speed and the range both angles are given, each with its time and height.
//
//   Ответы
//   Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно 7
//   Зерно 7; g = 9,8 м/с²; ответы с 3 значащими цифрами. Тот же набор даёт команда:
//   zenovar-cli --variants=30 --given=v0,angle --seed=7
//
//   Вариант 7
//   Дано: v₀ = 18 м/с, α = 35°
//   Ответ: t ≈ 2,11 с; S ≈ 31,1 м; h ≈ 5,44 м
//   [the worked solution in the school form (solver/school_form.h): Дано … Ответ]
//
// A variant's three lines stay on one page; a solution may run on to the next. Every page has
// its number at the foot.

#include <string>

#include "variants/variant_generator.h"

namespace zenovar::variants {

// With `solutions`, each variant's worked solution in the school form at the request's digits.
std::string AnswersPdf(const VariantSet& set, bool solutions = false);

}  // namespace zenovar::variants
