/*
 * Checks how program settings are stored and where they live. Settings.ops is read and written as
 * CP1251 text with CRLF lines, through ReadProgramSettings and WriteProgramSettings, with defaults
 * for missing or unreadable values. The location tests show how DecideSettingsLocations picks
 * between a portable layout beside the program and per-user folders, and how TakeOverOldSettings
 * copies a read-only file into the user folder once. Further tests cover emptying and removing the
 * work folder, rejecting unsafe work paths, choosing a skin loader from a file extension, keeping
 * the built-in image key and choosing the language on a first start.
 */
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to no
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SettingsText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

TProgramSettings ReadFromLines(const QTemporaryDir &dir, const QStringList &lines)
{
    const QString fileName = dir.filePath(u"Settings.ops"_s);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(WriteCp1251Lines(fileName, lines));
    return ReadProgramSettings(fileName);
}

} // namespace

// A run without a settings file followed by a normal close.
TEST(Settings, FirstRunWritesEveryDefaultInOrder)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"Settings.ops"_s);

    // Reading a file that does not exist yields the defaults, which are then copied into the
    // program's global state.
    ApplySettingsToProgramState(ReadProgramSettings(fileName));
    EXPECT_EQ(GraphEditorPath, DefaultGraphEditorPath());
    EXPECT_TRUE(ShowPropsDialog);
    EXPECT_TRUE(OfferPreview);
    EXPECT_EQ(CurrentLanguage, u"Русский"_s);
    ASSERT_TRUE(WriteProgramSettings(fileName, SettingsFromProgramState()));

    const QString expected = SettingsText({
        u"[Main]"_s,
        u"Graphic Editor="_s + DefaultGraphEditorPath(),
        u"Skin name=Standart QEL"_s,
        u"Language=Русский"_s,
        u"High Render=0"_s,
        u"Show P.D.=1"_s,
        u"QCPV=1"_s,
        u"[Modern]"_s,
        u"Render Icons=0"_s,
        u"Tool Bar Icons Pack=QEL Standart icons"_s,
        u"[Tipper]"_s,
        u"AvatarSize=64"_s,
        u"ShowIcons=1"_s,
    });
    // The file is compared byte for byte after CP1251 encoding, so the Cyrillic language name must
    // come out as single-byte text, in this section and key order.
    EXPECT_EQ(FileBytes(fileName), EncodeCp1251(expected));
}

TEST(Settings, ChangedSettingsSurviveAWriteAndARead)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"Settings.ops"_s);
    TProgramSettings changed;
    changed.GraphicEditor = u"C:\\Tools\\Paint Shop\\psp.exe"_s;
    changed.SkinName = u"Office 2007"_s;
    changed.Language = u"Беларуская"_s;
    changed.HighRender = true;
    changed.ShowPD = false;
    changed.QCPV = false;
    changed.RenderIcons = true;
    changed.ToolBarIconsPack = u"C:\\Icons\\pack.dll"_s;
    changed.AvatarSize = 42;
    changed.ShowIcons = false;
    ASSERT_TRUE(WriteProgramSettings(fileName, changed));

    const TProgramSettings read = ReadProgramSettings(fileName);
    EXPECT_EQ(read.GraphicEditor, changed.GraphicEditor);
    EXPECT_EQ(read.SkinName, changed.SkinName);
    EXPECT_EQ(read.Language, changed.Language);
    EXPECT_TRUE(read.HighRender);
    // Only HighRender was set, yet TipperHighRender also reads back true: the one stored key feeds
    // both.
    EXPECT_TRUE(read.TipperHighRender);
    EXPECT_FALSE(read.ShowPD);
    EXPECT_FALSE(read.QCPV);
    EXPECT_TRUE(read.RenderIcons);
    EXPECT_EQ(read.ToolBarIconsPack, changed.ToolBarIconsPack);
    EXPECT_EQ(read.AvatarSize, 42);
    EXPECT_FALSE(read.ShowIcons);

    // Writing again replaces the values in place and keeps foreign lines.
    QStringList lines = SplitLines(DecodeText(FileBytes(fileName)));
    // A foreign comment is inserted just after "[Main]". Rewriting must leave it in place and must
    // not add a second [Main] section, so values are replaced where they stand rather than
    // appended.
    lines.insert(1, u"; kept comment"_s);
    ASSERT_TRUE(WriteCp1251Lines(fileName, lines));
    ASSERT_TRUE(WriteProgramSettings(fileName, TProgramSettings()));
    const QStringList rewritten = SplitLines(DecodeText(FileBytes(fileName)));
    EXPECT_EQ(rewritten.at(1), u"; kept comment"_s);
    EXPECT_EQ(rewritten.count(u"[Main]"_s), 1);
    EXPECT_EQ(ReadProgramSettings(fileName).Language, u"Русский"_s);
}

