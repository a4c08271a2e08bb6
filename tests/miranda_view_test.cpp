/*
 * Tests TMirandaView, which lays out and draws a contact list from a skin's lines, and the CLI's
 * render and thumbnail verbs. Each test sets a skin (the small PlainSkin of solid glyphs, a real
 * skin read from disk, or one built with TModernSkinManager), sometimes a roster, and calls
 * Render. It then inspects the view's Elements, each with its Kind, Row or ButtonId, Rect, Request
 * and Winner, together with pixels of the returned image. After a mouse call or a roster change,
 * the tests call Render again before they read elements or pixels. The helpers find elements by
 * row or button id and compare pixels within a tolerance or against a darkness level.
 */
#include "CliRunner.h"
#include "ModernSkinFixture.h"
#include "RealSkins.h"
#include "SkinCommands.h"

#include "contactlist/ButtonBinding.h"
#include "contactlist/MirandaView.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ToolBarButtons.h"
#include "core/TextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ModernSkinFixture;
using testsupport::RealSkin;
using testsupport::RowElementCommand;
using testsupport::SolidState;

namespace {

// Returns the first list-row element for roster row `row`, or null when no element has that row.
const TMirandaElement *RowElement(const TMirandaView &view, int row)
{
    for (const TMirandaElement &element : view.Elements())
        if (element.Kind == TMirandaElement::ListRow && element.Row == row)
            return &element;
    return nullptr;
}

// Returns the first button element with the given id, or null when the view laid out no such
// button.
const TMirandaElement *ButtonElement(const TMirandaView &view, const QString &button)
{
    for (const TMirandaElement &element : view.Elements())
        if (element.Kind == TMirandaElement::Button && element.ButtonId == button)
            return &element;
    return nullptr;
}

// True when each of the three colour channels lies within `tolerance` of the colour; alpha is
// ignored, so a tolerance of 0 means an exact RGB match.
bool Near(QRgb pixel, const QColor &colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance
        && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Whether some pixel of the rectangle is darker than `level` in every channel.
bool HasDarkPixel(const QImage &image, const QRect &rect, int level)
{
    // Both bounds are inclusive, because QRect's right() and bottom() are the last pixels inside
    // the rectangle.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels with alpha of 200 or less are skipped, so translucent edges and transparent
            // areas never count as dark.
            if (qAlpha(p) > 200 && qRed(p) < level && qGreen(p) < level && qBlue(p) < level)
                return true;
        }
    return false;
}

// Reads a real skin's skin.msf and gives its lines to the view, with the skin folder for its
// images and builtin/back.tga as the built-in picture; a failed read is reported, but the view is
// still given whatever text was read.
void LoadRealSkin(TMirandaView &view, const char *folder)
{
    QString text;
    const QString base = QStringLiteral("msf/%1/").arg(QLatin1String(folder));
    EXPECT_TRUE(ReadTextFile(RealSkin(base + QStringLiteral("skin.msf")), text));
    view.SetSkin(
        SplitLines(text), RealSkin(base), RealSkin(base + QStringLiteral("builtin/back.tga")));
}

// Rows of plain colours, so that what lies on them can be told apart.
const QStringList PlainSkin {
    QStringLiteral("[ModernSkin]"),
    QStringLiteral("$$W = sGlyph,Solid,255,255,255,255"),
    QStringLiteral("$$Hot = sGlyph,Solid,0,255,0,255"),
    QStringLiteral("$$Sel = sGlyph,Solid,0,0,255,255"),
    QStringLiteral("@0 = s$$W:Main,ID=Background"),
    QStringLiteral("@1 = s$$Sel:CL,ID=Row,Selected=True"),
    QStringLiteral("@2 = s$$Hot:CL,ID=Row,Hot=True"),
};

} // namespace

