#include "core/ResourceFolderUpdate.h"

#include "core/AtomicFile.h"
#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QDir::Filters AllEntries
    = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString CanonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : IncludeTrailingPathDelimiter(canonical);
}

// The staging folder's name starts so; one left behind by a crash is never
// taken for part of a skin.
const QString StagePrefix = QStringLiteral(".tavrelle-save-");

bool IsLinkEntry(const QFileInfo &entry)
{
    return entry.isSymLink() || entry.isJunction();
}

// Whether anything, a broken link included, is at the path.
bool EntryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

TResourceFolderUpdate::TResourceFolderUpdate(const QString &workFolder,
                                             const QString &resourceFolder)
    : m_work(CanonicalFolder(workFolder))
    , m_target(IncludeTrailingPathDelimiter(
          QDir::cleanPath(QFileInfo(resourceFolder).absoluteFilePath())))
{
}

TResourceFolderUpdate::~TResourceFolderUpdate()
{
    if (!m_finished)
        Rollback();
}

bool TResourceFolderUpdate::Fail(const QString &message)
{
    m_error = message;
    Rollback();
    return false;
}

bool TResourceFolderUpdate::Prepare(const QStringList &requiredImages)
{
    m_error.clear();
    if (!MakeTargetFolder())
        return false;
    m_stage = std::make_unique<QTemporaryDir>(m_target + StagePrefix + QStringLiteral("XXXXXX"));
    if (!m_stage->isValid())
        return Fail(MsgCannotCreateFolder + Native(m_target) + QStringLiteral(" (")
                    + m_stage->errorString() + u')');
    m_newFolder = IncludeTrailingPathDelimiter(m_stage->path()) + QStringLiteral("new/");
    m_oldFolder = IncludeTrailingPathDelimiter(m_stage->path()) + QStringLiteral("old/");
    if (!QDir().mkpath(m_newFolder) || !QDir().mkpath(m_oldFolder))
        return Fail(MsgCannotCreateFolder + Native(m_stage->path()));
    // A work folder that is the resource folder itself has nothing to bring.
    if (!m_work.isEmpty() && m_work != m_canonicalTarget && !StageFolder(m_work, QString()))
        return false;
    return CheckRequired(requiredImages);
}

bool TResourceFolderUpdate::MakeTargetFolder()
{
    const QFileInfo target(m_target);
    if (target.exists() && !target.isDir())
        return Fail(MsgCannotCreateFolder + Native(m_target));
    if (!target.exists() && !MakeFolders(m_target))
        return Fail(MsgCannotCreateFolder + Native(m_target));
    m_canonicalTarget = CanonicalFolder(m_target);
    return true;
}

// Creates the folder with its missing parents, remembering every folder made
// so that a rollback can take them away again.
bool TResourceFolderUpdate::MakeFolders(const QString &path)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (QFileInfo(folder).isRoot())
            break;
    }
    for (const QString &folder : missing) {
        if (!QDir().mkdir(folder))
            return false;
        m_createdFolders.append(folder);
    }
    return true;
}

// Copies one folder of the work folder into the staging folder. The resource
// folder (with the staging folder in it) is not copied into itself when it
// lies inside the work folder.
bool TResourceFolderUpdate::StageFolder(const QString &source, const QString &relative)
{
    for (const QFileInfo &entry : QDir(source).entryInfoList(AllEntries, QDir::Name)) {
        const QString name = entry.fileName();
        const QString path = IncludeTrailingPathDelimiter(source) + name;
        const QString rel = relative + name;
        if (name.startsWith(StagePrefix))
            continue;
        if (IsLinkEntry(entry) && (entry.isDir() || LinkLeadsOutside(path, m_work))) {
            m_skippedLinks.append(path);
            continue;
        }
        if (entry.isDir()) {
            if (CanonicalFolder(path) == m_canonicalTarget)
                continue;
            if (!QDir().mkpath(m_newFolder + rel))
                return Fail(MsgCannotCreateFolder + Native(m_newFolder + rel));
            if (!StageFolder(path, rel + u'/'))
                return false;
            continue;
        }
        QString reason;
        if (!CopyFileChecked(path, m_newFolder + rel, &reason))
            return Fail(MsgCannotCopyImage + Native(path) + QStringLiteral(" (") + reason + u')');
        m_staged.append(rel);
    }
    return true;
}

