/*
 * Tests the skin reader and selector matching that reproduce the plug-in's behaviour. Helpers
 * parse comma-separated request masks and find the winning selector of a skin, and tables of cases
 * pin the expected answers. The cases cover condition parsing, single-mask matching, the ordering
 * of numbered selectors, typed settings, text colours, skin objects and button placement. Further
 * tests cover the requests built from roster rows and the command-line "match" verb. Tests that
 * need the shared real skins skip themselves when those files are absent.
 */
#include "CliRunner.h"
#include "RealSkins.h"

#include "contactlist/MirandaRoster.h"
#include "contactlist/PluginSkin.h"
#include "core/TextCodec.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::RealSkin;

namespace {

// Reads msf/<folder>/skin.msf from the shared skins. A failed read only records a non-fatal
// failure, so the skin is then read from whatever text came back.
TPluginSkin ReadRealSkin(const char *folder)
{
    QString text;
    EXPECT_TRUE(
        ReadTextFile(RealSkin(QStringLiteral("msf/%1/skin.msf").arg(QLatin1String(folder))), text));
    return TPluginSkin::Read(SplitLines(text));
}

// Returns the label ("@number key") of the selector that Find picks for the parsed request, or
// "none" when Find returns a negative index.
QString Winner(const TPluginSkin &skin, const QString &request)
{
    const int index = skin.Selectors.Find(TPluginMask::Parse(request));
    return index < 0 ? QStringLiteral("none") : skin.Selectors.Selectors().at(index).Label();
}

// One selector line against one request.
bool Matches(const QString &mask, const QString &request)
{
    // Only the Matched flag is returned; the SkippedRest and UndefinedRead flags are checked
    // directly further down.
    return MatchMask(TPluginMask::Parse(mask), TPluginMask::Parse(request)).Matched;
}

// A top-level group request with no Protocol or Status condition. Several matching cases depend on
// those names being absent.
const QString GroupRow = QStringLiteral(
    "CL,ID=Row,Type=Group,Open=True,IsEmpty=False,GroupPos=First,Selected=False,Hot=False,"
    "Odd=False,Indent=0,Index=0,Name=Friends");
// A contact request whose Status value is upper-case ONLINE, which the case-sensitive comparisons
// below rely on.
const QString ContactRow = QStringLiteral(
    "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=ONLINE,HasAvatar=False,Rate=None,"
    "GroupPos=First,Selected=False,Hot=False,Odd=True,Indent=1,Index=1,Name=Alice");

} // namespace