// With the plug-in's defaults: 18-px rows, the icon at indent x 5, the name 22 px after it.
TEST(MirandaView, DefaultGeometry)
{
    TMirandaView view;
    view.SetSkin(PlainSkin, QString(), QString());
    const QImage picture = view.Render();
    // The picture comes out at the view's design size.
    ASSERT_EQ(picture.size(), TMirandaView::DesignSize());
    // More than eight visible rows, so the loop walks several row kinds and checks how they stack.
    const QList<TRosterRow> rows = VisibleRows(view.Roster());
    ASSERT_GT(rows.size(), 8);
    int y = -1;
    for (const TRosterRow &row : rows) {
        const TMirandaElement *element = RowElement(view, row.Index);
        ASSERT_NE(element, nullptr) << row.Index;
        // Rows with an icon are the icon's 16 px and two borders high; a
        // divider has no icon: its text and borders, at least 16 px.
        if (row.Type == QLatin1String("Divider"))
            EXPECT_TRUE(element->Rect.height() >= 16 && element->Rect.height() < 18)
                << row.Index << " " << element->Rect.height();
        else
            EXPECT_EQ(element->Rect.height(), 18) << row.Index;
        if (y >= 0)
            EXPECT_EQ(element->Rect.top(), y) << "rows follow one another";
        // y stays at -1 until the first row has been seen, so the first row's top is not compared
        // with anything.
        y = element->Rect.bottom() + 1;
    }
    // Alice: a contact in a top-level group (indent 1), online.
    const TMirandaElement *alice = RowElement(view, 1);
    ASSERT_NE(alice, nullptr);
    const int top = alice->Rect.top();
    // The icon starts at indent 1 × 5 px = x 5; its middle is 8 px in and 9 px down (one border
    // plus half of 16). Green within 40 per channel is the online icon.
    EXPECT_TRUE(Near(picture.pixel(5 + 8, top + 9), QColor(0x2E, 0xB8, 0x2E), 40)) << "status icon";
    // x 22 to 25 lies after the 16-px icon (5 + 17) and before the name at 27 = 5 + 22, so no
    // pixel there may be dark.
    EXPECT_FALSE(HasDarkPixel(picture, QRect(5 + 17, top + 1, 4, 16), 100)) << "gap after the icon";
    EXPECT_TRUE(HasDarkPixel(picture, QRect(27, top + 1, 30, 16), 100)) << "the name";
    // Friends: a top-level group: its icon at 0.
    const TMirandaElement *friends = RowElement(view, 0);
    // A group at indent 0 puts its icon at x 0, so x 8 lands on the icon rather than on the white
    // row glyph.
    EXPECT_FALSE(Near(picture.pixel(8, friends->Rect.top() + 9), Qt::white, 10));
}

TEST(MirandaView, HoverSelectionAndClicksFollowTheMouse)
{
    TMirandaView view;
    view.SetSkin(PlainSkin, QString(), QString());
    QImage picture = view.Render();
    // The default roster already has a selected row and a hot row before any mouse move.
    const int selected = view.SelectedRow();
    const int hot = view.HotRow();
    ASSERT_GE(selected, 0);
    ASSERT_GE(hot, 0);
    const QRect selectedRect = RowElement(view, selected)->Rect;
    const QRect hotRect = RowElement(view, hot)->Rect;
    // A point near the selected row's right end, where only the row glyph shows; only its x is
    // used, for every row checked below.
    const QPoint right(selectedRect.right() - 3, 0);
    EXPECT_TRUE(Near(picture.pixel(right.x(), selectedRect.center().y()), Qt::blue, 0));
    EXPECT_TRUE(Near(picture.pixel(right.x(), hotRect.center().y()), Qt::green, 0));
    // Winner names the rule label and glyph that won for the element, here rule @1 with glyph
    // $$Sel.
    EXPECT_EQ(RowElement(view, selected)->Winner, QStringLiteral("@1 $$Sel"));

    // Hover the first row: it turns green, the old hot row white.
    const QRect first = RowElement(view, 0)->Rect;
    // HoverAt returns true only when the hot row changes, as the second call on the same row
    // shows.
    EXPECT_TRUE(view.HoverAt(first.center()));
    EXPECT_FALSE(view.HoverAt(first.center())) << "nothing changes on the same row";
    picture = view.Render();
    EXPECT_TRUE(Near(picture.pixel(right.x(), first.center().y()), Qt::green, 0));
    EXPECT_TRUE(Near(picture.pixel(right.x(), hotRect.center().y()), Qt::white, 0));

    // A click on a contact selects it; a click on the open group closes it.
    const QRect alice = RowElement(view, 1)->Rect;
    // A click is PressAt and then ReleaseAt at the same point; the release is expected to report a
    // change.
    view.PressAt(alice.center());
    EXPECT_TRUE(view.ReleaseAt(alice.center()));
    EXPECT_EQ(view.SelectedRow(), 1);
    const int before = int(VisibleRows(view.Roster()).size());
    view.PressAt(first.center());
    view.ReleaseAt(first.center());
    // The rows are counted after a new Render, and the group's request is then expected to carry
    // Open=False.
    view.Render();
    EXPECT_LT(int(VisibleRows(view.Roster()).size()), before);
    EXPECT_EQ(RowElement(view, 0)->Request.contains(QStringLiteral("Open=False")), true);
}

