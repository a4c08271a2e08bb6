/*
 * Checks TModernButtonsList, which keeps each push or switch button of a family as a tag line of
 * comma-separated fields. The tests cover adding a button from a default or a read line, and
 * getters that take any case while setters need the exact name. They also cover deleting with
 * renumbering, saving a button as glyph, selector and button lines, and drawing state pictures.
 * Further tests check that unreadable numbers are refused whole, that states using a file are
 * counted, and that mouse handlers reach every button. Each test starts from the fixture's empty
 * close, groups and user families, and table tests call SetUp again per case so numbering restarts
 * at 1.
 */
#include "contactlist/ModernButtonsList.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ButtonFamiliesTest.h"
#include "ModernSkinFixture.h"
#include "SceneItems.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DefaultStates;
using testsupport::ImageState;
using testsupport::ItemBounds;
using testsupport::SolidState;

// The close and groups families, and the user family too.
class ButtonsListTest : public testsupport::ButtonFamiliesTest
{
protected:
    // Builds the user family too, with its own ID header and separate tails for push buttons
    // (three states) and switches (six states, after an extra b1 field); its buttons are named
    // from BTNUser.
    void SetUp() override
    {
        ButtonFamiliesTest::SetUp();
        user = std::make_unique<TModernButtonsList>(
            "BTNUser", workDir, ":MButton,ID=User", ",0,0,0,0,-----,0,0,," + DefaultStates(3),
            ",,b1,0,0,0,0,-----,0,0,," + DefaultStates(6), owner);
    }

    // Joins what SaveButton writes, in its order: glyph lines, then selectors, then the button
    // line.
    static QStringList Saved(const TModernButtonsList &family, const QString &name)
    {
        QStringList al, bl, cl;
        family.SaveButton(name, al, bl, cl);
        return al + bl + cl;
    }

    std::unique_ptr<TModernButtonsList> user;
};

TEST_F(ButtonsListTest, NewSwitchGetsTheDefaultTailAndARandomPlaceInsideTheWindow)
{
    // Count is the last index: -1 when empty, 0 after the first Add.
    EXPECT_EQ(groups->Count(), -1);
    TQelButton *button = groups->Add("sSwitch", "");
    EXPECT_EQ(groups->Count(), 0);
    EXPECT_EQ(button->Name(), "BTNGroups1");
    EXPECT_EQ(button->Parent(), owner);
    const int x = int(button->X());
    const int y = int(button->Y());
    // The random place keeps the 20x20 button inside the window: 209 + 20 and 439 + 20 stay below
    // 230 and 460.
    EXPECT_TRUE(x >= 0 && x <= 209 && y >= 0 && y <= 439) << x << "," << y;
    EXPECT_EQ(button->TagString(),
              QStringLiteral("$BTNGroups1:MButton,ID=GroupsOnOff1,sSwitch,"
                             "CLISTMENUSGroup/UseGroupsHelper,CList/UseGroups,b1,%1,%2,%3,%4,"
                             "-----,0,0,Hide groups,")
                      .arg(x)
                      .arg(y)
                      .arg(x + 20)
                      .arg(y + 20)
                  + DefaultStates(6));
    // A new button has no graphic in any state, so saving it writes nothing at all, not even the
    // button line.
    EXPECT_TRUE(Saved(*groups, "BTNGroups1").isEmpty());
}

TEST_F(ButtonsListTest, ReadFieldsOfPushAndSwitchButtons)
{
    close->Add("SPUSH", "");
    groups->Add("sSwitch", "");
    EXPECT_EQ(close->GetType("BTNClose1"), "SPUSH");
    EXPECT_EQ(close->GetFirstCommand("btnclose1"), "CLIST/HK/CloseMiranda");
    EXPECT_EQ(close->GetSecondCommand("BTNClose1"), "");
    EXPECT_EQ(close->GetHint("BTNClose1"), "Close Miranda");
    // The switch line is 23 fields longer: three more states of seven fields each, plus the second
    // command and the b-field.
    EXPECT_EQ(close->GetParametrsCount("BTNClose1"), 32);
    EXPECT_EQ(groups->GetSecondCommand("BTNGroups1"), "CList/UseGroups");
    EXPECT_EQ(groups->GetHint("BTNGroups1"), "Hide groups");
    EXPECT_EQ(groups->GetParametrsCount("BTNGroups1"), 55);
    EXPECT_EQ(close->GetHint("BTNClose9"), "");
}

