/*
 * Implements the base preview item: a floating-point rectangle whose size changes all pass through
 * SetSize, z-order helpers, and mouse and hover events forwarded to optional std::function
 * handlers with item-local positions. The logical parent and the graphics parent differ when the
 * parent is a scrolling container.
 */
#include "core/QelItem.h"

#include "core/QelHardObject.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <cmath>

TQelItem::TQelItem(TQelItem *parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    if (parent)
        SetParent(parent);
}

void TQelItem::SetParent(TQelItem *parent)
{
    m_parent = parent;
    // With a TQelHardObject parent, the item goes under that container's content item so it
    // scrolls with it, while Parent() still returns the container.
    if (auto container = qobject_cast<TQelHardObject *>(parent))
        setParentItem(container->Content());
    else
        setParentItem(parent);
}

void TQelItem::SetWidth(double value)
{
    SetSize(value, m_height);
}

void TQelItem::SetHeight(double value)
{
    SetSize(m_width, value);
}

void TQelItem::SetBounds(double x, double y, double width, double height)
{
    setPos(x, y);
    SetSize(width, height);
}

void TQelItem::SetSize(double width, double height)
{
    // Equal sizes return early, so SizeChanged runs only on a real change. prepareGeometryChange
    // must come before the fields that boundingRect reads are changed.
    if (width == m_width && height == m_height)
        return;
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    SizeChanged();
}

int TQelItem::PixelWidth() const
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default: 2.5
    // gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(m_width));
}

int TQelItem::PixelHeight() const
{
    return static_cast<int>(std::nearbyint(m_height));
}

void TQelItem::SetHitTest(bool value)
{
    m_hitTest = value;
    setAcceptedMouseButtons(value ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(value);
}

void TQelItem::BringToFront()
{
    // Every raise takes the next number of one program-wide counter, so an
    // item raised later stands above every sibling raised before it without
    // looking at them: loading a skin with thousands of items stays linear.
    // (Items are only ever placed by BringToFront and SendToBack, which
    // stay below the counter.)
    static qreal lastTop = 0;
    // Example: with the counter at 5, an item at z 9 becomes 10 and the counter becomes 10; the
    // next raise gives 11.
    lastTop = std::max(lastTop + 1, zValue() + 1);
    setZValue(lastTop);
}

void TQelItem::SendToBack()
{
    // Starts from the item's own z, so an item that is already lowest stays where it is. Without a
    // parent or a scene, the item keeps its z; top-level siblings come from all scene items,
    // filtered to those with no parent.
    qreal bottom = zValue();
    const QList<QGraphicsItem *> siblings = parentItem()
                                                ? parentItem()->childItems()
                                                : (scene() ? scene()->items() : QList<QGraphicsItem *>());
    for (QGraphicsItem *sibling : siblings) {
        if (sibling != this && sibling->parentItem() == parentItem())
            bottom = std::min(bottom, sibling->zValue() - 1);
    }
    setZValue(bottom);
}

QRectF TQelItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void TQelItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void TQelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, so it receives the move and release
    // events that follow.
    event->accept();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), event->pos().x(), event->pos().y());
}

void TQelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), event->pos().x(), event->pos().y());
}

void TQelItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), event->pos().x(), event->pos().y());
}

void TQelItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TQelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TQelItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), event->pos().x(), event->pos().y());
}
