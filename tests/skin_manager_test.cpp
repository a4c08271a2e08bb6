/*
 * Checks TModernSkinManager through ModernSkinFixture, which hands each test a manager built over
 * a fresh work folder. Objects are created by numeric index with CreateObject. The tests then
 * check the returned name, the kind reported by GetMainObject and ExistsObject, and the rectangles
 * the layout assigns inside the default 230 x 460 window. Later groups cover file use counts,
 * deferred file removal, the work folder, mouse handlers, render quality, preview rendering and a
 * manager hosted on a widget. Table-driven cases that create objects build a new fixture per case,
 * so objects from one case cannot shift the layout of the next.
 */
#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelHardObject.h"
#include "core/QelImage.h"
#include "core/QelRender.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::WriteImage;

namespace {

// Three default image states, each written as a stretch mode, a file name, four numbers and an
// alpha of 255. Push families end their command line with these three states.
const QString Default3
    = QStringLiteral("StretchBoth,none.png,0,0,0,0,255,StretchBoth,none.png,0,0,0,0,255,"
                     "StretchBoth,none.png,0,0,0,0,255");
// Six default states, the tail of a switch family's command line. Joining with a comma keeps the
// field count right when a test appends it after a leading comma.
const QString Default6 = Default3 + u',' + Default3;

using testsupport::RowElementCommand;

// Item bounds copied into plain doubles, so one struct compares position and size in a single
// EXPECT.
struct Rect
{
    double X, Y, W, H;
};

// Reads position and size straight from the item. The values come from the item's own accessors,
// so they are in whatever coordinates the item reports, not mapped to the scene.
Rect Bounds(const TQelItem *item)
{
    return { item->X(), item->Y(), item->Width(), item->Height() };
}

} // namespace

// The default new skin -------------------------------------------------------------

TEST(SkinManager, DefaultSkinHoldsWindowListAndEmptyFamiliesOnly)
{
    // A new fixture holds only the window and the contact list. Every button family starts out
    // empty.
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    ASSERT_NE(m.Window(), nullptr);
    EXPECT_EQ(m.Window()->CommandLine(),
              QStringLiteral("$Window:Main,ID=Background,StretchBoth,none.png,0,0,0,0,255"));
    EXPECT_EQ(Bounds(m.Window()->Element()).W, 230);
    EXPECT_EQ(Bounds(m.Window()->Element()).H, 460);
    // A count of -1 is how these tests recognise an empty list, for the contact list and for
    // button families alike.
    EXPECT_EQ(m.CL()->Count(), -1);
    for (TModernButtonsList *family : m.Families())
        EXPECT_EQ(family->Count(), -1) << family->Name().toStdString();
    EXPECT_EQ(m.ToolBarBG(), nullptr);
    EXPECT_EQ(m.ToolBarButtons(), nullptr);
    EXPECT_EQ(m.ViewModeCurrent(), nullptr);
    EXPECT_FALSE(m.HighRender());
    EXPECT_EQ(m.ToolBarIconsPack(), QStringLiteral("QEL Standart icons"));
    EXPECT_EQ(m.QelWorkDir(), fx.WorkDir());
    // Only the window is registered as a skin object; the contact list and the families are not
    // counted here.
    EXPECT_EQ(m.SkinObjects().size(), 1);
}

