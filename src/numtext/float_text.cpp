// SPDX-License-Identifier: MIT
// The public front of the number text: the forms that use DefaultFormatSettings and the failure
// of a text that is not a number. The reader is in float_reader.cpp, the writer in
// float_writer.cpp.

#include "numtext/float_text.h"

namespace zenovar {

std::string InvalidFloatMessage(std::string_view text) {
    std::string message = "\"";
    message.append(text);
    message.append("\" is an invalid float");
    return message;
}

Extended StrToFloat(std::string_view text) {
    Extended value = 0;
    if (!TextToFloat(text, value, DefaultFormatSettings))
        throw EConvertError(InvalidFloatMessage(text));
    return value;
}

std::string FloatToStr(Extended value) { return FloatToStr(value, DefaultFormatSettings); }

}  // namespace zenovar
