// SPDX-License-Identifier: MIT
#pragma once
// Why a spreadsheet file gives no rows, and how that reads for the user: in English (the command
// line, after "zenovar-cli: ") or Russian (the window). The file is named by the caller.
//
// clang-format off
//   NotRead        9А.xls is an Excel 97–2003 workbook (.xls), which is not read: save it as .xlsx,
//                  .ods or CSV UTF-8 (in Excel: File > Save As, «Excel Workbook»; in LibreOffice
//                  Calc: File > Save As, «ODF Spreadsheet»)
//                  9А.xlsx is a workbook protected by a password, which is not read: save a copy
//                  without the password (…)
//                  9А.pdf is a PDF document, not a sheet: save the sheet as .ods, .xlsx or CSV UTF-8
//   Damaged        9А.xlsx: xl/worksheets/sheet1.xml, line 2: mismatched tag — the file is damaged
//   TooLarge       9А.ods: content.xml inflates to more than 2048 MiB, more than a sheet holds
//   TooDeep        9А.ods: content.xml nests its XML more than 256 levels deep
//   TooManyRows    9А.ods: the sheet has a row beyond row 1048576
//   NoSheet        9А.xlsx has no visible sheet
//   TooLong        standard input: a spreadsheet file is kept whole to be read, up to 128 MiB; this
//                  one is longer
// clang-format on

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/spreadsheet/sheet_kind.h"

namespace zenovar::keys::spreadsheet {

struct SpreadsheetError {
    enum class Kind {
        None,
        NotRead,         // `found`: a kind this program does not read
        Damaged,         // `part` (may be empty) and `detail`: the library's words
        TooManyEntries,  // more than kMaxEntries parts in the archive
        TooLarge,      // `part` inflates past kMaxPartBytes, or all of them past kMaxInflatedBytes
                       // (`part` empty), or an element of it needs more than kMaxParserMemory
                       // (`detail` "element")
        TooDeep,       // `part` nests beyond kMaxXmlDepth
        TooManyItems,  // `part` holds more than its bound of `detail` ("shared strings", …)
        TooManyRows,   // a row beyond kMaxRows
        TooManyColumns,  // a cell beyond column kMaxColumns
        NoSheet,         // no visible sheet
        TooLong,         // a stream longer than kMaxKeptBytes
        Io,              // the file cannot be read: `detail` says why
    };

    Kind kind = Kind::None;
    KindFound found;
    std::string part;
    std::string detail;
    std::uint64_t limit = 0;  // TooManyEntries, TooLarge: the bound passed

    explicit operator bool() const { return kind != Kind::None; }
};

// What went wrong with the file `sheetName`, on one line.
std::string SpreadsheetErrorText(const SpreadsheetError& error, std::string_view sheetName,
                                 bool russian);

}  // namespace zenovar::keys::spreadsheet
