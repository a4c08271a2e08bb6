/*
 * Tests the fitting routines and the single-piece drawing step beneath them, DrawImagePart, on
 * small pictures whose expected pixels can be worked out by hand. The helpers build sources with
 * known colours. Letters turns a result into rows of letters, so a layout can be compared as a
 * picture and a failure prints row by row. Fit runs a routine into a blank target of the requested
 * size. The later tests cover single pieces: clipping, clearing, source-over blending, smooth and
 * nearest sampling, and inputs at the edges of the int range.
 */
#include "core/Fitting.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <limits>

namespace {

// BlankImage fills with this by default, so a '.' in an expected layout marks a pixel that no
// piece covered, even when clear is on.
constexpr QRgb Untouched = 0x00000000;
// The tests show this is the value clearing leaves in every pixel of a cleared rectangle.
constexpr QRgb TransparentWhite = 0x00FFFFFF;

// The nine pieces of a source get the letters a..i in reading order
// (a = top-left corner, e = centre, i = bottom-right corner).
QRgb PieceColour(int piece)
{
    // The red channel runs 20, 45, … 220 across pieces 0..8, so no two pieces share a colour. For
    // example, piece 4 (e) is (120, 150, 84), since (60 + 280) % 256 = 84. Every piece is opaque,
    // so smooth stretching inside a piece gives back exactly its colour.
    return qRgb(20 + 25 * piece, 230 - 20 * piece, (60 + 70 * piece) % 256);
}

// A SW x SH source whose nine pieces are each one solid colour.
QImage NinePieceSource(int SW, int SH, int L, int T, int R, int B)
{
    QImage image(SW, SH, QImage::Format_ARGB32);
    for (int y = 0; y < SH; ++y) {
        // The top test comes first, so when T + B exceeds SH the overlapping rows count as top
        // rows. Likewise, on the next line, left wins over right.
        const int row = y < T ? 0 : (y >= SH - B ? 2 : 1);
        for (int x = 0; x < SW; ++x) {
            // With SW 6, L 2 and R 2, columns 0–1 give 0, columns 2–3 give 1 and columns 4–5 give
            // 2.
            const int column = x < L ? 0 : (x >= SW - R ? 2 : 1);
            image.setPixel(x, y, PieceColour(row * 3 + column));
        }
    }
    return image;
}

// A picture with a different colour (and alpha, never 0) in every pixel.
QImage NumberedSource(int width, int height)
{
    // The alpha 1 + n % 255 lies in 1..255, so no pixel is fully transparent. For the sizes used
    // here, the red channel (x * 7) and the green channel (y * 11) differ across every column and
    // every row, so each pixel is unique.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 11 % 256, (x + y) % 256,
                                       1 + (x * 31 + y * 17) % 255));
    }
    return image;
}

QImage BlankImage(int width, int height, QRgb colour = Untouched)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture as rows of letters: a..i for the nine piece colours, '.' for
// untouched pixels, 'w' for transparent white and '?' for anything else.
QStringList Letters(const QImage &image)
{
    // Returns one string per image row, so EXPECT_EQ on two lists shows exactly which row differs.
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QChar letter = '?';
            if (pixel == Untouched)
                letter = '.';
            else if (pixel == TransparentWhite)
                letter = 'w';
            // Piece colours are opaque, so they can never equal Untouched or TransparentWhite. A
            // match here therefore never overrides a '.' or a 'w'.
            for (int piece = 0; piece < 9; ++piece) {
                if (pixel == PieceColour(piece))
                    letter = QChar('a' + piece);
            }
            row += letter;
        }
        rows << row;
    }
    return rows;
}

// The destination is taken by value. When none is given, a Untouched-filled DW x DH image is made,
// so tests can also pass a larger, smaller or coloured destination.
QImage Fit(TFitRoutine routine, const QImage &source, int L, int T, int R, int B, int DW, int DH,
           double opacity, bool fast, bool clear, QImage destination = QImage())
{
    if (destination.isNull())
        destination = BlankImage(DW, DH);
    // The routine takes the source height before its width, the same order the pixel-fingerprint
    // test passes SH and SW.
    routine(source, destination, L, T, R, B, DW, DH, source.height(), source.width(), opacity,
            fast, clear);
    return destination;
}

// ---------------------------------------------------------------------------