TEST(SkinManager, FamiliesHaveTheirNamesIDsAndDefaultTails)
{
    // Push and Switch hold the expected command heads for the two button kinds. A null entry means
    // that family's command line must be an empty string rather than a default tail.
    struct Case
    {
        const char *Name, *TypeAndID, *Push, *Switch;
    };
    // Leading commas let the default tails be appended directly after each command head.
    const QString d3 = u',' + Default3;
    const QString d6 = u',' + Default6;
    const Case cases[] = {
        { "BTNClose",
          ":MButton,ID=Close",
          "CLIST/HK/CloseMiranda,0,0,0,0,-----,0,0,Close Miranda",
          nullptr },
        { "BTNMinimize",
          ":MButton,ID=Minimize",
          "CList/ShowHide,0,0,0,0,-----,0,0,Hide Window",
          nullptr },
        { "BTNMainMenu",
          ":MButton,ID=MainMenu",
          "CList/ShowMainMenu,0,0,0,0,-----,0,0,Main Menu",
          nullptr },
        { "BTNStatusMenu",
          ":MButton,ID=StatusMenu",
          "CList/ShowStatusMenu,0,0,0,0,-----,0,0,Show Status Menu",
          nullptr },
        { "BTNSettings",
          ":MButton,ID=OptionsDialog",
          "Options/OptionsCommand,0,0,0,0,-----,0,0,Show Options",
          nullptr },
        { "BTNContactSerch",
          ":MButton,ID=FindAddDialog",
          "FindAdd/FindAddCommand,0,0,0,0,-----,0,0,Find/Add Contacts",
          nullptr },
        { "BTNMyDetails",
          ":MButton,ID=DetailsDialog",
          "UserInfo/ShowDialog,0,0,0,0,-----,0,0,View/Change My Details",
          nullptr },
        { "BTNDBEditorMenu",
          ":MButton,ID=DBEditorDialog",
          "DBEditorpp/MenuCommand,0,0,0,0,-----,0,0,Database Editor++",
          nullptr },
        { "BTNAbout",
          ":MButton,ID=AboutDialog",
          "Help/AboutCommand,0,0,0,0,-----,0,0,Miranda About",
          nullptr },
        { "BTNGroups",
          ":MButton,ID=GroupsOnOff",
          nullptr,
          "CLISTMENUSGroup/UseGroupsHelper,CList/UseGroups,b1,0,0,0,0,-----,0,0,Hide groups" },
        { "BTNOnlineOffLine",
          ":MButton,ID=OnOffLine",
          nullptr,
          "CList/ToggleHideOffline,CList/HideOffline,b1,0,0,0,0,-----,0,0,Show/Hide offline "
          "Users" },
        { "BTNSound",
          ":MButton,ID=SoundOnOff",
          nullptr,
          "CList/ToggleSound,Skin/UseSound,b1,0,0,0,0,-----,0,0,Enable/disable sounds" },
        { "BTNPopups",
          ":MButton,ID=PopUp",
          nullptr,
          "PopUp/EnableDisableMenuCommand,PopUp/ModuleIsEnabled,b1,0,0,0,0,-----,0,0,Popups "
          "On/Off" },
        { "BTNUser", ":MButton,ID=User", ",0,0,0,0,-----,0,0,", ",,b1,0,0,0,0,-----,0,0," },
    };
    ModernSkinFixture fx;
    const auto families = fx.Manager().Families();
    // The table order must match Families() exactly, because cases are paired with families by
    // position.
    ASSERT_EQ(std::size(cases), families.size());
    for (size_t i = 0; i < families.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(families[i]->Name(), QLatin1String(c.Name));
        EXPECT_EQ(families[i]->TypeAndID(), QLatin1String(c.TypeAndID));
        EXPECT_EQ(families[i]->CommandsAndParametrs(),
                  c.Push ? QLatin1String(c.Push) + d3 : QString());
        EXPECT_EQ(families[i]->CommandsAndParametrs2(),
                  c.Switch ? QLatin1String(c.Switch) + d6 : QString());
    }
}

// Creating objects -------------------------------------------------------------------

TEST(SkinManager, CreateObjectPutsFrameButtonsIntoTheirFamilies)
{
    // StoredType is what the family records for the new button, and it can differ from the
    // requested Type. Index 8 asks for sSwitch but lands in a push-only family, which stores
    // SPUSH.
    struct Case
    {
        int Index;
        const char *Type;
        const char *ExpectedName;
        const char *StoredType;
    };
    // Indices follow the manager's creation order, not the order of Families(). For example, index
    // 4 is the online/offline family, while Families()[4] is BTNSettings.
    const Case cases[] = {
        { 0, "sPush", "BTNClose1", "SPUSH" },
        { 1, "sPush", "BTNMinimize1", "SPUSH" },
        { 2, "sPush", "BTNMainMenu1", "SPUSH" },
        { 3, "sPush", "BTNStatusMenu1", "SPUSH" },
        { 4, "sSwitch", "BTNOnlineOffLine1", "sSwitch" },
        { 5, "sSwitch", "BTNGroups1", "sSwitch" },
        { 6, "sSwitch", "BTNSound1", "sSwitch" },
        { 7, "sSwitch", "BTNPopups1", "sSwitch" },
        { 8, "sSwitch", "BTNContactSerch1", "SPUSH" },
        { 9, "sPush", "BTNSettings1", "SPUSH" },
        { 10, "sPush", "BTNMyDetails1", "SPUSH" },
        { 11, "sPush", "BTNDBEditorMenu1", "SPUSH" },
        { 12, "sPush", "BTNAbout1", "SPUSH" },
        { 13, "sSwitch", "BTNUser1", "sSwitch" },
    };
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Index);
        // Each family starts empty, so the first button in each gets the suffix 1, as in
        // BTNClose1.
        const QString name = m.CreateObject(c.Index, QLatin1String(c.Type));
        EXPECT_EQ(name, QLatin1String(c.ExpectedName));
        EXPECT_EQ(m.GetMainObject(name), okFrameButton);
        EXPECT_TRUE(m.ExistsObject(name));
        EXPECT_EQ(m.GetBLof(name)->GetType(name), QLatin1String(c.StoredType));
    }
}

