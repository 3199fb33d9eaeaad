// SPDX-License-Identifier: MIT
#pragma once
// The texts, values and pairs the benchmarks and the instruction counter run on.

#include <limits>

#include "numtext/extended.h"

namespace zenovar::bench {

// One text for the read benchmarks and the instruction counter. The counter returns at the first
// case whose label equals its argument, so a repeated label would leave the later case
// unreachable.
struct TextCase {
    const char* label;
    // StrToFloat reads this text as it is; numtext_bench turns its comma into a point for strtold.
    const char* text;  // with a decimal comma
};

// Each label has the form "<group>:<what>". numtext_bench registers it as "StrToFloat/<label>" and
// "strtold/<label>", and RatioReporter pairs the two by the part after the slash.
inline const TextCase kTexts[] = {
    {"typical:20", "20"},
    {"typical:29,3405815758623", "29,3405815758623"},
    {"typical:0,000015", "0,000015"},
    {"typical:1,5E20", "1,5E20"},
    {"typical:2,5", "2,5"},
    {"long:30_digit_integer", "123456789012345678901234567890"},
    {"long:31_digit_fraction", "0,1234567890123456789012345678901"},
    {"long:1,2345678901234567890123456789E4000", "1,2345678901234567890123456789E4000"},
    {"long:9,87654321098765432109876543E-4000", "9,87654321098765432109876543E-4000"},
    {"long:3,6e-4951", "3,6e-4951"},
    {"long:1e-4940", "1e-4940"},
};

// One value for the write benchmarks. FloatToStr formats it, and on x86 its ten bytes are copied
// into a long double for snprintf.
struct ValueCase {
    const char* label;
    Extended value;
};

// Given by their bits where the text is not exact: the extended value nearest to it.
inline constexpr ValueCase kValues[] = {
    {"typical:20", 20},
    {"typical:29.3405815758623", Extended::FromBits({false, 0x4003, 0xEAB982D54F96FB4C})},
    {"typical:34.868897315516", Extended::FromBits({false, 0x4004, 0x8B79C037C6E4C679})},
    {"typical:4.9", Extended::FromBits({false, 0x4001, 0x9CCCCCCCCCCCCCCD})},
    {"typical:19.6000000005081", Extended::FromBits({false, 0x4003, 0x9CCCCCCCDE421849})},
    {"typical:9.16257536220733E-10", Extended::FromBits({false, 0x3FE0, 0xFBDBE46511609AE3})},
    {"typical:1/3", Extended::FromBits({false, 0x3FFD, 0xAAAAAAAAAAAAAAAB})},
    {"large:2.5E20", Extended::FromDouble(2.5E20)},
    {"large:1E300", Extended::FromBits({false, 0x43E3, 0xBF21E44003ACDD2D})},
    {"large:max", std::numeric_limits<Extended>::max()},
    {"tiny:1E-300", Extended::FromBits({false, 0x3C1A, 0xAB70FE17C79AC6CA})},
    {"tiny:min_normal", std::numeric_limits<Extended>::min()},
    {"denormal:1E-4940", Extended::FromBits({false, 0, 0x0000000663278E62})},
    {"denormal:min", std::numeric_limits<Extended>::denorm_min()},
};

// One solver case. count_instructions turns p1 and p2 into quantities with QuantityAt and passes
// text1 and text2 to Solve with the default format settings, which set a decimal comma.
struct PairCase {
    const char* label;
    // Positions 0 to 4, as listed above kPairs; p1 and p2 differ in every case shown.
    int p1;
    int p2;
    // text1 is the value given for p1 and text2 the value for p2, both written with a decimal
    // comma like kTexts.
    const char* text1;
    const char* text2;
};

// Positions: 0 initial speed, 1 throw angle, 2 flight time, 3 flight range, 4 maximum height.
inline const PairCase kPairs[] = {
    {"speed_angle", 0, 1, "20", "45"},         {"angle_speed", 1, 0, "45", "20"},
    {"speed_time", 0, 2, "20", "2"},           {"speed_range", 0, 3, "20", "34,868897315516"},
    {"speed_height", 0, 4, "20", "4,9"},       {"time_angle", 2, 1, "2", "29,3405815758623"},
    {"range_angle", 3, 1, "30", "30"},         {"height_angle", 4, 1, "5", "60"},
    {"time_range", 2, 3, "2,5", "30"},         {"impossible:time_height", 2, 4, "2", "5"},
    {"nothing:range_height", 3, 4, "30", "5"}, {"bad_text", 0, 1, "20", "4,5,"},
};

}  // namespace zenovar::bench
