// SPDX-License-Identifier: MIT
#pragma once
// The separators numbers are read and written with.

namespace zenovar {

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// The process-wide settings every conversion consults at its call.
extern TFormatSettings DefaultFormatSettings;

}  // namespace zenovar
