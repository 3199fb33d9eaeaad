#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "numtext/locale_separators.h"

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
        {u"1234", '#'},       // does not fit three characters
        {u"    ", '#'},
        {u" ", ' '},          // one character gives itself, even a space
        {u"\u00A0", ' '},
        {u"ab", 'a'},         // the first character that is not a space
        {u" ,", ','},
        {u"\u00A0.", '.'},
        {u", ", ','},
        {u"  ,", ','},
        {u"\u2009\u202F'", '\''},
        {u" ,.", ','},
        {u"\u2003\u2003", ' '},  // all spaces: the last one
        {u"  \u00A0", ' '},
        {u" \u2013", '#'},       // the chosen last character has no counterpart
        {u"\u2013 ", '#'},
        {u"\u3000,", '#'},       // U+3000 is not one of the space characters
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

// glibc reads compiled locales from $LOCPATH: the test compiles the ones it needs from the
// sources of the `locales` package into a directory of its own.
class CompiledLocales {
public:
    CompiledLocales() {
        char pattern[] = "/tmp/zenovar-locales-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            problem_ = "cannot create a temporary directory";
            return;
        }
        directory_ = pattern;
    }
    ~CompiledLocales() {
        std::error_code ignored;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
    }
    CompiledLocales(const CompiledLocales&) = delete;
    CompiledLocales& operator=(const CompiledLocales&) = delete;

    // Compiles `source` (e.g. "ru_RU") as "<source>.UTF-8"; false with a reason when it cannot.
    bool Compile(const std::string& source) {
        if (!problem_.empty()) return false;
        if (!std::filesystem::exists("/usr/share/i18n/locales/" + source)) {
            problem_ = "no locale source /usr/share/i18n/locales/" + source + " (package locales)";
            return false;
        }
        const std::string target = directory_ + "/" + source + ".UTF-8";
        const std::string command = "localedef -c -i " + source + " -f UTF-8 " + target + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        if (!std::filesystem::exists(target + "/LC_NUMERIC")) {
            problem_ = "localedef failed for " + source + " (status " + std::to_string(status) +
                       "; is the locales package installed?)";
            return false;
        }
        return true;
    }

    const std::string& directory() const { return directory_; }
    const std::string& problem() const { return problem_; }

private:
    std::string directory_;
    std::string problem_;
};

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
