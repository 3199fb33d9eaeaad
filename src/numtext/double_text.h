// SPDX-License-Identifier: MIT
#pragma once
// A double as text and back in the C locale's form, whatever locale the program runs in: the
// one place the spreadsheet files' numbers go through.
//
// Where the C++ library has floating-point std::to_chars / std::from_chars (__cpp_lib_to_chars),
// they do the work; elsewhere (the WebAssembly build's C++ library has only the integer ones)
// the portable forms below do it with snprintf and strtod, giving the same bytes.
//
// clang-format off
//   ShortestDoubleText(0.1)                   "0.1"      the fewest digits that read back
//   ShortestDoubleText(0.1 + 0.2)             "0.30000000000000004"
//   ShortestDoubleText(1e-05)                 "1e-05"    exponent form where it is shorter,
//   ShortestDoubleText(8.8e-10)               "8.8e-10"  at least two exponent digits
//   ShortestDoubleText(1e21)                  "1e+21"
//   ShortestDoubleText(123456789)             "123456789"
//   ShortestDoubleText(0.001)                 "0.001"    a tie goes to plain digits ("1e-03")
//   ShortestDoubleText(1180591620717411303424.0)  "1180591620717411303424"  (2^70: a tie; a
//                                                        whole number's digits are exact)
//   ShortestDoubleText(-0.0)                  "-0"
//   FixedDoubleText(2.2, 2)                   "2.20"
//   ReadDouble("12.5e3xyz", General)          {12500, 6}   the number at the front, its length
//   ReadDouble("12.5e3xyz", Fixed)            {12.5, 4}    no exponent in the fixed form
//   ReadDouble("-.5", General)                {-0.5, 3}
//   ReadDouble("0x1p3", General)              {0, 1}       no hexadecimal: only the "0"
//   ReadDouble("+1" or " 1" or "inf", General) nullopt     no sign but "-", no blanks
//   ReadDouble("1e400", General)              nullopt      beyond a double's range
// clang-format on
// Infinities and NaN are neither written (ShortestDoubleText gives "") nor read: the files
// these numbers come from and go to have no such numbers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zenovar {

enum class DoubleForm {
    General,  // digits, a decimal point, an exponent: "-1.25e-3"
    Fixed,    // digits and a decimal point only: "-1.25"
};

struct DoubleRead {
    double value = 0;
    std::size_t length = 0;  // the characters the number takes at the front of the text
};

std::string ShortestDoubleText(double value);
std::string FixedDoubleText(double value, int decimals);
std::optional<DoubleRead> ReadDouble(std::string_view text, DoubleForm form);

// The forms built on snprintf and strtod, compiled everywhere so they are tested against the
// library's own wherever it has them.
namespace portable {
std::string ShortestDoubleText(double value);
std::string FixedDoubleText(double value, int decimals);
std::optional<DoubleRead> ReadDouble(std::string_view text, DoubleForm form);
}  // namespace portable

}  // namespace zenovar
