// Saving never loses a skin: a full disk, an image that cannot be copied or
// is missing, and symbolic links each leave the old skin file and resource
// folder exactly as they were, with a message that says what failed.

#include "FileSizeLimit.h"
#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/AtomicFile.h"
#include "core/FileServices.h"
#include "core/ProgramSettings.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using testsupport::FileSizeLimit;
using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::ReadBytes;
using testsupport::Snapshot;
using testsupport::WriteImage;

namespace {

// A picture whose PNG cannot be compressed: about 4 bytes a pixel.
void WriteNoise(const QString &folder, const QString &name, int side)
{
    // ARGB32 stores four bytes a pixel, so at side 64 the raw picture is 64 × 64 × 4 = 16384
    // bytes, and random pixels leave PNG little to squeeze out of that.
    QImage image(side, side, QImage::Format_ARGB32);
    // A fixed seed gives the same noise, and so the same file size, on every run, which keeps the
    // 8000-byte limit below reliably too small for it.
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate());
    // The fill is finished before writing, so the saved file holds the whole noise picture.
    testsupport::WritePng(folder, name, image);
}

// Marks the calling test skipped when FileSizeLimit cannot cap file sizes here; every full-disk
// test calls this first.
void RequireFileSizeLimit()
{
    if (!FileSizeLimit::Supported())
        GTEST_SKIP() << "no file-size limit on this system";
}

// A contact-list skin being edited whose window shows "bg.png" and whose
// description makes its file a few kilobytes long, and an older save of it
// in "out": the file "out/Skin.msf" and the resource folder "out/Skin".
class ModernSafeSave : public ::testing::Test
{
protected:
    // Owns the manager under test and the folders: the work folder that holds the images being
    // edited, and fx.Path for the "in", "out" and other folders the tests build.
    ModernSkinFixture fx;
    // Records every message box instead of showing it, so a test can check how many appeared and
    // of which type, or that none did.
    testsupport::ScriptedMessageBoxes boxes;

    // The two copies of bg.png differ in size, 5×5 in the work folder and 3×3 in "out/Skin", so
    // the width of out/Skin/bg.png shows which one a save left there. new.png exists only in the
    // work folder and keep.png only in the old output.
    void SetUp() override
    {
        TModernSkinManager &m = fx.Manager();
        WriteImage(fx.WorkDir(), QStringLiteral("bg.png"), 5, 5);
        WriteImage(fx.WorkDir(), QStringLiteral("new.png"));
        m.Window()->SetParametrsStruct(ImageState(QStringLiteral("bg.png")));
        // 4000 characters make the saved skin file over 4000 bytes: past the 2000-byte limit of
        // the full-disk test, while the small images stay under it.
        m.SetSkinDescription(QString(4000, u'd'));
        // The old file's bytes differ from anything a save writes, since a saved file starts with
        // "[Skin_Description_Section]".
        ASSERT_TRUE(testsupport::WriteFileBytes(Out(), "old skin\r\n"));
        WriteImage(fx.Path(QStringLiteral("out/Skin")), QStringLiteral("bg.png"), 3, 3);
        WriteImage(fx.Path(QStringLiteral("out/Skin")), QStringLiteral("keep.png"));
        // Taken after every file under "out" is in place, so any change a failed save makes there
        // shows up in ExpectOldSkinIntact.
        m_before = Snapshot(fx.Path(QStringLiteral("out")));
    }

    QString Out() const { return fx.Path(QStringLiteral("out/Skin.msf")); }

    // Saves and returns the message of the failure; empty when it saved.
    QString Save()
    {
        // Only ESkinWriteError is turned into a message; any other exception leaves Save and fails
        // the test.
        try {
            fx.Manager().SaveSkin(Out(), false);
        } catch (const ESkinWriteError &error) {
            return QString::fromStdString(error.what());
        }
        return QString();
    }