TEST_F(ButtonsListTest, DeletingRenumbersNamesAndIds)
{
    for (int i = 0; i < 3; ++i)
        close->Add("SPUSH", "");
    close->SetHint("BTNClose3", "third");
    // The lower-case name matches nothing, so Count stays 2, meaning three buttons remain.
    close->Delete("btnclose1"); // exact names only
    ASSERT_EQ(close->Count(), 2);
    close->Delete("BTNClose1");
    ASSERT_EQ(close->Count(), 1);
    // Deleting the first button renumbers the rest: the former BTNClose2 and BTNClose3 become 1
    // and 2, names and IDs alike. Each keeps its own fields, as the moved hint shows.
    EXPECT_EQ(close->Element()[0]->Name(), "BTNClose1");
    EXPECT_EQ(close->Element()[1]->Name(), "BTNClose2");
    EXPECT_TRUE(close->Element()[0]->TagString().startsWith("$BTNClose1:MButton,ID=Close1,SPUSH,"));
    EXPECT_TRUE(close->Element()[1]->TagString().startsWith("$BTNClose2:MButton,ID=Close2,SPUSH,"));
    EXPECT_EQ(close->GetHint("BTNClose2"), "third");
    EXPECT_EQ(close->GetParametrsCount("BTNClose2"), 32);
}

TEST_F(ButtonsListTest, PushButtonHasNoStatesBeyondThree)
{
    close->Add("SPUSH", "");
    close->SetParametrsStruct("BTNClose1", 1, ImageState("close.png"));
    // A push has only states 1 to 3, so 0 and 4 to 7 read as empty parameters.
    for (int state : {0, 4, 5, 6, 7}) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(SameParametrs(close->GetParametrsStruct("BTNClose1", state), EmptyParametrs));
    }
    const QString before = close->Element()[0]->TagString();
    close->SetParametrsStruct("BTNClose1", 5, ImageState("x.png"));
    // Setting state 5 of a push is ignored, and the tag stays as it was.
    EXPECT_EQ(close->Element()[0]->TagString(), before);
}

TEST_F(ButtonsListTest, SavesTheCloseButtonExample)
{
    close->Add("SPUSH", "");
    close->SetPosAndSize("BTNClose1", 200, 3, 20, 20);
    close->SetBindingType("BTNClose1", 1, false);
    for (int state = 1; state <= 3; ++state)
        close->SetParametrsStruct("BTNClose1", state, ImageState("close.png"));
    QStringList al, bl, cl;
    close->SaveButton("BTNClose1", al, bl, cl);
    // Glyph lines follow state order 1 to 3 (Normal, Focused, Pressed). Selectors come in reverse,
    // with Down=1 and Hovered=1 marking the pressed and focused ones.
    EXPECT_EQ(al,
              QStringList({"$BTNClose1Normal=sGlyph,Image,close.png,StretchBoth,0,0,0,0,255",
                           "$BTNClose1Focused=sGlyph,Image,close.png,StretchBoth,0,0,0,0,255",
                           "$BTNClose1Pressed=sGlyph,Image,close.png,StretchBoth,0,0,0,0,255"}));
    EXPECT_EQ(bl,
              QStringList({"s$BTNClose1Pressed:MButton,ID=Close1,Down=1",
                           "s$BTNClose1Focused:MButton,ID=Close1,Hovered=1",
                           "s$BTNClose1Normal:MButton,ID=Close1"}));
    // The button line uses the right anchoring from SetBindingType: X 200 and 220 are written as
    // -30 and -10.
    EXPECT_EQ(cl,
              QStringList(
                  {"#Close1=sPush,CLIST/HK/CloseMiranda,-30,3,-10,23,R-R--,0,0,Close Miranda"}));
}

// A save scenario: which family, the states set in that order, and every line expected.
struct SaveCase
{
    const char *Title;
    bool Switch;
    std::vector<std::pair<int, TParametrs>> States;
    QStringList Lines; // glyph lines, then selectors, then the button line
};

