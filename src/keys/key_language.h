// SPDX-License-Identifier: MIT
#pragma once
// The language an answer key speaks, and its own texts in it: the names of the result columns
// and the messages of rows the sheet spoils. A key is Russian when a header of its two quantity
// columns has a Cyrillic letter; its verdicts are then the fates' texts, not their codes.
//
// clang-format off
//   column      English     Russian
//   v0          v0          Начальная скорость, м/с
//   angle       angle       Угол броска, °
//   time        time        Время полёта, с
//   range       range       Дальность полёта, м
//   height      height      Максимальная высота, м
//   verdict     verdict     Вывод
//   message     message     Сообщение
//   solution    solution    Решение
//
//   row problem        English                                          Russian
//   too long           the row is longer than 1048576 bytes             Строка длиннее 1048576 байт
//   quote left open    a quoted field is not closed before the end      Кавычки поля не закрыты до конца
//                      of the input                                     файла
//   field count        the row has 3 fields where the header has 2      В строке 3 поля, а в заголовке 2
//   both marks         "1.234,5" has both a decimal comma and a         В числе "1.234,5" и запятая, и точка
//                      decimal point
// clang-format on

#include <cstddef>
#include <string>
#include <string_view>

#include "keys/machine_csv.h"

namespace zenovar::keys {

enum class KeyLanguage { English, Russian };

const ResultColumnNames& ResultColumnNamesIn(KeyLanguage language);

std::string RowTooLongText(std::size_t maxBytes, KeyLanguage language);
std::string UnclosedQuoteText(KeyLanguage language);
std::string FieldCountText(std::size_t fields, std::size_t headerFields, KeyLanguage language);
std::string BothMarksText(std::string_view number, KeyLanguage language);

// The Russian noun for `count` things: RussianPlural(3, "поле", "поля", "полей") == "поля".
std::string_view RussianPlural(std::size_t count, std::string_view one, std::string_view few,
                               std::string_view many);

}  // namespace zenovar::keys