TEST(TileCount, FollowsTheZeroRulesAndRoundsUp)
{
    // Cases for the rules: both zero gives 0, a zero divisor gives D, a zero D gives S, and
    // otherwise the quotient is rounded toward positive infinity. For example, 90 / 20 = 4.5 gives
    // 5, -5 / 20 gives 0, 20 / -3 = -6.67 gives -6, and -20 / -3 = 6.67 gives 7.
    struct Case
    {
        int D, S, expected;
    } cases[] = {
        { 0, 0, 0 },
        { 5, 0, 5 },
        { 0, 7, 7 },
        { 90, 20, 5 },
        { 40, 20, 2 },
        { 1, 20, 1 },
        { -5, 20, 0 },
        { 20, -3, -6 },
        { -20, -3, 7 },
        // The one quotient that leaves the int range is held at its edge.
        { std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileCount(c.D, c.S), c.expected) << c.D << " / " << c.S;
}

// Both the method names and the TM_ mode names map to the same function pointers. The lookup is
// case-sensitive, and an unknown name gives nullptr.
TEST(FitRoutineByName, SelectsTheRoutineOfEveryMethodAndMode)
{
    EXPECT_EQ(FitRoutineByName("StretchBoth"), FitStretchBoth);
    EXPECT_EQ(FitRoutineByName("TM_STRECH_ALL"), FitStretchBoth);
    EXPECT_EQ(FitRoutineByName("TileBoth"), FitTileBoth);
    EXPECT_EQ(FitRoutineByName("TM_TILE_ALL"), FitTileBoth);
    EXPECT_EQ(FitRoutineByName("TM_CENTRE"), FitTmCentre);
    EXPECT_EQ(FitRoutineByName("TM_TILE_VERTICAL"), FitTmTileVertical);
    EXPECT_EQ(FitRoutineByName("Solid"), nullptr);
    EXPECT_EQ(FitRoutineByName("stretchboth"), nullptr);
}

// Where every piece lands: a table of layouts, each checked with nearest and
// with smooth sampling (a solid piece stays exactly solid when stretched
// smoothly: no colour bleeds in from its neighbours).
struct LayoutCase
{
    const char *name;
    TFitRoutine routine;
    int L, T, R, B, SW, SH, DW, DH;
    QStringList expected;
};

class FitLayout : public ::testing::TestWithParam<LayoutCase>
{};

// Every layout is drawn with clear on and at full opacity, and it must give identical letters with
// nearest and with smooth sampling.
TEST_P(FitLayout, DrawsEveryPieceWhereItBelongs)
{
    const LayoutCase &c = GetParam();
    const QImage source = NinePieceSource(c.SW, c.SH, c.L, c.T, c.R, c.B);
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "smooth");
        const QImage result = Fit(c.routine, source, c.L, c.T, c.R, c.B, c.DW, c.DH, 1, fast, true);
        EXPECT_EQ(Letters(result), c.expected);
    }
}

// A 6 x 6 source with margins of 2, stretched or tiled into 10 x 8. The corners stay 2 x 2, the
// middle columns become 10 - 4 = 6 wide and the middle rows 8 - 4 = 4 high.
const QStringList FullGrid = {"aabbbbbbcc", "aabbbbbbcc", "ddeeeeeeff", "ddeeeeeeff",
                              "ddeeeeeeff", "ddeeeeeeff", "gghhhhhhii", "gghhhhhhii"};

