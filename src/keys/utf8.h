// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 as Unicode defines it (well-formed sequences only: no overlong forms, no surrogates,
// nothing above U+10FFFF), one code point at a time.
//
// clang-format off
//   Utf8Sequence("A…")           ==  1      Utf8Sequence("\xD0\xB0")    ==  2   (а)
//   Utf8Sequence("\xE2\x80\xAF") ==  3      (U+202F, the narrow no-break space)
//   Utf8Sequence("\xFF")         == -1      Utf8Sequence("\xE2\x80x")   == -2   (cut off)
//   DecodeUtf8("\xD0\xB0x")      == {U+0430, 2}     DecodeUtf8("\xC0\xAF") == {U+FFFD, 1}
//   IsUtf8("скорость, м/с") == true     IsUtf8("\xF1\xEA\xEE\xF0") == false (Windows-1251)
// clang-format on

#include <string>
#include <string_view>

namespace zenovar::keys {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the well-formed sequence at the start of `bytes` (1 for ASCII), or, when there
// is none, minus the length of the maximal ill-formed subsequence there (as the WHATWG decoders
// count them). `bytes` must not be empty.
int Utf8Sequence(std::string_view bytes);

struct DecodedCharacter {
    char32_t codePoint;  // U+FFFD for an ill-formed subsequence
    std::size_t length;  // bytes taken, at least 1
};

// The character at the start of `bytes` (not empty).
DecodedCharacter DecodeUtf8(std::string_view bytes);

// True when every byte of `bytes` belongs to a well-formed sequence.
bool IsUtf8(std::string_view bytes);

// True when no byte of `bytes` is above 0x7F.
bool IsAscii(std::string_view bytes);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace zenovar::keys