// The worked cases that use the plug-in's default skin, with the answer the
// plug-in gives.
TEST(PluginSelectors, WorkedCasesOfTheDefaultSkin)
{
    // Returns from the test (as skipped) when the shared skins folder is absent.
    SKIP_WITHOUT_REAL_SKINS();
    const TPluginSkin skin = ReadRealSkin("reVistaRemixed");
    // Each request is paired with the label that must win, or "none" when no selector matches.
    const struct
    {
        const char *request;
        const char *winner;
    } cases[] = {
        { "CL,ID=Row,Type=Group,Open=True,IsEmpty=False,GroupPos=First,Selected=False,Hot=False,"
          "Odd=False,Indent=0,Index=0,Name=Friends",
          "@25 $$Group/Open" },
        { "CL,ID=Row,Type=Group,Open=False,IsEmpty=False,GroupPos=Last,Selected=False,Hot=True,"
          "Odd=True,Indent=1,Index=5,Name=Work,Group=Friends",
          "@10 $$SubGroup/Closed/Hot" },
        { "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=ONLINE,HasAvatar=False,"
          "Rate=None,GroupPos=First,Selected=False,Hot=False,Odd=True,Indent=1,Index=1,Name=Alice",
          "@76 $$Contact/First" },
        { "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=AWAY,HasAvatar=False,"
          "Rate=None,GroupPos=Mid,Selected=True,Hot=True,Odd=True,Indent=1,Index=2,Name=Alice",
          "@50 $$Contact/Selected" },
        { "CL,ID=Row,Type=MetaContact,Open=False,Protocol=MetaContacts,RootGroup=False,"
          "Status=ONLINE,HasAvatar=False,Rate=None,GroupPos=Mid,Selected=False,Hot=False,Odd=True,"
          "Indent=1,Index=3,Name=Carol",
          "@78 $$Contact/Normal" },
        { "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=OFFLINE,HasAvatar=False,"
          "Rate=None,GroupPos=Last,Selected=False,Hot=False,Odd=False,Indent=2,Index=6,Name=Dave",
          "@71 $$Contact/Normal" },
        { "Main,ID=Background,Opt=Non-Layered", "@0 $$Window" },
        { "Main,ID=ScrollBar, Frame=My contacts,Part=UpLineButton", "@90 $$Scroll/BtnUp" },
        { "Button,ID=Toolbar.MissingID,Hovered=True,Pressed=False,Focused=False",
          "@1620 $$BarButton/Hot" },
        { "MButton,ID=minimize,Down=0,Focused=0,Hovered=1", "@180 $$Button/Minimize/Hovered" },
        { "CL,ID=Ovl,Type=Contact,Protocol=ICQ,RootGroup=False,Status=ONLINE,GroupPos=First,"
          "Selected=False,Hot=False,Odd=True,Indent=1,Index=1,Name=Alice",
          "none" },
        { "Bar,ID=ToolBar,Part=Background", "none" },
        // The view-mode bar's background names an object the skin lacks: the
        // selector still wins (and draws nothing).
        { "ViewMode,ID=Background", "@300 $$ViewMode" },
    };
    // The request text is streamed so that a failure names its case.
    for (const auto &c : cases)
        EXPECT_EQ(Winner(skin, QLatin1String(c.request)), QLatin1String(c.winner)) << c.request;
    // The ViewMode selector wins but its glyph is not defined, so there is no glyph to draw.
    EXPECT_EQ(skin.GlyphFor(TPluginMask::Parse(QStringLiteral("ViewMode,ID=Background"))), nullptr);
    EXPECT_EQ(skin.GlyphFor(TPluginMask::Parse(QStringLiteral("CL,ID=Background"))), nullptr)
        << "a Skip glyph draws nothing";
    // ASSERT so that a null glyph here stops the test instead of letting later checks run.
    ASSERT_NE(skin.GlyphFor(TPluginMask::Parse(QStringLiteral("Main,ID=Background"))), nullptr);
}

// The worked cases with a selector of their own, quirks included.
TEST(PluginSelectors, WorkedCasesWithOneSelector)
{
    // The name "Al Smith" has one character between "Al" and "Smith", so "Al?Smith" matches it.
    // "Alice" has no such match.
    const QString sub = QStringLiteral(
        "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=ONLINE,GroupPos=First,"
        "Selected=False,Hot=False,Odd=True,Indent=1,Index=1,Name=Al Smith");
    // Worked examples: "Status=Online" fails against ONLINE because values compare with case.
    // "Status^=ONLINE" is not-equal against "=ONLINE", so ONLINE passes. "Type^*Contact" passes
    // for a group, which does not match *Contact. A condition on a name the request lacks fails,
    // even with the pattern "*".
    const struct
    {
        QString mask;
        QString request;
        bool matches;
    } cases[] = {
        { QStringLiteral("CL,ID=Row,Protocol^ICQ,Type=Contact"), GroupRow, true }, // quirk A
        { QStringLiteral("CL,ID=Row,Type=Contact,Protocol^ICQ"), GroupRow, false },
        { QStringLiteral("CL,ID=Row,Status=Online"), ContactRow, false },
        { QStringLiteral("CL,ID=Row,Status^=ONLINE"), ContactRow, true },
        { QStringLiteral("CL,ID=Row,Type^*Contact"), GroupRow, true },
        { QStringLiteral("CL,ID=Row,Status=ONLINE"), GroupRow, false },
        { QStringLiteral("CL,ID=Row,Name=Al?Smith"), sub, true },
        { QStringLiteral("CL,ID=Row,Name=Al?Smith"), ContactRow, false },
        { QString(), GroupRow, true }, // no condition matches everything
        { QStringLiteral("CL,type=Group"), GroupRow, false }, // names compare with case
        { QStringLiteral("CL,ID=Row,Protocol=*"), GroupRow, false }, // quirk B: not matched
    };
    for (const auto &c : cases)
        EXPECT_EQ(Matches(c.mask, c.request), c.matches) << c.mask.toStdString();

    // Protocol^ICQ comes first and the group request has no Protocol, so the remaining
    // Type=Contact condition is never checked.
    const TMaskMatch skipped
        = MatchMask(TPluginMask::Parse(QStringLiteral("CL,Protocol^ICQ,Type=Contact")),
                    TPluginMask::Parse(GroupRow));
    EXPECT_TRUE(skipped.SkippedRest);
    // A wildcard condition on a name the request lacks is flagged as an undefined read and does
    // not match.
    const TMaskMatch undefined = MatchMask(TPluginMask::Parse(QStringLiteral("CL,Protocol=I*")),
                                           TPluginMask::Parse(GroupRow));
    EXPECT_TRUE(undefined.UndefinedRead);
    EXPECT_FALSE(undefined.Matched);
}

