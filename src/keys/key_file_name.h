// SPDX-License-Identifier: MIT
#pragma once
// The name an answer key is proposed under, beside its sheet (the window's save dialog and the
// web page's download), and the format a key's name asks for (the command line's --output and
// the window).
//
// clang-format off
//   KeyFileName("варианты.csv")        == "варианты — ключ.csv"
//   KeyFileName("класс 9.б.txt")       == "класс 9.б — ключ.txt"
//   KeyFileName("варианты")            == "варианты — ключ.csv"   (no extension: CSV)
//   KeyFileName("варианты.csv", true)  == "варианты — ключ.jsonl" (a key as JSON Lines)
// clang-format on

#include <optional>
#include <string>
#include <string_view>

namespace zenovar::keys {

// `sheetName` is a file's name without its folder, in UTF-8.
std::string KeyFileName(std::string_view sheetName, bool json = false);

// The formats a key is written in.
enum class KeyFormat { Csv, JsonLines, Ods, Xlsx };

// The format the name of a key's file asks for, from its extension in any letter case: ".csv"
// and ".txt" CSV, ".jsonl" JSON Lines, ".ods" and ".xlsx" the spreadsheets'; none for any other
// name.
//   KeyFormatOfName("ключ.csv") == Csv     KeyFormatOfName("key.JSONL") == JsonLines
//   KeyFormatOfName("ключ.ods") == Ods     KeyFormatOfName("KEY.XLSX") == Xlsx
//   KeyFormatOfName("key.json"), KeyFormatOfName("key"), KeyFormatOfName("key.xls") -> none
std::optional<KeyFormat> KeyFormatOfName(std::string_view name);

}  // namespace zenovar::keys