TEST_F(ButtonsListTest, SavesOnlyTheStatesWithAGraphic)
{
    const QString switchLine = "#GroupsOnOff1=sSwitch,CLISTMENUSGroup/UseGroupsHelper,"
                               "CList/UseGroups,b1,10,20,30,40,-----,0,0,Hide groups";
    // States 1 to 3 of a switch are On and 4 to 6 are Off. Glyph lines follow state number
    // whatever order the states were set in, so setting 6, 1, 5 gives OnNormal, OffFocused,
    // OffPressed. Selectors go On then Off, each Pressed, Focused, Normal, with Value=1 or
    // Value=0.
    const std::vector<SaveCase> cases{
        {"push without graphic", false, {}, {}},
        {"push pressed only",
         false,
         {{3, ImageState("p.png")}},
         {"$BTNClose1Pressed=sGlyph,Image,p.png,StretchBoth,0,0,0,0,255",
          "s$BTNClose1Pressed:MButton,ID=Close1,Down=1",
          "#Close1=sPush,CLIST/HK/CloseMiranda,10,20,30,40,-----,0,0,Close Miranda"}},
        {"switch on and off",
         true,
         {{6, ImageState("off.png")}, {1, SolidState(255, 128, 0, 200)}, {5, SolidState(1, 2, 3, 4)}},
         {"$BTNGroups1OnNormal=sGlyph,Solid,255,128,0,200",
          "$BTNGroups1OffFocused=sGlyph,Solid,1,2,3,4",
          "$BTNGroups1OffPressed=sGlyph,Image,off.png,StretchBoth,0,0,0,0,255",
          "s$BTNGroups1OnNormal:MButton,ID=GroupsOnOff1,Value=1",
          "s$BTNGroups1OffPressed:MButton,ID=GroupsOnOff1,Down=1,Value=0",
          "s$BTNGroups1OffFocused:MButton,ID=GroupsOnOff1,Hovered=1,Value=0",
          switchLine}},
        {"switch, every state",
         true,
         {{1, ImageState("1.png")}, {2, ImageState("2.png")}, {3, ImageState("3.png")}, {4, ImageState("4.png")},
          {5, ImageState("5.png")}, {6, ImageState("6.png")}},
         {"$BTNGroups1OnNormal=sGlyph,Image,1.png,StretchBoth,0,0,0,0,255",
          "$BTNGroups1OnFocused=sGlyph,Image,2.png,StretchBoth,0,0,0,0,255",
          "$BTNGroups1OnPressed=sGlyph,Image,3.png,StretchBoth,0,0,0,0,255",
          "$BTNGroups1OffNormal=sGlyph,Image,4.png,StretchBoth,0,0,0,0,255",
          "$BTNGroups1OffFocused=sGlyph,Image,5.png,StretchBoth,0,0,0,0,255",
          "$BTNGroups1OffPressed=sGlyph,Image,6.png,StretchBoth,0,0,0,0,255",
          "s$BTNGroups1OnPressed:MButton,ID=GroupsOnOff1,Down=1,Value=1",
          "s$BTNGroups1OnFocused:MButton,ID=GroupsOnOff1,Hovered=1,Value=1",
          "s$BTNGroups1OnNormal:MButton,ID=GroupsOnOff1,Value=1",
          "s$BTNGroups1OffPressed:MButton,ID=GroupsOnOff1,Down=1,Value=0",
          "s$BTNGroups1OffFocused:MButton,ID=GroupsOnOff1,Hovered=1,Value=0",
          "s$BTNGroups1OffNormal:MButton,ID=GroupsOnOff1,Value=0",
          switchLine}},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.Title);
        // Fresh families for each case, so the button is always number 1.
        SetUp();
        TModernButtonsList &family = c.Switch ? *groups : *close;
        const QString name = c.Switch ? "BTNGroups1" : "BTNClose1";
        family.Add(c.Switch ? "sSwitch" : "SPUSH", "");
        // No binding is set, so 10,20 at 20x20 is written plainly as 10,20,30,40.
        family.SetPosAndSize(name, 10, 20, 20, 20);
        for (const auto &[state, parametrs] : c.States)
            family.SetParametrsStruct(name, state, parametrs);
        EXPECT_EQ(Saved(family, name), c.Lines);
    }
}

