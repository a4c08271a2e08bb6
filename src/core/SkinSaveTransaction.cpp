#include "core/SkinSaveTransaction.h"

#include "core/AtomicFile.h"
#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "core/SkinSaveLock.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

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

bool IsLinkEntry(const QFileInfo &entry)
{
    return entry.isSymLink() || entry.isJunction();
}

// The permissions a copy passes on: those of owner, group and others (the
// current user's follow from them, and asking for those costs a system
// call each).
QFileDevice::Permissions ModeOf(const QFileInfo &entry)
{
    QFileDevice::Permissions mode;
    for (const QFileDevice::Permission bit : { QFileDevice::ReadOwner,
                                               QFileDevice::WriteOwner,
                                               QFileDevice::ExeOwner,
                                               QFileDevice::ReadGroup,
                                               QFileDevice::WriteGroup,
                                               QFileDevice::ExeGroup,
                                               QFileDevice::ReadOther,
                                               QFileDevice::WriteOther,
                                               QFileDevice::ExeOther })
        if (entry.permission(bit))
            mode |= bit;
    return mode;
}

// Names inside the staging folder.
const QString NewImages = QStringLiteral("/new/");
const QString OldImages = QStringLiteral("/old/");
const QString NewSkinFile = QStringLiteral("/skin.new");
const QString OldSkinFile = QStringLiteral("/skin.old");

// Creates the folder with its missing parents; the folders made, parents first.
QStringList MakeMissingFolders(const QString &path)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (QFileInfo(folder).isRoot())
            break;
    }
    QStringList made;
    for (const QString &folder : missing) {
        if (!QDir().mkdir(folder))
            break;
        made << folder;
    }
    return made;
}

} // namespace

TSkinSaveTransaction::TSkinSaveTransaction(const QString &skinFile,
                                           const QString &workFolder,
                                           const QString &resourceFolder)
    : m_skinFile(QFileInfo(skinFile).absoluteFilePath())
    , m_folder(IncludeTrailingPathDelimiter(QFileInfo(skinFile).absolutePath()))
    , m_work(CanonicalFolder(workFolder))
{
    const QString relative = QDir(m_folder).relativeFilePath(
        QDir::cleanPath(QFileInfo(resourceFolder).absoluteFilePath()));
    m_target = relative == QLatin1String(".") ? QString() : relative + u'/';
}

TSkinSaveTransaction::~TSkinSaveTransaction()
{
    RemoveStage();
}

bool TSkinSaveTransaction::Fail(const QString &message)
{
    m_error = message;
    return false;
}

bool TSkinSaveTransaction::Save(const QByteArray &bytes, const QStringList &requiredImages)
{
    m_error.clear();
    if (m_target.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(m_target))
        return Fail(MsgCannotCreateFolder + Native(m_folder + m_target));
    // A skin may go into a folder that does not exist yet; a failed save
    // takes the folders it made away again.
    const QStringList made = MakeMissingFolders(m_folder);
    if (!QFileInfo(m_folder).isDir())
        return Fail(MsgCannotCreateFolder + Native(m_folder));
    const bool saved = SaveLocked(bytes, requiredImages);
    if (!saved)
        for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
            QDir().rmdir(*folder); // only when empty
    return saved;
}

bool TSkinSaveTransaction::SaveLocked(const QByteArray &bytes, const QStringList &requiredImages)
{
    TSkinSaveLock lock(m_skinFile);
    if (!lock.Acquire())
        return Fail(lock.ErrorString());
    ReportSaveStep("locked");
    QString earlier;
    if (!FinishInterruptedSave(m_skinFile, m_folder + m_target, &earlier))
        return Fail(earlier);
    const bool saved = StageAndCommit(bytes, requiredImages);
    RemoveStage(); // while the lock is still held
    return saved;
}