// The plug-in's default skin: the title text, names, the hovered and the selected row.
TEST(MirandaView, DefaultSkinDrawsAsThePluginDoes)
{
    SKIP_WITHOUT_REAL_SKINS();
    // Both real skins go through the same checks, each failure labelled with the folder.
    for (const char *folder : { "reVistaRemixed", "reVista02" }) {
        TMirandaView view;
        LoadRealSkin(view, folder);
        const QImage picture = view.Render();
        // The window glyph covers the window.
        EXPECT_EQ(view.Elements().first().Winner, QStringLiteral("@0 $$Window")) << folder;
        // Alpha above zero in the middle of the window means the window glyph was drawn there.
        EXPECT_GT(qAlpha(picture.pixel(115, 300)), 0) << folder;
        const TMirandaElement *selected = RowElement(view, view.SelectedRow());
        const TMirandaElement *hot = RowElement(view, view.HotRow());
        ASSERT_NE(selected, nullptr);
        ASSERT_NE(hot, nullptr);
        // A Winner reads "label glyph", so section 1 keeps only the glyph name after the first
        // blank.
        EXPECT_EQ(selected->Winner.section(u' ', 1), QStringLiteral("$$Contact/Selected"))
            << folder;
        EXPECT_EQ(hot->Winner.section(u' ', 1), QStringLiteral("$$Contact/Hot")) << folder;

        // Moving the hover away changes the hot row's pixels; names are dark text.
        TMirandaView plain;
        LoadRealSkin(plain, folder);
        plain.Render();
        // A point outside the window leaves no row hot.
        plain.HoverAt(QPoint(-10, -10));
        const QImage unhovered = plain.Render();
        // Counts the pixels along the hot row's middle line that differ between the hovered and
        // the unhovered picture; more than half the row's width must differ.
        int differing = 0;
        for (int x = hot->Rect.left(); x <= hot->Rect.right(); ++x)
            differing += picture.pixel(x, hot->Rect.center().y())
                != unhovered.pixel(x, hot->Rect.center().y());
        EXPECT_GT(differing, hot->Rect.width() / 2) << folder;
        // Row 1's rectangle with the icon area (25 px on the left) and 2-px borders cut off must
        // hold name text darker than 90.
        EXPECT_TRUE(HasDarkPixel(picture, RowElement(view, 1)->Rect.adjusted(25, 2, -2, -2), 90))
            << folder;
    }
    // reVistaRemixed's title: only tProfile2 (0x395C7E) shows, centred at the top.
    TMirandaView view;
    LoadRealSkin(view, "reVistaRemixed");
    const QImage picture = view.Render();
    bool title = false;
    // Scans y 5 to 19 and x 27 to 198 for the title colour within 24 per channel, and stops at the
    // first match.
    for (int y = 5; y < 20 && !title; ++y)
        for (int x = 27; x < 199 && !title; ++x)
            title = Near(picture.pixel(x, y), QColor(0x39, 0x5C, 0x7E), 24);
    EXPECT_TRUE(title);
    // The minimize button at its anchored place, the view-mode bar's buttons.
    EXPECT_NE(ButtonElement(view, QStringLiteral("#minimize")), nullptr);
    // Anchored at x 194 = 230 − 36 and y 3, with a size of 26 by 15 px.
    EXPECT_EQ(ButtonElement(view, QStringLiteral("#minimize"))->Rect, QRect(230 - 36, 3, 26, 15));
    EXPECT_EQ(ButtonElement(view, QStringLiteral("ViewMode.Select"))->Winner,
              QStringLiteral("@303 $$ViewMode/CurrentMode"));
}

