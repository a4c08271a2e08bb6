#pragma once

#include <QtGlobal>

#include <algorithm>

// Positions and sizes that skin and settings files set reach the previews'
// layouts and picture allocations only through these bounds, so that no
// number in a file can overflow the arithmetic or ask for gigabytes. The
// model keeps the file's own value and writes it back unchanged; only what
// is laid out and drawn is bounded.

// Positions, margins, paddings and indents: far beyond both previews (the
// 230 x 460 contact-list window, the 400 x 250 tooltip), yet small enough
// that sums and differences of a few of them stay well inside an int.
constexpr int MaxPreviewOffset = 1024;
// The side of one preview item, and so of the picture drawn for it: no item
// can show more than the longer side of the larger preview.
constexpr int MaxPreviewExtent = 460;

inline int BoundedOffset(qint64 value)
{
    return int(std::clamp<qint64>(value, -MaxPreviewOffset, MaxPreviewOffset));
}

inline int BoundedExtent(qint64 value)
{
    return int(std::clamp<qint64>(value, -MaxPreviewExtent, MaxPreviewExtent));
}
