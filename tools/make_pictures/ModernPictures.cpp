// Default pictures of the contact-list side: the backdrop behind the preview
// of the contact-list window and the backdrop of the stretch dialog's preview.
// Both show a light checkerboard, the usual sign for "transparent here", so
// that translucent and missing parts of a skin are easy to see.
#include "Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Checkers of `cell` pixels in two tones, with a gentle top-to-bottom shade.
QImage Checkerboard(int width, int height, int cell, QColor light, QColor dark)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), light);
    for (int y = 0; y < height; y += cell)
        for (int x = (y / cell % 2) * cell; x < width; x += 2 * cell)
            painter.fillRect(x, y, cell, cell, dark);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(255, 255, 255, 40));
    shade.setColorAt(1, QColor(0, 0, 40, 24));
    painter.fillRect(image.rect(), shade);
    return image;
}

// The preview window: checkers inside a thin frame the size of the window.
QImage WindowBackdrop()
{
    QImage image = Checkerboard(230, 460, 10, QColor(250, 250, 252), QColor(222, 226, 232));
    QPainter painter(&image);
    painter.setPen(QColor(170, 178, 190));
    painter.drawRect(0, 0, 229, 459);
    return image;
}

QImage StretchBackdrop()
{
    return Checkerboard(290, 210, 10, QColor(252, 252, 252), QColor(214, 214, 214));
}

PictureSet modernPictures("contact-list preview backdrops", [](const QDir &resource) {
    WindowBackdrop().save(resource.filePath(QStringLiteral("Qel_Modern_BG.jpg")), "JPEG", 95);
    StretchBackdrop().save(resource.filePath(QStringLiteral("Qel_Strech.jpg")), "JPEG", 95);
});

} // namespace