TEST(PluginSelectors, ParserEdgeCases)
{
    // "written" is what Text() writes back after parsing: spaces and tabs around names and values
    // are trimmed. An empty item between two commas counts as a condition, and a trailing comma
    // adds none.
    const struct
    {
        QString text;
        QString written; // the conditions as read, written back
        int conditions;
    } cases[] = {
        { QStringLiteral("Status^=ONLINE"), QStringLiteral("Status^=ONLINE"), 1 },
        { QStringLiteral("CL,ID=Row"), QStringLiteral("CL,ID=Row"), 2 },
        { QStringLiteral("Contact List/Selection"), QStringLiteral("Contact List/Selection"), 1 },
        { QStringLiteral(" Open = False ,\tHot=True\t"), QStringLiteral("Open=False,Hot=True"), 2 },
        { QStringLiteral("Frame=My contacts"), QStringLiteral("Frame=My contacts"), 1 },
        { QStringLiteral("a,,b"), QStringLiteral("a,,b"), 3 },
        { QStringLiteral("CL,ID=Row,"), QStringLiteral("CL,ID=Row"), 2 },
        { QStringLiteral("A=b=c^d"), QStringLiteral("A=b=c^d"), 1 },
        { QStringLiteral("*ey=x"), QStringLiteral("*ey=x"), 1 },
    };
    for (const auto &c : cases) {
        const TPluginMask mask = TPluginMask::Parse(c.text);
        EXPECT_EQ(mask.Text(), c.written) << c.text.toStdString();
        EXPECT_EQ(mask.Conditions().size(), c.conditions) << c.text.toStdString();
    }
    // "Status^=ONLINE" reads as name Status, NotEqual set, value "=ONLINE".
    const TPluginMask notEqual = TPluginMask::Parse(QStringLiteral("Status^=ONLINE"));
    EXPECT_TRUE(notEqual.Conditions().first().NotEqual);
    EXPECT_EQ(notEqual.Conditions().first().Value, QStringLiteral("=ONLINE"));
    // "*" in a name is an ordinary character; in a value it makes a pattern.
    EXPECT_FALSE(TPluginMask::Parse(QStringLiteral("*ey=x")).Conditions().first().Wildcard);
    EXPECT_TRUE(TPluginMask::Parse(QStringLiteral("Type=*Contact")).Conditions().first().Wildcard);
    // The first item, "a", is read back as the Module value even when an empty item follows it.
    EXPECT_EQ(TPluginMask::Parse(QStringLiteral("a,,b")).Value(u"Module"), QStringLiteral("a"));
}

