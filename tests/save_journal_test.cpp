// A save cut off at any moment, or two saves of one skin at once, never leave
// a mix of two skins, a missing image or leftovers: the journal of renames
// lets the next load or save finish what the dead process started, and the
// save lock keeps a second writer out.

#include "CliRunner.h"
#include "ModernSkinFixture.h"
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/Errors.h"
#include "core/SaveJournal.h"
#include "core/SkinSaveLock.h"
#include "i18n/LangConsts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::Snapshot;
using testsupport::WriteImage;

namespace {

QString FaultChild()
{
    // The helper program sits beside the test binary; SetUp asserts that it can be run.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/save_fault_child");
}

// A snapshot without the date line that every save writes anew.
QMap<QString, QByteArray> SkinSnapshot(const QString &folder)
{
    // Only .msf entries are trimmed; images and other files are compared whole.
    QMap<QString, QByteArray> entries = Snapshot(folder);
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (!entry.key().endsWith(QLatin1String(".msf")))
            continue;
        // Everything from ";Mod by " to the end is cut, including any lines after it. A file
        // without the marker, such as the old output, stays whole.
        const qsizetype date = entry.value().indexOf(";Mod by ");
        if (date >= 0)
            entry.value().truncate(date);
    }
    return entries;
}

class SaveJournal : public ::testing::Test
{
protected:
    ModernSkinFixture fx;
    testsupport::ScriptedMessageBoxes boxes;

    // skins/In.msf with three images in skins/Pics, and an older save of
    // another skin as out/Skin.msf with out/Pics: one image of the same name,
    // one of its own.
    void SetUp() override
    {
        // Without the helper every test here would fail in confusing ways, so the fixture stops at
        // once.
        ASSERT_TRUE(QFileInfo(FaultChild()).isExecutable()) << FaultChild().toStdString();
        TModernSkinManager &m = fx.Manager();
        WriteImage(fx.WorkDir(), QStringLiteral("a.png"), 6, 6);
        WriteImage(fx.WorkDir(), QStringLiteral("b.png"), 7, 7);
        WriteImage(fx.WorkDir(), QStringLiteral("c.png"), 9, 9);
        // Images are saved into a "Pics" folder beside the skin file, which the old output below
        // also uses.
        m.SetSkinFolder(QStringLiteral("Pics"));
        m.Window()->SetParametrsStruct(ImageState(QStringLiteral("a.png")));
        m.CreateObject(eiStatusBarBG, QString());
        m.StatusBarBG()->SetParametrsStruct(ImageState(QStringLiteral("b.png")));
        m.CreateObject(eiFrameBG, QString());
        m.FrameBG()->SetParametrsStruct(ImageState(QStringLiteral("c.png")));
        QDir().mkpath(fx.Path(QStringLiteral("skins")));
        // This writes skins/In.msf with Pics/a.png, b.png and c.png; the helper later resaves it
        // to "out".
        m.SaveSkin(Input(), true);
        MakeOldOutput();
        // The old state is taken with the date line cut, so it can be compared with a state after
        // a save.
        m_old = SkinSnapshot(OutFolder());
    }

    QString Input() const { return fx.Path(QStringLiteral("skins/In.msf")); }
    QString OutFolder() const { return fx.Path(QStringLiteral("out")); }
    QString Out() const { return fx.Path(QStringLiteral("out/Skin.msf")); }

    void MakeOldOutput()
    {
        // Removing the whole folder first also clears staging folders, journals and locks that a
        // cut run left, so every run starts from the same old skin.
        QDir(OutFolder()).removeRecursively();
        ASSERT_TRUE(
            testsupport::WriteFileBytes(Out(), "[Skin_Description_Section]\r\nName=old\r\n"));
        // a.png shares its name with the new skin's 6×6 image, while old.png is the old skin's
        // alone; a mixed result therefore shows up in either image.
        WriteImage(fx.Path(QStringLiteral("out/Pics")), QStringLiteral("a.png"), 3, 3);
        WriteImage(fx.Path(QStringLiteral("out/Pics")), QStringLiteral("old.png"), 4, 4);
    }

    // Runs the stoppable tavrelle-cli; its exit code (77: stopped) and output.
    testsupport::CliResult RunChild(const QStringList &args)
    {
        QProcess child;
        child.start(FaultChild(), args);
        testsupport::CliResult result;
        // On a timeout the default result is returned, which none of the callers accept as
        // success.
        if (!child.waitForFinished(60000))
            return result;
        // A crash counts as -1, so it can be told from a stop (77) and from a normal failure.
        result.Code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        result.Out = QString::fromUtf8(child.readAllStandardOutput());
        result.Err = QString::fromUtf8(child.readAllStandardError());
        return result;
    }

