#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

// The whole content of a file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString &fileName);

// Writes a file, creating its folder first; false when it cannot be written.
bool WriteFileBytes(const QString &fileName, const QByteArray &bytes);

// Every entry below a folder (hidden ones and links included) with the bytes
// of each file, or the target of each link: two equal snapshots mean nothing
// was added, removed or changed.
QMap<QString, QByteArray> Snapshot(const QString &folder);

} // namespace testsupport
