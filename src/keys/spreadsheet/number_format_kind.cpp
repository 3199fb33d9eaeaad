// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/number_format_kind.h"

namespace zenovar::keys::spreadsheet {

namespace {

// Signs and abbreviations of money a format code may hold (UTF-8).
constexpr std::string_view kCurrencySigns[] = {"$", "€",   "£",   "¥",  "₽", "₴",
                                               "₸", "₼", "₾", "р.", "руб", "грн"};

// A plain substring search, so a sign counts anywhere in the text, e.g. "руб" inside "рублей".
bool HasCurrency(std::string_view text) {
    for (const std::string_view sign : kCurrencySigns) {
        if (text.find(sign) != std::string_view::npos) return true;
    }
    return false;
}

// Lowers ASCII letters only; bytes of UTF-8 letters pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` must already be lower case; only `text` is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[i]) != word[i]) return false;
    }
    return true;
}

}  // namespace

// Ids outside the listed ranges, including those of a workbook's own codes, give Number.
CellKind KindOfBuiltInFormat(int id) {
    if ((id >= 5 && id <= 8) || id == 42 || id == 44) return CellKind::Currency;
    if (id == 9 || id == 10) return CellKind::Percentage;
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) {
        return CellKind::Date;
    }
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return CellKind::Time;
    return CellKind::Number;
}

// Scans the first section, noting which date, time, percent and money marks appear outside quotes,
// escapes and most brackets, then ranks them.
CellKind KindOfFormatCode(std::string_view code) {
    bool year = false, day = false, month = false, hour = false, second = false;
    bool percent = false, currency = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;  // the first section decides
        // An unclosed quote runs to the end of the code and ends the scan.
        if (c == '"') {       // literal text: only money counts
            const std::size_t end = code.find('"', i + 1);
            const std::string_view literal = code.substr(
                i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            currency = currency || HasCurrency(literal);
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        // Skips the next character whole, its UTF-8 lead byte and continuation bytes; only an
        // escaped one is checked for money, e.g. "\₽".
        if (c == '\\' || c == '_' || c == '*') {  // an escaped, padding or fill character
            if (i + 1 < code.size()) {
                std::size_t length = 1;
                while (i + 1 + length < code.size() &&
                       (static_cast<unsigned char>(code[i + 1 + length]) & 0xC0) == 0x80) {
                    ++length;
                }
                currency = currency || (c == '\\' && HasCurrency(code.substr(i + 1, length)));
                i += length;
            }
            continue;
        }
        if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            const std::string_view inside = code.substr(
                i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            // In "[$₽-419]" the '-' is at byte 4, so the sign is the three bytes of ₽; in
            // "[$-419]" it is at byte 1 and the sign is empty.
            if (inside.starts_with('$')) {
                // [$₽-419] names money; [$-419] only a locale.
                const std::string_view sign = inside.substr(1, inside.find('-') - 1);
                currency = currency || !sign.empty();
            } else if (!inside.empty()) {
                const char unit = Lower(inside.front());
                // Only a run of one repeated letter counts, such as [h] or [ss]; colours like
                // [Red] and conditions like [>100] do not.
                if (inside.find_first_not_of(inside.front()) == std::string_view::npos) {
                    hour = hour || unit == 'h';
                    second = second || unit == 's';
                    // [m] is elapsed minutes: a time
                    hour = hour || unit == 'm';
                }
            }
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        // Skips the word whole: i moves six here and the loop's ++i takes the seventh letter.
        if (StartsWithNoCase(code.substr(i), "general")) {
            i += 6;
            continue;
        }
        // The 'm' of AM/PM would otherwise mark a month; skipping the marker keeps it a time.
        if (StartsWithNoCase(code.substr(i), "am/pm") || StartsWithNoCase(code.substr(i), "a/p")) {
            hour = true;
            i += StartsWithNoCase(code.substr(i), "am/pm") ? 4 : 2;
            continue;
        }
        switch (Lower(c)) {
            case 'y':
                year = true;
                break;
            case 'd':
                day = true;
                break;
            case 'm':
                month = true;
                break;
            case 'h':
                hour = true;
                break;
            case 's':
                second = true;
                break;
            case '%':
                percent = true;
                break;
            default:
                break;
        }
        // A non-ASCII character is read whole so a multi-byte sign matches; i moves to its last
        // byte before the loop's ++i.
        if (static_cast<unsigned char>(c) >= 0x80 || c == '$') {
            std::size_t length = 1;
            while (i + length < code.size() &&
                   (static_cast<unsigned char>(code[i + length]) & 0xC0) == 0x80) {
                ++length;
            }
            currency = currency || HasCurrency(code.substr(i, length));
            i += length - 1;
        }
    }
    // Year or day decides Date first, so "dd.mm.yyyy" is a date; else hours or seconds make
    // "mm:ss" a Time; m alone ("mmm") is a month; percent outranks money.
    if (year || day) return CellKind::Date;
    if (hour || second) return CellKind::Time;
    if (month) return CellKind::Date;
    if (percent) return CellKind::Percentage;
    if (currency) return CellKind::Currency;
    return CellKind::Number;
}

}  // namespace zenovar::keys::spreadsheet
