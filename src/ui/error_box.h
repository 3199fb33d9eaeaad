// SPDX-License-Identifier: MIT
#pragma once
// The top-level failure handling: how a failure that no handler caught is shown, and how the
// program goes on or ends after it.

#include <QString>

#include <exception>
#include <functional>

namespace zenovar {

enum class ErrorBoxAnswer { Ignore, Abort };

// The message with a full stop (unless it has one), an empty line and the two choices.
QString ErrorBoxText(const QString& message);

// The longest quoted text the error box shows whole, in characters (code points): enough to
// know a pasted text again, and short enough for one line of the box on any screen (a long word
// would not wrap, and would be cut at the box's edge).
inline constexpr qsizetype kLongestShownQuote = 40;

// The message as the error box shows it. A quoted text (from the first double quote to the
// last) of more than kLongestShownQuote characters is cut to its first kLongestShownQuote - 1
// and "…", inside its quotes; a character of two UTF-16 units is never split. Anything else is
// shown as it is. Examples:
//   "1,2,3" is an invalid float              stays as it is
//   "<5000 sevens>" is an invalid float      "<39 sevens>…" is an invalid float
//   Division by zero                         stays as it is
// Only the box shortens it: the failure keeps its message, and the command line prints it whole.
QString ShownMessage(const QString& message);

// Shows the modal error box for `message` (as ShownMessage shows it) and returns the choice:
// "&OK" (also Enter, Escape, Alt+F4 and the close box) to go on, "Abort" to end the program.
ErrorBoxAnswer ShowErrorBox(const QString& message);

// The text a failure is shown with: the program's own message, what() of any other standard
// exception, a fixed text for anything else.
QString FailureMessage(std::exception_ptr failure);

// Shows the error box for `failure`. Ends the program at once with exit code 0 when the user
// chooses Abort, or when this is a second failure while the box is still open (then without a
// box). Returns when the user chooses to go on.
void ReportFailure(std::exception_ptr failure);

// Runs an event handler. A failure that leaves it is reported here, at the handler's edge, so
// that it never unwinds through the window toolkit's own code. Returns whether the handler ran
// to its end (false: it failed, the failure was shown and the user chose to go on).
bool RunHandler(const std::function<void()>& handler);

}  // namespace zenovar
