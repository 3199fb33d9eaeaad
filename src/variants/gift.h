// SPDX-License-Identifier: MIT
#pragma once
// A set of variants in Moodle's GIFT format (UTF-8 text): the set's category, then for each
// variant one numerical question per found quantity (variants/quiz_fields.h), named by the
// variant and the quantity, the problem's text, and the field with its unit. The characters
// GIFT gives a meaning (~ = # { } : and the backslash) are escaped with a backslash in names and
// texts; questions are separated by an empty line.
//
// clang-format off
//   // Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно 7
//   // Зерно 7; g = 9,8 м/с²; ответы с 3 значащими цифрами. Тот же набор даёт команда:
//   // zenovar-cli --variants=30 --given=v0,angle --seed=7
//   $CATEGORY: $course$/top/Бросок под углом к горизонту: v₀ и α, 30 вариантов, зерно 7
//
//   ::Вариант 1, t::Вариант 1. Тело бросили … g \= 9,8 м/с². Время полёта t, с\: {#2.11:0.005}
//
//   ::Вариант 1, S::…
// clang-format on
//
// From the speed and the range a question has two right answers: {#=23.7:0.05 =66.3:0.05}.

#include <string>
#include <string_view>

#include "variants/variant_generator.h"

namespace zenovar::variants {

std::string Gift(const VariantSet& set);

// `text` with GIFT's special characters escaped: "g = 9,8" → "g \= 9,8".
std::string GiftEscaped(std::string_view text);

}  // namespace zenovar::variants
