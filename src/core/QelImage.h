#pragma once

#include "core/QelItem.h"

#include <QImage>

// An off-screen 32-bit ARGB picture (straight alpha, so that transparent
// white stays transparent white). New pictures are fully transparent.
class TQelBitmap : public QImage
{
public:
    TQelBitmap() = default;
    TQelBitmap(int width, int height);
    TQelBitmap(const QImage &image);

    static QImage::Format PixelFormat() { return QImage::Format_ARGB32; }
    // A new transparent picture of the given size.
    static QImage Blank(int width, int height);
    // Loads a picture through TImageLoader (PNG, JPEG, TGA, ...); a null
    // image when it is missing, refused or cannot be decoded.
    static QImage FromFile(const QString &fileName);
};

// A picture item: its bitmap is drawn stretched over the item's rectangle.
class TQelImage : public TQelItem
{
    Q_OBJECT
public:
    explicit TQelImage(TQelItem *parent = nullptr);

    QImage &Bitmap() { return m_bitmap; }
    const QImage &Bitmap() const { return m_bitmap; }
    void SetBitmap(const QImage &image);
    // Replaces the bitmap by a new transparent one of the given size.
    void ResizeBitmap(int width, int height);
    // Loads a file into the bitmap; false (bitmap unchanged) when unreadable.
    bool LoadBitmap(const QString &fileName);

    // When set, the item follows its parent's size (or the scene's when it
    // has no parent) and stays at (0, 0).
    bool FillParent() const { return m_fillParent; }
    void SetFillParent(bool value);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // The picture shown now; buttons pick one of their three.
    virtual const QImage &ShownBitmap() const { return m_bitmap; }
    static void DrawPicture(QPainter *painter, const QImage &image, const QRectF &target);

private:
    QImage m_bitmap;
    bool m_fillParent = false;
};

// A three-picture button: shows BitmapHot while the mouse is over it and
// BitmapDown while it is pressed, Bitmap otherwise.
class TQelButton : public TQelImage
{
    Q_OBJECT
public:
    explicit TQelButton(TQelItem *parent = nullptr);

    QImage &BitmapHot() { return m_bitmapHot; }
    QImage &BitmapDown() { return m_bitmapDown; }
    const QImage &BitmapHot() const { return m_bitmapHot; }
    const QImage &BitmapDown() const { return m_bitmapDown; }
    void SetBitmapHot(const QImage &image);
    void SetBitmapDown(const QImage &image);

    bool IsHot() const { return m_hot; }
    bool IsPressed() const { return m_pressed; }

protected:
    const QImage &ShownBitmap() const override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QImage m_bitmapHot;
    QImage m_bitmapDown;
    bool m_hot = false;
    bool m_pressed = false;
};
