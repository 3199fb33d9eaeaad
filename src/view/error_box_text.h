// SPDX-License-Identifier: MIT
#pragma once
// The text of the error box that shows a failure: the window's box and the web page's.
//
// clang-format off
//   ErrorBoxText("Division by zero") ==
//       "Division by zero.\n\nPress OK to ignore and risk data corruption.\n"
//       "Press Abort to kill the program."
//   ShownMessage("\"<5000 sevens>\" is an invalid float") == "\"<39 sevens>…\" is an invalid float"
//   ShownMessage("\"1,2,3\" is an invalid float")          stays as it is
//   ShownMessage("Division by zero")                       stays as it is
// clang-format on
//
// Both come in UTF-8 (std::string) and UTF-16 (std::u16string), with the same rules; a
// character is a code point: a UTF-16 surrogate pair, or a UTF-8 lead byte with its
// continuation bytes, counts once and is never split, and any other unit (a lone surrogate, a
// byte that starts no UTF-8 sequence) counts once too.

#include <cstddef>
#include <string>
#include <string_view>

namespace zenovar {

// The longest quoted text the error box shows whole, in characters: enough to know a pasted
// text again, and short enough for one line of the box on any screen (a long word would not
// wrap, and would be cut at the box's edge).
inline constexpr std::size_t kLongestShownQuote = 40;

// The message with a full stop (unless it has one), an empty line and the two choices.
std::string ErrorBoxText(std::string_view message);
std::u16string ErrorBoxText(std::u16string_view message);

// The message as the error box shows it. A quoted text (from the first double quote to the
// last) of more than kLongestShownQuote characters is cut to its first kLongestShownQuote - 1
// and "…", inside its quotes. Anything else is shown as it is. Only the box shortens it: the
// failure keeps its message, and the command line prints it whole.
std::string ShownMessage(std::string_view message);
std::u16string ShownMessage(std::u16string_view message);

}  // namespace zenovar
