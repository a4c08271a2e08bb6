// The fitting routines draw exactly the pixels they drew before they were
// made faster: every routine, in both samplings, cleared and blended, at
// full and partial opacity, over a table of geometries (regular margins,
// none, odd sizes, margins beyond the source or the target, shrinking, a
// middle of no size) and two sources (translucent and opaque). The
// fingerprints below were taken from the straightforward piece-by-piece
// drawing.

#include "core/Fitting.h"

#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct TGeometry
{
    int SW, SH, L, T, R, B, DW, DH;
};

const TGeometry Geometries[] = {
    { 32, 32, 8, 8, 8, 8, 230, 460 }, // the contact-list preview
    { 32, 32, 8, 8, 8, 8, 400, 250 }, // the tooltip preview
    { 32, 32, 0, 0, 0, 0, 50, 70 }, // no margins
    { 31, 29, 3, 5, 7, 2, 61, 37 }, // odd sizes
    { 32, 32, 20, 20, 20, 20, 30, 30 }, // margins beyond the target and the source
    { 32, 32, 20, 2, 20, 2, 100, 50 }, // left and right beyond the source
    { 32, 32, 4, 4, 4, 4, 16, 12 }, // shrinking
    { 32, 32, 5, 6, 7, 8, 32, 32 }, // the source's own size
    { 64, 64, 2, 2, 2, 2, 10, 9 }, // shrinking a lot
    { 1, 1, 0, 0, 0, 0, 40, 40 }, // one pixel
    { 32, 32, 16, 8, 16, 8, 80, 80 }, // a middle column of no width
    { 30, 20, 4, 3, 5, 2, 290, 210 }, // the stretch dialog's preview
    { 10, 10, 0, 0, 0, 0, 95, 37 }, // whole-picture tiles cut at both ends
    { 10, 12, 3, 0, 0, 4, 7, 30 }, // a target narrower than one tile
    { 12, 10, 0, 2, 5, 0, 100, 9 }, // a target lower than one tile
    { 16, 16, 4, 4, 4, 4, 8, 8 }, // a target of margins only
    { 9, 9, 2, 3, 3, 2, 61, 65 }, // margins of different sizes, tiles cut
};

// Every pixel a different colour, alpha never 0 but often below 255.
QImage Translucent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x,
                y,
                qRgba(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256, 1 + (x * 31 + y * 17) % 255));
    return image;
}

// Opaque gradients with some sharp steps.
QImage Opaque(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x,
                           y,
                           qRgb(x * 255 / std::max(width - 1, 1),
                                (x / 3 + y / 2) % 2 ? 40 : 200,
                                y * 255 / std::max(height - 1, 1)));
    return image;
}

// What the destination holds before: translucent stripes.
QImage Backdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 3 ? qRgba(250, 10, 10, 90) : qRgba(0, 0, 0, 0));
    return image;
}

// The fingerprint of every drawing of one routine in one sampling.
QByteArray Fingerprint(TFitRoutine routine, bool fast)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const TGeometry &g : Geometries) {
        for (const QImage &source : { Translucent(g.SW, g.SH), Opaque(g.SW, g.SH) }) {
            for (bool clear : { true, false }) {
                for (double opacity : { 1.0, 0.6 }) {
                    QImage target = Backdrop(g.DW, g.DH);
                    routine(source,
                            target,
                            g.L,
                            g.T,
                            g.R,
                            g.B,
                            g.DW,
                            g.DH,
                            g.SH,
                            g.SW,
                            opacity,
                            fast,
                            clear);
                    for (int y = 0; y < target.height(); ++y)
                        hash.addData(QByteArrayView(target.constScanLine(y), target.width() * 4));
                }
            }
        }
    }
    return hash.result().toHex().left(16);
}

} // namespace

TEST(FittingPixels, EveryRoutineDrawsThePixelsItDrewBefore)
{
    struct TExpected
    {
        const char *Name;
        const char *Fast;
        const char *Smooth;
    };
    const TExpected expected[] = {
        { "StretchBoth", "ae48ecdad58c86b4", "0ed63e546942f31d" },
        { "TileVert", "902991336b9a8fc6", "e1a1d1c66adcfcef" },
        { "TileHorz", "3c2d6204077abbd1", "4a6b378f154e98ac" },
        { "TileBoth", "c1832dae23be5b87", "c1832dae23be5b87" },
        { "TM_NONE", "f965a98dcb121638", "f965a98dcb121638" },
        { "TM_CENTRE", "9ee90b4a1551ec79", "4fabf80fb6857b64" },
        { "TM_STRECH_HORIZONTAL", "0278f11509ff50c6", "46d97a6ab9b56c7d" },
        { "TM_STRECH_VERTICAL", "8bed98520d50df47", "d9bc1ce7127e6b2d" },
        { "TM_TILE_HORIZONTAL", "76b3819e7e23f443", "76b3819e7e23f443" },
        { "TM_TILE_VERTICAL", "1fcd74bbab5c98b3", "1fcd74bbab5c98b3" },
    };
    for (const TExpected &e : expected) {
        SCOPED_TRACE(e.Name);
        const TFitRoutine routine = FitRoutineByName(QLatin1String(e.Name));
        ASSERT_TRUE(routine);
        EXPECT_EQ(Fingerprint(routine, true).toStdString(), e.Fast);
        EXPECT_EQ(Fingerprint(routine, false).toStdString(), e.Smooth);
    }
}