    // Runs `save` cut off at each of its steps in turn, each time after
    // `reset` put the old skin back, and lets the next load finish what the
    // cut left: how often the old skin and how often the saved one came out
    // (anything else fails), and what the cut runs printed.
    struct TCuts
    {
        // Counts of cut runs after which recovery left the old skin, and after which it left the
        // saved one.
        int Olds = 0;
        int News = 0;
        QString Out;
    };
    TCuts CutAtEveryStep(const QStringList &save,
                         const std::function<void()> &reset,
                         const QMap<QString, QByteArray> &old,
                         const QMap<QString, QByteArray> &saved)
    {
        TCuts cuts;
        // Step 1 cuts before the first step. The first step number the save finishes before
        // reaching ends the loop, since the child then exits with 0.
        for (int step = 1; step < 100; ++step) {
            reset();
            const testsupport::CliResult cut = RunChild(
                QStringList { QStringLiteral("--stop-at"), QString::number(step) } + save);
            if (cut.Code == 0)
                return cuts; // the save has fewer steps
            // Any exit other than the stop code means the cut run failed in some other way.
            EXPECT_EQ(cut.Code, 77) << cut.Err.toStdString();
            cuts.Out += cut.Out;
            QString error;
            // Recovery runs as it would before the next load, and must succeed at every cut.
            EXPECT_TRUE(RecoverSkinBeforeLoad(Out(), &error)) << error.toStdString();
            const QMap<QString, QByteArray> now = SkinSnapshot(OutFolder());
            // A recovered state equal to neither snapshot is reported as a mix with the file names
            // found.
            if (now == old)
                ++cuts.Olds;
            else if (now == saved)
                ++cuts.News;
            else
                ADD_FAILURE() << "a mix after " << cut.Out.toStdString() << ": "
                              << QStringList(now.keys()).join(u' ').toStdString();
        }
        // Reached only when 99 cuts all stopped the save.
        ADD_FAILURE() << "the save never ended";
        return cuts;
    }

    QMap<QString, QByteArray> m_old;
};

} // namespace

TEST_F(SaveJournal, ASaveKilledAtAnyStepLeavesTheOldOrTheNewSkinAndNoLeftovers)
{
    const QStringList resave { QStringLiteral("resave"), Input(), Out() };
    // A whole run first gives the saved state each cut run is compared with.
    testsupport::CliResult whole = RunChild(resave);
    ASSERT_EQ(whole.Code, 0) << whole.Err.toStdString();
    const QMap<QString, QByteArray> saved = SkinSnapshot(OutFolder());
    // If the saved state equalled the old one, the counts below would prove nothing.
    ASSERT_NE(saved, m_old);
    const TCuts cuts = CutAtEveryStep(
        resave, [this] { MakeOldOutput(); }, m_old, saved);
    // Cut before the journal, the old skin stays; after it, the new one is completed.
    EXPECT_GE(cuts.Olds, 5);
    EXPECT_GE(cuts.News, 5);
}

// A save whose images are all in place already makes one rename, the skin
// file's: cut off anywhere, it too leaves the old or the new skin whole.
TEST_F(SaveJournal, ASaveOfTheSkinFileAloneKilledAtAnyStepLeavesOneSkin)
{
    const QStringList resave { QStringLiteral("resave"), Input(), Out() };
    // After this full save the images in out/Pics already match the new skin; only Skin.msf is
    // reset to old text below.
    ASSERT_EQ(RunChild(resave).Code, 0);
    const QMap<QString, QByteArray> saved = SkinSnapshot(OutFolder());
    const QByteArray oldText = "[Skin_Description_Section]\r\nName=old\r\n";
    ASSERT_TRUE(testsupport::WriteFileBytes(Out(), oldText));
    const QMap<QString, QByteArray> old = SkinSnapshot(OutFolder());
    const TCuts cuts = CutAtEveryStep(
        resave, [&] { ASSERT_TRUE(testsupport::WriteFileBytes(Out(), oldText)); }, old, saved);
    // With one rename only, no cut run prints a step mentioning the journal.
    EXPECT_FALSE(cuts.Out.contains(QLatin1String(" journal"))) << cuts.Out.toStdString();
    EXPECT_GE(cuts.Olds, 3);
    EXPECT_GE(cuts.News, 1);
}

