// SPDX-License-Identifier: MIT
// Doubles as text and back: the shortest text that reads back, a fixed number of decimals, the
// number at the front of a text. The portable forms (snprintf, strtod), which the WebAssembly
// build uses, must give the C++ library's bytes wherever the library has its own.

#include "numtext/double_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "support/compiled_locales.h"

namespace zenovar {
namespace {

struct TextCase {
    double value;
    const char* text;
};

const TextCase kShortest[] = {
    {0.1, "0.1"},
    {9.8, "9.8"},
    {1e-05, "1e-05"},
    {8.8e-10, "8.8e-10"},
    {0.0001, "1e-04"},
    {0.001, "0.001"},  // a tie: plain digits
    {0.1 + 0.2, "0.30000000000000004"},
    {123456789, "123456789"},
    {100, "100"},
    {1e15, "1e+15"},
    {1e21, "1e+21"},
    {1180591620717411303424.0, "1180591620717411303424"},  // 2^70, a tie: its exact digits
    {9007199254740993.0, "9007199254740992"},
    {0.5, "0.5"},
    {-2.5, "-2.5"},
    {0.0, "0"},
    {-0.0, "-0"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
    {std::numeric_limits<double>::denorm_min(), "5e-324"},
    {-std::numeric_limits<double>::denorm_min(), "-5e-324"},
    {7.120236347223045e-307, "7.120236347223045e-307"},  // 2^-1017: the nearest 16 digits
                                                         // ...044 miss, the next ones read back
    {9.5367431640625e-07, "9.5367431640625e-07"},
};

TEST(ShortestDoubleText, FewestDigitsThatReadBack) {
    for (const auto& c : kShortest) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestDoubleText(c.value), c.text);
        EXPECT_EQ(portable::ShortestDoubleText(c.value), c.text);
        const auto back = ReadDouble(c.text, DoubleForm::General);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back->value), std::bit_cast<std::uint64_t>(c.value));
    }
    for (const double odd : {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(ShortestDoubleText(odd), "");
        EXPECT_EQ(portable::ShortestDoubleText(odd), "");
    }
}

TEST(FixedDoubleText, RoundsToTheDecimals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.2, 2, "2.20"},   {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},  // halves to even, exactly
        {1.005, 2, "1.00"},  // 1.00499999999999989...
        {-3, 0, "-3"},      {1e20, 1, "100000000000000000000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixedDoubleText(c.value, c.decimals), c.text);
        EXPECT_EQ(portable::FixedDoubleText(c.value, c.decimals), c.text);
    }
}

TEST(ReadDouble, TheNumberAtTheFront) {
    using F = DoubleForm;
    const struct {
        const char* text;
        F form;
        std::optional<double> value;
        std::size_t length;
    } cases[] = {
        {"12.5", F::General, 12.5, 4},
        {"12.5e3xyz", F::General, 12500, 6},
        {"12.5e3xyz", F::Fixed, 12.5, 4},
        {"1.0E-3", F::General, 0.001, 6},
        {"-.5", F::General, -0.5, 3},
        {"5.", F::General, 5, 2},
        {"-0", F::General, -0.0, 2},
        {"00012", F::General, 12, 5},
        {"1e", F::General, 1, 1},
        {"1e+", F::General, 1, 1},
        {"1e-x", F::General, 1, 1},
        {"0x1p3", F::General, 0, 1},
        {"0.520833333333333", F::Fixed, 0.520833333333333, 17},
        {"4e-324", F::General, 4.9406564584124654e-324, 6},
        {"0.000e999999999999999999999", F::General, 0, 27},
        {"", F::General, std::nullopt, 0},
        {".", F::General, std::nullopt, 0},
        {"-", F::General, std::nullopt, 0},
        {"+1", F::General, std::nullopt, 0},
        {" 1", F::General, std::nullopt, 0},
        {"e5", F::General, std::nullopt, 0},
        {"inf", F::General, std::nullopt, 0},
        {"nan", F::General, std::nullopt, 0},
        {"1e400", F::General, std::nullopt, 0},   // beyond the range
        {"2e-324", F::General, std::nullopt, 0},  // below the smallest denormal
        {"1e-99999999999999999999", F::General, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& read :
             {ReadDouble(c.text, c.form), portable::ReadDouble(c.text, c.form)}) {
            ASSERT_EQ(read.has_value(), c.value.has_value());
            if (!read) continue;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read->value),
                      std::bit_cast<std::uint64_t>(*c.value));
            EXPECT_EQ(read->length, c.length);
        }
    }
}

#if defined(__cpp_lib_to_chars)
// The portable forms against the library's on doubles of every magnitude: random bit patterns,
// every power of two (where the nearest shortest candidate can miss) and the whole numbers
// around 2^53 and far beyond.
TEST(PortableDoubleText, SameBytesAsTheLibrary) {
    std::mt19937_64 random(20261218);
    std::vector<double> values;
    for (int i = 0; i < 50000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    for (int i = 0; i < 2000; ++i) {
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), i % 80));
        values.push_back(static_cast<double>(random() % 100000) / 1000);
    }
    for (const double value : values) {
        const std::string text = ShortestDoubleText(value);
        ASSERT_EQ(portable::ShortestDoubleText(value), text) << value;
        const auto read = portable::ReadDouble(text, DoubleForm::General);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(read->value, value) << text;
        ASSERT_EQ(read->length, text.size()) << text;
        if (std::fabs(value) < 1e30) {
            ASSERT_EQ(portable::FixedDoubleText(value, 2), FixedDoubleText(value, 2)) << value;
        }
    }
}
#endif

// A program whose locale writes a decimal comma (Qt sets the user's locale at start-up) still
// writes and reads the C form.
TEST(PortableDoubleText, DecimalCommaLocale) {
    CompiledLocales locales;
    if (!locales.Compile("ru_RU")) GTEST_SKIP() << locales.problem();
    const char* old = std::getenv("LOCPATH");
    const std::string saved = old != nullptr ? old : "";
    setenv("LOCPATH", locales.directory().c_str(), 1);
    const std::string process = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr);
    EXPECT_EQ(portable::ShortestDoubleText(0.1), "0.1");
    EXPECT_EQ(portable::ShortestDoubleText(8.8e-10), "8.8e-10");
    EXPECT_EQ(portable::FixedDoubleText(2.2, 2), "2.20");
    const auto read = portable::ReadDouble("12.5", DoubleForm::General);
    EXPECT_TRUE(read && read->value == 12.5 && read->length == 4);
    EXPECT_EQ(ShortestDoubleText(0.1), "0.1");
    std::setlocale(LC_NUMERIC, process.c_str());
    if (old != nullptr) {
        setenv("LOCPATH", saved.c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
}

}  // namespace
}  // namespace zenovar