TEST(PluginSelectors, NumbersAndOrder)
{
    // NumberOf reads the leading, optionally negative, integer after "@": "@12abc" gives 12. No
    // digits at all gives 0.
    const struct
    {
        const char *key;
        int number;
    } numbers[] = { { "@05", 5 }, { "@x", 0 }, { "@12abc", 12 }, { "@-3", -3 }, { "@", 0 } };
    for (const auto &n : numbers)
        EXPECT_EQ(TPluginSelectorList::NumberOf(QString::fromLatin1(n.key)), n.number) << n.key;

    const TPluginSkin skin = TPluginSkin::Read({
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("$$A = sGlyph,Solid,1,2,3,255"),
        QStringLiteral("@20 = s$$B:CL"),
        QStringLiteral("@10 = s$$A:CL ; a comment stays part of the value"),
        QStringLiteral("@010 = s$$C:CL"),
        QStringLiteral("@7 = s$$NoColon"),
        QStringLiteral("@30 = s$$D:CL"),
        QStringLiteral("@30 = s$$E:CL"),
    });
    // Collects the selector labels in the order the list holds them.
    QStringList order;
    for (const TPluginSelector &selector : skin.Selectors.Selectors())
        order << selector.Label();
    // Equal numbers keep file order; a value without ":" is no selector; the
    // later line of one key replaces the earlier.
    EXPECT_EQ(order,
              QStringList({ QStringLiteral("@10 $$A"),
                            QStringLiteral("@010 $$C"),
                            QStringLiteral("@20 $$B"),
                            QStringLiteral("@30 $$E") }));
    // A ";" inside a value does not start a comment, so the mask keeps that text.
    EXPECT_EQ(skin.Selectors.Selectors().first().MaskText,
              QStringLiteral("CL ; a comment stays part of the value"));
}

TEST(PluginSkinRead, SettingsOverDefaultsWithTheirTypes)
{
    // The first line comes before any section and is not stored. Leading spaces are trimmed.
    // Values start with a type letter: b, w, d and s are read here, while x is not. The "===="
    // line does not stop reading, but "[CList" without "]" does.
    const TPluginSkin skin = TPluginSkin::Read({
        QStringLiteral("ignored = b1"),
        QStringLiteral("[CLUI]"),
        QStringLiteral("  LeftClientMargin = b11"),
        QStringLiteral("TopClientMargin = b300"),
        QStringLiteral("Align = x2"),
        QStringLiteral("[CLC]"),
        QStringLiteral("Font0Name = sVerdana"),
        QStringLiteral("Font0Col = d255"),
        QStringLiteral("=========="),
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("SpaceBeforeGroup = w4"),
        QStringLiteral("[CList"),
        QStringLiteral("AvatarsShow = b1"),
    });
    const TPluginSettings &s = skin.Settings;
    EXPECT_EQ(s.Int(QStringLiteral("CLUI"), QStringLiteral("LeftClientMargin")), 11);
    // A b value keeps only its low byte: 300 & 0xFF = 44.
    EXPECT_EQ(s.Int(QStringLiteral("CLUI"), QStringLiteral("TopClientMargin")), 300 & 0xFF);
    EXPECT_EQ(s.Int(QStringLiteral("CLUI"), QStringLiteral("Align")), 0) << "untyped value dropped";
    EXPECT_EQ(s.Text(QStringLiteral("CLC"), QStringLiteral("Font0Name")),
              QStringLiteral("Verdana"));
    EXPECT_EQ(s.Int(QStringLiteral("CLC"), QStringLiteral("Font0Col")), 255);
    EXPECT_EQ(s.Int(QStringLiteral("ModernSkin"), QStringLiteral("SpaceBeforeGroup")), 4);
    EXPECT_EQ(s.Int(QStringLiteral("CList"), QStringLiteral("AvatarsShow")), 0)
        << "a [ without ] stops the parse";
    EXPECT_FALSE(s.Has(QStringLiteral("CLUI"), QStringLiteral("ignored")));
    // Defaults the skin does not touch.
    EXPECT_EQ(s.Int(QStringLiteral("CLC"), QStringLiteral("HiLightMode")), 1);
    EXPECT_EQ(s.Int(QStringLiteral("CLC"), QStringLiteral("GroupIndent")), 5);
    EXPECT_EQ(s.Int(QStringLiteral("CList"), QStringLiteral("RowBorder")), 1);
    EXPECT_EQ(s.Int(QStringLiteral("CLC"), QStringLiteral("Font2Col")), 0x808080);
}