// Worked layouts from the expectations. TmNone draws the middle once at its source size of 2 x 2
// and leaves a gap. TmCentre puts the 2-pixel middle at columns 4–5 and rows 3–4, centred in the
// space between the margins. In the uneven TileHorz case, 11 - 1 - 3 = 7 middle columns are
// filled. In the 3 x 3 target, the four corners overlap: c overwrites a's second column, and g and
// i overwrite the lower rows.
INSTANTIATE_TEST_SUITE_P(
    Routines, FitLayout,
    ::testing::Values(
        LayoutCase{"StretchBoth", FitStretchBoth, 2, 2, 2, 2, 6, 6, 10, 8, FullGrid},
        LayoutCase{"TileVert", FitTileVert, 2, 2, 2, 2, 6, 6, 10, 8, FullGrid},
        LayoutCase{"TileHorz", FitTileHorz, 2, 2, 2, 2, 6, 6, 10, 8, FullGrid},
        LayoutCase{"TileBoth", FitTileBoth, 2, 2, 2, 2, 6, 6, 10, 8, FullGrid},
        LayoutCase{"TmNone", FitTmNone, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aabb....cc", "aabb....cc", "ddee....ff", "ddee....ff", "..........",
                    "..........", "gghh....ii", "gghh....ii"}},
        LayoutCase{"TmCentre", FitTmCentre, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aa..bb..cc", "aa..bb..cc", "..........", "dd..ee..ff", "dd..ee..ff",
                    "..........", "gg..hh..ii", "gg..hh..ii"}},
        LayoutCase{"TmStrechHorizontal", FitTmStrechHorizontal, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aabbbbbbcc", "aabbbbbbcc", "ddeeeeeeff", "ddeeeeeeff", "..........",
                    "..........", "gghhhhhhii", "gghhhhhhii"}},
        LayoutCase{"TmStrechVertical", FitTmStrechVertical, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aabb....cc", "aabb....cc", "ddee....ff", "ddee....ff", "ddee....ff",
                    "ddee....ff", "gghh....ii", "gghh....ii"}},
        // The tooltip tiling modes leave the centre and the untouched edges transparent.
        LayoutCase{"TmTileHorizontal", FitTmTileHorizontal, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aabbbbbbcc", "aabbbbbbcc", "..........", "..........", "..........",
                    "..........", "gghhhhhhii", "gghhhhhhii"}},
        LayoutCase{"TmTileVertical", FitTmTileVertical, 2, 2, 2, 2, 6, 6, 10, 8,
                   {"aa......cc", "aa......cc", "dd......ff", "dd......ff", "dd......ff",
                    "dd......ff", "gg......ii", "gg......ii"}},
        // Uneven margins: 1, 2, 3, 1 on a 6 x 6 source.
        LayoutCase{"TileHorzUneven", FitTileHorz, 1, 2, 3, 1, 6, 6, 11, 7,
                   {"abbbbbbbccc", "abbbbbbbccc", "deeeeeeefff", "deeeeeeefff", "deeeeeeefff",
                    "deeeeeeefff", "ghhhhhhhiii"}},
        LayoutCase{"StretchBothUneven", FitStretchBoth, 1, 2, 3, 1, 6, 6, 7, 5,
                   {"abbbccc", "abbbccc", "deeefff", "deeefff", "ghhhiii"}},
        LayoutCase{"TmNoneUneven", FitTmNone, 1, 2, 3, 1, 6, 6, 8, 7,
                   {"abb..ccc", "abb..ccc", "dee..fff", "dee..fff", "dee..fff", "........",
                    "ghh..iii"}},
        // Margins larger than the target: the overlapping corners are drawn in order.
        LayoutCase{"StretchBothTinyTarget", FitStretchBoth, 2, 2, 2, 2, 6, 6, 3, 3,
                   {"acc", "gii", "gii"}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// With the target the size of the source, Clear and full opacity, these
// routines give back the source unchanged, whatever the margins.
struct ReproductionCase
{
    const char *name;
    TFitRoutine routine;
};

class SameSize : public ::testing::TestWithParam<ReproductionCase>
{};

// The margin sets include a middle one pixel wide (7, 0, 0, 0), a middle of no height (0, 0, 1, 6)
// and uneven margins. In each case the pieces must fit back together into the source pixel for
// pixel.
TEST_P(SameSize, ReproducesTheSource)
{
    const QImage source = NumberedSource(8, 7);
    const int margins[][4] = {{0, 0, 0, 0}, {2, 3, 1, 4}, {3, 3, 3, 3}, {7, 0, 0, 0},
                              {0, 0, 1, 6}, {4, 2, 4, 5}};
    for (const auto &m : margins) {
        for (bool fast : {true, false}) {
            SCOPED_TRACE(::testing::Message() << m[0] << "," << m[1] << "," << m[2] << ","
                                              << m[3] << (fast ? " fast" : " smooth"));
            const QImage result =
                Fit(GetParam().routine, source, m[0], m[1], m[2], m[3], 8, 7, 1, fast, true);
            // QImage equality also compares the format, so a routine that changed the
            // destination's format would fail here.
            EXPECT_EQ(result, source);
        }
    }
}

// FitTmCentre has its own test below, and the two tooltip tiling modes leave the middle undrawn
// (see the layouts), so only these seven are expected to reproduce the source.
INSTANTIATE_TEST_SUITE_P(
    Routines, SameSize,
    ::testing::Values(ReproductionCase{"StretchBoth", FitStretchBoth},
                      ReproductionCase{"TileVert", FitTileVert},
                      ReproductionCase{"TileHorz", FitTileHorz},
                      ReproductionCase{"TileBoth", FitTileBoth},
                      ReproductionCase{"TmNone", FitTmNone},
                      ReproductionCase{"TmStrechHorizontal", FitTmStrechHorizontal},
                      ReproductionCase{"TmStrechVertical", FitTmStrechVertical}),
    [](const ::testing::TestParamInfo<ReproductionCase> &info) {
        return std::string(info.param.name);
    });

// With margins of 2 and 1, the 4 x 4 middle of an 8 x 6 source is centred at (8 - 4) / 2 = 2 and
// (6 - 4) / 2 = 1. Those are exactly its own offsets, so the output is the source.
TEST(FitTmCentre, ReproducesASymmetricEvenSource)
{
    const QImage source = NumberedSource(8, 6);
    for (bool fast : {true, false})
        EXPECT_EQ(Fit(FitTmCentre, source, 2, 1, 2, 1, 8, 6, 1, fast, true), source);
}

// In each expected row, the 2-pixel corner is followed by 8 untouched pixels, 20 middle pixels,
// another 8 untouched pixels and the right corner: 2 + 8 + 20 + 8 + 2 = 40.
TEST(FitTmCentre, DrawsAnOddMiddleOnePixelNarrowerAroundTheCentre)
{
    // 21-pixel middle (25 - 2 - 2) into a 40-wide target: 20 pixels from 10 to 30.
    const QImage source = NinePieceSource(25, 6, 2, 2, 2, 2);
    const QImage result = Fit(FitTmCentre, source, 2, 2, 2, 2, 40, 8, 1, true, true);
    const QStringList rows = Letters(result);
    EXPECT_EQ(rows[0], "aa........bbbbbbbbbbbbbbbbbbbb........cc");
    EXPECT_EQ(rows[3], "dd........eeeeeeeeeeeeeeeeeeee........ff");
    EXPECT_EQ(rows[7], "gg........hhhhhhhhhhhhhhhhhhhh........ii");
}

// A source two pixels across whose every line along `length` has its own
// colour: rows of a 2 x length picture, or columns of a length x 2 one.
QImage LineNumberedSource(int length, bool rows)
{
    // Line n gets red n * 8, and its two pixels differ in green and blue. Each channel stays
    // within 0..255 only while length is at most 32; the tests use 30.
    QImage image(rows ? 2 : length, rows ? length : 2, QImage::Format_ARGB32);
    for (int n = 0; n < length; ++n) {
        for (int across = 0; across < 2; ++across) {
            const QRgb colour = qRgb(n * 8, across ? 0 : 255 - n * 8, across * 99);
            image.setPixel(rows ? across : n, rows ? n : across, colour);
        }
    }
    return image;
}

// Rows below 25 copy themselves: the top 5 rows plus the first middle tile. After that the 20-row
// middle (30 - 5 - 5) repeats, so row 30 shows source row 5 + (30 - 25) % 20 = 10, and row 94
// shows source row 14. Rows 95..99 take source rows 25..29.
TEST(FitTileVert, RepeatsTheMiddleBandAtSourceHeightUnderTheBottomRow)
{
    // SH 30, T 5, B 5, DH 100: middle rows from 5, 25, 45 ...; the bottom row from 95.
    const QImage source = LineNumberedSource(30, true);
    for (bool fast : {true, false}) {
        const QImage result = Fit(FitTileVert, source, 0, 5, 0, 5, 2, 100, 1, fast, true);
        for (int y = 0; y < 100; ++y) {
            const int expected = y < 25 ? y : (y < 95 ? 5 + (y - 25) % 20 : 25 + (y - 95));
            ASSERT_EQ(result.pixel(0, y), source.pixel(0, expected)) << "row " << y;
            ASSERT_EQ(result.pixel(1, y), source.pixel(1, expected)) << "row " << y;
        }
    }
}

// The horizontal mirror of the previous test: the period is again 30 - 5 - 5 = 20 columns, and the
// right column starts at 100 - 5 = 95.
TEST(FitTileHorz, RepeatsTheMiddleBandAtSourceWidthUnderTheRightColumn)
{
    const QImage source = LineNumberedSource(30, false);
    for (bool fast : {true, false}) {
        const QImage result = Fit(FitTileHorz, source, 5, 0, 5, 0, 100, 2, 1, fast, true);
        for (int x = 0; x < 100; ++x) {
            const int expected = x < 25 ? x : (x < 95 ? 5 + (x - 25) % 20 : 25 + (x - 95));
            ASSERT_EQ(result.pixel(x, 0), source.pixel(expected, 0)) << "column " << x;
            ASSERT_EQ(result.pixel(x, 1), source.pixel(expected, 1)) << "column " << x;
        }
    }
}

// 8 = 2 * 3 + 2 and 5 = 2 * 2 + 1, so the last tile is cut on the right and at the bottom. Because
// tiling starts at the corner, every pixel is the source pixel at (x mod 3, y mod 2).
TEST(FitTileBoth, WithoutMarginsRepeatsTheWholeImageFromTheCorner)
{
    const QImage source = NumberedSource(3, 2);
    for (bool fast : {true, false}) {
        const QImage result = Fit(FitTileBoth, source, 0, 0, 0, 0, 8, 5, 1, fast, true);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(result.pixel(x, y), source.pixel(x % 3, y % 2)) << x << "," << y;
        }
    }
}

