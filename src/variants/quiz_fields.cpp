// SPDX-License-Identifier: MIT
#include "variants/quiz_fields.h"

#include "solver/quantity_names.h"
#include "variants/problem_text.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {

// Fields follow the order of AnswersOf; a second angle's values become extra right answers of the
// same field.
std::vector<QuizField> QuizFieldsOf(const Variant& variant, int digits) {
    std::vector<QuizField> fields;
    for (const Answer& answer : AnswersOf(variant.solution)) {
        QuizField field{
            AnswerName(answer.quantity), Symbol(answer.quantity), Unit(answer.quantity), {}};
        for (const Extended& value : answer.values) {
            QuizAnswer right{MoodleNumber(value, digits), MoodleTolerance(value, digits)};
            bool seen = false;
            // Duplicates are compared by rounded text: two values that round alike give one
            // answer, and the first one's tolerance stands.
            for (const QuizAnswer& other : field.answers)
                seen = seen || other.number == right.number;
            if (!seen) field.answers.push_back(std::move(right));
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Doubling works byte by byte; no byte of a multi-byte UTF-8 character equals '/', so Cyrillic
// titles pass unchanged: "Физика/9" becomes "$course$/top/Физика//9".
std::string MoodleCategory(std::string_view title) {
    std::string path = "$course$/top/";
    for (const char c : title) {
        path += c;
        if (c == '/') path += '/';
    }
    return path;
}

}  // namespace zenovar::variants
