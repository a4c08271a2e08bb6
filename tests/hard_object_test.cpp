/*
 * Tests TModernHardObject, a three-state button (normal, focused, pressed) shown by a TQelButton
 * item under the fixture's owner. Its whole configuration is one text line: "$name", the
 * type-and-ID, then three seven-field state descriptors. The tests parse that line into TParametrs
 * and rewrite it through SetParametrsStruct. They also check that each state renders into its own
 * bitmap, and that Save emits non-empty states as glyph lines in the first list and selector lines
 * in the second. The third list stays empty in every case shown. Parse failures surface as
 * EConvertError, both at construction and on later changes.
 */
#include "contactlist/ModernHardObject.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ModernSkinFixture.h"
#include "ObjectSceneTest.h"
#include "SceneItems.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::ImageState;
using testsupport::ItemBounds;
using testsupport::SolidState;

// Two comma-separated parts, so states begin at parameter 2 rather than 1.
const QString SelectType = QStringLiteral(":Button,ID=ViewMode.Select");
// The line a newly made button must report: three DefaultDescriptor copies joined by commas.
const QString Empty3 = QStringList(3, DefaultDescriptor).join(u',');

class HardObjectTest : public testsupport::ObjectSceneTest
{
protected:
    // A view-mode button: a two-part type-and-ID puts its states at 2..22.
    std::unique_ptr<TModernHardObject> Make(const QString &parametrs = QString(),
                                            const QString &name = QStringLiteral("ViewModeCurrent"),
                                            const QString &typeAndID = SelectType)
    {
        // The three tables start seven apart, one per seven-field descriptor, at 2..8, 9..15 and
        // 16..22, which is why GetParametrsCount reports 22. The last four numbers are left, top,
        // width and height, as ItemBounds confirms in the first test.
        return std::make_unique<TModernHardObject>(name, workDir, typeAndID, parametrs, owner,
                                                   ParametrsTableFrom(2), ParametrsTableFrom(9),
                                                   ParametrsTableFrom(16), 5, 375, 30, 20);
    }
};

TEST_F(HardObjectTest, NewObjectHoldsThreeDefaultStatesAndSavesNothing)
{
    const auto button = Make();
    TQelButton *item = button->Element();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(button->CommandLine(), "$ViewModeCurrent:Button,ID=ViewMode.Select," + Empty3);
    EXPECT_EQ(item->Name(), "ViewModeCurrent");
    EXPECT_EQ(item->Parent(), owner);
    EXPECT_EQ(ItemBounds(item), QRectF(5, 375, 30, 20));
    // 22 is the last index of the third table, which starts at 16 and holds seven fields.
    EXPECT_EQ(button->GetParametrsCount(), 22);
    for (int state = 1; state <= 3; ++state)
        EXPECT_TRUE(SameParametrs(button->GetParametrsStruct(state), EmptyParametrs)) << state;

    QStringList al, bl, cl;
    button->Save(al, bl, cl);
    EXPECT_EQ(al + bl + cl, QStringList()); // nothing to write
}

// One Save scenario: label names the generated test, the next three are the state descriptors in
// line order, and the two lists are the expected first and second Save outputs.
struct SaveCase
{
    const char *label;
    const char *normal;
    const char *focused;
    const char *pressed;
    QStringList glyphs;
    QStringList selectors;
};

class HardObjectSave : public HardObjectTest, public ::testing::WithParamInterface<SaveCase>
{};

TEST_P(HardObjectSave, WritesGlyphLinesAndSelectorsInOrder)
{
    const SaveCase &c = GetParam();
    const auto button = Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,%1,%2,%3")
                                 .arg(QLatin1String(c.normal), QLatin1String(c.focused),
                                      QLatin1String(c.pressed)));
    QStringList al, bl, cl;
    button->Save(al, bl, cl);
    EXPECT_EQ(al, c.glyphs);
    EXPECT_EQ(bl, c.selectors);
    EXPECT_TRUE(cl.isEmpty());
}

// A descriptor with no image and no solid colour. Save writes nothing for a state holding it.
const char *const None = "StretchBoth,none.png,0,0,0,0,255";

