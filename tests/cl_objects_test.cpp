/*
 * Checks TModernCLObjects, the contact list preview. A list area on the window's item holds a rows
 * item, and each row added becomes a CLElementN button stacked 20 pixels below the last. A row's
 * tag holds six states and then the row's conditions. States 1 to 3 are the Normal, Focused and
 * Selected backgrounds, and 4 to 6 are the overlays drawn over them, so setting a background
 * redraws it and lays its overlay on top. The tests cover numbering and deleting, case rules of
 * getters and setters, refusing bad rows, the save order of glyph and selector lines, blending,
 * the group icon, file counts and mouse handlers.
 */
#include "contactlist/ModernCLObjects.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ModernSkinFixture.h"
#include "ObjectSceneTest.h"
#include "SceneItems.h"
#include "SkinCommands.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The six default state descriptors, as a new row's tag holds them.
const QString Defaults = testsupport::DefaultStates(6);

using testsupport::ImageState;
using testsupport::ItemBounds;
using testsupport::RowElementCommand;
using testsupport::SolidState;

// The list as the skin manager makes it, on the window's item.
class ModernCLObjectsTest : public testsupport::ObjectSceneTest
{
protected:
    void SetUp() override
    {
        ObjectSceneTest::SetUp();
        // The list area sits at 5,20, sized 225x455, on the window's item.
        list = std::make_unique<TModernCLObjects>(workDir, owner, 5, 20, 225, 455);
    }

    // Rows are numbered from 1 as in their names, while Elements is indexed from 0.
    TQelButton *Row(int n) const { return list->Elements().at(n - 1); }

    std::unique_ptr<TModernCLObjects> list;
};

TEST_F(ModernCLObjectsTest, NewListHasTheListAreaAndNoRows)
{
    EXPECT_EQ(list->Count(), -1);
    TQelHardObject *area = list->MCLOList();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Parent(), owner);
    EXPECT_EQ(ItemBounds(area), QRectF(5, 20, 225, 455));
    EXPECT_EQ(list->BGMainObject()->Name(), "CLBGMAINOBJECT");
    EXPECT_EQ(list->BGMainObject()->Parent(), area);
    QStringList al, bl, cl;
    // Saving a row that does not exist writes nothing.
    list->SaveElement(QStringLiteral("CLElement1"), al, bl, cl);
    EXPECT_TRUE(al.isEmpty() && bl.isEmpty() && cl.isEmpty());
}

TEST_F(ModernCLObjectsTest, RowsAreNumberedAndStackedOnTheRowsItem)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    list->Add(RowElementCommand(QStringLiteral("Type=Group")));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(Row(1)->Name(), "CLElement1");
    EXPECT_EQ(Row(2)->Name(), "CLElement2");
    EXPECT_EQ(Row(2)->TagString(), "$CLElement2:CL," + Defaults + ",Type=Group");
    EXPECT_EQ(Row(2)->Parent(), list->BGMainObject());
    // Rows are 20 high and stacked from the top of the rows item, so row 2 sits at X 0, Y 20, as
    // wide as the 225 area.
    EXPECT_EQ(ItemBounds(Row(2)),
              QRectF(0, 20, 225, 20));
    // Rows keep the rows item's width when the preview is laid out again.
    list->BGMainObject()->SetWidth(215);
    EXPECT_DOUBLE_EQ(Row(1)->Width(), 215);
    EXPECT_DOUBLE_EQ(Row(2)->Width(), 215);
}

TEST_F(ModernCLObjectsTest, NewRowDrawsAndSavesNothing)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact,Odd=True")));
    // A new row has no graphic, so its pictures are transparent and saving writes nothing. Its
    // conditions are still kept after the six states.
    EXPECT_EQ(qAlpha(Row(1)->Bitmap().pixel(10, 10)), 0);
    QStringList al, bl, cl;
    list->SaveElement(QStringLiteral("CLElement1"), al, bl, cl);
    EXPECT_TRUE(al.isEmpty() && bl.isEmpty() && cl.isEmpty());
    EXPECT_EQ(list->GetOldParametrs(QStringLiteral("CLElement1")), "Type=Contact,Odd=True");
    EXPECT_EQ(list->GetParametrsCount(QStringLiteral("CLElement1")), 44);
}

