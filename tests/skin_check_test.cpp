// The skin checks: what the plug-ins would misread or drop, in the library,
// through `tavrelle-cli check` and before the editor saves.
#include "CliRunner.h"
#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/PluginViewCheck.h"
#include "core/ImageLoader.h"
#include "core/ProgramSettings.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperSkinCheck.h"
#include "ui/SavePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::CliResult;
using testsupport::RunCli;

namespace {

// A contact-list skin with one of each finding, and the line it is on.
QStringList BrokenSkin()
{
    return {
        QStringLiteral("[Skin_Description_Section]"), // 1
        QStringLiteral("Name=Broken"), // 2
        QStringLiteral("[ModernSkin]"), // 3
        QStringLiteral("$Win=sGlyph,Image,gone.png,StretchBoth,0,0,0,0,255"), // 4
        QStringLiteral("$Unused=sGlyph,Solid,1,2,3,255"), // 5
        QStringLiteral("$Frag=sGlyph,Fragment,pic.png,5,5,20,20,StretchBoth,0,0,0,0,300"), // 6
        QStringLiteral("$Bad=sGlyph,Image,bad.png,StretchBoth,0,0,0,0,255"), // 7
        QStringLiteral("$$Text=sGlyph,Solid,1,1,1,255"), // 8
        QStringLiteral("tLabel=s$$Text,1,2,3,4,LTRB,fFont,0x000000,0,Hi"), // 9
        QStringLiteral("@0=s$Win:Main,ID=Background"), // 10
        QStringLiteral("@1=s$Gone:Main,ID=StatusBar"), // 11
        QStringLiteral("@2=s$Frag:CL,ID=Row,Type=Contact"), // 12
        QStringLiteral("@3=s$Bad:CL,ID=Row,Type=*Contact"), // 13
        QStringLiteral("@4 = s$Frag:CL,ID=Row,Type = Contact,Odd=True"), // 14
        QStringLiteral("[Broken section"), // 15
        u';' + QString(600, u'x'), // 16
        QStringLiteral("[CLUI]"), // 17
        QStringLiteral("TopClientMargin=b300"), // 18
    };
}

// Each test gets a fresh temporary directory holding Broken.msf and a Broken folder. That folder
// contains pic.png, an 8 x 8 picture of colour (1,2,3), and bad.png, whose bytes are not an image.
class SkinCheck : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        // The image cache is cleared first, so images loaded by an earlier test are not reused
        // here.
        TImageLoader::ClearCache();
        QDir(dir.path()).mkpath(QStringLiteral("Broken"));
        testsupport::WritePng(dir.filePath(QStringLiteral("Broken")),
                              QStringLiteral("pic.png"),
                              testsupport::SolidImage(8, 8, qRgb(1, 2, 3)));
        testsupport::WriteFileBytes(dir.filePath(QStringLiteral("Broken/bad.png")),
                                    "not a picture");
        ASSERT_TRUE(WriteCp1251Lines(Skin(), BrokenSkin()));
    }
    QString Skin() const { return dir.filePath(QStringLiteral("Broken.msf")); }
};

TEST_F(SkinCheck, EveryFindingOfABrokenContactListSkinIsReportedOnItsLine)
{
    TModernCheckOptions options;
    // The image folder is derived from the skin path and its lines. For Broken.msf it is the
    // sibling folder Broken/, with a trailing slash, as the next line asserts.
    options.ImageFolder = ModernSkinResourceFolder(Skin(), BrokenSkin());
    EXPECT_EQ(options.ImageFolder, dir.filePath(QStringLiteral("Broken/")));
    const QList<TSkinIssue> issues = CheckModernSkin(BrokenSkin(), options);
    // Each finding on its line; a text object's glyph ($$Text) is in use.
    const QList<std::pair<int, QString>> expected {
        { 4, MsgCheckMissingImage + "gone.png" },
        { 5, MsgCheckUnusedGlyph + "$Unused" },
        { 6, MsgCheckFragmentOutside + "5,5,20,20 (8 x 8)" },
        { 6, MsgCheckOutsideByte + "300" },
        { 7, MsgCheckUnreadableImage + "bad.png" },
        { 9, MsgCheckTextWithoutFont + "fFont" },
        { 11, MsgCheckSelectorWithoutGlyph + "$Gone" },
        { 14, MsgCheckShadowedSelector + "@2 (" + MsgCheckLine + "12)" },
        { 15, MsgCheckUnclosedSection },
        { 16, MsgCheckLongLine + "601" },
        { 18, MsgCheckOutsideByte + "TopClientMargin=b300" },
    };
    // The sizes are compared first so that the indexed loop cannot read past either list. Texts
    // are matched by prefix only.
    ASSERT_EQ(issues.size(), expected.size());
    for (int i = 0; i < issues.size(); ++i) {
        EXPECT_EQ(issues[i].Line, expected[i].first) << i;
        EXPECT_TRUE(issues[i].Text.startsWith(expected[i].second)) << issues[i].Text.toStdString();
    }
    // SkinIssueText puts the line first. For the first issue it yields MsgCheckLine, then 4, a
    // colon and a space, then the finding's text.
    EXPECT_EQ(SkinIssueText(issues.first()),
              MsgCheckLine + "4: " + MsgCheckMissingImage + "gone.png");

    // The save clamps client margins itself: its own check leaves them out.
    options.ClientMargins = false;
    // With ClientMargins off, exactly one of the eleven findings disappears, leaving ten.
    EXPECT_EQ(CheckModernSkin(BrokenSkin(), options).size(), expected.size() - 1);
}

