#include "core/SaveJournal.h"

#include "core/FileServices.h"
#include "core/SkinSaveLock.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

TSaveStepHook g_stepHook = nullptr;

const QByteArray JournalHeader = QByteArrayLiteral("tavrelle-save-journal 1");

QByteArray EncodePath(const QString &path)
{
    return QUrl::toPercentEncoding(path, "/");
}

QString DecodePath(const QByteArray &bytes)
{
    return QUrl::fromPercentEncoding(bytes);
}

// A path the journal may name: relative, clean, and staying below the
// skin's folder.
bool StaysInside(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(u'\\')
        || path.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    if (path.contains(u':')) // a drive or a stream
        return false;
#endif
    const QString clean = QDir::cleanPath(path);
    return clean == path && clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

bool InsideStage(const QString &path, const QString &stage)
{
    return StaysInside(path) && path.startsWith(stage + u'/');
}

bool Rename(const QString &from, const QString &to, QString *error)
{
    if (QDir().rename(from, to))
        return true;
    if (error)
        *error = MsgCannotReplaceFile + QDir::toNativeSeparators(to);
    return false;
}

// What saves of a skin leave in its folder while they run: staging folders
// (and anything named like one) and drafts of the journal, names compared
// ignoring case. One listing of the folder, the names matched here rather
// than by name filters, which would build a pattern for each call.
struct TSaveLeftovers
{
    QString StagePrefix;
    QString DraftPrefix;
    QFileInfoList Entries;

    explicit TSaveLeftovers(const QString &skinFile)
        : StagePrefix(SaveStagePrefix(skinFile))
        , DraftPrefix(QFileInfo(TSaveJournal::PathFor(skinFile)).fileName() + u'.')
    {
        const QDir dir(QFileInfo(skinFile).absolutePath());
        for (const QFileInfo &entry : dir.entryInfoList(
                 QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (IsStage(entry) || IsDraft(entry))
                Entries << entry;
        }
    }
    bool IsStage(const QFileInfo &entry) const
    {
        return entry.fileName().startsWith(StagePrefix, Qt::CaseInsensitive);
    }
    bool IsDraft(const QFileInfo &entry) const
    {
        return entry.fileName().startsWith(DraftPrefix, Qt::CaseInsensitive);
    }
};

void RemoveLeftovers(const TSaveLeftovers &leftovers)
{
    for (const QFileInfo &entry : leftovers.Entries) {
        if (entry.isDir() && leftovers.IsStage(entry)) {
            if (entry.isSymLink())
                QFile::remove(entry.filePath());
            else
                FullRemoveDir(entry.filePath(), true, false, true);
        } else if (entry.isFile() && leftovers.IsDraft(entry)) {
            // A journal whose writing was cut off leaves its temporary file.
            QFile::remove(entry.filePath());
        }
    }
}

// Staging folders that versions before the journal left inside resource
// folders: ".tavrelle-save-" and six more characters, ignoring case.
QStringList OldStyleStages(const QString &resourceFolder)
{
    if (resourceFolder.isEmpty())
        return {};
    const QDir dir(resourceFolder);
    QStringList stages;
    for (const QString &name :
         dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (name.size() == StagingFolderPrefix.size() + 6
            && name.startsWith(StagingFolderPrefix, Qt::CaseInsensitive))
            stages << dir.filePath(name);
    }
    return stages;
}

} // namespace

void SetSaveStepHook(TSaveStepHook hook)
{
    g_stepHook = hook;
}

void ReportSaveStep(const char *step)
{
    if (g_stepHook)
        g_stepHook(step);
}

QString SaveStagePrefix(const QString &skinFile)
{
    QString name = QFileInfo(skinFile).fileName();
#ifdef Q_OS_WIN
    name = name.toLower(); // the same file whatever the letter case
#endif
    const QByteArray digest
        = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return StagingFolderPrefix + QString::fromLatin1(digest) + u'-';
}

QString TSaveJournal::PathFor(const QString &skinFile)
{
    const QFileInfo file(skinFile);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName()
        + QStringLiteral(".tavrelle-journal");
}

QByteArray TSaveJournal::Encode() const
{
    QByteArray text = JournalHeader + '\n';
    text += (Undo ? "undo\n" : "commit\n");
    text += "stage " + EncodePath(Stage) + '\n';
    for (const QString &folder : CreatedFolders)
        text += "folder " + EncodePath(folder) + '\n';
    for (const TSaveMove &move : Moves)
        text += "move " + QByteArray(move.HadOld ? "1 " : "0 ") + EncodePath(move.Staged) + ' '
            + EncodePath(move.Target) + ' ' + EncodePath(move.Aside) + '\n';
    text += "end\n";
    return text;
}

bool TSaveJournal::Decode(const QByteArray &bytes, const QString &skinFile, TSaveJournal &journal)
{
    journal = TSaveJournal();
    const QList<QByteArray> lines = bytes.split('\n');
    // Header, mode, stage, "end" and the empty piece after the last line end.
    if (lines.size() < 5 || lines[0] != JournalHeader || lines[lines.size() - 2] != "end"
        || !lines.last().isEmpty())
        return false;
    if (lines[1] != "commit" && lines[1] != "undo")
        return false;
    journal.Undo = lines[1] == "undo";
    if (!lines[2].startsWith("stage "))
        return false;
    journal.Stage = DecodePath(lines[2].mid(6));
    if (!StaysInside(journal.Stage) || journal.Stage.contains(u'/')
        || !journal.Stage.startsWith(SaveStagePrefix(skinFile)))
        return false;
    for (qsizetype i = 3; i < lines.size() - 2; ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        if (words.size() == 2 && words[0] == "folder") {
            const QString folder = DecodePath(words[1]);
            if (!StaysInside(folder))
                return false;
            journal.CreatedFolders << folder;
        } else if (words.size() == 5 && words[0] == "move"
                   && (words[1] == "0" || words[1] == "1")) {
            TSaveMove move {
                DecodePath(words[2]), DecodePath(words[3]), DecodePath(words[4]), words[1] == "1"
            };
            if (!InsideStage(move.Staged, journal.Stage) || !InsideStage(move.Aside, journal.Stage)
                || !StaysInside(move.Target) || move.Target.startsWith(journal.Stage + u'/'))
                return false;
            journal.Moves << move;
        } else {
            return false;
        }
    }
    return true;
}

bool TSaveJournal::RollForward(const QString &folder,
                               QString *error,
                               bool resuming,
                               qsizetype *reached) const
{
    const QString base = IncludeTrailingPathDelimiter(folder);
    for (const QString &created : CreatedFolders) {
        if (!QDir().mkpath(base + created)) {
            if (error)
                *error = MsgCannotCreateFolder + QDir::toNativeSeparators(base + created);
            return false;
        }
    }
    if (reached)
        *reached = 0;
    for (const TSaveMove &move : Moves) {
        const QString staged = base + move.Staged;
        const QString target = base + move.Target;
        if (EntryExists(staged)) {
            if (move.HadOld && !EntryExists(base + move.Aside) && EntryExists(target)) {
                if (!Rename(target, base + move.Aside, error))
                    return false;
                ReportSaveStep("moved-aside");
            }
            if (!Rename(staged, target, error))
                return false;
            ReportSaveStep("moved-in");
        } else if (!resuming) {
            if (error)
                *error = MsgCannotReplaceFile + QDir::toNativeSeparators(target);
            return false;
        } // else moved in before the process was cut off
        if (reached)
            ++*reached;
    }
    return true;
}

bool TSaveJournal::RollBack(const QString &folder, QString *error, qsizetype reached) const
{
    const QString base = IncludeTrailingPathDelimiter(folder);
    bool ok = true;
    for (qsizetype i = Moves.size() - 1; i >= 0; --i) {
        if (reached >= 0 && i > reached)
            continue; // never touched
        const TSaveMove &move = Moves[i];
        const QString staged = base + move.Staged;
        const QString target = base + move.Target;
        // Without a count, a staged file that is gone was moved in.
        const bool movedIn
            = reached >= 0 ? i < reached : !EntryExists(staged) && EntryExists(target);
        if (movedIn && !Rename(target, staged, error)) {
            ok = false;
            continue;
        }
        if (move.HadOld && EntryExists(base + move.Aside) && !EntryExists(target)
            && !Rename(base + move.Aside, target, error))
            ok = false;
    }
    for (auto created = CreatedFolders.crbegin(); created != CreatedFolders.crend(); ++created)
        QDir().rmdir(base + *created); // only when empty
    return ok;
}

bool FinishInterruptedSave(const QString &skinFile, const QString &resourceFolder, QString *error)
{
    const QString folder = QFileInfo(skinFile).absolutePath();
    const QString journalPath = TSaveJournal::PathFor(skinFile);
    if (EntryExists(journalPath)) {
        TSaveJournal journal;
        // The journal is written whole and renamed into place, so one that
        // does not read back was not written by a save: it moves nothing and
        // goes with the staging folders. (A few lines per image: anything far
        // larger is not a journal either.)
        QByteArray bytes;
        const bool read = ReadBoundedFile(journalPath, 16 << 20, bytes, nullptr)
            && TSaveJournal::Decode(bytes, skinFile, journal);
        if (read
            && !(journal.Undo ? journal.RollBack(folder, error)
                              : journal.RollForward(folder, error)))
            return false;
        if (!QFile::remove(journalPath)) {
            if (error)
                *error = MsgCannotReplaceFile + QDir::toNativeSeparators(journalPath);
            return false;
        }
        ReportSaveStep("journal-removed");
    }
    RemoveLeftovers(TSaveLeftovers(skinFile));
    DropOldStagingFolders(resourceFolder);
    return true;
}

void DropOldStagingFolders(const QString &folder)
{
    for (const QString &stage : OldStyleStages(folder))
        FullRemoveDir(stage, true, false, true);
}

bool RecoverSkinBeforeLoad(const QString &skinFile, QString *error)
{
    const bool leftovers = EntryExists(TSaveJournal::PathFor(skinFile))
        || EntryExists(TSkinSaveLock::PathFor(skinFile))
        || !TSaveLeftovers(skinFile).Entries.isEmpty();
    if (!leftovers)
        return true; // nothing to do, and nothing written: the common case
    TSkinSaveLock lock(skinFile);
    if (!lock.Acquire())
        return true; // a save is running or the folder is read-only: read what is there
    if (FinishInterruptedSave(skinFile, QString(), error))
        return true;
    if (error)
        *error
            = MsgInterruptedSaveNotFinished + QDir::toNativeSeparators(skinFile) + u'\n' + *error;
    return false;
}
