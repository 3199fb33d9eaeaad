// SPDX-License-Identifier: MIT
#pragma once
// The top-level failure handling: how a failure that no handler caught is shown, and how the
// program goes on or ends after it.

#include <QString>

#include <exception>
#include <functional>

namespace zenovar {

enum class ErrorBoxAnswer { Ignore, Abort };

// The texts of the box, as view/error_box_text.h makes them.
QString ErrorBoxText(const QString& message);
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
