/*
 * Builds test pictures: solid-colour images, PNG files on disk, and an in-memory Windows icon file
 * whose images are PNG-coded.
 */
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>

namespace testsupport {

QImage SolidImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Format_ARGB32 is not premultiplied, so the colour is stored as given, alpha included.
    image.fill(colour);
    return image;
}

QString WritePng(const QString &folder, const QString &name, const QImage &image)
{
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x0102 written with two bytes
// gives 0x02 and then 0x01.
void AppendLE(QByteArray &data, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray IconFile(const QList<QRgb> &colours)
{
    QList<QByteArray> images;
    for (QRgb colour : colours) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        SolidImage(16, 16, colour).save(&buffer, "PNG");
        images.append(png);
    }
    QByteArray data;
    AppendLE(data, 0, 2); // reserved
    AppendLE(data, 1, 2); // type: icon
    AppendLE(data, images.size(), 2);
    // Image data starts after the 6-byte header and one 16-byte directory entry per image. With
    // two images, the first starts at 38 and the second starts right after it.
    quint32 offset = 6 + 16 * images.size();
    for (const QByteArray &png : images) {
        data.append(char(16)); // width
        data.append(char(16)); // height
        data.append(char(0));  // colours in palette
        data.append(char(0));  // reserved
        AppendLE(data, 1, 2);  // planes
        AppendLE(data, 32, 2); // bits per pixel
        AppendLE(data, png.size(), 4);
        AppendLE(data, offset, 4);
        // Each entry's offset moves past the previous image, in the same order the images are
        // appended below.
        offset += png.size();
    }
    for (const QByteArray &png : images)
        data.append(png);
    return data;
}

} // namespace testsupport
