// SPDX-License-Identifier: MIT
#pragma once
// A result text as the program writes it, shortened for a label on a drawing: the whole integer
// part stays, the fraction is rounded (half up, on the decimal digits of the text) to four
// significant digits, trailing zeros and a bare separator go, and an exponent stays as written.
// The text keeps its decimal separator; anything that is not a number written that way ("Nan",
// "Inf", "12 345") is returned as it is.
//
//   ShortNumberText("35,3479756640601", ',')      == "35,35"
//   ShortNumberText("5,10204081606203", ',')      == "5,102"
//   ShortNumberText("40816326,5306122", ',')      == "40816327"
//   ShortNumberText("0,0000142512507603042", ',') == "0,00001425"
//   ShortNumberText("90,0000000025724", ',')      == "90"
//   ShortNumberText("9,99996E-5", ',')            == "1E-4"
//   ShortNumberText("3,66503014488293E-9", ',')   == "3,665E-9"
//   ShortNumberText("-35,3479756622276", ',')     == "-35,35"
//   ShortNumberText("2.04081632647771", '.')      == "2.041"
//   ShortNumberText("Nan", ',')                   == "Nan"

#include <string>
#include <string_view>

namespace zenovar {

inline constexpr int kShortSignificantDigits = 4;

std::string ShortNumberText(std::string_view text, char decimalSeparator);

}  // namespace zenovar
