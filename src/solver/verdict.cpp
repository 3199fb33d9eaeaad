// SPDX-License-Identifier: MIT
#include "solver/verdict.h"

#include "solver/float_environment.h"

namespace zenovar {

// The final return is reached only for a value outside the four enumerators.
std::string_view FateText(Fate fate) {
    switch (fate) {
        case Fate::FallsBack:
            return kFallsBack;
        case Fate::EarthSatellite:
            return kEarthSatellite;
        case Fate::SunSatellite:
            return kSunSatellite;
        case Fate::LeavesSolarSystem:
            return kLeavesSolarSystem;
    }
    return "";
}

std::string_view FateCode(Fate fate) {
    switch (fate) {
        case Fate::FallsBack:
            return "falls";
        case Fate::EarthSatellite:
            return "earth-satellite";
        case Fate::SunSatellite:
            return "sun-satellite";
        case Fate::LeavesSolarSystem:
            return "leaves-solar-system";
    }
    return "";
}

std::vector<Fate> VelocityFates(Real V0) {
    // Its destructor restores the caller's environment even when the NaN comparison throws.
    FloatEnvironment environment;
    // Each threshold is turned into a Real so the tests use Real's comparisons. For V0 = 11200,
    // the first test fails, the second fails (not < 11200) and the third holds, giving
    // SunSatellite.
    const Real orbitEarth = kOrbitEarthSpeed;
    const Real escapeEarth = kEscapeEarthSpeed;
    const Real escapeSun = kEscapeSunSpeed;

    // Four independent tests; for a real speed exactly one holds. The first comparison raises
    // EInvalidOp for a NaN speed.
    std::vector<Fate> fates;
    if (V0 < orbitEarth) fates.push_back(Fate::FallsBack);
    if (V0 >= orbitEarth && V0 < escapeEarth) fates.push_back(Fate::EarthSatellite);
    if (V0 >= escapeEarth && V0 < escapeSun) fates.push_back(Fate::SunSatellite);
    if (V0 >= escapeSun) fates.push_back(Fate::LeavesSolarSystem);
    return fates;
}

std::vector<std::string> VelocityVerdict(Real V0) {
    std::vector<std::string> messages;
    // Keeps the order of VelocityFates and copies each view into an owned string.
    for (Fate fate : VelocityFates(V0)) messages.emplace_back(FateText(fate));
    return messages;
}

}  // namespace zenovar
