// SPDX-License-Identifier: MIT
#pragma once
// The fate of the body from its initial speed, compared with the first, second and third cosmic
// speeds (7910, 11200 and 16650 m/s). A speed equal to a threshold belongs to the band above it.
//
//   V0 = 20        Fate::FallsBack          "falls"                "Тело упадет  на Землю"
//   V0 = 7910      Fate::EarthSatellite     "earth-satellite"      "Тело станет спутником Земли"
//   V0 = 11200     Fate::SunSatellite       "sun-satellite"        "Тело станет спутником Солнца"
//   V0 = 16650     Fate::LeavesSolarSystem  "leaves-solar-system"  "Тело покинет пределы Солнечной
//   системы"

#include <string>
#include <string_view>
#include <vector>

#include "solver/real.h"

namespace zenovar {

inline const char* const kFallsBack = "Тело упадет  на Землю";
inline const char* const kEarthSatellite = "Тело станет спутником Земли";
inline const char* const kSunSatellite = "Тело станет спутником Солнца";
inline const char* const kLeavesSolarSystem = "Тело покинет пределы Солнечной системы";

enum class Fate { FallsBack, EarthSatellite, SunSatellite, LeavesSolarSystem };

// The speeds, m/s, needed to orbit the Earth, to escape the Earth and to leave the Solar System.
inline constexpr Extended kOrbitEarthSpeed = 7910;
inline constexpr Extended kEscapeEarthSpeed = 11200;
inline constexpr Extended kEscapeSunSpeed = 16650;

// The message the window shows for a fate.
std::string_view FateText(Fate fate);

// The stable machine-readable code of a fate, as listed above.
std::string_view FateCode(Fate fate);

// The fates of the four independent tests that hold, in order (exactly one for any real speed).
// Raises EInvalidOp for a NaN speed. Sets the floating-point environment it needs
// (solver/float_environment.h) and puts the caller's back.
std::vector<Fate> VelocityFates(Real V0);

// The messages of VelocityFates(V0).
std::vector<std::string> VelocityVerdict(Real V0);

}  // namespace zenovar
