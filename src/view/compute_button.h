// SPDX-License-Identifier: MIT
#pragma once
// The compute button of a front end whose quantity lists take typed text (the window, the web
// page): the compute command (solver/solve.h) with one check of its own before it.
//
// A list that holds a text none of its entries has no selection. The compute command then reads,
// computes and shows nothing, so the previous results stay on view beside the new values, where
// they pass for the new answer. Here such a compute says so instead: it gives that list the
// focus and shows kChooseQuantity, and nothing else happens. Empty value fields are reported
// first, as the compute command reports them; every other compute is the command's own.
//
// clang-format off
// With the lists on V0 and α unless said otherwise:
//   texts "20", "30", first list typed over        -> chooseInList 1, no actions
//   texts "20", "30", second list typed over       -> chooseInList 2, no actions
//   texts "20", "30", both lists typed over        -> chooseInList 1, no actions
//   texts "",   "30", first list typed over        -> the command's: Focus 1, "Введите данные"
//   texts "20", "30"                               -> the command's: Results, Verdict
// clang-format on

#include <optional>
#include <string_view>
#include <vector>

#include "numtext/format_settings.h"
#include "solver/quantity.h"
#include "solver/solve.h"
#include "solver/worked_solution.h"

namespace zenovar {

inline const char* const kChooseQuantity = "Выберите величину в списке";

struct ComputePlan {
    // 1 or 2: give that list the focus and show kChooseQuantity in the modal message box; the
    // actions are then empty. Otherwise none, and the actions are the compute command's.
    std::optional<int> chooseInList;
    std::vector<SolveAction> actions;
    // When asked for: the worked solution of the same compute (for a list without a selection,
    // why nothing was computed).
    std::optional<WorkedSolution> solution;
};

// first, second: the quantities selected in the first and second list (nullopt: no selection,
// the list holds typed text). text1, text2: the value fields' texts, untrimmed. explain: also
// give the worked solution, from the same compute (solver/worked_solution.h).
ComputePlan PressCompute(std::optional<Quantity> first, std::optional<Quantity> second,
                         std::string_view text1, std::string_view text2,
                         const TFormatSettings& settings, bool explain = false);

}  // namespace zenovar
