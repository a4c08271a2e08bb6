/*
 * Shows the source picture, zoomed by a whole factor and drawn Border pixels in from the widget's
 * edge over a checkerboard, with four margin guides and an optional editable fragment rectangle on
 * top. Margins are kept in image pixels, counted inward from the fragment's edges (the whole
 * picture when there is no fragment), and are clamped to the fragment's size whenever the picture
 * or the fragment changes. A left press takes a fragment handle or body first, else the nearest
 * guide; moves then emit GuideMoved or AreaMoved, and the release emits GuideReleased or
 * AreaReleased. Ctrl+wheel only emits ZoomRequested; the owner decides the zoom and calls SetZoom.
 * Arrow keys move the focused guide, and Tab walks the four guides before focus leaves the widget.
 */
#include "StrechImageView.h"

#include "ResizeHandles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

// Side of one checkerboard square in screen pixels; it does not grow with the zoom.
constexpr int CheckerCell = 8;

// Left and right guides are vertical lines, so their position is read along x; top and bottom are
// read along y.
bool IsVertical(int guide)
{
    return guide == TStrechImageView::LeftGuide || guide == TStrechImageView::RightGuide;
}

} // namespace

TStrechImageView::TStrechImageView(QWidget *parent)
    : QWidget(parent)
{
    // Strong focus lets arrow keys and Tab reach keyPressEvent and focusNextPrevChild; mouse
    // tracking lets the cursor follow guides and handles with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(sizeHint());
}

QSize TStrechImageView::ImageSize() const
{
    // With no picture, EmptySize still gives the checkerboard and guides a place to draw.
    return m_image.isNull() ? EmptySize : m_image.size();
}

QRect TStrechImageView::PictureRect() const
{
    const QSize size = ImageSize();
    // Example: a 20 x 10 picture at zoom 3 gives a 60 x 30 rectangle at (Border, Border).
    return QRect(Border, Border, size.width() * m_zoom, size.height() * m_zoom);
}

QSize TStrechImageView::sizeHint() const
{
    // A Border on every side leaves room for guides, which are drawn beyond the picture's edge.
    return PictureRect().size() + QSize(2 * Border, 2 * Border);
}

void TStrechImageView::SetImage(const QImage &image)
{
    m_image = image;
    // The margin limits come from the fragment within the new picture, so the stored margins are
    // clamped again; a left margin of 30 becomes 12 on a 12-pixel-wide picture.
    SetMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
    resize(sizeHint());
    update();
}

void TStrechImageView::SetArea(const QRect &area)
{
    m_area = area;
    // Same re-clamp: a smaller fragment lowers every margin's limit.
    SetMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
    update();
}

QRect TStrechImageView::Area() const
{
    const QRect whole(QPoint(0, 0), ImageSize());
    const QRect area = m_area.intersected(whole);
    // A fragment lying outside the picture, or an empty one, falls back to the whole picture.
    return area.isEmpty() ? whole : area;
}

