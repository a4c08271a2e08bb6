/*
 * Tests for the modern skin reader and for loading, refusing and re-saving skins through the skin
 * manager. SortLines splits a skin file's text into glyph, selector and button lines. Analyse then
 * joins each selector to its glyph and, for buttons, to its button line, and returns object and
 * row commands. The manager's LoadSkin reads description and margin values, finds the resource
 * folder and builds the objects. A saved skin is loaded and saved again, and the second file must
 * match the first. Every refused load must show exactly one message and leave the manager's state
 * as it was.
 */
#include "ModernSkinFixture.h"
#include "ScriptedMessageBoxes.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinReader.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelRender.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::ReadSkinFile;
using testsupport::RowElementCommand;
using testsupport::SolidState;
using testsupport::WriteImage;
using testsupport::WriteSkinFile;

namespace {

// The descriptor the reader returns for a state with no usable graphic. Tests compare empty
// states, and glyphs that fail to parse, against it.
const QString D = DefaultDescriptor;

// Prefixes a command word so that SplitCommand treats the whole line as parameters. Parametrs[0]
// is then the first comma field of the line, and PCount + 1 is the number of fields.
TVMStruct Parts(const QString &line)
{
    return SplitCommand(QStringLiteral("get ") + line);
}

} // namespace

// Line rules ----------------------------------------------------------------------------

TEST(SkinReaderRules, LinesAreTrimmedFilteredAndSorted)
{
    // Index 0 is the section header and never counts as a glyph. Index 3 is a comment, and indexes
    // 4 and 5 are blank. The last line has a dollar sign only after the '=', so it is no glyph.
    const QStringList file {
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("   $Window=sGlyph,Solid,1,2,3,255  "),
        QStringLiteral("\t$Tab=sGlyph"),
        QStringLiteral(";$Comment=sGlyph,Solid,1,2,3,4"),
        QStringLiteral("   "),
        QString(),
        QStringLiteral("@0=s$Window:Main,ID=Background"),
        QStringLiteral("#Close1=sPush,a"),
        QStringLiteral("Name=$NotAGlyph"),
    };
    // Lines are trimmed before they are sorted, but the recorded line indexes still point into the
    // raw list.
    const TModernSkinLines lines = TModernSkinReader::SortLines(file);
    // Like the plug-in, the reader drops leading tabs too.
    EXPECT_EQ(lines.Glyphs,
              QStringList({ QStringLiteral("$Window=sGlyph,Solid,1,2,3,255"),
                            QStringLiteral("$Tab=sGlyph") }));
    // The indexes are positions in the input list, so blank lines still use up an index.
    EXPECT_EQ(lines.GlyphLines, QList<int>({ 1, 2 }));
    // The selector is at index 6 because the blank lines at 4 and 5 still count towards positions.
    EXPECT_EQ(lines.SelectorLines, QList<int> { 6 });
    EXPECT_EQ(lines.Selectors, QStringList { QStringLiteral("@0=s$Window:Main,ID=Background") });
    EXPECT_EQ(lines.Buttons, QStringList { QStringLiteral("#Close1=sPush,a") });
    // Nine lines minus the two blank ones gives 7.
    EXPECT_EQ(lines.UsableCount, 7); // comments count; blank lines do not
}

