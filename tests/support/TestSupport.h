#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A solid-colour picture of the given size, straight alpha.
QImage SolidImage(int width, int height, QRgb colour);

// Writes a picture as PNG into a folder and returns its full path.
QString WritePng(const QString &folder, const QString &name, const QImage &image);

// A Windows icon file holding one 16 x 16 PNG-coded image per colour.
QByteArray IconFile(const QList<QRgb> &colours);

} // namespace testsupport
