// SPDX-License-Identifier: MIT
#pragma once
// Why a compute wrote no results, in words a pupil understands. The message and error boxes keep
// the program's own texts; the solution names them ("Программа сообщает: «Введите данные».") and
// says what they mean for the problem.
//
// clang-format off
//   empty field           Решения нет: второе поле пустое. …введите значение величины «угол броска»…
//   no selection          Решения нет: в первом списке не выбрана величина. …
//   same quantity twice   Решения нет: в обоих списках выбрана одна величина — начальная скорость. …
//   time with height      Решения нет: время полёта и максимальная высота связаны, h = g·t² / 8 …
//   not a number          Решения нет: «2x» в первом поле — не число. …
//   impossible data       (after Дано, Найти and the steps computed before the fault)
//                         sin 2α = g·S / v₀² = … = 2,45, а синус не бывает больше 1. При v₀ = 20 м/с
//                         дальность не больше v₀²/g ≈ 40,8 м (при α = 45°), а дано S = 100 м.
//                         Ответ: Решения нет: при v₀ = 20 м/с дальность не больше v₀²/g ≈ 40,8 м.
// clang-format on
//
// The arithmetic faults are explained by what in the data caused them: a zero the formulas divide
// by (v₀ = 0, α = 0°, t = 0, S = 0), a sine beyond 1 with the bound of the given quantity (the
// greatest time 2v₀/g, range v₀²/g or height v₀²/(2g) at that speed), a negative quantity under a
// square root, a given that is not a finite number, numbers too large for the program; anything
// else by the kind of fault.

#include <string>
#include <vector>

#include "solver/school_notation.h"
#include "solver/worked_solution.h"

namespace zenovar {

// The whole text for a compute that stopped before computing: an empty field, a list without a
// selection, the same quantity twice, flight time with maximum height, a text that is not a
// number.
std::string NoSolutionText(const WorkedSolution& solution, const SchoolNotation& notation);

// For an arithmetic fault: the lines that end Решение and the line of Ответ.
struct FaultExplanation {
    std::vector<std::string> lines;
    std::string answer;
};
FaultExplanation ExplainFault(const WorkedSolution& solution, const SchoolNotation& notation);

}  // namespace zenovar
