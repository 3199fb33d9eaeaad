// SPDX-License-Identifier: MIT
#include "numtext/format_settings.h"

namespace zenovar {

TFormatSettings DefaultFormatSettings;

}  // namespace zenovar
