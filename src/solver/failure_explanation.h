// SPDX-License-Identifier: MIT
#pragma once
// Why a compute wrote no results, in words a pupil understands, as lines of the worked solution
// (solver/school_form.h). The message and error boxes keep the program's own texts; the solution
// says what they mean for the problem, and names what the program showed in one last line,
// "Итог в программе: …", in Russian (never quoting the English error box).
//
// clang-format off
//   empty field           Решения нет: второе поле пустое. …введите во второе поле значение
//                         величины «угол броска» (α, в градусах)… | Итог в программе: сообщение «Введите данные».
//   no selection          Решения нет: в первом списке не выбрана величина. …
//                         Итог в программе: сообщение «Выберите величину в списке».
//   same quantity twice   Решения нет: в обоих списках выбрана одна и та же величина — … Итог …
//   time with height      Решения нет: время полёта и максимальная высота связаны, h = g·t² / 8;
//                         at t = 2 с, h = 10 м: «Данные противоречат друг другу: … на 5,10 м больше.»
//                         at t = 2 с, h = 4,9 м: «Данные согласованы … но это одна величина …»
//   not a number          Решения нет: «2,,5» в первом поле (начальная скорость) — не число. Then
//                         what the window's field takes (digits and one decimal comma), or what
//                         the command line reads (digits, the separator, a minus, E and an exponent)
//   impossible data       (after Дано, Найти and the steps computed before the fault)
//                         Синус не бывает больше 1. При v₀ = 20 м/с дальность не больше
//                         v₀² / g ≈ 40,8 м (при α = 45°), а дано S = 100 м.
//                         Ответ: Решения нет: при v₀ = 20 м/с дальность не больше v₀² / g ≈ 40,8 м.
//                         Итог в программе: окно ошибки вычисления.
// clang-format on
//
// The arithmetic faults are explained by what in the data caused them, from the pair's table
// (solver/solution_tables.h): a zero the first step divides by (v₀ = 0, α = 0°, t = 0, S = 0),
// a sine beyond 1 with the bound of the given quantity at that speed (the greatest time 2v₀ / g,
// range v₀² / g or height v₀² / (2g)), written with as many digits as it takes to stand below
// the given value, a negative quantity under a square root, a given that is not a finite number,
// numbers too large; anything else by the kind of fault.

#include <vector>

#include "solver/school_form.h"

namespace zenovar {

// The whole text for a compute that stopped before computing: an empty field, a list without a
// selection, the same quantity twice, flight time with maximum height, a text that is not a
// number.
std::vector<SolutionLine> NoSolutionLines(const WorkedSolution& solution,
                                          const SchoolNotation& notation, Audience audience);

// For an arithmetic fault: the lines that end Решение and those of Ответ.
struct FaultExplanation {
    std::vector<MathNode> lines;
    std::vector<MathNode> answer;
};
FaultExplanation ExplainFault(const WorkedSolution& solution, const SchoolNotation& notation);

// "Итог в программе: …" for what the compute showed besides the results, if anything did: a
// message, the error box of a text that is not a number or of a failed computation (also after
// the results, when the verdict fails on a speed that is not a number).
std::optional<MathNode> ProgramOutcome(const WorkedSolution& solution);

// A sine beyond ±1 as shown: with as many more digits than `notation`'s as it takes for the
// rounded number to stand beyond ±1 too ("≈ 1,00009", never "≈ 1,00"), at most 15.
ShownValue ShownSine(Extended sine, const SchoolNotation& notation);

}  // namespace zenovar