TEST(PluginSkinRead, TextColoursThePluginDraws)
{
    // In these cases, a value with "0x" above 0xFFFFFF gives an invalid (not drawn) colour.
    // Without "0x", eight digits keep only the low 24 bits: FF395C7E draws as 395C7E.
    const struct
    {
        const char *text;
        QColor drawn; // invalid: not drawn
    } cases[] = {
        { "0x395C7E", QColor(0x39, 0x5C, 0x7E) },
        { "0x80535666", QColor() },
        { "0xFF395C7E", QColor() }, // read as 0x0FF395C7
        { "FF395C7E", QColor(0x39, 0x5C, 0x7E) },
        { "00112233", QColor(0x11, 0x22, 0x33) },
        { "0x88AAAABB", QColor() },
        { "395C7E", QColor(0x39, 0x5C, 0x7E) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPluginText::DrawnColour(QLatin1String(c.text)), c.drawn) << c.text;
}

TEST(PluginSkinRead, ObjectsOfTheModernSkinSection)
{
    // The text fields are object key, anchor, four edges, anchors, font, colour, a further field
    // and the text itself. The glyph lines give kind, image, a part rectangle, stretch, four
    // margins and alpha.
    const TPluginSkin skin = TPluginSkin::Read({
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("fProfFont = sVerdana,12,B-u"),
        QStringLiteral("tB = s$$Window,27,5,-31,20,LTRTCC,fProfFont,0x395C7E,0,Miranda NG"),
        QStringLiteral("tA = s$$Window,1,2,3,4,lbrbrb,fProfFont,0,0,Cut, here"),
        QStringLiteral(
            "$$Window = sGlyph,Fragment,back%.tga,0,0,100,50,StretchBoth,11,24,12,12,255"),
        QStringLiteral(
            "$$Close = sGlyph,Fragment,back%.tga,0,0,10,10,StretchBoth,0,0,0,0,255,1,2,3,4"),
        QStringLiteral("$$Skip = sGlyph,None"),
        QStringLiteral("$$NotGlyph = sImage,a.png"),
        QStringLiteral("#minimize = sPush,CList/ShowHide,-36,3,-10,18,R-R--,0,0,Minimize"),
        QStringLiteral("#menu = sPush,CList/ShowMainMenu,10,5,34,21,-----,300,0,Menu"),
    });
    // Two texts are stored, ordered by key, so "tA" comes before "tB".
    ASSERT_EQ(skin.Texts.size(), 2);
    EXPECT_EQ(skin.Texts[0].Key, QStringLiteral("tA")) << "texts are drawn by key";
    // The comma in "Cut, here" ends the text field, leaving "Cut".
    EXPECT_EQ(skin.Texts[0].Text, QStringLiteral("Cut"));
    // Anchor letters are stored upper-case.
    EXPECT_EQ(skin.Texts[0].Anchors, QStringLiteral("LBRBRB"));
    EXPECT_EQ(skin.Texts[1].R, -31);
    // Font "Verdana,12,B-u" gives size 12 and the flags bold, not italic, underlined.
    const TPluginFont font = skin.Fonts.value(QStringLiteral("fProfFont"));
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Bold);
    EXPECT_FALSE(font.Italic);
    EXPECT_TRUE(font.Underline);
    const TPluginGlyph window = skin.Glyphs.value(QStringLiteral("$$Window"));
    EXPECT_EQ(window.Kind, TPluginGlyph::Fragment);
    // Part is x, y, width, height from fields 0,0,100,50. T is the second of the margins
    // 11,24,12,12.
    EXPECT_EQ(window.Part, QRect(0, 0, 100, 50));
    EXPECT_EQ(window.T, 24);
    // "$$Close" has four fields beyond the 13 a fragment glyph expects: both counts are kept.
    EXPECT_EQ(skin.Glyphs.value(QStringLiteral("$$Close")).Fields, 17);
    EXPECT_EQ(skin.Glyphs.value(QStringLiteral("$$Close")).ExpectedFields, 13);
    EXPECT_EQ(skin.Glyphs.value(QStringLiteral("$$Skip")).Kind, TPluginGlyph::Skip);
    // An sImage value is not a glyph and is not stored among the glyphs.
    EXPECT_FALSE(skin.Glyphs.contains(QStringLiteral("$$NotGlyph")));
    ASSERT_EQ(skin.Buttons.size(), 2);
    // A 200-px-wide window: the minimize button is anchored to the right.
    EXPECT_EQ(skin.Buttons[0].Place(QSize(200, 400)), QRect(164, 3, 26, 15));
    // The menu button's 300 field is its minimum window width. At 300 px it is placed at 10,5
    // through 34,21, that is 24 x 16.
    EXPECT_EQ(skin.Buttons[1].Place(QSize(200, 400)), QRect()) << "narrower than MinWidth";
    EXPECT_EQ(skin.Buttons[1].Place(QSize(300, 400)), QRect(10, 5, 24, 16));
}

