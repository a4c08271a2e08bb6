/*
 * Registers and removes the links that open ".msf" and ".tsf" files with the editor. On Windows it
 * writes keys under HKEY_CURRENT_USER\Software\Classes through an IClassesRegistry, so the same
 * key logic can run against any registry implementation. Elsewhere it writes three freedesktop
 * files (desktop entry, MIME package, thumbnailer) into the user's data folder. It builds them
 * from the program's Qt-resource templates, putting escaped program paths into Exec and TryExec,
 * and then runs the desktop database tools. Every step is attempted even after a failure, and the
 * error string keeps the first message only.
 */
#include "core/FileAssociations.h"

#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shlobj.h>
#endif

namespace {

// Each extension gets a ProgId such as "QEL.msf" and a value in ".msf\OpenWithProgids".
const QStringList Extensions{QStringLiteral("msf"), QStringLiteral("tsf")};

QString ProgId(const QString &extension)
{
    return QStringLiteral("QEL.") + extension;
}

QString OpenWithKey(const QString &extension)
{
    return QStringLiteral(".") + extension + QStringLiteral("\\OpenWithProgids");
}

// Keeps only the first message: later failures of the same call never overwrite it.
void Fail(QString *error, const QString &message)
{
    if (error && error->isEmpty())
        *error = message;
}

// ---- freedesktop files ----------------------------------------------------

struct TInstalledFile
{
    const char *Folder;   // below the data folder
    const char *Name;
    const char *Template; // the program's own copy (a Qt resource)
};

// FileTexts picks templates by position 0, 1 and 2, and Register pairs InstalledFiles with
// FileTexts by index, so both follow this array's order.
const TInstalledFile DesktopFiles[] = {
    {"applications", "tavrelle.desktop", ":/desktop/tavrelle.desktop"},
    {"mime/packages", "tavrelle-mime.xml", ":/desktop/tavrelle-mime.xml"},
    {"thumbnailers", "tavrelle.thumbnailer", ":/desktop/thumbnailers/tavrelle.thumbnailer"},
};

// An empty result stands for a missing template; Register then fails that one file.
QString ReadTemplate(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Replaces the value of every line "key=..." of a desktop-style file.
QString WithKey(const QString &text, const QString &key, const QString &value)
{
    // Matches "key=" at the line start, so "TryExec=..." is untouched when the key is "Exec".
    // Every matching line is replaced, in any group of the file.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.startsWith(key + u'='))
            line = key + u'=' + value;
    }
    return lines.join(u'\n');
}

// Writes a whole file; a symbolic link in its place is replaced by the file
// rather than followed.
bool WriteWholeFile(const QString &path, const QString &text, QString *error)
{
    // A folder that cannot be made is reported by its own path.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        Fail(error, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    // The link is removed before QSaveFile opens, so the new file takes the link's place.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure; the message is "path: reason".
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Fail(error, QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Windows registry

bool RegisterClassesAssociations(IClassesRegistry &registry,
                                 const QString &programPath,
                                 QString *error)
{
    // Windows separators whatever system the keys are prepared on.
    QString program = programPath;
    program.replace(u'/', u'\\');
    // Each call stands before "&& ok", so every value is still written after an earlier one
    // failed.
    bool ok = true;
    for (const QString &extension : Extensions) {
        const QString id = ProgId(extension);
        const QString open = id + QStringLiteral("\\Shell\\Open");
        // An empty string under the ProgId's name: only the name matters to the shell.
        ok = registry.SetValue(OpenWithKey(extension), id, QString()) && ok;
        // ",0" selects the first icon inside the program.
        ok = registry.SetValue(id + QStringLiteral("\\DefaultIcon"), QString(), program + ",0")
             && ok;
        ok = registry.SetValue(open, QString(), QStringLiteral("Tavrelle")) && ok;
        // For program C:\Apps\tavrelle.exe the command becomes "C:\Apps\tavrelle.exe" "%1", with
        // both quoted for spaces.
        ok = registry.SetValue(open + QStringLiteral("\\command"),
                               QString(),
                               u'"' + program + QStringLiteral("\" \"%1\""))
             && ok;
    }
    // Sent even on failure, since some keys may already have changed.
    registry.NotifyAssociationsChanged();
    if (!ok)
        Fail(error, QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"));
    return ok;
}

bool RemoveClassesAssociations(IClassesRegistry &registry, QString *error)
{
    bool ok = true;
    for (const QString &extension : Extensions) {
        const QString id = ProgId(extension);
        ok = registry.DeleteTree(id) && ok;
        // Only this program's entry goes from OpenWithProgids; other programs' entries stay.
        ok = registry.DeleteValue(OpenWithKey(extension), id) && ok;
        // Keys that registering created and nothing else uses go as well.
        registry.DeleteKeyIfEmpty(OpenWithKey(extension));
        registry.DeleteKeyIfEmpty(QStringLiteral(".") + extension);
    }
    registry.NotifyAssociationsChanged();
    if (!ok)
        Fail(error, QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"));
    return ok;
}

#ifdef Q_OS_WIN
namespace {

std::wstring Wide(const QString &text)
{
    return text.toStdWString();
}

const QString ClassesRoot = QStringLiteral("Software\\Classes\\");

class TWindowsClassesRegistry : public IClassesRegistry
{
public:
    bool SetValue(const QString &key, const QString &name, const QString &value) override
    {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &handle, nullptr)
            != ERROR_SUCCESS)
            return false;
        const std::wstring data = Wide(value);
        // An empty name writes the key's default value. The size is in bytes with the closing
        // null, e.g. "Tavrelle" gives (8 + 1) * 2 = 18.
        const LONG result = RegSetValueExW(handle, name.isEmpty() ? nullptr : Wide(name).c_str(),
                                           0, REG_SZ,
                                           reinterpret_cast<const BYTE *>(data.c_str()),
                                           DWORD((data.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
        return result == ERROR_SUCCESS;
    }

    bool DeleteValue(const QString &key, const QString &name) override
    {
        const LONG result = RegDeleteKeyValueW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str(),
                                               Wide(name).c_str());
        // A value already missing counts as removed, so removing twice still succeeds.
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }

    bool DeleteTree(const QString &key) override
    {
        const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str());
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
            return false;
        // Removes the key itself should it remain; "not found" at either step counts as success,
        // so an absent ProgId is fine.
        const LONG removed = RegDeleteKeyW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str());
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }

    void DeleteKeyIfEmpty(const QString &key) override
    {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str(), 0, KEY_READ, &handle)
            != ERROR_SUCCESS)
            return;
        DWORD subKeys = 0;
        DWORD values = 0;
        const LONG info = RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subKeys, nullptr,
                                           nullptr, &values, nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(handle);
        // The key goes only with no subkeys and no values, so keys that anything else still uses
        // stay.
        if (info == ERROR_SUCCESS && subKeys == 0 && values == 0)
            RegDeleteKeyW(HKEY_CURRENT_USER, Wide(ClassesRoot + key).c_str());
    }

    void NotifyAssociationsChanged() override
    {
        // Tells the shell to reload associations, so icons and the open command change without a
        // restart.
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    }
};

QString EditorProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelle.exe");
}

} // namespace

