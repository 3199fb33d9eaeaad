// SPDX-License-Identifier: MIT
// The byte-level filter of the value fields.
#include "view/entry_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenovar {
namespace {

struct FilterCase {
    std::string name;
    char key;
    char separator;
    char result;
};

std::vector<FilterCase> FilterCases() {
    std::vector<FilterCase> cases;
    for (char digit = '0'; digit <= '9'; ++digit)
        cases.push_back({std::string("digit ") + digit, digit, ',', digit});
    const std::vector<FilterCase> others = {
        {"backspace", '\b', ',', '\b'},
        {"comma, comma locale", ',', ',', ','},
        {"point, comma locale", '.', ',', ','},
        {"comma, point locale", ',', '.', '.'},
        {"point, point locale", '.', '.', '.'},
        {"comma, other separator", ',', '\'', '\''},
        {"minus", '-', ',', '\0'},
        {"plus", '+', ',', '\0'},
        {"e", 'e', ',', '\0'},
        {"E", 'E', ',', '\0'},
        {"blank", ' ', ',', '\0'},
        {"non-ASCII marker", '?', ',', '\0'},
        {"Enter", '\r', ',', '\0'},
        {"Escape", '\x1b', ',', '\0'},
        {"Ctrl+C", '\x03', ',', '\0'},
        {"Ctrl+V", '\x16', ',', '\0'},
        {"Ctrl+Backspace", '\x7f', ',', '\0'},
        {"tab", '\t', ',', '\0'},
        {"slash (before '0')", '/', ',', '\0'},
        {"colon (after '9')", ':', ',', '\0'},
        {"high byte", '\xd0', ',', '\0'},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

TEST(EntryFilter, PassesDigitsTheSeparatorAndBackspaceOnly) {
    for (const FilterCase& c : FilterCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterEntryKey(c.key, c.separator), c.result);
    }
}

}  // namespace
}  // namespace zenovar