    // Compares the whole "out" tree, both names and contents, against m_before.
    void ExpectOldSkinIntact() { EXPECT_EQ(Snapshot(fx.Path(QStringLiteral("out"))), m_before); }

    // Tests that change "out" themselves before saving take this again, so the check is against
    // the state just before Save.
    QMap<QString, QByteArray> m_before;
};

} // namespace

// QSaveFile alone renames a short file over the old one when the disk fills
// up while its buffer is flushed (the small write) or while writing (the
// large one).
TEST(AtomicFile, AFullDiskLeavesTheOldFileAndNoTemporaryFile)
{
    RequireFileSizeLimit();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Settings.ops"));
    // Both sizes exceed the 1000-byte limit: 3000 bytes fail when the buffer is flushed, 200000
    // bytes while writing.
    for (const int size : { 3000, 200000 }) {
        SCOPED_TRACE(size);
        // Each round starts from the same three-byte file, so a failure in one round cannot hide
        // in the next.
        ASSERT_TRUE(testsupport::WriteFileBytes(file, "old"));
        QString error;
        {
            // The braces lift the limit before the checks, and before the write at the end of the
            // test.
            FileSizeLimit limit(1000);
            EXPECT_FALSE(WriteFileAtomically(file, QByteArray(size, 'x'), &error));
        }
        EXPECT_EQ(ReadBytes(file), QByteArray("old"));
        // The message names the file in native separators, which is the form shown to the user.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
        // Hidden entries are listed too, so a leftover temporary file beside Settings.ops would
        // make this fail.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList { QStringLiteral("Settings.ops") });
    }
    // With the limit gone the same kind of write succeeds, showing that the failures above came
    // from the limit.
    EXPECT_TRUE(WriteFileAtomically(file, QByteArray(3000, 'y')));
    EXPECT_EQ(ReadBytes(file), QByteArray(3000, 'y'));
}

TEST(AtomicFile, NothingIsReplacedBeforeCommit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(testsupport::WriteFileBytes(file, "old"));
    {
        TAtomicFile atomic(file);
        ASSERT_TRUE(atomic.Write("new"));
        // Write alone leaves the target as it was; only Commit puts the new bytes in place.
        EXPECT_EQ(ReadBytes(file), QByteArray("old"));
    } // dropped without Commit
    EXPECT_EQ(ReadBytes(file), QByteArray("old"));
    TAtomicFile atomic(file);
    // Commit with nothing written fails and does not empty the file.
    EXPECT_FALSE(atomic.Commit()); // nothing written yet
    ASSERT_TRUE(atomic.Write("new"));
    ASSERT_TRUE(atomic.Commit());
    EXPECT_EQ(ReadBytes(file), QByteArray("new"));
}

TEST(AtomicFile, TheSettingsFileSurvivesAFullDisk)
{
    RequireFileSizeLimit();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Settings.ops"));
    TProgramSettings settings;
    // Default settings fit under any limit the test sets later, so "before" is a complete file.
    ASSERT_TRUE(WriteProgramSettings(file, settings));
    const QByteArray before = ReadBytes(file);
    // 2000 characters push the settings file past the 1000-byte limit used below.
    settings.ToolBarIconsPack = QString(2000, u'p');
    QString error;
    {
        FileSizeLimit limit(1000);
        // The error text is filled in only on failure; the check below needs it to be non-empty.
        EXPECT_FALSE(WriteProgramSettings(file, settings, &error));
    }
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(error.isEmpty());
}

