// The stretch dialog's preview engine: what it draws for each kind of record,
// its size rules and the two lists it fills.

#include "TestFiles.h"
#include "TestSupport.h"

#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/StrechProcessor.h"
#include "core/TextCodec.h"
#include "i18n/Translation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::SolidImage;
using testsupport::WritePng;

namespace {

// Alpha zero over white colour channels: what the tests expect in a preview that was cleared or
// that a record did not draw.
constexpr QRgb TransparentWhite = 0x00FFFFFF;

// Every pixel of the picture equals `colour`.
bool AllPixels(const QImage &picture, QRgb colour)
{
    // Every pixel is checked first, and a null picture then gives false, so an empty image never
    // counts as one colour even though the loops run zero times.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != colour)
                return false;
    return !picture.isNull();
}

// Each test gets its own temporary work folder and a processor whose result is 40 x 30, so the
// size checks below rely on SetUp.
class StrechProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Records name their files relative to this folder, which is where the tests write their
        // pictures.
        processor.SetWorkDir(dir.path() + u'/');
        // The 40 x 30 result is much smaller than the 290 x 210 preview, which leaves background
        // showing beyond it.
        processor.SetNewSize(40, 30);
    }

    // Builds a record with only the file, the method and the alpha set; the default alpha of 255
    // is fully opaque.
    TParametrs Image(const QString &file, const QString &method, int alpha = 255)
    {
        TParametrs p;
        p.FileName = file;
        p.StrethMethod = method;
        p.Alpha = quint16(alpha);
        return p;
    }

    QTemporaryDir dir;
    // The background picture is looked up from the program path given here, which is the test
    // executable itself.
    TQELRealTimeStrechProcessor processor { TQELRealTimeStrechProcessor::PreviewWidth,
                                            TQELRealTimeStrechProcessor::PreviewHeight,
                                            QCoreApplication::applicationFilePath() };
};

} // namespace

TEST_F(StrechProcessorTest, CreationBuildsBackgroundAndViewerOverIt)
{
    // The preview constants give 290 x 210, the same size the second processor below receives
    // directly.
    EXPECT_EQ(processor.MainRender()->Width(), 290);
    EXPECT_EQ(processor.MainRender()->Height(), 210);
    EXPECT_FALSE(processor.BG()->Bitmap().isNull()); // Resource/Qel_Strech.jpg beside the tests
    // The result stands over the background.
    TParametrs solid;
    solid.ColorSolid = true;
    solid.StrethMethod = u"Solid"_s;
    // Color keeps red in its low byte, so 0xFF0000 draws as qRgb(0, 0, 255).
    solid.Color = 0xFF0000; // blue
    processor.SetStruct(solid);
    const QImage scene = processor.MainRender()->RenderToImage();
    EXPECT_EQ(scene.pixel(5, 5), qRgb(0, 0, 255));
    // Pixel (100, 100) lies outside the 40 x 30 result, so it shows the background.
    EXPECT_NE(scene.pixel(100, 100), qRgb(0, 0, 255)); // beyond the 40 x 30 result
    // A new processor starts without high rendering and draws for the contact-list kind.
    EXPECT_FALSE(processor.HighRender());
    EXPECT_EQ(processor.RenderFor(), QEL_Modern);

    // Without the program's picture the background stays empty.
    TQELRealTimeStrechProcessor elsewhere(290, 210, dir.filePath(u"nowhere/tavrelle"_s));
    EXPECT_TRUE(elsewhere.BG()->Bitmap().isNull());
}

// A record naming "none.png" counts as no image: Render reports Cleared and the picture becomes a
// transparent 40 x 30, although that file exists and decodes.
TEST_F(StrechProcessorTest, NoImageClearsEvenWhenAFileNamedNoneExists)
{
    WritePng(dir.path(), u"none.png"_s, SolidImage(4, 4, qRgb(255, 0, 0)));
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 0, 255)));
    processor.SetStruct(Image(u"b.png"_s, u"StretchBoth"_s));
    ASSERT_TRUE(AllPixels(processor.Picture(), qRgb(0, 0, 255)));

    // Each round first draws b.png, so the clear is seen replacing a real picture for both a
    // stretch and a tile method.
    for (const QString method : { u"StretchBoth"_s, u"TileBoth"_s }) {
        SCOPED_TRACE(method.toStdString());
        processor.SetStruct(Image(u"b.png"_s, u"StretchBoth"_s));
        processor.SetStruct(Image(u"none.png"_s, method));
        EXPECT_EQ(processor.Render(), TPreviewResult::Cleared);
        EXPECT_TRUE(AllPixels(processor.Picture(), TransparentWhite));
        EXPECT_EQ(processor.Picture().size(), QSize(40, 30));
    }
}

