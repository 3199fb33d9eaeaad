#pragma once
// The exact reader and writer as first written, without fast paths: the reference the program's
// reader and writer must agree with bit for bit and character for character.

#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/format_settings.h"

namespace zenovar::reference {

bool TextToFloat(std::string_view text, Extended& value, const TFormatSettings& settings);
std::string FloatToStr(Extended value, const TFormatSettings& settings);

}  // namespace zenovar::reference
