// Default pictures of the tooltip preview: the scene background behind the
// tooltip, a sample avatar and five status and protocol icons.
#include "Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A desktop-like backdrop in soft blue with a faint diagonal pattern, so
// that a translucent tooltip is easy to judge against it.
QImage Backdrop()
{
    QImage image(400, 250, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, QColor(92, 140, 196));
    sky.setColorAt(1, QColor(36, 72, 128));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 22), 6));
    for (int x = -250; x < 400; x += 24)
        painter.drawLine(x, 250, x + 250, 0);
    QRadialGradient glow(300, 60, 220);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);
    return image;
}

// A head-and-shoulders silhouette on a rounded tile.
QImage Avatar()
{
    QImage image = Transparent(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(170, 200, 230));
    tile.setColorAt(1, QColor(90, 130, 180));
    painter.setPen(QPen(QColor(60, 90, 130), 1));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 63, 63), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 248, 252));
    painter.drawEllipse(QRectF(21, 11, 22, 24));
    QPainterPath shoulders;
    shoulders.moveTo(10, 63);
    shoulders.cubicTo(10, 42, 54, 42, 54, 63);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

// A round status light with a highlight.
QImage StatusIcon(const QColor &colour)
{
    QImage image = Transparent(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(6, 5, 9);
    ball.setColorAt(0, colour.lighter(170));
    ball.setColorAt(1, colour);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return image;
}

// A note for the extra status "Music".
QImage MusicIcon()
{
    QImage image = Transparent(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(120, 60, 160);
    painter.setPen(QPen(ink, 1.6));
    painter.drawLine(QPointF(6.5, 12), QPointF(6.5, 2.5));
    painter.drawLine(QPointF(6.5, 2.5), QPointF(13, 4.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(2, 10, 5.5, 4.5));
    return image;
}

// A five-petal flower for the protocol.
QImage ProtocolIcon()
{
    QImage image = Transparent(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(8, 8);
    painter.setPen(QPen(QColor(30, 110, 30), 0.8));
    painter.setBrush(QColor(90, 190, 70));
    for (int i = 0; i < 5; ++i) {
        painter.drawEllipse(QRectF(-2.5, -7.5, 5, 6.5));
        painter.rotate(72);
    }
    painter.setBrush(QColor(230, 60, 40));
    painter.drawEllipse(QRectF(-2.5, -2.5, 5, 5));
    return image;
}

PictureSet tipperPictures("tooltip preview pictures", [](const QDir &resource) {
    Backdrop().save(resource.filePath(QStringLiteral("Qel_Tipper_BG.jpg")), "JPEG", 95);
    Avatar().save(resource.filePath(QStringLiteral("Qel_Tipper_Avatar.png")), "PNG");
    const QImage icons[] = {
        StatusIcon(QColor(60, 190, 60)),  // online
        StatusIcon(QColor(240, 190, 40)), // away
        StatusIcon(QColor(210, 50, 40)),  // do not disturb
        MusicIcon(),
        ProtocolIcon(),
    };
    for (int i = 0; i < 5; ++i)
        icons[i].save(resource.filePath(QStringLiteral("Qel_Tipper_Ico%1.png").arg(i + 1)), "PNG");
});

} // namespace
