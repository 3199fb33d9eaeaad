// SPDX-License-Identifier: MIT
#pragma once
// The compute command: from the two chosen quantities and the two value texts, what the window
// has to do, in order. It knows nothing of widgets and reads no process-wide state.
//
// With the decimal comma ({',', ' '}):
//
// clang-format off
//   Solve(InitialSpeed, ThrowAngle, "20", "30") ->
//       Results {"20", "30", "2,04081632647771", "35,3479756640601", "5,10204081606203"},
//       Verdict FallsBack
//   Solve(InitialSpeed, ThrowAngle, "", "30")   -> Focus 1, Message "Введите данные"
//   Solve(FlightTime, MaxHeight, "2", "5")      -> Message "Невозможно вычислить"
//   Solve(std::nullopt, ThrowAngle, "20", "30") -> nothing
//   Solve(InitialSpeed, ThrowAngle, "2x", "30") -> Fail {Convert, "\"2x\" is an invalid float"}
//   Solve(InitialSpeed, ThrowAngle, "Nan", "1") -> Results {"Nan", "1", "Nan", "Nan", "Nan"},
//                                                  Fail {InvalidOp, "Invalid floating point operation"}
// clang-format on

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "solver/failure.h"
#include "solver/formula_trace.h"
#include "solver/gravity.h"
#include "solver/quantity.h"
#include "solver/verdict.h"

namespace zenovar {

inline const char* const kEnterData = "Введите данные";
inline const char* const kCannotCompute = "Невозможно вычислить";

struct SolveAction {
    enum class Kind {
        Focus,    // give value field `field` (1 or 2) the keyboard focus
        Message,  // show `text` in the modal message box
        Results,  // write `results` into the five result fields (V0, A0, T, S, H)
        Verdict,  // show FateText(`fate`) in the modal message box
        Fail,     // raise `failure` (always the last action)
    };
    Kind kind = Kind::Message;
    int field = 0;
    std::string text;                      // Message
    std::array<std::string, 5> results{};  // Results: the texts, in Quantity order
    std::array<Extended, 5> values{};      // Results: the values the texts were written from
    Fate fate = Fate::FallsBack;           // Verdict
    Failure failure;                       // Fail
};

// first, second: the quantities chosen in the first and second list (nullopt: no selection).
// text1, text2: the texts of the first and second value field, untrimmed.
// settings: the separators numbers are read and written with.
// gravity: the g the formulas take (the window's compute: always the program's 9,8).
// A conversion or arithmetic failure ends the plan with a Fail action.
// Works in the floating-point environment the program needs, whatever the caller's (it sets it and
// puts the caller's back: solver/float_environment.h).
std::vector<SolveAction> Solve(std::optional<Quantity> first, std::optional<Quantity> second,
                               std::string_view text1, std::string_view text2,
                               const TFormatSettings& settings,
                               const Gravity& gravity = kGravity98);

// The same compute, with the formulas of a computed pair writing their working values into
// `trace` as they run (the worked solution is made from them: solver/worked_solution.h). The
// plan is the same.
std::vector<SolveAction> Solve(std::optional<Quantity> first, std::optional<Quantity> second,
                               std::string_view text1, std::string_view text2,
                               const TFormatSettings& settings, FormulaTrace& trace,
                               const Gravity& gravity = kGravity98);

// The first action of `kind` in `plan`, or nullptr: the Results of a compute, its Verdict.
const SolveAction* FindAction(const std::vector<SolveAction>& plan, SolveAction::Kind kind);

}  // namespace zenovar
