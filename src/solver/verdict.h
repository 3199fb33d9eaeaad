#pragma once
// The fate of the body from its initial speed.

#include <string>
#include <vector>

#include "real.h"

namespace zenovar {

inline const char* const kFallsBack = "Тело упадет  на Землю";
inline const char* const kEarthSatellite = "Тело станет спутником Земли";
inline const char* const kSunSatellite = "Тело станет спутником Солнца";
inline const char* const kLeavesSolarSystem = "Тело покинет пределы Солнечной системы";

// The messages of the four independent tests that hold, in order (exactly one for any real
// speed). Raises EInvalidOp for a NaN speed.
std::vector<std::string> VelocityVerdict(Real V0);

}  // namespace zenovar
