// SPDX-License-Identifier: MIT
#pragma once
// A number cell's double as the shortest decimal text that reads back as the same double, in the
// layout a spreadsheet writes it: the decimal mark given, an exponent as E with its sign and at
// least two digits where that is shorter than plain digits.
//
// clang-format off
//   ShortestDecimal(0.1, ',')                    "0,1"      (not 0,1000000000000000055511151231257827)
//   ShortestDecimal(12.5, '.')                   "12.5"
//   ShortestDecimal(1e-05, ',')                  "1E-05"
//   ShortestDecimal(0.30000000000000004, ',')    "0,30000000000000004"
//   ShortestDecimal(1e21, ',')                   "1E+21"
//   ShortestDecimal(123456789, ',')              "123456789"
// clang-format on
// Infinities and NaN have no cell: they give "".

#include <optional>
#include <string>
#include <string_view>

namespace zenovar::keys::spreadsheet {

std::string ShortestDecimal(double value, char decimalMark);

// The double a file stores as text ("12.5", "1.0E-3", "-0"), or nullopt when the text is not a
// finite number in the C locale's form.
std::optional<double> StoredDouble(std::string_view text);

}  // namespace zenovar::keys::spreadsheet
