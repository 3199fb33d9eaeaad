// SPDX-License-Identifier: MIT
// Writing rows as .ods and .xlsx: what is written reads back as it was, the .ods is laid out as
// OpenDocument asks, and a key is written whole or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_limits.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {
namespace {

using Rows = std::vector<std::string>;

// The rows given, then `repeat` more copies of the last one.
class GivenRows : public RowSource {
public:
    // By default there are no extra copies of the last row, and Whole reports true until a test
    // clears whole_.
    explicit GivenRows(std::vector<std::vector<Cell>> rows, long repeat = 0)
        : rows_(std::move(rows)), repeat_(repeat) {}
    // Hands out the given rows in order, then repeats the last row until repeat_ runs out. With
    // rows {A, B} and repeat 3, the output is A, B, B, B, B.
    bool Next(std::vector<Cell>& cells) override {
        if (next_ < rows_.size()) {
            cells = rows_[next_++];
            return true;
        }
        // An empty list ends at once even when repeat is set, because there is no last row to
        // copy.
        if (repeat_ == 0 || rows_.empty()) return false;
        --repeat_;
        cells = rows_.back();
        return true;
    }

    bool Whole() const override { return whole_; }
    // Public so that a test can make the rows look cut short, as if the source stopped before its
    // end.
    bool whole_ = true;

private:
    std::vector<std::vector<Cell>> rows_;
    std::size_t next_ = 0;
    long repeat_;
};

class SpreadsheetWriter : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder(); }
    void TearDown() override { RemoveTree(folder_); }

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // Sorted, so that comparing the list against an expected vector does not depend on the order
    // the directory is listed in. The list also shows any temporary or partial file left behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_;
};

// The table covers the cases that are easy to get wrong: Cyrillic text, doubled and edge spaces, a
// newline, and a literal "_x000D_". It also has empty cells between filled ones, every non-plain
// cell kind, NaN, infinity, a control byte and a byte that is not valid UTF-8.
const std::vector<std::vector<Cell>> kTable = {
    {Cell::OfText("№ варианта"), Cell::OfText("Скорость, м/с"), Cell::OfText("Вывод")},
    {Cell::OfNumber(1), Cell::OfNumber(0.1, "0,1"), Cell::OfText("Тело упадет  на Землю")},
    {Cell::OfNumber(2), Cell::OfNumber(8.8e-10, "8,8E-10"),
     Cell::OfText("  в начале\nи в конце  ")},
    {Cell::OfText("_x000D_ так и есть"), {}, {}, Cell::OfText("после пустых")},
    {{CellKind::Date, 45296, ""},
     {CellKind::Date, 45296.75, ""},
     {CellKind::Time, 0.5, ""},
     {CellKind::Percentage, 0.15, ""},
     {CellKind::Currency, 99.5, ""},
     {CellKind::Boolean, 1, ""},
     {CellKind::Boolean, 0, ""}},
    {{CellKind::Error, 0, "#DIV/0!"},
     Cell::OfNumber(std::nan(""), "NaN"),
     Cell::OfNumber(INFINITY),
     Cell::OfText("x\x01y\xFF")},
};

// Read back: money as a number (its currency is not known), an error as its code in text, a
// number that is not finite as its text (or nothing), text made safe for XML.
const Rows kReadBack = {
    "1: \"№ варианта\" \"Скорость, м/с\" \"Вывод\"",
    "2: N1 N0.1 \"Тело упадет  на Землю\"",
    "3: N2 N8.8E-10 \"  в начале\nи в конце  \"",
    "4: \"_x000D_ так и есть\" _ _ \"после пустых\"",
    "5: D45296 D45296.75 T0.5 P0.15 N99.5 B1 B0",
    "6: \"#DIV/0!\" \"NaN\" _ \"x\xEF\xBF\xBDy\xEF\xBF\xBD\"",
};

TEST_F(SpreadsheetWriter, ReadsBackAsWritten) {
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        SCOPED_TRACE(kind == SheetKind::Ods ? "ods" : "xlsx");
        const std::string path = Path(kind == SheetKind::Ods ? "ключ.ods" : "ключ.xlsx");
        GivenRows rows(kTable);
        const WriteResult result = WriteSpreadsheet(path, kind, rows, {"Ключ"});
        EXPECT_EQ(result.status, WriteResult::Status::Written) << result.detail;
        // The reported count equals the six rows of kTable, including the header row.
        EXPECT_EQ(result.rows, 6);
        EXPECT_EQ(ReadRows(ReadFile(path)), kReadBack);
    }
    // Only the two keys are left in the folder, with no extra files beside them.
    EXPECT_EQ(Files(), (std::vector<std::string>{"ключ.ods", "ключ.xlsx"}));
}

