// SPDX-License-Identifier: MIT
#include "app/application.h"

#include <exception>

#include "ui/boxes/error_box.h"

namespace zenovar {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Any exception from dispatching an event is caught here, and ReportFailure runs after the catch
// block has ended; the event then counts as not handled.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failure = std::current_exception();
    }
    ReportFailure(failure);
    return false;
}

}  // namespace zenovar