// The requests of a small list: a top-level group, a sub-group, contacts, a
// meta-contact and an offline contact.
TEST(MirandaRoster, RowRequestsOfASmallList)
{
    TRoster roster;
    QString error;
    // A nested roster: a top-level group holding a contact, a meta-contact and a sub-group, plus
    // one top-level contact.
    ASSERT_TRUE(TRoster::FromJson(R"({"list": [
        {"group": "Friends", "list": [
            {"contact": "Alice", "status": "ONLINE", "protocol": "ICQ"},
            {"meta": "Carol, C.", "status": "AWAY", "list": [{"contact": "Carol"}]},
            {"group": "Work", "list": [
                {"contact": "Dave", "status": "offline", "protocol": "Jabber_1"}]}]},
        {"contact": "Grace", "status": "DND"}]})",
                                  roster,
                                  error))
        << error.toStdString();
    const TPluginSettings settings = TPluginSettings::Defaults();
    const QList<TRosterRow> rows = VisibleRows(roster);
    QStringList requests;
    // The third argument marks the row as selected (index 1) and the fourth marks it as hot (index
    // 3).
    for (const TRosterRow &row : rows)
        requests << RowRequest(row, settings, row.Index == 1, row.Index == 3).Text();
    // Odd follows the row index, and Indent follows the nesting depth. GroupPos is First, Mid or
    // Last within the parent, and First-Single for an only child. The comma in "Carol, C." is
    // written as a period because commas separate conditions. Top-level items carry RootGroup=True
    // and no Group condition. Status is upper-cased.
    const QStringList expected = {
        "CL,ID=Row,Type=Group,Open=True,IsEmpty=False,GroupPos=First,Selected=False,Hot=False,"
        "Odd=False,Indent=0,Index=0,Name=Friends",
        "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=False,Status=ONLINE,HasAvatar=False,"
        "Rate=None,GroupPos=First,Selected=True,Hot=False,Odd=True,Indent=1,Index=1,Name=Alice,"
        "Group=Friends",
        "CL,ID=Row,Type=MetaContact,Open=False,Protocol=MetaContacts,RootGroup=False,Status=AWAY,"
        "HasAvatar=False,Rate=None,GroupPos=Mid,Selected=False,Hot=False,Odd=False,Indent=1,"
        "Index=2,Name=Carol. C.,Group=Friends",
        "CL,ID=Row,Type=Group,Open=True,IsEmpty=False,GroupPos=Last,Selected=False,Hot=True,"
        "Odd=True,Indent=1,Index=3,Name=Work,Group=Friends",
        "CL,ID=Row,Type=Contact,Protocol=Jabber_1,RootGroup=False,Status=OFFLINE,HasAvatar=False,"
        "Rate=None,GroupPos=First-Single,Selected=False,Hot=False,Odd=False,Indent=2,Index=4,"
        "Name=Dave,Group=Alice",
        "CL,ID=Row,Type=Contact,Protocol=ICQ,RootGroup=True,Status=DND,HasAvatar=False,Rate=None,"
        "GroupPos=Last,Selected=False,Hot=False,Odd=True,Indent=0,Index=5,Name=Grace",
    };
    EXPECT_EQ(requests, expected);
    EXPECT_EQ(rows[0].Online, 2);
    EXPECT_EQ(rows[0].Total, 3);
}

