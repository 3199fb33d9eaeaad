// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "numtext/float_text.h"
#include "numtext/locale_separators.h"
#include "support/compiled_locales.h"

namespace zenovar {
namespace {

struct ChooseCase {
    std::optional<std::u16string> symbol;
    char expected;
};

TEST(ChooseSeparator, MapsTheChosenCharacter) {
    const ChooseCase cases[] = {
        {u",", ','},
        {u".", '.'},
        {u"'", '\''},
        {u"a", 'a'},
        {u"\u007F", '\x7F'},
        {u"\u00A0", ' '},
        {u"\u2002", ' '},
        {u"\u2003", ' '},
        {u"\u2009", ' '},
        {u"\u202F", ' '},
        {u"\u00B7", '.'},
        {u"\u066B", ','},
        {u"\u02D9", '\''},
        {u"\u066C", '\''},
        {u"\u2396", '\''},
        {u"\u2014", '-'},
        // no 8-bit counterpart: the fallback
        {u"\u0080", '#'},
        {u"\u00B8", '#'},
        {u"\u2013", '#'},
        {u"\u3000", '#'},
        {u"\u066A", '#'},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>((*c.symbol)[0]));
        EXPECT_EQ(ChooseSeparator(c.symbol, '#'), c.expected);
    }
}

TEST(ChooseSeparator, LengthAndSpaceRules) {
    const ChooseCase cases[] = {
        {std::nullopt, '#'},
        {u"", '#'},
        {u"1234", '#'},  // does not fit three characters
        {u"    ", '#'},
        {u" ", ' '},  // one character gives itself, even a space
        {u"\u00A0", ' '},
        {u"ab", 'a'},  // the first character that is not a space
        {u" ,", ','},
        {u"\u00A0.", '.'},
        {u", ", ','},
        {u"  ,", ','},
        {u"\u2009\u202F'", '\''},
        {u" ,.", ','},
        {u"\u2003\u2003", ' '},  // all spaces: the last one
        {u"  \u00A0", ' '},
        {u" \u2013", '#'},  // the chosen last character has no counterpart
        {u"\u2013 ", '#'},
        {u"\u3000,", '#'},  // U+3000 is not one of the space characters
        {u"\u066B\u00A0", ','},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.symbol ? std::to_string(c.symbol->size()) + " units" : "none");
        EXPECT_EQ(ChooseSeparator(c.symbol, '#'), c.expected);
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value) {
        Remember(name);
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        for (const auto& entry : saved_) {
            if (entry.first == name) return;
        }
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ReadLocaleSeparatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only LC_ALL is set below: clear what could stand in for it if it were ignored.
        environment_.Unset("LC_NUMERIC");
        environment_.Unset("LANG");
    }

    TFormatSettings ReadWith(const std::string& lc_all) {
        environment_.Set("LC_ALL", lc_all);
        TFormatSettings settings{'?', '?'};
        ReadLocaleSeparators(settings);
        return settings;
    }

    ScopedEnvironment environment_;
};

TEST_F(ReadLocaleSeparatorsTest, CAndUnknownLocalesGiveTheDefaults) {
    for (const char* name : {"C", "POSIX", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(name);
        const TFormatSettings settings = ReadWith(name);
        EXPECT_EQ(settings.DecimalSeparator, '.');
        EXPECT_EQ(settings.ThousandSeparator, ',');
    }
}

TEST_F(ReadLocaleSeparatorsTest, RealLocales) {
    struct Row {
        const char* source;
        char decimal;
        char thousand;
    };
    const Row rows[] = {
        {"ru_RU", ',', ' '},  // grouping by a no-break space
        {"de_DE", ',', '.'},
        {"en_US", '.', ','},
    };
    CompiledLocales locales;
    for (const Row& row : rows) {
        if (!locales.Compile(row.source)) GTEST_SKIP() << locales.problem();
    }
    environment_.Set("LOCPATH", locales.directory());
    const std::string process_locale = std::setlocale(LC_NUMERIC, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const TFormatSettings settings = ReadWith(std::string(row.source) + ".UTF-8");
        EXPECT_EQ(settings.DecimalSeparator, row.decimal);
        EXPECT_EQ(settings.ThousandSeparator, row.thousand);
    }
    // Read again after a change, as on a settings change while the program runs.
    const TFormatSettings again = ReadWith("C");
    EXPECT_EQ(again.DecimalSeparator, '.');
    EXPECT_EQ(again.ThousandSeparator, ',');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), process_locale) << "the process locale changed";
}

// Locales whose symbols are not written in UTF-8: the symbols are decoded from the locale's own
// codeset. Here the grouping symbol is the single byte of a no-break space (0xA0 in ISO-8859-5
// and CP1251, 0x9A in KOI8-U), which is no UTF-8; it gives the space, as in ru_RU.UTF-8, so a
// blank in a number is refused there too.
TEST_F(ReadLocaleSeparatorsTest, LocalesInEightBitCodesets) {
    struct Row {
        const char* source;
        const char* charmap;
    };
    const Row rows[] = {{"ru_RU", "ISO-8859-5"}, {"ru_RU", "CP1251"}, {"uk_UA", "KOI8-U"}};
    CompiledLocales locales;
    for (const Row& row : rows) {
        if (!locales.Compile(row.source, row.charmap)) GTEST_SKIP() << locales.problem();
    }
    environment_.Set("LOCPATH", locales.directory());
    for (const Row& row : rows) {
        const std::string name = std::string(row.source) + "." + row.charmap;
        SCOPED_TRACE(name);
        const TFormatSettings settings = ReadWith(name);
        EXPECT_EQ(settings.DecimalSeparator, ',');
        EXPECT_EQ(settings.ThousandSeparator, ' ');
        Extended value = 7;
        EXPECT_FALSE(TextToFloat(" 20", value, settings));
        EXPECT_FALSE(TextToFloat("1 000", value, settings));
        EXPECT_TRUE(TextToFloat("20,5", value, settings));
        EXPECT_TRUE(SameBits(value, Extended::FromDouble(20.5)));
    }
}

TEST_F(ReadLocaleSeparatorsTest, FillsTheDefaultSettings) {
    const TFormatSettings saved = DefaultFormatSettings;
    DefaultFormatSettings = {'?', '?'};
    environment_.Set("LC_ALL", "C");
    ReadLocaleSeparators();
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, ',');
    DefaultFormatSettings = saved;
}

}  // namespace
}  // namespace zenovar