// The selector type comes after the colon and the name comes before it. Both keep the case used in
// the file.
TEST(SkinReaderRules, SelectorAndButtonParts)
{
    struct Case
    {
        // Type, Name and ID are the expected results for each selector line.
        const char *Line, *Type, *Name, *ID;
    };
    const Case cases[] = {
        { "@3=s$Window:Main,ID=Background", "Main", "$Window", "Background" },
        { "@0=s$Back:main,id=background", "main", "$Back", "background" },
        { "@12=s$X:CL,ID=Row,Type=Contact", "CL", "$X", "Row" },
        { "@1=s$T:Button,Hovered=True", "Button", "$T", "ered=True" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(TModernSkinReader::GetSelectorType(QLatin1String(c.Line)), QLatin1String(c.Type));
        EXPECT_EQ(TModernSkinReader::GetSelectorName(QLatin1String(c.Line)), QLatin1String(c.Name));
        EXPECT_EQ(TModernSkinReader::GetSelectorID(QLatin1String(c.Line)), QLatin1String(c.ID));
    }
    // A button's ID is the text between '#' and '=', whatever the case of the type word.
    EXPECT_EQ(TModernSkinReader::GetButtonID(QStringLiteral("#Close1=sPush,x,1")),
              QStringLiteral("Close1"));
    EXPECT_EQ(TModernSkinReader::GetButtonID(QStringLiteral("#GroupsOnOff2=sSwitch,x")),
              QStringLiteral("GroupsOnOff2"));
    EXPECT_EQ(TModernSkinReader::GetButtonID(QStringLiteral("#My1=SPUSH,x")),
              QStringLiteral("My1"));
}

// A flag's key only matches when '=' follows it directly, so "Oddity" does not match "Odd".
TEST(SkinReaderRules, FindFlagMatchesKeyAndEqualsIgnoringCase)
{
    struct Case
    {
        // Line is given without a command word; Parts adds one before FindFlag sees it.
        const char *Line;
        // Found and Value are the expected Serched and Status of the flag.
        bool Found, Value;
        // Num is the field index of the matching key, or -1 when no field matches.
        int Num;
    };
    // In the first case, Parts gives fields x, ID=Row and odd=true, so the flag sits at index 2.
    const Case cases[] = {
        { "x,ID=Row,odd=true", true, true, 2 },
        { "x,ID=Row,Odd=False", true, false, 2 },
        { "x,ID=Row,Oddity=1", false, false, -1 },
        { "x,Odd=True,ODD=false", true, false, 2 }, // the last one counts
        { "x,Odd=t", true, true, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line);
        // The key is given as "Odd", while the lines spell it in several cases.
        const TFlagStatus flag
            = TModernSkinReader::FindFlag(Parts(QLatin1String(c.Line)), QStringLiteral("Odd"));
        EXPECT_EQ(flag.Serched, c.Found);
        EXPECT_EQ(flag.Status, c.Value);
        EXPECT_EQ(flag.Num, c.Num);
    }
    // FindValue uses the same key matching as FindFlag. It returns the text after '=' with its
    // case unchanged.
    const auto value = TModernSkinReader::FindValue(Parts(QStringLiteral("x,status=AWAY")),
                                                    QStringLiteral("Status"));
    EXPECT_TRUE(value.Serched);
    EXPECT_EQ(value.Status, QStringLiteral("AWAY"));
}

// A descriptor has seven fields: method, file, four margins and alpha. A solid colour is written
// as Solid,none.png,0 followed by the three colour values and alpha.
TEST(SkinReaderRules, GlyphDescriptors)
{
    QTemporaryDir res;
    // Only images that exist in the reader's resource folder can appear in a descriptor.
    WriteImage(res.path(), QStringLiteral("bg.png"));
    // The upper-case extension checks that a glyph's file name is matched to the real name on disk
    // whatever its case.
    WriteImage(res.path(), QStringLiteral("Mixed.PNG"));
    // The reader is built on the temporary folder, so file names in glyphs resolve against it.
    const TModernSkinReader reader(res.path());
    struct Case
    {
        const char *Glyph, *Descriptor;
    };
    // Method names are rewritten in their standard case, and file names take the case found on
    // disk. A missing file, a path leaving the folder, a margin that is not a number or too few
    // fields gives D. An unknown colour word or an unknown glyph kind also gives D.
    const Case cases[] = {
        { "$W=sGlyph,Image,bg.png,TileBoth,3,4,5,6,128", "TileBoth,bg.png,3,4,5,6,128" },
        { "$W=sGlyph,image,bg.png,tileboth,3,4,5,6,128", "TileBoth,bg.png,3,4,5,6,128" },
        { "$W=sGlyph,Image,mixed.png,StretchBoth,0,0,0,0,255",
          "StretchBoth,Mixed.PNG,0,0,0,0,255" },
        { "$W=sGlyph,Solid,10,20,30,255", "Solid,none.png,0,10,20,30,255" },
        { "$W=sGlyph,SOLID,10,20,30,255", "Solid,none.png,0,10,20,30,255" },
        { "$W=sGlyph,Image,missing.png,StretchBoth,0,0,0,0,255", nullptr },
        { "$W=sGlyph,Image,../bg.png,StretchBoth,0,0,0,0,255", nullptr },
        { "$W=sGlyph,Image,bg.png,StretchBoth,0,0,x,0,255", nullptr },
        { "$W=sGlyph,Image,bg.png,StretchBoth,0,0", nullptr },
        // A method none of the four is kept as written (the plug-in stretches it).
        { "$W=sGlyph,Image,bg.png,Sideways,0,0,0,0,255", "Sideways,bg.png,0,0,0,0,255" },
        { "$W=sGlyph,Solid,10,20,blue,255", nullptr },
        { "$W=sGlyph,Gradient,1,2,3", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Glyph);
        // A null expected descriptor means the glyph must fall back to D.
        EXPECT_EQ(reader.GlyphToDescriptor(QLatin1String(c.Glyph)),
                  c.Descriptor ? QLatin1String(c.Descriptor) : D);
    }
    // HasAnyGraphic takes three descriptors joined by commas. It is true when any of them is a
    // solid colour or names an image that exists.
    EXPECT_TRUE(reader.HasAnyGraphic(D + u',' + D + QStringLiteral(",Solid,none.png,0,1,2,3,4")));
    EXPECT_TRUE(
        reader.HasAnyGraphic(QStringLiteral("StretchBoth,bg.png,0,0,0,0,255,") + D + u',' + D));
    // A descriptor naming an image that is not on disk does not count as a graphic.
    EXPECT_FALSE(
        reader.HasAnyGraphic(QStringLiteral("StretchBoth,gone.png,0,0,0,0,255,") + D + u',' + D));
    // Three empty descriptors hold no graphic.
    EXPECT_FALSE(reader.HasAnyGraphic(D + u',' + D + u',' + D));
}

// The passes ------------------------------------------------------------------------------

class SkinReaderPasses : public ::testing::Test
{
protected:
    // Resource folder shared by every pass test. SetUp fills it before any reader is made.
    QTemporaryDir res;
    // a.png, b.png and c.png are the only images a glyph can use in these tests. Any other name
    // counts as missing.
    void SetUp() override
    {
        for (const char *file : { "a.png", "b.png", "c.png" })
            WriteImage(res.path(), QLatin1String(file));
    }
    // Sorts the lines and analyses them with a reader rooted at the test folder. Selector and
    // glyph order in the list does not matter.
    TModernSkinReader Analyse(const QStringList &file)
    {
        TModernSkinReader reader(res.path());
        reader.Analyse(TModernSkinReader::SortLines(file));
        return reader;
    }
};

// The selector names $Back before its glyph line appears. The command still gets that glyph's
// descriptor, so glyphs are looked up only after all lines are sorted.
TEST_F(SkinReaderPasses, ForeignGlyphNameGivesTheWindowASolidColour)
{
    const auto reader = Analyse({ QStringLiteral("@0=s$Back:Main,ID=Background"),
                                  QStringLiteral("$Back=sGlyph,Solid,10,20,30,255") });
    EXPECT_EQ(
        reader.ObjectCommands(),
        QStringList { QStringLiteral("$Back:Main,ID=Background,Solid,none.png,0,10,20,30,255") });
}

// The missing image removes only the status bar command. The event area still loads from b.png.
TEST_F(SkinReaderPasses, MissingImageDropsOnlyThatObject)
{
    const auto reader
        = Analyse({ QStringLiteral("@0=s$A:Main,ID=StatusBar"),
                    QStringLiteral("@1=s$B:Main,ID=EventArea"),
                    QStringLiteral("$A=sGlyph,Image,gone.png,StretchBoth,0,0,0,0,255"),
                    QStringLiteral("$B=sGlyph,Image,b.png,StretchBoth,0,0,0,0,255") });
    EXPECT_EQ(reader.ObjectCommands(),
              QStringList { QStringLiteral("$B:Main,ID=EventArea,StretchBoth,b.png,0,0,0,0,255") });
}

// The glyph line is written "$s" while the selector uses "$S", so glyph names are matched without
// regard to case. The selector's type, ID and part come back in their standard case.
TEST_F(SkinReaderPasses, SingleStateObjectsGetTheirUsualTypeWhateverTheCase)
{
    const auto reader
        = Analyse({ QStringLiteral("@0=s$S:cl,id=selection"),
                    QStringLiteral("@1=s$U:main,id=scrollbar,part=uplinebutton"),
                    QStringLiteral("@2=s$T:bar,id=toolbar,part=background"),
                    QStringLiteral("$s=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
                    QStringLiteral("$U=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
                    QStringLiteral("$T=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255") });
    const QString a = QStringLiteral("StretchBoth,a.png,0,0,0,0,255");
    EXPECT_EQ(reader.ObjectCommands(),
              QStringList({ QStringLiteral("$S:CL,ID=Selection,") + a,
                            QStringLiteral("$U:Main,ID=ScrollBar,Part=UpLineButton,") + a,
                            QStringLiteral("$T:Bar,ID=ToolBar,Part=Background,") + a }));
}

// Button commands list three descriptors in the order normal, hovered, pressed. A missing state
// becomes D. The view-mode button gets the name ViewModeReset, and its ID stays as written.
TEST_F(SkinReaderPasses, ToolBarAndViewModeButtonsGatherTheirStates)
{
    const auto reader = Analyse({
        QStringLiteral("@0=s$TP:Button,Pressed=True"),
        QStringLiteral("@1=s$TN:Button"),
        QStringLiteral("@2=s$VF:Button,ID=ViewMode.Clear,Hovered=True"),
        QStringLiteral("$TP=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$TN=sGlyph,Solid,1,2,3,4"),
        QStringLiteral("$VF=sGlyph,Image,b.png,TileHorz,1,1,1,1,255"),
    });
    // The tool bar has normal from TN, no hovered glyph and pressed from TP, giving Solid, then D,
    // then the a.png descriptor.
    EXPECT_EQ(reader.ObjectCommands(),
              QStringList({ QStringLiteral("$ToolBarButtons:Button,Solid,none.png,0,1,2,3,4,") + D
                                + QStringLiteral(",StretchBoth,a.png,0,0,0,0,255"),
                            QStringLiteral("$ViewModeReset:Button,ID=ViewMode.Clear,") + D
                                + QStringLiteral(",TileHorz,b.png,1,1,1,1,255,") + D }));
}

// The Down=1 selector fills the pressed slot and the plain one fills the normal slot. The button
// line's fields after "=" are copied in between the ID and the descriptors.
TEST_F(SkinReaderPasses, TwoSelectorsOfOneButtonIDFillPressedAndNormal)
{
    const auto reader = Analyse({
        QStringLiteral("@0=s$P:MButton,ID=Close1,Down=1"),
        QStringLiteral("@1=s$N:MButton,ID=Close1"),
        QStringLiteral("$P=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$N=sGlyph,Image,b.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("#Close1=sPush,CLIST/HK/CloseMiranda,-30,3,-10,23,R-R--,0,0,Close Miranda"),
    });
    EXPECT_EQ(reader.ObjectCommands(),
              QStringList {
                  QStringLiteral("Close1:MButton,ID=Close1,sPush,CLIST/HK/CloseMiranda,-30,3,"
                                 "-10,23,R-R--,0,0,Close Miranda,StretchBoth,b.png,0,0,0,0,255,")
                  + D + QStringLiteral(",StretchBoth,a.png,0,0,0,0,255") });
}

// A switch takes six states. The three Value=1 selectors fill slots 1 to 3, and the Value=0
// selectors fill slots 4 to 6, each in the order normal, hovered, pressed.
TEST_F(SkinReaderPasses, SwitchValueZeroStatesAreTheOffStates)
{
    QStringList file;
    const char *states[][2]
        = { { "ON", "Value=1" }, { "OF", "Hovered=1,Value=1" }, { "OP", "Down=1,Value=1" },
            { "XN", "Value=0" }, { "XF", "Hovered=1,Value=0" }, { "XP", "Down=1,Value=0" } };
    // The image expected in each slot, in the same order as states.
    const char *files[] = { "a.png", "b.png", "c.png", "c.png", "b.png", "a.png" };
    // Each state gets a selector line, then a glyph line, so the glyph of state i is at list index
    // 2i+1.
    for (int i = 0; i < 6; ++i) {
        file << QStringLiteral("@%1=s$%2:MButton,ID=G1,%3")
                    .arg(i)
                    .arg(QLatin1String(states[i][0]), QLatin1String(states[i][1]));
        file << QStringLiteral("$%1=sGlyph,Image,%2,StretchBoth,0,0,0,0,255")
                    .arg(QLatin1String(states[i][0]), QLatin1String(files[i]));
    }
    // After "G1:MButton,ID=G1," this button line adds 12 fields, so the command has 14 fields
    // before its descriptors.
    file << QStringLiteral(
        "#G1=sSwitch,CLIST/ToggleSound,Skin/UseSound,b1,1,2,21,22,-----,0,0,Sound");
    // Six selectors that share one ID must come back as a single command.
    const auto reader = Analyse(file);
    ASSERT_EQ(reader.ObjectCommands().size(), 1);
    const TVMStruct parts = Parts(reader.ObjectCommands().first());
    // The 14 leading fields plus six descriptors of 7 fields each gives 56.
    EXPECT_EQ(parts.PCount + 1, 56);
    // The file name is field 1 of each 7-field descriptor, so state k's file is at index 14 + 7k +
    // 1.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(parts.Parametrs[14 + 7 * k + 1], QLatin1String(files[k])) << k;

    // One state missing: the switch is read all the same, that state empty.
    file.removeAt(1);
    const auto fiveStates = Analyse(file);
    ASSERT_EQ(fiveStates.ObjectCommands().size(), 1);
    // The empty slot holds D, so its file field equals D's second field.
    EXPECT_EQ(Parts(fiveStates.ObjectCommands().first()).Parametrs[14 + 1], D.section(u',', 1, 1));
    // Slot 2 still holds b.png, so the other states keep their positions.
    EXPECT_EQ(Parts(fiveStates.ObjectCommands().first()).Parametrs[14 + 7 + 1],
              QLatin1String(files[1]));
}

// A word in the place of a coordinate drops the whole button, even though its selector and glyph
// are fine.
TEST_F(SkinReaderPasses, ButtonLineWithWordsForNumbersIsLeftOut)
{
    const auto reader
        = Analyse({ QStringLiteral("@0=s$N:MButton,ID=C1"),
                    QStringLiteral("$N=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
                    QStringLiteral("#C1=sPush,CList/ShowHide,left,3,-10,23,R-R--,0,0,Hide") });
    EXPECT_TRUE(reader.ObjectCommands().isEmpty());
}

// Rows with the same conditions join into one CL element. Row selectors fill slots 1 to 3 (normal,
// hot, selected), and the ID=Ovl selectors fill slots 4 to 6. The conditions are compared without
// regard to case and appended as the first selector wrote them. The group row, whose image is
// missing, is dropped.
TEST_F(SkinReaderPasses, RowStatesOfOneElementComeBackTogether)
{
    const QString cond = QStringLiteral("Type=Contact,Odd=True,Protocol^ICQ");
    const auto reader = Analyse({
        QStringLiteral("@0=s$RS:CL,ID=Row,Selected=True,") + cond,
        QStringLiteral("@1=s$RF:CL,ID=Row,Hot=True,") + cond,
        QStringLiteral("@2=s$RN:CL,ID=Row,") + cond,
        QStringLiteral("@3=s$OS:CL,ID=Ovl,Selected=True,type=Contact,odd=true,Protocol^ICQ"),
        QStringLiteral("@4=s$G:CL,ID=Row,Type=Group"),
        QStringLiteral("$RS=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$RF=sGlyph,Image,b.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$RN=sGlyph,Image,c.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$OS=sGlyph,Solid,1,2,3,4"),
        QStringLiteral("$G=sGlyph,Image,gone.png,StretchBoth,0,0,0,0,255"),
    });
    // Row slots hold c, b and a. Overlay slots hold D, D and the solid colour from the selected
    // overlay.
    EXPECT_EQ(
        reader.RowCommands(),
        QStringList { QStringLiteral("$CLElement1:CL,StretchBoth,c.png,0,0,0,0,255,"
                                     "StretchBoth,b.png,0,0,0,0,255,StretchBoth,a.png,0,0,0,0,255,")
                      + D + u',' + D + QStringLiteral(",Solid,none.png,0,1,2,3,4,") + cond });
}

// Loading through the manager ------------------------------------------------------------

class SkinLoad : public ::testing::Test
{
protected:
    // Fixture holding the temporary profile folders and the manager that tests load into.
    ModernSkinFixture fx;
    // Records each message box instead of showing it, so tests can count calls and read the
    // caption and text.
    testsupport::ScriptedMessageBoxes boxes;
    TModernSkinManager &m = fx.Manager();

    // Writes a skin file into the skins folder, creating the folder first, and returns the file's
    // path.
    QString Skin(const QStringList &lines, const QString &name = QStringLiteral("MySkin.msf"))
    {
        const QString file = fx.Path(QStringLiteral("skins/") + name);
        QDir().mkpath(fx.Path(QStringLiteral("skins")));
        WriteSkinFile(file, lines);
        return file;
    }
    // Creates a resource folder under skins and returns its path with a trailing slash, in the
    // form the manager reports.
    QString Res(const QString &folder = QStringLiteral("MySkin"))
    {
        const QString path = fx.Path(QStringLiteral("skins/") + folder + u'/');
        QDir().mkpath(path);
        return path;
    }
    // The manager state a refused load must leave unchanged.
    struct Snapshot
    {
        QString Name, Folder, WorkDir;
        int Margins[4];
        int Objects;
        // Margins is a plain array, so it is compared element by element.
        bool operator==(const Snapshot &o) const
        {
            return Name == o.Name && Folder == o.Folder && WorkDir == o.WorkDir
                && std::equal(Margins, Margins + 4, o.Margins) && Objects == o.Objects;
        }
    };
    // Margins are stored in the order left, top, right, bottom.
    Snapshot Snap() const
    {
        return { m.SkinName(),
                 m.SkinFolder(),
                 m.QelWorkDir(),
                 { m.LeftFreeSpace(), m.TopFreeSpace(), m.RightFreeSpace(), m.BottomFreeSpace() },
                 static_cast<int>(m.SkinObjects().size()) };
    }
};

// With SkinFolder empty, the resource folder is the one named after the skin file without its
// extension. Its images are copied into a work folder of the same name under the work root.
TEST_F(SkinLoad, EmptySkinFolderFindsTheFolderNamedLikeTheFile)
{
    WriteImage(Res(), QStringLiteral("bg.png"));
    const QString file
        = Skin({ QStringLiteral("[Skin_Description_Section]"),
                 QStringLiteral("Name=Blue"),
                 QStringLiteral("SkinFolder="),
                 QStringLiteral("[ModernSkin]"),
                 QStringLiteral("$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255"),
                 QStringLiteral("@0=s$Window:Main,ID=Background") });
    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_TRUE(boxes.Calls().isEmpty());
    EXPECT_EQ(m.SkinName(), QStringLiteral("Blue"));
    EXPECT_EQ(m.SkinSaveDefaultName(), QStringLiteral("MySkin"));
    EXPECT_EQ(m.SkinResFolder(), Res());
    EXPECT_EQ(m.QelWorkDir(), fx.WorkRoot() + QStringLiteral("MySkin/"));
    EXPECT_TRUE(QFileInfo::exists(fx.WorkRoot() + QStringLiteral("MySkin/bg.png")));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, QStringLiteral("bg.png"));
    EXPECT_EQ(m.SkinObjects().size(), 1);
}

// The first character of each margin value is dropped before the number is read. For example,
// "b-3" gives -3.
TEST_F(SkinLoad, MarginsLoseTheirTypeLetter)
{
    Res();
    const QString file = Skin({ QStringLiteral("[CLUI]"),
                                QStringLiteral("TopClientMargin=b20"),
                                QStringLiteral("LeftClientMargin=d7"),
                                QStringLiteral("BottomClientMargin=b-3") });
    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_EQ(m.TopFreeSpace(), 20);
    EXPECT_EQ(m.LeftFreeSpace(), 7);
    // A margin with no key in the file reads as 0.
    EXPECT_EQ(m.RightFreeSpace(), 0); // missing key
    EXPECT_EQ(m.BottomFreeSpace(), -3);
}

TEST_F(SkinLoad, HandWrittenCaseAndBlanksLoad)
{
    const QString res = Res(QStringLiteral("Images"));
    WriteImage(res, QStringLiteral("bg.png"));
    WriteImage(res, QStringLiteral("sb.png"));
    const QString file = Skin({
        QStringLiteral("[skin_description_section]"),
        QStringLiteral("  NAME =   Hand made  "),
        QStringLiteral("author=first"),
        QStringLiteral("Author=second"),
        QStringLiteral("skinfolder = Images"),
        QStringLiteral("[clui]"),
        QStringLiteral("topclientmargin = b12"),
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("   $window=sGlyph, image, BG.PNG, stretchboth, 1, 2, 3, 4, 200   "),
        QStringLiteral("  @0=s$Window:MAIN, ID=BACKGROUND"),
        QStringLiteral("@1 = s$Bar:main,id=statusbar"),
        QStringLiteral("$Bar=sGlyph,Image,sb.png,TileBoth,0,0,0,0,255"),
        QStringLiteral("; $Window=sGlyph,Solid,1,1,1,1"),
    });
    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_EQ(m.SkinName(), QStringLiteral("Hand made"));
    // The second Author line does not replace the first.
    EXPECT_EQ(m.SkinAuthor(), QStringLiteral("first"));
    EXPECT_EQ(m.SkinFolder(), QStringLiteral("Images"));
    EXPECT_EQ(m.TopFreeSpace(), 12);
    const TParametrs window = m.Window()->GetParametrsStruct();
    EXPECT_EQ(window.FileName, QStringLiteral("bg.png"));
    // The window's margin fields come from the glyph's four numbers, so L is 1 and Alpha is 200.
    EXPECT_EQ(window.L, 1);
    EXPECT_EQ(window.Alpha, 200);
    ASSERT_NE(m.StatusBarBG(), nullptr);
    EXPECT_EQ(m.StatusBarBG()->CommandLine(),
              QStringLiteral("$StatusBarBG:Main,ID=StatusBar,TileBoth,sb.png,0,0,0,0,255"));
}

// Commented lines are ignored. The window object still exists, showing no image and no solid
// colour.
TEST_F(SkinLoad, OnlyCommentsLoadsTheWindowAlone)
{
    Res();
    ASSERT_TRUE(m.LoadSkin(Skin({ QStringLiteral(";$Window=sGlyph,Solid,1,1,1,1"),
                                  QStringLiteral(";@0=s$Window:Main,ID=Background") })));
    EXPECT_EQ(m.SkinObjects().size(), 1);
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, QStringLiteral("none.png"));
    EXPECT_FALSE(m.Window()->GetParametrsStruct().ColorSolid);
}

// Each bad file must fail, show exactly one box with the error caption and a fixed lead line, and
// contain its reason. The Snap taken before the load must still match afterwards.
TEST_F(SkinLoad, RefusedSkinsShowAMessageAndChangeNothing)
{
    struct Case
    {
        const char *What;
        QStringList Lines;
        bool MakeFolder;
        // Matched as a substring of the message, not as the whole message.
        const char *MessagePart;
    };
    const Case cases[] = {
        { "missing folder",
          { QStringLiteral("[Skin_Description_Section]"),
            QStringLiteral("Name=X"),
            QStringLiteral("SkinFolder=Nowhere") },
          false,
          "Папка с ресурсами не была найдена!\nОписание папки ресурсов в скине:\n" },
        { "empty file", {}, true, "не содержит ни одной строки" },
        { "blank lines only",
          { QStringLiteral("   "), QString(), QStringLiteral("\r") },
          true,
          "не содержит ни одной строки" },
        { "margin not a number",
          { QStringLiteral("[CLUI]"), QStringLiteral("TopClientMargin=btwenty") },
          true,
          "TopClientMargin=btwenty" },
        { "folder leaves the skin folder",
          { QStringLiteral("[Skin_Description_Section]"), QStringLiteral("SkinFolder=../MySkin") },
          false,
          "Папка с ресурсами" },
    };
    // Gives the manager a name and an extra object, so that a partial load would change what Snap
    // reports.
    m.SetSkinName(QStringLiteral("Current"));
    m.CreateObject(21, QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        boxes.Clear();
        const QString file = Skin(c.Lines, QStringLiteral("Refused.msf"));
        // Cases that expect a missing folder also delete one that an earlier case may have
        // created.
        if (c.MakeFolder)
            Res(QStringLiteral("Refused"));
        else
            QDir(fx.Path(QStringLiteral("skins/Refused"))).removeRecursively();
        const Snapshot before = Snap();
        EXPECT_FALSE(m.LoadSkin(file));
        ASSERT_EQ(boxes.Calls().size(), 1);
        EXPECT_EQ(boxes.Last().Caption, QStringLiteral("Ошибка!"));
        EXPECT_TRUE(boxes.Last().Message.startsWith(
            QStringLiteral("При загрузке скина: Refused.msf\n\r\n\r")))
            << boxes.Last().Message.toStdString();
        EXPECT_TRUE(boxes.Last().Message.contains(QString::fromUtf8(c.MessagePart)))
            << boxes.Last().Message.toStdString();
        EXPECT_TRUE(Snap() == before);
    }
}

// With no description section the folder is named after the file, and the message ends with that
// full path.
TEST_F(SkinLoad, MissingFolderMessageNamesTheExpectedFolder)
{
    const QString file = Skin({ QStringLiteral("[ModernSkin]") });
    EXPECT_FALSE(m.LoadSkin(file));
    EXPECT_TRUE(boxes.Last().Message.endsWith(fx.Path(QStringLiteral("skins/MySkin/"))))
        << boxes.Last().Message.toStdString();
}

TEST_F(SkinLoad, RefusalMessagesFollowTheChosenLanguage)
{
    // The destructor resets the messages even when an ASSERT ends the test early, so later tests
    // keep the default language.
    struct RestoreMessages
    {
        ~RestoreMessages() { ResetLangMessages(); }
    } restore;
    TranslateMessages(TLangFile(QCoreApplication::applicationDirPath() + "/Lang/English.txt"));
    // A folder is created with a skin file's name, so opening it cannot read a regular file.
    QDir().mkpath(fx.Path(QStringLiteral("skins/Folder.msf"))); // a folder cannot be read

    struct Case
    {
        QString File;
        const char *Reason;
    };
    // Each message is the lead line with the file name, a "\n\r\n\r" break, then the reason.
    const Case cases[] = {
        { Skin({}, QStringLiteral("Empty.msf")), "The skin file holds no usable line." },
        { Skin({ QStringLiteral("[CLUI]"), QStringLiteral("LeftClientMargin=bx") },
               QStringLiteral("Margin.msf")),
          "A client margin is not a number: LeftClientMargin=bx" },
        { fx.Path(QStringLiteral("skins/Folder.msf")),
          "The skin file cannot be read.\nIt is not a regular file." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Reason);
        boxes.Clear();
        EXPECT_FALSE(m.LoadSkin(c.File));
        ASSERT_EQ(boxes.Calls().size(), 1);
        EXPECT_EQ(boxes.Last().Caption, QStringLiteral("Error!"));
        EXPECT_EQ(boxes.Last().Message,
                  QStringLiteral("While loading the skin: ") + QFileInfo(c.File).fileName()
                      + QStringLiteral("\n\r\n\r") + QString::fromUtf8(c.Reason));
    }
}

// A glyph and the preview both point one level up, at an image that exists. The load succeeds, but
// neither is used.
TEST_F(SkinLoad, GlyphFileNamesNeverLeaveTheResourceFolder)
{
    Res();
    WriteImage(fx.Path(QStringLiteral("skins")), QStringLiteral("secret.png"));
    const QString file
        = Skin({ QStringLiteral("[Skin_Description_Section]"),
                 QStringLiteral("Preview=../secret.png"),
                 QStringLiteral("[ModernSkin]"),
                 QStringLiteral("@0=s$W:Main,ID=StatusBar"),
                 QStringLiteral("$W=sGlyph,Image,../secret.png,StretchBoth,0,0,0,0,255") });
    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_EQ(m.StatusBarBG(), nullptr);
    EXPECT_TRUE(m.SkinPreViewImage().isEmpty());
}

// The selectors are listed as @7 then @6, and the lower number wins.
TEST_F(SkinLoad, TwoSelectorsForOneObjectTheFirstByNumberWins)
{
    // The plug-in sorts the selectors by number and takes the first match.
    WriteImage(Res(), QStringLiteral("a.png"));
    WriteImage(Res(), QStringLiteral("b.png"));
    const QString file = Skin({ QStringLiteral("@7=s$F1:Main,ID=FrameCaption"),
                                QStringLiteral("@6=s$F2:Main,ID=FrameCaption"),
                                QStringLiteral("$F1=sGlyph,Image,a.png,StretchBoth,0,0,0,0,255"),
                                QStringLiteral("$F2=sGlyph,Image,b.png,StretchBoth,0,0,0,0,255") });
    ASSERT_TRUE(m.LoadSkin(file));
    ASSERT_NE(m.FrameBG(), nullptr);
    EXPECT_EQ(m.FrameBG()->GetParametrsStruct().FileName, QStringLiteral("b.png"));
    // The window plus the one frame object gives 2.
    EXPECT_EQ(m.SkinObjects().size(), 2);
    // One object, one preview item.
    int frames = 0;
    // Counts preview items in the render scene to check that the second selector made no extra
    // item.
    for (QGraphicsItem *item : m.MRender()->items())
        if (auto *qel = dynamic_cast<TQelItem *>(item);
            qel && qel->Name() == QLatin1String("FrameBG"))
            ++frames;
    EXPECT_EQ(frames, 1);
}

// The round trip ------------------------------------------------------------------------------

namespace {

// A skin with every kind of object, every state of each holding a graphic.
void BuildFullSkin(ModernSkinFixture &fx)
{
    // Images go to the manager's work folder so the saved skin can copy them into its resource
    // folder.
    TModernSkinManager &m = fx.Manager();
    const QStringList images { QStringLiteral("a.png"),
                               QStringLiteral("b.png"),
                               QStringLiteral("c.png"),
                               QStringLiteral("d.png") };
    for (const QString &image : images)
        WriteImage(fx.WorkDir(), image);
    int next = 0;
    // Each call gives the next state. Every fourth call is a solid colour. Other calls use
    // images[next % 3], TileBoth for odd next and StretchBoth for even, with alpha 255 - next. For
    // example, call 1 gives b.png, TileBoth, 254, and call 2 gives c.png, StretchBoth, 253.
    auto graphic = [&]() -> TParametrs {
        ++next;
        if (next % 4 == 0)
            return SolidState(next % 256, 40, 80, 200);
        return ImageState(images[next % 3],
                          next % 2 ? QStringLiteral("TileBoth") : QStringLiteral("StretchBoth"),
                          255 - next);
    };

    m.SetSkinName(QStringLiteral("Round trip"));
    m.SetSkinSubStyle(QStringLiteral("Dark"));
    m.SetSkinAuthor(QStringLiteral("Автор"));
    m.SetSkinContact(QStringLiteral("me@example.org"));
    m.SetSkinURL(QStringLiteral("http://example.org"));
    m.SetSkinPreview(QStringLiteral("d.png"));
    m.SetSkinDescription(QStringLiteral("Every object"));
    m.SetTopFreeSpace(22);
    m.SetLeftFreeSpace(4);

    m.Window()->SetParametrsStruct(graphic());
    // Creates every single-state object in the range and gives each one graphic.
    for (int index = eiToolBarBG; index <= eiSelectedObject; ++index)
        m.GetSOof(m.CreateObject(index, QString()))->SetParametrsStruct(graphic());
    m.CreateObject(eiToolBarButtons, QString());
    // The tool bar has three states, and each is filled.
    for (int state = 1; state <= 3; ++state)
        m.ToolBarButtons()->SetParametrsStruct(state, graphic());
    for (int index = eiViewModeCurrent; index <= eiViewModeReset; ++index) {
        TModernHardObject *button = m.GetHOof(m.CreateObject(index, QString()));
        for (int state = 1; state <= 3; ++state)
            button->SetParametrsStruct(state, graphic());
    }
    // Three rows with different conditions. Each is filled in all six states, so none is dropped
    // on reload.
    for (const char *conditions : { "Type=Contact,Odd=True,Status=AWAY,Protocol^ICQ",
                                    "Type=Group,Indent=1",
                                    "Type=MetaContact,HasAvatar=False,Name=Miranda IM" }) {
        const QString row
            = m.CreateObject(eiRowElement, RowElementCommand(QLatin1String(conditions)));
        for (int state = 1; state <= 6; ++state)
            m.CL()->SetParametrsStruct(row, state, graphic());
    }
    // Counts buttons as they are made, so each one gets a different binding.
    int binding = 0;
    for (int index = eiCloseButton; index <= eiUserButton; ++index) {
        for (const char *type : { "sPush", "sSwitch" }) {
            // Switch-family buttons are made only as sSwitch, and other buttons only as sPush. The
            // user button is made as both.
            const bool switchFamily = index >= eiOnlineButton && index <= eiPopUpsButton;
            if (QLatin1String(type) == QLatin1String("sSwitch") && !switchFamily
                && index != eiUserButton)
                continue;
            if (QLatin1String(type) == QLatin1String("sPush") && switchFamily)
                continue;
            const QString name = m.CreateObject(index, QLatin1String(type));
            TModernButtonsList *family = m.GetBLof(name);
            // Positions grow with the index, so no two buttons share a place.
            family->SetPosAndSize(name, 10 + index * 7, 5 + index * 20, 18, 16);
            family->SetBindingType(name, binding++ % 6, binding % 2 == 0);
            // Push buttons have three states and switches have six.
            const int states = QLatin1String(type) == QLatin1String("sPush") ? 3 : 6;
            for (int state = 1; state <= states; ++state)
                family->SetParametrsStruct(name, state, graphic());
        }
    }
    m.UserButtons()->SetHint(QStringLiteral("BTNUser1"), QStringLiteral("My own"));
}

} // namespace

// Saves a full skin, loads it into a new manager and saves it again. Every line but the last must
// match.
TEST(SkinRoundTrip, SavedLoadedAndSavedAgainGivesTheSameFile)
{
    ModernSkinFixture fx;
    BuildFullSkin(fx);
    QDir().mkpath(fx.Path(QStringLiteral("first")));
    QDir().mkpath(fx.Path(QStringLiteral("second")));
    const QString first = fx.Path(QStringLiteral("first/Full.msf"));
    fx.Manager().SaveSkin(first, true);
    const QStringList written = ReadSkinFile(first);

    // A new manager, so nothing from the first skin is carried over except through the file.
    TModernSkinManager &loaded = fx.NewManager();
    ASSERT_TRUE(loaded.LoadSkin(first));
    const QString second = fx.Path(QStringLiteral("second/Full.msf"));
    loaded.SaveSkin(second, true);
    const QStringList rewritten = ReadSkinFile(second);

    ASSERT_EQ(written.size(), rewritten.size());
    // The last line carries a creation stamp and is checked on its own below.
    for (int i = 0; i + 1 < written.size(); ++i)
        EXPECT_EQ(written[i], rewritten[i]) << "line " << i;
    EXPECT_TRUE(rewritten.last().startsWith(QStringLiteral(";Created by Tavrelle 0.8.5 b2 at ")));

    // Every kind came back: 12 single-state objects, the tool bar, three
    // view-mode buttons, three rows, 9 push, 4 switch and 2 user buttons.
    EXPECT_EQ(loaded.SkinObjects().size(), 12 + 1 + 3 + 3 + 15);
    EXPECT_EQ(loaded.UserButtons()->Count(), 1);
    EXPECT_EQ(loaded.UserButtons()->GetType(QStringLiteral("BTNUser2")).toUpper(),
              QStringLiteral("SSWITCH"));
    // Row conditions come back exactly as they were created.
    EXPECT_EQ(loaded.CL()->GetOldParametrs(QStringLiteral("CLElement1")),
              QStringLiteral("Type=Contact,Odd=True,Status=AWAY,Protocol^ICQ"));
    // The file's own numbers were not at stake: sanity-check that the skin is full.
    EXPECT_GT(written.filter(QRegularExpression(QStringLiteral("^@\\d+="))).size(), 60);
    // Saving copies the images into a folder named after the skin file, next to the file.
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("second/Full/a.png"))));
}