TEST(MirandaRoster, SampleShowsEveryKindOfRow)
{
    // The sample roster must include every row type and exactly one hot item and one selected
    // item.
    const TRoster roster = TRoster::Sample();
    QSet<QString> types;
    int hot = 0, selected = 0;
    for (const TRosterRow &row : VisibleRows(roster)) {
        types.insert(row.Type);
        // Hot and Selected are booleans, so summing them counts the flagged rows.
        hot += row.Item->Hot;
        selected += row.Item->Selected;
    }
    EXPECT_TRUE(types.contains(QStringLiteral("Group")));
    EXPECT_TRUE(types.contains(QStringLiteral("Contact")));
    EXPECT_TRUE(types.contains(QStringLiteral("MetaContact")));
    EXPECT_TRUE(types.contains(QStringLiteral("Divider")));
    EXPECT_EQ(hot, 1);
    EXPECT_EQ(selected, 1);
}

TEST(MirandaRoster, BadRosterFilesAreRefusedWithAMessage)
{
    // An empty text, a non-object, a non-array list, an entry with none of the known keys, a
    // non-object entry, and a settings key without "/".
    const char *bad[] = {
        "",
        "[1,2]",
        R"({"list": {"contact": "A"}})",
        R"({"list": [{"name": "A"}]})",
        R"({"list": [3]})",
        R"({"settings": {"NoSlash": "b1"}})",
    };
    for (const char *text : bad) {
        // Each attempt starts from the sample, so the item count shows that a refused file leaves
        // the roster untouched.
        TRoster roster = TRoster::Sample();
        QString error;
        EXPECT_FALSE(TRoster::FromJson(text, roster, error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        EXPECT_EQ(roster.Items.size(), TRoster::Sample().Items.size()) << "nothing read";
    }
    // Nesting beyond the limit is refused, not followed.
    QByteArray deep = "{\"list\":[";
    for (int i = 0; i < 40; ++i)
        deep += "{\"group\":\"g\",\"list\":[";
    for (int i = 0; i < 40; ++i)
        deep += "]}";
    deep += "]}";
    TRoster roster;
    QString error;
    EXPECT_FALSE(TRoster::FromJson(deep, roster, error));
}

TEST(MatchVerb, AnswersAsThePluginDoes)
{
    SKIP_WITHOUT_REAL_SKINS();
    // Each case runs "match <skin> <request> [options]". Exit code 0 prints the winning label and
    // a newline, or "none".
    const QString skin = RealSkin(QStringLiteral("msf/reVistaRemixed/skin.msf"));
    const struct
    {
        QStringList args;
        int code;
        QString out;
    } cases[] = {
        { { skin, QStringLiteral("MButton,ID=minimize,Down=0,Focused=0,Hovered=1") },
          0,
          QStringLiteral("@180 $$Button/Minimize/Hovered\n") },
        { { skin, QStringLiteral("Bar,ID=ToolBar,Part=Background") }, 0, QStringLiteral("none\n") },
        { { skin,
            QStringLiteral("Main,ID=Background"),
            QStringLiteral("--builtin-image"),
            RealSkin(QStringLiteral("msf/reVistaRemixed/builtin/back.tga")) },
          0,
          QStringLiteral("@0 $$Window\n") },
        { { skin }, 2, QString() },
        { { skin, QStringLiteral("CL"), QStringLiteral("--bogus") }, 2, QString() },
        { { QStringLiteral("missing.msf"), QStringLiteral("CL") }, 2, QString() },
        { { skin, QStringLiteral("CL"), QStringLiteral("--builtin-image") }, 2, QString() },
    };
    for (const auto &c : cases) {
        const testsupport::CliResult result
            = testsupport::RunCli(QStringList { QStringLiteral("match") } + c.args);
        EXPECT_EQ(result.Code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_EQ(result.Out, c.out) << c.args.join(u' ').toStdString();
    }
}
