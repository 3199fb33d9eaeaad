// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include <QPushButton>

#include <cstdio>
#include <cstdlib>

#include "numtext/exception.h"
#include "ui/message_box.h"

namespace zenovar {

namespace {

// Set for as long as an error box is on screen, including while its own event loop runs other
// handlers.
bool errorBoxOpen = false;

// std::_Exit runs no destructors or exit handlers, so buffered stdio output is flushed first.
[[noreturn]] void EndProgramNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    QString text = message;
    // "Division by zero" becomes "Division by zero."; a message that already ends in a full stop
    // is kept as it is.
    if (!text.endsWith(u'.')) text += u'.';
    return text + QStringLiteral(
                      "\n\nPress OK to ignore and risk data corruption.\n"
                      "Press Abort to kill the program.");
}

QString ShownMessage(const QString& message) {
    const qsizetype open = message.indexOf(u'"');
    const qsizetype close = message.lastIndexOf(u'"');
    // With no double quote, or only one (the first and last are then the same), the message is
    // shown unchanged.
    if (open < 0 || close <= open) return message;
    // Walk the quoted text a character at a time, up to the first one that is not shown whole.
    qsizetype end = open + 1;
    qsizetype kept = 0;  // the end of the first kLongestShownQuote - 1 characters
    // With kLongestShownQuote 40, kept marks the end of the 39th character; only when a 41st
    // character exists does the loop reach 40, so a 40-character quote is shown whole.
    for (qsizetype characters = 0; end < close; ++characters) {
        if (characters == kLongestShownQuote - 1) kept = end;
        if (characters == kLongestShownQuote) {
            return message.left(kept) + QStringLiteral("…") + message.mid(close);
        }
        // A surrogate pair counts as one character and moves two units on, so the cut never falls
        // inside it.
        const bool pair =
            message[end].isHighSurrogate() && end + 1 < close && message[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return message;
}

ErrorBoxAnswer ShowErrorBox(const QString& message) {
    TMessageBox box(QMessageBox::Critical, ErrorBoxText(ShownMessage(message)));
    // One role for both keeps them in this order on every platform's button layout.
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    // OK is both default and escape, so Enter and Escape go on.
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.Run();
    // Any ending other than clicking Abort counts as Ignore.
    return box.clickedButton() == abort ? ErrorBoxAnswer::Abort : ErrorBoxAnswer::Ignore;
}

QString FailureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void ReportFailure(std::exception_ptr failure) {
    // A failure while the box is open ends the program at once instead of stacking a second box.
    if (errorBoxOpen) EndProgramNow();
    errorBoxOpen = true;
    const ErrorBoxAnswer answer = ShowErrorBox(FailureMessage(failure));
    // Cleared before the answer is acted on, so a later failure gets a box again.
    errorBoxOpen = false;
    if (answer == ErrorBoxAnswer::Abort) EndProgramNow();
}

bool RunHandler(const std::function<void()>& handler) {
    std::exception_ptr failure;
    try {
        handler();
    } catch (...) {
        // The failure is only captured here and reported after the catch block, so the box's event
        // loop does not run inside a handler.
        failure = std::current_exception();
    }
    if (!failure) return true;
    ReportFailure(failure);
    return false;
}

}  // namespace zenovar
