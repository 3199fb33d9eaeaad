// SPDX-License-Identifier: MIT
#include "solver/verdict.h"
#include "support/extended_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zenovar {
namespace {

// One row of the band table: a speed and the single verdict string that VelocityVerdict must
// return for it.
struct Band {
    Extended V0;
    const char* verdict;
};

// Printed at 21 significant digits, so a speed one step below a threshold, made with NextDown,
// shows as a different number from the threshold in test names and failure messages.
void PrintTo(const Band& b, std::ostream* os) {
    *os << std::setprecision(21) << b.V0 << " -> " << b.verdict;
}

class VelocityBands : public testing::TestWithParam<Band> {};

// The result must be a list holding exactly this one string; an extra verdict, a missing one or a
// different one all fail the comparison.
TEST_P(VelocityBands, ExactlyOneVerdict) {
    EXPECT_EQ(VelocityVerdict(GetParam().V0), std::vector<std::string>{GetParam().verdict})
        << GetParam().V0;
}

// A speed equal to a threshold belongs to the band above it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, VelocityBands,
    testing::Values(Band{Negated(std::numeric_limits<Extended>::infinity()), kFallsBack},
                    Band{-1, kFallsBack}, Band{Extended::FromDouble(-0.0), kFallsBack},
                    Band{20, kFallsBack}, Band{Nearest("7909.999"), kFallsBack},
                    Band{NextDown(Extended::FromDouble(7910.0)), kFallsBack},
                    Band{7910, kEarthSatellite},
                    Band{NextDown(Extended::FromDouble(11200.0)), kEarthSatellite},
                    Band{11200, kSunSatellite}, Band{14000, kSunSatellite},
                    Band{NextDown(Extended::FromDouble(16650.0)), kSunSatellite},
                    Band{16650, kLeavesSolarSystem}, Band{Nearest("1e4000"), kLeavesSolarSystem},
                    Band{std::numeric_limits<Extended>::infinity(), kLeavesSolarSystem}));

// NaN compares false against every threshold, so it fits no band; VelocityVerdict is expected to
// throw EInvalidOp rather than return any verdict.
TEST(VelocityVerdict, NaNSpeedIsAnInvalidOperation) {
    EXPECT_THROW(VelocityVerdict(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
}

}  // namespace
}  // namespace zenovar
