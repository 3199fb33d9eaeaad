// SPDX-License-Identifier: MIT
#pragma once
// The texts, values and pairs the benchmarks and the instruction counter run on.

#include <cfloat>

#include "numtext/extended.h"

namespace zenovar::bench {

struct TextCase {
    const char* label;
    const char* text;  // with a decimal comma
};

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

struct ValueCase {
    const char* label;
    Extended value;
};

inline const ValueCase kValues[] = {
    {"typical:20", 20.0L},
    {"typical:29.3405815758623", 29.3405815758623L},
    {"typical:34.868897315516", 34.868897315516L},
    {"typical:4.9", 4.9L},
    {"typical:19.6000000005081", 19.6000000005081L},
    {"typical:9.16257536220733E-10", 9.16257536220733E-10L},
    {"typical:1/3", 1.0L / 3},
    {"large:2.5E20", 2.5E20L},
    {"large:1E300", 1E300L},
    {"large:max", LDBL_MAX},
    {"tiny:1E-300", 1E-300L},
    {"tiny:min_normal", LDBL_MIN},
    {"denormal:1E-4940", 1E-4940L},
    {"denormal:min", LDBL_TRUE_MIN},
};

struct PairCase {
    const char* label;
    int p1;
    int p2;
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
