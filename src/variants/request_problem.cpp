// SPDX-License-Identifier: MIT
#include "variants/request_problem.h"

#include <array>
#include <string_view>

#include "solver/quantity_names.h"

namespace zenovar::variants {

namespace {

using Kind = RequestProblem::Kind;

// "Диапазон скорости", "в диапазоне времени": the quantity in the genitive.
constexpr std::array<std::string_view, kQuantityCount> kGenitive = {"скорости", "угла", "времени",
                                                                    "дальности", "высоты"};

// Every message from NotANumber through TooFine starts from `range`: with no quantity set it reads
// "a range", with one it names the quantity's key, as in "the range of v0".
std::string English(const RequestProblem& p) {
    const std::string range =
        p.quantity ? "the range of " + std::string(Key(*p.quantity)) : std::string("a range");
    // Each kind reads only its own fields of RequestProblem: `number` for Count and Digits, `text`
    // for the three number kinds, `from`, `to` and `step` for Reversed, Empty and TooFine,
    // `number` and `asked` for TooFew.
    switch (p.kind) {
        case Kind::Count:
            return "--variants takes 1 to 500 variants, got " + std::to_string(p.number);
        case Kind::Pair:
            return "time and height cannot be given together: h = g·t²/8 ties them";
        case Kind::SameQuantity:
            return "the two givens must be two different quantities";
        case Kind::Digits:
            return "the answers take 2 to 15 significant digits, got " + std::to_string(p.number);
        case Kind::Title:
            return "the title must be one line of UTF-8 text, at most 200 characters";
        case Kind::NotANumber:
            return range + ": '" + p.text +
                   "' is not a number (digits and one decimal comma or point)";
        case Kind::TooManyDecimals:
            return range + ": '" + p.text + "' has more than 6 decimals";
        case Kind::TooLarge:
            return range + ": '" + p.text + "' is 10^9 or more";
        case Kind::ZeroStep:
            return range + ": the step must be above 0";
        case Kind::Reversed:
            return range + " ends (" + p.to + ") before it starts (" + p.from + ")";
        case Kind::Empty:
            return range + " " + p.from + "…" + p.to + " holds no multiple of its step " + p.step;
        case Kind::TooFine:
            return range + ": a step of " + p.step + " is too fine for numbers up to " + p.to +
                   " (more than three significant digits)";
        case Kind::TooFew:
            // Zero found variants means no pair works at all, so the message names the conditions
            // a pair must meet instead of a count.
            if (p.number == 0) {
                return "no pair of numbers from the ranges makes a variant (solvable, falling back "
                       "to the Earth, not vertical): change a range";
            }
            return "the ranges give only " + std::to_string(p.number) + " distinct variants, not " +
                   std::to_string(p.asked) + ": widen a range or make a step finer";
    }
    // Reached only for a kind outside the enumerators; the message is then empty.
    return {};
}

std::string Russian(const RequestProblem& p) {
    // The genitive is looked up by the enumerator's value, so kGenitive's order must follow
    // Quantity's: speed, angle, time, range, height. With no quantity, `range` is "Диапазон " with
    // a trailing space.
    const std::string of = p.quantity ? std::string(kGenitive[static_cast<int>(*p.quantity)]) : "";
    const std::string range = "Диапазон " + of;
    switch (p.kind) {
        case Kind::Count:
            // The asked number goes through std::to_string, so a negative request shows its sign.
            return "Вариантов может быть от 1 до 500, а не " + std::to_string(p.number);
        case Kind::Pair:
            return "Время и высота не задают бросок: h = g·t²/8 связывает их";
        case Kind::SameQuantity:
            return "Даны должны быть две разные величины";
        case Kind::Digits:
            return "Значащих цифр в ответах может быть от 2 до 15, а не " +
                   std::to_string(p.number);
        case Kind::Title:
            return "Название — одна строка текста, не длиннее 200 знаков";
        case Kind::NotANumber:
            return range + ": «" + p.text + "» — не число";
        case Kind::TooManyDecimals:
            return range + ": в «" + p.text + "» больше 6 знаков после запятой";
        case Kind::TooLarge:
            return range + ": «" + p.text + "» — миллиард или больше";
        case Kind::ZeroStep:
            return range + ": шаг должен быть больше нуля";
        case Kind::Reversed:
            return range + " кончается (" + p.to + ") раньше, чем начинается (" + p.from + ")";
        case Kind::Empty:
            // Empty needs the locative "В диапазоне", so it builds its own prefix from `of` rather
            // than using `range`.
            return "В диапазоне " + of + " " + p.from + "…" + p.to + " нет чисел, кратных шагу " +
                   p.step;
        case Kind::TooFine:
            return range + ": шаг " + p.step + " слишком мелок для чисел до " + p.to +
                   ": у них было бы больше трёх значащих цифр";
        case Kind::TooFew:
            if (p.number == 0) {
                return "Ни одна пара чисел из этих диапазонов не даёт варианта (решаемого, с "
                       "падением на Землю, не вертикального): измените диапазон";
            }
            return "В этих диапазонах разных вариантов только " + std::to_string(p.number) +
                   ", а не " + std::to_string(p.asked) + ": расширьте диапазон или уменьшите шаг";
    }
    return {};
}

}  // namespace

// The base class is built first, so English reads `problem` before it is moved into problem_;
// what() is therefore always English, and a Russian text comes from RequestProblemText on
// problem().
RequestRefused::RequestRefused(RequestProblem problem)
    : std::runtime_error(English(problem)), problem_(std::move(problem)) {}

std::string RequestProblemText(const RequestProblem& problem, keys::KeyLanguage language) {
    // Any language other than Russian gets the English text.
    return language == keys::KeyLanguage::Russian ? Russian(problem) : English(problem);
}

}  // namespace zenovar::variants
