// SPDX-License-Identifier: MIT
#include "keys/windows_1251.h"

#include <array>

#include "keys/utf8.h"

namespace zenovar::keys {

namespace {

// clang-format off
// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};
// clang-format on

// The byte of `c` in the code page, or -1.
int ByteOf(char32_t c) {
    // ASCII maps to itself. U+0410..U+044F map by offset, so U+0430 (а) gives 0xE0. Any other
    // character is found by a linear search of the 64-entry table and gives 0x80 plus its index.
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The two strings pair by position: the index of a superscript in the first is its ASCII character
// in the second, so ⁻ at index 10 gives '-'.
constexpr std::u32string_view kSuperscripts = U"⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁺";
constexpr std::string_view kSuperscriptsAsText = "0123456789-+";

// What stands for `c`, which the code page lacks.
std::string_view Substitute(char32_t c) {
    switch (c) {
        case U'α':
            return "альфа";
        case U'π':
            return "пи";
        case U'√':
            return "корень";
        case U'≈':
            return "~";
        case U'≤':
            return "<=";
        case U'≥':
            return ">=";
        case U'−':
            return "-";
        case U'×':
            return "x";
        case U'ₓ':
            return "x";
        case U'ᵧ':
            return "y";
        case U'½':
            return "1/2";
        case U'\u202F':
            return "\u00A0";  // the narrow no-break space as a no-break space
        default:
            break;
    }
    // Subscripts ₀..₉ are consecutive, so the offset from ₀ picks one of the first ten characters:
    // ₅ gives "5".
    if (c >= U'₀' && c <= U'₉') return kSuperscriptsAsText.substr(c - U'₀', 1);
    return "?";
}

}  // namespace

// Every byte has a character, with 0x98 as U+0098, so decoding never fails.
char32_t CodePointOf1251(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kUpperHalf[byte - 0x80];
}

void AppendUtf8From1251(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            AppendUtf8(out, CodePointOf1251(byte));
        }
    }
}

std::string Utf8From1251(std::string_view bytes) {
    std::string out;
    // Enough room for all-Cyrillic text, two UTF-8 bytes a letter. Signs such as U+2116 take three
    // bytes, and then the string grows.
    out.reserve(bytes.size() * 2);
    AppendUtf8From1251(out, bytes);
    return out;
}

void Append1251FromUtf8(std::string& out, std::string_view utf8) {
    // Only one "^" starts a run. Any other character, ASCII included, ends the run, so "x²y²"
    // gives "x^2y^2".
    bool superscripts = false;  // inside a run of superscripts, after its "^"
    while (!utf8.empty()) {
        if (static_cast<unsigned char>(utf8.front()) < 0x80) {
            out.push_back(utf8.front());
            utf8.remove_prefix(1);
            superscripts = false;
            continue;
        }
        // Ill-formed bytes come back as U+FFFD with their length, so they become one "?" and are
        // skipped.
        const DecodedCharacter decoded = DecodeUtf8(utf8);
        utf8.remove_prefix(decoded.length);
        const std::size_t superscript = kSuperscripts.find(decoded.codePoint);
        if (superscript != std::u32string_view::npos) {
            // "10⁻⁷" becomes "10^-7": the "^" is written only on the first superscript of a run.
            if (!superscripts) out.push_back('^');
            superscripts = true;
            out.push_back(kSuperscriptsAsText[superscript]);
            continue;
        }
        superscripts = false;
        // U+FFFD goes to the substitute path and becomes "?".
        const int byte =
            decoded.codePoint == kReplacementCharacter ? -1 : ByteOf(decoded.codePoint);
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
        } else {
            // The substitute is UTF-8 and is encoded again, so "альфа" becomes five bytes from
            // 0xE0. The inner call ends after one level because every character of every
            // substitute has a byte.
            Append1251FromUtf8(out, Substitute(decoded.codePoint));  // itself in the code page
        }
    }
}

std::string Utf8To1251(std::string_view utf8) {
    std::string out;
    // Each character of two or more UTF-8 bytes that has a byte shrinks to one, so text needing no
    // substitutes fits. A substitute such as "альфа" may still make the string grow.
    out.reserve(utf8.size());
    Append1251FromUtf8(out, utf8);
    return out;
}

}  // namespace zenovar::keys
