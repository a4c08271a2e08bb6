#include "core/FileServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#if defined(TAVRELLE_HAVE_DBUS)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace {

constexpr QDir::Filters AllEntries
    = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QFileInfoList EntriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(AllEntries, QDir::Name);
}

bool IsLink(const QFileInfo &entry)
{
    return entry.isSymLink() || entry.isJunction();
}

// A folder that is no link: links to folders are never walked into, so a
// copy or removal cannot loop or reach outside the folder it was given.
bool IsRealFolder(const QFileInfo &entry)
{
    return entry.isDir() && !IsLink(entry);
}

void MakeWritable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}

bool CopyFileOver(const QString &source, const QString &target)
{
    // Copying a file onto itself would first remove it.
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()
        && targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return true;
    return CopyFileChecked(source, target);
}

// `skip` is the canonical path of the copy's own target, so that copying a
// folder into one of its own sub-folders does not copy the copy again;
// `root` is the canonical path of the folder the copy started from, the one
// place where links may lead.
bool CopyDirInto(const QString &sourceDir,
                 const QString &targetDir,
                 bool stopIfNotAllCopied,
                 bool overWriteFiles,
                 const QString &skip,
                 const QString &root,
                 QStringList *skippedLinks)
{
    const QString source = IncludeTrailingPathDelimiter(sourceDir);
    const QString target = IncludeTrailingPathDelimiter(targetDir);
    if (source.isEmpty() || !QFileInfo(source).isDir() || !QDir().mkpath(target))
        return false;
    bool result = false;
    for (const QFileInfo &entry : EntriesOf(source)) {
        const QString name = entry.fileName();
        if (entry.isDir() && entry.canonicalFilePath() == skip)
            continue;
        if (IsLink(entry) && (entry.isDir() || LinkLeadsOutside(source + name, root))) {
            // Never followed: it could pull in files from anywhere.
            result = false;
            if (skippedLinks)
                skippedLinks->append(source + name);
        } else if (IsRealFolder(entry)) {
            result = CopyDirInto(source + name,
                                 target + name,
                                 stopIfNotAllCopied,
                                 overWriteFiles,
                                 skip,
                                 root,
                                 skippedLinks);
        } else if (!overWriteFiles && EntryExists(target + name)) {
            result = true; // the file already there is kept
        } else {
            result = CopyFileOver(source + name, target + name);
        }
        if (!result && stopIfNotAllCopied)
            return false;
    }
    return result;
}

#if defined(TAVRELLE_HAVE_DBUS)
// Asks the desktop's file manager to open the folder with the file selected;
// without an answer (no session bus, no such service) the folder alone is
// opened.
void ShowItemThroughDBus(const QString &fileName, const QString &folder)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                         QStringLiteral("/org/freedesktop/FileManager1"),
                                         QStringLiteral("org.freedesktop.FileManager1"),
                                         QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(fileName).toString() } << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher,
                     &QDBusPendingCallWatcher::finished,
                     watcher,
                     [folder](QDBusPendingCallWatcher *finished) {
                         if (finished->isError())
                             QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
                         finished->deleteLater();
                     });
}
#endif

} // namespace

bool EntryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool SameFileBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)
        || first.size() != second.size())
        return false;
    // In pieces: an image may be large.
    constexpr qint64 Piece = 64 * 1024;
    while (!first.atEnd()) {
        const QByteArray piece = first.read(Piece);
        if (piece.isEmpty() || piece != second.read(Piece))
            return false;
    }
    return second.atEnd();
}

bool CopyDir(const QString &sourceDir,
             const QString &targetDir,
             bool stopIfNotAllCopied,
             bool overWriteFiles,
             QStringList *skippedLinks)
{
    const QString target = IncludeTrailingPathDelimiter(targetDir);
    if (sourceDir.isEmpty() || target.isEmpty() || !QFileInfo(sourceDir).isDir())
        return false;
    if (!QDir().mkpath(target))
        return false;
    return CopyDirInto(sourceDir,
                       target,
                       stopIfNotAllCopied,
                       overWriteFiles,
                       QFileInfo(target).canonicalFilePath(),
                       QFileInfo(sourceDir).canonicalFilePath(),
                       skippedLinks);
}

