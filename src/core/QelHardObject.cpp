/*
 * Scrolls a clipped container vertically by moving one empty content item that parents every
 * child. SetScrollPos clamps the offset to the content height minus the container height, the
 * mouse wheel feeds it, and a resize re-clamps it.
 */
#include "core/QelHardObject.h"

#include <QGraphicsSceneWheelEvent>
#include <algorithm>

namespace {

// An empty, invisible-to-paint holder for the scrolled children.
class ContentItem : public QGraphicsItem
{
public:
    using QGraphicsItem::QGraphicsItem;
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace

TQelHardObject::TQelHardObject(TQelItem *parent)
    : TQelItem(parent)
    , m_content(new ContentItem(this))
{
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    m_content->setFlag(QGraphicsItem::ItemHasNoContents, true);
}

double TQelHardObject::ContentHeight() const
{
    return m_content->childrenBoundingRect().bottom();
}

void TQelHardObject::SetScrollPos(double value)
{
    // Example: content 300 high in a 100-high container allows 0 to 200; content shorter than the
    // container allows only 0.
    const double maxScroll = std::max(0.0, ContentHeight() - Height());
    m_scrollPos = std::clamp(value, 0.0, maxScroll);
    m_content->setPos(0, -m_scrollPos);
}

void TQelHardObject::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // One notch (120 units) scrolls one 20-pixel row.
    SetScrollPos(m_scrollPos - event->delta() / 120.0 * 20.0);
    event->accept();
}

void TQelHardObject::SizeChanged()
{
    SetScrollPos(m_scrollPos);
}
