#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The renames that put a staged skin into place, written down before the
// first of them is made. A save stages the skin file and every image beside
// their targets, writes this journal beside the skin file, then makes the
// renames. Whenever the process dies, the next load or save of the skin reads
// the journal and completes the renames (or undoes them, when the save had
// failed and was rolling back), so that the skin on disk is always wholly the
// old one or wholly the new one.
//
// Every path is relative to the skin file's folder; a journal whose paths
// leave that folder is refused, so that a damaged or planted file cannot move
// anything elsewhere.
struct TSaveMove
{
    QString Staged; // the new file, inside the staging folder
    QString Target; // where it goes
    QString Aside;  // where the file it replaces goes, inside the staging folder
    bool HadOld = false; // the target existed when the journal was written
};

class TSaveJournal
{
public:
    QString Stage;                // the staging folder
    QStringList CreatedFolders;   // folders the commit makes, parents first
    QList<TSaveMove> Moves;       // in the order they are made, the skin file last
    bool Undo = false;            // the save failed: recovery takes the renames back

    // ".Skin.msf.tavrelle-journal" beside "Skin.msf".
    static QString PathFor(const QString &skinFile);

    QByteArray Encode() const;
    // False for anything that is not a whole journal whose paths all stay
    // inside the skin's folder and whose staged files lie in its staging folder.
    static bool Decode(const QByteArray &bytes, const QString &skinFile, TSaveJournal &journal);

    // Makes the remaining renames (completing the commit), or takes the made
    // ones back when Undo is set. Each step looks at what is on disk, so both
    // may run again after being cut off: when `resuming`, a staged file that
    // is gone was moved in already; otherwise it is an error. False, with the
    // reason, when a rename fails; the journal must then stay. `reached`,
    // when given, counts the moves made whole.
    bool RollForward(const QString &folder,
                     QString *error,
                     bool resuming = true,
                     qsizetype *reached = nullptr) const;
    // With `reached` from a RollForward of this process, exactly those moves
    // are taken back; without (-1), what was moved in is told from the disk.
    bool RollBack(const QString &folder, QString *error, qsizetype reached = -1) const;
};

// Every staging folder of a save starts so, in this version and before.
inline const QString StagingFolderPrefix = QStringLiteral(".tavrelle-save-");

// The staging folders of one skin's saves start so (a short digest of the
// skin file's name keeps the saves of skins sharing a folder apart).
QString SaveStagePrefix(const QString &skinFile);

// Finishes what a save of this skin that was cut off left: completes or
// undoes its renames by its journal, then removes the journal and every
// staging folder of the skin's saves (and, in `resourceFolder` when given,
// staging folders that older versions of the program left there). Must be
// called with the skin's save lock held. False, with the reason, when a
// journal exists and cannot be carried out; it then stays for a later try.
bool FinishInterruptedSave(const QString &skinFile,
                           const QString &resourceFolder,
                           QString *error);

// Removes the staging folders that older versions left inside a resource
// folder from a copy of that folder (the work folder after a load).
void DropOldStagingFolders(const QString &folder);

// Takes the skin's save lock for a moment and finishes an interrupted save,
// if there is one: what a load runs before reading the skin. A skin being
// saved by another program right now is waited for a short while. False,
// with the reason, only when a journal was found and could not be carried
// out; the load may go on with what is on disk.
bool RecoverSkinBeforeLoad(const QString &skinFile, QString *error);

// The save reports each of its steps here; a test stops the process at one
// of them to check that whatever follows leaves a whole skin.
using TSaveStepHook = void (*)(const char *step);
void SetSaveStepHook(TSaveStepHook hook);
void ReportSaveStep(const char *step);
