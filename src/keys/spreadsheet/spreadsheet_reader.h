// SPDX-License-Identifier: MIT
#pragma once
// Reading a spreadsheet file: the sheet the spreadsheet opens on (the active one; when that is
// hidden or not named, the first visible one), row by row, each row's cells as the file holds
// them (cell.h). Only rows that have a cell that is not empty come out, with their numbers.
//
//   SpreadsheetError error;
//   auto reader = OpenSpreadsheet(std::move(archive), SheetKind::Ods, error);
//   SheetRow row;
//   while (reader->Next(row)) { … row.number, row.cells … }
//   if (reader->Error()) …;
//
// Memory: the parts are parsed as streams (xml_stream.h); what stays is one row, and for an
// .xlsx its shared strings, its formats and its merged ranges. Everything read is bounded by
// spreadsheet_limits.h.
//
// clang-format off
//   the file holds                                   the rows read
//   .ods  number-rows-repeated="3", cells not empty  three rows alike, numbered one after another
//         number-columns-repeated="2" on a cell      two cells alike
//         number-columns-spanned="2", covered cell   the value, then an empty cell (whatever the
//                                                     covered cell keeps)
//         <text:p>a<text:s text:c="2"/>b</text:p>     "a   b"; paragraphs joined by "\n"; blanks,
//                                                     tabs and line ends kept as Calc keeps them
//         formula cell                               its cached value
//   .xlsx t="s" (shared), t="inlineStr", t="str"     Text (rich-text runs joined, _x000D_ decoded)
//         a number with a date format                Date (and Time, Percentage, Currency)
//         <mergeCell ref="B2:C3"/>                   B2 as it is; C2, B3, C3 empty
//         t="b", t="e", t="d"                        Boolean, Error ("#DIV/0!"), Date
// clang-format on

#include <memory>
#include <string>

#include "keys/spreadsheet/cell.h"
#include "keys/spreadsheet/sheet_kind.h"
#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/zip_archive.h"

namespace zenovar::keys::spreadsheet {

class SheetReader {
public:
    virtual ~SheetReader() = default;

    // The next row with a cell that is not empty: true, or false at the end of the sheet or on
    // an error (then Error() says why; rows read before it stand).
    virtual bool Next(SheetRow& row) = 0;

    const SpreadsheetError& Error() const { return error_; }
    // The name of the sheet read («Лист1»), known once the first row is read.
    const std::string& SheetName() const { return sheetName_; }

protected:
    SpreadsheetError error_;
    std::string sheetName_;
};

// Which kind of file a ZIP archive is: Ods, Xlsx, or another (sheet_kind.h); an .ods protected
// by a password is Protected.
KindFound ZipKindOf(ZipArchive& archive, SpreadsheetError& error);

// The reader of the .ods or .xlsx `archive` (`kind` Ods or Xlsx), or null with `error` set when
// the archive does not hold such a workbook.
std::unique_ptr<SheetReader> OpenSpreadsheet(std::unique_ptr<ZipArchive> archive, SheetKind kind,
                                             SpreadsheetError& error);

// The file at `path`, or `bytes` (kept by the reader), told by its bytes and opened when it is
// an .ods or .xlsx; any other kind is refused as NotRead with its kind, text (CSV) included.
std::unique_ptr<SheetReader> OpenSpreadsheetFile(const std::string& path, SpreadsheetError& error);
// The same for the open file `fd`, which the reader closes (at once when refused).
std::unique_ptr<SheetReader> OpenSpreadsheetDescriptor(int fd, SpreadsheetError& error);
std::unique_ptr<SheetReader> OpenSpreadsheetBytes(std::string bytes, SpreadsheetError& error);

}  // namespace zenovar::keys::spreadsheet