// Nearest sampling turns each source pixel into a 2 x 3 block, since 4 / 2 = 2 and 6 / 2 = 3.
TEST(FitStretchBoth, WithoutMarginsScalesTheWholeImage)
{
    const QImage source = NumberedSource(2, 2);
    const QImage result = Fit(FitStretchBoth, source, 0, 0, 0, 0, 4, 6, 1, true, true);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(result.pixel(x, y), source.pixel(x / 2, y / 3)) << x << "," << y;
    }
}

TEST(FitTileBoth, RedrawsTheTopRowInEveryRowWhenTheMiddleHasNoHeight)
{
    // T + B = SH: every row of the loop draws the corner again at the same place.
    QImage source = NinePieceSource(6, 4, 2, 2, 2, 2);
    // A half-transparent corner pixel shows whether the corner is drawn over itself. Cleared, it
    // keeps alpha 128. Layered, alpha builds up: two layers give 192 (see the blend cases), so
    // more than 240 means several overlapping draws. The red stays 200 because a colour blended
    // over itself does not change.
    source.setPixel(0, 0, qRgba(200, 0, 0, 128));
    const QImage cleared = Fit(FitTileBoth, source, 2, 2, 2, 2, 10, 8, 1, true, true);
    EXPECT_EQ(cleared.pixel(0, 0), qRgba(200, 0, 0, 128));
    const QImage layered = Fit(FitTileBoth, source, 2, 2, 2, 2, 10, 8, 1, true, false);
    EXPECT_GT(qAlpha(layered.pixel(0, 0)), 240);
    EXPECT_EQ(qRed(layered.pixel(0, 0)), 200);
}

