#include "verdict.h"

namespace zenovar {

std::vector<std::string> VelocityVerdict(Real V0) {
    // Speeds, m/s, needed to orbit the Earth, to escape the Earth and to leave the Solar System.
    const Real orbitEarth = 7910;
    const Real escapeEarth = 11200;
    const Real escapeSun = 16650;

    // Four independent tests; for a real speed exactly one holds. The first comparison raises
    // EInvalidOp for a NaN speed.
    std::vector<std::string> messages;
    if (V0 < orbitEarth) messages.emplace_back(kFallsBack);
    if (V0 >= orbitEarth && V0 < escapeEarth) messages.emplace_back(kEarthSatellite);
    if (V0 >= escapeEarth && V0 < escapeSun) messages.emplace_back(kSunSatellite);
    if (V0 >= escapeSun) messages.emplace_back(kLeavesSolarSystem);
    return messages;
}

}  // namespace zenovar
