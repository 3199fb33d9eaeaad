// SPDX-License-Identifier: MIT
#pragma once
// Which text encoding a sheet is in, told from its bytes: UTF-8 (with or without a byte-order
// mark) or Windows-1251; anything else is not read.
//
// In this order:
//   1. A UTF-8 byte-order mark (EF BB BF): UTF-8.
//   2. A UTF-16 or UTF-32 byte-order mark (FF FE, FE FF, 00 00 FE FF), or a NUL byte in the
//      first row (UTF-16 without a mark): not read, "UTF-16".
//   3. The first row, when it has a byte above 0x7F; otherwise the first line after it that
//      has one; otherwise (all ASCII so far) the encoding stays open (Ascii): UTF-8 and
//      Windows-1251 read ASCII alike, and the first row with another byte decides, later, as
//      an answer key reads it (UTF-8 where it is well-formed, else Windows-1251). That line is
//        - UTF-8 when it is well-formed UTF-8;
//        - Windows-1251 when it reads as Russian text in that code page: each byte above 0x7F a
//          letter of the Russian alphabet (or of Ukrainian and Belarusian) or a sign such text
//          holds (no-break space, « » ° № ± · – — … „ “ ” ‘ ’ § µ € ™ © ® •), and its words
//          none longer than three letters with a capital after a small letter, as KOI8-R
//          text read as Windows-1251 has ("Угол" reads "сЦНК"; "кВт" is a unit);
//        - not read otherwise, "an unknown 8-bit encoding" (DOS 866, KOI8-R in mixed case, Mac).
//
// clang-format off
//   "\xEF\xBB\xBFv0;угол"                        UTF-8, with its mark
//   "скорость;угол\n"                             UTF-8
//   "v0;angle\n20;30\n"                           Ascii: open
//   "\xF1\xEA\xEE\xF0\xEE\xF1\xF2\xFC;\xF3\xE3\xEE\xEB\n" (скорость;угол)   Windows-1251
//   "v0;angle\n20;30;\xC8\xE2\xE0\xED\xEE\xE2\n"  Windows-1251 (the row after the header decides)
//   "\xFF\xFEv\x00" "0\x00"                       not read: UTF-16
//   "\xAD\xA0\xE7\xA0\xAB\xEC\xAD\xA0\xEF;v0\n"  (DOS 866)    not read
// clang-format on

#include <string>
#include <string_view>

namespace zenovar::keys {

enum class SheetEncoding { Utf8, Windows1251, Ascii, Unsupported };

struct EncodingFound {
    SheetEncoding encoding = SheetEncoding::Utf8;
    std::string unsupported;  // Unsupported: what the bytes look like ("UTF-16", …)
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when `start` (the first bytes of a sheet) begins with a UTF-16 or UTF-32 byte-order mark.
bool HasUtf16Or32Mark(std::string_view start);

// The encoding of a sheet without a byte-order mark, from its first row `header` (without its
// line end) and `rest`, the bytes after it that are at hand (whole lines only count).
EncodingFound FindEncoding(std::string_view header, std::string_view rest, bool restIsAll);

// True when `line` (bytes above 0x7F in it) reads as Russian text in Windows-1251.
bool ReadsAs1251(std::string_view line);

}  // namespace zenovar::keys