// The built-in image serves only the freedesktop thumbnailer, so it is ignored here.
bool RegisterFileAssociations(QString *error, const QString &)
{
    TWindowsClassesRegistry registry;
    return RegisterClassesAssociations(registry, EditorProgram(), error);
}

bool RemoveFileAssociations(QString *error)
{
    TWindowsClassesRegistry registry;
    return RemoveClassesAssociations(registry, error);
}
#else
namespace {

TFreedesktopAssociations RunningProgramAssociations()
{
    // Both programs are expected beside the running one, named "tavrelle" and "tavrelle-cli".
    const QString dir = QCoreApplication::applicationDirPath() + u'/';
    return TFreedesktopAssociations(TFreedesktopAssociations::UserDataHome(),
                                    dir + QStringLiteral("tavrelle"),
                                    dir + QStringLiteral("tavrelle-cli"));
}

} // namespace

bool RegisterFileAssociations(QString *error, const QString &builtinImage)
{
    // An installed package already provides the three files system-wide; nothing is written, and
    // that counts as success.
    if (PackageRegisteredAssociations(QCoreApplication::applicationDirPath()))
        return true;
    TFreedesktopAssociations associations = RunningProgramAssociations();
    associations.SetBuiltinImage(builtinImage);
    return associations.Register(error);
}

bool RemoveFileAssociations(QString *error)
{
    return RunningProgramAssociations().Remove(error);
}
#endif

// ---------------------------------------------------------------------------
// Freedesktop

TDesktopTools SystemDesktopTools()
{
    TDesktopTools tools;
    tools.Find = [](const QString &program) { return QStandardPaths::findExecutable(program); };
    tools.Run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // Errors reach our own stderr and output is dropped; the wait ends after 30000 ms, and the
        // result is not checked.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start();
        process.waitForFinished(30000);
    };
    return tools;
}

// Paths are made absolute so the written files do not depend on the current folder.
TFreedesktopAssociations::TFreedesktopAssociations(const QString &dataHome,
                                                   const QString &editorPath,
                                                   const QString &cliPath,
                                                   TDesktopTools tools)
    : m_dataHome(QDir::cleanPath(dataHome))
    , m_editorPath(QFileInfo(editorPath).absoluteFilePath())
    , m_cliPath(QFileInfo(cliPath).absoluteFilePath())
    , m_tools(std::move(tools))
{}

