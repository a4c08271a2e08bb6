/*
 * Holds pictures as straight-alpha ARGB32 images and draws them over an item's rectangle.
 * TQelButton switches among three pictures by hover and press state through its ShownBitmap
 * override, which paint calls on every redraw.
 */
#include "core/QelImage.h"

#include "core/ImageLoader.h"

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

TQelBitmap::TQelBitmap(int width, int height)
    : QImage(Blank(width, height))
{}

TQelBitmap::TQelBitmap(const QImage &image)
    : QImage(image.convertToFormat(PixelFormat()))
{}

QImage TQelBitmap::Blank(int width, int height)
{
    // Negative sizes are clamped to zero, which gives a null image instead of an invalid request.
    QImage image(std::max(width, 0), std::max(height, 0), PixelFormat());
    image.fill(Qt::transparent);
    return image;
}

QImage TQelBitmap::FromFile(const QString &fileName)
{
    const QImage image = TImageLoader::Load(fileName);
    // The conversion is skipped when the loader already gives ARGB32. A null image is passed
    // through, so callers can test isNull.
    return image.isNull() || image.format() == PixelFormat() ? image
                                                             : image.convertToFormat(PixelFormat());
}

TQelImage::TQelImage(TQelItem *parent)
    : TQelItem(parent)
{}

void TQelImage::SetBitmap(const QImage &image)
{
    m_bitmap = image;
    update();
}

void TQelImage::ResizeBitmap(int width, int height)
{
    m_bitmap = TQelBitmap::Blank(width, height);
    update();
}

bool TQelImage::LoadBitmap(const QString &fileName)
{
    const QImage image = TQelBitmap::FromFile(fileName);
    // A failed load leaves the previous bitmap in place and triggers no repaint.
    if (image.isNull())
        return false;
    SetBitmap(image);
    return true;
}

void TQelImage::SetFillParent(bool value)
{
    m_fillParent = value;
    if (!value)
        return;
    // The parent's size comes before the scene rectangle; with neither, the area is empty and the
    // item shrinks to 0 by 0. The bounds are set only once, at this call.
    QRectF area;
    if (auto parent = Parent())
        area = QRectF(0, 0, parent->Width(), parent->Height());
    else if (scene())
        area = scene()->sceneRect();
    SetBounds(0, 0, area.width(), area.height());
}

void TQelImage::DrawPicture(QPainter *painter, const QImage &image, const QRectF &target)
{
    if (image.isNull() || target.isEmpty())
        return;
    // Pictures are normally made at the item's size; only scale when not.
    const bool sameSize = qFuzzyCompare(target.width(), qreal(image.width()))
                          && qFuzzyCompare(target.height(), qreal(image.height()));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !sameSize);
    painter->drawImage(target, image);
}

void TQelImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    DrawPicture(painter, ShownBitmap(), boundingRect());
}

TQelButton::TQelButton(TQelItem *parent)
    : TQelImage(parent)
{}

void TQelButton::SetBitmapHot(const QImage &image)
{
    m_bitmapHot = image;
    update();
}

void TQelButton::SetBitmapDown(const QImage &image)
{
    m_bitmapDown = image;
    update();
}

const QImage &TQelButton::ShownBitmap() const
{
    // Pressed outranks hot. A missing state picture falls back to the next one, so a button that
    // has only Bitmap still shows it.
    if (m_pressed && !m_bitmapDown.isNull())
        return m_bitmapDown;
    if (m_hot && !m_bitmapHot.isNull())
        return m_bitmapHot;
    return Bitmap();
}

void TQelButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = true;
    update();
    TQelImage::mousePressEvent(event);
}

void TQelButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    update();
    TQelImage::mouseReleaseEvent(event);
}

void TQelButton::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_hot = true;
    update();
    TQelImage::hoverEnterEvent(event);
}

void TQelButton::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_hot = false;
    update();
    TQelImage::hoverLeaveEvent(event);
}