// In every case, glyph lines come in normal, focused, pressed order while selectors come pressed,
// focused, normal. An image state's glyph moves the mode after the file name and keeps all four
// numbers. A Solid glyph drops the file and the first number, so "Solid,none.png,0,1,2,3,255"
// becomes "Solid,1,2,3,255". In "NormalAndPressed" the TileVert state with none.png is skipped
// just like None, so the tiling mode alone does not make a state worth saving.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    HardObjectSave,
    ::testing::Values(
        SaveCase{"OnlyFocused",
                 None,
                 "TileHorz,hot.png,1,2,3,4,200",
                 None,
                 {"$ViewModeCurrentFocused=sGlyph,Image,hot.png,TileHorz,1,2,3,4,200"},
                 {"s$ViewModeCurrentFocused:Button,ID=ViewMode.Select,Hovered=True"}},
        SaveCase{"AllThree",
                 "StretchBoth,n.png,0,0,0,0,255",
                 "Solid,none.png,0,1,2,3,255",
                 "TileBoth,p.png,5,5,5,5,128",
                 {"$ViewModeCurrentNormal=sGlyph,Image,n.png,StretchBoth,0,0,0,0,255",
                  "$ViewModeCurrentFocused=sGlyph,Solid,1,2,3,255",
                  "$ViewModeCurrentPressed=sGlyph,Image,p.png,TileBoth,5,5,5,5,128"},
                 {"s$ViewModeCurrentPressed:Button,ID=ViewMode.Select,Pressed=True",
                  "s$ViewModeCurrentFocused:Button,ID=ViewMode.Select,Hovered=True",
                  "s$ViewModeCurrentNormal:Button,ID=ViewMode.Select"}},
        SaveCase{"NormalAndPressed",
                 "Solid,none.png,0,9,9,9,255",
                 "TileVert,none.png,0,0,0,0,255",
                 "Solid,none.png,0,7,7,7,255",
                 {"$ViewModeCurrentNormal=sGlyph,Solid,9,9,9,255",
                  "$ViewModeCurrentPressed=sGlyph,Solid,7,7,7,255"},
                 {"s$ViewModeCurrentPressed:Button,ID=ViewMode.Select,Pressed=True",
                  "s$ViewModeCurrentNormal:Button,ID=ViewMode.Select"}}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.label); });

// ":Button,ID=ViewMode.Clear" also has two parts, so the same tables from 2 fit. The selectors
// carry ViewMode.Clear from the object, not ViewMode.Select.
TEST_F(HardObjectTest, ResetButtonKeepsItsStatesAtTwoToTwentyTwoAndSavesItsOwnID)
{
    const auto reset = Make(QStringLiteral("$ViewModeReset:Button,ID=ViewMode.Clear,"
                                           "StretchBoth,a.png,1,1,1,1,255,"
                                           "StretchBoth,b.png,2,2,2,2,255,"
                                           "StretchBoth,c.png,3,3,3,3,255"),
                            QStringLiteral("ViewModeReset"),
                            QStringLiteral(":Button,ID=ViewMode.Clear"));
    EXPECT_EQ(reset->GetParametrsStruct(1).FileName, "a.png");
    EXPECT_EQ(reset->GetParametrsStruct(2).L, 2);
    EXPECT_EQ(reset->GetParametrsStruct(3).FileName, "c.png");
    QStringList al, bl, cl;
    reset->Save(al, bl, cl);
    EXPECT_EQ(bl,
              QStringList({"s$ViewModeResetPressed:Button,ID=ViewMode.Clear,Pressed=True",
                           "s$ViewModeResetFocused:Button,ID=ViewMode.Clear,Hovered=True",
                           "s$ViewModeResetNormal:Button,ID=ViewMode.Clear"}));
}

TEST_F(HardObjectTest, SelectorsUseTheObjectsTypeAndIDNotTheLines)
{
    // Found without regard to case, the type-and-ID is written as the object's own.
    const auto button = Make(QStringLiteral("$X:button,id=viewmode.select,Solid,none.png,0,1,1,1,255,")
                             + None + u',' + None);
    // The line's own "$X" prefix and lowercase type are both replaced by the object's name and its
    // canonical type-and-ID.
    EXPECT_EQ(button->CommandLine(),
              "$ViewModeCurrent:Button,ID=ViewMode.Select,Solid,none.png,0,1,1,1,255," + QString(None)
                  + u',' + None);
    QStringList al, bl, cl;
    button->Save(al, bl, cl);
    EXPECT_EQ(bl, QStringList{"s$ViewModeCurrentNormal:Button,ID=ViewMode.Select"});
}

TEST_F(HardObjectTest, CreateWithoutTheTypeAndIDCopiesFromItsLength)
{
    // ":Button" has 7 characters: the copy starts at the 7th, after "ABCDEF".
    const auto button = std::make_unique<TModernHardObject>(
        QStringLiteral("ToolBarButton1"), workDir, QStringLiteral(":Button"),
        QStringLiteral("ABCDEF,Solid,none.png,0,4,5,6,255,") + None + u',' + None, owner,
        ParametrsTableFrom(1), ParametrsTableFrom(8), ParametrsTableFrom(15), 2, 3, 22, 24);
    EXPECT_EQ(button->CommandLine(),
              "$ToolBarButton1:Button,Solid,none.png,0,4,5,6,255," + QString(None) + u',' + None);
    // State 1's colour is read from the fields after the skipped "ABCDEF" chunk, so the tables
    // starting at 1 line up with "Solid".
    EXPECT_EQ(button->GetParametrsStruct(1).Color, MakeColor(4, 5, 6));
}

