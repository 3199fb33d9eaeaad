// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/shortest_decimal.h"

#include <charconv>
#include <cmath>

namespace zenovar::keys::spreadsheet {

std::string ShortestDecimal(double value, char decimalMark) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return {};
    std::string text;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.') {
            text.push_back(decimalMark);
        } else if (*p == 'e') {
            text.push_back('E');
        } else {
            text.push_back(*p);
        }
    }
    // to_chars writes at least two exponent digits already ("1e-05"); keep that layout.
    return text;
}

std::optional<double> StoredDouble(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zenovar::keys::spreadsheet
