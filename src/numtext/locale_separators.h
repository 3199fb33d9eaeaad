#pragma once
// Choosing the 8-bit separators from the locale's decimal and digit-grouping symbols.

#include <optional>
#include <string_view>

#include "format_settings.h"

namespace zenovar {

inline constexpr char kDefaultDecimalSeparator = '.';
inline constexpr char kDefaultThousandSeparator = ',';

// The separator for a locale symbol given as UTF-16 code units (nullopt: the locale gave none
// or could not be read). Values of more than three units, empty values and characters with no
// 8-bit counterpart give `fallback`.
char ChooseSeparator(std::optional<std::u16string_view> symbol, char fallback);

// Reads both separators from the process environment's numeric locale (LC_ALL, LC_NUMERIC,
// LANG) into `settings`. Safe to call again at any time.
void ReadLocaleSeparators(TFormatSettings& settings);

// Same, into DefaultFormatSettings.
void ReadLocaleSeparators();

}  // namespace zenovar
