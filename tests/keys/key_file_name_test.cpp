// SPDX-License-Identifier: MIT
// The name a key is proposed under: the window's save dialog (tests/ui checks the path it
// proposes) and the web page's download.

#include <gtest/gtest.h>

#include "keys/key_file_name.h"

namespace zenovar::keys {
namespace {

TEST(KeyFileName, TheSheetsNameThenKeyWithItsExtension) {
    const struct {
        const char* sheet;
        bool json;
        const char* key;
    } cases[] = {
        {"варианты.csv", false, "варианты — ключ.csv"},
        {"тест.1.txt", false, "тест.1 — ключ.txt"},  // only the last extension is the extension
        {"лист", false, "лист — ключ.csv"},          // none: CSV
        {"лист.", false, "лист — ключ.csv"},
        {".csv", false, " — ключ.csv"},
        {"варианты.csv", true, "варианты — ключ.jsonl"},
        {"лист", true, "лист — ключ.jsonl"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFileName(c.sheet, c.json), c.key) << c.sheet;
}

TEST(KeyFormatOfName, TheExtensionInAnyCase) {
    const struct {
        const char* name;
        std::optional<KeyFormat> format;
    } cases[] = {
        {"варианты — ключ.csv", KeyFormat::Csv},
        {"KEY.CSV", KeyFormat::Csv},
        {"ключ.txt", KeyFormat::Csv},
        {"key.jsonl", KeyFormat::JsonLines},
        {"key.JsonL", KeyFormat::JsonLines},
        {"key.json", std::nullopt},  // JSON Lines are not one JSON document
        {"ключ.ods", KeyFormat::Ods},
        {"KEY.XLSX", KeyFormat::Xlsx},
        {"key.xls", std::nullopt},  // not written
        {"key", std::nullopt},
        {"key.csv.bak", std::nullopt},
        {".csv", KeyFormat::Csv},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFormatOfName(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace zenovar::keys