// A roster's settings over the skin's: second and third lines, avatars.
TEST(MirandaView, RosterSettingsShowMoreLinesAndAvatars)
{
    TRoster roster;
    QString error;
    // The settings turn on the second and third lines and avatars; only Ann has the extra texts
    // and an avatar, while Bo is a plain contact.
    ASSERT_TRUE(TRoster::FromJson(R"({"settings": {"CList/SecondLineShow": "b1",
                                                     "CList/ThirdLineShow": "b1",
                                                     "CList/AvatarsShow": "b1"},
                                      "list": [{"contact": "Ann", "second": "At work",
                                                "third": "Since noon", "avatar": true},
                                               {"contact": "Bo"}]})",
                                  roster,
                                  error))
        << error.toStdString();
    TMirandaView view;
    view.SetSkin(PlainSkin, QString(), QString());
    view.SetRoster(roster);
    const QImage picture = view.Render();
    const TMirandaElement *ann = RowElement(view, 0);
    const TMirandaElement *bo = RowElement(view, 1);
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bo, nullptr);
    // Bo stays one line high, so the settings alone do not make rows taller.
    EXPECT_EQ(bo->Rect.height(), 18);
    // More than 36 px: the name plus two more lines.
    EXPECT_GT(ann->Rect.height(), 2 * 18) << "three lines of text";
    EXPECT_TRUE(ann->Request.contains(QStringLiteral("HasAvatar=True")));
    EXPECT_TRUE(bo->Request.contains(QStringLiteral("HasAvatar=False")));
    // The lines lie below the name, after the avatar and the icon.
    const QRect text = ann->Rect.adjusted(26, ann->Rect.height() / 2, 0, 0);
    EXPECT_TRUE(HasDarkPixel(picture, text, 100));
}