TEST(SkinManager, FrameButtonsStayAboveObjectsCreatedAfterThem)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // eiCloseButton reaches the same creation path as the numeric indices used elsewhere.
    const QString name = m.CreateObject(eiCloseButton, QString());
    m.CloseButtons()->SetPosAndSize(name, 10, 420, 20, 20);
    // The status bar lies at 435 to 455, over the button's lower part.
    m.CreateObject(eiStatusBarBG, QString());
    // itemAt returns the topmost item at the point. The point (15, 438) lies inside both the
    // button (y 420 to 440) and the status bar, so the button must stay on top even though the bar
    // was created later.
    const QGraphicsItem *top = m.MRender()->itemAt(QPointF(15, 438), QTransform());
    EXPECT_EQ(top, m.CloseButtons()->Element()[0]);
}

// Each case builds its own fixture, so every singleton is checked against the untouched default
// layout.
TEST(SkinManager, CreateObjectMakesSingletonsWithTheirRectangles)
{
    struct Case
    {
        int Index;
        const char *Name;
        const char *Command;
        // Position and size as placed by creation. The layout may later move them, so a zero field
        // is skipped below.
        Rect Box; // before the layout, which moves some of them
    };
    const Case cases[] = {
        { 14, "ToolBarBG", "$ToolBarBG:Bar,ID=ToolBar,Part=Background,", { 5, 20, 220, 28 } },
        { 16,
          "ScrollBarBTNup",
          "$ScrollBarBTNup:Main,ID=ScrollBar,Part=UpLineButton,",
          { 0, 0, 17, 17 } },
        { 18, "ScrollBarTUMB", "$ScrollBarTUMB:Main,ID=ScrollBar,Part=Thumb,", { 0, 180, 17, 89 } },
        { 21, "FrameBG", "$FrameBG:Main,ID=FrameCaption,", { 0, 0, 0, 20 } },
        { 24, "SelectedObject", "$SelectedObject:CL,ID=Selection,", { 5, 120, 205, 20 } },
        { 26, "ViewModeCurrent", "$ViewModeCurrent:Button,ID=ViewMode.Select,", { 0, 0, 0, 20 } },
        { 27, "ViewModeSetup", "$ViewModeSetup:Button,ID=ViewMode.Setup,", { 0, 0, 20, 20 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ModernSkinFixture fx;
        TModernSkinManager &m = fx.Manager();
        EXPECT_FALSE(m.ExistsObject(QLatin1String(c.Name)));
        EXPECT_EQ(m.CreateObject(c.Index, QString()), QLatin1String(c.Name));
        EXPECT_TRUE(m.ExistsObject(QLatin1String(c.Name)));
        // The newest registered skin object is expected to be the one just created.
        const auto info = m.SkinObjects().last();
        EXPECT_EQ(info.Name, QLatin1String(c.Name));
        // Only the command prefix is fixed; the image states that follow depend on defaults.
        EXPECT_TRUE(info.Command.startsWith(QLatin1String(c.Command)))
            << info.Command.toStdString();
        // Singletons are either simple or hard objects. GetSOof is tried first; when it returns
        // null, the hard object's element is used, and both are viewed through their common base
        // TQelItem.
        const TQelItem *item = m.GetSOof(info.Name)
            ? static_cast<const TQelItem *>(m.GetSOof(info.Name)->Element())
            : m.GetHOof(info.Name)->Element();
        // Zero in the table means "set by the layout"; compare only the rest.
        const Rect box = Bounds(item);
        // A zero in the table means "not checked". A real zero coordinate therefore cannot be
        // asserted with this table.
        if (c.Box.X)
            EXPECT_EQ(box.X, c.Box.X);
        if (c.Box.Y)
            EXPECT_EQ(box.Y, c.Box.Y);
        if (c.Box.W)
            EXPECT_EQ(box.W, c.Box.W);
        if (c.Box.H)
            EXPECT_EQ(box.H, c.Box.H);
    }
}

TEST(SkinManager, ToolBarTakesTheIconPackAndIndexOutsideRangeCreatesNothing)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // The pack path is set before the tool bar exists. The tool bar must pick it up when it is
    // created, and the file does not have to exist.
    m.SetToolBarIconsPack(QStringLiteral("/nowhere/pack.ico"));
    // Index 25 builds the whole tool bar as a single hard object.
    EXPECT_EQ(m.CreateObject(25, QString()), QStringLiteral("ToolBarButtons"));
    ASSERT_NE(m.ToolBarButtons(), nullptr);
    EXPECT_EQ(m.ToolBarButtons()->IconPack(), QStringLiteral("/nowhere/pack.ico"));
    EXPECT_EQ(m.GetMainObject(QStringLiteral("ToolBarButtons")), okHardObject);

    const int before = m.SkinObjects().size();
    // Indices past the last kind, and negative ones, return an empty name and add nothing to
    // SkinObjects.
    EXPECT_EQ(m.CreateObject(30, QString()), QString());
    EXPECT_EQ(m.CreateObject(-1, QString()), QString());
    EXPECT_EQ(m.SkinObjects().size(), before);
}

TEST(SkinManager, CreatingAnExistingSingletonKeepsItsGraphic)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // A second create with the same index must return the existing object, not a fresh default
    // one.
    m.CreateObject(21, QString());
    // Giving it a distinct file name makes a replaced object visible, because a replacement would
    // come back with none.png.
    m.FrameBG()->SetParametrsStruct(ImageState(QStringLiteral("frame.png")));
    TModernSimpleObject *first = m.FrameBG();
    EXPECT_EQ(m.CreateObject(21, QString()), QStringLiteral("FrameBG"));
    EXPECT_EQ(m.FrameBG(), first);
    EXPECT_EQ(m.FrameBG()->GetParametrsStruct().FileName, QStringLiteral("frame.png"));
}

