// The install rules and the Debian package, checked on a real install into a
// temporary DESTDIR: every file in place, the desktop entry and metainfo valid,
// the installed programs working from that tree alone.
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "core/FileAssociations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

const QString BuildDir = QStringLiteral(TAVRELLE_BINARY_DIR);

struct TRun
{
    int Code = -1; // -1: did not start, crashed or timed out
    QString Out;
    QString Err;
};

TRun RunProgram(const QString &program,
                const QStringList &args,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                int timeoutMs = 180000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    TRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.Err = program + u" did not finish: "_s + process.errorString();
        return run;
    }
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err += QString::fromUtf8(process.readAllStandardError());
    return run;
}

// `cmake --install` of the build folder with prefix /usr into `destDir`.
TRun InstallInto(const QString &destDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DESTDIR"_s, destDir);
    return RunProgram(QStringLiteral(TAVRELLE_CMAKE_COMMAND),
                      {u"--install"_s, BuildDir, u"--prefix"_s, u"/usr"_s},
                      env);
}

// Every file and symbolic link below `root`, relative to it, sorted.
QStringList FilesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Each file below `root` with its size and time, to see that nothing changed.
QStringList Snapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QDir(root).relativeFilePath(info.filePath()) + u' '
                       + QString::number(info.size()) + u' '
                       + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

void SetTreeWritable(const QString &root, bool writable)
{
    QDirIterator it(root,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QStringList paths{root};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        QFile::Permissions permissions = QFile::permissions(path);
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                         | QFile::WriteOther;
        permissions = writable ? (permissions | QFile::WriteOwner | QFile::WriteUser)
                               : (permissions & ~write);
        QFile::setPermissions(path, permissions);
    }
}

// Makes a tree read-only for its lifetime, so that a failed assertion still
// leaves a tree the temporary folder can remove.
class TReadOnlyTree
{
public:
    explicit TReadOnlyTree(const QString &root)
        : m_root(root)
    {
        SetTreeWritable(m_root, false);
    }
    ~TReadOnlyTree() { SetTreeWritable(m_root, true); }

private:
    QString m_root;
};

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// One install per test program; the tests read it and never change it.
class Install : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dest = new QTemporaryDir;
        s_install = InstallInto(s_dest->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dest;
        s_dest = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(s_install.Code, 0) << qPrintable(s_install.Out + s_install.Err);
    }

    static QString Usr(const QString &relative = QString())
    {
        return s_dest->path() + u"/usr/"_s + relative;
    }

    static QTemporaryDir *s_dest;
    static TRun s_install;
};

QTemporaryDir *Install::s_dest = nullptr;
TRun Install::s_install;

const QString MetainfoFile = u"share/metainfo/"_s + QStringLiteral(TAVRELLE_APP_ID)
                             + u".metainfo.xml"_s;

QStringList ExpectedFiles()
{
    QStringList files{
        u"bin/tavrelle"_s,
        u"bin/tavrelle-cli"_s,
        u"share/applications/tavrelle.desktop"_s,
        u"share/mime/packages/tavrelle-mime.xml"_s,
        u"share/thumbnailers/tavrelle.thumbnailer"_s,
        u"share/icons/hicolor/scalable/apps/tavrelle.svg"_s,
        MetainfoFile,
        u"share/man/man1/tavrelle.1.gz"_s,
        u"share/man/man1/tavrelle-cli.1.gz"_s,
        u"share/tavrelle/screenshots/tavrelle-contact-list.png"_s,
        u"share/tavrelle/Lang/English.txt"_s,
        u"share/tavrelle/Lang/Russian.txt"_s,
        u"share/tavrelle/Resource/Qel_Modern_BG.jpg"_s,
        u"share/tavrelle/Resource/Qel_Tipper_BG.jpg"_s,
    };
    for (const int size : {16, 32, 48, 64, 128, 256})
        files << u"share/icons/hicolor/%1x%1/apps/tavrelle.png"_s.arg(size);
    return files;
}

} // namespace

