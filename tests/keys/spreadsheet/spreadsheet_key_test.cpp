// SPDX-License-Identifier: MIT
// Answer keys of .ods and .xlsx sheets: as CSV they agree with the key of the CSV the sheet was
// made from; written as spreadsheets, the sheet's cells stay as they were and the results are
// numbers; cells that are not numbers in a quantity column give their row's message.
#include "keys/spreadsheet/spreadsheet_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {
namespace {

class StringWriter : public KeyWriter {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

std::string CsvKeyOf(const std::string& path, KeySummary* summary = nullptr,
                     SpreadsheetError* failure = nullptr) {
    SpreadsheetError error;
    auto reader = OpenSpreadsheetFile(path, error);
    EXPECT_TRUE(reader) << path;
    if (!reader) return {};
    StringWriter writer;
    const KeySummary got = KeyOfSheetAsCsv(*reader, {}, writer, error);
    if (summary != nullptr) *summary = got;
    if (failure != nullptr) *failure = error;
    return writer.text;
}

class SpreadsheetKey : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder(); }
    void TearDown() override { RemoveTree(folder_); }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // `rows` saved as `name` (.ods or .xlsx by `kind`).
    std::string Sheet(const std::string& name, SheetKind kind,
                      std::vector<std::vector<Cell>> rows) {
        ListedRows given(std::move(rows));
        EXPECT_EQ(WriteSpreadsheet(Path(name), kind, given, {}).status,
                  WriteResult::Status::Written);
        return Path(name);
    }

    std::string folder_;
};

// The files Calc saved from the Russian CSV give its key, byte for byte but the line ends.
TEST_F(SpreadsheetKey, CalcFilesAgreeWithTheirCsv) {
    const std::string csv = ReadFile(FixturePath("../../sheets/calc-semicolon.csv"));
    const std::string expected = WithoutCr(AnswerKeyOf(csv, {}));
    ASSERT_NE(expected.find("Начальная скорость"), std::string::npos);
    for (const char* name : {"variants.ods", "variants.xlsx"}) {
        KeySummary summary;
        EXPECT_EQ(CsvKeyOf(FixturePath(name), &summary), expected) << name;
        EXPECT_EQ(summary.status, 0) << name;
        EXPECT_EQ(summary.dialect.decimalSeparator, ',');
    }
}

TEST(TypedText, AsATeacherTypesIt) {
    struct Case {
        Cell cell;
        char mark;
        bool russian, quantity;
        const char* text;
    };
    const Case cases[] = {
        {Cell::OfNumber(0.1), ',', true, false, "0,1"},
        {Cell::OfNumber(0.30000000000000004), '.', false, true, "0.30000000000000004"},
        {Cell::OfNumber(8.8e-10), ',', true, true, "8,8E-10"},
        {Cell::OfText("12.5"), ',', true, true, "12.5"},
        {{}, ',', true, true, ""},
        {{CellKind::Date, 45296, {}}, ',', true, false, "05.01.2024"},
        {{CellKind::Date, 45296.5, {}}, '.', false, false, "2024-01-05 12:00:00"},
        {{CellKind::Date, 45296, {}}, ',', true, true, "05.01.2024 (дата)"},
        {{CellKind::Time, 0.5208333333333334, {}}, ',', true, false, "12:30:00"},
        {{CellKind::Percentage, 0.15, {}}, ',', true, false, "15 %"},
        {{CellKind::Percentage, 0.125, {}}, '.', false, true, "12.5 % (a percentage)"},
        {{CellKind::Currency, 12.5, {}}, ',', true, false, "12,5"},
        {{CellKind::Boolean, 1, {}}, ',', true, false, "ИСТИНА"},
        {{CellKind::Boolean, 0, {}}, '.', false, false, "FALSE"},
        {{CellKind::Error, 0, "#DIV/0!"}, '.', false, false, "#DIV/0!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedText(c.cell, c.mark, c.russian, c.quantity), c.text) << c.text;
    }
}

// Numbers typed as numbers or as text, either mark; other kinds of cell in a quantity column
// give their row's message and the key goes on; cells right of the header are carried.
TEST_F(SpreadsheetKey, CellsOfEveryKind) {
    const std::vector<std::vector<Cell>> rows = {
        {Cell::OfText("№"), Cell::OfText("Скорость, м/с"), Cell::OfText("Угол, °")},
        {Cell::OfNumber(1), Cell::OfNumber(20), Cell::OfNumber(30)},
        {Cell::OfNumber(2), Cell::OfText("20.0"), Cell::OfText("30,0")},
        {Cell::OfNumber(2.5), Cell::OfText("12,5"), Cell::OfNumber(30)},
        {Cell::OfNumber(3), {CellKind::Date, 45296, {}}, Cell::OfNumber(30)},
        {Cell::OfNumber(4), Cell::OfNumber(20), Cell::OfNumber(30), {}, Cell::OfText("лишнее")},
        {{}, {}, Cell::OfText("")},  // blank: no row
        {Cell::OfNumber(0.1), Cell::OfNumber(20), {CellKind::Percentage, 0.3, {}}},
    };
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        KeySummary summary;
        const std::string key =
            CsvKeyOf(Sheet(kind == SheetKind::Ods ? "s.ods" : "s.xlsx", kind, rows), &summary);
        EXPECT_EQ(summary.status, 1);
        EXPECT_EQ(summary.rows, 6);
        EXPECT_EQ(summary.computed, 4);
        const std::string results =
            "20;30;\"2,04081632647771\";\"35,3479756640601\";"
            "\"5,10204081606203\";Тело упадет  на Землю;";
        EXPECT_NE(key.find("\n1;20;30;" + results + "\n"), std::string::npos) << key;
        EXPECT_NE(key.find("\n2;20.0;\"30,0\";" + results + "\n"), std::string::npos) << key;
        // Cells right of the header: after the results, no message.
        EXPECT_NE(key.find("\n4;20;30;" + results + ";;лишнее\n"), std::string::npos) << key;
        EXPECT_NE(key.find("\n3;05.01.2024 (дата);30;;;;;;;"), std::string::npos) << key;
        EXPECT_NE(key.find("\n\"0,1\";20;30 % (процент);;;;;;;\"\"\"30 % (процент)\"\" is an "
                           "invalid float\"\n"),
                  std::string::npos)
            << key;
    }
}