// Lookups ------------------------------------------------------------------------------

TEST(SkinManager, LookupsFollowTheNamingRules)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // One tool bar, one user button (BTNUser1) and one contact row (CLElement1) are created for
    // the lookups below.
    m.CreateObject(25, QString());
    m.CreateObject(13, QStringLiteral("sPush"));
    m.CreateObject(29, RowElementCommand(QStringLiteral("Type=Contact")));

    // GetBLof resolves by name prefix alone, so BTNUser3 finds the user family even though no such
    // button exists. The table below shows GetMainObject reporting okNone for it.
    EXPECT_EQ(m.GetBLof(QStringLiteral("BTNUser3")), m.UserButtons());
    EXPECT_EQ(m.GetBLof(QStringLiteral("BTNClose1")), m.CloseButtons());
    // A name with no known prefix gives null.
    EXPECT_EQ(m.GetBLof(QStringLiteral("Nothing")), nullptr);
    // Any numbered tool-bar button name resolves to the tool bar's first element, whatever the
    // number.
    EXPECT_EQ(m.GetHOof(QStringLiteral("ToolBarButton7")), m.ToolBarButtons()->Elements()[0]);
    // Name matching is case-sensitive: "window" finds nothing while "Window" finds the window.
    EXPECT_EQ(m.GetSOof(QStringLiteral("window")), nullptr);
    EXPECT_EQ(m.GetSOof(QStringLiteral("Window")), m.Window());

    // Kind is the GetMainObject result and Exists is the ExistsObject result. Together they
    // separate objects that exist from names that only match a prefix.
    struct Case
    {
        const char *Name;
        int Kind;
        bool Exists;
    };
    // ScrollBar and ViewModeReset were never created here, so both are absent. Lower-case
    // clelement1 fails for the same case-sensitivity reason as "window".
    const Case cases[] = {
        { "BTNUser1", okFrameButton, true },      { "BTNUser3", okNone, false },
        { "Window", okSimpleObject, true },       { "ToolBarButtons", okHardObject, true },
        { "ToolBarButton4", okHardObject, true }, { "CLElement1", okRowElement, true },
        { "clelement1", okNone, false },          { "ScrollBar", okNone, false },
        { "ViewModeReset", okNone, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(m.GetMainObject(QLatin1String(c.Name)), c.Kind);
        EXPECT_EQ(m.ExistsObject(QLatin1String(c.Name)), c.Exists);
    }
}

// Layout -------------------------------------------------------------------------------

class SkinLayout : public ::testing::Test
{
protected:
    // fx must stay declared before m. Members are initialised in declaration order, and m binds to
    // fx's manager.
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // MCLOList is the visible list area; BGMainObject, returned by Rows, is the item that holds
    // the rows inside it.
    Rect List() const { return Bounds(fx_const().CL()->MCLOList()); }
    Rect Rows() const { return Bounds(fx_const().CL()->BGMainObject()); }
    // Returns the same manager as a const reference so the const helpers above can call its
    // accessors.
    const TModernSkinManager &fx_const() const { return m; }
};

// With the 230 x 460 window and margins of 5 left, 20 top, 5 right and 5 bottom, the list is 230 -
// 10 = 220 wide and 460 - 25 = 435 tall.
TEST_F(SkinLayout, NoOptionalObjects)
{
    const Rect list = List();
    EXPECT_EQ(list.X, 5);
    EXPECT_EQ(list.Y, 20);
    EXPECT_EQ(list.W, 220);
    EXPECT_EQ(list.H, 435);
    EXPECT_EQ(Rows().H, 435);
    EXPECT_EQ(Rows().W, 220);
}

