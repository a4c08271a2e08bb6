/*
 * Checks what TModernSkinManager produces when it writes a skin. SkinFileLines builds the lines in
 * a fixed order: the description section, glyph lines, numbered selectors, frame-button lines, the
 * CLUI margins and a trailing line carrying the save time. SaveSkin writes those lines to disk in
 * Cp1251 with CR LF endings and copies the images from the work folder into a resource folder
 * beside the file. The tests set up a skin through the fixture's manager and then compare exact
 * lines, raw bytes, or file times and permissions. ImagesNamedByGlyphLines, which picks the image
 * names out of glyph lines, is also checked directly.
 */
#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/GlyphImages.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::ReadBytes;
using testsupport::ReadSkinFile;
using testsupport::RowElementCommand;
using testsupport::SolidState;
using testsupport::WriteImage;

namespace {

// A fixed time, so the trailing line can be matched exactly. Its expected form puts the day first
// and does not pad fields, so minute 5 is written as 5, not 05.
const QDateTime SampleDate(QDate(2011, 3, 9), QTime(14, 5, 7));

} // namespace

// With true, the trailing line says Created; with false, as in the next test, it says Mod.
TEST(SkinWriter, ExampleFileLineByLine)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.SetSkinName(QStringLiteral("Sample"));
    // One window image makes one glyph line with defaults StretchBoth, zero margins and alpha 255,
    // plus its selector @0.
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("bg.png")));
    // The margins 20, 5, 5, 5 are the fixture's defaults, each written with a b prefix.
    const QStringList expected {
        QStringLiteral("[Skin_Description_Section]"),
        QStringLiteral("Name=Sample"),
        QStringLiteral("SubStyle="),
        QStringLiteral("Author="),
        QStringLiteral("Contact="),
        QStringLiteral("URL="),
        QStringLiteral("Description="),
        QStringLiteral("SkinFolder="),
        QString(),
        QStringLiteral("[ModernSkin]"),
        QStringLiteral("$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255"),
        QString(),
        QStringLiteral("@0=s$Window:Main,ID=Background"),
        QString(),
        QString(),
        QStringLiteral("[CLUI]"),
        QStringLiteral("TopClientMargin=b20"),
        QStringLiteral("LeftClientMargin=b5"),
        QStringLiteral("RightClientMargin=b5"),
        QStringLiteral("BottomClientMargin=b5"),
        QString(),
        QStringLiteral(";Created by Tavrelle 0.8.5 b2 at 9/3/2011 14:5:7"),
    };
    EXPECT_EQ(m.SkinFileLines(true, SampleDate), expected);
}

TEST(SkinWriter, EmptySkinEndsWithModernDataAndModPrefix)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.SetSkinPreview(QStringLiteral("preview.png"));
    // A negative margin is written as is, giving b-3.
    m.SetBottomFreeSpace(-3);
    const QStringList lines = m.SkinFileLines(false, SampleDate);
    // A set preview adds a Preview line at index 6, ahead of Description, which sits there when
    // there is no preview.
    EXPECT_EQ(lines[6], QStringLiteral("Preview=preview.png"));
    EXPECT_TRUE(lines.contains(QStringLiteral("BottomClientMargin=b-3")));
    ASSERT_GE(lines.size(), 3);
    // With no window glyph, [ModernData] and EnableLayering=b0 come just before the trailing line.
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("[ModernData]"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("EnableLayering=b0"));
    EXPECT_EQ(lines.last(), QStringLiteral(";Mod by Tavrelle 0.8.5 b2 at 9/3/2011 14:5:7"));
    // No object line at all.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith(u'$') || line.startsWith(u'@') || line.startsWith(u'#'));
}

