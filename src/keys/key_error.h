// SPDX-License-Identifier: MIT
#pragma once
// Why a sheet gives no answer key at all, and how that reads for the user, in English (the
// command line, after "zenovar-cli: ") or Russian (the window). The sheet is named by the
// caller ("variants.csv", "standard input").
//
// clang-format off
//   Empty          variants.csv is empty: its first row must name the two quantities' columns
//   FirstRowTooLong variants.csv: the first row is longer than 1048576 bytes
//   Encoding       variants.csv: the sheet is in UTF-16, which is not read: save the sheet as CSV UTF-8
//                  (Файл → Сохранить как → Текст CSV, кодировка «Юникод (UTF-8)»)
//   Columns        variants.csv: the first row must name exactly two quantities' columns; it names
//                  3: 'Скорость' (v0), 'Угол' (angle), 'Время' (time)
//                  variants.csv: the first row must name exactly two quantities' columns; none of
//                  its headers does: '№', 'Фамилия'. A column is found by a
//                  name such as v0, «Начальная скорость, м/с», α, «Угол броска, °», t, «Время
//                  полёта, с», S, «Дальность полёта, м», h, «Высота, м»
//   Unit           variants.csv: column 2 'Скорость, км/ч' gives its numbers in 'км/ч', a unit that
//                  is not read: a speed is read in м/с, км/с
// clang-format on
// Headers are shown in UTF-8 whatever the sheet's encoding, control characters as \xNN, each cut
// to 40 characters and the list to 12 headers. When the sheet was read as Windows-1251 and its
// headers name no two quantities, the text adds that they may have been misread and to save the
// sheet as CSV UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/key_language.h"
#include "solver/quantity.h"

namespace zenovar::keys {

struct KeyError {
    enum class Kind { None, Empty, FirstRowTooLong, Encoding, Columns, Unit };

    struct Column {
        std::string header;  // UTF-8
        std::optional<Quantity> quantity;
    };

    Kind kind = Kind::None;
    std::size_t maxRowBytes = 0;  // FirstRowTooLong
    std::string encoding;         // Encoding: what the bytes look like ("UTF-16")
    std::vector<Column> columns;  // Columns: the first row's headers; Unit: the column's
    bool readAs1251 = false;      // Columns: the headers were read as Windows-1251
    std::size_t column = 0;       // Unit: the column, counted from 0
    std::string unit;             // Unit: as the header writes it (UTF-8)
};

// What went wrong with sheet `sheetName`, on one line.
std::string KeyErrorText(const KeyError& error, std::string_view sheetName, KeyLanguage language);

}  // namespace zenovar::keys
