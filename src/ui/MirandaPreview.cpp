/*
 * Draws the contact-list window as a preview the mouse can work on. TMirandaCanvas keeps the last
 * picture its TMirandaView rendered, paints it over a checkerboard, and passes hover, press,
 * release and leave to the view, redrawing only when the view reports a change. A left press
 * within EdgeGrip pixels of the right or bottom edge starts a resize drag instead, and each move
 * then sets the view's size. TMirandaPreview holds the canvas in a scroll area that keeps the
 * canvas at its own size, and feeds the view from the skin manager.
 */
#include "MirandaPreview.h"

#include "contactlist/ModernSkinManager.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

namespace {

// How near the window's edge the mouse grabs it, in pixels.
constexpr int EdgeGrip = 4;

} // namespace

TMirandaCanvas::TMirandaCanvas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MirandaCanvas"));
    // Tracking delivers moves with no button held, which the hover state, the edge cursors and the
    // hints need.
    setMouseTracking(true);
    Redraw();
}

void TMirandaCanvas::Redraw()
{
    // The picture is rendered first and the widget then takes the view's size, so the scroll
    // area's range follows a resize drag.
    m_picture = m_view.Render();
    if (size() != m_view.Size())
        resize(m_view.Size());
    update();
}

void TMirandaCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A transparent window shows a checkerboard, as in the design view.
    QImage checker(16, 16, QImage::Format_RGB32);
    checker.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter tile(&checker);
    tile.fillRect(0, 0, 8, 8, QColor(0xDD, 0xDD, 0xE4));
    tile.fillRect(8, 8, 8, 8, QColor(0xDD, 0xDD, 0xE4));
    tile.end();
    painter.fillRect(rect(), QBrush(checker));
    painter.drawImage(0, 0, m_picture);
}

int TMirandaCanvas::EdgeAt(const QPoint &point) const
{
    // The last few pixels inside the window's right and bottom edges.
    const QSize size = m_view.Size();
    int edge = NoEdge;
    // With a width of 230 and a grip of 4, x from 226 to 229 counts as the right edge. In the
    // corner both bits are set, giving 3.
    if (point.x() >= size.width() - EdgeGrip && point.x() < size.width())
        edge |= RightEdge;
    if (point.y() >= size.height() - EdgeGrip && point.y() < size.height())
        edge |= BottomEdge;
    return edge;
}

void TMirandaCanvas::ShowElementHint(const QPoint &point)
{
    const TMirandaElement *element = m_view.ElementAt(point);
    // An empty tooltip clears the hint when no element lies under the point.
    setToolTip(element ? element->Request + u'\n' + element->Winner : QString());
}

void TMirandaCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // While dragging, the pointer's position is the new width or height, because the canvas origin
    // is the window's origin. Only the grabbed edges change.
    if (m_dragging != NoEdge) {
        QSize size = m_view.Size();
        if (m_dragging & RightEdge)
            size.setWidth(point.x());
        if (m_dragging & BottomEdge)
            size.setHeight(point.y());
        m_view.SetSize(size);
        Redraw();
        return;
    }
    const int edge = EdgeAt(point);
    setCursor(edge == (RightEdge | BottomEdge) ? Qt::SizeFDiagCursor
                  : edge == RightEdge          ? Qt::SizeHorCursor
                  : edge == BottomEdge         ? Qt::SizeVerCursor
                                               : Qt::ArrowCursor);
    // The view reports whether the hover state changed, so a plain move does not re-render.
    if (m_view.HoverAt(point))
        Redraw();
    ShowElementHint(point);
}

void TMirandaCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // A press on an edge only starts the drag. The view never sees that press.
    m_dragging = EdgeAt(point);
    if (m_dragging == NoEdge && m_view.PressAt(point))
        Redraw();
}

void TMirandaCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragging != NoEdge) {
        // Ending a drag sends no release to the view, which never had the press.
        m_dragging = NoEdge;
        return;
    }
    const QPoint point = event->position().toPoint();
    if (m_view.ReleaseAt(point)) {
        // After a release changes the view, hover is set again at the same point, so the element
        // under the pointer is drawn hovered.
        m_view.HoverAt(point);
        Redraw();
    }
    ShowElementHint(point);
}

void TMirandaCanvas::leaveEvent(QEvent *)
{
    // Leaving during a drag does not reset the view's hover state.
    if (m_dragging == NoEdge && m_view.Leave())
        Redraw();
}

TMirandaPreview::TMirandaPreview(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new TMirandaCanvas)
{
    setObjectName(QStringLiteral("MirandaPreview"));
    setFrameShape(QFrame::NoFrame);
    setWidget(m_canvas);
    // The canvas keeps its own size, and scroll bars appear once it exceeds the area.
    setWidgetResizable(false);
}

void TMirandaPreview::ShowSkin(const TModernSkinManager &manager)
{
    // What a save would write now, with the images of the work folder.
    m_canvas->View().SetSkin(manager.SkinFileLines(false, QDateTime::currentDateTime()),
                             manager.QelWorkDir(),
                             manager.BuiltinImage());
    m_canvas->Redraw();
}
