// The file associations of *.msf and *.tsf: the freedesktop files under a
// temporary data folder, and the Windows registry keys through the registry
// seam (observed on any system).

#include "TestFiles.h"

#include "core/FileAssociations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file below a folder with its content, by relative path.
QMap<QString, QByteArray> Tree(const QString &root)
{
    QMap<QString, QByteArray> files;
    // QDir::Hidden keeps dot files in the listing. Keys are relative to root, and QMap keeps them
    // sorted, so keys() compares against an alphabetical list.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), testsupport::ReadFileBytes(path));
    }
    return files;
}

// Database tools that are "installed" and only record their runs.
struct RecordedTools
{
    // Each run as "program arguments", in call order.
    QStringList Runs;
    // Find pretends that every program lies in /usr/bin, and Run only records. The Run lambda
    // captures this, so the RecordedTools object must outlive the tools it returns.
    TDesktopTools Tools()
    {
        TDesktopTools tools;
        tools.Find = [](const QString &program) { return QStringLiteral("/usr/bin/") + program; };
        tools.Run = [this](const QString &program, const QStringList &arguments) {
            Runs << program + u' ' + arguments.join(u' ');
        };
        return tools;
    }
};

class FreedesktopAssociations : public ::testing::Test
{
protected:
    // Members are initialised in declaration order: home needs temp, and associations needs
    // recorded, whose Run lambda points back at it.
    QTemporaryDir temp;
    QString home = temp.filePath(QStringLiteral("share"));
    RecordedTools recorded;
    // Both program paths contain a blank, so the written files must quote them.
    TFreedesktopAssociations associations{home,
                                          QStringLiteral("/opt/Skin Tools/tavrelle"),
                                          QStringLiteral("/opt/Skin Tools/tavrelle-cli"),
                                          recorded.Tools()};
};

} // namespace

TEST_F(FreedesktopAssociations, RegisteringInstallsTheThreeFilesNamingThisProgram)
{
    ASSERT_TRUE(associations.Register());

    const QMap<QString, QByteArray> tree = Tree(home);
    // Exactly these three files and no others.
    EXPECT_EQ(tree.keys(),
              (QStringList{"applications/tavrelle.desktop",
                           "mime/packages/tavrelle-mime.xml",
                           "thumbnailers/tavrelle.thumbnailer"}));
    const QString desktop = QString::fromUtf8(tree.value("applications/tavrelle.desktop"));
    // The program path with its blank is quoted and followed by the %f field code.
    EXPECT_TRUE(desktop.contains("\nExec=\"/opt/Skin Tools/tavrelle\" %f\n"));
    EXPECT_TRUE(desktop.contains(
        "MimeType=application/x-miranda-modern-skin;application/x-miranda-tipper-skin;"));
    const QString thumbnailer = QString::fromUtf8(tree.value("thumbnailers/tavrelle.thumbnailer"));
    EXPECT_TRUE(thumbnailer.contains("\nTryExec=\"/opt/Skin Tools/tavrelle-cli\"\n"));
    // TryExec and Exec both name the quoted command-line tool, and Exec passes the standard
    // thumbnailer field codes %i, %o and %s to its thumbnail verb.
    EXPECT_TRUE(
        thumbnailer.contains("\nExec=\"/opt/Skin Tools/tavrelle-cli\" thumbnail %i %o %s\n"));
    EXPECT_TRUE(thumbnailer.contains(
        "MimeType=application/x-miranda-modern-skin;application/x-miranda-tipper-skin;"));
    const QString mime = QString::fromUtf8(tree.value("mime/packages/tavrelle-mime.xml"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.msf\"/>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.tsf\"/>"));

    // The mime database is rebuilt before the desktop database, each on its own subfolder of home,
    // through the path that Find returned.
    EXPECT_EQ(recorded.Runs,
              (QStringList{"/usr/bin/update-mime-database " + home + "/mime",
                           "/usr/bin/update-desktop-database " + home + "/applications"}));
}