// back%.tga is checked only against a chosen built-in picture. Without one, nothing is reported
// even though the image folder does not exist. With the 8 x 8 pic.png, the 10 x 10 fragment at 0,0
// falls outside it.
TEST_F(SkinCheck, BuiltinImageNamesAreCheckedAgainstTheChosenPictureOnly)
{
    const QStringList skin {
        QStringLiteral("@0=s$W:Main,ID=Background"),
        QStringLiteral("$W=sGlyph,Fragment,back%.tga,0,0,10,10,StretchBoth,0,0,0,0,255")
    };
    TModernCheckOptions options;
    options.ImageFolder = dir.filePath(QStringLiteral("Nowhere"));
    EXPECT_TRUE(CheckModernSkin(skin, options).isEmpty());
    options.BuiltinImage = dir.filePath(QStringLiteral("Broken/pic.png"));
    const QList<TSkinIssue> issues = CheckModernSkin(skin, options);
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues.first().Text.startsWith(MsgCheckFragmentOutside));
}

TEST_F(SkinCheck, TooltipSkinFindings)
{
    const QStringList skin { "[About]",
                             "Preview = gone.jpg",
                             "[Fonts]",
                             "Title-color = 1,2,3",
                             "Label-color = 1  2 3",
                             "Divider-color = 1 2 3",
                             "[Appearance]",
                             "Opacity = 150",
                             "[Background]",
                             "Image = ..\\outside.png",
                             "[Sidebar]",
                             "Image = Broken\\pic.png" };
    const QList<TSkinIssue> issues = CheckTipperSkin(skin, dir.path());
    ASSERT_EQ(issues.size(), 5);
    EXPECT_EQ(issues[0].Line, 2);
    EXPECT_EQ(issues[0].Text, MsgCheckMissingImage + "gone.jpg");
    // The quoted line drops the spaces around "=": "Title-color = 1,2,3" is reported as
    // Title-color=1,2,3.
    EXPECT_EQ(issues[1].Text, MsgCheckBadColour + "Title-color=1,2,3");
    EXPECT_EQ(issues[2].Line, 5);
    EXPECT_EQ(issues[3].Text, MsgCheckOpacityAbove100 + "150");
    EXPECT_EQ(issues[4].Line, 10);
}

// The check verb's exit codes are 1 when there are findings, 0 for a clean skin, and 2 for bad
// arguments or inputs that do not exist.
TEST_F(SkinCheck, TheCheckVerbListsFindingsAndTellsByItsExitCode)
{
    const CliResult broken = RunCli({ QStringLiteral("check"), Skin() });
    EXPECT_EQ(broken.Code, 1) << broken.Err.toStdString();
    const QStringList lines = broken.Out.split(u'\n', Qt::SkipEmptyParts);
    // There is one output line for each of the eleven library findings. Index 6 is the line-11
    // selector finding, matching the seventh entry of the expected list above.
    EXPECT_EQ(lines.size(), 11);
    // One finding a line, "SKIN:LINE: text", in English.
    EXPECT_EQ(lines.value(6),
              Skin()
                  + QStringLiteral(":11: The selector names a glyph that no line defines: $Gone"));

    QStringList clean = BrokenSkin().mid(0, 4);
    clean[3] = QStringLiteral("$Win=sGlyph,Image,pic.png,StretchBoth,0,0,0,0,255");
    clean << QStringLiteral("@0=s$Win:Main,ID=Background");
    ASSERT_TRUE(WriteCp1251Lines(Skin(), clean));
    const CliResult good = RunCli({ QStringLiteral("check"), Skin() });
    EXPECT_EQ(good.Code, 0) << good.Out.toStdString();
    EXPECT_TRUE(good.Out.isEmpty());

    const QString tooltip = dir.filePath(QStringLiteral("t.tsf"));
    ASSERT_TRUE(WriteCp1251Lines(tooltip, { "[Appearance]", "Opacity=101", "[Other]" }));
    const CliResult tip = RunCli({ QStringLiteral("check"),
                                   tooltip,
                                   "--builtin-image",
                                   dir.filePath(QStringLiteral("Broken/pic.png")) });
    EXPECT_EQ(tip.Code, 1);
    EXPECT_EQ(tip.Out, tooltip + QStringLiteral(":2: The opacity is above 100: 101\n"));

    // Each of these must end with code 2 and a non-empty error: no skin, an unknown option,
    // --builtin-image without a value, a skin that does not exist, and a built-in image that does
    // not exist.
    for (const QStringList &bad :
         { QStringList { QStringLiteral("check") },
           QStringList { QStringLiteral("check"), Skin(), "--wrong" },
           QStringList { QStringLiteral("check"), Skin(), "--builtin-image" },
           QStringList { QStringLiteral("check"), dir.filePath("none.msf") },
           QStringList {
               QStringLiteral("check"), Skin(), "--builtin-image", dir.filePath("none.tga") } }) {
        const CliResult result = RunCli(bad);
        EXPECT_EQ(result.Code, 2) << bad.join(u' ').toStdString();
        EXPECT_FALSE(result.Err.isEmpty());
    }
}

