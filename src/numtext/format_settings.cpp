#include "format_settings.h"

namespace zenovar {

TFormatSettings DefaultFormatSettings;

}  // namespace zenovar