// Stretching covers the whole 10 x 8 target, so clearing turns all of it to TransparentWhite even
// though nothing is drawn. Without clear, the destination comes back identical.
TEST(Fitting, OpacityZeroDrawsNothingButStillClears)
{
    const QImage source = NinePieceSource(6, 6, 2, 2, 2, 2);
    const QRgb red = qRgb(255, 0, 0);
    // The destination is larger than the target: only the target area is cleared.
    const QImage cleared =
        Fit(FitStretchBoth, source, 2, 2, 2, 2, 10, 8, 0, true, true, BlankImage(12, 9, red));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            const QRgb expected = x < 10 && y < 8 ? TransparentWhite : red;
            ASSERT_EQ(cleared.pixel(x, y), expected) << x << "," << y;
        }
    }
    const QImage kept =
        Fit(FitStretchBoth, source, 2, 2, 2, 2, 10, 8, 0, true, false, BlankImage(12, 9, red));
    EXPECT_EQ(kept, BlankImage(12, 9, red));
}

TEST(Fitting, ClearDecidesWhetherTheEndRowShowsTheTilesUnderIt)
{
    // Translucent source; DH 9 makes the last middle rows run under the bottom row (7..9).
    QImage source = NinePieceSource(6, 6, 2, 2, 2, 2);
    // Keeps each colour and sets its alpha to 0x80, so a layer underneath shows through in the
    // blended alpha.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x)
            source.setPixel(x, y, (source.pixel(x, y) & 0x00FFFFFF) | 0x80000000);
    }
    // The middle band is 6 - 4 = 2 rows, tiled from row 2. The tile at rows 6–7 and the cut tile
    // at row 8 lie under the bottom row, which is drawn at rows 7–8.
    const QImage cleared = Fit(FitTileVert, source, 2, 2, 2, 2, 10, 9, 1, true, true);
    const QImage layered = Fit(FitTileVert, source, 2, 2, 2, 2, 10, 9, 1, true, false);
    for (int x : {0, 5, 9}) {
        for (int y : {7, 8}) {
            // x = 0 falls in the left corner (source column 0), x = 5 in the middle (any of source
            // columns 2–3, which share one colour) and x = 9 in the right corner (source column
            // 5). Row 5 belongs to the bottom piece.
            EXPECT_EQ(cleared.pixel(x, y), source.pixel(x < 2 ? 0 : (x < 8 ? 3 : 5), 5));
            EXPECT_GT(qAlpha(layered.pixel(x, y)), 0x80) << x << "," << y;
        }
    }
    // Above the bottom row both agree: nothing lies under the first middle row.
    EXPECT_EQ(cleared.pixel(4, 3), layered.pixel(4, 3));
}

// ---------------------------------------------------------------------------
// One piece at a time.

QImage OneRow(std::initializer_list<QRgb> pixels)
{
    // Builds a one-pixel-high ARGB32 image from the listed colours, left to right.
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return image;
}

TEST(DrawImagePart, ClipsAtTheDestinationEdgesKeepingTheScale)
{
    const QImage source = OneRow({qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0)});
    QImage destination = BlankImage(4, 1);
    // Twice as wide, starting two pixels left of the image and ending past it.
    DrawImagePart(destination, source, {0, 0, 4, 1}, {-2, 0, 6, 1}, 1, true, true);
    EXPECT_EQ(destination, OneRow({qRgb(2, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(3, 0, 0)}));
}