TEST(SkinWriter, SelectorsAreNumberedInWalkOrderWithoutGaps)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // A solid glyph writes its three colour values and then 255, the default alpha.
    m.Window()->SetParametrsStruct(SolidState(0, 0, 255));
    m.CreateObject(14, QString()); // tool-bar background: no graphic, writes nothing
    m.CreateObject(16, QString());
    // The stretch mode TileBoth and alpha 128 from the record are carried into the glyph line.
    m.ScrollBarBTNup()->SetParametrsStruct(
        ImageState(QStringLiteral("up.png"), QStringLiteral("TileBoth"), 128));
    m.CreateObject(26, QString());
    // State 2 of the view-mode button is written as the Focused glyph, with Hovered=True in its
    // selector.
    m.ViewModeCurrent()->SetParametrsStruct(2, ImageState(QStringLiteral("vm.png")));
    const QString row
        = m.CreateObject(29, RowElementCommand(QStringLiteral("Type=Contact,Odd=True")));
    // State 1 of a row element is written as Normal, and its selector keeps the row's
    // Type=Contact,Odd=True text.
    m.CL()->SetParametrsStruct(row, 1, ImageState(QStringLiteral("row.png")));
    const QString close = m.CreateObject(0, QString());
    m.CloseButtons()->SetPosAndSize(close, 200, 3, 20, 20);
    m.CloseButtons()->SetBindingType(close, 1, false);
    // State 3 of a push button is written as Pressed, with Down=1 in its selector. The position
    // and binding set above appear in the # line.
    m.CloseButtons()->SetParametrsStruct(close, 3, ImageState(QStringLiteral("close.png")));

    // Selectors are numbered @0 to @4 in the order the glyph lines are written. The tool-bar
    // background writes nothing and leaves no gap in the numbering.
    const QStringList lines = m.SkinFileLines(true, SampleDate);
    const QStringList expectedObjectLines {
        QStringLiteral("$Window=sGlyph,Solid,0,0,255,255"),
        QStringLiteral("$ScrollBarBTNup=sGlyph,Image,up.png,TileBoth,0,0,0,0,128"),
        QStringLiteral("$ViewModeCurrentFocused=sGlyph,Image,vm.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$CLElement1Normal=sGlyph,Image,row.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$BTNClose1Pressed=sGlyph,Image,close.png,StretchBoth,0,0,0,0,255"),
        QString(),
        QStringLiteral("@0=s$Window:Main,ID=Background"),
        QStringLiteral("@1=s$ScrollBarBTNup:Main,ID=ScrollBar,Part=UpLineButton"),
        QStringLiteral("@2=s$ViewModeCurrentFocused:Button,ID=ViewMode.Select,Hovered=True"),
        QStringLiteral("@3=s$CLElement1Normal:CL,ID=Row,Type=Contact,Odd=True"),
        QStringLiteral("@4=s$BTNClose1Pressed:MButton,ID=Close1,Down=1"),
        QString(),
        QStringLiteral("#Close1=sPush,CLIST/HK/CloseMiranda,-30,3,-10,23,R-R--,0,0,Close Miranda"),
        QString(),
        QStringLiteral("[CLUI]"),
    };
    // The slice starts right after the [ModernSkin] header and covers the whole object block,
    // blank separators included, up to [CLUI].
    const int start = lines.indexOf(QStringLiteral("[ModernSkin]")) + 1;
    EXPECT_EQ(lines.mid(start, expectedObjectLines.size()), expectedObjectLines);
    // The window wrote a glyph line: no [ModernData].
    EXPECT_FALSE(lines.contains(QStringLiteral("[ModernData]")));
}

TEST(SkinWriter, LineBreaksInTheDescriptionStayOnOneLine)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // CR LF and a lone LF each become one space, so the text that looks like a glyph line stays
    // inside Description instead of starting a line of its own.
    m.SetSkinDescription(QStringLiteral("first\r\n$Window=oops\nthird"));
    const QStringList lines = m.SkinFileLines(true, SampleDate);
    EXPECT_EQ(lines[6], QStringLiteral("Description=first $Window=oops third"));
}

