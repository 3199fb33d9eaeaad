// SPDX-License-Identifier: MIT
// The numbers the formulas and the verdict are written with are the values of their decimal
// texts: what the program's reader gives for the text and what MPFR rounds it to, on every
// processor, and on x86 the bits the compiler gives the long double literal.

#include "solver/constants.h"

#include <gtest/gtest.h>

#include <cstring>

#include "numtext/float_text.h"
#include "solver/verdict.h"
#include "support/extended_values.h"

namespace zenovar {
namespace {

struct Constant {
    const char* name;
    Extended value;
    const char* text;
};

const Constant kConstants[] = {
    {"G", G.value(), "9.8"},
    {"PI", PI.value(), "3.1415926535"},
    {"TwoG", TwoG.value(), "19.6"},
    {"GSquared", GSquared.value(), "96.04"},
    {"OneEighth", OneEighth.value(), "0.125"},
    {"Half", Half.value(), "0.5"},
    {"kOrbitEarthSpeed", kOrbitEarthSpeed, "7910"},
    {"kEscapeEarthSpeed", kEscapeEarthSpeed, "11200"},
    {"kEscapeSunSpeed", kEscapeSunSpeed, "16650"},
};

TEST(Constants, AreTheValuesOfTheirTexts) {
    const TFormatSettings point{'.', ','};
    for (const Constant& c : kConstants) {
        SCOPED_TRACE(c.name);
        Extended read;
        ASSERT_TRUE(TextToFloat(c.text, read, point));
        EXPECT_EQ(Decompose(c.value), Decompose(read));
        EXPECT_EQ(Decompose(c.value), Decompose(Nearest(c.text)));
    }
}

#if defined(__x86_64__) || defined(__i386__)

TEST(Constants, AreTheLongDoubleLiteralsOnX86) {
    const long double literals[] = {9.8L, 3.1415926535L, 19.6L,    96.04L,  0.125L,
                                    0.5L, 7910.0L,       11200.0L, 16650.0L};
    static_assert(std::size(literals) == std::size(kConstants));
    for (std::size_t i = 0; i < std::size(literals); ++i) {
        SCOPED_TRACE(kConstants[i].name);
        EXPECT_EQ(Decompose(kConstants[i].value), LongDoubleBits(literals[i]));
    }
}
#endif

}  // namespace
}  // namespace zenovar
