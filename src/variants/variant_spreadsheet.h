// SPDX-License-Identifier: MIT
#pragma once
// The sheet of a set of variants (variants/variant_sheet.h) as a spreadsheet file: .ods, the one
// a teacher opens, or .xlsx for Excel. The header row is bold text, and «№ варианта» and the two
// givens are number cells, so that Calc, Excel and the answer keys read numbers, not text.
//
// clang-format off
//   VariantsSpreadsheet(SheetOf(set), SheetKind::Ods)   → the bytes of variants.ods, sheet «Варианты»:
//     A1 "№ варианта"  B1 "Начальная скорость, м/с"  C1 "Угол броска, °"   text, bold
//     A2 1             B2 18                         C2 35                 numbers
//     A4 3             B4 12.5 (the given "12,5")    C4 20
// clang-format on
//
// The file is made in a private temporary folder (TMPDIR, or /tmp) and read back, so that the
// folder writer puts it in place with the other files, all or none. Throws SpreadsheetNotMade
// with the writer's words when it cannot be made.

#include <stdexcept>
#include <string>

#include "keys/spreadsheet/sheet_kind.h"
#include "variants/variant_sheet.h"

namespace zenovar::variants {

class SpreadsheetNotMade : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `kind`: SheetKind::Ods or SheetKind::Xlsx.
std::string VariantsSpreadsheet(const VariantSheet& sheet, keys::spreadsheet::SheetKind kind);

// A given as the sheet shows it ("12,5") as a number (12.5).
double GivenNumber(std::string_view given);

}  // namespace zenovar::variants
