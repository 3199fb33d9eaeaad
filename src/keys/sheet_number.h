// SPDX-License-Identifier: MIT
#pragma once
// A number as a sheet holds it, made into the text the compute command reads: the decimal comma
// or point, and digit groups.
//
// Decimal separator: when none is given, a number may use "," or "." (one of them; a number with
// both is refused: BothMarks). The mark a number uses is written as the separator the compute
// reads with. When one is given, the number is left as it is, and the compute refuses the other.
//
// Digit groups: a space, a no-break space (U+00A0) or a narrow no-break space (U+202F) — and the
// group separator given, if any — between groups of three digits in the whole part is dropped:
// the first group has one to three digits, every other exactly three. A separator anywhere else
// leaves the text as it is, so the compute refuses it and its message quotes it.
//
// Nothing else is changed: blanks around the number stay for the compute to trim, the text ends
// at a NUL for the compute as for this reading.
//
// clang-format off
//   read with ','          text              ->  mark    text read
//                          "12,5"                ,       "12,5"
//                          "12.5"                .       "12,5"
//                          "8 000,0"             ,       "8000,0"      (no-break space)
//                          "-1 234 567.5e3"      .       "-1234567,5e3"
//                          " 20 "                none    " 20 "
//                          "1 00"  "1  000"      none    unchanged: the compute refuses them
//                          "0,123 456"           ,       "0,123 456":  no groups after the mark
//                          "1.234,5"             both    (refused here)
//                          "Nan"  "x"            none    unchanged
// clang-format on

#include <optional>
#include <string>
#include <string_view>

namespace zenovar::keys {

enum class DecimalMark { None, Comma, Point, Both };

// How a sheet's numbers are read.
struct NumberReading {
    // The separator given (the command line's --decimal-separator), or none: "," or ".".
    std::optional<char> givenDecimal;
    // A group separator given besides the spaces (the command line's --thousand-separator).
    // When it is "," or "." and no decimal separator is given, the other one is the decimal
    // separator.
    std::optional<char> givenGroup;
    // The separator the compute reads with.
    char decimal = ',';
};

// The mark `text` uses as its decimal separator, digit groups aside (read with no separator
// given).
DecimalMark DecimalMarkOf(std::string_view text, const NumberReading& reading);

// `text` made ready for the compute: true and `out` set, or false when it has both marks.
bool ReadSheetNumber(std::string_view text, const NumberReading& reading, std::string& out);

}  // namespace zenovar::keys
