#pragma once

#include <QGraphicsObject>
#include <QString>
#include <QVariant>
#include <functional>

class TQELRender;
class TQelItem;

// Mouse handlers of preview items. Positions are in the item's own
// coordinates, as floating-point numbers.
using TQelMouseEvent = std::function<void(
    TQelItem *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y)>;
using TQelMouseMoveEvent
    = std::function<void(TQelItem *sender, Qt::KeyboardModifiers shift, double x, double y)>;
using TQelNotifyEvent = std::function<void(TQelItem *sender)>;

// Base of every preview item: a named rectangle with a position and size in
// floating point, a tag text, visibility, opacity and mouse events.
// A child is placed relative to its parent and drawn with its own opacity
// times its parent's.
class TQelItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit TQelItem(TQelItem *parent = nullptr);

    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    // The logical parent. Items given a scrolling container as parent are
    // placed inside its scrolled content.
    TQelItem *Parent() const { return m_parent; }
    void SetParent(TQelItem *parent);

    double X() const { return x(); }
    double Y() const { return y(); }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetX(double value) { setX(value); }
    void SetY(double value) { setY(value); }
    void SetWidth(double value);
    void SetHeight(double value);
    void SetBounds(double x, double y, double width, double height);

    // Width and height rounded to whole pixels, halves to the even neighbour.
    int PixelWidth() const;
    int PixelHeight() const;

    QString TagString() const { return m_tagString; }
    void SetTagString(const QString &text) { m_tagString = text; }

    // A mark that the owner of the item's data leaves on it (a skin document
    // notes where the object's lines stand); invalid when none was left.
    QVariant OriginMark() const { return m_originMark; }
    void SetOriginMark(const QVariant &mark) { m_originMark = mark; }

    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }

    double Opacity() const { return opacity(); }
    void SetOpacity(double value) { setOpacity(value); }

    // Whether the item takes mouse clicks (true by default).
    bool HitTest() const { return m_hitTest; }
    void SetHitTest(bool value);

    // Raises the item above its siblings (in constant time).
    void BringToFront();
    // Lowers the item below its siblings.
    void SendToBack();
    void Repaint() { update(); }

    TQelMouseEvent OnMouseDown;
    TQelMouseEvent OnMouseUp;
    TQelMouseMoveEvent OnMouseMove;
    TQelNotifyEvent OnMouseEnter;
    TQelNotifyEvent OnMouseLeave;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Called after the size has changed.
    virtual void SizeChanged() { }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void SetSize(double width, double height);

    QString m_name;
    QString m_tagString;
    QVariant m_originMark;
    TQelItem *m_parent = nullptr;
    double m_width = 0;
    double m_height = 0;
    bool m_hitTest = true;
};