// The list has no caption bar, the event area stays hidden without events
// and the window has no menu bar, as the plug-in starts; a roster turns each
// on, in its frame with its own glyph.
TEST(MirandaView, RosterCaptionEventsAndMenuBarBringTheirFrames)
{
    // A red caption glyph and a yellow event glyph, so the pixel checks can find these frames.
    QStringList skin = PlainSkin;
    skin << QStringLiteral("$$Caption = sGlyph,Solid,255,0,0,255")
         << QStringLiteral("$$Events = sGlyph,Solid,255,255,0,255")
         << QStringLiteral("@3 = s$$Caption:Main,ID=FrameCaption")
         << QStringLiteral("@4 = s$$Events:Main,ID=EventArea");
    // Rectangle of the first element whose Request equals `request` exactly, or a null QRect when
    // there is none; a null rectangle means the frame was not laid out.
    const auto requested = [](const TMirandaView &view, const QString &request) {
        for (const TMirandaElement &element : view.Elements())
            if (element.Request == request)
                return element.Rect;
        return QRect();
    };
    TMirandaView view;
    view.SetSkin(skin, QString(), QString());
    view.Render();
    // Without a roster, neither the caption nor the event area is laid out.
    EXPECT_TRUE(requested(view, u"Main,ID=FrameCaption"_s).isNull());
    EXPECT_TRUE(requested(view, u"Main,ID=EventArea"_s).isNull());
    // The first row's top without a caption, kept for the comparison after the roster is set.
    const int firstRowTop = RowElement(view, 0)->Rect.top();

    TRoster roster;
    QString error;
    // A caption text and two events turn on the caption bar and the event area.
    ASSERT_TRUE(TRoster::FromJson(R"({"caption": "My contacts",
                                      "events": ["Ann: hello", "Bo: file"],
                                      "list": [{"contact": "Ann"}]})",
                                  roster,
                                  error))
        << error.toStdString();
    view.SetRoster(roster);
    const QImage picture = view.Render();
    const QRect caption = requested(view, u"Main,ID=FrameCaption"_s);
    const QRect events = requested(view, u"Main,ID=EventArea"_s);
    ASSERT_EQ(caption.height(), 18);
    // The caption takes the place that the first row had.
    EXPECT_EQ(caption.top(), firstRowTop);
    // With the caption's bottom at b, the row starts at b + 2, leaving one empty pixel line
    // between them.
    EXPECT_EQ(RowElement(view, 0)->Rect.top(), caption.bottom() + 2) << "title-bar gap of 1";
    // Just above the caption's bottom edge, red within 10 per channel.
    EXPECT_TRUE(Near(picture.pixel(caption.center().x(), caption.bottom() - 1), Qt::red, 10));
    EXPECT_TRUE(HasDarkPixel(picture, QRect(caption.left() + 2, caption.top() + 2, 40, 12), 100))
        << "the caption's text";
    // Two events at 18 px each give 36.
    ASSERT_EQ(events.height(), 2 * 18) << "one line per event";
    EXPECT_TRUE(Near(picture.pixel(events.right() - 2, events.top() + 2), Qt::yellow, 10));
    // From x 22 past the event icon, y 18 to 35 covers the second event's line.
    EXPECT_TRUE(HasDarkPixel(picture, QRect(events.left() + 22, events.top() + 18, 30, 18), 100))
        << "the second event's text";

    // The menu bar, when turned on, tops the client area; its items answer
    // the mouse with Hot and Selected.
    EXPECT_TRUE(requested(view, u"Main,ID=MenuBar"_s).isNull());
    // The change reaches the view only through a new SetRoster and Render.
    roster.MenuBar = true;
    view.SetRoster(roster);
    view.Render();
    const QRect menuBar = requested(view, u"Main,ID=MenuBar"_s);
    // The menu bar is 20 px high, and the caption then starts on the line right below it.
    ASSERT_EQ(menuBar.height(), 20);
    const QRect mainMenu = requested(view, u"Main,ID=MainMenu,Selected=False,Hot=False"_s);
    ASSERT_FALSE(mainMenu.isNull());
    EXPECT_EQ(requested(view, u"Main,ID=FrameCaption"_s).top(), menuBar.bottom() + 1);
    // After a hover and a press on the main menu item, its request must carry both Selected=True
    // and Hot=True, while the status menu item stays false in both.
    view.HoverAt(mainMenu.center());
    view.PressAt(mainMenu.center());
    view.Render();
    EXPECT_FALSE(requested(view, u"Main,ID=MainMenu,Selected=True,Hot=True"_s).isNull());
    EXPECT_FALSE(requested(view, u"Main,ID=StatusMenu,Selected=False,Hot=False"_s).isNull());

    // Hidden when the settings say so.
    roster.Settings << std::pair { u"CLUI/ShowEventArea"_s, u"b0"_s };
    // b0 for ShowEventArea hides the area even though the roster still lists events.
    view.SetRoster(roster);
    view.Render();
    EXPECT_TRUE(requested(view, u"Main,ID=EventArea"_s).isNull());
}

