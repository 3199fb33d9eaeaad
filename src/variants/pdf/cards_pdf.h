// SPDX-License-Identifier: MIT
#pragma once
// The cards of a set of variants as a PDF to print on A4: eight cards to a page (two columns of
// four, each about 95 × 69 mm) inside dashed cut lines, each with its variant's number large
// («Вариант 7») above its problem (variants/problem_text.h). A problem too long for its card at
// 12.5 points is set smaller, down to 7.

#include <string>

#include "variants/variant_generator.h"

namespace zenovar::variants {

inline constexpr int kCardColumns = 2;
inline constexpr int kCardRows = 4;

std::string CardsPdf(const VariantSet& set);

}  // namespace zenovar::variants
