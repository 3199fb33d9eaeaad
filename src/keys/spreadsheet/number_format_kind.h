// SPDX-License-Identifier: MIT
#pragma once
// Which kind of value an Excel number format shows: a number cell of an .xlsx is a date, a time, a
// percentage or an amount of money only by its format (its style's numFmtId, one of Excel's
// built-in formats or a format code of the workbook).
//
// clang-format off
//   built-in id                      kind
//   0-4, 11-13, 37-41, 43, 48, 49    Number
//   5-8, 42, 44                      Currency
//   9, 10                            Percentage
//   14-17, 22, 27-36, 50-58          Date
//   18-21, 45-47                     Time
//
//   format code                      kind          why
//   "General", "0.00", "#,##0"       Number
//   "0.0\" м/с\"", "0.00E+00"        Number        quoted text and the exponent are no date
//   "dd\.mm\.yyyy", "DD.MM.YY"       Date          d, y (m with them is the month)
//   "[$-419]d mmmm yyyy"             Date          a locale in brackets is no currency
//   "hh:mm:ss", "[h]:mm", "mm:ss"    Time          h, s, elapsed hours (m with them: minutes)
//   "h:mm AM/PM"                     Time
//   "mmm"                            Date          m alone is the month
//   "0%", "0.00%"                    Percentage
//   "#,##0.00\ [$₽-419]"             Currency      a currency in brackets
//   "#,##0.00\"р.\"", "$#,##0"       Currency      a currency's sign or abbreviation
// clang-format on
// Sections after the first (negative numbers, zero, text) follow the first; colours and
// conditions in brackets say nothing of the kind.

#include <string_view>

#include "keys/spreadsheet/cell.h"

namespace zenovar::keys::spreadsheet {

// The kind of a built-in format, for an id with no format code of the workbook's own.
CellKind KindOfBuiltInFormat(int id);

// The kind of a format code.
CellKind KindOfFormatCode(std::string_view code);

}  // namespace zenovar::keys::spreadsheet
