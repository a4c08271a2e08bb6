/*
 * Watches the mouse on a graphics view's viewport so that the selected frame button can be moved
 * or resized and geometry guides dragged directly on the preview. Press picks a mode (resize on a
 * selection handle, guide near a guide, otherwise pending), Move advances it and Release ends it;
 * these calls share the mode, press point, start rectangle, button name and snap lines. Each drag
 * raises EditRun at its start and end, so the position commands of one drag merge into one undo
 * step.
 */
#include "DesignDrag.h"

#include "ModernGeometryPanel.h"
#include "ModernSelection.h"
#include "ResizeHandles.h"
#include "SelectionFrame.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "core/QelImage.h"
#include "core/SkinCommand.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <cmath>

namespace {

// Positions round half away from zero: an item at x 10.5 starts at pixel 11.
QRect ItemRect(const TQelItem *item)
{
    return QRect(int(std::lround(item->X())),
                 int(std::lround(item->Y())),
                 item->PixelWidth(),
                 item->PixelHeight());
}

} // namespace

TDesignDrag::TDesignDrag(TSkinManagers &managers,
                         TWizardState &state,
                         ModernSelection &selection,
                         TSelectionFrame &frame,
                         ModernGeometryPanel &geometry,
                         QObject *parent)
    : QObject(parent)
    , m_managers(managers)
    , m_state(state)
    , m_selection(selection)
    , m_frame(frame)
    , m_geometry(geometry)
{
}

// Mouse tracking delivers moves without a pressed button too, which Hover needs for its cursors.
void TDesignDrag::SetView(QGraphicsView *view)
{
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    m_view = view;
    if (!view)
        return;
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

// Maps into the coordinates of the selection frame's parent, where handles and guides are
// hit-tested.
QPoint TDesignDrag::ToPanel(const QPoint &at) const
{
    return m_view->viewport()->mapTo(m_frame.parentWidget(), at);
}

QPointF TDesignDrag::ToScene(const QPoint &at) const
{
    return m_view->mapToScene(at);
}

// Converts the screen snap distance to scene pixels by the horizontal scale; at scale 2, 8 screen
// pixels become 4. A non-positive scale counts as 1, and the result is at least 1.
int TDesignDrag::SceneTolerance() const
{
    const double scale = m_view ? m_view->transform().m11() : 1.0;
    return std::max(1, int(std::lround(SnapDistance / (scale > 0 ? scale : 1.0))));
}

// An empty rectangle blocks the resize handles and the pending move.
QRect TDesignDrag::SelectedButtonRect() const
{
    const TQelItem *item = m_selection.CurrentItem();
    if (!item || m_selection.CurrentKind() != okFrameButton || !item->isVisible())
        return QRect();
    return ItemRect(item);
}

// The lines are the window edges, the free-space edges and the left, right and centre of each
// other visible button; x 10 with width 21 adds 10, 31 and 20. The dragged button is left out by
// name, so it cannot snap to itself.
TSnapLines TDesignDrag::LinesFor(const QString &except) const
{
    TSnapLines lines;
    const TModernSkinManager *manager = m_managers.Modern;
    if (!manager)
        return lines;
    const int width = TModernSkinManager::WindowWidth;
    const int height = TModernSkinManager::WindowHeight;
    lines.X = { 0, width, manager->LeftFreeSpace(), width - manager->RightFreeSpace() };
    lines.Y = { 0, height, manager->TopFreeSpace(), height - manager->BottomFreeSpace() };
    for (const TModernButtonsList *family : manager->Families()) {
        for (const TQelButton *button : family->Element()) {
            if (!button || !button->isVisible() || button->Name() == except)
                continue;
            const QRect r = ItemRect(button);
            lines.X << r.x() << r.x() + r.width() << r.x() + r.width() / 2;
            lines.Y << r.y() << r.y() + r.height() << r.y() + r.height() / 2;
        }
    }
    return lines;
}

bool TDesignDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_view || watched != m_view->viewport() || !m_managers.Modern)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return Press(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return Move(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return Release();
    default:
        return false;
    }
}

bool TDesignDrag::Press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint at = event->position().toPoint();
    const QPoint panel = ToPanel(at);
    // A handle of the selection first, then a guide, then whatever the
    // preview shows there.
    if (const Qt::Edges edges = m_frame.HandleAt(panel); edges && !SelectedButtonRect().isEmpty()) {
        Begin(TMode::Resize, edges, at);
        return true;
    }
    if (const int guide = m_geometry.GuideNear(panel, SnapDistance); guide >= 0) {
        m_mode = TMode::Guide;
        m_guide = guide;
        m_geometry.PressGuide(guide, panel);
        return true;
    }
    // The press is not swallowed, so the view still selects what lies under it; Move then checks
    // whether that selection is a button under the press.
    m_mode = TMode::Pending;
    m_pressAt = at;
    return false;
}

void TDesignDrag::Begin(TMode mode, Qt::Edges edges, const QPoint &at)
{
    m_mode = mode;
    m_edges = edges;
    m_pressAt = at;
    // The start rectangle and snap lines are taken once, so each step is measured from the press,
    // not from the previous step.
    m_startRect = SelectedButtonRect();
    m_name = m_selection.CurrentName();
    m_lines = LinesFor(m_name);
    // The drag is one command of its own.
    ++m_state.EditRun;
}

