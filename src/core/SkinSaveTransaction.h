#pragma once

#include "core/SaveJournal.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// One save of a skin: the skin file and the images of its work folder go
// into place together or not at all, even when the process dies on the way.
//
//     lock        the skin's save lock (TSkinSaveLock); a save of the same
//                 skin by another program is waited for, then refused;
//                 what an earlier, cut-off save left is finished first
//     stage       a staging folder beside the skin file receives a checked
//                 copy of every image and the new skin file, synced to disk;
//                 an image the resource folder holds already, byte for byte,
//                 stays where it is; every image the skin names must be found
//     journal     the renames to make are written down (TSaveJournal); a
//                 save that brings no image makes one rename, the skin
//                 file's over the old one, which needs no journal
//     commit      each old file is moved aside and the staged one moved in,
//                 the skin file last; renames need no room on the disk, so a
//                 full disk cannot stop the commit half-way
//     finish      the journal goes, then the staging folder with the old files
//
// A failure before the journal changes nothing visible; one during the
// commit takes the renames back. A process that dies after the journal is
// written leaves it for the next load or save, which completes the commit.
// Symbolic links of the work folder are never followed: links that lead
// outside it are skipped and listed in SkippedLinks().
class TSkinSaveTransaction
{
public:
    TSkinSaveTransaction(const QString &skinFile,
                         const QString &workFolder,
                         const QString &resourceFolder);
    ~TSkinSaveTransaction();
    TSkinSaveTransaction(const TSkinSaveTransaction &) = delete;
    TSkinSaveTransaction &operator=(const TSkinSaveTransaction &) = delete;

    // The whole save. `requiredImages` are names relative to the resource
    // folder; names that are not bare file names lead elsewhere and are left
    // out of the check. False, with the reason in ErrorString(), and the old
    // skin as it was, when anything fails.
    bool Save(const QByteArray &bytes, const QStringList &requiredImages);

    QString ErrorString() const { return m_error; }
    // Full paths of the links in the work folder that were not copied.
    QStringList SkippedLinks() const { return m_skippedLinks; }

private:
    bool Fail(const QString &message);
    bool SaveLocked(const QByteArray &bytes, const QStringList &requiredImages);
    bool StageAndCommit(const QByteArray &bytes, const QStringList &requiredImages);
    bool MakeStage();
    bool StageFolder(const QString &source, const QString &relative);
    bool AlreadyInPlace(const QFileInfo &entry, const QString &relative) const;
    bool StageSkinFile(const QByteArray &bytes);
    bool CheckRequired(const QStringList &requiredImages) const;
    void PlanCommit();
    bool Commit();
    bool CommitSkinFileAlone();
    void RemoveStage();
    bool RemoveCommittedStage();

    QString m_skinFile; // absolute
    QString m_folder; // the skin file's folder, with a trailing "/"
    QString m_work; // canonical, with a trailing "/"; empty when missing
    QString m_target; // the resource folder relative to m_folder, "" or ending in "/"
    QString m_canonicalTarget;
    QString m_stage; // relative to m_folder; empty until made
    QStringList m_staged; // files below the resource folder, relative to it
    QStringList m_inPlace; // files of the work folder the resource folder holds already
    QStringList m_skippedLinks;
    TSaveJournal m_journal;
    bool m_journalWritten = false;
    bool m_committed = false;
    bool m_madeNew = false; // the staging folder's folder of new images was made
    bool m_madeOld = false; // ... and its folder of old images
    QString m_error;
    mutable QString m_missing;
};

// TSkinSaveTransaction::Save() with the message in `error`; links skipped on
// the way are reported once, as a warning, after a successful save.
bool SaveSkinFiles(const QString &fileName,
                   const QByteArray &bytes,
                   const QString &workFolder,
                   const QString &resourceFolder,
                   const QStringList &requiredImages,
                   QString &error);

// Tells the user, as a warning, which links a copy left out (full paths).
void WarnSkippedLinks(const QStringList &links);