// A new skin with every kind of object: check finds nothing, and the
// view-mode buttons draw with their own graphics, not the tool bar's.
TEST(MirandaView, NewSkinWithEveryObjectIsReadAsMeant)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    int next = 0;
    // Each call gives a new solid colour, stepping the channels by 37, 91 and 53 modulo 256 so
    // that neighbouring objects differ; the first call gives (37, 91, 53).
    auto colour = [&]() {
        ++next;
        return SolidState((next * 37) % 256, (next * 91) % 256, (next * 53) % 256);
    };
    m.Window()->SetParametrsStruct(colour());
    // Every simple-object index from eiToolBarBG through eiSelectedObject gets an object with its
    // own colour.
    for (int index = eiToolBarBG; index <= eiSelectedObject; ++index)
        m.GetSOof(m.CreateObject(index, QString()))->SetParametrsStruct(colour());
    m.CreateObject(eiToolBarButtons, QString());
    // The tool bar buttons are pure red in all three states, so a view-mode button drawn with them
    // would show red.
    for (int state = 1; state <= 3; ++state)
        m.ToolBarButtons()->SetParametrsStruct(state, SolidState(255, 0, 0));
    // The view-mode buttons have red 0 and a blue of 40 per state plus 10 per button; for example,
    // the second button's state 2 is blue 90.
    for (int index = eiViewModeCurrent; index <= eiViewModeReset; ++index) {
        TModernHardObject *button = m.GetHOof(m.CreateObject(index, QString()));
        for (int state = 1; state <= 3; ++state)
            button->SetParametrsStruct(
                state, SolidState(0, 0, 40 * state + 10 * (index - eiViewModeCurrent)));
    }
    // Four row elements with different conditions, one of them a wildcard type, each set in all
    // six states.
    for (const char *conditions :
         { "Type=Contact", "Type=Contact,Status=AWAY", "Type=Group,Indent=1", "Type=*Contact" }) {
        const QString row
            = m.CreateObject(eiRowElement, RowElementCommand(QLatin1String(conditions)));
        for (int state = 1; state <= 6; ++state)
            m.CL()->SetParametrsStruct(row, state, colour());
    }
    for (int index = eiCloseButton; index <= eiUserButton; ++index) {
        // Only the buttons from eiOnlineButton through eiPopUpsButton are switch buttons with six
        // states; the rest are push buttons with three.
        const bool switchFamily = index >= eiOnlineButton && index <= eiPopUpsButton;
        const QString name
            = m.CreateObject(index, QLatin1String(switchFamily ? "sSwitch" : "sPush"));
        TModernButtonsList *family = m.GetBLof(name);
        for (int state = 1; state <= (switchFamily ? 6 : 3); ++state)
            family->SetParametrsStruct(name, state, colour());
        // New frame buttons land at random places: keep them off the bars
        // whose pixels are checked below.
        family->SetPosAndSize(name, 4, 4, 8, 8);
    }
    // A fixed date and time are passed rather than the current one.
    const QStringList lines = m.SkinFileLines(true, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    TModernCheckOptions options;
    options.ImageFolder = fx.WorkDir();
    const QList<TSkinIssue> issues = CheckModernSkin(lines, options);
    // Every issue fails the test with its line number, its text and the line itself; issue.Line
    // counts from 1, hence the − 1.
    for (const TSkinIssue &issue : issues)
        ADD_FAILURE() << issue.Line << ": " << issue.Text.toStdString() << " / "
                      << lines.value(issue.Line - 1).toStdString();

    TMirandaView view;
    view.SetSkin(lines, fx.WorkDir(), QString());
    QImage picture = view.Render();
    // Each view-mode button must win with a ViewMode glyph and show no red near its corner, where
    // the tool bar's red would show through.
    for (const char *id : { "ViewMode.Select", "ViewMode.Setup", "ViewMode.Clear" }) {
        const TMirandaElement *button = ButtonElement(view, QLatin1String(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->Winner.contains(QStringLiteral("ViewMode")))
            << button->Winner.toStdString();
        const QRgb pixel = picture.pixel(button->Rect.left() + 1, button->Rect.top() + 1);
        EXPECT_EQ(qRed(pixel), 0) << id << ": the tool bar's red";
    }
    // Hovered and pressed states are reachable too.
    const TMirandaElement *select = ButtonElement(view, QStringLiteral("ViewMode.Select"));
    // A point 2 px inside the button's top-left corner; after a hover and then a press, each
    // followed by a Render, the winner must name the Focused and then the Pressed state.
    const QPoint at = select->Rect.topLeft() + QPoint(2, 2);
    view.HoverAt(at);
    view.Render();
    EXPECT_TRUE(ButtonElement(view, QStringLiteral("ViewMode.Select"))
                    ->Winner.contains(QStringLiteral("Focused")));
    view.PressAt(at);
    view.Render();
    EXPECT_TRUE(ButtonElement(view, QStringLiteral("ViewMode.Select"))
                    ->Winner.contains(QStringLiteral("Pressed")));
}

// Objects added to a loaded skin: the loaded lines keep their numbers, and
// the new selectors are placed where the plug-in reaches each of them.
TEST(MirandaView, ObjectsAddedToALoadedSkinAreReachable)
{
    ModernSkinFixture fx;
    const QString file = fx.Path(QStringLiteral("Loaded.msf"));
    // A skin file whose only objects are a background rule and one view-mode button rule, numbered
    // @5 and @7, plus a CLUI margin.
    testsupport::WriteSkinFile(file,
                               { QStringLiteral("[Skin_Description_Section]"),
                                 QStringLiteral("Name=Loaded"),
                                 QStringLiteral("[ModernSkin]"),
                                 QStringLiteral("$Win=sGlyph,Solid,1,2,3,255"),
                                 QStringLiteral("$VM=sGlyph,Solid,0,0,9,255"),
                                 QStringLiteral("@5=s$Win:Main,ID=Background"),
                                 QStringLiteral("@7=s$VM:Button,ID=ViewMode.Select"),
                                 QStringLiteral("[CLUI]"),
                                 QStringLiteral("TopClientMargin=b20") });
    QDir().mkpath(fx.Path(QStringLiteral("Loaded")));
    TModernSkinManager &m = fx.Manager();
    ASSERT_TRUE(m.LoadSkin(file));
    // The objects added after loading are tool bar buttons in three shades of red and one close
    // push button.
    m.CreateObject(eiToolBarButtons, QString());
    for (int state = 1; state <= 3; ++state)
        m.ToolBarButtons()->SetParametrsStruct(state, SolidState(200, state * 20, 0));
    const QString close = m.CreateObject(eiCloseButton, QStringLiteral("sPush"));
    for (int state = 1; state <= 3; ++state)
        m.CloseButtons()->SetParametrsStruct(close, state, SolidState(state * 30, 0, 0));
    const QStringList lines = m.SkinFileLines(false, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // The loaded @5 and @7 lines must come out unchanged among the generated lines.
    EXPECT_TRUE(lines.contains(QStringLiteral("@5=s$Win:Main,ID=Background")));
    EXPECT_TRUE(lines.contains(QStringLiteral("@7=s$VM:Button,ID=ViewMode.Select")));
    TModernCheckOptions options;
    options.ImageFolder = fx.WorkDir();
    for (const TSkinIssue &issue : CheckModernSkin(lines, options))
        ADD_FAILURE() << issue.Line << ": " << issue.Text.toStdString();

    // Reads the lines as skin rules and asks which rule wins each request.
    const TPluginSkin skin = TPluginSkin::Read(lines);
    const auto winner = [&skin](const char *request) {
        return skin.WinnerLabel(TPluginMask::Parse(QString::fromLatin1(request)));
    };
    // The loaded @7 rule still wins for its own button, with glyph $VM.
    EXPECT_TRUE(winner("Button,ID=ViewMode.Select,Hovered=True,Pressed=False,Focused=False")
                    .endsWith(" $VM"));
    // A tool bar id with no rule of its own falls to the added tool bar buttons: hovered gives
    // their Focused state, and pressed gives their Pressed state.
    EXPECT_TRUE(winner("Button,ID=Toolbar.MissingID,Hovered=True,Pressed=False,Focused=False")
                    .contains("Focused"));
    EXPECT_TRUE(winner("Button,ID=Toolbar.MissingID,Hovered=False,Pressed=True,Focused=False")
                    .contains("Pressed"));
    // Close button Close1: Down=1 picks the pressed glyph, and Hovered=1 picks the focused one.
    EXPECT_TRUE(winner("MButton,ID=Close1,Down=1,Focused=0,Hovered=0").contains("Pressed"));
    EXPECT_TRUE(winner("MButton,ID=Close1,Down=0,Focused=0,Hovered=1").contains("Focused"));
}

TEST(MirandaCli, RenderAndThumbnail)
{
    SKIP_WITHOUT_REAL_SKINS();
    QTemporaryDir out;
    const QString skin = RealSkin(QStringLiteral("msf/reVistaRemixed/skin.msf"));
    const QString builtin = RealSkin(QStringLiteral("msf/reVistaRemixed/builtin/back.tga"));
    const QString png = out.filePath(QStringLiteral("m.png"));
    // Renders the real skin through the CLI at 300x500 with the built-in picture; the PNG must
    // have exactly that size.
    testsupport::CliResult result = testsupport::RunCli({ QStringLiteral("render"),
                                                          skin,
                                                          png,
                                                          QStringLiteral("--miranda"),
                                                          QStringLiteral("--size"),
                                                          QStringLiteral("300x500"),
                                                          QStringLiteral("--builtin-image"),
                                                          builtin });
    ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(300, 500));

    QFile roster(out.filePath(QStringLiteral("r.json")));
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    // A one-contact roster with an away status and avatars turned on, passed to render with
    // --roster.
    roster.write(
        R"({"list":[{"contact":"Zed","status":"AWAY"}],"settings":{"CList/AvatarsShow":"b1"}})");
    roster.close();
    result = testsupport::RunCli({ QStringLiteral("render"),
                                   skin,
                                   png,
                                   QStringLiteral("--miranda"),
                                   QStringLiteral("--roster"),
                                   roster.fileName() });
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();

    // Each set of bad arguments must end with exit code 2: a 10x10 size, a size that is not a
    // number, a missing roster file, --roster with no value, and a folder given as the roster.
    const struct
    {
        QStringList args;
    } bad[] = {
        { { QStringLiteral("--size"), QStringLiteral("10x10") } },
        { { QStringLiteral("--size"), QStringLiteral("big") } },
        { { QStringLiteral("--roster"), out.filePath(QStringLiteral("none.json")) } },
        { { QStringLiteral("--roster") } },
        // No regular file: never read (a device would never end).
        { { QStringLiteral("--roster"), out.path() } },
    };
    for (const auto &b : bad) {
        result = testsupport::RunCli(
            QStringList { QStringLiteral("render"), skin, png, QStringLiteral("--miranda") }
            + b.args);
        EXPECT_EQ(result.Code, 2) << b.args.join(u' ').toStdString();
    }

    // The thumbnail of the plug-in's default skin is no longer empty.
    const QString thumb = out.filePath(QStringLiteral("t.png"));
    // A thumbnail with the argument 128; only its height is checked, and it must be 128.
    result = testsupport::RunCli({ QStringLiteral("thumbnail"),
                                   skin,
                                   thumb,
                                   QStringLiteral("128"),
                                   QStringLiteral("--builtin-image"),
                                   builtin });
    ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
    const QImage thumbnail(thumb);
    EXPECT_EQ(thumbnail.height(), 128);
    // The pixel in the middle of row 64 must be nearly opaque, so the thumbnail shows drawn
    // content.
    EXPECT_GT(qAlpha(thumbnail.pixel(thumbnail.width() / 2, 64)), 200);
}
