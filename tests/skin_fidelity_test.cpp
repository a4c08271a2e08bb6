// Contact-list skins read as the plug-in reads them and written back with
// their own lines: only what was edited changes.
#include "ModernSkinFixture.h"
#include "ScriptedMessageBoxes.h"
#include "SkinCommands.h"
#include "TestFiles.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinDocument.h"
#include "core/ImageLoader.h"
#include "core/SkinCommand.h"
#include "core/TextCodec.h"
#include "contactlist/ModernSkinCheck.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUndoStack>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::ReadBytes;
using testsupport::RowElementCommand;
using testsupport::SolidState;
using testsupport::WriteImage;
using testsupport::WriteSkinFile;

namespace {

// A fixed save time makes the stamp line repeatable; DateLine is the text that this time must
// produce.
const QDateTime SampleDate(QDate(2011, 3, 9), QTime(14, 5, 7));
const QString DateLine = QStringLiteral(";Mod by Tavrelle 0.8.5 b2 at 9/3/2011 14:5:7");

// A 30 x 10 picture: a red square, then a square framed by a green column on
// each side with blue inside, then a black square.
QImage ThreeSquares()
{
    // Columns 0 to 9 are red, 10 and 19 are green, 11 to 18 are blue and 20 to 29 are black, on
    // all ten rows.
    QImage image(30, 10, QImage::Format_ARGB32);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            image.setPixel(x, y, x == 10 || x == 19 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
        for (int x = 20; x < 30; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

class SkinFidelity : public ::testing::Test
{
protected:
    ModernSkinFixture fx;
    // boxes records every message box the code under test asks for, so tests can check that a save
    // showed none.
    testsupport::ScriptedMessageBoxes boxes;
    // m is declared after fx, so fx is already built when the reference is bound.
    TModernSkinManager &m = fx.Manager();

    // Every test writes skins/Skin/pic.png again, so clearing the image cache keeps an earlier
    // test's picture from being reused.
    void SetUp() override { TImageLoader::ClearCache(); }

    // Writes skins/Skin.msf and its folder skins/Skin/ with pic.png in it.
    QString Skin(const QStringList &lines)
    {
        // The Skin folder is made first so that loading finds the skin's resource folder and
        // pic.png inside it.
        QDir().mkpath(fx.Path(QStringLiteral("skins/Skin")));
        ThreeSquares().save(fx.Path(QStringLiteral("skins/Skin/pic.png")));
        const QString file = fx.Path(QStringLiteral("skins/Skin.msf"));
        WriteSkinFile(file, lines);
        return file;
    }
    void Load(const QStringList &lines) { ASSERT_TRUE(m.LoadSkin(Skin(lines))); }
    // Saved gives the lines that would be written, with the fixed save time and false as the first
    // argument.
    QStringList Saved() const { return m.SkinFileLines(false, SampleDate); }
    // The file's lines with the date line added at the end.
    static QStringList Dated(QStringList lines)
    {
        lines << DateLine;
        return lines;
    }
};

// Reading --------------------------------------------------------------------------------

TEST_F(SkinFidelity, SelectorsAndGlyphsAreReadAsThePluginReadsThem)
{
    // $Window and $$Window are separate glyphs. Spaces around names, colons and commas are
    // accepted, and both StatusBar selectors compete on their @ numbers.
    Load({ QStringLiteral("[ModernSkin]"),
           QStringLiteral("$Window = sGlyph,Solid,1,2,3,255"),
           QStringLiteral("\t$$Window = sGlyph , Solid , 9 , 9 , 9 , 200"),
           QStringLiteral("@5 = s$$Window : Main , ID = Background"),
           QStringLiteral("@2 = s$Other:Main,ID=StatusBar"),
           QStringLiteral("@1 = s$Bar:Main,ID=StatusBar"),
           QStringLiteral("$Bar=sGlyph,Solid,4,4,4,255"),
           QStringLiteral("$Other=sGlyph,Solid,5,5,5,255"),
           QStringLiteral("@9 = s$Thumb:Main,ID=ScrollBar,Part = Thumb"),
           QStringLiteral("$Thumb=sGlyph,Solid,6,6,6,255"),
           QStringLiteral("@3 = s$Hot:Button,ID=ViewMode.Select,Hovered = True"),
           QStringLiteral("$Hot=sGlyph,Solid,7,7,7,255") });
    // "$$Window" is its own glyph, never "$Window".
    const TParametrs window = m.Window()->GetParametrsStruct();
    // 9 and 200 come from the $$Window line that @5 names, not from $Window's 1, 2, 3, 255.
    EXPECT_EQ(window.T, 9);
    EXPECT_EQ(window.Alpha, 200);
    // The lower number wins, wherever it stands in the file.
    ASSERT_NE(m.StatusBarBG(), nullptr);
    // @1 ($Bar, 4) wins over @2 ($Other, 5), even though @2 comes first in the file.
    EXPECT_EQ(m.StatusBarBG()->GetParametrsStruct().T, 4);
    ASSERT_NE(m.ScrollBarTUMB(), nullptr);
    ASSERT_NE(m.ViewModeCurrent(), nullptr);
    // The Hovered=True selector fills state 2 of the view-mode button.
    EXPECT_EQ(m.ViewModeCurrent()->GetParametrsStruct(2).T, 7);
}

TEST_F(SkinFidelity, AFragmentDrawsItsRectangleAsTheWholeImageWithTheMarginsInside)
{
    // $F takes columns 10 to 19, the framed square, with one-pixel margins left and right. $G's
    // rectangle starts at 40,40, outside the 30 x 10 image.
    Load({ QStringLiteral("@0=s$F:Main,ID=StatusBar"),
           QStringLiteral("$F=sGlyph,Fragment,pic.png,10,0,10,10,StretchBoth,1,0,1,0,255"),
           QStringLiteral("@1=s$G:Main,ID=FrameCaption"),
           QStringLiteral("$G=sGlyph,Fragment,pic.png,40,40,5,5,StretchBoth,0,0,0,0,255") });
    ASSERT_NE(m.StatusBarBG(), nullptr);
    const TParametrs state = m.StatusBarBG()->GetParametrsStruct();
    EXPECT_TRUE(state.Fragment);
    EXPECT_EQ(state.FileName, QStringLiteral("pic.png"));
    EXPECT_EQ(QRect(state.FragmentX, state.FragmentY, state.FragmentW, state.FragmentH),
              QRect(10, 0, 10, 10));
    EXPECT_EQ(state.StrethMethod, QStringLiteral("StretchBoth"));
    const QImage &bar = m.StatusBarBG()->Element()->Bitmap();
    // A bitmap wider than 100 shows that the fragment was stretched and not copied at its own
    // size.
    ASSERT_GT(bar.width(), 100);
    // The one-pixel margins keep the rectangle's green edges; the rest is its blue.
    EXPECT_EQ(bar.pixel(0, 10), qRgb(0, 255, 0));
    EXPECT_EQ(bar.pixel(bar.width() - 1, 10), qRgb(0, 255, 0));
    EXPECT_EQ(bar.pixel(bar.width() / 2, 10), qRgb(0, 0, 255));
    // A rectangle outside the image draws nothing.
    ASSERT_NE(m.FrameBG(), nullptr);
    EXPECT_EQ(qAlpha(m.FrameBG()->Element()->Bitmap().pixel(5, 5)), 0);

    // A fragment state written anew is a Fragment line again.
    TParametrs edited = state;
    edited.Alpha = 100;
    m.StatusBarBG()->SetParametrsStruct(edited);
    EXPECT_TRUE(Saved().contains(
        QStringLiteral("$F=sGlyph,Fragment,pic.png,10,0,10,10,StretchBoth,1,0,1,0,100")));
    // Once the loaded file is forgotten, the lines are written from the model alone, and the glyph
    // takes the object's name, StatusBarBG.
    m.ForgetLoadedFile();
    EXPECT_TRUE(
        m.SkinFileLines(true, SampleDate)
            .contains(QStringLiteral(
                "$StatusBarBG=sGlyph,Fragment,pic.png,10,0,10,10,StretchBoth,1,0,1,0,100")));
}

TEST_F(SkinFidelity, SkipNoneAndUnknownMethodsAreKeptAndDrawnAsThePluginDraws)
{
    // Skip, None and the misspelt StrechBoth are each kept as written. None draws nothing, and the
    // misspelling draws exactly like StretchBoth.
    const QStringList file { QStringLiteral("@0=s$B:CL,ID=Background"),
                             QStringLiteral("$B=sGlyph,Skip"),
                             QStringLiteral("@1=s$N:Main,ID=FrameCaption"),
                             QStringLiteral("$N = sGlyph,None"),
                             QStringLiteral("@2=s$S:Main,ID=StatusBar"),
                             QStringLiteral("$S=sGlyph,Image,pic.png,StrechBoth,0,0,0,0,255"),
                             QStringLiteral("@3=s$E:Main,ID=EventArea"),
                             QStringLiteral("$E=sGlyph,Image,pic.png,StretchBoth,0,0,0,0,255") };
    Load(file);
    ASSERT_NE(m.CLBackground(), nullptr);
    EXPECT_EQ(m.CLBackground()->GetParametrsStruct().StrethMethod, QStringLiteral("Skip"));
    ASSERT_NE(m.FrameBG(), nullptr);
    EXPECT_EQ(qAlpha(m.FrameBG()->Element()->Bitmap().pixel(5, 5)), 0);
    ASSERT_NE(m.StatusBarBG(), nullptr);
    EXPECT_EQ(m.StatusBarBG()->GetParametrsStruct().StrethMethod, QStringLiteral("StrechBoth"));
    // The misspelt method is stretched, like the plug-in does.
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap(), m.EventAreaBG()->Element()->Bitmap());
    // The saved lines equal the input plus the stamp, so none of these odd methods was rewritten.
    EXPECT_EQ(Saved(), Dated(file));
}

TEST_F(SkinFidelity, SwitchButtonsWithFewerThanSixStatesAreKept)
{
    // The switch has only the two Value selectors. Value=1 fills state 1 and Value=0 fills state
    // 4, as the two reads below show.
    const QStringList file {
        QStringLiteral("@0=s$On:MButton,ID=sound,Value=1"),
        QStringLiteral("@1=s$Off:MButton,ID=sound,Value=0"),
        QStringLiteral("$On=sGlyph,Solid,1,1,1,255"),
        QStringLiteral("$Off=sGlyph,Solid,2,2,2,255"),
        QStringLiteral(
            "#sound=sSwitch,CList/ToggleSound,Skin/UseSound,b1,1,2,21,22,-----,0,0,Sound"),
    };
    Load(file);
    // Count() stays 0, yet BTNSound1 still answers for its states.
    ASSERT_EQ(m.SoundButtons()->Count(), 0);
    EXPECT_EQ(m.SoundButtons()->GetParametrsStruct(QStringLiteral("BTNSound1"), 1).T, 1);
    EXPECT_EQ(m.SoundButtons()->GetParametrsStruct(QStringLiteral("BTNSound1"), 4).T, 2);
    // Saving leaves the five-field switch and both selectors as they were.
    EXPECT_EQ(Saved(), Dated(file));
}

// Passing through ----------------------------------------------------------------------------

QStringList RichFile()
{
    // The list mixes things the editor does and does not model: indented keys, a comment, blank
    // lines, a line that is not a key, font and text keys, a selector with no matching glyph, a
    // button line, an unknown key and other sections. Later tests rely on its indexes: 1 is Name,
    // 9 is $Win, 10 is $Row and 22 is LeftClientMargin.
    return { QStringLiteral("[Skin_Description_Section]"),
             QStringLiteral("  Name = Keep me"),
             QStringLiteral("  SkinFolder = Skin"),
             QStringLiteral("; a comment"),
             QString(),
             QStringLiteral("[ModernSkin]"),
             QStringLiteral("==== a line that is neither comment nor key ===="),
             QStringLiteral("fFont = sVerdana,12,---"),
             QStringLiteral("tText = s$Win,1,2,3,4,LTRB,fFont,0x00FF00,0,Hello"),
             QStringLiteral("$Win = sGlyph,Image,pic.png,StretchBoth,0,0,0,0,255"),
             QStringLiteral("$Row = sGlyph,Solid,1,2,3,255"),
             QStringLiteral("$Bar = sGlyph,Solid,4,5,6,255"),
             QStringLiteral("@0 = s$Win:Main,ID=Background"),
             QStringLiteral(
                 "@10 = s$Row:CL,ID=Row,Type=*Contact,SubPos = Last,Indent^0,IsEmpty=True"),
             QStringLiteral("@20 = s$Nobody:Main,ID=Somewhere"),
             QStringLiteral("@30 = s$Bar:Main,ID=StatusBar"),
             QStringLiteral("#odd = sPush,CList/ShowHide,left,3,-10,23,R-R--,0,0,Hide"),
             QStringLiteral("UnknownKey = whatever"),
             QString(),
             QStringLiteral("[CLC]"),
             QStringLiteral("Foo=bar"),
             QStringLiteral("[CLUI]"),
             QStringLiteral("  LeftClientMargin = b11"),
             QStringLiteral("  TopClientMargin = b25"),
             QStringLiteral("  ShowCaption = b1"),
             QStringLiteral("[CLUIFrames]"),
             QStringLiteral("X=1"),
             QString() };
}

TEST_F(SkinFidelity, WhatTheEditorDoesNotModelPassesThroughInPlace)
{
    Load(RichFile());
    EXPECT_EQ(m.SkinName(), QStringLiteral("Keep me"));
    EXPECT_EQ(m.LeftFreeSpace(), 11);
    // The row with conditions the creator cannot express is a row all the same.
    ASSERT_EQ(m.CL()->Elements().size(), 1);
    EXPECT_EQ(m.CL()->GetOldParametrs(QStringLiteral("CLElement1")),
              QStringLiteral("Type=*Contact,SubPos=Last,Indent^0,IsEmpty=True"));
    // DesignLayout is false because the file was not laid out by the writer, so it is written back
    // line by line.
    EXPECT_FALSE(m.LoadedFile()->DesignLayout());
    EXPECT_EQ(Saved(), Dated(RichFile()));

    // The date line of an earlier save is replaced where it stands.
    QStringList dated = RichFile();
    // An older stamp is placed at index 4, before the blank line. The expected save swaps the new
    // stamp in at that index and adds no line at the end.
    dated.insert(4, QStringLiteral(";Created by Tavrelle 0.8.5 b2 at 1/1/2000 1:1:1"));
    TModernSkinManager &again = fx.NewManager();
    ASSERT_TRUE(again.LoadSkin(Skin(dated)));
    QStringList expected = dated;
    expected[4] = DateLine;
    EXPECT_EQ(again.SkinFileLines(false, SampleDate), expected);
}

TEST_F(SkinFidelity, AnEditChangesOnlyTheLinesOfWhatWasEdited)
{
    Load(RichFile());
    TParametrs window = m.Window()->GetParametrsStruct();
    window.Alpha = 128;
    m.Window()->SetParametrsStruct(window);
    TParametrs row = m.CL()->GetParametrsStruct(QStringLiteral("CLElement1"), 1);
    row.B = 9;
    m.CL()->SetParametrsStruct(QStringLiteral("CLElement1"), 1, row);
    m.SetSkinName(QStringLiteral("New name"));
    m.SetLeftFreeSpace(7);
    m.SetRightFreeSpace(3); // a margin the file did not have

    // Indexes count over RichFile plus the stamp. RightClientMargin goes in at 25, the end of the
    // [CLUI] section before [CLUIFrames], and each changed line keeps its own spacing around "=".
    QStringList expected = Dated(RichFile());
    expected[1] = QStringLiteral("  Name = New name");
    expected[9] = QStringLiteral("$Win = sGlyph,Image,pic.png,StretchBoth,0,0,0,0,128");
    // row.B changed the third value, so 1,2,3 becomes 1,2,9.
    expected[10] = QStringLiteral("$Row = sGlyph,Solid,1,2,9,255");
    expected[22] = QStringLiteral("  LeftClientMargin = b7");
    expected.insert(25, QStringLiteral("  RightClientMargin = b3"));
    EXPECT_EQ(Saved(), expected);
}

TEST_F(SkinFidelity, ASharedGlyphIsCopiedForTheEditedStateAlone)
{
    const QStringList file { QStringLiteral("$Shared=sGlyph,Solid,1,1,1,255"),
                             QStringLiteral("@1=s$Shared:CL,ID=Row,Type=Contact"),
                             QStringLiteral("@2=s$Shared:CL,ID=Row,Type=Group") };
    Load(file);
    ASSERT_EQ(m.CL()->Elements().size(), 2);
    m.CL()->SetParametrsStruct(QStringLiteral("CLElement1"), 1, SolidState(7, 7, 7));
    // The edited row gets its own glyph, CLElement1Normal, written after $Shared, and only @1 is
    // pointed at it. @2 still uses $Shared, which is unchanged.
    EXPECT_EQ(Saved(),
              Dated({ file[0],
                      QStringLiteral("$CLElement1Normal=sGlyph,Solid,7,7,7,255"),
                      QStringLiteral("@1=s$CLElement1Normal:CL,ID=Row,Type=Contact"),
                      file[2] }));
}

TEST_F(SkinFidelity, NewLinesTakeFreeNumbersAheadOfSelectorsThatWouldMatchFirst)
{
    const QStringList file { QStringLiteral("$VN=sGlyph,Solid,1,1,1,255"),
                             QStringLiteral("$All=sGlyph,Solid,2,2,2,255"),
                             QStringLiteral("@7=s$All:CL,ID=Row,Type=*Contact"),
                             QStringLiteral("@8=s$VN:Button,ID=ViewMode.Select"),
                             QStringLiteral("@9=s$Bar:Main,ID=StatusBar"),
                             QStringLiteral("$Bar=sGlyph,Solid,3,3,3,255") };
    // The catch-all row selector @7 takes CLElement1, so the new row will be named CLElement2.
    Load(file);
    // A hovered state: the normal selector @8 would match a hovered button first.
    m.ViewModeCurrent()->SetParametrsStruct(2, SolidState(4, 4, 4));
    // A contact row: the catch-all @7 would match it first.
    const QString row
        = m.CreateObject(eiRowElement, RowElementCommand(QStringLiteral("Type=Contact")));
    m.CL()->SetParametrsStruct(row, 1, SolidState(5, 5, 5));
    // An event area: nothing matches it, so it goes after every number.
    m.CreateObject(eiEventAreaBG, QString());
    m.EventAreaBG()->SetParametrsStruct(SolidState(6, 6, 6));

    // The new selectors take the free numbers @5 and @6, below @7 and @8, so that they match
    // first. The event area takes @10, after the highest number, @9. New glyph lines go after the
    // file's own lines.
    EXPECT_EQ(Saved(),
              Dated({ file[0],
                      file[1],
                      QStringLiteral("@5=s$CLElement2Normal:CL,ID=Row,Type=Contact"),
                      QStringLiteral(
                          "@6=s$ViewModeCurrentFocused:Button,ID=ViewMode.Select,Hovered=True"),
                      file[2],
                      file[3],
                      file[4],
                      QStringLiteral("@10=s$EventAreaBG:Main,ID=EventArea"),
                      file[5],
                      QStringLiteral("$EventAreaBG=sGlyph,Solid,6,6,6,255"),
                      QStringLiteral("$ViewModeCurrentFocused=sGlyph,Solid,4,4,4,255"),
                      QStringLiteral("$CLElement2Normal=sGlyph,Solid,5,5,5,255") }));
}

TEST_F(SkinFidelity, ADeletedObjectTakesItsLinesButNotAGlyphOthersUse)
{
    const QStringList file { QStringLiteral("$Shared=sGlyph,Solid,1,1,1,255"),
                             QStringLiteral("$Own=sGlyph,Solid,2,2,2,255"),
                             QStringLiteral("@1=s$Shared:Main,ID=StatusBar"),
                             QStringLiteral("@2=s$Shared:Main,ID=FrameCaption"),
                             QStringLiteral("@3=s$Own:Main,ID=EventArea") };
    Load(file);
    m.DestroyObject(QStringLiteral("StatusBarBG"));
    m.DestroyObject(QStringLiteral("EventAreaBG"));
    // Removing StatusBarBG drops @1, but $Shared stays for @2. Removing EventAreaBG drops @3 and
    // $Own, which no one else used.
    EXPECT_EQ(Saved(), Dated({ file[0], file[3] }));
}

TEST_F(SkinFidelity, AMovedFrameButtonKeepsItsFileIDAndItsOtherFields)
{
    const QStringList file {
        QStringLiteral("@1=s$M:MButton,ID=minimize"),
        QStringLiteral("$M=sGlyph,Solid,1,1,1,255"),
        QStringLiteral("#minimize = sPush,CList/ShowHide,-36,3,-10,18,R-R--,0,0,Minimize Miranda"),
    };
    Load(file);
    // The button counts as 0 here, yet BTNMinimize1 is still addressed by name below.
    ASSERT_EQ(m.MinimizeButtons()->Count(), 0);
    m.MinimizeButtons()->SetPosAndSize(QStringLiteral("BTNMinimize1"), 190, 5, 26, 15);
    m.MinimizeButtons()->SetParametrsStruct(QStringLiteral("BTNMinimize1"), 2, SolidState(3, 3, 3));
    // The hovered selector takes @0, below @1. The #minimize line keeps its ID, action and text,
    // but its position numbers move: -36,3,-10,18 becomes -40,5,-14,20, so top is 5 and bottom is
    // 5 + 15.
    EXPECT_EQ(
        Saved(),
        Dated({ QStringLiteral("@0=s$BTNMinimize1Focused:MButton,ID=minimize,Hovered=1"),
                file[0],
                file[1],
                QStringLiteral("$BTNMinimize1Focused=sGlyph,Solid,3,3,3,255"),
                QStringLiteral(
                    "#minimize = sPush,CList/ShowHide,-40,5,-14,20,R-R--,0,0,Minimize Miranda") }));
}

TEST_F(SkinFidelity, AFileInTheWritersOwnLayoutStaysInThatLayoutAfterAnEdit)
{
    m.SetSkinName(QStringLiteral("Own"));
    m.Window()->SetParametrsStruct(SolidState(1, 2, 3));
    m.CreateObject(eiStatusBarBG, QString());
    m.StatusBarBG()->SetParametrsStruct(SolidState(4, 5, 6));
    QDir().mkpath(fx.Path(QStringLiteral("own/Own")));
    // Saving with true here gives a file in the writer's own layout, which the next manager loads.
    m.SaveSkin(fx.Path(QStringLiteral("own/Own.msf")), true);

    TModernSkinManager &loaded = fx.NewManager();
    ASSERT_TRUE(loaded.LoadSkin(fx.Path(QStringLiteral("own/Own.msf"))));
    // The writer's own file is recognized, so an edit writes the whole design layout rather than
    // patching lines.
    EXPECT_TRUE(loaded.LoadedFile()->DesignLayout());
    loaded.CreateObject(eiFrameBG, QString());
    loaded.FrameBG()->SetParametrsStruct(SolidState(7, 8, 9));
    EXPECT_EQ(loaded.SkinFileLines(false, SampleDate),
              loaded.DesignSkinFileLines(false, SampleDate));
}

// The two model faults and the writer's guards ---------------------------------------------------

TEST_F(SkinFidelity, APushButtonAskedOfASwitchFamilyIsASwitchWithStates)
{
    // The groups family holds switches, so asking for sPush still gives an sSwitch with 55
    // parameters.
    const QString name = m.CreateObject(eiGroupsButton, QStringLiteral("sPush"));
    EXPECT_EQ(m.GroupsButtons()->GetType(name).toUpper(), QStringLiteral("SSWITCH"));
    EXPECT_EQ(m.GroupsButtons()->GetParametrsCount(name), 55);
    m.GroupsButtons()->SetParametrsStruct(name, 1, SolidState(1, 1, 1));
    const QStringList lines = m.SkinFileLines(true, SampleDate);
    // The filter checks that exactly one switch line was written for the new button.
    EXPECT_TRUE(lines.filter(QStringLiteral("#GroupsOnOff1=sSwitch,")).size() == 1);
}

TEST_F(SkinFidelity, AStateWithAnEmptyFileHasNoGraphic)
{
    // An empty file name leaves the window without a graphic, so no $Window line is written, but
    // the [ModernData] section still is.
    m.Window()->SetParametrsStruct(ImageState(QString()));
    const QStringList lines = m.SkinFileLines(true, SampleDate);
    EXPECT_TRUE(lines.filter(QStringLiteral("$Window")).isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("[ModernData]")));
}

TEST_F(SkinFidelity, WrittenLinesStayReadableForThePlugin)
{
    // No value opens a line of its own, so no line starts with "[" without "]".
    m.SetSkinDescription(QStringLiteral("first\n[second"));
    m.SetSkinName(QStringLiteral("[Name"));
    for (const QString &line : m.SkinFileLines(true, SampleDate))
        EXPECT_FALSE(line.startsWith(u'[') && !line.contains(u']')) << line.toStdString();

    // Margins are bytes to the plug-in: values outside 0..255 are written as
    // they stand and named by the check, never changed behind the author's back.
    m.SetTopFreeSpace(-3);
    m.SetBottomFreeSpace(300);
    const QString out = fx.Path(QStringLiteral("guard/Guard.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("guard")));
    m.SaveSkin(out, true);
    // Out-of-range margins raise no message box during the save.
    EXPECT_TRUE(boxes.Calls().isEmpty());
    const QStringList lines = testsupport::ReadSkinFile(out);
    EXPECT_TRUE(lines.contains(QStringLiteral("TopClientMargin=b-3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("BottomClientMargin=b300")));
    // CheckModernSkin reports both out-of-range margins, -3 and 300, once each.
    const QList<TSkinIssue> issues = CheckModernSkin(lines, {});
    EXPECT_EQ(std::count_if(issues.cbegin(), issues.cend(), [](const TSkinIssue &issue) {
                  return issue.Text.startsWith(MsgCheckOutsideByte);
              }),
              2);
}

// An unedited save gives the file back byte for byte but for the date line,
// whatever its line ends, byte-order mark and bytes.
TEST_F(SkinFidelity, AnUneditedSaveKeepsLineEndsMarksAndEveryByte)
{
    // The cases cover LF, CR and mixed line ends, a last line with no end, a byte-order mark,
    // non-ASCII bytes, and a margin outside a byte.
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "LF", "[ModernSkin]\n@0=s$W:Main,ID=Background\n$W=sGlyph,Solid,1,2,3,255\n" },
        { "CR", "[ModernSkin]\r@0=s$W:Main,ID=Background\r$W=sGlyph,Solid,1,2,3,255\r" },
        { "mixed", "[ModernSkin]\r\n@0=s$W:Main,ID=Background\n$W=sGlyph,Solid,1,2,3,255\r" },
        { "no end", "[ModernSkin]\r\n@0=s$W:Main,ID=Background\r\n$W=sGlyph,Solid,1,2,3,255" },
        { "BOM", "\xEF\xBB\xBF[ModernSkin]\r\n; \xD0\x9F\r\n@0=s$W:Main,ID=Background\r\n"
                 "$W=sGlyph,Solid,1,2,3,255\r\n" },
        { "0x98", "[ModernSkin]\r\n; \x98\xCF\r\n@0=s$W:Main,ID=Background\r\n"
                  "$W=sGlyph,Solid,1,2,3,255\r\n" },
        { "margin", "[CLUI]\r\nTopClientMargin=b300\r\n[ModernSkin]\r\n@0=s$W:Main,ID=Background\r\n"
                    "$W=sGlyph,Solid,1,2,3,255\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Skin({}) makes the folder and pic.png, and the file is then overwritten with the raw
        // bytes.
        const QString file = Skin({});
        ASSERT_TRUE(testsupport::WriteFileBytes(file, c.bytes));
        TModernSkinManager &loaded = fx.NewManager();
        ASSERT_TRUE(loaded.LoadSkin(file));
        EXPECT_EQ(loaded.Window()->GetParametrsStruct().T, 1);
        const QString out = fx.Path(QStringLiteral("again/Skin.msf"));
        loaded.SaveSkin(out, false);
        QByteArray saved = ReadBytes(out);
        // The date line the save adds at the end, with the file's own line end.
        const qsizetype date = saved.indexOf(";Mod by ");
        ASSERT_GE(date, 0);
        QByteArray expected = c.bytes;
        // When the input ends without a line end, the save is expected to add CRLF before the
        // stamp.
        if (!expected.endsWith('\n') && !expected.endsWith('\r'))
            expected += "\r\n";
        EXPECT_EQ(saved.left(date), expected);
        EXPECT_TRUE(boxes.Calls().isEmpty());
    }
}

TEST_F(SkinFidelity, AFileReadWithAByteOrderMarkIsWrittenWith)
{
    const QString file = Skin({});
    testsupport::WriteFileBytes(
        file,
        QByteArray("\xEF\xBB\xBF[ModernSkin]\r\n@0=s$W:Main,ID=Background\r\n"
                   "$W=sGlyph,Solid,1,2,3,255\r\n"));
    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_EQ(m.Window()->GetParametrsStruct().T, 1);
    const QString out = fx.Path(QStringLiteral("bom/Bom.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("bom")));
    m.SaveSkin(out, false);
    // Saving with false keeps the byte-order mark at the start.
    EXPECT_TRUE(ReadBytes(out).startsWith("\xEF\xBB\xBF[ModernSkin]\r\n@0=s$W:Main,ID=Background\r\n"));
}

// The built-in image ------------------------------------------------------------------------------

TEST_F(SkinFidelity, BuiltinImageNamesDrawFromTheChosenPictureAndAreNeverCopied)
{
    // The plug-in's own skins ship without a resource folder.
    const QString file = fx.Path(QStringLiteral("builtin/skin.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("builtin")));
    // The image name back%.tga is taken as the built-in image, and no resource folder exists for
    // it.
    WriteSkinFile(
        file,
        { QStringLiteral("[ModernSkin]"),
          QStringLiteral("$$Window=sGlyph,Fragment,back%.tga,20,0,10,10,StretchBoth,0,0,0,0,255"),
          QStringLiteral("@0=s$$Window:Main,ID=Background") });
    const QString picture = fx.Path(QStringLiteral("back.png"));
    ThreeSquares().save(picture);

    ASSERT_TRUE(m.LoadSkin(file));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, QStringLiteral("back%.tga"));
    // No built-in image chosen: the window draws nothing.
    EXPECT_EQ(qAlpha(m.Window()->Element()->Bitmap().pixel(100, 100)), 0);
    // With the built-in picture chosen, the 20,0,10,10 fragment is the black square, so the window
    // draws black.
    m.SetBuiltinImage(picture);
    EXPECT_EQ(m.Window()->Element()->Bitmap().pixel(100, 100), qRgb(0, 0, 0));

    const QString out = fx.Path(QStringLiteral("saved/skin.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("saved")));
    m.SaveSkin(out, false);
    // Built-in images are never copied, so the saved resource folder has no files.
    EXPECT_TRUE(QDir(fx.Path(QStringLiteral("saved/skin"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(m.MekeDeleteResource(QStringLiteral("back%.tga")), 1);
}

} // namespace

// An undone deletion gives the file back as it was: the object's lines come
// back where they stood.
TEST(SkinFidelityUndo, AnUndoneDeletionGivesTheFileBack)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    const QStringList file { QStringLiteral("; kept comment"),
                             QStringLiteral("$Bar=sGlyph,Solid,1,1,1,255"),
                             QStringLiteral("$Area=sGlyph,Solid,2,2,2,255"),
                             QStringLiteral("@1=s$Bar:Main,ID=StatusBar"),
                             QStringLiteral("@3=s$Area:Main,ID=EventArea"),
                             QStringLiteral("@4=s$M:MButton,ID=minimize"),
                             QStringLiteral("$M=sGlyph,Solid,3,3,3,255"),
                             QStringLiteral(
                                 "#minimize = sPush,CList/ShowHide,-36,3,-10,18,R-R--,0,0,Hide") };
    QDir().mkpath(fx.Path(QStringLiteral("skins/Skin")));
    WriteSkinFile(fx.Path(QStringLiteral("skins/Skin.msf")), file);
    ASSERT_TRUE(m.LoadSkin(fx.Path(QStringLiteral("skins/Skin.msf"))));
    // before is taken right after loading, so the comparison after each undo is against the
    // untouched file.
    const QStringList before = m.SkinFileLines(false, SampleDate);
    for (const QString &name : { QStringLiteral("StatusBarBG"), QStringLiteral("BTNMinimize1") }) {
        // Each deletion is pushed as an undo command. The file must differ after it and equal
        // before again after undo, comment and # line included.
        PushSkinCommand(m.UndoStack(), new TModernDestroyObjectCommand(m, name));
        EXPECT_NE(m.SkinFileLines(false, SampleDate), before) << name.toStdString();
        m.UndoStack()->undo();
        EXPECT_EQ(m.SkinFileLines(false, SampleDate), before) << name.toStdString();
    }
}
