#include "DragSnap.h"

#include <cstdlib>
#include <optional>

namespace {

// One axis: the nearest line to any of the candidates, as the shift that
// brings that candidate onto it.
struct TAxisSnap
{
    int Shift = 0;
    int Line = 0;
    int Candidate = -1; // index into the candidates; -1: nothing near
};

TAxisSnap Nearest(const QList<int> &candidates, const QList<int> &lines, int tolerance)
{
    TAxisSnap best;
    int bestDistance = tolerance + 1;
    for (int c = 0; c < candidates.size(); ++c) {
        for (int line : lines) {
            const int distance = std::abs(line - candidates[c]);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = { line - candidates[c], line, c };
            }
        }
    }
    return best;
}

// One axis of the rectangle, from `start` with `size`, whose low edge, high
// edge or both move; the snapped start and size.
struct TSpan
{
    int Start;
    int Size;
};

std::optional<TAxisSnap>
SnapSpan(TSpan &span, bool low, bool high, const QList<int> &lines, int tolerance)
{
    if (!low && !high)
        return std::nullopt;
    const int end = span.Start + span.Size;
    if (low && high) {
        const TAxisSnap snap
            = Nearest({ span.Start, end, span.Start + span.Size / 2 }, lines, tolerance);
        if (snap.Candidate < 0)
            return std::nullopt;
        span.Start += snap.Shift;
        return snap;
    }
    const TAxisSnap snap = Nearest({ low ? span.Start : end }, lines, tolerance);
    if (snap.Candidate < 0)
        return std::nullopt;
    if (low) {
        const int start = std::min(snap.Line, end - 1);
        span.Size = end - start;
        span.Start = start;
    } else {
        span.Size = std::max(snap.Line - span.Start, 1);
    }
    return snap;
}

} // namespace

TSnapped SnapRect(const QRect &rect, Qt::Edges moving, const TSnapLines &lines, int tolerance)
{
    TSnapped snapped;
    TSpan x { rect.x(), rect.width() };
    TSpan y { rect.y(), rect.height() };
    if (const auto snap
        = SnapSpan(x, moving & Qt::LeftEdge, moving & Qt::RightEdge, lines.X, tolerance)) {
        snapped.SnappedX = true;
        snapped.X = snap->Line;
    }
    if (const auto snap
        = SnapSpan(y, moving & Qt::TopEdge, moving & Qt::BottomEdge, lines.Y, tolerance)) {
        snapped.SnappedY = true;
        snapped.Y = snap->Line;
    }
    snapped.Rect = QRect(x.Start, y.Start, x.Size, y.Size);
    return snapped;
}