TEST_F(FreedesktopAssociations, RegisteringTwiceEqualsOnceAndRemovingUndoesIt)
{
    // Files of other programs in the same folders stay as they are.
    ASSERT_TRUE(testsupport::WriteFileBytes(home + "/applications/other.desktop", "[Other]\n"));
    ASSERT_TRUE(testsupport::WriteFileBytes(home + "/mime/packages/other.xml", "<other/>\n"));
    // The snapshot holds the two foreign files, so equality after Remove proves they were neither
    // changed nor deleted.
    const QMap<QString, QByteArray> before = Tree(home);

    ASSERT_TRUE(associations.Register());
    const QMap<QString, QByteArray> once = Tree(home);
    ASSERT_TRUE(associations.Register());
    // A second Register changes nothing: the tree is byte for byte what the first one left.
    EXPECT_EQ(Tree(home), once);

    ASSERT_TRUE(associations.Remove());
    EXPECT_EQ(Tree(home), before);
    // Removing again finds nothing to do and fails at nothing.
    EXPECT_TRUE(associations.Remove());
    // The 8 runs checked next match two runs per call over the two Register and two Remove calls,
    // the idle second Remove included.
    EXPECT_EQ(Tree(home), before);
    // The databases were brought up to date after every change.
    EXPECT_EQ(recorded.Runs.size(), 8);
}

TEST_F(FreedesktopAssociations, AFileInTheWayIsReportedAndToolsThatAreMissingAreNotRun)
{
    // A file where the applications folder should be.
    ASSERT_TRUE(testsupport::WriteFileBytes(home + "/applications", "not a folder"));
    // Find returns an empty path for every program, as for tools that are not installed. runs
    // counts any call that still reaches Run.
    TDesktopTools none;
    int runs = 0;
    none.Find = [](const QString &) { return QString(); };
    none.Run = [&runs](const QString &, const QStringList &) { ++runs; };
    TFreedesktopAssociations blocked(home, "/usr/bin/tavrelle", "/usr/bin/tavrelle-cli", none);
    QString error;
    // Register reports failure through the error text, which must name the blocked folder, and no
    // tool is run.
    EXPECT_FALSE(blocked.Register(&error));
    EXPECT_TRUE(error.contains("applications")) << error.toStdString();
    EXPECT_EQ(runs, 0);
    // The other two files were still written.
    EXPECT_TRUE(QFileInfo::exists(home + "/thumbnailers/tavrelle.thumbnailer"));
}

TEST(FileAssociations, ThumbnailsDrawTheBuiltinImageChosenInTheOptions)
{
    TFreedesktopAssociations associations(
        "/tmp/none", "/usr/bin/tavrelle", "/usr/bin/tavrelle-cli");
    // Only texts are built here, and index 2 is the thumbnailer. A program path without blanks or
    // percent signs stays unquoted.
    EXPECT_TRUE(associations.FileTexts().at(2).contains(
        QStringLiteral("Exec=/usr/bin/tavrelle-cli thumbnail %i %o %s\n")));
    associations.SetBuiltinImage(QStringLiteral("/home/me/100% back.tga"));
    // Quoted for its blank, "%" doubled: it is no field code.
    EXPECT_TRUE(associations.FileTexts().at(2).contains(
        QStringLiteral("Exec=/usr/bin/tavrelle-cli thumbnail %i %o %s --builtin-image "
                       "\"/home/me/100%% back.tga\"")))
        << associations.FileTexts().at(2).toStdString();
}

TEST(FileAssociations, TheRealMimeDatabaseLearnsAndForgetsBothTypes)
{
    // This test uses the real tool, so it is skipped where findExecutable finds none on the search
    // path.
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir temp;
    TFreedesktopAssociations associations(temp.path(), "/usr/bin/tavrelle", "/usr/bin/tavrelle-cli");
    ASSERT_TRUE(associations.Register());
    // The real database writes one file per known type under mime/application. Both files must
    // appear after Register and vanish again after Remove.
    for (const char *type : {"x-miranda-modern-skin", "x-miranda-tipper-skin"})
        EXPECT_TRUE(QFileInfo::exists(temp.path() + "/mime/application/" + type + ".xml")) << type;
    ASSERT_TRUE(associations.Remove());
    for (const char *type : {"x-miranda-modern-skin", "x-miranda-tipper-skin"})
        EXPECT_FALSE(QFileInfo::exists(temp.path() + "/mime/application/" + type + ".xml"))
            << type;
}