void TStrechImageView::SetZoom(int zoom)
{
    // An unchanged zoom returns early and skips the resize and repaint.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

void TStrechImageView::SetAreaEditable(bool editable)
{
    if (editable == m_areaEditable)
        return;
    m_areaEditable = editable;
    // Changing editability cancels any fragment drag under way.
    m_areaDrag = {};
    update();
}

QRect TStrechImageView::AreaOnScreen() const
{
    const QRect picture = PictureRect();
    const QRect area = Area();
    return QRect(picture.left() + area.left() * m_zoom,
                 picture.top() + area.top() * m_zoom,
                 area.width() * m_zoom,
                 area.height() * m_zoom);
}

QList<QPair<QRect, Qt::Edges>> TStrechImageView::AreaHandles() const
{
    if (!m_areaEditable || m_image.isNull())
        return {};
    // The same -1 shift as the outline drawn in paintEvent, so the handles sit on the drawn
    // rectangle.
    return ResizeHandles(AreaOnScreen().adjusted(-1, -1, 0, 0), AreaHandleSize);
}

Qt::Edges TStrechImageView::AreaGripAt(const QPoint &point) const
{
    if (!m_areaEditable || m_image.isNull())
        return {};
    // A handle wins over a guide on the fragment's edge (a margin of 0);
    // the guide is still taken anywhere else along its length.
    if (const Qt::Edges handle = ResizeHandleAt(AreaHandles(), point))
        return handle;
    // On a guide but off a handle the press belongs to the guide, so no grip is returned.
    if (GuideAt(point) != NoGuide)
        return {};
    // Inside the fragment all four edges are gripped, which DragArea treats as moving the whole
    // fragment.
    return AreaOnScreen().contains(point)
        ? Qt::Edges(Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge)
        : Qt::Edges();
}

void TStrechImageView::DragArea(const QPoint &point)
{
    const QSize size = ImageSize();
    // The mouse offset is turned into whole image pixels, rounded: 7 screen pixels at zoom 3 give
    // 2.
    const int dx = int(std::lround(double(point.x() - m_areaPress.x()) / m_zoom));
    const int dy = int(std::lround(double(point.y() - m_areaPress.y()) / m_zoom));
    // Every move starts again from the rectangle at the press, so rounding never adds up over a
    // drag.
    QRect area = m_areaStart;
    const bool all
        = m_areaDrag == Qt::Edges(Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    if (all) {
        // Moved whole, within the picture.
        area.moveLeft(std::clamp(area.left() + dx, 0, size.width() - area.width()));
        area.moveTop(std::clamp(area.top() + dy, 0, size.height() - area.height()));
    } else {
        // Edges within the picture and never across: at least one pixel.
        if (m_areaDrag & Qt::LeftEdge)
            area.setLeft(std::clamp(area.left() + dx, 0, area.right()));
        if (m_areaDrag & Qt::RightEdge)
            area.setRight(std::clamp(area.right() + dx, area.left(), size.width() - 1));
        if (m_areaDrag & Qt::TopEdge)
            area.setTop(std::clamp(area.top() + dy, 0, area.bottom()));
        if (m_areaDrag & Qt::BottomEdge)
            area.setBottom(std::clamp(area.bottom() + dy, area.top(), size.height() - 1));
    }
    // A move that rounds to no change emits nothing.
    if (area == Area())
        return;
    // SetArea clamps the margins to the new size before listeners hear of the move.
    SetArea(area);
    emit AreaMoved(area);
}

int TStrechImageView::Limit(TGuide guide) const
{
    // Each margin alone may reach the fragment's full width (left, right) or height (top, bottom).
    return IsVertical(guide) ? Area().width() : Area().height();
}

void TStrechImageView::SetMargins(int L, int T, int R, int B)
{
    const int values[] = { L, T, R, B };
    // Relies on the guides numbering 0 to 3 as left, top, right, bottom, the order of `values` and
    // of m_margins.
    for (int guide = 0; guide < 4; ++guide)
        m_margins[guide] = std::clamp(values[guide], 0, Limit(TGuide(guide)));
    // Unlike MoveGuide, this emits no GuideMoved, so setting margins from outside does not echo
    // back.
    update();
}

int TStrechImageView::GuidePosition(TGuide guide) const
{
    const QRect picture = PictureRect();
    const QRect area = Area();
    switch (guide) {
    case LeftGuide:
        // Example: fragment left 4, margin 5, zoom 2 puts the guide at Border + 18.
        return picture.left() + (area.left() + m_margins[0]) * m_zoom;
    case TopGuide:
        return picture.top() + (area.top() + m_margins[1]) * m_zoom;
    case RightGuide:
        // Far guides are measured back from one past the fragment's last pixel.
        return picture.left() + (area.left() + area.width() - m_margins[2]) * m_zoom;
    case BottomGuide:
        return picture.top() + (area.top() + area.height() - m_margins[3]) * m_zoom;
    case NoGuide:
        break;
    }
    return 0;
}

TStrechImageView::TGuide TStrechImageView::GuideAt(const QPoint &point) const
{
    // Guides reach a little beyond the picture, as drawn.
    const QRect reach = PictureRect().adjusted(-Border, -Border, Border, Border);
    if (!reach.contains(point))
        return NoGuide;
    TGuide best = NoGuide;
    // Only a guide within PickTolerance screen pixels can be picked.
    int bestDistance = PickTolerance + 1;
    // The focused guide first, so that it wins a tie with one on top of it.
    const TGuide order[] = { m_focused, LeftGuide, TopGuide, RightGuide, BottomGuide };
    for (TGuide guide : order) {
        const int along = IsVertical(guide) ? point.x() : point.y();
        const int distance = std::abs(along - GuidePosition(guide));
        if (distance < bestDistance) {
            best = guide;
            bestDistance = distance;
        }
    }
    return best;
}

int TStrechImageView::MarginAt(TGuide guide, int position) const
{
    const QRect picture = PictureRect();
    const QRect area = Area();
    const int origin = IsVertical(guide) ? picture.left() + area.left() * m_zoom
                                         : picture.top() + area.top() * m_zoom;
    // The nearest pixel boundary, counted from the area's edge.
    const int boundary = int(std::lround(double(position - origin) / m_zoom));
    int margin = boundary;
    if (guide == RightGuide)
        margin = area.width() - boundary;
    else if (guide == BottomGuide)
        margin = area.height() - boundary;
    return std::clamp(margin, 0, Limit(guide));
}

void TStrechImageView::MoveGuide(TGuide guide, int margin)
{
    margin = std::clamp(margin, 0, Limit(guide));
    // A margin that does not change emits no GuideMoved, so jitter within one pixel is silent.
    if (margin == m_margins[guide])
        return;
    m_margins[guide] = margin;
    update();
    emit GuideMoved(guide, margin);
}

void TStrechImageView::SetFocusedGuide(TGuide guide)
{
    // NoGuide is never taken, so the keys and painting always have a focused guide.
    if (guide == NoGuide || guide == m_focused)
        return;
    m_focused = guide;
    update();
}

void TStrechImageView::SetHintAreas(const QList<QRect> &areas)
{
    if (areas == m_hintAreas)
        return;
    m_hintAreas = areas;
    update();
}

void TStrechImageView::UpdateCursor(const QPoint &point)
{
    // During a drag the dragged grip or guide decides the cursor, not whatever lies under the
    // pointer.
    const Qt::Edges grip = m_areaDrag ? m_areaDrag : AreaGripAt(point);
    const TGuide guide = m_dragged != NoGuide ? m_dragged : (grip ? NoGuide : GuideAt(point));
    if (guide != NoGuide)
        setCursor(IsVertical(guide) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    else if ((grip & Qt::LeftEdge) && (grip & Qt::RightEdge))
        setCursor(Qt::SizeAllCursor); // the whole fragment moves
    else if (grip)
        setCursor(ResizeCursor(grip));
    else
        unsetCursor();
}

void TStrechImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Any other button clears a guide drag, so later moves do not continue it.
        m_dragged = NoGuide; // any other button ends a drag
        return;
    }
    const QPoint point = event->position().toPoint();
    const Qt::Edges grip = AreaGripAt(point);
    const TGuide guide = grip ? NoGuide : GuideAt(point);
    if (guide == NoGuide) {
        // The grip may be empty here; then moves drag nothing. The press point and the starting
        // rectangle are DragArea's base.
        m_areaDrag = grip;
        m_areaPress = point;
        m_areaStart = Area();
        return;
    }
    m_dragged = guide;
    // The pressed guide takes focus, so arrow keys then move it.
    SetFocusedGuide(guide);
    setFocus(Qt::MouseFocusReason);
}

void TStrechImageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // The left button must still be held, so a drag whose release was missed stops following the
    // mouse.
    if (m_dragged != NoGuide && (event->buttons() & Qt::LeftButton)) {
        const int along = IsVertical(m_dragged) ? point.x() : point.y();
        MoveGuide(m_dragged, MarginAt(m_dragged, along));
    } else if (m_areaDrag && (event->buttons() & Qt::LeftButton)) {
        DragArea(point);
    }
    UpdateCursor(point);
}

void TStrechImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_areaDrag) {
        m_areaDrag = {};
        UpdateCursor(event->position().toPoint());
        emit AreaReleased();
        return;
    }
    // GuideReleased marks the end of a drag, after its stream of GuideMoved.
    if (event->button() != Qt::LeftButton || m_dragged == NoGuide)
        return;
    m_dragged = NoGuide;
    UpdateCursor(event->position().toPoint());
    emit GuideReleased();
}

void TStrechImageView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Ignored, the wheel event goes on to the enclosing scroll box.
        event->ignore(); // the scroll box scrolls
        return;
    }
    // Only the sign counts: one zoom step per wheel event, whatever its delta.
    const int steps = event->angleDelta().y() > 0 ? 1 : (event->angleDelta().y() < 0 ? -1 : 0);
    if (steps != 0)
        emit ZoomRequested(steps, event->position().toPoint());
    event->accept();
}

void TStrechImageView::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int towardsEnd = 0; // +1: right or down on the screen
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        towardsEnd = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        towardsEnd = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const bool horizontalKey = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // A key across the focused guide's direction is ignored and passed on, e.g. Up while the left
    // guide is focused.
    if (horizontalKey != IsVertical(m_focused)) {
        event->ignore();
        return;
    }
    // The near guides grow their margin towards the end, the far ones shrink it.
    const bool nearGuide = m_focused == LeftGuide || m_focused == TopGuide;
    // Example: Right on the right guide gives -1, so its margin shrinks and the line moves right;
    // on the left guide it gives +1 and also moves right.
    const int delta = (nearGuide ? towardsEnd : -towardsEnd) * step;
    MoveGuide(m_focused, m_margins[m_focused] + delta);
    event->accept();
}

