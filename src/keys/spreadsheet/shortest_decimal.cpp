// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/shortest_decimal.h"

#include <cmath>

#include "numtext/double_text.h"

namespace zenovar::keys::spreadsheet {

// Each '.' becomes `decimalMark` and each 'e' becomes 'E'; nothing else changes. 0.1 with ','
// turns "0.1" into "0,1". A non-finite value gives "".
std::string ShortestDecimal(double value, char decimalMark) {
    if (!std::isfinite(value)) return {};
    std::string text = ShortestDoubleText(value);
    for (char& c : text) {
        if (c == '.') {
            c = decimalMark;
        } else if (c == 'e') {
            c = 'E';
        }
    }
    // At least two exponent digits are written already ("1e-05"); that layout is kept.
    return text;
}

std::optional<double> StoredDouble(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // One leading '+' is removed after trimming, so a lone "+" becomes empty and gives nullopt.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const std::optional<DoubleRead> read = ReadDouble(text, DoubleForm::General);
    // The whole trimmed text must be read: "12.5" gives 12.5, but "12.5x" gives nullopt.
    if (!read || read->length != text.size()) return std::nullopt;
    return read->value;
}

}  // namespace zenovar::keys::spreadsheet
