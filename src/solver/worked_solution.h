// SPDX-License-Identifier: MIT
#pragma once
// The worked solution of one compute: what the compute command did with the two lists and the
// two value fields, and every working value its formulas computed on the way, recorded while it
// ran (solver/formula_trace.h). One call, SolveAndExplain, runs the command once and gives both
// the plan the window carries out and, when asked, this record; the school form is written from
// it (solver/school_form.h) at any number of significant digits without computing again.
//
// clang-format off
//   SolveAndExplain(InitialSpeed, ThrowAngle, "20", "30", {',', ' '}, true):
//     plan      Results {"20", "30", "2,04081632647771", "35,3479756640601", "5,10204081606203"},
//               Verdict FallsBack
//     solution  kind Computed, given v₀ 20 and α 30, values A, S, H, T, fate FallsBack
//   SolveAndExplain(InitialSpeed, FlightRange, "20", "30", …):
//     solution  kind Computed, values SI2, A, H, T, A0, and the second angle 90° − α with the
//               values A, S, H, T the base pair's formulas give for it
//   SolveAndExplain(InitialSpeed, FlightRange, "20", "100", …):
//     plan      Fail {InvalidOp}
//     solution  kind ArithmeticFault, given v₀ 20 and S 100, values SI2 (2,45): arcsin failed
//   SolveAndExplain(InitialSpeed, ThrowAngle, "", "30", …):
//     plan      Focus 1, Message "Введите данные"
//     solution  kind EmptyField, field 1
//   SolveAndExplain(FlightTime, MaxHeight, "2", "5", …)     solution kind TimeAndHeight
//   SolveAndExplain(FlightRange, FlightRange, "2", "5", …)  solution kind SameQuantity
//   SolveAndExplain(std::nullopt, ThrowAngle, "20", "30", …) solution kind NoSelection
//   SolveAndExplain(InitialSpeed, ThrowAngle, "2x", "30", …) solution kind NotANumber, field 1
// clang-format on
//
// Every compute has a solution: where the command writes results it shows how they were found,
// and where it ends with a message, a failure or nothing at all it says why. A compute that
// writes its results and then fails at the verdict on a speed that is not a number ("Nan") is
// Computed with no fate.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/constants.h"
#include "solver/failure.h"
#include "solver/formula_trace.h"
#include "solver/gravity.h"
#include "solver/quantity.h"
#include "solver/solve.h"
#include "solver/verdict.h"

namespace zenovar {

enum class SolutionKind {
    Computed,         // the five results were written
    EmptyField,       // a value field is empty: "Введите данные"
    NoSelection,      // a list has no selection: nothing is read, computed or shown
    SameQuantity,     // both lists name one quantity: "Невозможно вычислить"
    TimeAndHeight,    // flight time with maximum height: "Невозможно вычислить"
    NotANumber,       // a value text is not a number: the conversion failure
    ArithmeticFault,  // the formulas met a division by zero, an invalid operation or an overflow
};

// One of the two given quantities, as read.
struct GivenQuantity {
    Quantity quantity = Quantity::InitialSpeed;
    Extended value = 0;
    // When the problem gave it in another unit (an answer key's column in км): that number and
    // unit ("1,2" and "км"), which Дано shows before the value read, "S = 1,2 км = 1200 м".
    std::string givenNumber;
    std::string givenUnit;
};

struct WorkedSolution {
    SolutionKind kind = SolutionKind::Computed;
    TFormatSettings settings;      // the separators the values were read with
    Gravity gravity = kGravity98;  // the g the formulas took

    // The two lists' selections and the two fields' texts, as the command found them.
    std::array<std::optional<Quantity>, 2> lists;
    std::array<std::string, 2> texts;
    int field = 0;  // EmptyField, NotANumber: the field (1 or 2) the command stopped at

    // Computed and ArithmeticFault: the two given quantities in list order (first list, then
    // second) and every working value the formulas computed, in order, up to the fault.
    std::array<GivenQuantity, 2> given{};
    std::vector<TracedValue> steps;

    // Computed from the initial speed and the flight range: the other angle with the same range,
    // 90° − α (α the angle the command found), and the working values of the base pair's
    // formulas for the initial speed and that angle. Empty when the two angles are one (α = 45°,
    // the greatest range) or the second computation faults.
    std::optional<Extended> secondAngle;
    std::vector<TracedValue> secondSteps;

    // Computed: the five results as the command wrote them (V0, A0, T, S, H) and their values.
    std::array<std::string, kQuantityCount> results;
    std::array<Extended, kQuantityCount> values{};
    std::optional<Fate> fate;  // none when the verdict failed on a speed that is not a number

    // NotANumber, ArithmeticFault: the failure the command ended with; EmptyField,
    // SameQuantity, TimeAndHeight: the message it showed; NoSelection: the message the front
    // end shows instead of the command's nothing (view/compute_button.h), empty for none.
    std::optional<Failure> failure;
    std::string message;

    // The value of a working value: the last one recorded.
    std::optional<Extended> Find(WorkingValue name) const;
};

// The compute Solve(first, second, text1, text2, settings, gravity) runs, computed once: its plan,
// and with `explain` its worked solution from the same run.
struct SolvedProblem {
    std::vector<SolveAction> plan;
    std::optional<WorkedSolution> solution;
};

SolvedProblem SolveAndExplain(std::optional<Quantity> first, std::optional<Quantity> second,
                              std::string_view text1, std::string_view text2,
                              const TFormatSettings& settings, bool explain = true,
                              const Gravity& gravity = kGravity98);

// The worked solution alone: SolveAndExplain(…, true).solution.
WorkedSolution Explain(std::optional<Quantity> first, std::optional<Quantity> second,
                       std::string_view text1, std::string_view text2,
                       const TFormatSettings& settings);

}  // namespace zenovar