bool TDesignDrag::Move(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // With the left button up, any unfinished drag ends as if released, and then only the cursor
    // is updated.
    if (!(event->buttons() & Qt::LeftButton)) {
        if (m_mode != TMode::None)
            Release();
        Hover(at);
        return false;
    }
    switch (m_mode) {
    case TMode::Guide:
        m_geometry.DragGuide(m_guide, ToPanel(at));
        return true;
    case TMode::Pending: {
        // The press selected what lies under it: a frame button under the
        // pointer moves once the pointer has left the press a little (a
        // click that trembles moves nothing). The grabbed point then stays
        // under the pointer.
        const QRect rect = SelectedButtonRect();
        if (rect.isEmpty() || !QRectF(rect).contains(ToScene(m_pressAt))) {
            m_mode = TMode::None;
            return false;
        }
        // Until the pointer passes the threshold, measured from the press, the mode stays Pending
        // and the move is swallowed.
        if ((at - m_pressAt).manhattanLength() < DragThreshold)
            return true;
        Begin(TMode::Move, AllEdges, m_pressAt);
        DragTo(at, event->modifiers() & Qt::AltModifier);
        return true;
    }
    case TMode::Move:
    case TMode::Resize:
        DragTo(at, event->modifiers() & Qt::AltModifier);
        return true;
    default:
        return false;
    }
}

void TDesignDrag::DragTo(const QPoint &at, bool free)
{
    TModernSkinManager *manager = m_managers.Modern;
    if (!manager->ExistsObject(m_name))
        return;
    const QPointF shift = ToScene(at) - ToScene(m_pressAt);
    const int dx = int(std::lround(shift.x()));
    const int dy = int(std::lround(shift.y()));
    // Resizing clamps a moved edge at the opposite one: with left 10, right 40 and the left edge
    // dragged by 50, left becomes min(60, 40) = 40, a width of 1 because QRect's right edge is
    // inclusive.
    QRect rect = m_startRect;
    if (m_mode == TMode::Move) {
        rect.translate(dx, dy);
    } else {
        // Edges never cross: a button keeps at least one pixel.
        if (m_edges & Qt::LeftEdge)
            rect.setLeft(std::min(rect.left() + dx, rect.right()));
        if (m_edges & Qt::RightEdge)
            rect.setRight(std::max(rect.right() + dx, rect.left()));
        if (m_edges & Qt::TopEdge)
            rect.setTop(std::min(rect.top() + dy, rect.bottom()));
        if (m_edges & Qt::BottomEdge)
            rect.setBottom(std::max(rect.bottom() + dy, rect.top()));
    }
    QList<QLineF> shown;
    // Holding Alt turns snapping off and clears the shown lines.
    if (!free) {
        const TSnapped snapped = SnapRect(rect, m_edges, m_lines, SceneTolerance());
        rect = snapped.Rect;
        const double width = TModernSkinManager::WindowWidth;
        const double height = TModernSkinManager::WindowHeight;
        if (snapped.SnappedX)
            shown << QLineF(snapped.X, 0, snapped.X, height);
        if (snapped.SnappedY)
            shown << QLineF(0, snapped.Y, width, snapped.Y);
    }
    m_frame.SetAlignmentLines(shown);
    // Nothing is pushed while the rectangle matches the stored geometry, so moves that round to
    // the same pixels add no commands.
    const TModernButtonsList *family = manager->GetBLof(m_name);
    if (!family
        || QRect(family->GetLeft(m_name),
                 family->GetTop(m_name),
                 family->GetWidth(m_name),
                 family->GetHeight(m_name))
            == rect)
        return;
    // The steps of one drag merge into one command.
    PushSkinCommand(
        manager->UndoStack(),
        NewModernPositionCommand(
            *manager, m_name, rect.x(), rect.y(), rect.width(), rect.height(), m_state.EditRun));
}

bool TDesignDrag::Release()
{
    // The mode is reset first, so a later event never sees a finished drag.
    const TMode mode = std::exchange(m_mode, TMode::None);
    m_frame.SetAlignmentLines({});
    switch (mode) {
    case TMode::Guide:
        m_geometry.ReleaseGuide(m_guide);
        m_guide = -1;
        return true;
    case TMode::Move:
    case TMode::Resize:
        // Raising EditRun again keeps the next drag's commands from merging into this one.
        ++m_state.EditRun;
        // The preview's items hear of the release too (a pressed button
        // looks pressed until then).
        return false;
    default:
        return false;
    }
}

void TDesignDrag::Hover(const QPoint &at)
{
    QWidget *viewport = m_view->viewport();
    const QPoint panel = ToPanel(at);
    // Cursors follow the order that Press uses: resize handle, then guide, then the body of the
    // selected button.
    if (const Qt::Edges edges = m_frame.HandleAt(panel); edges && !SelectedButtonRect().isEmpty())
        viewport->setCursor(ResizeCursor(edges));
    else if (const int guide = m_geometry.GuideNear(panel, SnapDistance); guide >= 0)
        viewport->setCursor(ModernGeometryPanel::GuideCursor(guide));
    else if (const QRect rect = SelectedButtonRect();
             !rect.isEmpty() && QRectF(rect).contains(ToScene(at)))
        viewport->setCursor(Qt::SizeAllCursor);
    else
        viewport->unsetCursor();
}
