// SPDX-License-Identifier: MIT
// The numbers the formulas and the verdict are written with are the values of their decimal
// texts: what the program's reader gives for the text and what MPFR rounds it to, on every
// processor, and on x86 the bits the compiler gives the long double literal.

#include "solver/constants.h"

#include <gtest/gtest.h>

#include <cstring>

#include "numtext/float_text.h"
#include "solver/gravity.h"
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
    {"kGravity981.g", kGravity981.g.value(), "9.81"},
    {"kGravity981.twoG", kGravity981.twoG.value(), "19.62"},
    {"kGravity981.gSquared", kGravity981.gSquared.value(), "96.2361"},
    {"kGravity10.g", kGravity10.g.value(), "10"},
    {"kGravity10.twoG", kGravity10.twoG.value(), "20"},
    {"kGravity10.gSquared", kGravity10.gSquared.value(), "100"},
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
    const long double literals[] = {9.8L,   3.1415926535L, 19.6L,    96.04L,   0.125L,
                                    0.5L,   7910.0L,       11200.0L, 16650.0L, 9.81L,
                                    19.62L, 96.2361L,      10.0L,    20.0L,    100.0L};
    static_assert(std::size(literals) == std::size(kConstants));
    for (std::size_t i = 0; i < std::size(literals); ++i) {
        SCOPED_TRACE(kConstants[i].name);
        EXPECT_EQ(Decompose(kConstants[i].value), LongDoubleBits(literals[i]));
    }
}
#endif

// The choice of g: the program's 9,8 first, each named by its text with either mark, 2g and g²
// the decimals of their own (9,81: 19,62 and 96,2361), never computed from g.
TEST(Gravity, NamedByItsTextWithEitherMark) {
    EXPECT_EQ(GravityNamed("9,8"), &kGravity98);
    EXPECT_EQ(GravityNamed("9.8"), &kGravity98);
    EXPECT_EQ(GravityNamed("9,81"), &kGravity981);
    EXPECT_EQ(GravityNamed("9.81"), &kGravity981);
    EXPECT_EQ(GravityNamed("10"), &kGravity10);
    for (const char* other : {"", "9", "9,80", "9.7", "10,0", " 10", "9,81 ", "g"}) {
        EXPECT_EQ(GravityNamed(other), nullptr) << other;
    }
    EXPECT_EQ(kGravities.front(), &kGravity98);
    EXPECT_EQ(GravityText(kGravity981, ','), "9,81");
    // g² is a decimal of its own: the square of the extended 9,81 rounds to another value.
    EXPECT_NE(Decompose((kGravity981.g * kGravity981.g).value()),
              Decompose(kGravity981.gSquared.value()));
}

}  // namespace
}  // namespace zenovar
