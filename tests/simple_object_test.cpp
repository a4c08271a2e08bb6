/*
 * Checks TModernSimpleObject, a skin element kept as one command line. The fixture builds the
 * object with a name, a type-and-ID prefix and an optional starting line, placed at (5, 6) under
 * the fixture's owner item. The tests show how parameter records are written into the line and
 * read back, how the object draws a solid fill or a fitted image into its TQelImage, how Save
 * emits a glyph line and a selector line, and what happens on bad numbers, a missing file,
 * resizing or the loss of the item.
 */
#include "contactlist/ModernSimpleObject.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ModernSkinFixture.h"
#include "ObjectSceneTest.h"
#include "SceneItems.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::ImageState;
using testsupport::ItemBounds;
using testsupport::SolidState;

const QString WindowType = QStringLiteral(":Main,ID=Background");
// The line a new window holds: the StretchBoth method, none.png, four zero margins and an alpha of
// 255.
const QString WindowDefault
    = QStringLiteral("$Window:Main,ID=Background,StretchBoth,none.png,0,0,0,0,255");

class SimpleObjectTest : public testsupport::ObjectSceneTest
{
protected:
    std::unique_ptr<TModernSimpleObject> Make(const QString &name,
                                              const QString &typeAndID,
                                              const QString &parametrs = QString(),
                                              int W = 40,
                                              int H = 20)
    {
        // The number of type-and-ID parts is the comma count plus one, for example 2 for
        // ":Main,ID=Background". It selects the parameter table passed to the object.
        const int parts = typeAndID.count(u',') + 1;
        return std::make_unique<TModernSimpleObject>(name, workDir, typeAndID, parametrs, owner,
                                                     ParametrsTableFrom(parts), 5, 6, W, H);
    }

    std::unique_ptr<TModernSimpleObject> MakeWindow(const QString &parametrs = QString())
    {
        return Make(QStringLiteral("Window"), WindowType, parametrs);
    }
};