bool LinkLeadsOutside(const QString &path, const QString &folder)
{
    const QFileInfo entry(path);
    if (!IsLink(entry))
        return false;
    const QString target = entry.canonicalFilePath(); // empty for a broken link
    const QString inside = IncludeTrailingPathDelimiter(QFileInfo(folder).canonicalFilePath());
    return target.isEmpty() || inside.isEmpty() || !target.startsWith(inside)
        || !QFileInfo(target).isFile();
}

bool CopyFileChecked(const QString &source, const QString &target, QString *reason)
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QFile input(source);
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("no such file"));
    // A file, a link or a broken link at the target goes first: a link is
    // removed as a link, so nothing is written where it points.
    const QFileInfo existing(target);
    if (EntryExists(target)) {
        if (existing.isDir() && !IsLink(existing))
            return fail(QStringLiteral("a folder of that name is in the way"));
        if (!IsLink(existing))
            MakeWritable(target); // never through a link: that would change its target
        if (!QFile::remove(target))
            return fail(QStringLiteral("the old file cannot be replaced"));
    }
    if (!input.copy(target))
        return fail(input.errorString());
    // A copy cut short by a full disk must not count as a copy.
    if (QFileInfo(target).size() != QFileInfo(source).size()) {
        QFile::remove(target);
        return fail(QStringLiteral("the copy is incomplete"));
    }
    return true;
}

bool FullRemoveDir(const QString &dir,
                   bool deleteAllFilesAndFolders,
                   bool stopIfNotAllDeleted,
                   bool removeRoot)
{
    if (dir.isEmpty() || !IsRealFolder(QFileInfo(QDir::cleanPath(dir))))
        return false;
    const QString folder = IncludeTrailingPathDelimiter(dir);
    // The root of a drive or file system is never emptied.
    if (QDir(folder).isRoot())
        return false;
    if (deleteAllFilesAndFolders)
        MakeWritable(folder); // entries of a read-only folder cannot be removed
    bool result = true;
    for (const QFileInfo &entry : EntriesOf(folder)) {
        const QString path = folder + entry.fileName();
        if (IsRealFolder(entry)) {
            result = FullRemoveDir(path, deleteAllFilesAndFolders, stopIfNotAllDeleted, true);
        } else {
            if (deleteAllFilesAndFolders && !IsLink(entry))
                MakeWritable(path);
            // A link goes as a link; what it points to is left alone.
            if (!QFile::remove(path) && IsLink(entry))
                QDir().rmdir(path);
            result = !EntryExists(path);
        }
        if (!result && stopIfNotAllDeleted)
            return false;
    }
    if (result && removeRoot && !QDir().rmdir(folder))
        result = false;
    return result;
}

quint32 RGBToColor(quint8 red, quint8 green, quint8 blue)
{
    return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
}

QString FileUrlToPath(const QString &location)
{
    static const QString prefix = QStringLiteral("file:///");
    if (!location.startsWith(prefix, Qt::CaseInsensitive))
        return location;
    QString path = QUrl::fromPercentEncoding(location.mid(prefix.size()).toUtf8());
    const bool driveLetter = path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter();
    if (driveLetter) {
        path.replace(u'/', u'\\');
        return path.endsWith(u'\\') ? path : path + u'\\';
    }
    // A location on a system without drives names an absolute path.
    return IncludeTrailingPathDelimiter(u'/' + path);
}

bool ShowInExplorer(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return false;
    const QString folder = file.absolutePath();
#if defined(Q_OS_WIN)
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer.exe"));
    explorer.setNativeArguments(
        QStringLiteral("/select,\"%1\"").arg(QDir::toNativeSeparators(file.absoluteFilePath())));
    explorer.setWorkingDirectory(folder);
    explorer.startDetached();
#elif defined(TAVRELLE_HAVE_DBUS)
    ShowItemThroughDBus(file.absoluteFilePath(), folder);
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
#endif
    return true;
}

quint16 ReadWordBE(QIODevice &stream)
{
    char high = 0;
    char low = 0;
    stream.getChar(&high);
    stream.getChar(&low);
    return quint16((quint8(high) << 8) | quint8(low));
}

void GetPngSize(const QString &fileName, quint16 &width, quint16 &height)
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != signature || file.size() < 24)
        return;
    file.seek(18);
    const quint16 readWidth = ReadWordBE(file);
    file.seek(22);
    height = ReadWordBE(file);
    width = readWidth;
}

qint64 FileSizeOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() ? info.size() : -1;
}

bool IsBareFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0))
            return false;
    }
    return true;
}

QString IncludeTrailingPathDelimiter(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}