// Section names match regardless of case, and a second section with the same name is ignored.
// Values are trimmed and cut to 2047 characters, so the 3000-character name comes back with 2047.
TEST_F(SkinLoad, DescriptionValuesFollowProfileFileRules)
{
    Res();
    const QString longName(3000, u'x');
    ASSERT_TRUE(m.LoadSkin(Skin({ QStringLiteral("[SKIN_DESCRIPTION_SECTION]"),
                                  QStringLiteral("name=") + longName,
                                  QStringLiteral("URL =  http://a.b  "),
                                  QStringLiteral("[Skin_Description_Section]"),
                                  QStringLiteral("Contact=second section") })));
    EXPECT_EQ(m.SkinName().size(), 2047);
    EXPECT_EQ(m.SkinURL(), QStringLiteral("http://a.b"));
    EXPECT_EQ(m.SkinContact(), QString()); // only the first section of a name counts
}

// The selection is placed at the top of the contact list at full background width, and the rows
// follow below it.
TEST_F(SkinLoad, ASelectionReadFromTheFileStandsAboveTheRows)
{
    Res();
    ASSERT_TRUE(m.LoadSkin(Skin({ QStringLiteral("@0=s$S:CL,ID=Selection"),
                                  QStringLiteral("$S=sGlyph,Solid,1,2,3,255"),
                                  QStringLiteral("@1=s$R:CL,ID=Row,Type=Contact"),
                                  QStringLiteral("$R=sGlyph,Solid,4,5,6,255"),
                                  QStringLiteral("@2=s$G:CL,ID=Row,Type=Group"),
                                  QStringLiteral("$G=sGlyph,Solid,7,8,9,255") })));
    ASSERT_NE(m.SelectedObject(), nullptr);
    const TQelImage *selection = m.SelectedObject()->Element();
    EXPECT_EQ(selection->Y(), 0);
    EXPECT_EQ(selection->Width(), m.CL()->BGMainObject()->Width());
    ASSERT_EQ(m.CL()->Elements().size(), 2);
    // Laid out again and again, the rows stay below the selection.
    m.ChangeCLFreeSpace();
    m.ChangeCLFreeSpace();
    EXPECT_EQ(m.CL()->Elements()[0]->Y(), 20);
    EXPECT_EQ(m.CL()->Elements()[1]->Y(), 40);
}
