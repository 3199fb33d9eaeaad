// SPDX-License-Identifier: MIT
#include "view/compute_button.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "solver/verdict.h"

namespace zenovar {
namespace {

constexpr TFormatSettings kComma{',', ' '};

// A plan's actions as short lines, to compare with the compute command's.
std::vector<std::string> Lines(const std::vector<SolveAction>& actions) {
    std::vector<std::string> lines;
    for (const SolveAction& action : actions) {
        std::string line = std::to_string(static_cast<int>(action.kind)) + " " +
                           std::to_string(action.field) + " " + action.text;
        for (const std::string& result : action.results) line += " " + result;
        if (action.kind == SolveAction::Kind::Verdict) line += FateText(action.fate);
        line += action.failure.message;
        lines.push_back(line);
    }
    return lines;
}

struct Case {
    const char* name;
    int first;  // list positions, -1: typed text
    int second;
    const char* text1;
    const char* text2;
    std::optional<int> chooseInList;  // none: the compute command's plan
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PressComputeTest : public testing::TestWithParam<Case> {};

TEST_P(PressComputeTest, AsksForAQuantityOrRunsTheCommand) {
    const Case& c = GetParam();
    const std::optional<Quantity> first = QuantityAt(c.first);
    const std::optional<Quantity> second = QuantityAt(c.second);
    const ComputePlan plan = PressCompute(first, second, c.text1, c.text2, kComma);
    EXPECT_EQ(plan.chooseInList, c.chooseInList);
    if (c.chooseInList) {
        EXPECT_TRUE(plan.actions.empty());
    } else {
        EXPECT_EQ(Lines(plan.actions), Lines(Solve(first, second, c.text1, c.text2, kComma)));
        EXPECT_FALSE(plan.actions.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PressComputeTest,
                         testing::Values(
                             // A list without a selection: that list, the first when both have
                             // none; whatever the texts hold, nothing is read.
                             Case{"first_typed_over", -1, 1, "20", "30", 1},
                             Case{"second_typed_over", 0, -1, "20", "30", 2},
                             Case{"both_typed_over", -1, -1, "20", "30", 1},
                             Case{"bad_texts_are_not_read", 0, -1, "2x", "3y", 2},
                             Case{"blank_texts_are_not_empty", -1, 1, " ", " ", 1},
                             // Empty value fields come first, as the command reports them.
                             Case{"first_field_empty", -1, 1, "", "30", std::nullopt},
                             Case{"second_field_empty", 0, -1, "20", "", std::nullopt},
                             Case{"both_empty", -1, -1, "", "", std::nullopt},
                             // Both lists with a selection: the command's own plan, whatever it is.
                             Case{"results", 0, 1, "20", "30", std::nullopt},
                             Case{"cannot_compute", 2, 4, "2", "5", std::nullopt},
                             Case{"not_a_number", 0, 1, "2x", "30", std::nullopt}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zenovar
