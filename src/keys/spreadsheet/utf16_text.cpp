// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/utf16_text.h"

#include "keys/utf8.h"

namespace zenovar::keys::spreadsheet {

// Decodes one code unit into `out`. Only the very first unit may be dropped as a byte-order mark.
// A high surrogate waits in high_ for the next unit.
void Utf16Decoder::Unit(char16_t unit, std::string& out) {
    if (!started_) {
        started_ = true;
        if (unit == 0xFEFF) return;  // the byte-order mark
    }
    if (high_ != 0) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Example: 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) +
                                (static_cast<char32_t>(unit) - 0xDC00));
            high_ = 0;
            return;
        }
        // The waiting high surrogate had no low one. The current unit still goes through the
        // checks below, so it may start a new pair.
        AppendUtf8(out, kReplacementCharacter);
        high_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(out, kReplacementCharacter);
    } else {
        AppendUtf8(out, unit);
    }
}

// Pairs bytes into units across pieces. A byte kept from the last piece is completed by this
// piece's first byte, whole pairs follow, and an odd last byte waits in carry_.
void Utf16Decoder::Push(std::string_view bytes, std::string& out) {
    out.reserve(out.size() + bytes.size());
    std::size_t i = 0;
    if (!carry_.empty() && !bytes.empty()) {
        carry_.push_back(bytes[0]);
        i = 1;
    }
    // "\x21\x04" is the unit 0x0421 read little-endian and 0x2104 read big-endian.
    const auto take = [this, &out](unsigned char a, unsigned char b) {
        Unit(static_cast<char16_t>(little_ ? (a | b << 8) : (a << 8 | b)), out);
    };
    // carry_ holds two bytes only when this piece's first byte completed it. An empty piece leaves
    // the single byte waiting.
    if (carry_.size() == 2) {
        take(static_cast<unsigned char>(carry_[0]), static_cast<unsigned char>(carry_[1]));
        carry_.clear();
    }
    for (; i + 1 < bytes.size(); i += 2) {
        take(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]));
    }
    if (i < bytes.size()) carry_.assign(1, bytes[i]);
}

void Utf16Decoder::Finish(std::string& out) {
    // A waiting high surrogate, a lone byte, or both give a single U+FFFD.
    if (high_ != 0 || !carry_.empty()) AppendUtf8(out, kReplacementCharacter);
    high_ = 0;
    carry_.clear();
}

std::string Utf16Encode(std::string_view utf8, bool littleEndian, bool mark) {
    std::string out;
    out.reserve(utf8.size() * 2 + 2);
    const auto unit = [&out, littleEndian](char32_t u) {
        const auto low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
        out.push_back(littleEndian ? low : high);
        out.push_back(littleEndian ? high : low);
    };
    if (mark) unit(0xFEFF);
    while (!utf8.empty()) {
        const DecodedCharacter decoded = DecodeUtf8(utf8);
        utf8.remove_prefix(decoded.length);
        // Example: U+1F600 gives v = 0xF600, so the units are 0xD83D and 0xDE00.
        if (decoded.codePoint >= 0x10000) {
            const char32_t v = decoded.codePoint - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(decoded.codePoint);
        }
    }
    return out;
}

}  // namespace zenovar::keys::spreadsheet
