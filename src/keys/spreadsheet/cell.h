// SPDX-License-Identifier: MIT
#pragma once
// A cell of a spreadsheet as the file holds it, and a row of them: what the readers give and the
// writers take, the same for .ods and .xlsx.
//
// clang-format off
//   kind        number                                   text
//   Empty       -                                        -
//   Text        -                                        the text (rich-text runs joined)
//   Number      the double stored                        the text shown, where known (a CSV key
//                                                        writes it; the files store the value)
//   Date        days since 1899-12-30, time as fraction  -
//   Time        fraction of a day (may pass 1)           -
//   Percentage  the value (0.15 for 15 %)                -
//   Currency    the amount                               -
//   Boolean     1 or 0                                   -
//   Error       -                                        its code: "#DIV/0!", "#N/A"
// clang-format on
// A formula cell is its cached value, of the kind of that value. Day numbers are those both
// Calc and Excel count (45 296 is 2024-01-05), so a date read from one format is written in the
// other unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace zenovar::keys::spreadsheet {

enum class CellKind : unsigned char {
    Empty,
    Text,
    Number,
    Date,
    Time,
    Percentage,
    Currency,
    Boolean,
    Error,
};

struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0;
    std::string text;

    static Cell OfText(std::string text) { return {CellKind::Text, 0, std::move(text)}; }
    static Cell OfNumber(double number, std::string shown = {}) {
        return {CellKind::Number, number, std::move(shown)};
    }
    bool operator==(const Cell&) const = default;
};

// A row of the sheet: its cells from column A to the last cell that is not empty.
struct SheetRow {
    long number = 0;          // 1 for the spreadsheet's first row
    std::vector<Cell> cells;  // empty cells in between are Empty
    bool tooLong = false;     // its text passed kMaxRowTextBytes: cells are not kept
};

// The kind in words, for a message about a cell: "a date", «дата».
std::string_view CellKindWords(CellKind kind, bool russian);

}  // namespace zenovar::keys::spreadsheet
