#pragma once

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QWidget>

class QGraphicsView;
class TQelItem;

// A dashed frame around the selected object in the preview, so that an
// object without a picture yet (a new frame button) can be seen and grabbed.
// A frame that can be resized carries eight handles, and while a drag snaps
// the frame shows the lines it snapped to. It lies over the preview panel
// and lets the mouse through (the design view's drag asks it where its
// handles are); it is never part of the scene, so a captured preview picture
// does not show it.
class TSelectionFrame : public QWidget
{
    Q_OBJECT
public:
    // The side of a handle's square, in screen pixels.
    static constexpr int HandleSize = 7;

    explicit TSelectionFrame(QWidget *desktop);

    void SetView(QGraphicsView *view);
    // Frames these items (none: no frame).
    void Follow(const QList<TQelItem *> &items);
    // The framed rectangle in the panel's coordinates (empty: none shown).
    QRect FramedRect() const;

    // Whether the frame shows its eight resize handles.
    void SetResizable(bool resizable);
    // The edges a handle at `point` (the panel's coordinates) moves: two for
    // a corner, one for a side, none away from the handles.
    Qt::Edges HandleAt(const QPoint &point) const;
    // The squares of the handles with the edges each moves.
    QList<QPair<QRect, Qt::Edges>> Handles() const;

    // Thin lines across the preview (scene coordinates) that show what a
    // dragged frame lines up with; none hides them.
    void SetAlignmentLines(const QList<QLineF> &lines);
    const QList<QLineF> &AlignmentLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint FromScene(const QPointF &point) const;

    QPointer<QGraphicsView> m_view;
    QList<QPointer<TQelItem>> m_items;
    bool m_resizable = false;
    QList<QLineF> m_lines;
};
