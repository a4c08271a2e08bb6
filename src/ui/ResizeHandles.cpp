/*
 * Builds the eight resize handles around a rectangle, finds the handle under a point and picks the
 * cursor for a handle's edges. ResizeHandles lists the sides first and the corners last,
 * ResizeHandleAt searches that list from its end so that a corner wins where squares overlap, and
 * ResizeCursor turns the edges of the handle that was hit into a cursor shape.
 */
#include "ResizeHandles.h"

TResizeHandles ResizeHandles(const QRect &framed, int side)
{
    const int left = framed.left();
    const int right = framed.right();
    const int top = framed.top();
    const int bottom = framed.bottom();
    // right() and bottom() are the last pixels inside, so for a 21 by 11 rectangle at (10,10)
    // right is 30 and middleX is 20; with side 7 each square spans its centre minus 3 to plus 3.
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    const auto square
        = [side](int x, int y) { return QRect(x - side / 2, y - side / 2, side, side); };
    return {
        { square(middleX, top), Qt::TopEdge },
        { square(middleX, bottom), Qt::BottomEdge },
        { square(left, middleY), Qt::LeftEdge },
        { square(right, middleY), Qt::RightEdge },
        { square(left, top), Qt::TopEdge | Qt::LeftEdge },
        { square(right, top), Qt::TopEdge | Qt::RightEdge },
        { square(left, bottom), Qt::BottomEdge | Qt::LeftEdge },
        { square(right, bottom), Qt::BottomEdge | Qt::RightEdge },
    };
}

Qt::Edges ResizeHandleAt(const TResizeHandles &handles, const QPoint &point)
{
    for (auto it = handles.crbegin(); it != handles.crend(); ++it) {
        if (it->first.contains(point))
            return it->second;
    }
    return {};
}

Qt::CursorShape ResizeCursor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right give the same answer for left and top, which is the falling
        // diagonal; top-right and bottom-left differ.
        const bool falling = bool(edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}