// Alpha zero leaves every image pixel fully transparent, and a solid colour carries its alpha into
// every pixel unchanged.
TEST_F(StrechProcessorTest, AlphaZeroGivesATransparentPreviewForImagesAndColours)
{
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 0, 255)));
    processor.SetStruct(Image(u"b.png"_s, u"TileBoth"_s, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(qAlpha(processor.Picture().pixel(x, y)), 0);

    TParametrs solid;
    solid.ColorSolid = true;
    solid.StrethMethod = u"Solid"_s;
    // The expected qRgba(0x10, 0x20, 0x30) shows red read from the low byte.
    solid.Color = 0x00302010; // blue 0x30, green 0x20, red 0x10
    solid.Alpha = 128;
    processor.SetStruct(solid);
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgba(0x10, 0x20, 0x30, 128)));
    solid.Alpha = 0;
    processor.SetStruct(solid);
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgba(0x10, 0x20, 0x30, 0)));
}

// After a drawn TileVert preview, a tooltip mode name, or the solid flag paired with an image
// method, leaves the preview transparent white.
TEST_F(StrechProcessorTest, OnlyTheFourMethodsAndSolidDrawForContactLists)
{
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 0, 255)));
    const TParametrs drawn = Image(u"b.png"_s, u"TileVert"_s);
    TParametrs tooltipMode = Image(u"b.png"_s, u"TM_CENTRE"_s);
    TParametrs solidFlagWithImage = drawn;
    // The method stays TileVert while ColorSolid is set, and that mismatch draws nothing.
    solidFlagWithImage.ColorSolid = true;
    for (const TParametrs &p : { tooltipMode, solidFlagWithImage }) {
        processor.SetStruct(drawn);
        processor.SetStruct(p);
        EXPECT_TRUE(AllPixels(processor.Picture(), TransparentWhite));
    }
}

// A file that is gone or cannot be decoded is reported by Render, while the last good picture
// stays on screen.
TEST_F(StrechProcessorTest, AMissingOrUndecodableFileKeepsThePreview)
{
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 0, 255)));
    // The file exists but its bytes are no picture, which separates Undecodable from Missing.
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.filePath(u"junk.png"_s), "not a picture"));
    processor.SetStruct(Image(u"b.png"_s, u"StretchBoth"_s));
    processor.SetStruct(Image(u"gone.png"_s, u"StretchBoth"_s));
    EXPECT_EQ(processor.Render(), TPreviewResult::Missing);
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgb(0, 0, 255)));
    processor.SetStruct(Image(u"junk.png"_s, u"StretchBoth"_s));
    EXPECT_EQ(processor.Render(), TPreviewResult::Undecodable);
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgb(0, 0, 255)));
}

// Render keeps no cached copy: rewriting b.png in green and calling Render again shows green.
TEST_F(StrechProcessorTest, EveryRenderReadsTheFileAgain)
{
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 0, 255)));
    processor.SetStruct(Image(u"b.png"_s, u"StretchBoth"_s));
    WritePng(dir.path(), u"b.png"_s, SolidImage(4, 4, qRgb(0, 255, 0)));
    processor.Render();
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgb(0, 255, 0)));
}

