// SPDX-License-Identifier: MIT
// The program's reader and writer against the reference, bit for bit and byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>

#include "bridge.h"
#include "cases.h"
#include "numtext/float_text.h"
#include "numtext/format_settings.h"
#include "reference_text.h"
#include "support.h"

namespace zenovar::differential {
namespace {

using reference::Separators;

// Only the two separators are set; the rest keep the values of a fresh TFormatSettings.
TFormatSettings Settings(Separators s) {
    TFormatSettings f;
    f.DecimalSeparator = s.decimal;
    f.ThousandSeparator = s.thousand;
    return f;
}

std::string ShowSeparators(Separators s) {
    return "[" + std::string(1, s.decimal) + "|" + std::string(1, s.thousand) + "]";
}

const Separators kRussian{',', ' '};
const Separators kEnglish{'.', ','};

// Reads with both and tells the difference, if any.
std::string CompareRead(const std::string& text, Separators sep) {
    // The program's value starts at a sentinel so that a rejected text can be shown to leave it
    // unchanged. Three checks follow in order: agreement on validity, equal bits when the text is
    // read, and an untouched sentinel when it is rejected.
    const Extended sentinel = Extended::FromDouble(271828.0);
    Extended value = sentinel;
    bool ok = TextToFloat(text, value, Settings(sep));
    auto expected = reference::ReadNumber(text, sep);
    std::string where = Show(text) + " " + ShowSeparators(sep) + ": ";
    if (ok != expected.has_value())
        return where + (ok ? "read as " + Describe(value) + ", expected invalid"
                           : "invalid, expected " + Describe(*expected));
    if (ok && !SameBits(value, *expected))
        return where + Describe(value) + ", expected " + Describe(*expected);
    if (!ok && !SameBits(value, sentinel))
        return where + "invalid but the value changed to " + Describe(value);
    return "";
}

TEST(DifferentialRead, GeneratedTexts) {
    const std::uint64_t seed = SeedFor("DifferentialRead.GeneratedTexts");
    cases::Rng rng(seed);
    Differences diff(seed);
    const auto& pairs = cases::SeparatorPairs();
    for (long i = 0; i < Size().texts; ++i) {
        // When i % 4 == 0 any separator pair is drawn. Otherwise odd i uses the Russian pair and
        // even i the English one, so i = 0, 1, 2, 3 give random, Russian, English, Russian.
        Separators sep = (i % 4 == 0) ? pairs[rng() % pairs.size()] : (i % 2 ? kRussian : kEnglish);
        std::string text = cases::ReadText(rng, sep);
        if (std::string d = CompareRead(text, sep); !d.empty()) diff.Add(i, d);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST(DifferentialRead, FixedTexts) {
    // The texts every reader gets wrong in its own way; each under every separator pair.
    const char* const texts[] = {
        "",
        "+",
        "-",
        ".",
        ",",
        "e",
        "E5",
        "e5",
        "1e",
        "1e+",
        "1e-",
        "1E+5",
        "1e5x",
        ".e1",
        "-.",
        "+.5",
        "0",
        "-0",
        "+0",
        "00000",
        "0.000",
        "-0.0e-5",
        "Inf",
        "-INF",
        "+iNf",
        "nan",
        "-NaN",
        "+nan",
        "Infinity",
        "in",
        "infx",
        " inf",
        "inf ",
        "\tinf\t",
        "1.5",
        "1,5",
        " 1,5",
        "1,5 ",
        "1 000",
        "- 1",
        "1,2,3",
        "1.2.3",
        "1,000.5",
        "\t1,5\t",
        "\x01"
        "1,5\x1f",
        "1\0002",
        "3.6e-4951",
        "3,6e-4951",
        "1e-4952",
        "1.8225997659412373012642029668e-4951",
        "1.8225997659412373012642029669e-4951",
        "1.18973149535723176502e4932",
        "1.18973149535723176506e4932",
        "1.18973149535723176509e4932",
        "1e4933",
        "1e5000",
        "1e-5000",
        "0e99999",
        "1e99999",
        "1e100000",
        "1e-100000",
        "1e9999",
        "1e10000",
        "1e-9999",
        "1e-10000",
        "0.0001e10003",
        "10000000000000000000000000005",
        "10000000000000000000000000015",
        "1000000000000000000000000000500000000001",
        "18446744073709551617",
        "18446744073709551619",
        "36893488147419103233",
        "9223372036854775807.5",
        "0.1",
        "9.8",
        "3.1415926535",
        "19.6",
        "96.04",
    };
    Differences diff(0);
    long i = 0;
    // Every separator pair reads each text, and the index names the text, not the pair.
    for (const char* t : texts) {
        for (const auto& sep : cases::SeparatorPairs()) {
            if (std::string d = CompareRead(t, sep); !d.empty()) diff.Add(i, d);
        }
        ++i;
    }
    // Embedded NUL: the text ends there.
    for (const auto& sep : cases::SeparatorPairs()) {
        // The explicit length 4 keeps the NUL and the x in the string, which a plain char pointer
        // would cut off.
        if (std::string d = CompareRead(std::string("12\0"
                                                    "x",
                                                    4),
                                        sep);
            !d.empty())
            diff.Add(i, d);
    }
    // Around the length limit, after trimming.
    for (int n : {254, 255, 256, 300}) {
        // The tabs on either side check that the limit applies to the text after trimming. The
        // index here is n.
        std::string t = "\t" + std::string(static_cast<std::size_t>(n), '7') + "\t";
        if (std::string d = CompareRead(t, kRussian); !d.empty()) diff.Add(n, d);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST(DifferentialRead, StrToFloatUsesTheDefaultsAndNamesTheText) {
    // The test changes the global defaults, so it saves them and restores them at the end.
    const TFormatSettings saved = DefaultFormatSettings;
    const char* const texts[] = {"1,5",       "1.5",  " 1,5",  "",    "abc",
                                 "\t2,5e3\t", "-Inf", "1 000", "x\"y"};
    for (Separators sep : {kRussian, kEnglish}) {
        DefaultFormatSettings = Settings(sep);
        for (const char* t : texts) {
            SCOPED_TRACE(Show(t) + " " + ShowSeparators(sep));
            auto expected = reference::ReadNumber(t, sep);
            // A valid text must give the reference's bits. An invalid one must throw
            // EConvertError, and both its message and InvalidFloatMessage must equal the
            // reference's message.
            if (expected) {
                EXPECT_TRUE(SameBits(StrToFloat(t), *expected));
            } else {
                try {
                    StrToFloat(t);
                    ADD_FAILURE() << "no failure";
                } catch (const EConvertError& e) {
                    EXPECT_EQ(e.Message(), reference::InvalidFloatMessage(t));
                    EXPECT_EQ(InvalidFloatMessage(t), reference::InvalidFloatMessage(t));
                }
            }
        }
    }
    DefaultFormatSettings = saved;
}

// Which other reading of the 16th-digit-4 rule gives `got`, if any.
std::string FourRuleNote(reference::Bits x, char decimal, const std::string& got) {
    using reference::FourRuleDigits;
    // Used only in reports: tries the two other readings of the rule and names the one that
    // reproduces the program's text.
    if (got == reference::WriteNumber(x, decimal, FourRuleDigits::AsTheyStand))
        return " (the 4-rule with an integer's zero units as digits gives this)";
    if (got == reference::WriteNumber(x, decimal, FourRuleDigits::TrailingZerosDropped))
        return " (the 4-rule without any trailing zeros gives this)";
    return "";
}

// Writes with both and tells the difference, if any.
std::string CompareWrite(reference::Bits x, char decimal) {
    TFormatSettings f;
    f.DecimalSeparator = decimal;
    // The thousands separator follows the decimal one: a comma gets a space and a point gets a
    // comma.
    f.ThousandSeparator = decimal == ',' ? ' ' : ',';
    std::string got = FloatToStr(FromReference(x), f);
    std::string expected = reference::WriteNumber(x, decimal);
    if (got == expected) return "";
    return Describe(x) + " written " + Show(got) + ", expected " + Show(expected) +
           FourRuleNote(x, decimal, got);
}

TEST(DifferentialWrite, GeneratedValues) {
    const std::uint64_t seed = SeedFor("DifferentialWrite.GeneratedValues");
    cases::Rng rng(seed);
    Differences diff(seed);
    for (long i = 0; i < Size().values; ++i) {
        reference::Bits x = cases::WriteValue(rng);
        // Odd cases write with a comma and even cases with a point.
        if (std::string d = CompareWrite(x, i % 2 ? ',' : '.'); !d.empty()) diff.Add(i, d);
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST(DifferentialWrite, AroundPowersOfTen) {
    // Each power of ten from 1e-7 to 1e16, and the 15-digit rounding boundary just below it,
    // with the extended values a few steps either side.
    Differences diff(0);
    const Separators english{'.', ','};
    long i = 0;
    // There are 24 powers (p = -7 to 16) with 3 texts each. For example, p = 3 gives "1e3",
    // "9.999999999999995e2" and "9.9999999999999949999e2".
    for (int p = -7; p <= 16; ++p) {
        for (std::string t :
             {"1e" + std::to_string(p), "9.999999999999995e" + std::to_string(p - 1),
              "9.9999999999999949999e" + std::to_string(p - 1)}) {
            reference::Bits x = *reference::ReadNumber(t, english);
            // Each of the nine steps is written with both signs and both decimal separators: 36
            // writes per text, all under one index.
            for (int step = -4; step <= 4; ++step) {
                reference::Bits y = cases::Step(x, step);
                reference::Bits minusY = y;
                minusY.negative = !y.negative;
                for (char decimal : {',', '.'}) {
                    if (std::string d = CompareWrite(y, decimal); !d.empty())
                        diff.Add(i, t + ": " + d);
                    if (std::string d = CompareWrite(minusY, decimal); !d.empty())
                        diff.Add(i, t + ": " + d);
                }
            }
            ++i;
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST(DifferentialWrite, DefaultSettings) {
    const TFormatSettings saved = DefaultFormatSettings;
    DefaultFormatSettings = Settings(kRussian);
    // 1e-7 × 1.5, rounded twice as the extended arithmetic does.
    const reference::Bits x = reference::Nearest(
        reference::ExactValue(*reference::ReadNumber("1e-7", kEnglish)) * mpq_class(3, 2));
    // With no settings given, FloatToStr uses DefaultFormatSettings, so switching the defaults
    // changes the separator written for 0.5.
    EXPECT_EQ(FloatToStr(Extended::FromDouble(0.5)), "0,5");
    EXPECT_EQ(FloatToStr(FromReference(x)), reference::WriteNumber(x, ','));
    DefaultFormatSettings = Settings(kEnglish);
    EXPECT_EQ(FloatToStr(Extended::FromDouble(0.5)), "0.5");
    DefaultFormatSettings = saved;
}

TEST(DifferentialWrite, FourRuleWithTrailingZeros) {
    // Values whose digit string, after the 21-digit rounding or at an integer's units, ends in
    // zeros that decide the 16th-digit-4 rule. An integer's zero units are not digits of its
    // expansion; zeros the 21-digit rounding left are, until the final dropping.
    const std::uint64_t seed = SeedFor("DifferentialWrite.FourRuleWithTrailingZeros");
    cases::Rng rng(seed);
    Differences diff(seed);
    auto values = cases::FourRuleAmbiguousValues(rng, 300);
    // agree counts, for each reading of the rule, how often the program's text matched it; the
    // counts are only printed.
    long agree[3] = {0, 0, 0};
    using reference::FourRuleDigits;
    const FourRuleDigits modes[3] = {FourRuleDigits::UnitsDropped, FourRuleDigits::AsTheyStand,
                                     FourRuleDigits::TrailingZerosDropped};
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string got = FloatToStr(FromReference(values[i]), Settings(kEnglish));
        for (int m = 0; m < 3; ++m)
            agree[m] += got == reference::WriteNumber(values[i], '.', modes[m]);
        if (std::string d = CompareWrite(values[i], '.'); !d.empty())
            diff.Add(static_cast<long>(i), d);
    }
    std::printf(
        "4-rule with trailing zeros: %zu values; the program agrees with the reading without an "
        "integer's zero units %ld times, with them %ld times, without any trailing zeros %ld "
        "times\n",
        values.size(), agree[0], agree[1], agree[2]);
    // The generator must yield more than 50 ambiguous values from the 300 requested.
    EXPECT_GT(values.size(), 50u);
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

TEST(DifferentialWrite, ReadBackKeepsTheText) {
    // A written text reads back to a value that writes the same text.
    const std::uint64_t seed = SeedFor("DifferentialWrite.ReadBackKeepsTheText");
    cases::Rng rng(seed);
    Differences diff(seed);
    // Runs a quarter of the write count, each value under both separator pairs.
    for (long i = 0; i < Size().values / 4; ++i) {
        reference::Bits x = cases::WriteValue(rng);
        for (Separators sep : {kRussian, kEnglish}) {
            std::string t = FloatToStr(FromReference(x), Settings(sep));
            Extended y;
            if (!TextToFloat(t, y, Settings(sep))) {
                diff.Add(i, Describe(x) + " wrote " + Show(t) + ", which does not read");
                continue;
            }
            // The texts are compared, not the values: the value read back may differ in bits as
            // long as it writes the same text.
            if (std::string u = FloatToStr(y, Settings(sep)); u != t)
                diff.Add(i,
                         Describe(x) + " wrote " + Show(t) + ", read back and written " + Show(u));
        }
    }
    EXPECT_EQ(diff.Count(), 0) << diff.Report();
}

}  // namespace
}  // namespace zenovar::differential