TEST(Settings, ValuesAreReadByTheirRules)
{
    QTemporaryDir dir;
    // The lower-case "[main]" and "graphic editor" are still found. "2" counts as true, while
    // "yes" and "abc" are not numbers and fall back to their defaults.
    const TProgramSettings read = ReadFromLines(dir,
                                                {u"[main]"_s,
                                                 u"graphic editor=mspaint"_s,
                                                 u"High Render=1"_s,
                                                 u"Show P.D.=2"_s,
                                                 u"QCPV=yes"_s,
                                                 u"[Tipper]"_s,
                                                 u"AvatarSize=abc"_s,
                                                 u"ShowIcons=0"_s});
    EXPECT_EQ(read.GraphicEditor, u"mspaint"_s);
    EXPECT_TRUE(read.HighRender);       // both managers take the fast sampling
    EXPECT_TRUE(read.TipperHighRender);
    EXPECT_TRUE(read.ShowPD);           // any non-zero number is true
    EXPECT_TRUE(read.QCPV);             // not a number: the default
    EXPECT_EQ(read.AvatarSize, 64);     // not a number: the default
    EXPECT_FALSE(read.ShowIcons);
    EXPECT_EQ(read.SkinName, u"Standart QEL"_s); // missing: the default
    EXPECT_EQ(read.ToolBarIconsPack, u"QEL Standart icons"_s);
}

TEST(Settings, OnlyTheExactMspaintMeansTheSystemPaint)
{
    // Only the upper-case "MSPAINT" maps to the default editor path; any other spelling, or a real
    // path, is kept as written.
    EXPECT_EQ(GraphEditorPathFromSetting(u"MSPAINT"_s), DefaultGraphEditorPath());
    EXPECT_EQ(GraphEditorPathFromSetting(u"mspaint"_s), u"mspaint"_s);
    EXPECT_EQ(GraphEditorPathFromSetting(u"/usr/bin/gimp"_s), u"/usr/bin/gimp"_s);
}

TEST(Settings, PortableProgramKeepsItsFilesBesideIt)
{
    QTemporaryDir program;
    // A writable temporary folder with nothing else in it makes the program portable.
    const TSettingsLocations locations = DecideSettingsLocations(program.path());
    EXPECT_TRUE(locations.Portable);
    EXPECT_EQ(locations.SettingsFile, program.path() + u"/Settings.ops"_s);
    EXPECT_EQ(locations.WorkDir, program.path() + u"/WorkDir/"_s);
    // The folder must be empty afterwards, so any probe file used to test writability is removed
    // again.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList()); // the write test leaves nothing behind
}

