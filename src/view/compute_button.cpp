// SPDX-License-Identifier: MIT
#include "view/compute_button.h"

namespace zenovar {

ComputePlan PressCompute(std::optional<Quantity> first, std::optional<Quantity> second,
                         std::string_view text1, std::string_view text2,
                         const TFormatSettings& settings, bool explain) {
    // With a list without a selection the command reads and computes nothing, so running it
    // costs nothing and gives the solution's word on why.
    SolvedProblem solved = SolveAndExplain(first, second, text1, text2, settings, explain);
    ComputePlan plan;
    plan.solution = std::move(solved.solution);
    const bool fieldsFilled = !text1.empty() && !text2.empty();
    if (fieldsFilled && !first) {
        plan.chooseInList = 1;
    } else if (fieldsFilled && !second) {
        plan.chooseInList = 2;
    }
    if (plan.chooseInList) {
        // The solution says what the front end shows instead of the command's nothing.
        if (plan.solution) plan.solution->message = kChooseQuantity;
    } else {
        plan.actions = std::move(solved.plan);
    }
    return plan;
}

}  // namespace zenovar