TEST_F(ButtonsListTest, SettingAStateKeepsNameAndIdAndWritesTheSwitchFieldB1)
{
    const QString tail = "sSwitch,CList/ToggleSound,Skin/UseSound,b0,1,2,21,22,-----,0,0,Sounds,"
                         + DefaultStates(6);
    // The first switch takes number 1, so the second one, with its own tail, is BTNGroups2.
    groups->Add("SSWITCH", "sSwitch,x,y,b1,0,0,20,20,-----,0,0,h," + DefaultStates(6));
    groups->Add("SSWITCH", tail);
    groups->SetParametrsStruct("BTNGroups2", 6, ImageState("off.png"));
    // Writing state 6 replaces only the last seven fields and turns the b0 field into b1. The
    // name, ID and all other fields stay.
    EXPECT_EQ(groups->Element()[1]->TagString(),
              "$BTNGroups2:MButton,ID=GroupsOnOff2,sSwitch,CList/ToggleSound,Skin/UseSound,b1,"
              "1,2,21,22,-----,0,0,Sounds,"
                  + DefaultStates(5) + ",StretchBoth,off.png,0,0,0,0,255");
    QStringList al, bl, cl;
    groups->SaveButton("BTNGroups2", al, bl, cl);
    ASSERT_EQ(cl.size(), 1);
    EXPECT_TRUE(cl[0].startsWith("#GroupsOnOff2=sSwitch,"));
}

TEST_F(ButtonsListTest, OffStatesOfASwitchAreNotDrawn)
{
    groups->Add("sSwitch", "");
    groups->SetParametrsStruct("BTNGroups1", 1, SolidState(255, 0, 0, 255));
    const TQelButton *button = groups->Element()[0];
    const QImage normal = button->Bitmap();
    const QImage hot = button->BitmapHot();
    const QImage down = button->BitmapDown();
    for (int state : {4, 5, 6})
        groups->SetParametrsStruct("BTNGroups1", state, SolidState(0, 0, 255, 255));
    // Off states change what is stored but none of the three pictures, which stay as drawn from
    // state 1.
    EXPECT_EQ(button->Bitmap(), normal);
    EXPECT_EQ(button->BitmapHot(), hot);
    EXPECT_EQ(button->BitmapDown(), down);
    EXPECT_EQ(groups->GetParametrsStruct("BTNGroups1", 6).Color, MakeColor(0, 0, 255));
}

TEST_F(ButtonsListTest, StatesAreDrawnIntoTheirPicturesAndMissingFilesKeepThem)
{
    close->Add("SPUSH", "");
    close->SetParametrsStruct("BTNClose1", 2, SolidState(0, 255, 0, 255));
    const TQelButton *button = close->Element()[0];
    ASSERT_EQ(button->BitmapHot().size(), QSize(20, 20));
    EXPECT_EQ(button->BitmapHot().pixel(5, 5), qRgba(0, 255, 0, 255));
    // A file that cannot be found keeps the picture drawn before, although the file name is
    // stored.
    close->SetParametrsStruct("BTNClose1", 2, ImageState("missing.png"));
    EXPECT_EQ(button->BitmapHot().pixel(5, 5), qRgba(0, 255, 0, 255));
    EXPECT_EQ(close->GetParametrsStruct("BTNClose1", 2).FileName, "missing.png");
    // A push has no state 4, so this call draws nothing. Empty parameters for state 2 then clear
    // the Focused picture to transparent.
    close->PreRender("BTNClose1", 4, SolidState(1, 1, 1, 255)); // no such picture
    close->PreRender("BTNClose1", 2, EmptyParametrs);
    EXPECT_EQ(qAlpha(button->BitmapHot().pixel(5, 5)), 0);
}

TEST_F(ButtonsListTest, HintWithACommaDoesNotShiftTheLaterFields)
{
    close->Add("SPUSH", "");
    close->SetParametrsStruct("BTNClose1", 1, ImageState("a.png"));
    // A comma in the hint is stored as a semicolon, so the field count stays 32 and state 1's file
    // is still read from its place.
    close->SetHint("BTNClose1", "Close, then quit");
    EXPECT_EQ(close->GetHint("BTNClose1"), "Close; then quit");
    EXPECT_EQ(close->GetParametrsCount("BTNClose1"), 32);
    EXPECT_EQ(close->GetParametrsStruct("BTNClose1", 1).FileName, "a.png");
    // Setters need the exact name, so this one is ignored.
    close->SetHint("btnclose1", "ignored");
    EXPECT_EQ(close->GetHint("BTNClose1"), "Close; then quit");
}

