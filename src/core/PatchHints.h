#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Hints about a nine-piece picture that will not fit well: the stretch
// dialog outlines each area in the source image with a short explanation.
enum class TPatchHintKind {
    StretchedBandVaries, // a stretched band whose pixels change along the stretch: it smears
    TiledBandSeam, // a tiled band whose first and last row or column differ: a seam
    MarginsTooWide, // left + right margins exceed the image's width
    MarginsTooHigh, // top + bottom margins exceed the image's height
};

struct TPatchHint
{
    TPatchHintKind Kind;
    QRect Area; // in source pixels

    bool operator==(const TPatchHint &) const = default;
};

// The channel difference (alpha and premultiplied colour) up to which two
// pixels count as the same: JPEG noise and dithering stay quiet.
constexpr int PatchHintTolerance = 6;

// The hints for a picture fitted by `method` (a contact-list method or a
// tooltip mode) with margins L, T, R, B. Only the bands that the method
// stretches or tiles are looked at, along the axis it treats them; a method
// that draws everything at source size, "Solid" or an unknown name gives
// only the margin hints.
QList<TPatchHint> FindPatchHints(const QImage &image,
                                 int L,
                                 int T,
                                 int R,
                                 int B,
                                 const QString &method,
                                 int tolerance = PatchHintTolerance);