TEST(FileAssociations, TheDataFolderIsXdgDataHomeWhenItIsAbsolute)
{
    // qgetenv gives a null array when the variable is unset, which lets the end of the test tell
    // "was unset" from "was set to something".
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/tavrelle-data");
    EXPECT_EQ(TFreedesktopAssociations::UserDataHome(), QStringLiteral("/tmp/tavrelle-data"));
    // A relative value is ignored, and the default under the home folder is used, the same as when
    // the variable is unset.
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(TFreedesktopAssociations::UserDataHome(), QDir::homePath() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(TFreedesktopAssociations::UserDataHome(), QDir::homePath() + "/.local/share");
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
}

// A package that registered the types for every user makes the options'
// switch do nothing; a portable copy, or a package without them, registers.
TEST(FileAssociations, ThePackagesOwnRegistrationIsNotMadeTwice)
{
    // A case with N files writes the first N of these paths, so 2 files means the thumbnailer is
    // missing.
    const QStringList registration{QStringLiteral("applications/tavrelle.desktop"),
                                   QStringLiteral("mime/packages/tavrelle-mime.xml"),
                                   QStringLiteral("thumbnailers/tavrelle.thumbnailer")};
    const struct
    {
        const char *Layout;
        bool DataBesideProgram;
        int RegistrationFiles; // how many of the three the share folder holds
        bool Registered;
    } cases[] = {
        {"installed with all three files", false, 3, true},
        {"installed without the thumbnailer", false, 2, false},
        {"installed without any", false, 0, false},
        {"portable copy beside a share folder", true, 3, false},
    };
    for (const auto &c : cases) {
        // Each case gets its own root with bin and share/tavrelle side by side, and
        // PackageRegisteredAssociations is given the bin path.
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("share/tavrelle"));
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        // A Resource folder beside the program marks the portable copy. That copy must not count
        // as registered even when share holds all three files.
        if (c.DataBesideProgram)
            QDir(root.path()).mkpath(QStringLiteral("bin/Resource"));
        for (int i = 0; i < c.RegistrationFiles; ++i) {
            const QString file = root.filePath(QStringLiteral("share/") + registration.at(i));
            ASSERT_TRUE(testsupport::WriteFileBytes(file, "x"));
        }
        EXPECT_EQ(PackageRegisteredAssociations(root.filePath(QStringLiteral("bin"))), c.Registered)
            << c.Layout;
    }
}

