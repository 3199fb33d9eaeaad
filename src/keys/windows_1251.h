// SPDX-License-Identifier: MIT
#pragma once
// The Windows-1251 code page (what spreadsheets in Russian save as plain "Text CSV"): each byte
// one character, ASCII below 0x80, the Russian alphabet at 0xC0..0xFF (А..я) with Ё at 0xA8 and
// ё at 0xB8, signs such as the no-break space (0xA0), «» (0xAB, 0xBB), ° (0xB0) and № (0xB9).
// The byte 0x98, which the code page leaves unassigned, is U+0098, so that every byte comes
// back as it was.
//
// clang-format off
//   Utf8From1251("\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC, \xEC/\xF1")  == "Скорость, м/с"
//   Utf8From1251("8\xA0" "000")   == "8\u00A0000"   (a no-break space)
//   Utf8To1251("Угол, °")         == "\xD3\xe3\xee\xeb, \xB0"
// A character the code page lacks is written as a Russian reader would read it aloud or as
// ASCII that means the same (the worked solution's signs):
//   α → альфа    π → пи        √ → корень    ≈ → ~     ≤ → <=    ≥ → >=    − → -    ½ → 1/2
//   ² → ^2 (a run of superscripts: 10⁻⁷ → 10^-7)    v₀ → v0 (subscripts as plain digits)
//   anything else, and bytes that are not UTF-8 → ?
// clang-format on

#include <string>
#include <string_view>

namespace zenovar::keys {

// The character of byte `byte`.
char32_t CodePointOf1251(unsigned char byte);

// Appends `bytes` (Windows-1251) to `out` as UTF-8.
void AppendUtf8From1251(std::string& out, std::string_view bytes);
std::string Utf8From1251(std::string_view bytes);

// Appends `utf8` to `out` in Windows-1251, characters it lacks replaced as above.
void Append1251FromUtf8(std::string& out, std::string_view utf8);
std::string Utf8To1251(std::string_view utf8);

}  // namespace zenovar::keys