// Closing the editor on a full disk keeps the old settings and says so.
TEST(AtomicFile, TheEditorKeepsItsOldSettingsOnAFullDiskAndSaysSo)
{
    RequireFileSizeLimit();
    testsupport::MainFormFixture fx;
    TProgramSettings old;
    // The old settings are written with no limit, so the file on disk already exceeds 1000 bytes
    // before the form starts.
    old.ToolBarIconsPack = QString(3000, u'p');
    ASSERT_TRUE(WriteProgramSettings(fx.SettingsFile(), old));
    const QByteArray before = ReadBytes(fx.SettingsFile());
    fx.Start();
    {
        FileSizeLimit limit(1000);
        // Closing writes the settings; the limit makes that write fail while the form is closing.
        fx.Click(QStringLiteral("CloseButton"));
    }
    // The form still closes after the failed write instead of staying open.
    EXPECT_TRUE(fx.Form().Closed());
    EXPECT_EQ(ReadBytes(fx.SettingsFile()), before);
    // Exactly one box appears: an error naming Settings.ops, not a second message for the same
    // failure.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_TRUE(fx.Boxes().Last().Message.contains(QStringLiteral("Settings.ops")));
}

TEST_F(ModernSafeSave, AFullDiskWhileTheFileIsWrittenChangesNothing)
{
    RequireFileSizeLimit();
    QString error;
    {
        // The images fit, the 4 KB skin file does not.
        FileSizeLimit limit(2000);
        // With the 2000-byte limit the images still copy and the 4 KB skin file fails, so the
        // failure comes after the images are in place.
        error = Save();
    }
    EXPECT_TRUE(error.startsWith(MsgSkinNotSaved)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Skin.msf"))) << error.toStdString();
    ExpectOldSkinIntact();
}

TEST_F(ModernSafeSave, AFullDiskWhileAnImageIsCopiedChangesNothing)
{
    RequireFileSizeLimit();
    // This noise PNG is placed in the work folder beside the skin's images; the test expects its
    // copy, about 16 KB, to fail against the 8000-byte limit.
    WriteNoise(fx.WorkDir(), QStringLiteral("big.png"), 64);
    QString error;
    {
        FileSizeLimit limit(8000);
        error = Save();
    }
    EXPECT_TRUE(error.contains(MsgCannotCopyImage)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("big.png"))) << error.toStdString();
    ExpectOldSkinIntact();
}

TEST_F(ModernSafeSave, AnImageThatCannotBeReplacedChangesNothing)
{
    // A folder where the new image must go: every other image was already
    // in place when this one fails, and all of them go back.
    QDir().mkpath(fx.Path(QStringLiteral("out/Skin/new.png/inside")));
    // Taken again so the folder standing in for new.png counts as part of the old state that must
    // survive.
    m_before = Snapshot(fx.Path(QStringLiteral("out")));
    const QString error = Save();
    // The failure names the image that could not go in, and every other image must return to its
    // old bytes.
    EXPECT_TRUE(error.contains(QStringLiteral("new.png"))) << error.toStdString();
    ExpectOldSkinIntact();
}

// The image of a deleted object leaves the work folder only with a save that
// succeeds: after a failed one an undo still finds it.
TEST_F(ModernSafeSave, AFailedSaveKeepsTheImagesOfDeletedObjectsForAnUndo)
{
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("bar.png"));
    m.CreateObject(eiStatusBarBG, QString());
    m.StatusBarBG()->SetParametrsStruct(ImageState(QStringLiteral("bar.png")));
    // Destroying the object keeps bar.png in the work folder and only queues it for removal.
    m.DestroyObject(QStringLiteral("StatusBarBG"));
    ASSERT_EQ(m.DeferredRemovals(), QStringList { QStringLiteral("bar.png") });

    // A plain file in place of the resource folder makes the next save fail.
    QDir(fx.Path(QStringLiteral("out/Skin"))).removeRecursively();
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.Path(QStringLiteral("out/Skin")), "file"));
    EXPECT_TRUE(Save().startsWith(MsgSkinNotSaved));
    // After the failed save bar.png is still in the work folder and still queued, so an undo can
    // bring the object back with its image.
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("bar.png")));
    EXPECT_EQ(m.DeferredRemovals(), QStringList { QStringLiteral("bar.png") });

    // With the blocking file gone the save succeeds: only then does bar.png leave the work folder,
    // it is not copied to out/Skin, and the queue empties.
    QFile::remove(fx.Path(QStringLiteral("out/Skin")));
    EXPECT_EQ(Save(), QString());
    EXPECT_FALSE(QFileInfo::exists(fx.WorkDir() + QStringLiteral("bar.png")));
    EXPECT_FALSE(QFileInfo::exists(fx.Path(QStringLiteral("out/Skin/bar.png"))));
    EXPECT_TRUE(m.DeferredRemovals().isEmpty());
}

