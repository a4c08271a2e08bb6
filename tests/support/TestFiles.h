#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// The whole content of a file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString &fileName);

// Writes a file, creating its folder first; false when it cannot be written.
bool WriteFileBytes(const QString &fileName, const QByteArray &bytes);

} // namespace testsupport