TEST_F(SaveJournal, TheEditorsLoadFinishesAnInterruptedSave)
{
    // Stopped right after the journal was written: nothing is in place yet.
    for (int step = 1; step < 40; ++step) {
        // Each pass puts the old output back, then stops one step later; the first pass whose
        // output mentions " journal" leaves that state on disk.
        MakeOldOutput();
        const testsupport::CliResult cut = RunChild({ QStringLiteral("--stop-at"),
                                                      QString::number(step),
                                                      QStringLiteral("resave"),
                                                      Input(),
                                                      Out() });
        ASSERT_EQ(cut.Code, 77);
        if (cut.Out.contains(QLatin1String(" journal")))
            break;
    }
    // The journal is on disk when the editor loads.
    ASSERT_TRUE(QFileInfo::exists(TSaveJournal::PathFor(Out())));
    TModernSkinManager &m = fx.NewManager();
    // A fresh manager's load first completes the save the journal describes, then reads the new
    // skin.
    ASSERT_TRUE(m.LoadSkin(Out()));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, QStringLiteral("a.png"));
    EXPECT_FALSE(QFileInfo::exists(TSaveJournal::PathFor(Out())));
    const QStringList leftovers
        = QDir(OutFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Hidden entries are listed too, so a leftover staging folder, journal or lock would show.
    EXPECT_EQ(leftovers, (QStringList { QStringLiteral("Pics"), QStringLiteral("Skin.msf") }));
    // c.png belongs only to the new skin, so its presence shows the renames were finished.
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("out/Pics/c.png"))));
}

TEST_F(SaveJournal, ASecondSaveOfTheSameSkinWaitsThenFailsWithoutMixing)
{
    // The first save holds its lock for five seconds; the second waits three.
    QProcess first;
    // The first process stops at step 1 holding the save lock.
    first.start(FaultChild(),
                { QStringLiteral("--pause-at"),
                  QStringLiteral("1"),
                  QStringLiteral("resave"),
                  Input(),
                  Out() });
    ASSERT_TRUE(first.waitForStarted());
    // Waits until the child prints "paused", so the lock is certainly held before the second save
    // starts.
    while (!first.readAllStandardOutput().contains("paused"))
        ASSERT_TRUE(first.waitForReadyRead(30000));

    const QString other = fx.Path(QStringLiteral("skins/Other.msf"));
    // A copy is saved from a different source to the same target.
    ASSERT_TRUE(QFile::copy(Input(), other));
    const testsupport::CliResult second
        = testsupport::RunCli({ QStringLiteral("resave"), other, Out() });
    // The second save exits with 1, giving the reason and the skin's file name.
    EXPECT_EQ(second.Code, 1);
    EXPECT_TRUE(second.Err.contains(QStringLiteral("Another program is saving this skin")))
        << second.Err.toStdString();
    EXPECT_TRUE(second.Err.contains(QStringLiteral("Skin.msf"))) << second.Err.toStdString();

    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    // Once the first save ends its lock file is gone, and its images are in place.
    EXPECT_FALSE(QFileInfo::exists(TSkinSaveLock::PathFor(Out())));
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("out/Pics/c.png"))));
}

namespace {

// Global because the hook is a plain function that receives only the step name.
QString g_stageParent;

// Takes the staged skin file away once the first image is in place, so that
// the commit fails half-way.
void LoseTheStagedSkinFile(const char *step)
{
    // Acts only at the "moved-in" step, once an image is already in place.
    if (qstrcmp(step, "moved-in") != 0)
        return;
    // Deletes skin.new in every hidden staging folder under "out", so the skin file's rename has
    // nothing to move.
    for (const QString &stage :
         QDir(g_stageParent)
             .entryList({ QStringLiteral(".tavrelle-save-*") }, QDir::Dirs | QDir::Hidden))
        QFile::remove(g_stageParent + u'/' + stage + QStringLiteral("/skin.new"));
}

} // namespace

TEST_F(SaveJournal, ACommitThatFailsHalfWayTakesEveryRenameBack)
{
    g_stageParent = OutFolder();
    // The hook is set on the manager's own save in this process, not in a child.
    SetSaveStepHook(LoseTheStagedSkinFile);
    QString error;
    try {
        fx.Manager().SaveSkin(Out(), false);
    } catch (const ESkinWriteError &e) {
        error = QString::fromStdString(e.what());
    }
    // The hook is cleared before the checks so no later save in this process sees it.
    SetSaveStepHook(nullptr);
    EXPECT_TRUE(error.startsWith(MsgSkinNotSaved)) << error.toStdString();
    const QMap<QString, QByteArray> now = SkinSnapshot(OutFolder());
    // Every rename made before the failure is taken back: the state equals the old skin exactly.
    EXPECT_TRUE(now == m_old) << QStringList(now.keys()).join(u' ').toStdString();
}

