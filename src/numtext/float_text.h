// SPDX-License-Identifier: MIT
#pragma once
// Reading and writing decimal numbers: the text of a value field to an extended value, and a
// computed value to the text of a result field, with the two separators of a TFormatSettings.
//
// The examples use DecimalSeparator "," and ThousandSeparator " " (a Russian locale) unless
// they say otherwise; `text → text` means the text is read and its value written back. Each one
// can be tried with the command-line program, which reads its first NAME=TEXT with StrToFloat
// and writes the value back with FloatToStr as its first line:
//
//   $ zenovar-cli --decimal-separator=, '--thousand-separator= ' v0=5,50 angle=90
//   v0=5,5                                    (then the other results)
//   $ zenovar-cli --decimal-separator=, '--thousand-separator= ' v0=1.5 angle=90
//   "1.5" is an invalid float                 (on stderr, exit status 1)
//
// Reading (TextToFloat, StrToFloat), in this order:
//   1. The text ends at its first NUL character: "1,5\0abc" → 1,5.
//   2. A thousands separator anywhere makes it no number (unless it is also the decimal
//      separator): "1 000", "- 1", " 1,5" and "1,5 " are refused. No grouping is ever accepted.
//   3. A "." anywhere makes it no number when the decimal separator is another character:
//      "1.5" is refused.
//   4. The first decimal separator stands for "."; a second one is refused in step 7: "1,2,3".
//   5. Characters 0 to 32 are trimmed from both ends (tabs, line breaks, and blanks where the
//      blank is not the thousands separator): "\t1,5\t" → 1,5; with "." and ",": " 1.5 " → 1.5.
//   6. More than 255 characters left make it no number: "1" and 254 zeros → 1E254, one zero
//      more is refused.
//   7. What is left is an optional "+" or "-", then either
//        - the word Inf or Nan in any letter case: "Inf", "+INF" → +Inf; "-inf" → -Inf;
//          "NaN", "-nan" → Nan (always DefaultNaN(), whatever the sign); or
//        - digits, optionally "." and digits, optionally "E" or "e", a sign and digits, with no
//          digit required anywhere: "," → 0; "e5" → 0; "5," → 5; ",5" → 0,5;
//          "0001,2500" → 1,25; "1,5e3" and "1,5E+3" → 1500; "1e+" and "1e-" → 1.
//      Anything else is refused: "", "+", "1e", "1,5e3x", "1,5;".
// The value: the first 28 significant digits are kept and the 29th (with any non-zero digit
// after it) rounds them, half to even; the extended value nearest to the kept digits is taken,
// ties to even, with denormals, zero below half the smallest denormal and infinity above the
// largest finite value. The sign read is kept: "-0" is a negative zero (written back "0").
// Exponent digits stop counting at 100000, and a decimal exponent of ±10000 or beyond gives
// infinity or zero at once:
//   "1e5000" and "1e99999999" → +Inf; "1e-5000" and "0e99999" → 0;
//   "3,6e-4951" and "1,9e-4951" → 3,64519953188247E-4951 (the smallest denormal);
//   "1e-4951" and "1,7e-4951" → 0 (below half the smallest denormal);
//   "1,8225997659412373012642029668097e-4951" → 3,64519953188247E-4951: the text is just below
//   half the smallest denormal (1,82259976594123730126420296680971e-4951), but its 29th digit,
//   8, lifts the 28 kept digits above it.
// No text raises an arithmetic fault: the value is assembled from its sign, exponent and
// mantissa.
//
// Writing (FloatToStr) never fails:
//   - "+Inf", "-Inf"; "Nan" for every NaN, with no sign, and for the encodings no arithmetic
//     makes (pseudo-infinities, unnormals); "0" for both zeros.
//   - Otherwise the exact decimal value of the number is rounded to 21 significant digits (half
//     to even), then to 15: a 16th digit of 5 or more rounds up, a tie away from zero
//     (1234567890123445 → 1,23456789012345E15, 1234567890123455 → 1,23456789012346E15); a 16th
//     digit of 4 rounds up only in a string of 19 digits or more whose 17th to third-to-last
//     digits are all 9 and whose second-to-last digit is 8 or 9 (the value nearest to
//     "0,12345678901234549999" → 0,123456789012346, the one nearest to "0,1234567890123454998"
//     → 0,123456789012345); any other 16th digit is dropped with all after it. A carry out of
//     the first digit gives 1 and one more place: "999999999999999,5" → 1E15. Trailing zeros
//     are dropped: "5,50" → 5,5; "0,33333333333333333333" → 0,333333333333333.
//   - With X the decimal exponent of the first digit, the positional form is used for
//     -5 <= X <= 14: 100; 0,5; -0,5; 100000000000000 (10^14); 999999999999999; 0,00001;
//     0,000015; "0,000012345678901234567" → 0,0000123456789012346.
//     Otherwise the exponent form: the first digit, the separator and the rest (if any), "E",
//     "-" for a negative exponent (never "+") and the exponent with no leading zeros: 1E15; 1E16;
//     "123456789012345678" → 1,23456789012346E17; 2,5E20; 1E-6; "0,0000099999999999999" →
//     9,9999999999999E-6; 3,64519953188247E-4951 (the smallest denormal);
//     1,18973149535723E4932 (the largest finite value).
//   - No thousands separator is ever written.

#include <string>
#include <string_view>

#include "numtext/exception.h"
#include "numtext/extended.h"
#include "numtext/format_settings.h"

namespace zenovar {

// Reads `text` with `settings`; false when it is not a number (then `value` is untouched).
bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings);

// Reads `text` with DefaultFormatSettings; raises EConvertError with InvalidFloatMessage(text)
// when it is not a number.
Extended StrToFloat(std::string_view text);

// The message of the failure for `text`, the text exactly as given (before trimming):
// "1.5" gives "\"1.5\" is an invalid float", "" gives "\"\" is an invalid float".
std::string InvalidFloatMessage(std::string_view text);

// Writes `value` with at most 15 significant digits. Never fails.
std::string FloatToStr(Extended value, const TFormatSettings& settings);
std::string FloatToStr(Extended value);  // with DefaultFormatSettings

}  // namespace zenovar
