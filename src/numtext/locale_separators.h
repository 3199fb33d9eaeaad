// SPDX-License-Identifier: MIT
#pragma once
// Choosing the 8-bit separators from the locale's decimal and digit-grouping symbols.
//
// A symbol of one character gives that character; of two or three, the first that is not a
// space character (U+0020, U+00A0, U+2002, U+2003, U+2009, U+202F), or the last one when all
// before it are. The character then maps to one byte: ASCII to itself; the space characters
// but U+0020 to " "; U+00B7 to "."; U+066B to ","; U+02D9, U+066C and U+2396 to "'"; U+2014
// to "-". Anything else, and an empty, missing or longer symbol, gives the default: "." for
// the decimal separator, "," for the thousands separator.
//
//   locale              decimal  grouping symbol                   separators
//   C, POSIX, unknown   "."      none                               "." and ","
//   en_US.UTF-8         "."      ","                                "." and ","
//   de_DE.UTF-8         ","      "."                                "," and "."
//   ru_RU.UTF-8         ","      U+202F (bytes E2 80 AF)            "," and " "
//   ru_RU.ISO-8859-5    ","      U+00A0 (byte A0 in its codeset)    "," and " "
//
// Try it: LC_ALL=ru_RU.UTF-8 zenovar-cli v0=20,5 angle=90 prints v0=20,5 first, while
// "v0= 20" is refused as " 20" is an invalid float (a blank is the thousands separator).

#include <optional>
#include <string_view>

#include "numtext/format_settings.h"

namespace zenovar {

inline constexpr char kDefaultDecimalSeparator = '.';
inline constexpr char kDefaultThousandSeparator = ',';

// The separator for a locale symbol given as UTF-16 code units (nullopt: the locale gave none
// or could not be read). Values of more than three units, empty values and characters with no
// 8-bit counterpart give `fallback`: u"," → ','; u"\u00A0" → ' '; u" ," → ','; u"\u2003\u2003"
// → ' '; u"1234", u"\u2013" and u"\u3000," → fallback.
char ChooseSeparator(std::optional<std::u16string_view> symbol, char fallback);

// Reads both separators from the process environment's numeric locale (LC_ALL, LC_NUMERIC,
// LANG) into `settings`, its symbols decoded from the codeset that locale's numeric data is
// written in; the C locale's separators when that locale cannot be loaded. Safe to call again
// at any time; the process's own locale is left as it is.
void ReadLocaleSeparators(TFormatSettings& settings);

// Same, into DefaultFormatSettings.
void ReadLocaleSeparators();

}  // namespace zenovar