TEST(FileAssociations, ExecArgumentsAreQuotedAndEscaped)
{
    // A plain path passes unchanged and a blank forces quotes. % is doubled, and $ inside quotes
    // gets the same doubled backslash as the quote below.
    const struct
    {
        const char *Path;
        const char *Argument;
    } cases[] = {
        {"/usr/bin/tavrelle", "/usr/bin/tavrelle"},
        {"/opt/my apps/tavrelle", "\"/opt/my apps/tavrelle\""},
        {"/opt/100%/tavrelle", "/opt/100%%/tavrelle"},
        // A quote inside quotes is escaped with a backslash, and the key
        // writes that backslash twice.
        {"/opt/a\"b/tavrelle", "\"/opt/a\\\\\"b/tavrelle\""},
        {"/opt/$HOME/tavrelle", "\"/opt/\\\\$HOME/tavrelle\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Argument))
            << c.Path;
}

// ---- Windows registry through the seam -----------------------------------

namespace {

// The registry of file classes as a map of keys to their values; a key
// exists once it is a map entry.
class FakeClassesRegistry : public IClassesRegistry
{
public:
    using Values = QMap<QString, QString>;
    // Key paths mapped to their values by name. The tests read a key's default value under the
    // null name.
    QMap<QString, Values> Keys;
    // Counts calls to NotifyAssociationsChanged, so the test can check how many register and
    // remove calls announced a change.
    int Notifications = 0;

    bool SetValue(const QString &key, const QString &name, const QString &value) override
    {
        // Creating a key creates its missing parents.
        const QStringList parts = key.split(u'\\');
        // For ".msf\OpenWithProgids" the loop runs once, with i = 1, and creates ".msf". The
        // insert below creates the full key itself.
        for (qsizetype i = 1; i < parts.size(); ++i)
            Keys[parts.mid(0, i).join(u'\\')];
        Keys[key].insert(name, value);
        return true;
    }
    bool DeleteValue(const QString &key, const QString &name) override
    {
        // Deleting from a missing key succeeds without creating that key, which calling operator[]
        // on QMap would do.
        if (Keys.contains(key))
            Keys[key].remove(name);
        return true;
    }
    bool DeleteTree(const QString &key) override
    {
        // keys() is a copy taken before the loop, so removing entries does not disturb the
        // iteration. The added backslash stops ".msf" from also deleting a sibling such as
        // ".msfx".
        for (const QString &existing : Keys.keys()) {
            if (existing == key || existing.startsWith(key + u'\\'))
                Keys.remove(existing);
        }
        return true;
    }
    void DeleteKeyIfEmpty(const QString &key) override
    {
        // A key with any subkey stays. Otherwise it is removed only when it exists and holds no
        // values.
        for (const QString &existing : Keys.keys()) {
            if (existing.startsWith(key + u'\\'))
                return;
        }
        if (Keys.contains(key) && Keys.value(key).isEmpty())
            Keys.remove(key);
    }
    void NotifyAssociationsChanged() override { ++Notifications; }
};

} // namespace

TEST(FileAssociations, WindowsKeysGoIntoTheUsersClassesAndComeOutAgain)
{
    FakeClassesRegistry registry;
    // Another program's claims on the extension stay untouched.
    registry.SetValue(".msf", QString(), "OtherApp.msf");
    registry.SetValue(".msf\\OpenWithProgids", "OtherApp.msf", QString());
    // After removal the registry must equal this snapshot exactly, so every key the registration
    // added, parents included, must be gone again.
    const auto before = registry.Keys;

    // The program path is given with forward slashes and is expected back with backslashes in
    // every value.
    ASSERT_TRUE(RegisterClassesAssociations(registry, "C:/Program Files/Tavrelle/tavrelle.exe"));
    const QString program = QStringLiteral("C:\\Program Files\\Tavrelle\\tavrelle.exe");
    for (const char *extension : {"msf", "tsf"}) {
        SCOPED_TRACE(extension);
        // Each extension gets its own class id, QEL.<extension>.
        const QString id = QStringLiteral("QEL.") + extension;
        // The id must be listed under OpenWithProgids with an empty value. The "<missing>" default
        // tells an absent value apart from an empty one.
        EXPECT_EQ(registry.Keys.value(QStringLiteral(".") + extension + "\\OpenWithProgids")
                      .value(id, "<missing>"),
                  QString());
        // The icon is the program's icon index 0, and the open command quotes both the program and
        // %1.
        EXPECT_EQ(registry.Keys.value(id + "\\DefaultIcon").value(QString()), program + ",0");
        EXPECT_EQ(registry.Keys.value(id + "\\Shell\\Open").value(QString()), "Tavrelle");
        EXPECT_EQ(registry.Keys.value(id + "\\Shell\\Open\\command").value(QString()),
                  "\"" + program + "\" \"%1\"");
    }
    // One notification for the whole registration, not one per extension.
    EXPECT_EQ(registry.Notifications, 1);

    const auto once = registry.Keys;
    ASSERT_TRUE(RegisterClassesAssociations(registry, "C:/Program Files/Tavrelle/tavrelle.exe"));
    EXPECT_EQ(registry.Keys, once);

    ASSERT_TRUE(RemoveClassesAssociations(registry));
    EXPECT_EQ(registry.Keys, before);
    // The second Register and the Remove each add one notification: 1 + 1 + 1 = 3.
    EXPECT_EQ(registry.Notifications, 3);
}