// Changing only state 3 re-emits all three descriptors from their parsed values. In state 1,
// Solid's first number 9 is written as 0. In state 2, "007" and "+2" come back as 7 and 2.
// ImageState("down.png") is written with StretchBoth and zeroes.
TEST_F(HardObjectTest, SetParametrsStructRewritesUntouchedStatesFromTheirParameters)
{
    const auto button = Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,"
                                            "Solid,none.png,9,10,20,30,255,"
                                            "TileBoth,a.png,007,+2,3,4,255,")
                             + None);
    button->SetParametrsStruct(3, ImageState(QStringLiteral("down.png")));
    EXPECT_EQ(button->CommandLine(),
              "$ViewModeCurrent:Button,ID=ViewMode.Select,"
              "Solid,none.png,0,10,20,30,255,"
              "TileBoth,a.png,7,2,3,4,255,"
              "StretchBoth,down.png,0,0,0,0,255");
    const TParametrs normal = button->GetParametrsStruct(1);
    // The re-emitted normal state still parses back as solid with its original colour.
    EXPECT_TRUE(normal.ColorSolid);
    EXPECT_EQ(normal.Color, MakeColor(10, 20, 30));
}

TEST_F(HardObjectTest, SetParametrsStructSecondStateOfASolidNormal)
{
    const auto button = Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,"
                                            "Solid,none.png,5,10,20,30,255,")
                             + None + u',' + None);
    // Here too the solid normal's first number, 5, is rewritten as 0 when another state changes.
    button->SetParametrsStruct(2, SolidState(1, 2, 3));
    EXPECT_EQ(button->CommandLine(),
              "$ViewModeCurrent:Button,ID=ViewMode.Select,Solid,none.png,0,10,20,30,255,"
              "Solid,none.png,0,1,2,3,255,"
                  + QString(None));
}

TEST_F(HardObjectTest, StatesOutsideOneToThree)
{
    const auto button = Make();
    const QString before = button->CommandLine();
    // Reading a state outside 1..3 throws. Setting one is silently ignored, and PreRender refuses
    // it without drawing anything.
    EXPECT_THROW(button->GetParametrsStruct(0), EConvertError);
    EXPECT_THROW(button->GetParametrsStruct(4), EConvertError);
    button->SetParametrsStruct(4, SolidState(1, 1, 1));
    EXPECT_EQ(button->CommandLine(), before);
    EXPECT_FALSE(button->PreRender(0, SolidState(1, 1, 1)));
    EXPECT_TRUE(button->Element()->Bitmap().isNull());
}

TEST_F(HardObjectTest, BadFieldInAnotherStateAbandonsTheChange)
{
    const auto button = Make();
    // A line that went bad after creation: the Focused state's green is a letter.
    const QString bad = QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,") + None
                        + QStringLiteral(",Solid,none.png,0,1,q,1,255,") + None;
    // SetTagString puts the line on the item directly, bypassing the object's parsing.
    button->Element()->SetTagString(bad);
    // Setting state 1 still parses every state, so the bad green in state 2 throws and the line is
    // left exactly as it was. ChangeSize reparses and throws the same way. IsUsedResource still
    // counts all three none.png names, so counting file names does not need the numeric fields.
    EXPECT_THROW(button->SetParametrsStruct(1, SolidState(2, 2, 2)), EConvertError);
    EXPECT_EQ(button->CommandLine(), bad);
    EXPECT_THROW(button->ChangeSize(10, 10), EConvertError);
    EXPECT_EQ(button->IsUsedResource(QStringLiteral("none.png")), 3);
}

TEST_F(HardObjectTest, CreateWithABadLineRaisesAndLeavesNoItem)
{
    // The pressed descriptor stops after four numbers and lacks its alpha. Construction throws,
    // and the empty child list shows no item is left under the owner.
    EXPECT_THROW(Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,") + None + u','
                      + None + QStringLiteral(",Solid,none.png,0,1,1,1")),
                 EConvertError);
    EXPECT_TRUE(owner->childItems().isEmpty());
}