TEST_F(SkinLayout, ToolBarBackgroundMovesTheListDown)
{
    // The tool-bar background is 28 tall at y 20, so the list starts at 20 + 28 = 48 and loses 28
    // from its height.
    m.CreateObject(14, QString());
    EXPECT_EQ(List().Y, 48);
    EXPECT_EQ(List().H, 435 - 28);
    const Rect bar = Bounds(m.ToolBarBG()->Element());
    EXPECT_EQ(bar.X, 5);
    EXPECT_EQ(bar.Y, 20);
    EXPECT_EQ(bar.W, 220);
}

TEST_F(SkinLayout, ToolBarAloneAlsoMovesTheList)
{
    // The tool bar alone reserves the same strip as its background. Its first button sits 2 pixels
    // inside the left margin, at x 7.
    m.CreateObject(25, QString());
    EXPECT_EQ(List().Y, 48);
    EXPECT_EQ(m.ToolBarButtons()->Elements()[0]->Element()->X(), 7);
}

TEST(SkinLayoutScroll, AnyScrollPartNarrowsTheListAndSitsOnItsRightEdge)
{
    // Each index is one scroll-bar part. Whichever part exists takes 17 pixels from the list
    // width, leaving 203.
    for (int index : { 16, 17, 18, 19 }) {
        SCOPED_TRACE(index);
        ModernSkinFixture fx;
        TModernSkinManager &m = fx.Manager();
        const QString name = m.CreateObject(index, QString());
        const Rect list = Bounds(m.CL()->MCLOList());
        EXPECT_EQ(list.W, 220 - 17);
        // The part is placed at the list's right edge: 5 + 203 = 208.
        EXPECT_EQ(m.GetSOof(name)->Element()->X(), list.X + list.W);
    }
}

TEST(SkinLayoutScroll, PartsLineUpAlongTheList)
{
    struct Case
    {
        std::vector<int> Indices;
        // A zero width in the table means the part was not created, and its accessor must return
        // null.
        Rect Up, Track, Down; // zero size: absent
    };
    // List at (5, 20), 203 x 435; the scroll bar's X is 208.
    const Case cases[] = {
        { { 19, 17 }, {}, { 208, 20, 17, 418 }, { 208, 438, 17, 17 } },
        { { 16, 17 }, { 208, 20, 17, 17 }, { 208, 37, 17, 418 }, {} },
        { { 17 }, {}, { 208, 20, 17, 435 }, {} },
        { { 16, 17, 19 }, { 208, 20, 17, 17 }, { 208, 37, 17, 418 }, { 208, 438, 17, 17 } },
    };
    for (const Case &c : cases) {
        ModernSkinFixture fx;
        TModernSkinManager &m = fx.Manager();
        for (int index : c.Indices)
            m.CreateObject(index, QString());
        // Checks one part against its expected rectangle. An absent part must be null, and a
        // present part is compared field by field.
        auto check = [](TModernSimpleObject *object, const Rect &expected, const char *what) {
            SCOPED_TRACE(what);
            if (expected.W == 0) {
                EXPECT_EQ(object, nullptr);
                return;
            }
            ASSERT_NE(object, nullptr);
            const Rect box = Bounds(object->Element());
            EXPECT_EQ(box.X, expected.X);
            EXPECT_EQ(box.Y, expected.Y);
            EXPECT_EQ(box.W, expected.W);
            EXPECT_EQ(box.H, expected.H);
        };
        check(m.ScrollBarBTNup(), c.Up, "up");
        check(m.ScrollBar(), c.Track, "track");
        check(m.ScrollBarBTNdown(), c.Down, "down");
    }
}

TEST_F(SkinLayout, BottomBarsStackUpwardsAndTheViewModeRowSitsAboveThem)
{
    // Creation order is deliberately mixed. The bars must still stack from the window bottom (455)
    // upwards in a fixed order, each 20 tall: 435, 415, 395, and the view-mode row at 375.
    for (int index : { 21, 22, 23, 20, 26, 27, 28 })
        m.CreateObject(index, QString());
    EXPECT_EQ(m.EventAreaBG()->Element()->Y(), 435);
    EXPECT_EQ(m.StatusBarBG()->Element()->Y(), 415);
    EXPECT_EQ(m.FrameBG()->Element()->Y(), 395);
    EXPECT_EQ(m.ViewModeBG()->Element()->Y(), 375);
    EXPECT_EQ(m.ViewModeCurrent()->Element()->Y(), 375);
    // Side buttons are 20 wide and sit at the list's right edge: reset at 225 - 20 = 205, setup
    // next at 185. The current button keeps the remaining 220 - 40.
    EXPECT_EQ(m.ViewModeReset()->Element()->X(), 205);
    EXPECT_EQ(m.ViewModeSetup()->Element()->X(), 185);
    EXPECT_EQ(m.ViewModeCurrent()->Element()->Width(), 220 - 40);
    for (TModernSimpleObject *bar :
         { m.EventAreaBG(), m.StatusBarBG(), m.FrameBG(), m.ViewModeBG() }) {
        EXPECT_EQ(bar->Element()->X(), 5);
        EXPECT_EQ(bar->Element()->Width(), 220);
    }
    // Three bars and the view-mode row take 80 pixels from the list.
    EXPECT_EQ(List().H, 435 - 80);
}

