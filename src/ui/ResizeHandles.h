#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>

// The eight square handles around a rectangle that a drag resizes it by, as
// the design view's selection frame and the stretch dialog's fragment show
// them: each with the edges it moves.
using TResizeHandles = QList<QPair<QRect, Qt::Edges>>;

// The handles centred on the edges' middles and the corners of `framed`,
// `side` pixels square. Corners come last: where handles overlap on a small
// rectangle, a corner wins.
TResizeHandles ResizeHandles(const QRect &framed, int side);
// The edges of the handle under `point` (the last one listed wins), or none.
Qt::Edges ResizeHandleAt(const TResizeHandles &handles, const QPoint &point);
// The cursor that shows which way a handle moves.
Qt::CursorShape ResizeCursor(Qt::Edges edges);