QString TFreedesktopAssociations::UserDataHome()
{
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; otherwise "~/.local/share" is used.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QStringList TFreedesktopAssociations::InstalledFiles() const
{
    QStringList files;
    for (const TInstalledFile &file : DesktopFiles)
        files << m_dataHome + u'/' + QLatin1String(file.Folder) + u'/' + QLatin1String(file.Name);
    return files;
}

QStringList TFreedesktopAssociations::FileTexts() const
{
    const QString editor = DesktopExecArgument(m_editorPath);
    const QString cli = DesktopExecArgument(m_cliPath);
    // Thumbnails of contact-list skins draw "*%.tga" names with this picture.
    QString thumbnailImage;
    // Added only when a picture is set, e.g. " --builtin-image /abs/path.tga".
    if (!m_builtinImage.isEmpty())
        thumbnailImage = QStringLiteral(" --builtin-image ")
            + DesktopExecArgument(QFileInfo(m_builtinImage).absoluteFilePath());
    // %f is the opened file; %i, %o and %s are the thumbnailer's input file, output file and size.
    return {
        WithKey(ReadTemplate(DesktopFiles[0].Template),
                QStringLiteral("Exec"),
                editor + QStringLiteral(" %f")),
        ReadTemplate(DesktopFiles[1].Template),
        WithKey(WithKey(ReadTemplate(DesktopFiles[2].Template), QStringLiteral("TryExec"), cli),
                QStringLiteral("Exec"),
                cli + QStringLiteral(" thumbnail %i %o %s") + thumbnailImage),
    };
}

bool TFreedesktopAssociations::Register(QString *error) const
{
    const QStringList files = InstalledFiles();
    const QStringList texts = FileTexts();
    bool ok = true;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // A missing template fails only its own file; the others are still written.
        if (texts.at(i).isEmpty()) {
            Fail(error, files.at(i));
            ok = false;
            continue;
        }
        ok = WriteWholeFile(files.at(i), texts.at(i), error) && ok;
    }
    // Runs even after a partial failure, so the files that were written get picked up.
    UpdateDatabases();
    return ok;
}

bool TFreedesktopAssociations::Remove(QString *error) const
{
    bool ok = true;
    for (const QString &file : InstalledFiles()) {
        const QFileInfo info(file);
        // exists() is false for a dangling link, so isSymLink() catches those too.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(file)) {
            Fail(error, QDir::toNativeSeparators(file));
            ok = false;
        }
    }
    UpdateDatabases();
    return ok;
}

void TFreedesktopAssociations::UpdateDatabases() const
{
    // With either function empty, no tool is run.
    if (!m_tools.Find || !m_tools.Run)
        return;
    const struct
    {
        const char *Tool;
        const char *Folder;
    } updates[] = {
        {"update-mime-database", "mime"},
        {"update-desktop-database", "applications"},
    };
    for (const auto &update : updates) {
        const QString folder = m_dataHome + u'/' + QLatin1String(update.Folder);
        const QString tool = m_tools.Find(QLatin1String(update.Tool));
        // A tool that is not found, or a folder never made, is skipped silently.
        if (!tool.isEmpty() && QFileInfo(folder).isDir())
            m_tools.Run(tool, {folder});
    }
}

bool PackageRegisteredAssociations(const QString &programDir)
{
    if (!IsInstalledLayout(programDir))
        return false;
    // DataDirOf gives ".../share/tavrelle/"; adding ".." and cleaning gives ".../share", and "/"
    // is then appended.
    const QString share = QDir::cleanPath(DataDirOf(programDir) + QStringLiteral("..")) + u'/';
    for (const TInstalledFile &file : DesktopFiles) {
        const QString path = share + QLatin1String(file.Folder) + u'/' + QLatin1String(file.Name);
        if (!QFileInfo::exists(path))
            return false;
    }
    return true;
}

QString DesktopExecArgument(const QString &path)
{
    // Any of these characters makes the whole argument quoted.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : path)
        quote = quote || reserved.contains(c);
    QString argument;
    for (const QChar c : path) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += u'\\';
        argument += c;
    }
    if (quote)
        argument = u'"' + argument + u'"';
    // The key's own escapes: a backslash is written twice, control
    // characters as "\n", "\t", "\r", "%" as "%%".
    argument.replace(u'\\', QStringLiteral("\\\\"));
    argument.replace(u'\n', QStringLiteral("\\n"));
    argument.replace(u'\t', QStringLiteral("\\t"));
    argument.replace(u'\r', QStringLiteral("\\r"));
    // A lone "%" would start a field code such as %f, so it is written as "%%".
    argument.replace(u'%', QStringLiteral("%%"));
    return argument;
}
