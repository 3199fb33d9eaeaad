// SPDX-License-Identifier: MIT
#include "solver/formulas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include "faults.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

const Extended kInf = std::numeric_limits<Extended>::infinity();

struct OrderCase {
    const char* name;
    std::function<void()> formulas;
    const char* fault;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FirstFaultWritten : public testing::TestWithParam<OrderCase> {};

// Where both operands of one operation would fault, the left one is computed first and its fault
// is the one raised: an overflow on the left wins over an invalid operation on the right.
TEST_P(FirstFaultWritten, IsTheOneRaised) {
    EXPECT_EQ(FaultOf(GetParam().formulas), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    BothOperandsFault, FirstFaultWritten,
    testing::Values(
        // (V0 * V0) * sin(A * 2): the square overflows, the angle is infinite.
        OrderCase{"speed_and_angle", [] { FromSpeedAndAngle(Nearest("1e3000"), kInf); },
                  "EOverflow: Floating point overflow"},
        OrderCase{"speed_and_angle_sine_alone", [] { FromSpeedAndAngle(10, kInf); },
                  "EInvalidOp: Invalid floating point operation"},
        // ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI): the doubled square overflows, SI > 1.
        OrderCase{"speed_and_height",
                  [] { FromSpeedAndHeight(Nearest("1e2466"), Nearest("5.5e4930")); },
                  "EOverflow: Floating point overflow"},
        OrderCase{"speed_and_height_root_alone",
                  [] { FromSpeedAndHeight(Nearest("1e2400"), Nearest("5.5e4830")); },
                  "EInvalidOp: Invalid floating point operation"},
        // T * G / (sin(A) * 2), S * G / sin(A * 2), H * 19.6 / (sin(A) * sin(A)).
        OrderCase{"time_and_angle", [] { FromTimeAndAngle(Nearest("1e4932"), kInf); },
                  "EOverflow: Floating point overflow"},
        OrderCase{"time_and_angle_sine_alone", [] { FromTimeAndAngle(2, kInf); },
                  "EInvalidOp: Invalid floating point operation"},
        OrderCase{"range_and_angle", [] { FromRangeAndAngle(Nearest("1e4932"), kInf); },
                  "EOverflow: Floating point overflow"},
        OrderCase{"range_and_angle_sine_alone", [] { FromRangeAndAngle(30, kInf); },
                  "EInvalidOp: Invalid floating point operation"},
        OrderCase{"height_and_angle", [] { FromHeightAndAngle(Nearest("1e4931"), kInf); },
                  "EOverflow: Floating point overflow"},
        OrderCase{"height_and_angle_sine_alone", [] { FromHeightAndAngle(5, kInf); },
                  "EInvalidOp: Invalid floating point operation"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zenovar