TEST(SkinLayoutViewMode, CurrentButtonLeavesRoomForTheSideButtons)
{
    struct Case
    {
        std::vector<int> Indices;
        double Width;
        double SetupX;
    };
    // Each side button present takes 20 from the current button's width. Setup moves from 205 to
    // 185 when reset also exists, because reset keeps the rightmost slot. A SetupX of zero means
    // setup is absent and is not checked.
    const Case cases[] = {
        { { 26 }, 220, 0 },
        { { 26, 27 }, 200, 205 },
        { { 26, 28 }, 200, 0 },
        { { 26, 27, 28 }, 180, 185 },
    };
    for (const Case &c : cases) {
        ModernSkinFixture fx;
        TModernSkinManager &m = fx.Manager();
        for (int index : c.Indices)
            m.CreateObject(index, QString());
        EXPECT_EQ(m.ViewModeCurrent()->Element()->Width(), c.Width);
        if (c.SetupX)
            EXPECT_EQ(m.ViewModeSetup()->Element()->X(), c.SetupX);
        // Any view-mode object reserves its row.
        EXPECT_EQ(m.CL()->MCLOList()->Height(), 435 - 20);
    }
}

TEST_F(SkinLayout, RowsItemTakesTheListSizeUntilTheRowsOverflow)
{
    // Index 24 adds the 20-tall selection object, which counts toward the rows' total height
    // below.
    m.CreateObject(24, QString());
    for (int i = 0; i < 3; ++i)
        m.CreateObject(29, RowElementCommand(QStringLiteral("Type=Contact")));
    // 20 + 3 x 20 = 80 < 435.
    EXPECT_EQ(Rows().H, 435);
    EXPECT_EQ(Rows().W, 220);
    // Nineteen more rows bring the total to 22 contact and group rows.
    for (int i = 0; i < 19; ++i)
        m.CreateObject(29, RowElementCommand(QStringLiteral("Type=Group")));
    // 20 + 22 x 20 = 460 >= 435.
    EXPECT_EQ(Rows().H, 460);
    EXPECT_EQ(Rows().W, 210);
    EXPECT_EQ(m.CL()->Elements().last()->Width(), 210);
}

TEST_F(SkinLayout, ContactListBackgroundCoversTheRowsItem)
{
    // Index 15 is the contact-list background. It sits at the rows item's origin, so its
    // coordinates are relative to that item, and it matches the item's size.
    m.CreateObject(15, QString());
    const Rect bg = Bounds(m.CLBackground()->Element());
    EXPECT_EQ(bg.X, 0);
    EXPECT_EQ(bg.Y, 0);
    EXPECT_EQ(bg.W, Rows().W);
    EXPECT_EQ(bg.H, Rows().H);
}

TEST_F(SkinLayout, MarginSettersRunTheLayout)
{
    // Each setter reruns the layout. List X becomes 10 and Y 30, width is 230 - 10 - 0 = 220 and
    // height is 460 - 30 - 0 = 430.
    m.SetLeftFreeSpace(10);
    m.SetTopFreeSpace(30);
    m.SetRightFreeSpace(0);
    m.SetBottomFreeSpace(0);
    EXPECT_EQ(List().X, 10);
    EXPECT_EQ(List().Y, 30);
    EXPECT_EQ(List().W, 220);
    EXPECT_EQ(List().H, 430);
}

// Files and use counts -----------------------------------------------------------------

TEST(SkinManagerFiles, UseCountCountsEveryObjectThatNamesTheFile)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("bg.png")));
    // MekeDeleteResource returns how many object states name the file. Names compare
    // case-sensitively, so BG.png counts zero.
    EXPECT_EQ(m.MekeDeleteResource(QStringLiteral("bg.png")), 1);
    EXPECT_EQ(m.MekeDeleteResource(QStringLiteral("other.png")), 0);
    EXPECT_EQ(m.MekeDeleteResource(QStringLiteral("BG.png")), 0);

    m.CreateObject(25, QString());
    m.ToolBarButtons()->SetParametrsStruct(2, ImageState(QStringLiteral("bg.png")));
    // The count covers tool-bar states as well as the window.
    EXPECT_EQ(m.MekeDeleteResource(QStringLiteral("bg.png")), 11);
}

