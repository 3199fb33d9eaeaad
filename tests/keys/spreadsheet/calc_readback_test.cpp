// SPDX-License-Identifier: MIT
// LibreOffice Calc reads what the writers write: each file converted by Calc (headless, a
// profile of its own) to CSV shows the cells' texts, and to the other format keeps their kinds.
// Skipped where Calc is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {
namespace {

using Rows = std::vector<std::string>;

bool HaveCalc() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Calc's conversion of `input` to `format` ("csv:…", "ods", "xlsx") in `folder`: the path made,
// or "" when Calc made nothing.
std::string CalcConvert(const std::string& input, const std::string& format,
                        const std::string& folder) {
    static int runs = 0;
    const std::string out = folder + "/calc" + std::to_string(++runs);
    const std::string command = "soffice -env:UserInstallation=file://" + folder + "/profile" +
                                std::to_string(runs) + " --headless --convert-to '" + format +
                                "' --outdir '" + out + "' '" + input + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(out)) return {};
    for (const auto& entry : std::filesystem::directory_iterator(out)) return entry.path();
    return {};
}

Rows Lines(const std::string& text) {
    Rows lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(CalcReadsBack, OdsAndXlsx) {
    if (!HaveCalc()) GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed";
    const std::string folder = MakeTempFolder();
    const std::vector<std::vector<Cell>> table = {
        {Cell::OfText("№ варианта"), Cell::OfText("Скорость, м/с"), Cell::OfText("Вывод")},
        {Cell::OfNumber(1), Cell::OfNumber(0.1, "0,1"), Cell::OfText("Тело упадет  на Землю")},
        {Cell::OfNumber(2), Cell::OfNumber(6530000, "6530000"),
         Cell::OfText("  в начале\tс табуляцией\nи в конце  ")},
        {Cell::OfText("_x000D_ так"), {}, Cell::OfText("после пустой")},
        {{CellKind::Date, 45296, ""},
         {CellKind::Time, 0.5, ""},
         {CellKind::Percentage, 0.15, ""},
         {CellKind::Currency, 99.5, ""},
         {CellKind::Boolean, 1, ""}},
    };
    // As Calc shows them in a CSV, every text quoted (its profile's locale is English).
    const Rows shown = {
        "\"№ варианта\";\"Скорость, м/с\";\"Вывод\";;", "1;0.1;\"Тело упадет  на Землю\";;",
        "2;6530000;\"  в начале\tс табуляцией",         "и в конце  \";;",
        "\"_x000D_ так\";;\"после пустой\";;",          "05.01.2024;12:00:00;15.00%;99.50;TRUE",
    };
    // Read back from Calc's own file in the other format: every kind kept, but that Calc keeps
    // an .xlsx's logical value as a number with the format TRUE/FALSE, and writes it so, and
    // drops a tab from the text of a cell it writes as .ods.
    Rows kinds = {
        "1: \"№ варианта\" \"Скорость, м/с\" \"Вывод\"",
        "2: N1 N0.1 \"Тело упадет  на Землю\"",
        "3: N2 N6530000 \"  в начале\tс табуляцией\nи в конце  \"",
        "4: \"_x000D_ так\" _ \"после пустой\"",
        "5: D45296 T0.5 P0.15 N99.5 B1",
    };
    for (const SheetKind kind : {SheetKind::Ods, SheetKind::Xlsx}) {
        const char* extension = kind == SheetKind::Ods ? "ods" : "xlsx";
        SCOPED_TRACE(extension);
        const std::string path = folder + "/ключ." + extension;
        ListedRows rows(table);
        ASSERT_EQ(WriteSpreadsheet(path, kind, rows, {"Ключ"}).status,
                  WriteResult::Status::Written);
        const std::string csv =
            CalcConvert(path, "csv:Text - txt - csv (StarCalc):59,34,76,1", folder);
        ASSERT_FALSE(csv.empty()) << "Calc did not convert " << path;
        EXPECT_EQ(Lines(ReadFile(csv)), shown);

        const std::string other =
            CalcConvert(path, kind == SheetKind::Ods ? "xlsx" : "ods", folder);
        ASSERT_FALSE(other.empty());
        if (kind == SheetKind::Xlsx) {
            kinds[2] = "3: N2 N6530000 \"  в началес табуляцией\nи в конце  \"";
            kinds.back() = "5: D45296 T0.5 P0.15 N99.5 N1";
        }
        EXPECT_EQ(ReadRows(ReadFile(other)), kinds);
    }
    RemoveTree(folder);
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
