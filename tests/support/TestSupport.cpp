#include "TestSupport.h"

#include <QDir>

namespace testsupport {

QImage SolidImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QString WritePng(const QString &folder, const QString &name, const QImage &image)
{
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace testsupport