bool TSkinSaveTransaction::StageAndCommit(const QByteArray &bytes,
                                          const QStringList &requiredImages)
{
    const QFileInfo resourceFolder(QDir::cleanPath(m_folder + m_target));
    if (resourceFolder.exists() && !resourceFolder.isDir())
        return Fail(MsgCannotCreateFolder + Native(m_folder + m_target));
    m_canonicalTarget = CanonicalFolder(m_folder + m_target);
    if (!MakeStage())
        return false;
    // A work folder that is the resource folder itself has nothing to bring.
    if (!m_work.isEmpty() && m_work != m_canonicalTarget && !StageFolder(m_work, QString()))
        return false;
    if (!CheckRequired(requiredImages))
        return Fail(m_missing);
    if (!StageSkinFile(bytes))
        return false;
    // With the resource folder there and no image to bring, the skin file
    // is the one rename to make, and a rename is whole by itself.
    if (m_staged.isEmpty() && !m_canonicalTarget.isEmpty())
        return CommitSkinFileAlone();
    PlanCommit();
    return Commit();
}

bool TSkinSaveTransaction::MakeStage()
{
    QTemporaryDir stage(m_folder + SaveStagePrefix(m_skinFile) + QStringLiteral("XXXXXX"));
    if (!stage.isValid())
        return Fail(MsgCannotCreateFolder + Native(m_folder) + QStringLiteral(" (")
                    + stage.errorString() + u')');
    stage.setAutoRemove(false); // removed by RemoveStage() or a later save
    m_stage = QFileInfo(stage.path()).fileName();
    // Its folders for new and old images are made when something goes there.
    ReportSaveStep("staged-folder");
    return true;
}

// Copies one folder of the work folder into the staging folder. The resource
// folder is not copied into itself when it lies inside the work folder.
bool TSkinSaveTransaction::StageFolder(const QString &source, const QString &relative)
{
    const QString newImages = m_folder + m_stage + NewImages;
    for (const QFileInfo &entry : QDir(source).entryInfoList(AllEntries, QDir::Name)) {
        const QString name = entry.fileName();
        const QString path = IncludeTrailingPathDelimiter(source) + name;
        const QString rel = relative + name;
        if (name.startsWith(StagingFolderPrefix))
            continue;
        if (IsLinkEntry(entry) && (entry.isDir() || LinkLeadsOutside(path, m_work))) {
            m_skippedLinks.append(path);
            continue;
        }
        if (entry.isDir()) {
            if (CanonicalFolder(path) == m_canonicalTarget)
                continue;
            if (!QDir().mkpath(newImages + rel))
                return Fail(MsgCannotCreateFolder + Native(newImages + rel));
            m_madeNew = true;
            if (!StageFolder(path, rel + u'/'))
                return false;
            continue;
        }
        if (AlreadyInPlace(entry, rel)) {
            m_inPlace.append(rel);
            continue;
        }
        // The staging folder is the save's own: each copy goes straight to
        // its name there, synced to disk before the journal names it.
        if (!m_madeNew && !QDir().mkpath(newImages))
            return Fail(MsgCannotCreateFolder + Native(newImages));
        m_madeNew = true;
        QString reason = QStringLiteral("no such file");
        if (!entry.isFile() || !CopyToNewFileSynced(path, newImages + rel, &reason))
            return Fail(MsgCannotCopyImage + Native(path) + QStringLiteral(" (") + reason + u')');
        m_staged.append(rel);
        ReportSaveStep("staged-image");
    }
    return true;
}

// Whether the resource folder holds this file of the work folder already: a
// file there, not a link, with the same permissions and the same bytes. A
// save of a skin whose images did not change then copies, syncs and moves
// only its skin file.
bool TSkinSaveTransaction::AlreadyInPlace(const QFileInfo &entry, const QString &relative) const
{
    const QFileInfo target(m_folder + m_target + relative);
    return !IsLinkEntry(target) && target.isFile() && entry.isFile()
        && target.size() == entry.size() && ModeOf(target) == ModeOf(entry)
        && SameFileBytes(entry.filePath(), target.filePath());
}

