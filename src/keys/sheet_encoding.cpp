// SPDX-License-Identifier: MIT
#include "keys/sheet_encoding.h"

#include "keys/utf8.h"

namespace zenovar::keys {

namespace {

bool IsUpper1251(unsigned char b) {
    return (b >= 0xC0 && b <= 0xDF) || b == 0xA8 || b == 0xA1 || b == 0xA5 || b == 0xAA ||
           b == 0xAF || b == 0xB2;
}
bool IsLower1251(unsigned char b) {
    return b >= 0xE0 || b == 0xB8 || b == 0xA2 || b == 0xB4 || b == 0xBA || b == 0xBF || b == 0xB3;
}

// A sign Russian text in Windows-1251 holds.
bool IsTextSign1251(unsigned char b) {
    switch (b) {
        case 0xA0:
        case 0xAB:
        case 0xBB:
        case 0xB0:
        case 0xB9:
        case 0xB1:
        case 0xB7:
        case 0x96:
        case 0x97:
        case 0x85:
        case 0x84:
        case 0x93:
        case 0x94:
        case 0x91:
        case 0x92:
        case 0xA7:
        case 0xB5:
        case 0x88:
        case 0x99:
        case 0xA9:
        case 0xAE:
        case 0x95:
            return true;
        default:
            return false;
    }
}

// The first line of `rest` with a byte above 0x7F; empty when there is none. A line cut off by
// the end of `rest` counts only when `rest` is all there is.
std::string_view FirstLineWithHighBytes(std::string_view rest, bool restIsAll) {
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        if (end == std::string_view::npos && !restIsAll) return {};
        const std::string_view line = rest.substr(0, end);
        if (!IsAscii(line)) return line;
        if (end == std::string_view::npos) return {};
        rest.remove_prefix(end + 1);
    }
    return {};
}

EncodingFound EncodingOfLine(std::string_view line) {
    if (IsUtf8(line)) return {SheetEncoding::Utf8, {}};
    if (ReadsAs1251(line)) return {SheetEncoding::Windows1251, {}};
    return {SheetEncoding::Unsupported, "an unknown 8-bit encoding"};
}

}  // namespace

bool HasUtf16Or32Mark(std::string_view start) {
    return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
           start.starts_with(std::string_view("\x00\x00\xFE\xFF", 4));
}

bool ReadsAs1251(std::string_view line) {
    // A word with a capital after a small letter: KOI8-R's capitalised words read as
    // Windows-1251 ("Угол" reads "сЦНК"). Units such as "кВт" are short and let through.
    constexpr int kLongestMixedUnit = 3;
    int letters = 0;
    bool lowerSeen = false, mixed = false;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const auto b = i < line.size() ? static_cast<unsigned char>(line[i]) : 0x20;
        if (b == 0) return false;
        const bool upper = IsUpper1251(b), lower = IsLower1251(b);
        if (upper || lower) {
            ++letters;
            if (upper && lowerSeen) mixed = true;
            if (lower) lowerSeen = true;
            continue;
        }
        if (b >= 0x80 && !IsTextSign1251(b)) return false;
        if (mixed && letters > kLongestMixedUnit) return false;
        letters = 0;
        lowerSeen = mixed = false;
    }
    return true;
}

EncodingFound FindEncoding(std::string_view header, std::string_view rest, bool restIsAll) {
    if (header.find('\0') != std::string_view::npos) return {SheetEncoding::Unsupported, "UTF-16"};
    if (!IsAscii(header)) return EncodingOfLine(header);
    const std::string_view line = FirstLineWithHighBytes(rest, restIsAll);
    if (line.empty()) return {SheetEncoding::Ascii, {}};
    return EncodingOfLine(line);
}

}  // namespace zenovar::keys
