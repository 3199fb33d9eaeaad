// SPDX-License-Identifier: MIT
#include "keys/json_record.h"

#include "keys/utf8.h"
#include "solver/quantity_names.h"

namespace zenovar::keys {

namespace {

// Written once in place of each ill-formed run of bytes, so every string this file writes stays
// well-formed UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A missing value becomes JSON null, which keeps it apart from an empty string, written as "".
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
        // A byte from 0x80 up starts a multi-byte sequence. A positive result from Utf8Sequence is
        // the length of a well-formed sequence, copied as it is. Otherwise its negation is the
        // number of bytes that one U+FFFD replaces.
        if (c >= 0x80) {
            const int length = Utf8Sequence(bytes.substr(i));
            if (length > 0) {
                out.append(bytes.substr(i, static_cast<std::size_t>(length)));
                i += static_cast<std::size_t>(length);
            } else {
                out.append(kReplacement);
                i += static_cast<std::size_t>(-length);
            }
            // Skips the ++i below, since i has already moved past the whole sequence.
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

void AppendJsonRecord(std::string& out, const MachineRecord& record) {
    out.push_back('{');
    // Both entries are always written when hasGiven is set, and either may be null.
    if (record.hasGiven) {
        out += "\"given\":[";
        AppendNullable(out, record.given[0]);
        out.push_back(',');
        AppendNullable(out, record.given[1]);
        out += "],";
    }
    // Keys and values keep the order of record.carried. Each value is a string or null.
    if (!record.carried.empty()) {
        out += "\"carried\":{";
        for (std::size_t i = 0; i < record.carried.size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendJsonString(out, record.carried[i].first);
            out.push_back(':');
            AppendNullable(out, record.carried[i].second);
        }
        out += "},";
    }
    if (!record.extra.empty()) {
        out += "\"extra\":[";
        for (std::size_t i = 0; i < record.extra.size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendJsonString(out, record.extra[i]);
        }
        out += "],";
    }
    if (!record.gravity.empty()) {
        out += "\"g\":";
        AppendJsonString(out, record.gravity);
        out.push_back(',');
    }
    // Every quantity key is written, in kQuantityKeys order, as null when there are no results.
    // Each one ends with a comma, because "verdict" always follows, so there is no trailing comma.
    for (int i = 0; i < kQuantityCount; ++i) {
        out.push_back('"');
        out += kQuantityKeys[i];
        out += "\":";
        if (record.hasResults) {
            AppendJsonString(out, record.results[i]);
        } else {
            out += "null";
        }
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
    // An empty error string stands for no error and is written as null. By contrast, message is
    // null only when it is absent.
    if (record.error.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, record.error);
    }
    // The key appears only with hasSolution, and its value may still be null.
    if (record.hasSolution) {
        out += ",\"solution\":";
        AppendNullable(out, record.solution);
    }
    out.push_back('}');
}

}  // namespace zenovar::keys
