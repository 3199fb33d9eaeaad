// SPDX-License-Identifier: MIT
#pragma once
// Writing rows of cells (cell.h) as an .ods (OpenDocument, through libzip and libxml2's
// xmlTextWriter) or an .xlsx (Office Open XML, through libxlsxwriter), one sheet, the rows taken
// from a RowSource one at a time, so that memory stays the same for any number of rows.
//
//   VectorRows rows(…);                       // or any RowSource
//   WriteResult result = WriteSpreadsheet("9А — ключ.ods", SheetKind::Ods, rows, {"Ключ"});
//   if (result.status != WriteResult::Status::Written) … WriteErrorText(result, name, russian);
//
// The file is written whole or not at all: into a hidden temporary file beside it
// (".9А — ключ.ods.XXXXXX"), renamed over `path` only when complete. More rows than a sheet holds
// (kMaxRows, the first row included), or a row wider than kMaxColumns, stop the writing and
// leave the disk as it was.
//
// clang-format off
//   cell          .ods                                         .xlsx
//   Text          string, paragraphs at "\n", <text:s> for     inline string
//                 runs of blanks (two blanks stay two),
//                 tabs as they are
//   Number        float, office:value the shortest decimal     number
//                 that reads back (Calc shows a number by its
//                 format, not by a text beside it)
//   Date, Time    date, time (dd.mm.yyyy, hh:mm:ss)            number with that format
//   Percentage    percentage (0.00 %)                          number with 0.00%
//   Currency      float with #,##0.00                          number with #,##0.00
//   Boolean       boolean                                      boolean
//   Error         its code as text                             its code as text
// clang-format on
// Text is written as XML holds it: bytes that are not UTF-8, control characters (but tab and
// line end) and U+FFFE, U+FFFF become U+FFFD; "\r\n" and "\r" are line ends. A text over 32 767
// characters (what Excel holds) is cut there in an .xlsx. A Number that is not finite is written
// as its text (or left empty). The first `boldRows` rows are bold, and each column is as wide as
// its text in the first row (within 8 and 60 characters).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "keys/spreadsheet/cell.h"
#include "keys/spreadsheet/sheet_kind.h"

namespace zenovar::keys::spreadsheet {

class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row's cells: true, or false after the last row.
    virtual bool Next(std::vector<Cell>& cells) = 0;
    // After the last row: false when the rows stopped short of their end (a sheet that could not
    // be read to its end, a key that failed), and then nothing is written.
    virtual bool Whole() const { return true; }
};

struct WriteOptions {
    std::string sheetName = "Sheet1";
    std::size_t boldRows = 1;
};

struct WriteResult {
    enum class Status { Written, TooManyRows, TooManyColumns, Failed, Abandoned };
    Status status = Status::Written;
    std::string detail;  // Failed: why (Abandoned: the rows were not whole) (the library's or the
                         // system's words)
    long rows = 0;       // rows written (Written), or taken before stopping
};

// Writes `rows` to `path` as `kind` (Ods or Xlsx).
WriteResult WriteSpreadsheet(const std::string& path, SheetKind kind, RowSource& rows,
                             const WriteOptions& options);

// Why the key `keyName` was not written, on one line.
std::string WriteErrorText(const WriteResult& result, std::string_view keyName, bool russian);

// Text as XML may hold it (see above).
std::string XmlSafeText(std::string_view text);

// The width of a column for its heading `text`, in characters (8 to 60).
double ColumnWidthFor(std::string_view text);

}  // namespace zenovar::keys::spreadsheet
