// SPDX-License-Identifier: MIT
#pragma once
// One compute's outcome as the machine-readable outputs (JSON, CSV) carry it: the five result
// texts or none, the verdict or none, the message or failure or none, and, in a batch, the row's
// two given texts.
//
// From the plans of Solve, with "." as the decimal separator:
//   Results {20, 30, 2.04…, 35.3…, 5.10…}, Verdict FallsBack
//       -> results {"20", "30", "2.04081632647771", "35.3479756640601", "5.10204081606203"},
//          fate FallsBack, no message, error ""
//   Focus 1, Message "Введите данные"  -> no results, no fate, message "Введите данные", error ""
//   Fail {Convert, "\"2x\" is an invalid float"}
//       -> no results, no fate, message "\"2x\" is an invalid float", error "convert"
//   Results {Nan, …}, Fail {InvalidOp, …}
//       -> results {"Nan", "1", "Nan", "Nan", "Nan"}, no fate,
//          message "Invalid floating point operation", error "invalid-operation"
//   (nothing: a list without a selection)  -> nothing at all
// A row of a sheet that the sheet itself spoils carries error "row" and a message saying why.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/quantity.h"
#include "solver/solve.h"
#include "solver/verdict.h"

namespace zenovar::keys {

// The error code of a sheet's row that could not be taken apart.
inline constexpr std::string_view kRowError = "row";

struct MachineRecord {
    bool hasResults = false;
    std::array<std::string, kQuantityCount> results{};  // in Quantity order
    std::optional<Fate> fate;
    std::optional<std::string> message;  // a message's or a failure's text
    std::string_view error;              // FailureCode of a failure, kRowError, or "" for none

    // Answer keys only: the row's two given texts (nullopt where the row has no such field),
    // and, when the sheet has other columns, their names and the row's texts in them.
    bool hasGiven = false;
    std::array<std::optional<std::string>, 2> given{};
    std::vector<std::pair<std::string, std::optional<std::string>>> carried;
    std::vector<std::string> extra;  // a row's fields past its header's last column

    // JSON: the g the compute took ("9.8", "9.81", "10"); none written when empty.
    std::string_view gravity;

    // With --solution only: the worked solution, or nullopt when there is none.
    bool hasSolution = false;
    std::optional<std::string> solution;

    // True when the row computed: results written and no message or failure.
    bool Computed() const { return hasResults && !message; }
};

// The outcome of `plan`, the result texts written from its values with `decimalSeparator`.
MachineRecord RecordOf(const std::vector<SolveAction>& plan, char decimalSeparator);

// The outcome of `plan` with its own result texts (written with the separator it computed with).
MachineRecord RecordWithPlanTexts(const std::vector<SolveAction>& plan);

}  // namespace zenovar::keys