TEST_F(Install, HoldsEveryFileInItsPlace)
{
    const QStringList installed = FilesBelow(Usr());
    for (const QString &file : ExpectedFiles())
        EXPECT_TRUE(installed.contains(file)) << qPrintable(file);
    // Every program picture and language file of the source tree.
    for (const QString &folder : {u"Resource"_s, u"Lang"_s}) {
        const QString source = QStringLiteral(TAVRELLE_SOURCE_DIR) + u"/resources/"_s + folder;
        for (const QString &file : FilesBelow(source))
            EXPECT_TRUE(installed.contains(u"share/tavrelle/"_s + folder + u'/' + file))
                << qPrintable(file);
    }
    // Nothing of the build folder's own: no settings, no work folder.
    for (const QString &file : installed)
        EXPECT_FALSE(file.contains(u"Settings.ops"_s) || file.contains(u"WorkDir"_s))
            << qPrintable(file);

    EXPECT_TRUE(QFileInfo(Usr(u"bin/tavrelle"_s)).isExecutable());
    EXPECT_TRUE(QFileInfo(Usr(u"bin/tavrelle-cli"_s)).isExecutable());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(Usr(u"share/icons/hicolor/%1x%1/apps/tavrelle.png"_s.arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
    // The screenshot is the editor's main window, at the size the metainfo
    // gives.
    const QImage screenshot(Usr(u"share/tavrelle/screenshots/tavrelle-contact-list.png"_s));
    EXPECT_EQ(screenshot.size(), QSize(777, 540));
    QFile metainfo(Usr(MetainfoFile));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QByteArray xml = metainfo.readAll();
    EXPECT_TRUE(xml.contains("width=\"777\" height=\"540\""));
    EXPECT_TRUE(xml.contains("<mediatype>application/x-miranda-modern-skin</mediatype>"));
    EXPECT_TRUE(xml.contains("<mediatype>application/x-miranda-tipper-skin</mediatype>"));
}

// The options' association switch of the installed editor leaves the
// package's own registration alone; the build folder's editor still registers.
TEST_F(Install, TheAssociationSwitchSeesThePackagesRegistration)
{
    EXPECT_TRUE(PackageRegisteredAssociations(Usr(u"bin"_s)));
    EXPECT_FALSE(PackageRegisteredAssociations(BuildDir + u"/bin"_s));
}

TEST_F(Install, DesktopEntryAndMetainfoPassTheirValidators)
{
    const struct
    {
        const char *Tool;
        QStringList Args;
    } checks[] = {
        {"desktop-file-validate", {Usr(u"share/applications/tavrelle.desktop"_s)}},
        {"appstreamcli", {u"validate"_s, u"--no-net"_s, Usr(MetainfoFile)}},
    };
    int ran = 0;
    for (const auto &check : checks) {
        const QString tool = Tool(check.Tool);
        if (tool.isEmpty())
            continue;
        ++ran;
        const TRun run = RunProgram(tool, check.Args);
        EXPECT_EQ(run.Code, 0) << check.Tool << ": " << qPrintable(run.Out + run.Err);
    }
    if (ran < 2)
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) "
                        "is not installed";
}

// The installed tool finds its data under share/tavrelle: it draws the
// backdrop pictures as the build folder's tool does, and its checks speak the
// English of the installed language file rather than the built-in Russian.
TEST_F(Install, InstalledCliWorksFromTheInstalledTree)
{
    QTemporaryDir work;
    const QString tipper = testsupport::WriteSampleTipperSkin(work.filePath(u"Tipper"_s));
    const QStringList skins{testsupport::WriteSampleModernSkin(work.filePath(u"Modern"_s)), tipper};
    const QString installedCli = Usr(u"bin/tavrelle-cli"_s);
    for (const QString &skin : skins) {
        SCOPED_TRACE(qPrintable(skin));
        const QString installed = work.filePath(u"installed.png"_s);
        const QString built = work.filePath(u"built.png"_s);
        ASSERT_EQ(RunProgram(installedCli, {u"render"_s, skin, installed}).Code, 0);
        const QString buildCli = BuildDir + u"/bin/tavrelle-cli"_s;
        ASSERT_EQ(RunProgram(buildCli, {u"render"_s, skin, built}).Code, 0);
        EXPECT_EQ(QImage(installed), QImage(built));
    }
    // The tooltip leaves the backdrop visible around it.
    const QString withBackdrop = work.filePath(u"backdrop.png"_s);
    const QString bare = work.filePath(u"bare.png"_s);
    ASSERT_EQ(RunProgram(installedCli, {u"render"_s, tipper, withBackdrop}).Code, 0);
    ASSERT_EQ(RunProgram(installedCli, {u"render"_s, tipper, bare, u"--no-background"_s}).Code, 0);
    EXPECT_NE(QImage(withBackdrop), QImage(bare));

    const QString loud = work.filePath(u"Loud.tsf"_s);
    ASSERT_TRUE(testsupport::WriteFileBytes(loud, "[Appearance]\r\nOpacity=150\r\n"));
    const TRun check = RunProgram(installedCli, {u"check"_s, loud});
    EXPECT_EQ(check.Code, 1);
    EXPECT_EQ(check.Out, loud + u":2: The opacity is above 100: 150\n"_s);
}

// The manual page names every verb and option that the tool's help lists.
TEST_F(Install, CliManualPageNamesEveryVerbAndOption)
{
    const TRun help = RunProgram(BuildDir + u"/bin/tavrelle-cli"_s, {u"--help"_s});
    ASSERT_EQ(help.Code, 0);
    QFile page(BuildDir + u"/share/man/man1/tavrelle-cli.1"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll()).remove(u'\\');

    const QRegularExpression verbLine(u"^  ([a-z]+) "_s, QRegularExpression::MultilineOption);
    QStringList verbs;
    for (const auto &match : verbLine.globalMatch(help.Out))
        verbs << match.captured(1);
    ASSERT_FALSE(verbs.isEmpty()) << qPrintable(help.Out);
    for (const QString &verb : verbs)
        EXPECT_TRUE(text.contains(u".B "_s + verb)) << "verb " << qPrintable(verb);

    std::set<QString> options;
    const QRegularExpression option(u"--[a-z][a-z-]*"_s);
    for (const QString &verb : verbs) {
        const TRun usage = RunProgram(BuildDir + u"/bin/tavrelle-cli"_s, {verb, u"--help"_s});
        for (const auto &match : option.globalMatch(usage.Out))
            options.insert(match.captured());
    }
    EXPECT_GE(options.size(), 8u);
    for (const QString &name : options)
        EXPECT_TRUE(text.contains(name)) << "option " << qPrintable(name);
    EXPECT_TRUE(text.contains(u"EXIT STATUS"_s));

    // Both pages are installed compressed.
    for (const QString &name : {u"tavrelle.1.gz"_s, u"tavrelle-cli.1.gz"_s}) {
        QFile installed(Usr(u"share/man/man1/"_s + name));
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
        EXPECT_EQ(installed.read(2), QByteArray("\x1f\x8b", 2)) << qPrintable(name);
    }
}

// The installed editor in a tree it cannot write: it starts without a display,
// takes the settings that lay beside it over into the user's configuration
// folder, makes its work folder in the user's data folder, and leaves the tree
// as it was.
TEST(InstalledEditor, StartsFromAReadOnlyTreeAndKeepsItsFilesInTheUsersFolders)
{
    QTemporaryDir dest;
    const TRun install = InstallInto(dest.path());
    ASSERT_EQ(install.Code, 0) << qPrintable(install.Out + install.Err);
    const QString usr = dest.filePath(u"usr"_s);
    const QByteArray oldSettings = "[Main]\r\nLanguage=English\r\n";
    {
        QFile old(usr + u"/bin/Settings.ops"_s);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldSettings);
    }
    const TReadOnlyTree readOnly(usr);
    const QStringList before = Snapshot(usr);

    QTemporaryDir user;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, user.filePath(u"home"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, user.filePath(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, user.filePath(u"data"_s));
    env.insert(u"XDG_CACHE_HOME"_s, user.filePath(u"cache"_s));
    const QString settings = user.filePath(u"config/Tavrelle/Settings.ops"_s);
    const QString workDir = user.filePath(u"data/Tavrelle/WorkDir"_s);

    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(user.path());
    editor.start(usr + u"/bin/tavrelle"_s, {});
    ASSERT_TRUE(editor.waitForStarted(30000));
    // Both folders are made while the main window is created.
    for (int i = 0; i < 600 && !(QFileInfo::exists(settings) && QFileInfo(workDir).isDir()); ++i) {
        if (editor.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    const bool running = editor.state() == QProcess::Running;
    editor.kill();
    editor.waitForFinished();

    EXPECT_TRUE(running) << qPrintable(QString::fromUtf8(editor.readAllStandardError()));
    QFile taken(settings);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly)) << qPrintable(settings);
    EXPECT_EQ(taken.readAll(), oldSettings);
    EXPECT_TRUE(QFileInfo(workDir).isDir());
    EXPECT_EQ(Snapshot(usr), before);
}

// make package: the Debian package holds exactly what the install holds.
TEST_F(Install, DebianPackageHoldsTheInstalledFiles)
{
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps", "file"}) {
        if (Tool(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (dpkg-dev, file): no package is built";
    }
    QTemporaryDir out;
    // The package goes into the temporary folder, not the build folder.
    const QStringList args{u"--config"_s,
                           BuildDir + u"/CPackConfig.cmake"_s,
                           u"-B"_s,
                           out.path(),
                           u"-D"_s,
                           u"CPACK_OUTPUT_FILE_PREFIX="_s + out.path()};
    const TRun cpack = RunProgram(QStringLiteral(TAVRELLE_CPACK_COMMAND), args);
    ASSERT_EQ(cpack.Code, 0) << qPrintable(cpack.Out + cpack.Err);
    const QStringList debs = QDir(out.path()).entryList({u"*.deb"_s}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << qPrintable(cpack.Out);
    const QString deb = out.filePath(debs.first());

    const TRun contents = RunProgram(Tool("dpkg-deb"), {u"-c"_s, deb});
    ASSERT_EQ(contents.Code, 0) << qPrintable(contents.Err);
    QStringList packaged;
    for (const QString &line : contents.Out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'd'))
            continue; // folders
        const QString path = line.mid(line.indexOf(u" ./usr/"_s) + 1).section(u" -> "_s, 0, 0);
        packaged << path.mid(QStringLiteral("./usr/").size());
    }
    packaged.sort();
    EXPECT_EQ(packaged, FilesBelow(Usr()));

    const TRun depends = RunProgram(Tool("dpkg-deb"), {u"-f"_s, deb, u"Depends"_s});
    EXPECT_TRUE(depends.Out.contains(u"libqt6widgets6"_s)) << qPrintable(depends.Out);
    EXPECT_TRUE(depends.Out.contains(u"qt6-qpa-plugins"_s)) << qPrintable(depends.Out);

    const QString lintian = Tool("lintian");
    if (lintian.isEmpty()) {
        std::printf("lintian is not installed: the package is not linted\n");
        return;
    }
    const TRun lint = RunProgram(lintian, {u"--fail-on"_s, u"error"_s, deb});
    EXPECT_EQ(lint.Code, 0) << qPrintable(lint.Out + lint.Err);
}