TEST(SkinWriter, SaveSkinWritesCp1251WithCrLfAndFillsTheResourceFolder)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("bg.png"));
    WriteImage(fx.WorkDir() + QStringLiteral("sub"), QStringLiteral("deep.png"));
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("bg.png")));
    // The Cyrillic name must come out as its single-byte Cp1251 bytes.
    m.SetSkinName(QStringLiteral("Синий"));
    // Characters with no Cp1251 byte are written as one question mark each.
    m.SetSkinAuthor(QStringLiteral("日本"));
    const QString out = fx.Path(QStringLiteral("out/MySkin.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("out")));
    m.SaveSkin(out, true);

    const QByteArray bytes = ReadBytes(out);
    EXPECT_TRUE(bytes.startsWith("[Skin_Description_Section]\r\nName=\xD1\xE8\xED\xE8\xE9\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nAuthor=??\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n")); // every line end is CR LF
    // Equal counts mean every LF in the file follows a CR.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    // SkinFolder empty: the images go to the folder named like the file.
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("out/MySkin/bg.png"))));
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("out/MySkin/sub/deep.png"))));
}

TEST(SkinWriter, SaveOverAnExistingSkinReplacesTheFileAndKeepsOtherImages)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    const QString out = fx.Path(QStringLiteral("Skin.msf"));
    // A 300-line file is already at the target; the new file must replace it completely rather
    // than overwrite only its start.
    testsupport::WriteSkinFile(out, QStringList(300, QStringLiteral("old line")));
    WriteImage(fx.Path(QStringLiteral("Folder")), QStringLiteral("bg.png"), 3, 3);
    WriteImage(fx.Path(QStringLiteral("Folder")), QStringLiteral("keep.png"));
    // The work folder's bg.png is 5 wide and the resource folder's copy is 3 wide, so the width
    // after the save shows which one won.
    WriteImage(fx.WorkDir(), QStringLiteral("bg.png"), 5, 5);
    m.SetSkinFolder(QStringLiteral("Folder"));
    m.SaveSkin(out, false);

    const QStringList lines = ReadSkinFile(out);
    EXPECT_FALSE(lines.contains(QStringLiteral("old line")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SkinFolder=Folder")));
    EXPECT_EQ(QImage(fx.Path(QStringLiteral("Folder/bg.png"))).width(), 5);
    // keep.png, which the skin does not name, is not removed from the resource folder.
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("Folder/keep.png"))));
    // With SkinFolder set, no folder named after the file is made.
    EXPECT_FALSE(QFileInfo::exists(fx.Path(QStringLiteral("Skin"))));
}

