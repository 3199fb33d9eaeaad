// SPDX-License-Identifier: MIT
#include "keys/sheet_number.h"

namespace zenovar::keys {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal separator fixed before any number is read, or none (either mark).
std::optional<char> FixedDecimal(const NumberReading& reading) {
    if (reading.givenDecimal) return reading.givenDecimal;
    if (reading.givenGroup == ',') return '.';
    if (reading.givenGroup == '.') return ',';
    return std::nullopt;
}

// The length of the group separator at the start of `text`, or 0.
std::size_t GroupSeparatorAt(std::string_view text, const NumberReading& reading,
                             std::optional<char> decimal) {
    if (text.empty()) return 0;
    if (text.front() == ' ') return 1;
    if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    if (text.starts_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
    if (reading.givenGroup && text.front() == *reading.givenGroup &&
        decimal != reading.givenGroup) {
        return 1;
    }
    return 0;
}

// Appends `text` to `out` without the group separators of its whole part when they stand
// between groups of three digits; unchanged otherwise.
void AppendWithoutGroups(std::string& out, std::string_view text, const NumberReading& reading,
                         std::optional<char> decimal) {
    // Blanks and control characters around the number stay for the compute to trim.
    std::size_t start = 0, end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    std::size_t i = start;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t whole = i;
    // The whole part: digits and separators; each group's digits counted.
    std::size_t digits = 0, separators = 0;
    bool valid = true;
    while (i < end) {
        if (IsDigit(text[i])) {
            ++digits;
            ++i;
            continue;
        }
        const std::size_t separator = GroupSeparatorAt(text.substr(i, end - i), reading, decimal);
        if (separator == 0) break;
        // The group before the separator: one to three digits first, exactly three after.
        if (digits == 0 || digits > 3 || (separators > 0 && digits != 3)) valid = false;
        ++separators;
        digits = 0;
        i += separator;
    }
    if (separators == 0 || digits != 3 || !valid) {
        out.append(text);
        return;
    }
    out.append(text.substr(0, whole));
    for (std::size_t k = whole; k < i;) {
        if (IsDigit(text[k])) {
            out.push_back(text[k]);
            ++k;
        } else {
            k += GroupSeparatorAt(text.substr(k, i - k), reading, decimal);
        }
    }
    out.append(text.substr(i));
}

}  // namespace

DecimalMark DecimalMarkOf(std::string_view text, const NumberReading& reading) {
    text = text.substr(0, text.find('\0'));
    bool comma = false, point = false, digit = false;
    for (const char c : text) {
        if (c == ',' && reading.givenGroup != ',') comma = true;
        if (c == '.' && reading.givenGroup != '.') point = true;
        if (IsDigit(c)) digit = true;
    }
    if (comma && point) return DecimalMark::Both;
    if (!digit) return DecimalMark::None;
    if (comma) return DecimalMark::Comma;
    if (point) return DecimalMark::Point;
    return DecimalMark::None;
}

bool ReadSheetNumber(std::string_view text, const NumberReading& reading, std::string& out) {
    out.clear();
    const std::size_t nul = text.find('\0');
    const std::string_view read = text.substr(0, nul);
    const std::optional<char> decimal = FixedDecimal(reading);
    AppendWithoutGroups(out, read, reading, decimal);
    if (!decimal) {
        bool comma = false, point = false;
        for (const char c : out) {
            comma = comma || c == ',';
            point = point || c == '.';
        }
        if (comma && point) return false;
        const char mark = comma ? ',' : '.';
        if ((comma || point) && mark != reading.decimal) {
            for (char& c : out) {
                if (c == mark) c = reading.decimal;
            }
        }
    }
    if (nul != std::string_view::npos) out.append(text.substr(nul));
    return true;
}

}  // namespace zenovar::keys
