// SPDX-License-Identifier: MIT
// Telling a sheet's encoding from its bytes, and the Windows-1251 code page both ways.

#include <gtest/gtest.h>

#include <string>

#include "keys/sheet_encoding.h"
#include "keys/utf8.h"
#include "keys/windows_1251.h"

namespace zenovar::keys {
namespace {

// The header decides when it is not plain ASCII, even if the rest holds bytes of another encoding;
// an ASCII header leaves the choice to the first row with other bytes. With restIsAll false the
// last line may be cut, so a lone lead byte there decides nothing and the result stays Ascii.
// Control bytes never decide, while a NUL in the header gives Unsupported.
TEST(SheetEncoding, FromTheBytes) {
    using E = SheetEncoding;
    const struct {
        const char* name;
        std::string header;
        std::string rest;
        bool restIsAll;
        SheetEncoding encoding;
    } cases[] = {
        {"ascii_stays_open", "v0;angle", "20;30\n", true, E::Ascii},
        {"utf8_header", "Скорость;Угол", "\xFF\n", true, E::Utf8},  // the header decides
        {"1251_header", "\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC;\xD3\xE3\xEE\xEB", "", true,
         E::Windows1251},
        {"1251_caps", "\xD1\xCA\xCE\xD0\xCE\xD1\xD2\xDC, \xCC/\xD1", "", true, E::Windows1251},
        {"1251_signs", "\xB9 \xE2\xE0\xF0\xE8\xE0\xED\xF2\xE0;\xAB\xF3\xE3\xEE\xEB\xBB, \xB0", "",
         true, E::Windows1251},
        {"1251_unit_in_mixed_case", "\xCC\xEE\xF9\xED\xEE\xF1\xF2\xFC, \xEA\xC2\xF2", "", true,
         E::Windows1251},  // Мощность, кВт
        {"ascii_header_1251_row", "v0;angle", "20;30\n1;2;\xC8\xE2\xE0\xED\n", true,
         E::Windows1251},
        {"ascii_header_utf8_row", "v0;angle", "1;2;Иван\n", true, E::Utf8},
        {"a_cut_line_waits_for_the_rest", "v0;angle", "20;30\n1;2;\xD0", false, E::Ascii},
        {"dos_866", "\xAD\xA0\xE7\xA0\xAB\xEC\xAD\xA0\xEF", "", true, E::Unsupported},
        {"koi8_r_mixed_case", "\xF5\xC7\xCF\xCC \xC2\xD2\xCF\xD3\xCB\xC1", "", true,
         E::Unsupported},
        {"nul_in_the_header",
         std::string("v\0"
                     "0",
                     3),
         "", true, E::Unsupported},
        {"control_bytes_are_no_help", "\x01\x02", "", true, E::Ascii},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindEncoding(c.header, c.rest, c.restIsAll).encoding, c.encoding) << c.name;
    }
    // A NUL after an ASCII byte is named "UTF-16" in the unsupported field.
    EXPECT_EQ(FindEncoding(std::string("v\0", 2), "", true).unsupported, "UTF-16");
    // Both UTF-16 byte order marks and the big-endian UTF-32 one are recognised; the UTF-8 byte
    // order mark is not counted.
    EXPECT_TRUE(HasUtf16Or32Mark("\xFF\xFEv"));
    EXPECT_TRUE(HasUtf16Or32Mark("\xFE\xFF"));
    EXPECT_TRUE(HasUtf16Or32Mark(std::string("\0\0\xFE\xFF", 4)));
    EXPECT_FALSE(HasUtf16Or32Mark("\xEF\xBB\xBF"));
}

// Every one of the 256 bytes converts to valid UTF-8 and back to itself, so the conversion loses
// no byte in either direction.
TEST(Windows1251, EveryByteBackAsItWas) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = Utf8From1251(all);
    EXPECT_TRUE(IsUtf8(utf8));
    EXPECT_EQ(Utf8To1251(utf8), all);
}

// Each pair is checked in both directions, so the two tables must stay inverse for these
// characters.
TEST(Windows1251, BothWays) {
    // The bytes as iconv -t CP1251 writes these texts.
    const struct {
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        {"Скорость, м/с", "\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC, \xEC/\xF1"},
        {"Ёё№«»°·—–…", "\xA8\xB8\xB9\xAB\xBB\xB0\xB7\x97\x96\x85"},
        {"АЯая", "\xC0\xDF\xE0\xFF"},
        {"8\u00A0000",
         "8\xA0"
         "000"},
        {"€‰™", "\x88\x89\x99"},
        {"ЎўЇїІіЄєҐґ", "\xA1\xA2\xAF\xBF\xB2\xB3\xAA\xBA\xA5\xB4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8To1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(Utf8From1251(c.cp1251), c.utf8) << c.utf8;
    }
}

// Signs the code page lacks are replaced on the way to Windows-1251 only: v₀² becomes "v0^2", ≈ ≤
// ≥ − become ~ <= >= -, U+202F becomes the same byte as a no-break space, and an emoji or an
// ill-formed byte becomes "?".
TEST(Windows1251, SignsTheCodePageLacks) {
    const struct {
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        {"sin 2α", "sin 2\xE0\xEB\xFC\xF4\xE0"},
        {"π = 3,14", "\xEF\xE8 = 3,14"},
        {"v₀²", "v0^2"},
        {"4,08·10⁻⁷ м",
         "4,08\xB7"
         "10^-7 \xEC"},
        {"√(x) ≈ 1 ≤ 2 ≥ 0 − 1", "\xEA\xEE\xF0\xE5\xED\xFC(x) ~ 1 <= 2 >= 0 - 1"},
        {"8\u202F000",
         "8\xA0"
         "000"},
        {"😀 \xFF", "? ?"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8To1251(c.utf8), c.cp1251) << c.utf8;
}

// Utf8Sequence gives the length of the first sequence, -1 for a byte that starts none and -2 for
// one cut by a byte that does not continue it; DecodeUtf8 of an overlong C0 AF yields one
// replacement of length 1, so a caller steps one byte at a time and meets AF as a second
// replacement.
TEST(Utf8, Sequences) {
    EXPECT_EQ(Utf8Sequence("A"), 1);
    EXPECT_EQ(Utf8Sequence("\xD0\xB0"), 2);
    EXPECT_EQ(Utf8Sequence("\xE2\x80\xAF"), 3);
    EXPECT_EQ(Utf8Sequence("\xFF"), -1);
    EXPECT_EQ(Utf8Sequence("\xE2\x80x"), -2);
    EXPECT_EQ(DecodeUtf8("\xD0\xB0x").codePoint, U'а');
    EXPECT_EQ(DecodeUtf8("\xC0\xAF").codePoint, kReplacementCharacter);
    EXPECT_EQ(DecodeUtf8("\xC0\xAF").length, 1u);
    EXPECT_EQ(DecodeUtf8("😀").codePoint, U'😀');
    std::string out;
    for (const char32_t c : {U'a', U'я', U'€', U'😀'}) AppendUtf8(out, c);
    EXPECT_EQ(out, "aя€😀");
}

}  // namespace
}  // namespace zenovar::keys