// Own.msf names only back%.tga. Without --builtin-image the pixel at (100, 200) stays transparent;
// with pic.png it takes that picture's colour (1,2,3).
TEST_F(SkinCheck, EveryContactListVerbTakesTheBuiltinImage)
{
    const QString skin = dir.filePath(QStringLiteral("Own.msf"));
    ASSERT_TRUE(WriteCp1251Lines(skin,
                                 { "[ModernSkin]",
                                   "@0=s$W:Main,ID=Background",
                                   "$W=sGlyph,Image,back%.tga,StretchBoth,0,0,0,0,255" }));
    const QString picture = dir.filePath(QStringLiteral("Broken/pic.png"));
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    const QString drawn = dir.filePath(QStringLiteral("drawn.png"));
    ASSERT_EQ(RunCli({ "render", skin, plain, "--no-background" }).Code, 0);
    // --builtin-image is accepted before the positional arguments here and after them in the other
    // calls.
    ASSERT_EQ(RunCli({ "render", "--builtin-image", picture, skin, drawn, "--no-background" }).Code,
              0);
    EXPECT_EQ(qAlpha(QImage(plain).pixel(100, 200)), 0);
    EXPECT_EQ(QImage(drawn).pixel(100, 200), qRgb(1, 2, 3));

    const CliResult info = RunCli({ "info", skin, "--builtin-image", picture });
    EXPECT_EQ(info.Code, 0);
    EXPECT_TRUE(info.Out.contains(QStringLiteral("back%.tga")));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    const QString out = dir.filePath(QStringLiteral("out/Own.msf"));
    EXPECT_EQ(RunCli({ "resave", skin, out, "--builtin-image", picture }).Code, 0);
    // out/Own must list no files, so the built-in picture is not copied next to the resaved skin.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("out/Own"))).entryList(QDir::Files).isEmpty());
    // A built-in image path that does not exist makes render fail with code 2, just as it does for
    // check.
    EXPECT_EQ(RunCli({ "render", skin, plain, "--builtin-image", dir.filePath("gone.tga") }).Code,
              2);
}

// The first save is answered with Cancel and writes nothing. The second answers yes and then no,
// so the recorder holds three boxes in all after it.
TEST_F(SkinCheck, TheEditorShowsTheFindingsBeforeASaveAndMaySaveAnyway)
{
    testsupport::MainFormFixture fx;
    TMainForm &form = fx.Start();
    OfferPreview = false;
    ASSERT_TRUE(form.ModernLoadSkin(Skin()));
    // A save never writes a skin that names a missing image, checks or not:
    // the author has put the picture back by now.
    testsupport::WritePng(form.ModernManager()->QelWorkDir(),
                          QStringLiteral("gone.png"),
                          testsupport::SolidImage(4, 4, qRgb(9, 9, 9)));
    fx.Click(QStringLiteral("NextButton"));
    form.SavePageWidget()->SetFolder(fx.Path("Out"));
    QDir().mkpath(fx.Path("Out"));

    fx.Boxes().Clear();
    fx.Boxes().Answer(mrNo); // "Cancel"
    fx.Click(QStringLiteral("SaveButton"));
    // Only one box appears for the first click: the findings prompt, with the save-anyway and
    // cancel captions.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    const auto prompt = fx.Boxes().Last();
    EXPECT_TRUE(prompt.Asked);
    EXPECT_EQ(prompt.Captions, (QStringList { MsgSaveAnyway, MsgCancel }));
    EXPECT_TRUE(prompt.Message.startsWith(MsgCheckFoundBeforeSave));
    EXPECT_TRUE(prompt.Message.contains(MsgCheckSelectorWithoutGlyph + "$Gone"));
    EXPECT_FALSE(QFileInfo::exists(fx.Path("Out/Broken.msf")));

    // The margin outside 0..255 is one of the findings; saved anyway, it
    // stays as the file wrote it. Then no preview picture.
    EXPECT_TRUE(prompt.Message.contains(MsgCheckOutsideByte + "TopClientMargin=b300"));
    fx.Boxes().Answer({ mrYes, mrNo });
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_TRUE(QFileInfo::exists(fx.Path("Out/Broken.msf")));
    ASSERT_EQ(fx.Boxes().Calls().size(), 3);
    EXPECT_TRUE(testsupport::ReadSkinFile(fx.Path("Out/Broken.msf"))
                    .contains(QStringLiteral("TopClientMargin=b300")));
}

} // namespace