TEST_F(ModernSafeSave, AResourceFolderThatCannotBeMadeChangesNothing)
{
    // A file where the resource folder must go; a read-only folder below.
    QDir(fx.Path(QStringLiteral("out/Skin"))).removeRecursively();
    // The snapshot is taken after the folder is replaced by a file, so that file must survive the
    // save unchanged.
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.Path(QStringLiteral("out/Skin")), "file"));
    m_before = Snapshot(fx.Path(QStringLiteral("out")));
    const QString error = Save();
    // The failure names the folder that could not be made.
    EXPECT_TRUE(error.contains(MsgCannotCreateFolder)) << error.toStdString();
    ExpectOldSkinIntact();
}

TEST_F(ModernSafeSave, AReadOnlyResourceFolderChangesNothing)
{
    const QString folder = fx.Path(QStringLiteral("out/Skin"));
    // Read and execute only, so the folder can be listed but nothing can be created in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // When the folder still takes writes, such as for root, the permission is put back before
    // skipping, so the tree stays as it was.
    if (IsFolderWritable(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "read-only folders can be written here (running as root)";
    }
    const QString error = Save();
    // Write permission goes back right after Save, before any check runs.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(error.startsWith(MsgSkinNotSaved)) << error.toStdString();
    ExpectOldSkinIntact();
}

TEST_F(ModernSafeSave, AnImageTheSkinNamesMustBeThere)
{
    // gone.png is absent from the work folder, so the save must refuse before it touches "out".
    fx.Manager().Window()->SetParametrsStruct(ImageState(QStringLiteral("gone.png")));
    const QString error = Save();
    // MsgImageMissing must come immediately before the name, as the message is built.
    EXPECT_TRUE(error.contains(MsgImageMissing + QStringLiteral("gone.png")))
        << error.toStdString();
    ExpectOldSkinIntact();
}

TEST_F(ModernSafeSave, ASuccessfulSaveReplacesTheFileAndBringsTheImages)
{
    // An empty message means SaveSkin threw nothing.
    EXPECT_EQ(Save(), QString());
    EXPECT_TRUE(ReadBytes(Out()).startsWith("[Skin_Description_Section]"));
    // Width 5 is the work folder's bg.png, so the old 3×3 copy was replaced.
    EXPECT_EQ(QImage(fx.Path(QStringLiteral("out/Skin/bg.png"))).width(), 5);
    // keep.png, which the new skin does not name, stays; new.png is brought in.
    EXPECT_EQ(
        testsupport::FilesIn(fx.Path(QStringLiteral("out/Skin"))),
        QStringList(
            { QStringLiteral("bg.png"), QStringLiteral("keep.png"), QStringLiteral("new.png") }));
    // A successful save shows no message box.
    EXPECT_TRUE(boxes.Calls().isEmpty());
}

#if !defined(Q_OS_WIN)
// A linked image is never read through: the load leaves it out with a
// warning, and a save of a skin that names it fails with the old skin intact.
TEST(SkinLinks, AContactListImageLinkedOutsideIsNeitherCopiedNorSaved)
{
    ModernSkinFixture fx;
    testsupport::ScriptedMessageBoxes boxes;
    WriteImage(fx.Path(QStringLiteral("private")), QStringLiteral("secret.png"));
    WriteImage(fx.Path(QStringLiteral("in/Linked")), QStringLiteral("inside.png"));
    // bg.png in the skin's folder points at a file outside it, through an absolute target.
    ASSERT_TRUE(QFile::link(fx.Path(QStringLiteral("private/secret.png")),
                            fx.Path(QStringLiteral("in/Linked/bg.png"))));
    // A relative link from alias.png to inside.png in the same folder stays inside the skin's
    // folder.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("inside.png"), fx.Path(QStringLiteral("in/Linked/alias.png"))));
    testsupport::WriteSkinFile(
        fx.Path(QStringLiteral("in/Linked.msf")),
        { QStringLiteral("[ModernSkin]"),
          QStringLiteral("$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255"),
          QStringLiteral("@0=s$Window:Main,ID=Background") });
    const auto before = Snapshot(fx.Path(QStringLiteral("in")));
    TModernSkinManager &m = fx.Manager();
    // The load itself succeeds; only the outside link is left out, with one warning that names it.
    ASSERT_TRUE(m.LoadSkin(fx.Path(QStringLiteral("in/Linked.msf"))));
    ASSERT_EQ(boxes.Calls().size(), 1);
    EXPECT_EQ(boxes.Last().Type, mtWarning);
    EXPECT_TRUE(boxes.Last().Message.contains(QStringLiteral("bg.png")));
    // The link that stays inside the skin's folder is copied as the file.
    EXPECT_EQ(testsupport::FilesIn(m.QelWorkDir()),
              QStringList({ QStringLiteral("alias.png"), QStringLiteral("inside.png") }));
    // The link is copied as an ordinary file, so the work folder holds no link.
    EXPECT_FALSE(QFileInfo(m.QelWorkDir() + QStringLiteral("alias.png")).isSymLink());

    // Saving back in place and saving to a new folder both fail, because the window still names
    // bg.png.
    for (const QString &out : { fx.Path(QStringLiteral("in/Linked.msf")),
                                fx.Path(QStringLiteral("elsewhere/Linked.msf")) }) {
        SCOPED_TRACE(out.toStdString());
        // The target folder exists, so the save fails only because of the link.
        QDir().mkpath(QFileInfo(out).absolutePath());
        EXPECT_THROW(m.SaveSkin(out, false), ESkinWriteError);
    }
    // The load and both saves leave "in" untouched, and nothing is written under "elsewhere".
    EXPECT_EQ(Snapshot(fx.Path(QStringLiteral("in"))), before);
    EXPECT_TRUE(Snapshot(fx.Path(QStringLiteral("elsewhere"))).isEmpty());
}

TEST(SkinLinks, AResourceFolderThatIsALinkIsNotFollowed)
{
    ModernSkinFixture fx;
    testsupport::ScriptedMessageBoxes boxes;
    WriteImage(fx.Path(QStringLiteral("private")), QStringLiteral("secret.png"));
    QDir().mkpath(fx.Path(QStringLiteral("in")));
    // The resource folder in/Sk is itself a link to "private", where secret.png lives.
    ASSERT_TRUE(QFile::link(fx.Path(QStringLiteral("private")), fx.Path(QStringLiteral("in/Sk"))));
    testsupport::WriteSkinFile(fx.Path(QStringLiteral("in/Sk.msf")),
                               { QStringLiteral("[ModernSkin]") });
    TModernSkinManager &m = fx.Manager();
    // The result of the load is not checked; only what reaches the work folder and the message
    // matter.
    m.LoadSkin(fx.Path(QStringLiteral("in/Sk.msf")));
    EXPECT_FALSE(QFileInfo::exists(m.QelWorkDir() + QStringLiteral("secret.png")));
    ASSERT_FALSE(boxes.Calls().isEmpty());
    // The last message starts with MsgLinksNotCopied.
    EXPECT_TRUE(boxes.Last().Message.startsWith(MsgLinksNotCopied));
}

TEST_F(ModernSafeSave, AResourceFolderThatIsALinkIsNotWrittenThrough)
{
    // The real folder is removed so that a link to "private", which holds its own keep.png, takes
    // its place.
    QDir(fx.Path(QStringLiteral("out/Skin"))).removeRecursively();
    WriteImage(fx.Path(QStringLiteral("private")), QStringLiteral("keep.png"));
    ASSERT_TRUE(
        QFile::link(fx.Path(QStringLiteral("private")), fx.Path(QStringLiteral("out/Skin"))));
    m_before = Snapshot(fx.Path(QStringLiteral("out")));
    const auto privateBefore = Snapshot(fx.Path(QStringLiteral("private")));
    const QString error = Save();
    // The save refuses to make the resource folder through the link, and nothing in "private"
    // changes.
    EXPECT_TRUE(error.contains(MsgCannotCreateFolder)) << error.toStdString();
    ExpectOldSkinIntact();
    EXPECT_EQ(Snapshot(fx.Path(QStringLiteral("private"))), privateBefore);
}

TEST(SkinLinks, ATooltipPictureLinkedOutsideIsNeitherCopiedNorSaved)
{
    testsupport::ScriptedMessageBoxes boxes;
    QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/");
    WriteImage(dir + QStringLiteral("private"), QStringLiteral("secret.png"));
    QDir().mkpath(dir + QStringLiteral("skin"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("private/secret.png"),
                            dir + QStringLiteral("skin/back.png")));
    // The tooltip skin file is written in CP1251 lines; its background names the linked back.png.
    ASSERT_TRUE(WriteCp1251Lines(dir + QStringLiteral("skin/tip.tsf"),
                                 { QStringLiteral("[Background]"),
                                   QStringLiteral("Image=back.png"),
                                   QStringLiteral("[Other]") }));
    const auto before = Snapshot(dir + QStringLiteral("skin"));
    TTypperSkinManager tipper(400, 250, dir + QStringLiteral("work/"));
    // Loading succeeds with one warning, and back.png is not copied into the work folder.
    ASSERT_TRUE(tipper.LoadSkin(dir + QStringLiteral("skin/tip.tsf")));
    ASSERT_EQ(boxes.Calls().size(), 1);
    EXPECT_EQ(boxes.Last().Type, mtWarning);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("work/back.png")));
    QString error;
    // Saving the skin back fails, naming back.png, and the skin folder keeps its old bytes.
    EXPECT_FALSE(tipper.SaveSkin(dir + QStringLiteral("skin/tip.tsf"), false, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("back.png"))) << error.toStdString();
    EXPECT_EQ(Snapshot(dir + QStringLiteral("skin")), before);
}