TEST_F(ModernCLObjectsTest, DeletingRenumbersTheLaterRowsAndKeepsTheirGraphics)
{
    for (const char *type : {"Type=Contact", "Type=Group", "Type=SubContact,Odd=False"})
        list->Add(RowElementCommand(QLatin1String(type)));
    list->SetParametrsStruct(QStringLiteral("CLElement3"), 2, SolidState(1, 2, 3, 4));

    // Wrong case deletes nothing: three rows remain, Count being the last index, 2.
    list->Delete(QStringLiteral("clelement2")); // exact names only
    EXPECT_EQ(list->Count(), 2);
    list->Delete(QStringLiteral("CLElement2"));
    ASSERT_EQ(list->Count(), 1);
    // The former third row becomes CLElement2, moves up to Y 20 and keeps its Focused solid fill.
    EXPECT_EQ(Row(2)->Name(), "CLElement2");
    EXPECT_DOUBLE_EQ(Row(2)->Y(), 20);
    EXPECT_EQ(Row(2)->TagString(),
              "$CLElement2:CL," + DefaultDescriptor + ",Solid,none.png,0,1,2,3,4,"
                  + QStringList(4, DefaultDescriptor).join(u',') + ",Type=SubContact,Odd=False");
}

TEST_F(ModernCLObjectsTest, GettersIgnoreCaseAndSettersNeedTheExactName)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    // This setter ignores the lower-case name, while the getter below still finds the row.
    list->SetParametrsStruct(QStringLiteral("clelement1"), 1, SolidState(9, 9, 9, 9));
    EXPECT_TRUE(SameParametrs(list->GetParametrsStruct(QStringLiteral("clelement1"), 1),
                              EmptyParametrs));
    list->SetParametrsStruct(QStringLiteral("CLElement1"), 1, SolidState(9, 9, 9, 9));
    EXPECT_TRUE(SameParametrs(list->GetParametrsStruct(QStringLiteral("clelement1"), 1),
                              SolidState(9, 9, 9, 9)));
    // A row that does not exist reads empty fields, which are no numbers.
    EXPECT_THROW(list->GetParametrsStruct(QStringLiteral("CLElement7"), 1), EConvertError);
    // A missing row reads as having no conditions.
    EXPECT_EQ(list->GetOldParametrs(QStringLiteral("CLElement7")), "");
}

TEST_F(ModernCLObjectsTest, RowWithUnreadableNumbersIsRefusedWhole)
{
    // A row whose state 6 has the word zero where a number belongs.
    const QString bad = QStringLiteral("x:CL,") + QStringList(5, DefaultDescriptor).join(u',')
                        + ",StretchBoth,a.png,0,zero,0,0,255,Type=Contact";
    // Refused whole: no row is counted and the rows item gets no child.
    EXPECT_THROW(list->Add(bad), EConvertError);
    EXPECT_EQ(list->Count(), -1);
    EXPECT_TRUE(list->BGMainObject()->childItems().isEmpty());
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    // The failed add used up no number.
    EXPECT_EQ(Row(1)->Name(), "CLElement1");
}

// A row's conditions, the states set in that order, and the glyph and selector lines expected.
struct SaveCase
{
    const char *Conditions;
    std::vector<std::pair<int, TParametrs>> States;
    QStringList Glyphs;
    QStringList Selectors;
};

