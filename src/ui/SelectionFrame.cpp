/*
 * Draws the selection frame, its resize handles and the snap lines on a widget over the preview
 * panel, mapping scene coordinates through the graphics view. Follow keeps guarded pointers to the
 * items, FramedRect unites their bounds again on each paint, and the scene's changed signal
 * repaints the frame so it moves with them. Until SetView gives a view FramedRect is empty, so no
 * frame or handles show.
 */
#include "SelectionFrame.h"

#include "ResizeHandles.h"
#include "core/QelItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

TSelectionFrame::TSelectionFrame(QWidget *desktop)
    : QWidget(desktop)
{
    setObjectName(QStringLiteral("SelectionFrame"));
    // Mouse events pass through to the view below; the drag asks HandleAt instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(desktop->rect());
}

void TSelectionFrame::SetView(QGraphicsView *view)
{
    m_view = view;
    // Any change in the scene repaints the frame; raise keeps it above the view, its sibling in
    // the panel.
    if (view && view->scene())
        connect(view->scene(), &QGraphicsScene::changed, this, [this] { update(); });
    raise();
}

void TSelectionFrame::Follow(const QList<TQelItem *> &items)
{
    // QPointer entries become null when an item is deleted, and FramedRect skips them.
    m_items.clear();
    for (TQelItem *item : items)
        m_items.append(item);
    update();
}

QPoint TSelectionFrame::FromScene(const QPointF &point) const
{
    // The view and the frame are both children of the preview panel.
    return mapFromParent(m_view->mapToParent(m_view->mapFromScene(point)));
}

QRect TSelectionFrame::FramedRect() const
{
    if (!m_view)
        return QRect();
    QRectF scene;
    for (const QPointer<TQelItem> &item : m_items) {
        // Hidden and deleted items add nothing; with none left the frame is empty.
        if (item && item->isVisible())
            scene |= item->sceneBoundingRect();
    }
    if (scene.isEmpty())
        return QRect();
    // Mapping a rectangle gives a polygon, whose bounding box also covers a transformed view.
    const QRect inView = m_view->mapFromScene(scene).boundingRect();
    // Moves top and left out by one pixel; with the stroked rectangle's extra pixel, an item at
    // view (10,10) sized 20 draws lines at 9 and 30, just outside on every side. Intersecting with
    // the rect less one keeps that extra pixel inside the widget.
    return QRect(mapFromParent(m_view->mapToParent(inView.topLeft())), inView.size())
        .adjusted(-1, -1, 0, 0)
        .intersected(rect().adjusted(0, 0, -1, -1));
}

void TSelectionFrame::SetResizable(bool resizable)
{
    m_resizable = resizable;
    update();
}

QList<QPair<QRect, Qt::Edges>> TSelectionFrame::Handles() const
{
    const QRect framed = FramedRect();
    // No handles unless the frame is resizable and there is a frame.
    if (!m_resizable || framed.isEmpty())
        return {};
    return ResizeHandles(framed, HandleSize);
}

Qt::Edges TSelectionFrame::HandleAt(const QPoint &point) const
{
    return ResizeHandleAt(Handles(), point);
}

void TSelectionFrame::SetAlignmentLines(const QList<QLineF> &lines)
{
    // Equal lists skip the repaint, which happens often while a drag stays snapped to the same
    // lines.
    if (lines == m_lines)
        return;
    m_lines = lines;
    update();
}

void TSelectionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_view && !m_lines.isEmpty()) {
        // The lines are drawn first, under the frame, each end mapped from the scene on its own.
        painter.setPen(QPen(QColor(255, 0, 200), 1));
        for (const QLineF &line : std::as_const(m_lines))
            painter.drawLine(FromScene(line.p1()), FromScene(line.p2()));
    }
    const QRect framed = FramedRect();
    if (framed.isEmpty())
        return;
    // Light and dark dashes, seen on any picture.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(framed);
    painter.setPen(QPen(QColor(0, 90, 255), 1, Qt::DashLine));
    painter.drawRect(framed);
    const QList<QPair<QRect, Qt::Edges>> handles = Handles();
    for (const auto &handle : handles) {
        painter.setPen(QColor(0, 90, 255));
        painter.setBrush(Qt::white);
        // Shrinking by one makes the stroked square exactly HandleSize pixels across.
        painter.drawRect(handle.first.adjusted(0, 0, -1, -1));
    }
}
