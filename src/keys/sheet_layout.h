// SPDX-License-Identifier: MIT
#pragma once
// A sheet's layout, from its first row: the delimiter, the columns, which two hold the given
// quantities, and the language of its key.
//
// The first row is read as CSV with each of ';', ',' and a tab; the delimiter is the first of
// them with which exactly two of its fields are headers of quantities (header_names.h). The
// first of the two (from the left) plays the first list, the other the second; any other column
// is carried into the key. The key is Russian when one of the two headers has a Cyrillic letter.
//
// clang-format off
//   "№ варианта;Начальная скорость, м/с;Угол, °"  -> ';', 3 columns, v0 in column 1, angle in 2, Russian
//   "\"Скорость, м/с\",\"Угол, °\",Фамилия"       -> ',', v0 in 0, angle in 1, Russian
//   "angle\tv0\t"                                 -> tab, angle in 0, v0 in 1, English, 3 columns
//   "v0;angle;time"                               -> Columns error: 3 quantities
// clang-format on
// The two quantity columns' units are read from their headers (header_unit.h): «Дальность, км»
// gives kilometres, made metres; a unit not read («Скорость, км/ч») is an error (Unit) naming
// the column and its unit.
// When no delimiter gives exactly two, the error lists the headers as split by the delimiter that
// gives the most fields (the first of them on a tie).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "keys/csv.h"
#include "keys/header_unit.h"
#include "keys/key_error.h"
#include "keys/key_language.h"
#include "keys/sheet_encoding.h"
#include "solver/quantity.h"

namespace zenovar::keys {

inline constexpr std::array<char, 3> kDelimiters = {';', ',', '\t'};

struct SheetLayout {
    char delimiter = ';';
    std::size_t delimiterIndex = 0;        // in kDelimiters
    std::vector<std::string> headers;      // the fields of the first row as the sheet has them
    std::vector<std::string> headerTexts;  // the same in UTF-8
    std::array<std::size_t, 2> quantityColumns{};
    std::array<Quantity, 2> quantities{};
    std::array<HeaderUnit, 2> units{};  // the units of the two quantity columns' numbers
    KeyLanguage language = KeyLanguage::English;
};

// The layout from the first row as read with each delimiter of kDelimiters (`firstRows`, nullptr
// for a delimiter whose first record is not known), in `encoding`; or none and `error` set.
std::optional<SheetLayout> FindLayout(const std::array<const CsvRecord*, 3>& firstRows,
                                      SheetEncoding encoding, KeyError& error);

}  // namespace zenovar::keys
