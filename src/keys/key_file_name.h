// SPDX-License-Identifier: MIT
#pragma once
// The name an answer key is proposed under, beside its sheet: the window's save dialog and the
// web page's download.
//
// clang-format off
//   KeyFileName("варианты.csv")        == "варианты — ключ.csv"
//   KeyFileName("класс 9.б.txt")       == "класс 9.б — ключ.txt"
//   KeyFileName("варианты")            == "варианты — ключ.csv"   (no extension: CSV)
//   KeyFileName("варианты.csv", true)  == "варианты — ключ.jsonl" (a key as JSON Lines)
// clang-format on

#include <string>
#include <string_view>

namespace zenovar::keys {

// `sheetName` is a file's name without its folder, in UTF-8.
std::string KeyFileName(std::string_view sheetName, bool json = false);

}  // namespace zenovar::keys