TEST(SkinManagerFiles, DestroyedFilesGoAtThePurgeUnlessAnotherObjectStillNamesThem)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // Real files are written so that removal can be observed on disk.
    WriteImage(fx.WorkDir(), QStringLiteral("shared.png"));
    WriteImage(fx.WorkDir(), QStringLiteral("own.png"));
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("shared.png")));
    m.CreateObject(21, QString());
    m.FrameBG()->SetParametrsStruct(ImageState(QStringLiteral("shared.png")));
    m.CreateObject(22, QString());
    m.StatusBarBG()->SetParametrsStruct(ImageState(QStringLiteral("own.png")));

    // Destroying an object queues its files instead of deleting them, so an undo can restore the
    // object with its graphic.
    m.DestroyObject(QStringLiteral("FrameBG"));
    EXPECT_EQ(m.FrameBG(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("shared.png")));
    m.DestroyObject(QStringLiteral("StatusBarBG"));
    EXPECT_EQ(m.GetMainObject(QStringLiteral("StatusBarBG")), okNone);
    // Kept for an undo until the save purges what nothing names any more.
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("own.png")));
    // Both names are queued in destruction order, including shared.png even though the window
    // still names it.
    EXPECT_EQ(m.DeferredRemovals(), (QStringList { "shared.png", "own.png" }));
    // The purge deletes only queued files that no object names any more, then empties the queue.
    // shared.png survives because the window still uses it.
    m.PurgeDeferredRemovals();
    EXPECT_FALSE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("own.png")));
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("shared.png")));
    EXPECT_TRUE(m.DeferredRemovals().isEmpty());
}

TEST(SkinManagerFiles, DestroyRemovesEveryKindOfObject)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("tb.png"));
    WriteImage(fx.WorkDir(), QStringLiteral("row.png"));
    WriteImage(fx.WorkDir(), QStringLiteral("btn.png"));
    m.CreateObject(25, QString());
    m.ToolBarButtons()->SetParametrsStruct(1, ImageState(QStringLiteral("tb.png")));
    const QString row = m.CreateObject(29, RowElementCommand(QStringLiteral("Type=Contact")));
    // The numbers 5 and 6 pick which state of the object receives the file, just as 1 does for the
    // tool bar above.
    m.CL()->SetParametrsStruct(row, 5, ImageState(QStringLiteral("row.png")));
    const QString button = m.CreateObject(5, QStringLiteral("sSwitch"));
    m.GroupsButtons()->SetParametrsStruct(button, 6, ImageState(QStringLiteral("btn.png")));
    m.CreateObject(26, QString());

    // Each kind is destroyed by the name CreateObject gave it or by its fixed name. Destroying one
    // tool-bar button name removes the whole tool bar, as the null ToolBarButtons() check below
    // confirms.
    for (const QString &name :
         { QStringLiteral("ToolBarButton3"), row, button, QStringLiteral("ViewModeCurrent") }) {
        m.DestroyObject(name);
        EXPECT_FALSE(m.ExistsObject(name)) << name.toStdString();
    }
    EXPECT_EQ(m.ToolBarButtons(), nullptr);
    // Removing the only row and the only groups button leaves both lists empty again (-1).
    EXPECT_EQ(m.CL()->Count(), -1);
    EXPECT_EQ(m.GroupsButtons()->Count(), -1);
    // Files of all three kinds stay on disk until the purge.
    for (const char *file : { "tb.png", "row.png", "btn.png" })
        EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QLatin1String(file))) << file;
    m.PurgeDeferredRemovals();
    for (const char *file : { "tb.png", "row.png", "btn.png" })
        EXPECT_FALSE(QFileInfo::exists(fx.WorkDir() + QLatin1String(file))) << file;
    // The window is never destroyed.
    m.DestroyObject(QStringLiteral("Window"));
    EXPECT_TRUE(m.ExistsObject(QStringLiteral("Window")));
}

TEST(SkinManagerFiles, SolidThumbnailIsPngWhenTranslucentAndJpegWhenOpaque)
{
    ModernSkinFixture fx;
    QByteArray png;
    // Arguments are width, height, then red, green, blue and alpha. An alpha below 255 must
    // produce a PNG so the transparency is kept.
    fx.Manager().CreateSolidImage(png, 10, 6, 255, 0, 0, 128);
    // "\x89PNG" is the standard PNG signature, and "\xFF\xD8" below is the JPEG start-of-image
    // marker.
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    QImage image = QImage::fromData(png);
    EXPECT_EQ(image.size(), QSize(10, 6));
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 128);

    QByteArray jpeg;
    fx.Manager().CreateSolidImage(jpeg, 10, 6, 0, 0, 255, 255);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    image = QImage::fromData(jpeg);
    // JPEG is lossy, so colours are compared within 2 rather than exactly.
    EXPECT_NEAR(qBlue(image.pixel(3, 3)), 255, 2);
    EXPECT_NEAR(qRed(image.pixel(3, 3)), 0, 2);
}