TEST_F(SaveJournal, StagingFoldersOfOlderVersionsAreNeitherLoadedNorKept)
{
    // A staging folder left beside the skin's images, holding an image of its own.
    const QString old = fx.Path(QStringLiteral("skins/Pics/.tavrelle-save-Ab12Cd"));
    WriteImage(old, QStringLiteral("stale.png"));
    TModernSkinManager &m = fx.NewManager();
    ASSERT_TRUE(m.LoadSkin(Input()));
    // The load does not copy the staging folder into the work folder.
    EXPECT_FALSE(QFileInfo::exists(m.QelWorkDir() + QStringLiteral(".tavrelle-save-Ab12Cd")));
    m.SaveSkin(Input(), false);
    // Saving in place removes the stale folder but keeps the skin's own images.
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("skins/Pics/a.png"))));
}

TEST(SaveJournalFile, OnlyAJournalWhosePathsStayInTheSkinsFolderIsRead)
{
    // Decode works on bytes alone, so this path never needs to exist.
    const QString skin = QStringLiteral("/x/Skin.msf");
    const QString stage = SaveStagePrefix(skin) + QStringLiteral("abcdef");
    TSaveJournal journal;
    journal.Stage = stage;
    journal.CreatedFolders = { QStringLiteral("Pics") };
    // Names with a space and "%" show that Encode escapes them: the cases below search for
    // "a%20b%25.png".
    journal.Moves = { { stage + QStringLiteral("/new/a b%.png"),
                        QStringLiteral("Pics/a b%.png"),
                        stage + QStringLiteral("/old/a b%.png"),
                        true },
                      { stage + QStringLiteral("/skin.new"),
                        QStringLiteral("Skin.msf"),
                        stage + QStringLiteral("/skin.old"),
                        false } };
    TSaveJournal read;
    // A journal round-trips through Encode and Decode with its moves and their fields.
    ASSERT_TRUE(TSaveJournal::Decode(journal.Encode(), skin, read));
    EXPECT_EQ(read.Moves.size(), 2);
    EXPECT_EQ(read.Moves[0].Target, QStringLiteral("Pics/a b%.png"));
    EXPECT_TRUE(read.Moves[0].HadOld);
    // Undo is false here: it was left unset.
    EXPECT_FALSE(read.Undo);

    const QByteArray good = journal.Encode();
    // Each case changes one thing about a good journal: a target outside the skin folder, an
    // absolute or climbing path, a created folder with "..", a source outside the stage, a stage
    // not from SaveStagePrefix, a missing "end", an unknown mode word, a changed move count, a
    // cut-off journal, and an empty one. Decode must refuse every one.
    const QByteArray cases[] = {
        QByteArray(good).replace("Pics/a%20b%25.png", "../elsewhere.png"),
        QByteArray(good).replace("Pics/a%20b%25.png", "/etc/passwd"),
        QByteArray(good).replace("Pics/a%20b%25.png", "Pics/../../up.png"),
        QByteArray(good).replace("folder Pics", "folder ../Pics"),
        QByteArray(good).replace((stage + "/new/a%20b%25.png").toUtf8(), "elsewhere/a.png"),
        QByteArray(good).replace(("stage " + stage).toUtf8(), "stage .tavrelle-save-0000-abc"),
        QByteArray(good).replace("end\n", ""),
        QByteArray(good).replace("commit", "maybe"),
        QByteArray(good).replace("move 1", "move 2"),
        good.left(good.size() / 2),
        QByteArray(),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(TSaveJournal::Decode(bytes, skin, read)) << bytes.toStdString();
}

TEST(SaveJournalFile, APlantedJournalMovesNothingAndGoes)
{
    QTemporaryDir temp;
    const QString skin = temp.filePath(QStringLiteral("skin/Skin.msf"));
    ASSERT_TRUE(testsupport::WriteFileBytes(skin, "skin"));
    ASSERT_TRUE(testsupport::WriteFileBytes(temp.filePath(QStringLiteral("outside.txt")), "mine"));
    // A journal in commit mode whose only move names a file outside the skin's folder.
    const QByteArray planted = "tavrelle-save-journal 1\ncommit\nstage "
        + SaveStagePrefix(skin).toUtf8()
        + "x\nmove 0 ../outside.txt Skin.msf ../outside.txt\nend\n";
    ASSERT_TRUE(testsupport::WriteFileBytes(TSaveJournal::PathFor(skin), planted));
    QString error;
    // Recovery reports success, moves neither file, and deletes the journal.
    EXPECT_TRUE(RecoverSkinBeforeLoad(skin, &error));
    EXPECT_EQ(testsupport::ReadFileBytes(skin), "skin");
    EXPECT_EQ(testsupport::ReadFileBytes(temp.filePath(QStringLiteral("outside.txt"))), "mine");
    EXPECT_FALSE(QFileInfo::exists(TSaveJournal::PathFor(skin)));
}
