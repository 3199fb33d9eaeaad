// SPDX-License-Identifier: MIT
#include "solver/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zenovar {
namespace {

struct Band {
    Extended V0;
    const char* verdict;
};

void PrintTo(const Band& b, std::ostream* os) {
    *os << std::setprecision(21) << b.V0 << " -> " << b.verdict;
}

class VelocityBands : public testing::TestWithParam<Band> {};

TEST_P(VelocityBands, ExactlyOneVerdict) {
    EXPECT_EQ(VelocityVerdict(GetParam().V0), std::vector<std::string>{GetParam().verdict})
        << GetParam().V0;
}

// A speed equal to a threshold belongs to the band above it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, VelocityBands,
    testing::Values(Band{-std::numeric_limits<Extended>::infinity(), kFallsBack},
                    Band{-1, kFallsBack}, Band{-0.0L, kFallsBack}, Band{20, kFallsBack},
                    Band{7909.999L, kFallsBack}, Band{std::nextafter(7910.0L, 0.0L), kFallsBack},
                    Band{7910, kEarthSatellite},
                    Band{std::nextafter(11200.0L, 0.0L), kEarthSatellite},
                    Band{11200, kSunSatellite}, Band{14000, kSunSatellite},
                    Band{std::nextafter(16650.0L, 0.0L), kSunSatellite},
                    Band{16650, kLeavesSolarSystem}, Band{1e4000L, kLeavesSolarSystem},
                    Band{std::numeric_limits<Extended>::infinity(), kLeavesSolarSystem}));

TEST(VelocityVerdict, NaNSpeedIsAnInvalidOperation) {
    EXPECT_THROW(VelocityVerdict(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
}

}  // namespace
}  // namespace zenovar
