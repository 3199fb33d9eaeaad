// SPDX-License-Identifier: MIT
#include "view/compute_button.h"

namespace zenovar {

ComputePlan PressCompute(std::optional<Quantity> first, std::optional<Quantity> second,
                         std::string_view text1, std::string_view text2,
                         const TFormatSettings& settings) {
    ComputePlan plan;
    const bool fieldsFilled = !text1.empty() && !text2.empty();
    if (fieldsFilled && !first) {
        plan.chooseInList = 1;
    } else if (fieldsFilled && !second) {
        plan.chooseInList = 2;
    } else {
        plan.actions = Solve(first, second, text1, text2, settings);
    }
    return plan;
}

}  // namespace zenovar
