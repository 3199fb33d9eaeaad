// SPDX-License-Identifier: MIT
#pragma once
// Why a request for variants gives none, and how that reads for the teacher, in English (the
// command line, after "zenovar-cli: ") or Russian (the window and the page).
//
// clang-format off
//   kind            English                                                    Russian
//   Count           --variants takes 1 to 500 variants, got 600                Вариантов может быть от 1 до 500, а не 600
//   Pair            time and height cannot be given together: h = g·t²/8       Время и высота не задают бросок: h = g·t²/8
//                   ties them                                                  связывает их
//   SameQuantity    the two givens must be two different quantities (v0, v0)   Даны должны быть две разные величины
//   Digits          the answers take 2 to 15 significant digits, got 1         Значащих цифр в ответах может быть от 2 до 15, а не 1
//   Title           the title must be one line of UTF-8 text, at most 200      Название — одна строка текста, не длиннее 200 знаков
//                   characters
//   NotANumber      the range of v0: 'ab' is not a number                      Диапазон скорости: «ab» — не число
//   TooManyDecimals the range of v0: '0,1234567' has more than 6 decimals      Диапазон скорости: в «0,1234567» больше 6 знаков после запятой
//   TooLarge        the range of v0: '5000000000' is 10⁹ or more               Диапазон скорости: «5000000000» — миллиард или больше
//   ZeroStep        the range of v0: the step must be above 0                  Диапазон скорости: шаг должен быть больше нуля
//   Reversed        the range of v0 ends (10) before it starts (30)            Диапазон скорости кончается (10) раньше, чем начинается (30)
//   Empty           the range of v0 10,2…10,8 holds no multiple of its step 1  В диапазоне скорости 10,2…10,8 нет чисел, кратных шагу 1
//   TooFine         the range of v0: a step of 1 is too fine for numbers up    Диапазон скорости: шаг 1 слишком мелок для чисел до 1000:
//                   to 1000 (more than three significant digits)               у них было бы больше трёх значащих цифр
//   TooFew          the ranges give only 17 distinct variants, not 30:         В этих диапазонах разных вариантов только 17, а не 30:
//                   widen a range or make a step finer                         расширьте диапазон или уменьшите шаг
//                   (none: no pair of numbers from the ranges makes a         (ни одного: Ни одна пара чисел из этих диапазонов не
//                   variant (solvable, falling back to the Earth, not         даёт варианта (решаемого, с падением на Землю, не
//                   vertical): change a range)                                 вертикального): измените диапазон)
// clang-format on

#include <optional>
#include <stdexcept>
#include <string>

#include "keys/key_language.h"
#include "solver/quantity.h"

namespace zenovar::variants {

struct RequestProblem {
    enum class Kind {
        Count,
        Pair,
        SameQuantity,
        Digits,
        Title,
        NotANumber,
        TooManyDecimals,
        TooLarge,
        ZeroStep,
        Reversed,
        Empty,
        TooFine,
        TooFew,
    };
    Kind kind = Kind::Count;
    std::optional<Quantity> quantity;  // the range's quantity
    std::string text;                  // NotANumber, TooManyDecimals, TooLarge: the number's text
    std::string from, to, step;        // Reversed, Empty, TooFine: the range as read
    long number = 0;                   // Count, Digits: the number asked; TooFew: found
    long asked = 0;                    // TooFew
};

// Thrown by whatever checks a request; the request then gives nothing.
class RequestRefused : public std::runtime_error {
public:
    explicit RequestRefused(RequestProblem problem);
    const RequestProblem& problem() const { return problem_; }

private:
    RequestProblem problem_;
};

// What is wrong, on one line.
std::string RequestProblemText(const RequestProblem& problem, keys::KeyLanguage language);

}  // namespace zenovar::variants
