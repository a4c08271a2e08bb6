#pragma once

#include <QImage>
#include <QString>

// Image fitting: one source picture fitted into a target rectangle with four
// fixed margins that cut it into nine pieces (corners, edges, centre), each
// stretched or tiled the way the messenger's plug-ins draw skins.

// A rectangle as (left, top, right, bottom); right and bottom lie outside it.
// A rectangle whose right is not past its left (or bottom past its top) is empty.
struct TRectL
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // In 64 bits: a rectangle from far left to far right is wider than an int.
    qint64 Width() const { return qint64(Right) - Left; }
    qint64 Height() const { return qint64(Bottom) - Top; }
    bool operator==(const TRectL &) const = default;
};

// Draws one piece: the source rectangle scaled into the destination
// rectangle. With Clear the destination rectangle (clipped to the image) is
// first replaced by transparent white. Opacity multiplies the source alpha;
// Fast picks nearest-neighbour sampling, otherwise smooth interpolation.
void DrawImagePart(QImage &destination, const QImage &source, const TRectL &sourceRect,
                   const TRectL &destinationRect, double opacity, bool fast, bool clear);

// How many tiles of source length S cover the destination length D.
int TileCount(int D, int S);

// Every routine takes the same inputs; Source is consumed.
using TFitRoutine = void (*)(QImage source, QImage &destination, int L, int T, int R, int B,
                             int DW, int DH, int SH, int SW, double opacity, bool fast, bool clear);

void FitStretchBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                    int DH, int SH, int SW, double opacity, bool fast, bool clear);
void FitTileVert(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear);
void FitTileHorz(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear);
void FitTileBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear);
void FitTmNone(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
               int SH, int SW, double opacity, bool fast, bool clear);
void FitTmCentre(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear);
void FitTmStrechHorizontal(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                           int DH, int SH, int SW, double opacity, bool fast, bool clear);
void FitTmStrechVertical(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                         int DH, int SH, int SW, double opacity, bool fast, bool clear);
void FitTmTileHorizontal(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                         int DH, int SH, int SW, double opacity, bool fast, bool clear);
void FitTmTileVertical(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                       int DH, int SH, int SW, double opacity, bool fast, bool clear);

// The routine that a contact-list stretch method ("StretchBoth", "TileVert",
// "TileHorz", "TileBoth") or a tooltip mode ("TM_NONE", "TM_CENTRE", ...)
// selects; nullptr for any other name.
TFitRoutine FitRoutineByName(const QString &name);
