// SPDX-License-Identifier: MIT
#pragma once
// The application object: no failure ever crosses the event loop. One that leaves an event
// handler is shown in the error box, and the event loop goes on unless the user chooses Abort.

#include <QApplication>

namespace zenovar {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zenovar