// A name may differ in letter case from the file it means, as the readers
// allow.
bool TSkinSaveTransaction::CheckRequired(const QStringList &requiredImages) const
{
    QStringList present = m_staged + m_inPlace;
    const auto absent = [&](const QString &name) {
        return IsBareFileName(name) && !present.contains(name, Qt::CaseInsensitive);
    };
    // The rest of the resource folder is looked at only for a name the
    // save itself does not bring or find in place.
    if (std::any_of(requiredImages.cbegin(), requiredImages.cend(), absent)) {
        for (const QFileInfo &entry :
             QDir(m_folder + m_target).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!IsLinkEntry(entry))
                present.append(entry.fileName());
        }
    }
    for (const QString &name : requiredImages) {
        // A name that leads out of the folder was never the save's to copy.
        if (!IsBareFileName(name) || present.contains(name, Qt::CaseInsensitive))
            continue;
        const QString link = m_work + name;
        m_missing = !m_work.isEmpty() && m_skippedLinks.contains(link)
            ? MsgLinksNotCopied + Native(link)
            : MsgImageMissing + name;
        return false;
    }
    return true;
}

bool TSkinSaveTransaction::StageSkinFile(const QByteArray &bytes)
{
    // Straight to its name in the save's own staging folder, synced to disk
    // before the journal names it; the message names the user's file, not
    // the private copy.
    QString reason;
    if (!WriteNewFileSynced(m_folder + m_stage + NewSkinFile, bytes, &reason))
        return Fail(MsgCannotWriteFile + Native(m_skinFile) + QStringLiteral(" (") + reason + u')');
    ReportSaveStep("staged-skin");
    return true;
}

// The renames, in order: the folders the images need, the images, and the
// skin file last, so that until the very end the old file names the old
// images it finds.
void TSkinSaveTransaction::PlanCommit()
{
    m_journal = TSaveJournal();
    m_journal.Stage = m_stage;
    // The folders that are missing above every file that goes in. The
    // resource folder itself is made even when no image goes into it: a
    // skin is read only together with its folder.
    QStringList places { m_target + u'.' };
    for (const QString &relative : std::as_const(m_staged))
        places << m_target + relative;
    QStringList folders;
    for (const QString &place : std::as_const(places)) {
        for (QString folder = QFileInfo(place).path();
             folder != QLatin1String(".") && !folders.contains(folder);
             folder = QFileInfo(folder).path()) {
            if (!QFileInfo::exists(m_folder + folder))
                folders << folder;
        }
    }
    std::sort(folders.begin(), folders.end()); // a parent sorts before its children
    m_journal.CreatedFolders = folders;
    const QString skinName = QFileInfo(m_skinFile).fileName();
    for (const QString &relative : std::as_const(m_staged)) {
        // A copy of a skin file in the work folder never stands in for the
        // skin file being saved.
        if (m_target + relative == skinName)
            continue;
        m_journal.Moves << TSaveMove { m_stage + NewImages + relative,
                                       m_target + relative,
                                       m_stage + OldImages + relative,
                                       EntryExists(m_folder + m_target + relative) };
    }
    m_journal.Moves << TSaveMove {
        m_stage + NewSkinFile, skinName, m_stage + OldSkinFile, EntryExists(m_skinFile)
    };
}