// A null source draws nothing, but the destination rectangle is still cleared after being clipped
// to 4 x 3. Only x ≥ 2 and y ≥ 1 change.
TEST(DrawImagePart, ClearsOnlyTheClippedDestinationRectangle)
{
    QImage destination = BlankImage(4, 3, qRgb(9, 9, 9));
    DrawImagePart(destination, QImage(), {0, 0, 1, 1}, {2, 1, 10, 10}, 1, true, true);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const QRgb expected = x >= 2 && y >= 1 ? TransparentWhite : qRgb(9, 9, 9);
            EXPECT_EQ(destination.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Each case checks that no source green appears and counts the cleared pixels. A mirrored
// destination skips even the clear. A mirrored or empty source still clears the destination
// rectangle: 4 x 4 = 16 pixels, and 2 x 2 = 4 pixels.
TEST(DrawImagePart, InvertedRectanglesDrawNothing)
{
    const QImage source = BlankImage(4, 4, qRgb(0, 200, 0));
    const QImage before = BlankImage(6, 6, qRgb(9, 9, 9));
    struct Case
    {
        TRectL sourceRect, destinationRect;
        bool clear;
        int clearedPixels;
    } cases[] = {
        {{3, 0, 1, 4}, {0, 0, 4, 4}, false, 0},  // mirrored source: nothing drawn
        {{0, 0, 4, 4}, {4, 0, 0, 4}, true, 0},   // mirrored destination: not even cleared
        {{0, 4, 4, 0}, {0, 0, 4, 4}, true, 16},  // cleared, then nothing drawn
        {{0, 0, 0, 4}, {0, 0, 2, 2}, true, 4},   // empty source
    };
    for (const Case &c : cases) {
        QImage destination = before;
        DrawImagePart(destination, source, c.sourceRect, c.destinationRect, 1, true, c.clear);
        int cleared = 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const QRgb p = destination.pixel(x, y);
                ASSERT_TRUE(p == qRgb(9, 9, 9) || p == TransparentWhite) << x << "," << y;
                cleared += p == TransparentWhite;
            }
        }
        EXPECT_EQ(cleared, c.clearedPixels);
    }
}

// Source columns 4 and 5 lie outside the 4-pixel image, so their destination pixels stay as the
// clear left them. In the enlarged case, pixel 3 must stay fully opaque in smooth sampling too:
// nothing from outside the image blends in at the edge.
TEST(DrawImagePart, SkipsSourcePixelsOutsideTheSourceImage)
{
    const QImage source = OneRow({qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0)});
    for (bool fast : {true, false}) {
        QImage destination = BlankImage(4, 1);
        DrawImagePart(destination, source, {2, 0, 6, 1}, {0, 0, 4, 1}, 1, fast, true);
        EXPECT_EQ(destination,
                  OneRow({qRgb(3, 0, 0), qRgb(4, 0, 0), TransparentWhite, TransparentWhite}));
    }
    // Enlarged twice: the first half of the destination shows the two pixels.
    for (bool fast : {true, false}) {
        QImage destination = BlankImage(8, 1);
        DrawImagePart(destination, source, {2, 0, 6, 1}, {0, 0, 8, 1}, 1, fast, true);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(qAlpha(destination.pixel(x, 0)), x < 4 ? 255 : 0) << x;
        EXPECT_EQ(destination.pixel(7, 0), TransparentWhite);
    }
}

// Worked cases. Red over blue at 0.5 gives red 255 * 128 / 255 = 128 and blue 255 * 127 / 255 =
// 127. Red over transparent keeps full red with alpha 128. Opacity 2.0 acts like 1.0: alpha 100
// over black gives 10 * 100 / 255 ≈ 4. A fully transparent source, or opacity 0, leaves the
// destination alone. Two layers at alpha 128 give alpha 192.
TEST(DrawImagePart, BlendsWithOpacitySourceOver)
{
    struct Case
    {
        QRgb source, destination;
        double opacity;
        QRgb expected;
    } cases[] = {
        {qRgb(255, 0, 0), qRgb(0, 0, 255), 0.5, qRgba(128, 0, 127, 255)},
        {qRgb(255, 0, 0), TransparentWhite, 0.5, qRgba(255, 0, 0, 128)},
        {qRgba(10, 20, 30, 100), qRgb(0, 0, 0), 2.0, qRgba(4, 8, 12, 255)},
        {qRgba(10, 20, 30, 100), Untouched, 1.0, qRgba(10, 20, 30, 100)},
        {qRgba(10, 20, 30, 0), qRgba(1, 2, 3, 4), 1.0, qRgba(1, 2, 3, 4)},
        {qRgb(255, 255, 255), qRgb(0, 0, 0), 0.0, qRgb(0, 0, 0)},
        {qRgba(200, 100, 0, 128), qRgba(0, 100, 200, 128), 1.0, qRgba(134, 100, 66, 192)},
    };
    for (const Case &c : cases) {
        for (bool fast : {true, false}) {
            QImage destination = BlankImage(2, 2, c.destination);
            // One source pixel is enlarged to 2 x 2, so every destination pixel must reach the
            // same blended value in both samplings.
            DrawImagePart(destination, BlankImage(1, 1, c.source), {0, 0, 1, 1}, {0, 0, 2, 2},
                          c.opacity, fast, false);
            EXPECT_EQ(destination, BlankImage(2, 2, c.expected))
                << std::hex << c.source << " over " << c.destination << " at " << c.opacity
                << " gave " << destination.pixel(0, 0);
        }
    }
}