TEST_F(ModernCLObjectsTest, SavesGlyphLinesInStateOrderAndSelectorsInTheirOwnOrder)
{
    // Glyph lines follow state order: Normal, Focused, Selected, then the three Ovl overlays.
    // Selectors list Selected, Focused, Normal for ID=Row and then again for ID=Ovl, marked
    // Selected=True or Hot=True. Each selector ends in the conditions, so empty conditions leave a
    // trailing comma after ID=Row.
    const std::vector<SaveCase> cases{
        {"Type=Contact,Odd=True",
         {{1, ImageState("row.png", "TileHorz")}},
         {"$CLElement1Normal=sGlyph,Image,row.png,TileHorz,0,0,0,0,255"},
         {"s$CLElement1Normal:CL,ID=Row,Type=Contact,Odd=True"}},
        {"",
         {{1, ImageState("row.png")}},
         {"$CLElement1Normal=sGlyph,Image,row.png,StretchBoth,0,0,0,0,255"},
         {"s$CLElement1Normal:CL,ID=Row,"}},
        {"Type=Group",
         {{6, ImageState("sel.png")}, {2, SolidState(255, 128, 0, 200)}, {4, SolidState(1, 2, 3, 4)},
          {3, ImageState("s.png")}, {5, ImageState("f.png")}, {1, ImageState("n.png")}},
         {"$CLElement1Normal=sGlyph,Image,n.png,StretchBoth,0,0,0,0,255",
          "$CLElement1Focused=sGlyph,Solid,255,128,0,200",
          "$CLElement1Selected=sGlyph,Image,s.png,StretchBoth,0,0,0,0,255",
          "$CLElement1NormalOvl=sGlyph,Solid,1,2,3,4",
          "$CLElement1FocusedOvl=sGlyph,Image,f.png,StretchBoth,0,0,0,0,255",
          "$CLElement1SelectedOvl=sGlyph,Image,sel.png,StretchBoth,0,0,0,0,255"},
         {"s$CLElement1Selected:CL,ID=Row,Selected=True,Type=Group",
          "s$CLElement1Focused:CL,ID=Row,Hot=True,Type=Group",
          "s$CLElement1Normal:CL,ID=Row,Type=Group",
          "s$CLElement1SelectedOvl:CL,ID=Ovl,Selected=True,Type=Group",
          "s$CLElement1FocusedOvl:CL,ID=Ovl,Hot=True,Type=Group",
          "s$CLElement1NormalOvl:CL,ID=Ovl,Type=Group"}},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.Conditions);
        SetUp();
        list->Add(RowElementCommand(QLatin1String(c.Conditions)));
        for (const auto &[state, parametrs] : c.States)
            list->SetParametrsStruct(QStringLiteral("CLElement1"), state, parametrs);
        QStringList al, bl, cl;
        list->SaveElement(QStringLiteral("CLElement1"), al, bl, cl);
        EXPECT_EQ(al, c.Glyphs);
        EXPECT_EQ(bl, c.Selectors);
        // Rows write no line of their own into the third list.
        EXPECT_TRUE(cl.isEmpty());
    }
}

TEST_F(ModernCLObjectsTest, CommaInAFileNameKeepsTheConditionsInPlace)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact,Odd=True")));
    // The comma is stored as a semicolon, so the field count stays 44 and the conditions are still
    // read from their place.
    list->SetParametrsStruct(QStringLiteral("CLElement1"), 2, ImageState("a,b.png"));
    EXPECT_EQ(list->GetParametrsCount(QStringLiteral("CLElement1")), 44);
    EXPECT_EQ(list->GetOldParametrs(QStringLiteral("CLElement1")), "Type=Contact,Odd=True");
    EXPECT_EQ(list->GetParametrsStruct(QStringLiteral("CLElement1"), 2).FileName, "a;b.png");
}

TEST_F(ModernCLObjectsTest, OverlaysAreDrawnOverTheRowBackground)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    const QString row = QStringLiteral("CLElement1");
    // State 6, the Selected overlay, is set before its background exists.
    list->SetParametrsStruct(row, 6, SolidState(0, 0, 255, 128));
    // Setting the background redraws it and then lays the overlay over it.
    list->SetParametrsStruct(row, 3, SolidState(255, 0, 0, 255));
    const QRgb pixel = Row(1)->BitmapDown().pixel(100, 10);
    EXPECT_EQ(qAlpha(pixel), 255);
    // Blue at alpha 128 over opaque red: red 255 x (1 - 128/255) is about 127, blue 255 x 128/255
    // = 128, and alpha stays 255.
    EXPECT_NEAR(qRed(pixel), 127, 3);
    EXPECT_NEAR(qBlue(pixel), 128, 3);
    // The other pictures are untouched by the Selected overlay.
    EXPECT_EQ(qAlpha(Row(1)->Bitmap().pixel(100, 10)), 0);

    // A missing overlay image leaves the picture as it is.
    list->SetParametrsStruct(row, 4, ImageState("missing.png"));
    // With state 4's file missing, the Normal picture is just the green fill.
    list->SetParametrsStruct(row, 1, SolidState(0, 255, 0, 255));
    EXPECT_EQ(Row(1)->Bitmap().pixel(100, 10), qRgba(0, 255, 0, 255));
}

TEST_F(ModernCLObjectsTest, ImageOverlayKeepsTheBackgroundAroundIt)
{
    // A half-transparent picture stretched over the whole row.
    testsupport::WritePng(dir.path(), "ovl.png", testsupport::SolidImage(4, 4, qRgba(0, 0, 255, 128)));
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    const QString row = QStringLiteral("CLElement1");
    list->SetParametrsStruct(row, 1, SolidState(255, 0, 0, 255));
    // The image overlay is blended onto the background drawn from state 1, not copied over it.
    list->SetParametrsStruct(row, 4, ImageState("ovl.png"));
    // The blue picture is blended over the red, which must not be wiped out.
    const QRgb pixel = Row(1)->Bitmap().pixel(100, 10);
    EXPECT_EQ(qAlpha(pixel), 255);
    EXPECT_NEAR(qRed(pixel), 127, 3);
    EXPECT_NEAR(qBlue(pixel), 128, 3);
}

