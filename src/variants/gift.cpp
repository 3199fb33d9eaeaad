// SPDX-License-Identifier: MIT
#include "variants/gift.h"

#include "variants/problem_text.h"
#include "variants/quiz_fields.h"

namespace zenovar::variants {

namespace {

// "{#2.11:0.005}", "{#=23.7:0.05 =66.3:0.05}".
std::string NumericalAnswer(const QuizField& field) {
    if (field.answers.size() == 1) {
        return "{#" + field.answers[0].number + ":" + field.answers[0].tolerance + "}";
    }
    // With no answers the loop adds nothing, and the result is "{#}".
    std::string answer = "{#";
    for (std::size_t i = 0; i < field.answers.size(); ++i) {
        if (i > 0) answer += ' ';
        answer += "=" + field.answers[i].number + ":" + field.answers[i].tolerance;
    }
    return answer + "}";
}

// One line of a comment, whatever line ends the text holds.
std::string Comment(std::string_view text) {
    std::string comment = "// ";
    // Each CR and each LF becomes a space, so CRLF gives two spaces and the comment stays on its
    // single line.
    for (const char c : text) comment += (c == '\n' || c == '\r') ? ' ' : c;
    return comment + "\n";
}

}  // namespace

std::string GiftEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // These are the characters GIFT treats as markup, and each gets a backslash. Line breaks
        // become spaces and are not escaped, so a question keeps to one line.
        if (c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':' || c == '\\') {
            escaped += '\\';
        }
        escaped += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return escaped;
}

std::string Gift(const VariantSet& set) {
    const VariantRequest& request = set.request.request;
    // Dereferences request.g, so the request must hold a gravity value.
    const std::string g(GravityText(*request.g));
    std::string out = Comment(set.request.title) + Comment(RequestDescription(set.request)) +
                      Comment(CommandLineOf(set.request));
    // The category name gets no GIFT escaping; only its line breaks are replaced with spaces.
    std::string category = MoodleCategory(set.request.title);
    for (char& c : category) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out += "$CATEGORY: " + category + "\n";
    // The problem text is built once per variant and shared by that variant's questions. Each quiz
    // field gives one question titled with the variant number and the field's symbol, for instance
    // "Вариант 3, " followed by the symbol.
    for (const Variant& variant : set.variants) {
        const std::string problem =
            GiftEscaped(NumberedProblemText(variant.number, request.given, variant.given, g));
        for (const QuizField& field : QuizFieldsOf(variant, request.digits)) {
            out += "\n::" +
                   GiftEscaped("Вариант " + std::to_string(variant.number) + ", " +
                               std::string(field.symbol)) +
                   "::" + problem + " " +
                   GiftEscaped(std::string(field.name) + " " + std::string(field.symbol) + ", " +
                               std::string(field.unit) + ":") +
                   " " + NumericalAnswer(field) + "\n";
        }
    }
    // An empty variant list still yields the three comment lines and the category line.
    return out;
}

}  // namespace zenovar::variants
