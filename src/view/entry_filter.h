// SPDX-License-Identifier: MIT
#pragma once
// The filter of the value fields: what a typed character becomes before the field inserts it.
// Works on the character as one byte, the way the key-press handlers receive it; no widgets.

namespace zenovar {

inline constexpr char kNoKey = '\0';       // nothing is inserted
inline constexpr char kBackspace = '\b';   // the field deletes the character before the caret
inline constexpr char kNonAsciiKey = '?';  // how a typed character outside ASCII arrives

// Digits and backspace pass unchanged; ',' and '.' become `decimalSeparator`; every other
// character (letters, blanks, signs, control characters from Enter, Escape, Ctrl+<key>)
// becomes kNoKey.
constexpr char FilterEntryKey(char key, char decimalSeparator) {
    if (key >= '0' && key <= '9') return key;
    if (key == kBackspace) return key;
    if (key == ',' || key == '.') return decimalSeparator;
    return kNoKey;
}

}  // namespace zenovar