TEST(DrawImagePart, AcceptsOtherSourceFormats)
{
    // The source is premultiplied. The result must stay straight-alpha ARGB32 and carry the colour
    // that a straight-alpha conversion of the source gives.
    const QImage source = BlankImage(1, 1, qRgba(200, 100, 50, 128))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage destination = BlankImage(1, 1);
    DrawImagePart(destination, source, {0, 0, 1, 1}, {0, 0, 1, 1}, 1, true, true);
    EXPECT_EQ(destination.format(), QImage::Format_ARGB32);
    // The colour as the premultiplied picture holds it, in straight alpha.
    EXPECT_EQ(destination.pixel(0, 0), source.convertToFormat(QImage::Format_ARGB32).pixel(0, 0));
    EXPECT_EQ(qAlpha(destination.pixel(0, 0)), 128);
}

// Destination centres map to source positions -0.25, 0.25, 0.75 and 1.25. Positions beyond the
// ends take the edge pixel, so the values are 0, 0.25 * 255 ≈ 64, 0.75 * 255 ≈ 191 and 255.
// Nearest sampling instead gives two black and two white pixels.
TEST(DrawImagePart, SmoothEnlargingInterpolatesBetweenPixelCentres)
{
    const QImage source = OneRow({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    QImage smooth = BlankImage(4, 1);
    DrawImagePart(smooth, source, {0, 0, 2, 1}, {0, 0, 4, 1}, 1, false, true);
    EXPECT_EQ(smooth, OneRow({qRgb(0, 0, 0), qRgb(64, 64, 64), qRgb(191, 191, 191),
                              qRgb(255, 255, 255)}));
    QImage fast = BlankImage(4, 1);
    DrawImagePart(fast, source, {0, 0, 2, 1}, {0, 0, 4, 1}, 1, true, true);
    EXPECT_EQ(fast, OneRow({qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255),
                            qRgb(255, 255, 255)}));
}

TEST(DrawImagePart, SmoothEnlargingInterpolatesInBothDirections)
{
    QImage checker(2, 2, QImage::Format_ARGB32);
    checker.setPixel(0, 0, qRgb(0, 0, 0));
    checker.setPixel(1, 0, qRgb(255, 255, 255));
    checker.setPixel(0, 1, qRgb(255, 255, 255));
    checker.setPixel(1, 1, qRgb(0, 0, 0));
    QImage destination = BlankImage(4, 4);
    DrawImagePart(destination, checker, {0, 0, 2, 2}, {0, 0, 4, 4}, 1, false, true);
    // For example, pixel (1, 1) samples at (0.25, 0.25). Its rows interpolate to 63.75 and 191.25,
    // and 0.75 * 63.75 + 0.25 * 191.25 ≈ 96.
    const int expected[4][4] = {
        {0, 64, 191, 255}, {64, 96, 159, 191}, {191, 159, 96, 64}, {255, 191, 64, 0}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int v = expected[y][x];
            EXPECT_EQ(destination.pixel(x, y), qRgb(v, v, v)) << x << "," << y;
        }
    }
}

