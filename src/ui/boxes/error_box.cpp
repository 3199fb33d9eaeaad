// SPDX-License-Identifier: MIT
#include "ui/boxes/error_box.h"

#include <QPushButton>

#include <cstdio>
#include <cstdlib>

#include "numtext/exception.h"
#include "ui/boxes/message_box.h"
#include "view/error_box_text.h"

namespace zenovar {

namespace {

// True only while ReportFailure's box is shown; a failure raised from inside that box's own event
// loop finds it set.
bool errorBoxOpen = false;

// Flushes every C stream, then leaves through _Exit, which runs no atexit handlers and no static
// destructors, so nothing more of the failed program runs.
[[noreturn]] void EndProgramNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    return QString::fromStdU16String(ErrorBoxText(message.toStdU16String()));
}

QString ShownMessage(const QString& message) {
    return QString::fromStdU16String(ShownMessage(message.toStdU16String()));
}

ErrorBoxAnswer ShowErrorBox(const QString& message) {
    TMessageBox box(QMessageBox::Critical, ErrorBoxText(ShownMessage(message)));
    // One role for both keeps them in this order on every platform's button layout.
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.Run();
    return box.clickedButton() == abort ? ErrorBoxAnswer::Abort : ErrorBoxAnswer::Ignore;
}

QString FailureMessage(std::exception_ptr failure) {
    try {
        // Rethrowing is the way to learn the stored exception's type; the program's Exception is
        // tried first, so its Message() is used instead of what() when it is also a standard
        // exception.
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
    if (errorBoxOpen) EndProgramNow();
    errorBoxOpen = true;
    const ErrorBoxAnswer answer = ShowErrorBox(FailureMessage(failure));
    errorBoxOpen = false;
    if (answer == ErrorBoxAnswer::Abort) EndProgramNow();
}

bool RunHandler(const std::function<void()>& handler) {
    std::exception_ptr failure;
    try {
        handler();
    } catch (...) {
        // Only captured here: the box is shown after the catch block, once the handler's stack has
        // unwound, with the exception kept alive by the exception_ptr.
        failure = std::current_exception();
    }
    if (!failure) return true;
    ReportFailure(failure);
    return false;
}

}  // namespace zenovar