#endif

TEST(TipperSafeSave, AFolderInPlaceOfTheFileIsNamedAsTheReason)
{
    QTemporaryDir root;
    TTypperSkinManager tipper(400, 250, root.filePath(QStringLiteral("work/")));
    const QString out = root.filePath(QStringLiteral("Tip.tsf"));
    // A folder stands at the path of the file to be written.
    QDir().mkpath(out);
    QString error;
    EXPECT_FALSE(tipper.SaveSkin(out, false, &error));
    // The message names the write failure with the native path and says the reason is a folder.
    EXPECT_TRUE(error.contains(MsgCannotWriteFile + QDir::toNativeSeparators(out)))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("folder"))) << error.toStdString();
    // The folder is left in place.
    EXPECT_TRUE(QFileInfo(out).isDir());
}

TEST(TipperSafeSave, AFullDiskLeavesTheOldFileAndFolder)
{
    RequireFileSizeLimit();
    QTemporaryDir root;
    const QString work = root.filePath(QStringLiteral("work/"));
    // The work folder's back.png is 6×6 and the old output's is 2×2, so the width after the last
    // save shows which one is there.
    WriteImage(work, QStringLiteral("back.png"), 6, 6);
    TTypperSkinManager tipper(400, 250, work);
    TTipperStruct background = tipper.GetBackgroundStruct();
    background.FileName = QStringLiteral("back.png");
    tipper.SetBackgroundStruct(background);
    // 3000 author characters push the tooltip file past the 1500-byte limit.
    tipper.SetAuthor(QString(3000, u'a'));
    const QString out = root.filePath(QStringLiteral("out/Tip.tsf"));
    ASSERT_TRUE(testsupport::WriteFileBytes(out, "[About]\r\nAuthor=Old\r\n[Other]\r\n"));
    WriteImage(root.filePath(QStringLiteral("out")), QStringLiteral("back.png"), 2, 2);
    const auto before = Snapshot(root.filePath(QStringLiteral("out")));
    QString error;
    {
        FileSizeLimit limit(1500);
        // The save reports failure through its result and error text rather than by throwing.
        EXPECT_FALSE(tipper.SaveSkin(out, false, &error));
    }
    EXPECT_TRUE(error.startsWith(MsgSkinNotSaved)) << error.toStdString();
    EXPECT_EQ(Snapshot(root.filePath(QStringLiteral("out"))), before);
    // With room on the disk the same save goes through.
    ASSERT_TRUE(tipper.SaveSkin(out, false, &error)) << error.toStdString();
    // Width 6 shows that the unlimited save replaced the old 2×2 image.
    EXPECT_EQ(QImage(root.filePath(QStringLiteral("out/back.png"))).width(), 6);
}