// A name may differ in letter case from the file it means, as the readers
// allow.
bool TResourceFolderUpdate::CheckRequired(const QStringList &requiredImages)
{
    QStringList present = m_staged;
    for (const QFileInfo &entry : QDir(m_target).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!IsLinkEntry(entry))
            present.append(entry.fileName());
    }
    for (const QString &name : requiredImages) {
        // A name that leads out of the folder was never the save's to copy.
        if (!IsBareFileName(name) || present.contains(name, Qt::CaseInsensitive))
            continue;
        const QString link = m_work + name;
        if (!m_work.isEmpty() && m_skippedLinks.contains(link))
            return Fail(MsgLinksNotCopied + Native(link));
        return Fail(MsgImageMissing + name);
    }
    return true;
}

bool TResourceFolderUpdate::Commit()
{
    m_error.clear();
    if (!m_stage)
        return Fail(MsgCannotCreateFolder + Native(m_target));
    for (const QString &relative : m_staged) {
        if (!MoveIntoPlace(relative))
            return false;
    }
    return true;
}

// Renames are used throughout: they need no room on the disk, so a full disk
// cannot stop the update half-way.
bool TResourceFolderUpdate::MoveIntoPlace(const QString &relative)
{
    const QString target = m_target + relative;
    TMove move { relative, false };
    if (!MakeFolders(QFileInfo(target).absolutePath()))
        return Fail(MsgCannotCreateFolder + Native(QFileInfo(target).absolutePath()));
    if (EntryExists(target)) {
        const QFileInfo old(target);
        if (old.isDir() && !IsLinkEntry(old))
            return Fail(MsgCannotCopyImage + Native(target));
        if (!QDir().mkpath(QFileInfo(m_oldFolder + relative).absolutePath())
            || !QDir().rename(target, m_oldFolder + relative))
            return Fail(MsgCannotReplaceFile + Native(target));
        move.ReplacedOld = true;
    }
    if (!QDir().rename(m_newFolder + relative, target)) {
        if (move.ReplacedOld)
            QDir().rename(m_oldFolder + relative, target);
        return Fail(MsgCannotCopyImage + Native(target));
    }
    m_moves.append(move);
    return true;
}

void TResourceFolderUpdate::Rollback()
{
    bool restored = true;
    for (auto move = m_moves.crbegin(); move != m_moves.crend(); ++move) {
        const QString target = m_target + move->Relative;
        QFile::remove(target);
        if (move->ReplacedOld && !QDir().rename(m_oldFolder + move->Relative, target))
            restored = false;
    }
    m_moves.clear();
    // A file that could not be put back stays in the staging folder rather
    // than being deleted with it.
    if (m_stage) {
        m_stage->setAutoRemove(restored);
        m_stage.reset();
    }
    for (auto folder = m_createdFolders.crbegin(); folder != m_createdFolders.crend(); ++folder)
        QDir().rmdir(*folder); // only when empty
    m_createdFolders.clear();
    m_staged.clear();
}

void TResourceFolderUpdate::Finish()
{
    m_moves.clear();
    m_createdFolders.clear();
    m_stage.reset(); // drops the replaced files
    m_finished = true;
}

bool SaveSkinFiles(const QString &fileName,
                   const QByteArray &bytes,
                   const QString &workFolder,
                   const QString &resourceFolder,
                   const QStringList &requiredImages,
                   QString &error)
{
    TResourceFolderUpdate images(workFolder, resourceFolder);
    TAtomicFile file(fileName);
    if (!images.Prepare(requiredImages)) {
        error = images.ErrorString();
        return false;
    }
    if (!file.Write(bytes)) {
        error = file.ErrorString();
        return false;
    }
    if (!images.Commit()) {
        error = images.ErrorString();
        return false;
    }
    if (!file.Commit()) {
        error = file.ErrorString();
        return false; // the images go back as the update is destroyed
    }
    images.Finish();
    WarnSkippedLinks(images.SkippedLinks());
    return true;
}

void WarnSkippedLinks(const QStringList &links)
{
    if (!links.isEmpty())
        QelDlg(
            QString(), MsgLinksNotCopied + QDir::toNativeSeparators(links.join(u", ")), mtWarning);
}
