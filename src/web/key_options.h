// SPDX-License-Identifier: MIT
#pragma once
// A key's options as the page gives them, for the core's key sessions (key_session.h) and the
// keys module's spreadsheet keys (keys/spreadsheet_bindings.cpp) alike:
// {decimalSeparator, thousandSeparator, format: 'csv' | 'json', solution: bool, digits,
// g: '9,8' | '9,81' | '10' or the number (either decimal mark; another is 9,8), toFile: bool},
// each optional; anything else given is the default.

#include <emscripten/val.h>

#include "keys/answer_key.h"

namespace zenovar::web {

keys::KeyOptions KeyOptionsFrom(const emscripten::val& options);

}  // namespace zenovar::web