// tavrelle-cli resave on a disk that fills up: exit 1 with the reason, the
// old skin untouched (both kinds).
TEST(ResaveCli, AFullDiskExitsOneAndKeepsTheOldSkin)
{
    RequireFileSizeLimit();
    QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/");
    WriteImage(dir + QStringLiteral("Big"), QStringLiteral("bg.png"));
    testsupport::WriteSkinFile(
        dir + QStringLiteral("Big.msf"),
        { QStringLiteral("[Skin_Description_Section]"),
          QStringLiteral("Description=") + QString(6000, u'd'),
          QStringLiteral("[ModernSkin]"),
          QStringLiteral("$Window=sGlyph,Image,bg.png,StretchBoth,0,0,0,0,255"),
          QStringLiteral("@0=s$Window:Main,ID=Background") });
    // The tooltip skin goes through the same resave as the contact-list one; 6000 characters make
    // each file too long for the limit.
    ASSERT_TRUE(WriteCp1251Lines(dir + QStringLiteral("big.tsf"),
                                 { QStringLiteral("[About]"),
                                   QStringLiteral("Author=") + QString(6000, u'a'),
                                   QStringLiteral("[Other]") }));
    QDir().mkpath(dir + QStringLiteral("out"));
    // The same output folder serves both skins in turn; "before" is retaken each round, so the
    // first round's result is part of the second's old state.
    for (const char *name : { "Big.msf", "big.tsf" }) {
        SCOPED_TRACE(name);
        const QString out = dir + QStringLiteral("out/") + QLatin1String(name);
        ASSERT_TRUE(testsupport::WriteFileBytes(out, "old skin\r\n"));
        const auto before = Snapshot(dir + QStringLiteral("out"));
        QProcess cli;
        // Values are read up to 2047 characters: the files come to over 2 KB.
        FileSizeLimit::ApplyToChild(cli, 1500);
        cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelle-cli"),
                  { QStringLiteral("resave"), dir + QLatin1String(name), out });
        // The child gets up to two minutes before the test gives up on it.
        ASSERT_TRUE(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        // Exit code 1 with stderr naming the file is the failure the test expects; stderr is
        // printed when the code differs.
        EXPECT_EQ(cli.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(name))) << err.toStdString();
        EXPECT_EQ(Snapshot(dir + QStringLiteral("out")), before);
    }
}