bool TStrechImageView::focusNextPrevChild(bool next)
{
    // Tab walks through the four guides before it leaves the picture.
    const int following = m_focused + (next ? 1 : -1);
    // Past the bottom guide (or before the left) the normal focus chain takes over; the focused
    // guide is kept for the next visit.
    if (hasFocus() && following >= LeftGuide && following <= BottomGuide) {
        SetFocusedGuide(TGuide(following));
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TStrechImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect picture = PictureRect();
    // Checkers under the picture, fixed in screen pixels.
    const QRect dirty = event->rect() & picture;
    painter.fillRect(dirty, QColor(0xFF, 0xFF, 0xFF));
    // Rows and columns start at the repainted area, so only the dirty part is walked.
    const int firstRow = std::max(0, (dirty.top() - picture.top()) / CheckerCell);
    const int firstColumn = std::max(0, (dirty.left() - picture.left()) / CheckerCell);
    for (int row = firstRow; picture.top() + row * CheckerCell <= dirty.bottom(); ++row) {
        for (int column = firstColumn; picture.left() + column * CheckerCell <= dirty.right();
             ++column) {
            if ((row + column) % 2 == 0)
                continue;
            const QRect cell(picture.left() + column * CheckerCell,
                             picture.top() + row * CheckerCell,
                             CheckerCell,
                             CheckerCell);
            // Cut to the picture so partial cells at its far edges do not spill into the border.
            painter.fillRect(cell & picture, QColor(0xCC, 0xCC, 0xCC));
        }
    }
    if (!m_image.isNull()) {
        // No smoothing: zoomed pixels stay hard squares, so guides can be set on pixel boundaries.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(picture, m_image);
    }

    // A fragment: what lies outside it is dimmed, and it is outlined.
    const QRect area = Area();
    // Dimming and outline appear only when the fragment is smaller than the whole picture.
    if (!m_image.isNull() && area != QRect(QPoint(0, 0), ImageSize())) {
        const QRect screen = AreaOnScreen();
        const QRegion outside = QRegion(picture).subtracted(QRegion(screen));
        for (const QRect &part : outside)
            painter.fillRect(part, QColor(0, 0, 0, 110));
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        // A dashed green line over a solid white one shows on any colour; the -1 shift puts it
        // just outside the fragment's top and left.
        painter.drawRect(screen.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(QColor(0, 120, 0), 1, Qt::DashLine));
        painter.drawRect(screen.adjusted(-1, -1, 0, 0));
    }
    for (const auto &handle : AreaHandles()) {
        painter.setPen(QColor(0, 120, 0));
        painter.setBrush(Qt::white);
        painter.drawRect(handle.first.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
    }

    // Bad patches: a red outline over a light one.
    for (const QRect &area : std::as_const(m_hintAreas)) {
        // Hint areas are in picture pixels, not relative to the fragment.
        const QRect screen(picture.left() + area.left() * m_zoom,
                           picture.top() + area.top() * m_zoom,
                           area.width() * m_zoom,
                           area.height() * m_zoom);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
        painter.drawRect(screen.adjusted(1, 1, -2, -2));
        painter.setPen(QPen(QColor(220, 30, 30), 1, Qt::DashLine));
        painter.drawRect(screen.adjusted(1, 1, -2, -2));
    }
    for (TGuide guide : { LeftGuide, TopGuide, RightGuide, BottomGuide })
        if (guide != m_focused)
            PaintGuide(painter, guide);
    // The focused guide is drawn last, on top of any guide it overlaps.
    PaintGuide(painter, m_focused);
}

void TStrechImageView::PaintGuide(QPainter &painter, TGuide guide) const
{
    const QRect picture = PictureRect();
    const int at = GuidePosition(guide);
    const QLine line = IsVertical(guide)
        ? QLine(at, picture.top() - Border + 1, at, picture.bottom() + Border)
        : QLine(picture.left() - Border + 1, at, picture.right() + Border, at);
    const bool focused = guide == m_focused && hasFocus();
    // A dark line beside a light one shows on any colour. The line sits on
    // the boundary between two pixels: dark on the margin's side.
    const QPoint across = IsVertical(guide) ? QPoint(1, 0) : QPoint(0, 1);
    const bool farGuide = guide == RightGuide || guide == BottomGuide;
    // Example: the right guide's dark line lies one pixel to the right, inside its margin; the
    // left guide's lies one pixel to the left.
    const QPoint dark = farGuide ? across : -across;
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawLine(line.translated(dark));
    painter.setPen(QPen(focused ? QColor(255, 140, 0) : QColor(0, 200, 255), 1));
    painter.drawLine(line);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawLine(line.translated(-dark));
}
