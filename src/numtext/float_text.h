#pragma once
// Reading and writing decimal numbers.

#include <string>
#include <string_view>

#include "exception.h"
#include "extended.h"
#include "format_settings.h"

namespace zenovar {

// Reads `text` with `settings`; false when it is not a number (then `value` is untouched).
bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings);

// Reads `text` with DefaultFormatSettings; raises EConvertError when it is not a number.
Extended StrToFloat(std::string_view text);

// The message of the failure for `text`: "\"<text>\" is an invalid float".
std::string InvalidFloatMessage(std::string_view text);

// Writes `value` with 15 significant digits. Never fails.
std::string FloatToStr(Extended value, const TFormatSettings& settings);
std::string FloatToStr(Extended value);  // with DefaultFormatSettings

}  // namespace zenovar
