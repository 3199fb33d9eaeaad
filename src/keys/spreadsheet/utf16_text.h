// SPDX-License-Identifier: MIT
#pragma once
// UTF-16 text with a byte-order mark, as Excel saves «Текст Юникод» (tabs between the columns)
// and Notepad «Юникод»: read as UTF-8 for the CSV reader, in pieces of any size, and a key
// written back in the same byte order with the same mark.
//
// clang-format off
//   Utf16Decoder(little) fed "\xFF\xFE" "v\0" "0\0" "\t\0" "\x21\x04"   gives "v0\tС"
//   a lone surrogate, or an odd byte at the end                         gives U+FFFD
//   Utf16Encode("v0\tС", little, true)  == "\xFF\xFE" "v\0" "0\0" "\t\0" "\x21\x04"
// clang-format on

#include <string>
#include <string_view>

namespace zenovar::keys::spreadsheet {

class Utf16Decoder {
public:
    explicit Utf16Decoder(bool littleEndian) : little_(littleEndian) {}

    // The next bytes (the byte-order mark at the start is dropped): their text appended to `out`
    // as UTF-8, what is cut at the end of `bytes` kept for the next call.
    void Push(std::string_view bytes, std::string& out);
    // The end: what was left over becomes U+FFFD.
    void Finish(std::string& out);

private:
    void Unit(char16_t unit, std::string& out);

    bool little_;
    bool started_ = false;
    std::string carry_;  // a byte of a unit cut at the end of a piece
    char16_t high_ = 0;  // a high surrogate waiting for its low one
};

// `utf8` as UTF-16 in the byte order given, after a byte-order mark when `mark`; bytes that are
// not UTF-8 become U+FFFD.
std::string Utf16Encode(std::string_view utf8, bool littleEndian, bool mark);

}  // namespace zenovar::keys::spreadsheet