TEST_F(HardObjectTest, EachStateDrawsIntoItsOwnPicture)
{
    const auto button = Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,"
                                            "Solid,none.png,0,255,0,0,255,"
                                            "Solid,none.png,0,0,255,0,255,"
                                            "Solid,none.png,0,0,0,255,255"));
    TQelButton *item = button->Element();
    // Each bitmap takes the item's 30x20 size. Bitmap, BitmapHot and BitmapDown hold the normal,
    // focused and pressed colours.
    EXPECT_EQ(item->Bitmap().size(), QSize(30, 20));
    EXPECT_EQ(item->Bitmap().pixel(4, 4), qRgba(255, 0, 0, 255));
    EXPECT_EQ(item->BitmapHot().pixel(4, 4), qRgba(0, 255, 0, 255));
    EXPECT_EQ(item->BitmapDown().pixel(4, 4), qRgba(0, 0, 255, 255));

    button->ChangeSize(12, 8);
    EXPECT_EQ(item->Bitmap().size(), QSize(12, 8));
    EXPECT_EQ(item->BitmapHot().size(), QSize(12, 8));
    EXPECT_EQ(item->BitmapDown().size(), QSize(12, 8));
    // After ChangeSize, all three pictures are redrawn at 12x8, and the far corner pixel is still
    // blue, so a solid fill covers the whole new area.
    EXPECT_EQ(item->BitmapDown().pixel(11, 7), qRgba(0, 0, 255, 255));
}

TEST_F(HardObjectTest, MissingImageFileLeavesThatPicture)
{
    const auto button = Make();
    button->SetParametrsStruct(2, SolidState(9, 9, 9));
    // The parameters keep the missing file's name, but the focused picture keeps the earlier 9,9,9
    // fill. PreRender returns false because nothing could be drawn.
    button->SetParametrsStruct(2, ImageState(QStringLiteral("missing.png")));
    EXPECT_EQ(button->GetParametrsStruct(2).FileName, "missing.png");
    EXPECT_EQ(button->Element()->BitmapHot().pixel(0, 0), qRgba(9, 9, 9, 255));
    EXPECT_FALSE(button->PreRender(2, ImageState(QStringLiteral("missing.png"))));
}

TEST_F(HardObjectTest, IsUsedResourceCountsStates)
{
    const auto button = Make(QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,"
                                            "StretchBoth,a.png,0,0,0,0,255,"
                                            "StretchBoth,A.png,0,0,0,0,255,"
                                            "StretchBoth,a.png,0,0,0,0,255"));
    // Matching is case-sensitive: "a.png" appears in states 1 and 3, "A.png" only in state 2.
    EXPECT_EQ(button->IsUsedResource(QStringLiteral("a.png")), 2);
    EXPECT_EQ(button->IsUsedResource(QStringLiteral("A.png")), 1);
    EXPECT_EQ(button->IsUsedResource(QStringLiteral("b.png")), 0);
}

TEST_F(HardObjectTest, HighRenderRedrawsWithoutChangingTheLine)
{
    const auto button = Make();
    button->SetParametrsStruct(1, SolidState(3, 3, 3));
    const QString line = button->CommandLine();
    // Turning on high rendering redraws the item but leaves the stored line byte for byte the
    // same.
    button->SetHighRender(true);
    EXPECT_TRUE(button->HighRender());
    EXPECT_EQ(button->CommandLine(), line);

    int clicks = 0;
    button->SetOnMouseDown([&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        ++clicks;
    });
    // Calling the item's OnMouseDown runs the handler given to the object, once per call.
    button->Element()->OnMouseDown(button->Element(), Qt::LeftButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HardObjectTest, ObjectKeepsItsLineWhenItsItemIsGone)
{
    const auto button = Make();
    button->SetParametrsStruct(2, SolidState(1, 2, 3));
    // Deleting the item from outside makes Element() return null. Every later call still works
    // without throwing, because the object keeps its own copy of the line.
    delete button->Element();
    EXPECT_EQ(button->Element(), nullptr);
    // Without an item, PreRender reports false. ChangeSize and SetOnMouseDown do nothing visible,
    // while SetParametrsStruct and Save keep working on the stored line.
    EXPECT_FALSE(button->PreRender(1, SolidState(4, 5, 6)));
    button->ChangeSize(10, 10);
    button->SetOnMouseDown({});
    button->SetParametrsStruct(3, SolidState(7, 8, 9));
    EXPECT_EQ(button->GetParametrsStruct(2).Color, MakeColor(1, 2, 3));
    EXPECT_EQ(button->GetParametrsStruct(3).Color, MakeColor(7, 8, 9));
    EXPECT_EQ(button->GetParametrsCount(), 22);
    QStringList al, bl, cl;
    button->Save(al, bl, cl);
    EXPECT_EQ(al,
              QStringList({"$ViewModeCurrentFocused=sGlyph,Solid,1,2,3,255",
                           "$ViewModeCurrentPressed=sGlyph,Solid,7,8,9,255"}));
}

} // namespace