// "mimetype" first, stored, with no extra field, so that its text stands at byte 38 where
// OpenDocument readers look for it.
TEST_F(SpreadsheetWriter, OdsLayout) {
    // Only the first ZIP entry and its local header are checked byte for byte. The other parts are
    // looked up by name through libzip.
    const std::string path = Path("k.ods");
    GivenRows rows(kTable);
    ASSERT_EQ(WriteSpreadsheet(path, SheetKind::Ods, rows, {}).status,
              WriteResult::Status::Written);
    const std::string bytes = ReadFile(path);
    // A ZIP local header has 30 fixed bytes. The entry name "mimetype" (8 bytes) follows at offset
    // 30, and with no extra field the 46-byte mimetype text starts right after it, at 30 + 8 = 38.
    EXPECT_EQ(bytes.substr(30, 8 + 46), "mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &stat), 0);
    EXPECT_STREQ(stat.name, "mimetype");
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    EXPECT_GE(zip_name_locate(archive, "META-INF/manifest.xml", 0), 0);
    EXPECT_GE(zip_name_locate(archive, "content.xml", 0), 0);
    zip_discard(archive);
}

TEST_F(SpreadsheetWriter, FileModeAsForAnyNewFile) {
    // With umask 022, a file created with mode 0666 ends up as 0644. The key must get the same
    // mode as any file made by fopen.
    const mode_t old = ::umask(022);
    GivenRows rows(kTable);
    ASSERT_EQ(WriteSpreadsheet(Path("k.xlsx"), SheetKind::Xlsx, rows, {}).status,
              WriteResult::Status::Written);
    ::umask(old);
    struct stat status {};
    ASSERT_EQ(::stat(Path("k.xlsx").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// More rows than a spreadsheet holds: nothing is written, an older key stays as it was.
TEST_F(SpreadsheetWriter, TooManyRowsWriteNothing) {
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        SCOPED_TRACE(kind == SheetKind::Ods ? "ods" : "xlsx");
        const std::string path = Path(kind == SheetKind::Ods ? "k.ods" : "k.xlsx");
        {
            // Writes a placeholder file first so the test can show that a successful write
            // replaces an older key.
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fputs("the old key", file);
            std::fclose(file);
        }
        // The 2 given rows plus kMaxRows - 2 repeats make exactly kMaxRows rows, the most a sheet
        // holds.
        GivenRows full({{Cell::OfText("v0")}, {Cell::OfNumber(1)}}, kMaxRows - 2);
        const WriteResult written = WriteSpreadsheet(path, kind, full, {});
        EXPECT_EQ(written.status, WriteResult::Status::Written);
        EXPECT_EQ(written.rows, kMaxRows);

        // The 2 given rows plus kMaxRows - 1 repeats make kMaxRows + 1 rows, one row over the
        // limit.
        GivenRows over({{Cell::OfText("v0")}, {Cell::OfNumber(1)}}, kMaxRows - 1);
        const std::string before = ReadFile(path);
        const WriteResult result = WriteSpreadsheet(path, kind, over, {});
        EXPECT_EQ(result.status, WriteResult::Status::TooManyRows);
        // The limit is only known once the rows run out, yet the file left after the refused write
        // must match the earlier one byte for byte.
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(WriteErrorText(result, "k", false),
                  "k not written: the key has more than 1048576 rows, more than a spreadsheet "
                  "holds; write it as CSV");
    }
    // Neither the refused writes nor the replacements leave any temporary file behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"k.ods", "k.xlsx"}));
}

TEST_F(SpreadsheetWriter, FailuresWriteNothing) {
    // One column more than kMaxColumns allows, all filled with numbers.
    std::vector<Cell> wide(static_cast<std::size_t>(kMaxColumns) + 1, Cell::OfNumber(1));
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        GivenRows rows({wide});
        const WriteResult result = WriteSpreadsheet(Path("wide"), kind, rows, {});
        EXPECT_EQ(result.status, WriteResult::Status::TooManyColumns);
        EXPECT_EQ(WriteErrorText(result, "wide", true),
                  "wide не записан: в строке ключа больше 16384 столбцов, а в таблице их не "
                  "больше; запишите ключ в CSV");

        // Empty cells past the last column are no columns.
        std::vector<Cell> trailing = {Cell::OfNumber(1)};
        // After the resize there is one number followed by kMaxColumns + 4 empty cells. Only the
        // one filled cell counts toward the limit.
        trailing.resize(static_cast<std::size_t>(kMaxColumns) + 5);
        GivenRows fits({trailing});
        EXPECT_EQ(WriteSpreadsheet(Path("fits"), kind, fits, {}).status,
                  WriteResult::Status::Written);
        std::filesystem::remove(Path("fits"));

        GivenRows some(kTable);
        // The parent folder does not exist, so the write fails, and the message carries the
        // system's error text.
        const WriteResult nowhere = WriteSpreadsheet(Path("missing/k"), kind, some, {});
        EXPECT_EQ(nowhere.status, WriteResult::Status::Failed);
        EXPECT_EQ(WriteErrorText(nowhere, "k", false), "k not written: No such file or directory");

        // Rows that stopped short of their end (a sheet damaged half-way) leave no file.
        GivenRows cut(kTable);
        cut.whole_ = false;
        const WriteResult abandoned = WriteSpreadsheet(Path("cut"), kind, cut, {});
        EXPECT_EQ(abandoned.status, WriteResult::Status::Abandoned);
        EXPECT_EQ(WriteErrorText(abandoned, "cut", true), "cut не записан");
    }
    // None of the four failing writes leaves a file or a temporary file in the folder.
    EXPECT_TRUE(Files().empty());
}

// The window runs in the user's numeric locale: a Russian one writes "0,5" with printf, which
// libxlsxwriter uses for numbers and widths.
TEST_F(SpreadsheetWriter, NumbersWhateverTheLocale) {
    // The locale is built into the test folder and found through LOCPATH, so no locale has to be
    // installed on the system.
    const std::string locales = Path("locales");
    const std::string command =
        "localedef -c -i ru_RU -f UTF-8 '" + locales + "/ru_RU.UTF-8' >/dev/null 2>&1";
    std::filesystem::create_directory(locales);
    // localedef may warn (status 1) and still make the locale.
    if (std::system(command.c_str()) == -1 ||
        !std::filesystem::exists(locales + "/ru_RU.UTF-8/LC_NUMERIC")) {
        GTEST_SKIP() << "localedef cannot make ru_RU.UTF-8 (package locales)";
    }
    ::setenv("LOCPATH", locales.c_str(), 1);
    // The number is formatted right after the locale switch, so the final check can prove the
    // locale really uses a decimal comma.
    const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", 0.5);
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        // Without the locale, the writes are skipped, and the test itself is skipped after the
        // clean-up below.
        if (!russian) break;
        const std::string path = Path(kind == SheetKind::Ods ? "k.ods" : "k.xlsx");
        GivenRows rows(kTable);
        EXPECT_EQ(WriteSpreadsheet(path, kind, rows, {}).status, WriteResult::Status::Written);
        // The read-back must equal kReadBack exactly. A decimal comma leaking into the XML would
        // change the numbers or make the file fail to read.
        EXPECT_EQ(ReadRows(ReadFile(path)), kReadBack);
    }
    // Resets the numeric locale and LOCPATH before any skip or failure, so later tests run in the
    // C locale.
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
    if (!russian) GTEST_SKIP() << "no ru_RU.UTF-8 locale (localedef, package locales)";
    EXPECT_STREQ(shown, "0,5");
}

TEST_F(SpreadsheetWriter, LongTextInAnXlsx) {
    // Each text is longer than an xlsx cell can hold. The second row checks that the write goes on
    // after the first text is cut.
    GivenRows rows(
        {{Cell::OfText(std::string(40000, 'x'))}, {Cell::OfText(std::string(40000, 'x'))}});
    ASSERT_EQ(WriteSpreadsheet(Path("k.xlsx"), SheetKind::Xlsx, rows, {}).status,
              WriteResult::Status::Written);
    const Rows back = ReadRows(ReadFile(Path("k.xlsx")));
    ASSERT_EQ(back.size(), 2u);
    // Only the first 32767 characters are kept, and the first row is checked against that length.
    EXPECT_EQ(back[0], "1: \"" + std::string(32767, 'x') + "\"");
}

TEST(XmlSafeText, WhatXmlHolds) {
    const struct {
        const char* text;
        const char* safe;
    } cases[] = {
        {"Тело упадет  на Землю", "Тело упадет  на Землю"},
        {"a\tb\nc", "a\tb\nc"},
        {"a\r\nb\rc", "a\nb\nc"},
        {"a\x01"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlSafeText(c.text), c.safe);
    }
    // The length is given explicitly, because a plain C string would end at the embedded zero byte
    // before the "b".
    EXPECT_EQ(XmlSafeText(std::string("a\0b", 3)),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ColumnWidthFor(""), 8);
    // This header has 23 characters but far more UTF-8 bytes. A width of 25 shows the width
    // follows the characters, not the byte count.
    EXPECT_EQ(ColumnWidthFor("Начальная скорость, м/с"), 25);
    // A 100-character text gets a width of 60, not one that grows with its length.
    EXPECT_EQ(ColumnWidthFor(std::string(100, 'x')), 60);
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