bool TSkinSaveTransaction::Commit()
{
    // A folder where a file must go cannot be moved aside as a file.
    for (const TSaveMove &move : std::as_const(m_journal.Moves)) {
        const QFileInfo target(m_folder + move.Target);
        if (target.isDir() && !IsLinkEntry(target))
            return Fail(MsgCannotReplaceFile + Native(target.filePath()));
    }
    // The folders the old images go to; the old skin file goes into the
    // staging folder itself.
    QStringList asideFolders { QDir::cleanPath(m_folder + m_stage) };
    for (const TSaveMove &move : std::as_const(m_journal.Moves)) {
        const QString folder = QFileInfo(m_folder + move.Aside).path();
        if (!asideFolders.contains(folder)) {
            QDir().mkpath(folder);
            asideFolders << folder;
            m_madeOld = true;
        }
    }

    // The journal is written whole beside the skin and renamed into place:
    // it is either there complete or not at all.
    const QString journalPath = TSaveJournal::PathFor(m_skinFile);
    QString reason;
    if (!WriteFileAtomically(journalPath, m_journal.Encode(), &reason))
        return Fail(reason);
    m_journalWritten = true;
    ReportSaveStep("journal");

    qsizetype reached = 0;
    if (!m_journal.RollForward(m_folder, &reason, false, &reached)) {
        // Recorded first, so that a process dying during the undo still
        // leaves the next save a journal that finishes the undo.
        m_journal.Undo = true;
        WriteFileAtomically(journalPath, m_journal.Encode());
        if (m_journal.RollBack(m_folder, nullptr, reached)) {
            QFile::remove(journalPath);
            m_journalWritten = false;
        }
        return Fail(reason);
    }
    QFile::remove(journalPath);
    m_journalWritten = false;
    m_committed = true;
    ReportSaveStep("journal-removed");
    return true;
}

// The staged skin file replaces the old one (or a link in its place) in one
// rename: no journal is needed to finish it, and the old file needs no
// setting aside to be taken back.
bool TSkinSaveTransaction::CommitSkinFileAlone()
{
    const QFileInfo target(m_skinFile);
    if (target.isDir() && !IsLinkEntry(target))
        return Fail(MsgCannotReplaceFile + Native(m_skinFile));
    std::error_code failed;
    std::filesystem::rename(QFileInfo(m_folder + m_stage + NewSkinFile).filesystemFilePath(),
                            target.filesystemFilePath(),
                            failed);
    if (failed)
        return Fail(MsgCannotReplaceFile + Native(m_skinFile));
    m_committed = true;
    ReportSaveStep("moved-in");
    return true;
}

// The staging folder goes unless a journal still needs it (a commit whose
// undo failed): the next save or load finishes that one.
void TSkinSaveTransaction::RemoveStage()
{
    if (m_stage.isEmpty() || m_journalWritten)
        return;
    if (!m_committed || !RemoveCommittedStage())
        FullRemoveDir(m_folder + m_stage, true, false, true);
    m_stage.clear();
    ReportSaveStep("stage-removed");
}

// After a commit the staging folder holds just the files moved aside, each
// named by the journal: they go one by one, then the empty folders. False
// when anything is left, for the walk over the whole folder.
bool TSkinSaveTransaction::RemoveCommittedStage()
{
    for (const TSaveMove &move : std::as_const(m_journal.Moves))
        if (move.HadOld && !QFile::remove(m_folder + move.Aside))
            return false;
    const QString stage = m_folder + m_stage;
    return (!m_madeOld || QDir().rmdir(stage + OldImages))
        && (!m_madeNew || QDir().rmdir(stage + NewImages)) && QDir().rmdir(stage);
}

bool SaveSkinFiles(const QString &fileName,
                   const QByteArray &bytes,
                   const QString &workFolder,
                   const QString &resourceFolder,
                   const QStringList &requiredImages,
                   QString &error)
{
    TSkinSaveTransaction save(fileName, workFolder, resourceFolder);
    if (!save.Save(bytes, requiredImages)) {
        error = save.ErrorString();
        return false;
    }
    WarnSkippedLinks(save.SkippedLinks());
    return true;
}

void WarnSkippedLinks(const QStringList &links)
{
    if (!links.isEmpty())
        QelDlg(
            QString(), MsgLinksNotCopied + QDir::toNativeSeparators(links.join(u", ")), mtWarning);
}