// What only the plug-in's own reading of the file loses, each on its line.
TEST(PluginViewCheck, FindingsOfThePluginsReading)
{
    // Each case gives the lines that follow "[ModernSkin]", the line of the expected finding and
    // its text. Only the first issue is compared, so any later findings from the same lines do not
    // matter.
    const struct
    {
        QStringList lines; // after "[ModernSkin]"
        int line; // of the finding, counting "[ModernSkin]" as 1; 0: none
        QString text;
    } cases[] = {
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$w:Main,ID=Background" },
          3,
          MsgCheckObjectNotCreated + "$$w" },
        { { "$$W=sImage,a.png", "@0=s$$W:Main,ID=Background" },
          3,
          MsgCheckObjectNotCreated + "$$W" },
        { { "fF=sArial,10,---",
            "$$W=sGlyph,Solid,1,2,3,255",
            "@0=s$$W:Main,ID=Background",
            "tT=s$$W,0,0,0,0,LTRTCC,fF,0x80FFFFFF,0,Hi" },
          5,
          MsgCheckTextColourCut + "0x80FFFFFF" },
        { { "fF=sArial,10,---",
            "$$W=sGlyph,Solid,1,2,3,255",
            "@0=s$$W:Main,ID=Background",
            "tT=s$$W,0,0,0,0,LTRTCC,fF,80FFFFFF,0,Hi" },
          5,
          MsgCheckTextAlpha + "80FFFFFF" },
        { { "fF=sArial,10,---",
            "$$W=sGlyph,Solid,1,2,3,255",
            "@0=s$$W:Main,ID=Background",
            "tT=s$$W,0,0,0,0,LTRTCC,fF,FF000000,0,Hi" },
          0,
          {} },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:CL,ID=Row,Protocol^ICQ,Type=Contact" },
          3,
          MsgCheckNotEqualMissingKey + "Protocol" },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:CL,ID=Row,Type=Contact,Protocol^ICQ" }, 0, {} },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:CL,ID=Row,Indent^0" }, 0, {} },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:CL,ID=Row,Status=ON*" },
          3,
          MsgCheckWildcardMissingKey + "Status" },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:CL,ID=Row,Type=*Contact,Status=ON*" }, 0, {} },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:MButton,ID=sound,Value^1" },
          3,
          MsgCheckNotEqualMissingKey + "Value" },
        { { "$$W=sGlyph,Solid,1,2,3,255", "@0=s$$W:Button,Pressed^True" }, 0, {} },
        { { "$$W=sGlyph,Fragment,a%.tga,0,0,1,1,StretchBoth,0,0,0,0,255,1,2,3,4",
            "@0=s$$W:Main,ID=Background" },
          2,
          MsgCheckGlyphFields + "17 (13)" },
        { { "fF=sNimbus Sans [urw],10,---",
            "$$W=sGlyph,Solid,1,2,3,255",
            "@0=s$$W:Main,ID=Background",
            "tT=s$$W,0,0,0,0,LTRTCC,fF,0,0,Hi" },
          2,
          MsgCheckFontFoundry + "Nimbus Sans [urw]" },
    };
    for (const auto &c : cases) {
        QList<TSkinIssue> issues;
        CheckPluginView(QStringList { QStringLiteral("[ModernSkin]") } + c.lines, issues);
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        if (c.line == 0) {
            EXPECT_TRUE(issues.isEmpty()) << issues.value(0).Text.toStdString();
            continue;
        }
        ASSERT_FALSE(issues.isEmpty());
        EXPECT_EQ(issues.first().Line, c.line);
        EXPECT_EQ(issues.first().Text, c.text);
    }
    // A tooltip font face with its foundry.
    const QList<TSkinIssue> tip
        = CheckTipperSkin({ "[Fonts]", "Title-face = Nimbus Sans [urw]" }, QString());
    // Tooltip font faces are checked for a foundry too. This two-line skin has no other finding,
    // so exactly one issue is expected.
    ASSERT_EQ(tip.size(), 1);
    EXPECT_EQ(tip.first().Text, MsgCheckFontFoundry + "Nimbus Sans [urw]");
}
