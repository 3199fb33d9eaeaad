#include "solver/formulas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace zenovar {
namespace {

const Extended kInf = std::numeric_limits<Extended>::infinity();

std::string FaultOf(const std::function<void()>& formulas) {
    try {
        formulas();
    } catch (const EDivByZero&) {
        return "EDivByZero";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EOverflow&) {
        return "EOverflow";
    }
    return "no fault";
}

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
        OrderCase{"speed_and_angle", [] { FromSpeedAndAngle(1e3000L, kInf); }, "EOverflow"},
        OrderCase{"speed_and_angle_sine_alone", [] { FromSpeedAndAngle(10, kInf); },
                  "EInvalidOp"},
        // ((V0 * V0) * 2 * SI) * sqrt(1 - SI * SI): the doubled square overflows, SI > 1.
        OrderCase{"speed_and_height", [] { FromSpeedAndHeight(1e2466L, 5.5e4930L); },
                  "EOverflow"},
        OrderCase{"speed_and_height_root_alone", [] { FromSpeedAndHeight(1e2400L, 5.5e4830L); },
                  "EInvalidOp"},
        // T * G / (sin(A) * 2), S * G / sin(A * 2), H * 19.6 / (sin(A) * sin(A)).
        OrderCase{"time_and_angle", [] { FromTimeAndAngle(1e4932L, kInf); }, "EOverflow"},
        OrderCase{"time_and_angle_sine_alone", [] { FromTimeAndAngle(2, kInf); }, "EInvalidOp"},
        OrderCase{"range_and_angle", [] { FromRangeAndAngle(1e4932L, kInf); }, "EOverflow"},
        OrderCase{"range_and_angle_sine_alone", [] { FromRangeAndAngle(30, kInf); },
                  "EInvalidOp"},
        OrderCase{"height_and_angle", [] { FromHeightAndAngle(1e4931L, kInf); }, "EOverflow"},
        OrderCase{"height_and_angle_sine_alone", [] { FromHeightAndAngle(5, kInf); },
                  "EInvalidOp"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zenovar
