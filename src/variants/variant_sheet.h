// SPDX-License-Identifier: MIT
#pragma once
// The sheet of a set of variants, the very file the answer keys read back: «№ варианта» and the
// two givens under the catalogue's Russian headers, in the request's order, one row per variant.
//
// clang-format off
//   № варианта;"Начальная скорость, м/с";"Угол броска, °"
//   1;18;35
//   2;27;60
//   3;"12,5";20
// clang-format on
//
// As CSV (VariantsCsv): UTF-8 with a byte-order mark, ";" between the fields, the decimal comma,
// CRLF line ends, the header row first; every field holding a comma, a ";", a tab or a quote is
// quoted, so a spreadsheet's default import (which splits at all three) keeps the columns and
// reads the numbers as numbers.

#include <array>
#include <string>
#include <vector>

#include "variants/variant_generator.h"

namespace zenovar::variants {

struct SheetRow {
    int number = 0;
    std::array<std::string, 2> given;  // with the decimal comma
};

struct VariantSheet {
    std::array<std::string, 3> header;  // «№ варианта» and the two givens' headers
    std::vector<SheetRow> rows;
};

VariantSheet SheetOf(const VariantSet& set);

std::string VariantsCsv(const VariantSheet& sheet);

}  // namespace zenovar::variants
