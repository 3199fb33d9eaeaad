// SPDX-License-Identifier: MIT
#pragma once
// Small files a window test writes as a fixture and reads back whole.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zenovar::test {

// The file's bytes, or "(none)" when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace zenovar::test
