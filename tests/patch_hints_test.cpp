// Bad-patch hints of the stretch dialog.

#include "core/PatchHints.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A 30 x 20 picture, flat grey, with margins 5 on every side.
QImage Flat()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

// The centre (5..24 x 5..14) runs from dark to light, left to right.
QImage CentreGradient()
{
    QImage image = Flat();
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 25; ++x)
            image.setPixel(x, y, qRgb(10 * x, 10 * x, 10 * x));
    return image;
}

const QRect Centre(5, 5, 20, 10);

} // namespace

TEST(PatchHints, AFlatBandGivesNoHintWhateverTheMethod)
{
    for (const QString method : { u"StretchBoth"_s,
                                  u"TileBoth"_s,
                                  u"TileVert"_s,
                                  u"TileHorz"_s,
                                  u"TM_STRECH_ALL"_s,
                                  u"TM_TILE_VERTICAL"_s }) {
        EXPECT_TRUE(FindPatchHints(Flat(), 5, 5, 5, 5, method).isEmpty()) << method.toStdString();
    }
}

TEST(PatchHints, AGradientIsFlaggedWhereItIsStretchedAlongItAndWhereItsTilesMeet)
{
    const QImage image = CentreGradient();
    // Stretched across: smeared.
    EXPECT_EQ(FindPatchHints(image, 5, 5, 5, 5, u"StretchBoth"_s),
              QList<TPatchHint>({ { TPatchHintKind::StretchedBandVaries, Centre } }));
    // Stretched only down (TileHorz tiles across): the ends of the tiles differ.
    EXPECT_EQ(FindPatchHints(image, 5, 5, 5, 5, u"TileHorz"_s),
              QList<TPatchHint>({ { TPatchHintKind::TiledBandSeam, Centre } }));
    // Tiled down only, stretched across: smeared again.
    EXPECT_EQ(FindPatchHints(image, 5, 5, 5, 5, u"TileVert"_s),
              QList<TPatchHint>({ { TPatchHintKind::StretchedBandVaries, Centre } }));
    // Drawn at source size: nothing to say.
    EXPECT_TRUE(FindPatchHints(image, 5, 5, 5, 5, u"TM_NONE"_s).isEmpty());
    EXPECT_TRUE(FindPatchHints(image, 5, 5, 5, 5, u"Solid"_s).isEmpty());
}

TEST(PatchHints, SmallNoiseStaysQuietAndTransparentPixelsOfAnyColourAreAlike)
{
    QImage image = Flat();
    image.setPixel(12, 8, qRgb(131, 126, 128)); // within the tolerance
    EXPECT_TRUE(FindPatchHints(image, 5, 5, 5, 5, u"StretchBoth"_s).isEmpty());

    QImage clear(10, 10, QImage::Format_ARGB32);
    clear.fill(qRgba(255, 0, 0, 0));
    clear.setPixel(4, 4, qRgba(0, 0, 255, 0));
    EXPECT_TRUE(FindPatchHints(clear, 2, 2, 2, 2, u"StretchBoth"_s).isEmpty());
}

TEST(PatchHints, MarginsBeyondTheImageAreFlagged)
{
    const QList<TPatchHint> hints = FindPatchHints(Flat(), 20, 0, 11, 21, u"StretchBoth"_s);
    EXPECT_EQ(hints,
              QList<TPatchHint>({ { TPatchHintKind::MarginsTooWide, QRect(0, 0, 30, 20) },
                                  { TPatchHintKind::MarginsTooHigh, QRect(0, 0, 30, 20) } }));
    // Margins that just fill the image are fine.
    EXPECT_TRUE(FindPatchHints(Flat(), 15, 10, 15, 10, u"StretchBoth"_s).isEmpty());
}
