// SPDX-License-Identifier: MIT
#pragma once
// The keys the controls take as Enter: Return on the main keyboard and Enter on the keypad.

#include <Qt>

namespace zenovar {

inline bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace zenovar