namespace {

void ExpectPerUserLocations(const QString &programDir)
{
    // Qt's test mode points the standard locations at test folders, so the user's real
    // configuration is not touched.
    QStandardPaths::setTestModeEnabled(true);
    const TSettingsLocations locations = DecideSettingsLocations(programDir);
    EXPECT_FALSE(locations.Portable);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_EQ(locations.SettingsFile, config + u"/Settings.ops"_s);
    EXPECT_EQ(locations.WorkDir, data + u"/WorkDir/"_s);

    // Both places work: the settings are kept and the work folder is made.
    ASSERT_TRUE(WriteProgramSettings(locations.SettingsFile, TProgramSettings()));
    EXPECT_TRUE(QFileInfo::exists(locations.SettingsFile));
    ASSERT_TRUE(PrepareWorkDir(locations.WorkDir));
    EXPECT_TRUE(QFileInfo(locations.WorkDir).isDir());
    EXPECT_TRUE(RemoveWorkDir(locations.WorkDir));
    // Cleans up and leaves test mode, since the standard-path mode is global state shared with
    // later tests.
    QFile::remove(locations.SettingsFile);
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace

TEST(Settings, InstalledProgramFallsBackToPerUserFolders)
{
    // A program folder below a plain file can never be written.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No folder can be created below a plain file, so "file/program" is a program folder that can
    // never be written.
    ExpectPerUserLocations(dir.filePath(u"file/program"_s));
}

TEST(Settings, ReadOnlyProgramFolderFallsBackToPerUserFolders)
{
#ifdef Q_OS_UNIX
    // The superuser can write into read-only folders, so the fallback cannot be reached and the
    // test is skipped.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
#endif
    QTemporaryDir program;
    QFile::setPermissions(program.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    if (QFileInfo(program.path()).isWritable())
        GTEST_SKIP() << "this file system ignores the read-only flag";
    ExpectPerUserLocations(program.path());
    // Gives write permission back so that QTemporaryDir can delete the folder.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

// A program folder laid out as the install rules lay it out: "bin/" beside
// "share/tavrelle/" with the data in it.
QString MakeInstalledTree(const QTemporaryDir &root)
{
    // The "Lang" folder under share/tavrelle is what marks the data of the installed tree.
    QDir(root.path()).mkpath(u"share/tavrelle/Lang"_s);
    QDir(root.path()).mkpath(u"bin"_s);
    return root.filePath(u"bin"_s);
}

void WriteSettingsBeside(const QString &programDir, const QByteArray &bytes, bool readOnly)
{
    QFile file(programDir + u"/Settings.ops"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (readOnly)
        file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

TEST(AppPaths, DataIsFoundBesideTheProgramOrInTheInstalledTree)
{
    QTemporaryDir build;
    QDir(build.path()).mkpath(u"Resource"_s);
    // A "Resource" folder beside the program is enough to treat the program folder as the data
    // folder.
    EXPECT_EQ(DataDirOf(build.path()), build.path() + u"/"_s);
    EXPECT_FALSE(IsInstalledLayout(build.path()));

    QTemporaryDir installed;
    const QString bin = MakeInstalledTree(installed);
    EXPECT_EQ(DataDirOf(bin), installed.path() + u"/share/tavrelle/"_s);
    EXPECT_TRUE(IsInstalledLayout(bin));

    // Data beside the program wins over an installed tree next to it.
    QDir(bin).mkpath(u"Lang"_s);
    // Adding "Lang" beside bin makes bin itself the data folder, even with share/tavrelle next to
    // it.
    EXPECT_EQ(DataDirOf(bin + u"/"_s), bin + u"/"_s);

    QTemporaryDir bare;
    EXPECT_EQ(DataDirOf(bare.path()), bare.path() + u"/"_s);
    EXPECT_FALSE(IsInstalledLayout(bare.path()));
}

TEST(AppPaths, InstalledProgramWritesNothingBesideItEvenWhenItCould)
{
    QTemporaryDir installed;
    const QString bin = MakeInstalledTree(installed);
    QStandardPaths::setTestModeEnabled(true);
    const TSettingsLocations locations = DecideSettingsLocations(bin);
    EXPECT_FALSE(locations.Portable);
    EXPECT_EQ(QFileInfo(locations.SettingsFile).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // Although bin is writable, an installed layout without its own settings file goes per-user
    // without creating even a probe file.
    EXPECT_EQ(Entries(bin), QStringList()); // not even a write test
    QStandardPaths::setTestModeEnabled(false);
}

TEST(AppPaths, WritableSettingsBesideAnInstalledProgramMakeItPortable)
{
    QTemporaryDir installed;
    const QString bin = MakeInstalledTree(installed);
    WriteSettingsBeside(bin, "[Main]\r\n", false);
    // A writable settings file beside the program overrides the installed layout and makes the
    // program portable.
    const TSettingsLocations locations = DecideSettingsLocations(bin);
    EXPECT_TRUE(locations.Portable);
    EXPECT_EQ(locations.SettingsFile, bin + u"/Settings.ops"_s);
    EXPECT_EQ(locations.WorkDir, bin + u"/WorkDir/"_s);
    EXPECT_FALSE(TakeOverOldSettings(bin, locations)); // nothing to take over
}

// A read-only "Settings.ops" beside the program, in an installed tree and in
// a writable folder of its own: either way the settings move to the user's
// configuration folder, once.
TEST(AppPaths, ReadOnlySettingsBesideTheProgramAreTakenOverOnce)
{
    for (const bool installedLayout : {true, false}) {
        SCOPED_TRACE(installedLayout ? "installed tree" : "program folder of its own");
        QTemporaryDir root;
        const QString bin = installedLayout ? MakeInstalledTree(root) : root.path();
        WriteSettingsBeside(bin, "[Main]\r\nLanguage=English\r\n", true);

        QStandardPaths::setTestModeEnabled(true);
        const TSettingsLocations locations = DecideSettingsLocations(bin);
        EXPECT_FALSE(locations.Portable);
        // Removes any user file left over so that the take-over below has something to copy into.
        QFile::remove(locations.SettingsFile);

        ASSERT_TRUE(TakeOverOldSettings(bin, locations));
        EXPECT_EQ(FileBytes(locations.SettingsFile), "[Main]\r\nLanguage=English\r\n");
        EXPECT_TRUE(WriteProgramSettings(locations.SettingsFile, TProgramSettings()));
        const QByteArray written = FileBytes(locations.SettingsFile);

        // The next start keeps what the user's own file holds now.
        EXPECT_FALSE(TakeOverOldSettings(bin, locations));
        EXPECT_EQ(FileBytes(locations.SettingsFile), written);
        EXPECT_EQ(FileBytes(bin + u"/Settings.ops"_s), "[Main]\r\nLanguage=English\r\n");

        QFile::remove(locations.SettingsFile);
        QStandardPaths::setTestModeEnabled(false);
        // Restores write permission so the temporary folder can be removed.
        QFile::setPermissions(bin + u"/Settings.ops"_s, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(Settings, WorkFolderIsEmptiedAndMadeAgain)
{
    QTemporaryDir dir;
    const QString workDir = dir.filePath(u"Program/WorkDir/"_s);
    // The parent "Program" folder does not exist yet; PrepareWorkDir creates the whole path.
    ASSERT_TRUE(PrepareWorkDir(workDir)); // missing parents are made
    QDir(workDir).mkpath(u"OldSkin/Sub"_s);
    QFile leftover(workDir + u"OldSkin/Sub/left.png"_s);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QFile readOnly(workDir + u"locked.png"_s);
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.close();
    // The read-only file and the nested folders must still be cleared by the second
    // PrepareWorkDir.
    readOnly.setPermissions(QFile::ReadOwner);

    ASSERT_TRUE(PrepareWorkDir(workDir));
    EXPECT_TRUE(QFileInfo(workDir).isDir());
    EXPECT_TRUE(QDir(workDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    EXPECT_TRUE(RemoveWorkDir(workDir));
    EXPECT_FALSE(QFileInfo::exists(workDir));
    // RemoveWorkDir deletes only the work folder itself, not its parent.
    EXPECT_TRUE(QFileInfo(dir.filePath(u"Program"_s)).isDir()); // only the work folder goes
}

TEST(Settings, WorkFolderRefusesUnsafePaths)
{
    EXPECT_FALSE(IsSafeWorkDir(QString()));
    EXPECT_FALSE(IsSafeWorkDir(u"  "_s));
    EXPECT_FALSE(IsSafeWorkDir(QDir::rootPath()));
    EXPECT_FALSE(IsSafeWorkDir(QDir::homePath() + u"/"_s));
    // "/sub/.." resolves to the home folder, so the path is refused like home itself; a subfolder
    // of home is accepted.
    EXPECT_FALSE(IsSafeWorkDir(QDir::homePath() + u"/sub/.."_s));
    EXPECT_TRUE(IsSafeWorkDir(QDir::homePath() + u"/WorkDir/"_s));
    EXPECT_FALSE(PrepareWorkDir(QString()));
}

TEST(Settings, CommandLineExtensionChoosesTheLoader)
{
    const struct
    {
        QString Argument;
        TSkinFileKind Kind;
    } cases[] = {
        {u"C:\\Skins\\Blue.MsF"_s, TSkinFileKind::Modern},
        {u"/home/u/skins/blue.msf"_s, TSkinFileKind::Modern},
        {u"tip.Tsf"_s, TSkinFileKind::Tipper},
        {u"blue.msf.bak"_s, TSkinFileKind::None},
        {u"C:\\Skins\\Blue"_s, TSkinFileKind::None},
        {u"C:\\my.skins\\Blue"_s, TSkinFileKind::None}, // a dot in a folder name
        {u".msf"_s, TSkinFileKind::Modern},
        {u"blue.ms"_s, TSkinFileKind::None},
        {QString(), TSkinFileKind::None},
    };
    // Only the extension of the last path component counts, compared without case: ".msf" means
    // Modern and ".tsf" means Tipper. A dot in a folder name, a trailing ".bak" or an empty
    // argument gives None.
    for (const auto &c : cases)
        EXPECT_EQ(SkinKindOfArgument(c.Argument), c.Kind) << c.Argument.toStdString();
}

// The built-in image of contact-list skins: a key of its own in [Modern].
TEST(Settings, TheBuiltinImageIsKeptOnceSet)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"Settings.ops"_s);
    ASSERT_TRUE(WriteProgramSettings(fileName, TProgramSettings()));
    // Writing the defaults leaves out the built-in image key entirely.
    EXPECT_FALSE(TIniFile(fileName).ValueExists(u"Modern"_s, u"Built-in Image"_s));

    TProgramSettings chosen;
    chosen.BuiltinImage = u"/skins/builtin/back.tga"_s;
    ASSERT_TRUE(WriteProgramSettings(fileName, chosen));
    EXPECT_EQ(ReadProgramSettings(fileName).BuiltinImage, chosen.BuiltinImage);
    // Cleared again, the key stays with an empty value.
    ASSERT_TRUE(WriteProgramSettings(fileName, TProgramSettings()));
    // Once the key has been written, clearing the value keeps the key with an empty value instead
    // of removing it.
    EXPECT_TRUE(TIniFile(fileName).ValueExists(u"Modern"_s, u"Built-in Image"_s));
    EXPECT_EQ(ReadProgramSettings(fileName).BuiltinImage, QString());
}

// A first start, with no language stored, speaks the system's language:
// Russian on a Russian system, English on any other; a stored choice wins.
TEST(Settings, AFirstStartFollowsTheSystemsLanguage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"Settings.ops"_s);
    const struct
    {
        QStringList System;
        QString Expected;
    } cases[] = {
        { { u"ru-RU"_s, u"en-US"_s }, u"Русский"_s },
        { { u"ru"_s }, u"Русский"_s },
        { { u"en-GB"_s, u"ru-RU"_s }, u"English"_s },
        { { u"uk-UA"_s }, u"English"_s },
        { { u"de-DE"_s }, u"English"_s },
        { { u"C"_s }, u"English"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.System.join(u' ').toStdString());
        SetSystemUiLanguages(c.System);
        // Only the first system language decides: "ru" or "ru-RU" gives Russian, and anything
        // else, "uk-UA" included, gives English. A missing settings file reads back the same
        // language.
        EXPECT_EQ(FirstStartLanguage(), c.Expected);
        EXPECT_EQ(ReadProgramSettings(missing).Language, c.Expected);
    }
    SetSystemUiLanguages({ u"en-GB"_s });
    TProgramSettings chosen;
    chosen.Language = u"Русский"_s;
    ASSERT_TRUE(WriteProgramSettings(missing, chosen));
    // A stored choice of Russian wins over an English system.
    EXPECT_EQ(ReadProgramSettings(missing).Language, u"Русский"_s);
    // Leaves a Russian system in place, which the first-run test's Russian default needs when it
    // runs after this one.
    SetSystemUiLanguages({ u"ru-RU"_s });
}