// Each destination pixel covers one black and one white stripe. Smooth sampling averages them to
// about 128; the two edge pixels are not checked. Nearest sampling picks the centres 1, 3, 5 and
// 7, which are all white.
TEST(DrawImagePart, SmoothShrinkingAveragesInsteadOfPicking)
{
    QImage stripes(8, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x)
        stripes.setPixel(x, 0, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage smooth = BlankImage(4, 1);
    DrawImagePart(smooth, stripes, {0, 0, 8, 1}, {0, 0, 4, 1}, 1, false, true);
    for (int x = 1; x < 3; ++x)
        EXPECT_NEAR(qRed(smooth.pixel(x, 0)), 128, 2) << x;
    QImage fast = BlankImage(4, 1);
    DrawImagePart(fast, stripes, {0, 0, 8, 1}, {0, 0, 4, 1}, 1, true, true);
    EXPECT_EQ(fast, BlankImage(4, 1, qRgb(255, 255, 255)));
}

// The alpha follows the interpolation (64, then 191), but the red stays 255 because the
// transparent pixel carries no weight in the colour.
TEST(DrawImagePart, SmoothSamplingWeighsTranslucentPixelsByTheirAlpha)
{
    // A transparent neighbour must not darken an opaque pixel's colour.
    const QImage source = OneRow({qRgba(0, 0, 0, 0), qRgb(255, 0, 0)});
    QImage destination = BlankImage(4, 1);
    DrawImagePart(destination, source, {0, 0, 2, 1}, {0, 0, 4, 1}, 1, false, true);
    EXPECT_EQ(destination.pixel(1, 0), qRgba(255, 0, 0, 64));
    EXPECT_EQ(destination.pixel(2, 0), qRgba(255, 0, 0, 191));
}

// Margins come from skin files: absurd ones must neither hang nor crash nor
// draw outside the picture.
TEST(Fitting, SurvivesAbsurdMargins)
{
    const TFitRoutine routines[] = {FitStretchBoth, FitTileVert,         FitTileHorz,
                                    FitTileBoth,    FitTmNone,           FitTmCentre,
                                    FitTmStrechHorizontal, FitTmStrechVertical,
                                    FitTmTileHorizontal,   FitTmTileVertical};
    // Adding two such margins overflows int, and negating the negative ones flips their signs. The
    // test only requires that each call returns and leaves the destination's size and format as
    // they were.
    const int big = 2000000000;
    const int margins[][4] = {{big, big, big, big},    {-big, -big, -big, -big},
                              {big, -big, -big, big},  {-big, 0, big, 0},
                              {0, 16, 0, 16},          {40, 40, 0, 0}};
    const QImage source = NumberedSource(32, 32);
    for (TFitRoutine routine : routines) {
        for (const auto &m : margins) {
            for (bool fast : {true, false}) {
                for (bool clear : {true, false}) {
                    QImage destination = BlankImage(23, 17);
                    routine(source, destination, m[0], m[1], m[2], m[3], 23, 17, 32, 32, 0.5,
                            fast, clear);
                    ASSERT_EQ(destination.size(), QSize(23, 17));
                    ASSERT_EQ(destination.format(), QImage::Format_ARGB32);
                }
            }
        }
    }
}

// right - left here is 4294967295, more than int can hold, so the width must come back as a 64-bit
// value.
TEST(TRectL, WidthAndHeightOfTheWidestRectangleDoNotWrap)
{
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    const TRectL widest { low, low, high, high };
    EXPECT_EQ(widest.Width(), qint64(4294967295));
    EXPECT_EQ(widest.Height(), qint64(4294967295));
    EXPECT_FALSE(widest.IsEmpty());
}

// A piece stretched over the whole int range: the destination's pixel 0 is
// its middle, so it shows the middle of the source (column 1 of 0..1).
TEST(DrawImagePart, APieceAcrossTheWholeIntRangeSamplesItsMiddle)
{
    // The destination rectangle is 4294967295 wide. Destination pixel 0 has its centre
    // 2147483648.5 in from the left, just past half the width, so it maps to source column 2 *
    // 0.5000000001 ≈ 1.
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    const QImage source = NumberedSource(2, 1);
    QImage destination = BlankImage(1, 1);
    DrawImagePart(destination, source, { 0, 0, 2, 1 }, { low, 0, high, 1 }, 1, true, true);
    EXPECT_EQ(destination.pixel(0, 0), source.pixel(1, 0));
}

TEST(DrawImagePart, ShrinksAHugeSourceRectangleQuickly)
{
    const QImage source = NumberedSource(8, 8);
    // Each destination pixel spans 2e9 source columns. The smooth case finishes in reasonable time
    // only if averaging does not visit every one of them.
    for (bool fast : {true, false}) {
        QImage destination = BlankImage(2, 2);
        DrawImagePart(destination, source, {-2000000000, 0, 2000000000, 8}, {0, 0, 2, 2}, 1, fast,
                      true);
        // The pixel centres sample the rectangle at -1e9 and 1e9, far from
        // the 8 pixels of the image: the cleared rectangle stays empty.
        EXPECT_EQ(destination, BlankImage(2, 2, TransparentWhite));
    }
}

// A 7 x 5 destination must hold exactly the top-left part of the 13 x 11 drawing, so clipping must
// not shift where pieces sample the source, at partial opacity and in both samplings.
TEST(Fitting, ClipsPiecesAtTheDestinationEdges)
{
    const QImage source = NumberedSource(6, 6);
    for (bool fast : {true, false}) {
        const QImage full = Fit(FitStretchBoth, source, 2, 2, 2, 2, 13, 11, 0.7, fast, true);
        const QImage part = Fit(FitStretchBoth, source, 2, 2, 2, 2, 13, 11, 0.7, fast, true,
                                BlankImage(7, 5));
        EXPECT_EQ(part, full.copy(0, 0, 7, 5));
    }
}

} // namespace
