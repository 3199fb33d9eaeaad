// SPDX-License-Identifier: MIT
#pragma once
// The answer key of a spreadsheet's sheet (.ods, .xlsx): the rows the reader gives
// (spreadsheet_reader.h) are keyed as the rows of a CSV sheet are (answer_key.h), each cell made
// the text a teacher would have typed, and the key comes out
//   - as CSV (KeyOfSheetAsCsv): UTF-8, ';', the decimal comma when the headers are Russian and
//     the point when they are English; a carried number as the shortest decimal that gives back
//     its double, with the key's decimal mark;
//   - as a spreadsheet file (KeyOfSheetAsFile): the sheet's cells as they were (numbers stay
//     numbers, text stays text, dates stay dates), the five results as number cells (a result
//     beyond a double's range as its text), the verdict and the message as text; written whole
//     or not at all, refused past 1 048 576 rows.
//
// clang-format off
//   cell           as the key reads it            in a quantity column
//   Number 0.1     "0,1" (Russian) / "0.1"        the number, exactly as if typed so
//   Text "12.5"    "12.5"                         read as typed, either decimal mark
//   Date 45296     "05.01.2024" / "2024-01-05"    the row's message: "05.01.2024 (дата)" is an invalid float
//   Time 0.5       "12:00:00"                     the same, "(время)"
//   Percentage     "15 %"                         the same, "(процент)"
//   Currency       "12,5"                         the same, "(денежная сумма)"
//   Boolean        "ИСТИНА" / "TRUE"              the same
//   Error          "#DIV/0!"                      the same
// clang-format on
// The sheet's cells right of its last header are carried after the results, without a message.

#include <string>
#include <vector>

#include "keys/answer_key.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/spreadsheet_writer.h"

namespace zenovar::keys::spreadsheet {

// The text of `cell` as a teacher would have typed it, with `decimalMark`; in a quantity column
// (`quantity`), a cell that is neither a number nor a text says its kind after it.
std::string TypedText(const Cell& cell, char decimalMark, bool russian, bool quantity);

// The key of `reader`'s sheet as CSV, handed to `writer` as it is made. `options.json` writes
// JSON Lines instead. A sheet that cannot be read to its end: status 2 and `error` says why.
KeySummary KeyOfSheetAsCsv(SheetReader& reader, KeyOptions options, KeyWriter& writer,
                           SpreadsheetError& error);

// The key of `reader`'s sheet written to `path` as `kind` (Ods or Xlsx). Nothing is written when
// the key's status is 2, the sheet cannot be read to its end (`error`) or the file cannot be
// written (the result's status).
WriteResult KeyOfSheetAsFile(SheetReader& reader, KeyOptions options, const std::string& path,
                             SheetKind kind, KeySummary& summary, SpreadsheetError& error);

}  // namespace zenovar::keys::spreadsheet
