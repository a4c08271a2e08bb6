#pragma once

#include <QList>
#include <QRect>

// Snapping of a rectangle dragged in the preview window (window pixels):
// its moving edges, and for a move its centre, come to the nearest line
// within a tolerance, on each axis separately.
//
//     TSnapLines lines;
//     lines.X = { 0, 230, 5, 225 };    // window edges and margins
//     const TSnapped s = SnapRect(QRect(7, 40, 16, 16), AllEdges, lines, 4);
//     // s.Rect.x() == 5, *s.X == 5
struct TSnapLines
{
    QList<int> X; // vertical lines
    QList<int> Y; // horizontal lines
};

struct TSnapped
{
    QRect Rect;
    bool SnappedX = false;
    bool SnappedY = false;
    int X = 0; // the vertical line the rectangle met, when SnappedX
    int Y = 0; // the horizontal line, when SnappedY
};

constexpr Qt::Edges AllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// `moving` says which edges the drag moves: all four for a move (the
// rectangle keeps its size and its centre may snap too), one or two for a
// resize (the others stay; the size never falls below 1). A line nearer
// than `tolerance` (inclusive) wins; the nearest of several.
TSnapped SnapRect(const QRect &rect, Qt::Edges moving, const TSnapLines &lines, int tolerance);