// Written as the sheet's own kind: the sheet's cells as they were, the results as numbers.
TEST_F(SpreadsheetKey, WrittenAsASpreadsheet) {
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        const std::string extension = kind == SheetKind::Ods ? ".ods" : ".xlsx";
        const std::string sheet = Sheet(
            "s" + extension, kind,
            {{Cell::OfText("Вариант"), Cell::OfText("v0"), Cell::OfText("угол")},
             {Cell::OfText("А"), Cell::OfNumber(20), Cell::OfNumber(30)},
             {{CellKind::Date, 45296, {}}, Cell::OfText("1e5000"), Cell::OfNumber(30)},
             {Cell::OfText("В"), Cell::OfNumber(20), Cell::OfNumber(30), {}, Cell::OfNumber(7)}});
        SpreadsheetError error;
        auto reader = OpenSpreadsheetFile(sheet, error);
        ASSERT_TRUE(reader);
        KeySummary summary;
        const std::string key = Path("key" + extension);
        const WriteResult written = KeyOfSheetAsFile(*reader, {}, key, kind, summary, error);
        ASSERT_EQ(written.status, WriteResult::Status::Written) << WriteErrorText(written, "k", 0);
        EXPECT_FALSE(error);
        EXPECT_EQ(summary.rows, 3);

        auto back = OpenSpreadsheetFile(key, error);
        ASSERT_TRUE(back);
        std::vector<SheetRow> rows;
        for (SheetRow row; back->Next(row);) rows.push_back(row);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].cells.size(), 10u);
        EXPECT_EQ(rows[0].cells[3], Cell::OfText("Начальная скорость, м/с"));
        const std::vector<Cell>& first = rows[1].cells;
        ASSERT_GE(first.size(), 9u);
        EXPECT_EQ(first[1].kind, CellKind::Number);
        EXPECT_EQ(first[1].number, 20);
        for (int result = 3; result < 8; ++result) {
            EXPECT_EQ(first[result].kind, CellKind::Number) << result;
        }
        EXPECT_NEAR(first[6].number, 35.3479756640601, 1e-12);  // the range
        EXPECT_EQ(first[8].kind, CellKind::Text);
        // A date stays a date; a number beyond a double stays the program's text.
        EXPECT_EQ(rows[2].cells[0].kind, CellKind::Date);
        EXPECT_EQ(rows[2].cells[0].number, 45296);
        // The cell right of the header after the results.
        ASSERT_EQ(rows[3].cells.size(), 12u);
        EXPECT_EQ(rows[3].cells[11], Cell::OfNumber(7));
    }
}

// An .xlsx key's sheet is named as the sheet it keys, whether that came from its file or whole
// from standard input or the page (kept in memory first).
TEST_F(SpreadsheetKey, XlsxKeyKeepsTheSheetsName) {
    const std::string traps = FixturePath("traps.xlsx");
    for (const bool fromBytes : {false, true}) {
        SCOPED_TRACE(fromBytes ? "bytes" : "file");
        SpreadsheetError error;
        auto reader = fromBytes ? OpenSpreadsheetBytes(ReadFile(traps), error)
                                : OpenSpreadsheetFile(traps, error);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->SheetName(), "Варианты");  // before any row is read
        KeySummary summary;
        const std::string key = Path("named.xlsx");
        ASSERT_EQ(KeyOfSheetAsFile(*reader, {}, key, SheetKind::Xlsx, summary, error).status,
                  WriteResult::Status::Written);
        auto back = OpenSpreadsheetFile(key, error);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->SheetName(), "Варианты");
    }
}

// A sheet that gives no key, or one damaged half-way, leaves no file.
TEST_F(SpreadsheetKey, NoKeyNoFile) {
    const std::string sheet =
        Sheet("none.ods", SheetKind::Ods, {{Cell::OfText("№"), Cell::OfText("Фамилия")}});
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        SpreadsheetError error;
        auto reader = OpenSpreadsheetFile(sheet, error);
        ASSERT_TRUE(reader);
        KeySummary summary;
        const WriteResult result = KeyOfSheetAsFile(*reader, {}, Path("key"), kind, summary, error);
        EXPECT_EQ(result.status, WriteResult::Status::Abandoned);
        EXPECT_EQ(summary.status, 2);
        EXPECT_EQ(summary.error.kind, KeyError::Kind::Columns);
        EXPECT_FALSE(std::filesystem::exists(Path("key")));
    }
    KeySummary summary;
    EXPECT_EQ(CsvKeyOf(sheet, &summary), "");
    EXPECT_EQ(summary.status, 2);
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
