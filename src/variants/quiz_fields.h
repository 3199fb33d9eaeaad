// SPDX-License-Identifier: MIT
#pragma once
// What a quiz asks of a variant, whatever the quiz's format (variants/moodle_xml.h,
// variants/gift.h): one numerical field per found quantity, named and with its unit, its right
// answers the key's rounded values with '.', and the tolerance half a unit of their last digit.
// From the speed and the range the angle field takes either angle, and the time and height
// fields either angle's time and height.
//
// clang-format off
//   v₀ 18 м/с, α 35°, 3 digits:
//     {"Время полёта", "t", "с", {"2.11"}, "0.005"}
//     {"Дальность полёта", "S", "м", {"31.1"}, "0.05"}
//     {"Наибольшая высота подъёма", "h", "м", {"5.44"}, "0.005"}
//   v₀ 20 м/с, S 30 м:
//     {"Угол броска", "α", "°", {"23.7", "66.3"}, "0.05"}  …
// clang-format on
//
// The category a set's questions go in: "$course$/top/" and the title, its "/" doubled as Moodle
// reads a category path.

#include <string>
#include <string_view>
#include <vector>

#include "variants/variant_generator.h"

namespace zenovar::variants {

struct QuizAnswer {
    std::string number;     // "2.11"
    std::string tolerance;  // "0.005"
};

struct QuizField {
    std::string_view name;  // "Время полёта"
    std::string_view symbol;
    std::string_view unit;
    std::vector<QuizAnswer> answers;  // each right
};

std::vector<QuizField> QuizFieldsOf(const Variant& variant, int digits);

std::string MoodleCategory(std::string_view title);

}  // namespace zenovar::variants