// An image the resource folder holds already, byte for byte and with the
// same permissions, is left where it is (its time shows it); one whose bytes
// or permissions differ is replaced, and a file in a sub-folder is brought too.
TEST(SkinWriter, ASaveLeavesImagesInPlaceThatAreThereAlready)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    for (const char *name : { "same.png", "other.png", "mode.png" })
        WriteImage(fx.WorkDir(), QLatin1String(name), 5, 5);
    WriteImage(fx.WorkDir() + QStringLiteral("sub"), QStringLiteral("deep.png"));
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("same.png")));
    const QString out = fx.Path(QStringLiteral("out/Skin.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("out")));
    // The first save uses the empty SkinFolder, so the images land in out/Skin/.
    m.SaveSkin(out, true);

    const QString folder = fx.Path(QStringLiteral("out/Skin/"));
    // other.png gets different bytes and mode.png different permissions; then all four files are
    // backdated, so an unchanged time shows a file was not rewritten.
    WriteImage(folder, QStringLiteral("other.png"), 3, 3);
    QFile::setPermissions(folder + QStringLiteral("mode.png"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const char *name : { "same.png", "other.png", "mode.png", "sub/deep.png" }) {
        QFile file(folder + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The second save leaves same.png and sub/deep.png untouched, rewrites other.png from the
    // 5-wide work copy, and rewrites mode.png with the work copy's permissions.
    m.SaveSkin(out, false);

    auto time
        = [&](const char *name) { return QFileInfo(folder + QLatin1String(name)).lastModified(); };
    EXPECT_EQ(time("same.png"), old);
    EXPECT_EQ(time("sub/deep.png"), old);
    EXPECT_NE(time("other.png"), old);
    EXPECT_EQ(QImage(folder + QStringLiteral("other.png")).width(), 5);
    EXPECT_NE(time("mode.png"), old);
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("mode.png")).permissions(),
              QFileInfo(fx.WorkDir() + QStringLiteral("mode.png")).permissions());
    // Nothing of the save is left beside the skin.
    EXPECT_EQ(QDir(fx.Path(QStringLiteral("out")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({ QStringLiteral("Skin"), QStringLiteral("Skin.msf") }));
}

// The images a skin's glyph lines name, each once, in line order.
TEST(GlyphImages, TheImagesOfImageAndFragmentGlyphs)
{
    // The two x.png lines give one name. Line b shows that spaces, letter case and the Fragment
    // kind are accepted. The Solid line, the lines without a file, the one without an s, the
    // selector and the one without $ give nothing; e and f are left out as well.
    const QStringList lines {
        QStringLiteral("$a=sGlyph,Image,x.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral(" $b = sglyph , FRAGMENT , y.png ,0,0,1,1,TileBoth,0,0,0,0,255"),
        QStringLiteral("$c=sGlyph,Image,x.png,TileBoth,0,0,0,0,255"),
        QStringLiteral("$d=sGlyph,Solid,1,2,3,4"),
        QStringLiteral("$e=sGlyph,Image,none.png,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$f=sGlyph,Image,back%.TGA,StretchBoth,0,0,0,0,255"),
        QStringLiteral("$g=sGlyph,Image"),
        QStringLiteral("$h=sGlyph,Image,"),
        QStringLiteral("$i=Glyph,Image,z.png"),
        QStringLiteral("@0=s$a:Main,ID=Background"),
        QStringLiteral("x=sGlyph,Image,v.png"),
        QStringLiteral("$j=sGlyph,Image,w.png"),
    };
    EXPECT_EQ(
        ImagesNamedByGlyphLines(lines),
        QStringList({ QStringLiteral("x.png"), QStringLiteral("y.png"), QStringLiteral("w.png") }));
}

TEST(SkinWriter, SkinFolderThatLeavesTheFolderIsNotUsed)
{
    // Each value either climbs out of the folder, nests, or carries a drive prefix.
    for (const char *folder : { "../Outside", "a/b", "C:Evil", ".." }) {
        SCOPED_TRACE(folder);
        ModernSkinFixture fx;
        TModernSkinManager &m = fx.Manager();
        WriteImage(fx.WorkDir(), QStringLiteral("bg.png"));
        m.SetSkinFolder(QLatin1String(folder));
        QDir().mkpath(fx.Path(QStringLiteral("in")));
        const QString out = fx.Path(QStringLiteral("in/Safe.msf"));
        // The save ignores such a SkinFolder: it writes SkinFolder empty and copies the image into
        // in/Safe, the folder named after the file.
        m.SaveSkin(out, true);
        EXPECT_TRUE(ReadSkinFile(out).contains(QStringLiteral("SkinFolder=")));
        EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("in/Safe/bg.png"))));
        EXPECT_FALSE(QFileInfo::exists(fx.Path(QStringLiteral("Outside"))));
        // Nothing besides the file and its folder is made in "in", and nothing appears above it.
        EXPECT_EQ(
            QDir(fx.Path(QStringLiteral("in"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ QStringLiteral("Safe"), QStringLiteral("Safe.msf") }));
    }
}

TEST(SkinWriter, SavingIntoTheWorkFolderDoesNotCopyItIntoItself)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("bg.png"));
    // The skin file and its resource folder Inner lie inside the work folder. Copying the work
    // folder into Inner must not copy Inner into itself.
    const QString out = fx.WorkDir() + QStringLiteral("Inner.msf");
    m.SaveSkin(out, true);
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("Inner/bg.png")));
    EXPECT_FALSE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("Inner/Inner")));
}

TEST(SkinWriter, AFailedWriteRaisesAndLeavesWhatWasThere)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // The target name is taken by a folder with a file in it.
    const QString out = fx.Path(QStringLiteral("Taken.msf"));
    // Writing an image at out makes a folder with that name, with a file in it.
    WriteImage(out, QStringLiteral("inside.png"));
    // The write throws ESkinWriteError instead of failing silently, and the folder and its file
    // stay in place.
    EXPECT_THROW(m.SaveSkin(out, true), ESkinWriteError);
    EXPECT_TRUE(QFileInfo(out).isDir());
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/inside.png")));
}