bool AllPixels(const QImage &image, QRgb colour)
{
    // Exact comparison of every pixel; an empty image passes.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

TEST_F(SimpleObjectTest, NewObjectHoldsTheDefaultLineIsTransparentAndSavesNothing)
{
    const auto window = MakeWindow();
    TQelImage *item = window->Element();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(window->CommandLine(), WindowDefault);
    EXPECT_EQ(item->TagString(), WindowDefault);
    EXPECT_EQ(item->Name(), "Window");
    EXPECT_EQ(item->Parent(), owner);
    EXPECT_EQ(ItemBounds(item), QRectF(5, 6, 40, 20));
    EXPECT_EQ(item->Bitmap().size(), QSize(40, 20));
    EXPECT_EQ(qAlpha(item->Bitmap().pixel(3, 3)), 0);
    EXPECT_EQ(window->GetParametrsCount(), 8);
    EXPECT_FALSE(window->HighRender());
    // An empty line means no margins, no file and no solid colour, so the drawing is fully
    // transparent.
    EXPECT_TRUE(SameParametrs(window->GetParametrsStruct(), EmptyParametrs));

    QStringList al, bl, cl;
    // A default object has nothing worth saving: Save returns false and adds no lines.
    EXPECT_FALSE(window->Save(al, bl, cl, false));
    EXPECT_EQ(al + bl + cl, QStringList()); // nothing to write
}

struct SaveCase
{
    const char *label;
    const char *name;
    const char *typeAndID;
    const char *descriptor;
    // Passed to Save as its last argument; it decides how much of the type goes into the selector.
    bool param2;
    bool written;
    const char *glyph;
    const char *selector;
};

class SimpleObjectSave : public SimpleObjectTest, public ::testing::WithParamInterface<SaveCase>
{};

TEST_P(SimpleObjectSave, WritesTheGlyphLineAndSelector)
{
    const SaveCase &c = GetParam();
    const QString type = QString::fromLatin1(c.typeAndID);
    const auto object = Make(QString::fromLatin1(c.name), type,
                             QStringLiteral("$Other") + type + u',' + QLatin1String(c.descriptor));
    QStringList al, bl, cl;
    EXPECT_EQ(object->Save(al, bl, cl, c.param2), c.written);
    EXPECT_TRUE(cl.isEmpty());
    if (!c.written) {
        EXPECT_TRUE(al.isEmpty());
        EXPECT_TRUE(bl.isEmpty());
        return;
    }
    EXPECT_EQ(al, QStringList{QString::fromLatin1(c.glyph)});
    EXPECT_EQ(bl, QStringList{QString::fromLatin1(c.selector)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SimpleObjectSave,
    ::testing::Values(
        SaveCase{"WindowImage", "Window", ":Main,ID=Background", "StretchBoth,bg.png,0,0,0,0,255",
                 false, true, "$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255",
                 "s$Window:Main,ID=Background"},
        SaveCase{"ToolBarBGTwoParts", "ToolBarBG", ":Bar,ID=ToolBar,Part=Background",
                 "TileHorz,bar.png,1,2,3,4,255", false, true,
                 "$ToolBarBG=sGlyph,Image,bar.png,TileHorz,1,2,3,4,255", "s$ToolBarBG:Bar,ID=ToolBar"},
        SaveCase{"ToolBarBGThreeParts", "ToolBarBG", ":Bar,ID=ToolBar,Part=Background",
                 "TileHorz,bar.png,1,2,3,4,255", true, true,
                 "$ToolBarBG=sGlyph,Image,bar.png,TileHorz,1,2,3,4,255",
                 "s$ToolBarBG:Bar,ID=ToolBar,Part=Background"},
        SaveCase{"SolidWindow", "Window", ":Main,ID=Background", "Solid,none.png,0,0,0,255,255",
                 false, true, "$Window=sGlyph,Solid,0,0,255,255", "s$Window:Main,ID=Background"},
        SaveCase{"Param2OnTwoPartObjectTakesTheMethod", "Window", ":Main,ID=Background",
                 "StretchBoth,bg.png,0,0,0,0,255", true, true,
                 "$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255",
                 "s$Window:Main,ID=Background,StretchBoth"},
        SaveCase{"TileBothKeepsItsNumbers", "CLBackground", ":CL,ID=Background",
                 "TileBoth,bg.png,3,4,5,6,128", false, true,
                 "$CLBackground=sGlyph,Image,bg.png,TileBoth,3,4,5,6,128",
                 "s$CLBackground:CL,ID=Background"},
        SaveCase{"AlphaAbove255KeepsItsText", "Window", ":Main,ID=Background",
                 "Solid,none.png,0,1,2,3,300", false, true, "$Window=sGlyph,Solid,1,2,3,300",
                 "s$Window:Main,ID=Background"},
        SaveCase{"ScrollBarThumb", "ScrollBarTUMB", ":Main,ID=ScrollBar,Part=Thumb",
                 "StretchBoth,thumb.png,2,2,2,2,255", true, true,
                 "$ScrollBarTUMB=sGlyph,Image,thumb.png,StretchBoth,2,2,2,2,255",
                 "s$ScrollBarTUMB:Main,ID=ScrollBar,Part=Thumb"},
        SaveCase{"NoneWithOtherMethodIsNotWritten", "Window", ":Main,ID=Background",
                 "TileBoth,none.png,1,1,1,1,255", false, false, "", ""}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.label); });

TEST_F(SimpleObjectTest, SolidRecordIsWrittenReadBackAndFilled)
{
    const auto window = MakeWindow();
    // A solid record puts L (0) after the file name, then red, green, blue and alpha.
    window->SetParametrsStruct(SolidState(255, 128, 0, 200));
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,Solid,none.png,0,255,128,0,200");

    const TParametrs back = window->GetParametrsStruct();
    EXPECT_TRUE(back.ColorSolid);
    // Red sits in the low byte: red 255, green 128, blue 0 give 0x0080FF.
    EXPECT_EQ(back.Color, 0x0080FF);
    EXPECT_EQ(back.Alpha, 200);
    EXPECT_EQ(back.L, 0);

    const QImage &picture = window->Element()->Bitmap();
    EXPECT_EQ(picture.size(), QSize(40, 20));
    EXPECT_TRUE(AllPixels(picture, qRgba(255, 128, 0, 200)));

    QStringList al, bl, cl;
    EXPECT_TRUE(window->Save(al, bl, cl, false));
    EXPECT_EQ(al, QStringList{"$Window=sGlyph,Solid,255,128,0,200"});
}

TEST_F(SimpleObjectTest, SolidFillUsesTheLowByteOfAnAlphaAbove255)
{
    const auto window = MakeWindow();
    window->SetParametrsStruct(SolidState(10, 20, 30, 300));
    EXPECT_TRUE(window->CommandLine().endsWith(",300"));
    // The line keeps "300", but the fill uses 300 & 0xFF = 44 as its alpha.
    EXPECT_EQ(window->Element()->Bitmap().pixel(0, 0), qRgba(10, 20, 30, 300 & 0xFF));
}

TEST_F(SimpleObjectTest, SetParametrsStructReplacesTheWholeTail)
{
    const auto window = MakeWindow(QStringLiteral("$Window:Main,ID=Background,TileVert,a.png,1,2,3,4,5,junk"));
    window->SetParametrsStruct(ImageState(QStringLiteral("b.png")));
    // The extra "junk" field is dropped, because the whole tail after the type and ID is rebuilt
    // from the record.
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,StretchBoth,b.png,0,0,0,0,255");
}

TEST_F(SimpleObjectTest, CommaOrLineBreakInAFieldIsNotStored)
{
    const auto window = MakeWindow();
    window->SetParametrsStruct(ImageState(QStringLiteral("a,b.png")));
    // A comma in a field becomes ";", so the part count stays 8 and alpha is still read from its
    // own slot.
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,StretchBoth,a;b.png,0,0,0,0,255");
    EXPECT_EQ(window->GetParametrsCount(), 8);
    EXPECT_EQ(window->GetParametrsStruct().Alpha, 255);
    // A line break would split the skin file's line.
    window->SetParametrsStruct(ImageState(QStringLiteral("a\r\nb.png"), QStringLiteral("Tile,Both")));
    // Each of CR and LF becomes a space, so "a\r\nb" turns into "a  b". The comma in the method
    // turns into ";" as well.
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,Tile;Both,a  b.png,0,0,0,0,255");
}

struct CommandCase
{
    const char *label;
    const char *text;
    const char *line;
};

class SimpleObjectCommand : public SimpleObjectTest,
                            public ::testing::WithParamInterface<CommandCase>
{};

TEST_P(SimpleObjectCommand, ProcessNewCommandKeepsTheNameAndTakesTheRest)
{
    const auto window = MakeWindow();
    window->ProcessNewCommand(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(window->CommandLine(), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SimpleObjectCommand,
    ::testing::Values(
        CommandCase{"OtherName", "$Back:Main,ID=Background,Solid,none.png,0,10,20,30,255",
                    "$Window:Main,ID=Background,Solid,none.png,0,10,20,30,255"},
        // A file may write type and ID in another case; the object keeps its own,
        // so that its selector still names it.
        CommandCase{"OtherCase", "$Back:main,id=BACKGROUND,TileBoth,bg.png,1,2,3,4,255",
                    "$Window:Main,ID=Background,TileBoth,bg.png,1,2,3,4,255"},
        CommandCase{"WithoutTypeAndIDTakenWhole", ":Main,ID=Other,StretchBoth,none.png,0,0,0,0,9",
                    "$Window:Main,ID=Other,StretchBoth,none.png,0,0,0,0,9"}),
    [](const ::testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.label); });

TEST_F(SimpleObjectTest, ProcessNewCommandRedraws)
{
    const auto window = MakeWindow();
    window->ProcessNewCommand(QStringLiteral("$Back:Main,ID=Background,Solid,none.png,0,10,20,30,255"));
    EXPECT_EQ(window->Element()->Bitmap().pixel(1, 1), qRgba(10, 20, 30, 255));
}

TEST_F(SimpleObjectTest, NonNumericFieldRaisesAndKeepsTheLine)
{
    const auto window = MakeWindow();
    window->SetParametrsStruct(SolidState(1, 2, 3, 255));
    const QString before = window->CommandLine();
    const QImage picture = window->Element()->Bitmap();

    // A letter where a number belongs raises EConvertError before anything changes: the line and
    // the picture stay as they were.
    EXPECT_THROW(window->ProcessNewCommand(
                     QStringLiteral("$Window:Main,ID=Background,StretchBoth,bg.png,x,0,0,0,255")),
                 EConvertError);
    EXPECT_EQ(window->CommandLine(), before);
    EXPECT_EQ(window->Element()->Bitmap(), picture);
    // A line that ends before the alpha field is as bad as a letter.
    EXPECT_THROW(window->ProcessNewCommand(QStringLiteral("$Window:Main,ID=Background,Solid")),
                 EConvertError);
    EXPECT_EQ(window->CommandLine(), before);
}

TEST_F(SimpleObjectTest, CreateWithABadLineRaisesAndLeavesNoItem)
{
    EXPECT_THROW(MakeWindow(QStringLiteral("$Window:Main,ID=Background,Solid,none.png,0,1,2,z,255")),
                 EConvertError);
    // When construction throws, no child item is left under the owner.
    EXPECT_TRUE(owner->childItems().isEmpty());
}

TEST_F(SimpleObjectTest, CreateWithParametrsDrawsTheState)
{
    const auto window = MakeWindow(QStringLiteral("$Old:Main,ID=Background,Solid,none.png,0,9,8,7,255"));
    // The name in the starting line is replaced, and the state is drawn at once.
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,Solid,none.png,0,9,8,7,255");
    EXPECT_TRUE(AllPixels(window->Element()->Bitmap(), qRgba(9, 8, 7, 255)));
}

TEST_F(SimpleObjectTest, MissingImageFileLeavesThePicture)
{
    const auto window = MakeWindow();
    window->SetParametrsStruct(SolidState(200, 0, 0, 255));
    window->SetParametrsStruct(ImageState(QStringLiteral("missing.png")));
    EXPECT_EQ(window->GetParametrsStruct().FileName, "missing.png");
    // The file name is stored even though the file cannot be loaded, and the previous red drawing
    // stays.
    EXPECT_TRUE(AllPixels(window->Element()->Bitmap(), qRgba(200, 0, 0, 255)));
}

TEST_F(SimpleObjectTest, BackToNoGraphicClearsToTransparentWhite)
{
    const auto window = MakeWindow();
    window->SetParametrsStruct(SolidState(200, 0, 0, 255));
    window->SetParametrsStruct(EmptyParametrs);
    EXPECT_EQ(window->CommandLine(), WindowDefault);
    // Going back to no graphic clears to white with zero alpha, not to black.
    EXPECT_TRUE(AllPixels(window->Element()->Bitmap(), qRgba(255, 255, 255, 0)));
}

TEST_F(SimpleObjectTest, ChangeSizeResizesTheItemAndRedrawsAtTheNewSize)
{
    testsupport::WritePng(workDir, QStringLiteral("bg.png"),
                          testsupport::SolidImage(8, 8, qRgba(0, 0, 255, 255)));
    const auto image = MakeWindow();
    image->SetParametrsStruct(ImageState(QStringLiteral("bg.png")));
    // Resizing sets the item's size and redraws: the 8×8 image is stretched to 70×33, and a solid
    // state is simply filled at the new size.
    image->ChangeSize(70, 33);
    EXPECT_EQ(image->Element()->Width(), 70);
    EXPECT_EQ(image->Element()->Height(), 33);
    EXPECT_EQ(image->Element()->Bitmap().size(), QSize(70, 33));
    EXPECT_TRUE(AllPixels(image->Element()->Bitmap(), qRgba(0, 0, 255, 255)));

    const auto solid = Make(QStringLiteral("StatusBarBG"), QStringLiteral(":Main,ID=StatusBar"));
    solid->SetParametrsStruct(SolidState(1, 2, 3, 255));
    solid->ChangeSize(12, 7);
    EXPECT_EQ(solid->Element()->Bitmap().size(), QSize(12, 7));
    EXPECT_TRUE(AllPixels(solid->Element()->Bitmap(), qRgba(1, 2, 3, 255)));
}

TEST_F(SimpleObjectTest, ImageStateIsFittedWithItsAlphaAsOpacity)
{
    testsupport::WritePng(workDir, QStringLiteral("bg.png"),
                          testsupport::SolidImage(8, 8, qRgba(0, 128, 255, 255)));
    const auto window = MakeWindow();
    TParametrs state = ImageState(QStringLiteral("bg.png"), QStringLiteral("TileBoth"));
    state.L = state.T = state.R = state.B = 2;
    state.Alpha = 128;
    window->SetParametrsStruct(state);
    EXPECT_EQ(window->CommandLine(), "$Window:Main,ID=Background,TileBoth,bg.png,2,2,2,2,128");
    const QImage &picture = window->Element()->Bitmap();
    ASSERT_EQ(picture.size(), QSize(40, 20));
    // The image is fitted with TileBoth and margins of 2. The corners and the centre must all show
    // its blue, with alpha 128 applied as opacity.
    for (const QPoint at : {QPoint(0, 0), QPoint(20, 10), QPoint(39, 19)}) {
        EXPECT_NEAR(qAlpha(picture.pixel(at)), 128, 1);
        EXPECT_EQ(qBlue(picture.pixel(at)), 255);
    }
}

TEST_F(SimpleObjectTest, IsUsedResourceComparesExactly)
{
    const auto window = MakeWindow(QStringLiteral("$Window:Main,ID=Background,StretchBoth,bg.png,0,0,0,0,255"));
    EXPECT_TRUE(window->IsUsedResource(QStringLiteral("bg.png")));
    // File names are compared with case: "BG.png" does not count as "bg.png".
    EXPECT_FALSE(window->IsUsedResource(QStringLiteral("BG.png")));
    EXPECT_FALSE(window->IsUsedResource(QStringLiteral("none.png")));
}

TEST_F(SimpleObjectTest, HighRenderAndMouseDownReachTheItem)
{
    const auto window = MakeWindow();
    window->SetHighRender(true);
    EXPECT_TRUE(window->HighRender());
    // High-quality rendering is object state only and does not change the command line.
    EXPECT_EQ(window->CommandLine(), WindowDefault);

    TQelItem *clicked = nullptr;
    window->SetOnMouseDown([&](TQelItem *sender, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        clicked = sender;
    });
    ASSERT_TRUE(window->Element()->OnMouseDown);
    // The handler is installed on the item, so calling the item's OnMouseDown reaches it with the
    // item as sender.
    window->Element()->OnMouseDown(window->Element(), Qt::LeftButton, Qt::NoModifier, 1, 1);
    EXPECT_EQ(clicked, window->Element());
    EXPECT_TRUE(static_cast<bool>(window->OnMouseDown()));
}

TEST_F(SimpleObjectTest, ObjectSurvivesTheLossOfItsItemAndStillSaves)
{
    const auto window = MakeWindow(QStringLiteral("$Window:Main,ID=Background,TileBoth,bg.png,1,2,3,4,255"));
    // After the item is deleted, Element() returns nullptr. Resizing, rendering and handler calls
    // must then be harmless, and Save still works from the stored line.
    delete window->Element();
    EXPECT_EQ(window->Element(), nullptr);
    window->ChangeSize(10, 10);
    window->SetHighRender(true);
    window->SetOnMouseDown({});
    EXPECT_TRUE(window->IsUsedResource(QStringLiteral("bg.png")));
    QStringList al, bl, cl;
    EXPECT_TRUE(window->Save(al, bl, cl, false));
    EXPECT_EQ(al, QStringList{"$Window=sGlyph,Image,bg.png,TileBoth,1,2,3,4,255"});
}

TEST_F(SimpleObjectTest, LineWithMoreThan99CommasKeepsTheRestInTheLastPart)
{
    QString tail;
    for (int i = 0; i < 120; ++i)
        tail += QStringLiteral(",x");
    const auto window = MakeWindow(QStringLiteral("$Window:Main,ID=Background,Solid,none.png,0,1,2,3,255") + tail);
    // Parts past the last slot stay joined, so the count stops at 99 while the colour fields are
    // still parsed.
    EXPECT_EQ(window->GetParametrsCount(), 99);
    EXPECT_EQ(window->GetParametrsStruct().Color, MakeColor(1, 2, 3));
    const TVMStruct parts = SplitCommand(QStringLiteral("Get ") + window->CommandLine());
    // The line has 9 fields plus 120 "x"s, 129 parts in all. The slots before the last take 99 of
    // them, so the last slot holds 30 parts joined by 8 + 120 − 99 = 29 commas.
    EXPECT_EQ(parts.Parametrs[99].count(u','), 8 + 120 - 99);
}

} // namespace
