// SPDX-License-Identifier: MIT
#include "cli/json.h"

#include "solver/quantity_names.h"

namespace zenovar::cli {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `bytes` (at least 2 bytes long
// when its lead byte is not ASCII), or, when there is none, minus the length of the maximal
// ill-formed subsequence there.
int Utf8Sequence(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    // The lead byte narrows the second byte's range: E0 needs A0..BF (no overlong three-byte
    // forms), ED needs 80..9F (no surrogates), F0 needs 90..BF (no overlong four-byte forms), F4
    // needs 80..8F.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF start no sequence,
        // so exactly one byte is replaced.
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        // A short input or a byte out of range ends the sequence. The i bytes checked so far
        // become one U+FFFD. For example, "\xE2\x82" at the end returns -2, and "\xE2A" returns
        // -1, leaving "A" to be written as itself.
        if (static_cast<std::size_t>(i) >= bytes.size()) return -i;
        const unsigned char b = byte(i);
        const bool fits = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) return -i;
    }
    return length;
}

void AppendNullable(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        AppendJsonString(out, *text);
    } else {
        out += "null";
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes) {
    constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Only non-ASCII bytes need checking, so bytes.substr(i) is never empty here, as
        // Utf8Sequence requires. Well-formed sequences are copied unchanged, for example "é" (C3
        // A9, length 2). Each ill-formed stretch becomes a single replacement character.
        if (c >= 0x80) {
            const int length = Utf8Sequence(bytes.substr(i));
            if (length > 0) {
                out.append(bytes.substr(i, static_cast<std::size_t>(length)));
                i += static_cast<std::size_t>(length);
            } else {
                out.append(kReplacement);
                i += static_cast<std::size_t>(-length);
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

// Keys come in a fixed order. "given" appears only when hasGiven is set, and "solution" only when
// hasSolution is set. The five quantities are always written, each null without results, and an
// empty error is written as null.
void AppendJsonRecord(std::string& out, const MachineRecord& record) {
    out.push_back('{');
    if (record.hasGiven) {
        out += "\"given\":[";
        AppendNullable(out, record.given[0]);
        out.push_back(',');
        AppendNullable(out, record.given[1]);
        out += "],";
    }
    for (int i = 0; i < kQuantityCount; ++i) {
        out.push_back('"');
        out += kQuantityKeys[i];
        out += "\":";
        if (record.hasResults) {
            AppendJsonString(out, record.results[i]);
        } else {
            out += "null";
        }
        // Each quantity is followed by a comma because "verdict" always comes after the last one.
        out.push_back(',');
    }
    out += "\"verdict\":";
    if (record.fate) {
        out += "{\"code\":";
        AppendJsonString(out, FateCode(*record.fate));
        out += ",\"text\":";
        AppendJsonString(out, FateText(*record.fate));
        out.push_back('}');
    } else {
        out += "null";
    }
    out += ",\"message\":";
    AppendNullable(out, record.message);
    out += ",\"error\":";
    if (record.error.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, record.error);
    }
    if (record.hasSolution) {
        out += ",\"solution\":";
        AppendNullable(out, record.solution);
    }
    out.push_back('}');
}

}  // namespace zenovar::cli