TEST(SkinManagerFiles, WorkFolderReachesEveryObjectAndCreateSkinMakesTemp)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.CreateObject(21, QString());
    // CreateSkin switches the work folder to Temp/ under the fixture's root, creates that folder
    // and passes the new path to every existing object and family.
    m.CreateSkin();
    const QString temp = fx.WorkRoot() + QStringLiteral("Temp/");
    EXPECT_EQ(m.QelWorkDir(), temp);
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_EQ(m.Window()->WorkDir(), temp);
    EXPECT_EQ(m.CL()->WorkDir(), temp);
    EXPECT_EQ(m.FrameBG()->WorkDir(), temp);
    for (TModernButtonsList *family : m.Families())
        EXPECT_EQ(family->WorkDir(), temp);
}

// Handlers and quality -------------------------------------------------------------------

TEST(SkinManagerHandlers, ObjectAndButtonHandlersReachOnlyTheirItems)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    int objectCalls = 0;
    int buttonCalls = 0;
    // Handlers are installed before the frame background and button exist. Objects created
    // afterwards must still be wired to them.
    m.SetObjectMouseDown(
        [&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) { ++objectCalls; });
    m.SetBTNMouseDown(
        [&](TQelItem *, Qt::MouseButton, Qt::KeyboardModifiers, double, double) { ++buttonCalls; });
    // Objects created later receive the handlers too.
    m.CreateObject(21, QString());
    const QString button = m.CreateObject(0, QString());

    // Window and frame background clicks go only to the object handler. The button click goes only
    // to the button handler, so each count changes alone.
    m.Window()->Element()->OnMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    m.FrameBG()->Element()->OnMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(objectCalls, 2);
    EXPECT_EQ(buttonCalls, 0);
    m.CloseButtons()->Element()[0]->OnMouseDown(nullptr, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(buttonCalls, 1);
    EXPECT_EQ(objectCalls, 2);
}

TEST(SkinManagerHandlers, HighRenderReachesEveryObject)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.CreateObject(21, QString());
    m.CreateObject(26, QString());
    m.CreateObject(25, QString());
    // The flag must reach every existing object, including each tool-bar element, the contact list
    // and the button families.
    m.SetHighRender(true);
    EXPECT_TRUE(m.Window()->HighRender());
    EXPECT_TRUE(m.FrameBG()->HighRender());
    EXPECT_TRUE(m.ViewModeCurrent()->HighRender());
    EXPECT_TRUE(m.ToolBarButtons()->Elements()[9]->HighRender());
    EXPECT_TRUE(m.CL()->HighRender());
    EXPECT_TRUE(m.UserButtons()->HighRender());
    // Objects made afterwards draw with the same quality.
    m.CreateObject(22, QString());
    EXPECT_TRUE(m.StatusBarBG()->HighRender());
}

TEST(SkinManagerRender, PreviewShowsTheWindowGraphic)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // A solid red window state fills the background, so an area not covered by other graphics
    // shows pure red.
    m.Window()->SetParametrsStruct(testsupport::SolidState(255, 0, 0));
    const QImage preview = m.MRender()->RenderToImage();
    EXPECT_EQ(preview.size(), QSize(230, 460));
    // (115, 300) lies well inside the window. Full red with zero green shows that the window
    // graphic reached the preview unblended.
    EXPECT_EQ(qRed(preview.pixel(115, 300)), 255);
    EXPECT_EQ(qGreen(preview.pixel(115, 300)), 0);
}

TEST(SkinManagerHost, OnAHostPanelTheSceneTakesThePanelsSize)
{
    QWidget panel;
    panel.resize(230, 460);
    QTemporaryDir work;
    // Built directly rather than through the fixture. The trailing slash matches the work-folder
    // form used elsewhere, for example in WorkDir() + file name.
    TModernSkinManager m(&panel, work.path() + u'/');
    EXPECT_EQ(m.ParentObject(), &panel);
    // The render scene takes the panel's 230 x 460 size.
    EXPECT_EQ(m.MRender()->Width(), 230);
    EXPECT_EQ(m.MRender()->Height(), 460);
    // The contact-list background is sized from the scene.
    m.CreateObject(eiCLBackground, QString());
    EXPECT_TRUE(m.ExistsObject(QStringLiteral("CLBackground")));
}
