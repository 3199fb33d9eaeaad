// SPDX-License-Identifier: MIT
#pragma once
// The application title: the executable's file name without directory and extension. It
// captions every message box and the error box.

#include <QString>

namespace zenovar {

// The text after the last '/', cut before its last '.' (when it has one).
QString TitleFromExecutablePath(const QString& path);

// Sets the title from the running executable. Needs the application object.
void SetApplicationTitle();

QString ApplicationTitle();

}  // namespace zenovar
