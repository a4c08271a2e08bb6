#include "SelectionFrame.h"

#include "core/QelItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

TSelectionFrame::TSelectionFrame(QWidget *desktop)
    : QWidget(desktop)
{
    setObjectName(QStringLiteral("SelectionFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(desktop->rect());
}

void TSelectionFrame::SetView(QGraphicsView *view)
{
    m_view = view;
    if (view && view->scene())
        connect(view->scene(), &QGraphicsScene::changed, this, [this] { update(); });
    raise();
}

void TSelectionFrame::Follow(const QList<TQelItem *> &items)
{
    m_items.clear();
    for (TQelItem *item : items)
        m_items.append(item);
    update();
}

QRect TSelectionFrame::FramedRect() const
{
    if (!m_view)
        return QRect();
    QRectF scene;
    for (const QPointer<TQelItem> &item : m_items) {
        if (item && item->isVisible())
            scene |= item->sceneBoundingRect();
    }
    if (scene.isEmpty())
        return QRect();
    const QRect inView = m_view->mapFromScene(scene).boundingRect();
    // The view and the frame are both children of the preview panel.
    return QRect(mapFromParent(m_view->mapToParent(inView.topLeft())), inView.size())
        .adjusted(-1, -1, 0, 0)
        .intersected(rect().adjusted(0, 0, -1, -1));
}

void TSelectionFrame::paintEvent(QPaintEvent *)
{
    const QRect framed = FramedRect();
    if (framed.isEmpty())
        return;
    // Light and dark dashes, seen on any picture.
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(framed);
    painter.setPen(QPen(QColor(0, 90, 255), 1, Qt::DashLine));
    painter.drawRect(framed);
}