TEST_F(ModernCLObjectsTest, MissingBackgroundImageClearsTheRowPicture)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    const QString row = QStringLiteral("CLElement1");
    list->SetParametrsStruct(row, 1, SolidState(255, 0, 0, 255));
    ASSERT_EQ(Row(1)->Bitmap().pixel(100, 10), qRgba(255, 0, 0, 255));
    list->SetParametrsStruct(row, 1, ImageState("missing.png"));
    EXPECT_EQ(Row(1)->Bitmap().size(), QSize(225, 20));
    // The picture stays 225x20 but becomes fully transparent, with no red left.
    EXPECT_EQ(Row(1)->Bitmap().pixel(100, 10), qRgba(255, 255, 255, 0));
}

TEST_F(ModernCLObjectsTest, GroupRowShowsTheGroupIconOnBlankPictures)
{
    // The icon file is read from beside the test program and must be 21x20.
    const QImage icon = TQelBitmap::FromFile(TModernCLObjects::IconsDir() + "Group.png");
    ASSERT_FALSE(icon.isNull()) << "the row icons must lie beside the test program";
    ASSERT_EQ(icon.size(), QSize(21, 20));
    list->Add(RowElementCommand(QStringLiteral("Type=Group")));
    list->SetParametrsStruct(QStringLiteral("CLElement1"), 2, SolidState(0, 255, 0, 255));
    list->SetDrawIcon(true);

    for (int state : {1, 3}) {
        SCOPED_TRACE(state);
        const QImage picture = StatePicture(Row(1), state);
        ASSERT_EQ(picture.size(), QSize(225, 20));
        // States 1 and 3 have no graphic, yet they show the icon in their first 21x20 pixels and
        // nothing beyond it.
        EXPECT_EQ(picture.copy(0, 0, 21, 20), icon);
        EXPECT_EQ(qAlpha(picture.pixel(100, 10)), 0);
    }
    // A state with a graphic keeps it, with the icon drawn over it.
    const QImage focused = Row(1)->BitmapHot();
    EXPECT_EQ(focused.pixel(100, 10), qRgba(0, 255, 0, 255));
    // Point 10,12 lies under the icon, so it differs from the green fill.
    EXPECT_NE(focused.pixel(10, 12), qRgba(0, 255, 0, 255));

    list->SetDrawIcon(false);
    // Turning the icon off redraws the pictures without it.
    EXPECT_EQ(qAlpha(Row(1)->Bitmap().pixel(10, 12)), 0);
}

TEST_F(ModernCLObjectsTest, CountsTheStatesThatUseAFile)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    list->Add(RowElementCommand(QStringLiteral("Type=Group")));
    list->SetParametrsStruct(QStringLiteral("CLElement1"), 1, ImageState("bg.png"));
    list->SetParametrsStruct(QStringLiteral("CLElement1"), 6, ImageState("bg.png"));
    list->SetParametrsStruct(QStringLiteral("CLElement2"), 2, ImageState("bg.png"));
    list->SetParametrsStruct(QStringLiteral("CLElement2"), 3, ImageState("BG.png"));
    // Three states name bg.png. BG.png is not counted, because names match case.
    EXPECT_EQ(list->IsUsedResource(QStringLiteral("bg.png")), 3);
    EXPECT_EQ(list->IsUsedResource(QStringLiteral("other.png")), 0);
}

TEST_F(ModernCLObjectsTest, RowsReceiveTheMouseHandler)
{
    list->Add(RowElementCommand(QStringLiteral("Type=Contact")));
    int calls = 0;
    list->SetOnMouseDown([&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        ++calls;
    });
    // Set after the first row was added, the handler still reaches that row and also the row added
    // later.
    list->Add(RowElementCommand(QStringLiteral("Type=Group")));
    for (TQelButton *row : list->Elements()) {
        ASSERT_TRUE(bool(row->OnMouseDown));
        row->OnMouseDown(row, Qt::LeftButton, Qt::NoModifier, 0, 0);
    }
    EXPECT_EQ(calls, 2);
}

} // namespace