// For tooltips the alpha is ignored, an empty file name clears the picture, and a contact-list
// method draws nothing.
TEST_F(StrechProcessorTest, TooltipPicturesIgnoreAlphaAndClearWithoutAFile)
{
    // The kind is switched before any record is set, so every record below is judged as a tooltip
    // one.
    processor.SetRenderFor(QEL_Tipper);
    WritePng(dir.path(), u"b.png"_s, SolidImage(40, 30, qRgb(0, 0, 255)));
    processor.SetStruct(Image(u"b.png"_s, u"TM_CENTRE"_s, 0));
    EXPECT_TRUE(AllPixels(processor.Picture(), qRgb(0, 0, 255)));

    processor.SetStruct(Image(QString(), u"TM_CENTRE"_s));
    EXPECT_TRUE(AllPixels(processor.Picture(), TransparentWhite));
    // A contact-list method is no tooltip mode.
    processor.SetStruct(Image(u"b.png"_s, u"TM_CENTRE"_s));
    processor.SetStruct(Image(u"b.png"_s, u"StretchBoth"_s));
    EXPECT_TRUE(AllPixels(processor.Picture(), TransparentWhite));
}

// Zero and negative sizes are raised to 1 for both the viewer and the picture.
TEST_F(StrechProcessorTest, SizesBelowOneBecomeOne)
{
    processor.SetNewSize(0, -5);
    EXPECT_EQ(processor.Viewer()->Width(), 1);
    EXPECT_EQ(processor.Viewer()->Height(), 1);
    EXPECT_EQ(processor.Picture().size(), QSize(1, 1));
}

// The contact-list kind offers three enabled types with the first selected; the tooltip kind
// offers only "Image" and keeps the choice disabled.
TEST_F(StrechProcessorTest, GraphicsTypesDependOnTheKind)
{
    TGraphicsTypes modern = processor.GetGraphicsTypes();
    EXPECT_EQ(modern.Items, QStringList({ u"None"_s, u"Solid color"_s, u"Image"_s }));
    EXPECT_TRUE(modern.Enabled);
    EXPECT_EQ(modern.Selected, 0);
    processor.SetRenderFor(QEL_Tipper);
    TGraphicsTypes tipper = processor.GetGraphicsTypes();
    EXPECT_EQ(tipper.Items, QStringList({ u"Image"_s }));
    EXPECT_FALSE(tipper.Enabled);
}

// The names list is replaced, not appended to; a bracketed key takes the line after it as its
// caption, and keys the file lacks give "1".
TEST_F(StrechProcessorTest, MethodCaptionsComeFromTheLanguageFile)
{
    QStringList names { u"stale"_s };
    processor.GetRenderTypesNames(names); // no language file: the keys
    EXPECT_EQ(names, ModernStretchMethodKeys());

    const QString file = dir.filePath(u"Lang.txt"_s);
    ASSERT_TRUE(WriteCp1251Lines(file,
                                 { u"Language=Test"_s,
                                   u"[Stretch to both sides]"_s,
                                   u"Both"_s,
                                   u"[TM Tile Vertical]"_s,
                                   u"Down"_s }));
    // The language file is program-wide state, so it is cleared again at the end for the tests
    // that follow.
    CurrentLangFile = file;
    ReloadCurrentLangFile();
    processor.GetRenderTypesNames(names);
    EXPECT_EQ(names, QStringList({ u"Both"_s, u"1"_s, u"1"_s, u"1"_s })); // missing keys keep "1"
    processor.SetRenderFor(QEL_Tipper);
    processor.GetRenderTypesNames(names);
    // The tooltip kind has eight methods, and the last caption comes from "[TM Tile Vertical]".
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[7], u"Down"_s);
    CurrentLangFile.clear();
    ReloadCurrentLangFile();
}

// A solid background fills with its colour; in the checkerboard, (8, 0) differs from (0, 0) while
// (8, 8) matches it.
TEST_F(StrechProcessorTest, PreviewBackgroundCanBeCheckersOrAColour)
{
    processor.SetPreviewBackground(TPreviewBackground::Solid, QColor(10, 20, 30));
    EXPECT_TRUE(AllPixels(processor.BG()->Bitmap(), qRgb(10, 20, 30)));
    processor.SetPreviewBackground(TPreviewBackground::Checkerboard);
    const QImage checkers = processor.BG()->Bitmap();
    EXPECT_NE(checkers.pixel(0, 0), checkers.pixel(8, 0));
    EXPECT_EQ(checkers.pixel(0, 0), checkers.pixel(8, 8));
    EXPECT_EQ(processor.PreviewBackground(), TPreviewBackground::Checkerboard);
}