TEST_F(ButtonsListTest, ButtonReadFromAFileTakesItsPlaceAndGraphics)
{
    const QString command = "sPush,CLIST/HK/CloseMiranda,-30,3,-10,23,R-R--,0,0,Close Miranda,"
                            "Solid,none.png,0,255,0,0,255,"
                            + DefaultStates(2);
    // A full line read from a file is given the family's next name and ID and keeps the rest of
    // its fields. It is placed by its anchoring: -30 anchored right gives X 200. Its state 1 is
    // drawn from its Solid fields.
    TQelButton *button = user->Add("SPUSH", "$BTNUser:MButton,ID=User," + command);
    EXPECT_EQ(button->TagString(), "$BTNUser1:MButton,ID=User1," + command);
    EXPECT_EQ(ItemBounds(button),
              QRectF(200, 3, 20, 20));
    EXPECT_EQ(button->Bitmap().pixel(5, 5), qRgba(255, 0, 0, 255));
}

TEST_F(ButtonsListTest, UnreadableNumbersRaiseConvertErrors)
{
    const QString good = "sPush,c,0,0,20,20,-----,0,0,h," + DefaultStates(3);
    // Two unreadable lines: one with a width of x, and one with an empty number inside a state's
    // fields.
    for (const QString &bad : {"sPush,c,0,0,x,20,-----,0,0,h," + DefaultStates(3),
                               "sPush,c,0,0,20,20,-----,0,0,h," + DefaultStates(2)
                                   + ",TileBoth,a.png,1,2,3,,255"}) {
        SCOPED_TRACE(bad.toStdString());
        // Refused whole: nothing half-read stays in the family.
        EXPECT_THROW(close->Add("SPUSH", bad), EConvertError);
        EXPECT_EQ(close->Count(), -1);
        EXPECT_EQ(owner->childItems().size(), 0);
    }
    // The failed reads used up no number, so the first good button is BTNClose1.
    close->Add("SPUSH", good);
    EXPECT_EQ(close->Element()[0]->Name(), "BTNClose1");
    // Spoiling the stored height makes the getter throw when it reads it. A missing button's state
    // fields are empty, so reading them throws too, while saving it writes nothing.
    close->Element()[0]->SetTagString(close->Element()[0]->TagString().replace(",20,20,", ",20,y,"));
    EXPECT_THROW(close->GetHeight("BTNClose1"), EConvertError);
    EXPECT_THROW(close->GetParametrsStruct("BTNClose9", 1), EConvertError);
    EXPECT_TRUE(Saved(*close, "BTNClose9").isEmpty());
}

TEST_F(ButtonsListTest, CountsTheStatesThatUseAFile)
{
    close->Add("SPUSH", "");
    groups->Add("sSwitch", "");
    close->SetParametrsStruct("BTNClose1", 1, ImageState("b.png"));
    close->SetParametrsStruct("BTNClose1", 3, ImageState("b.png"));
    groups->SetParametrsStruct("BTNGroups1", 6, ImageState("b.png"));
    EXPECT_EQ(close->IsUsedResource("b.png"), 2);
    EXPECT_EQ(groups->IsUsedResource("b.png"), 1);
    // Counts states that name the file, matching case: the push uses it twice, the switch once,
    // and B.png matches none.
    EXPECT_EQ(groups->IsUsedResource("B.png"), 0);
}

TEST_F(ButtonsListTest, ButtonsReceiveTheFiveMouseHandlers)
{
    user->Add("sPush", "");
    QStringList calls;
    user->SetOnMouseUp([&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        calls << "up";
    });
    user->SetOnMouseDown([&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        calls << "down";
    });
    user->SetOnMouseMove([&](TQelItem *, Qt::KeyboardModifiers, double, double) { calls << "move"; });
    user->SetOnMouseLeave([&](TQelItem *) { calls << "leave"; });
    user->SetOnMouseEnter([&](TQelItem *) { calls << "enter"; });
    // Handlers set after the first button was added still reach it, and they also reach buttons
    // added later.
    user->Add("sSwitch", "");
    for (TQelButton *b : user->Element()) {
        ASSERT_TRUE(b->OnMouseUp && b->OnMouseDown && b->OnMouseMove && b->OnMouseLeave
                    && b->OnMouseEnter);
        b->OnMouseUp(b, Qt::LeftButton, {}, 0, 0);
        b->OnMouseDown(b, Qt::LeftButton, {}, 0, 0);
        b->OnMouseMove(b, {}, 0, 0);
        b->OnMouseLeave(b);
        b->OnMouseEnter(b);
    }
    // Five calls from each of the two buttons, the first five in the order they were made.
    EXPECT_EQ(calls.size(), 10);
    EXPECT_EQ(calls.mid(0, 5), QStringList({"up", "down", "move", "leave", "enter"}));
}

} // namespace
