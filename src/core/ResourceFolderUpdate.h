#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Brings the images of a skin being saved from its work folder into its
// resource folder so that the folder is either fully updated or left as it
// was. A save runs:
//
//     Prepare(names)  every file copied into a staging folder inside the
//                     resource folder, each copy checked, and every image the
//                     skin names found; nothing visible has changed yet
//     Commit()        the staged files renamed into place, the files they
//                     replace moved aside (renames cannot run out of space)
//     Finish()        the moved-aside files dropped
//
// and Rollback() (also run by the destructor unless Finish() was reached)
// puts every replaced file back and removes what the update brought in,
// including a resource folder it had to create. Symbolic links of the work
// folder are never followed: links that lead outside it are skipped and
// listed in SkippedLinks().
class TResourceFolderUpdate
{
public:
    TResourceFolderUpdate(const QString &workFolder, const QString &resourceFolder);
    ~TResourceFolderUpdate();
    TResourceFolderUpdate(const TResourceFolderUpdate &) = delete;
    TResourceFolderUpdate &operator=(const TResourceFolderUpdate &) = delete;

    // Stages the work folder's files and checks that each of `requiredImages`
    // is staged or already a file of the resource folder (names that are not
    // bare file names lead elsewhere and are left out of the check).
    // False, with the reason in ErrorString(), when a copy fails or an image
    // is missing; the resource folder is then as it was.
    bool Prepare(const QStringList &requiredImages);
    // Moves the staged files into the resource folder. False, with the folder
    // as it was, when a move fails.
    bool Commit();
    void Rollback();
    void Finish();

    QString ErrorString() const { return m_error; }
    // Full paths of the links in the work folder that were not copied.
    QStringList SkippedLinks() const { return m_skippedLinks; }

private:
    struct TMove
    {
        QString Relative; // path below the resource folder
        bool ReplacedOld = false; // an old entry was moved aside
    };

    bool Fail(const QString &message);
    bool MakeTargetFolder();
    bool StageFolder(const QString &source, const QString &relative);
    bool CheckRequired(const QStringList &requiredImages);
    bool MoveIntoPlace(const QString &relative);
    bool MakeFolders(const QString &path);

    QString m_work; // canonical, with a trailing "/"; empty when missing
    QString m_target; // with a trailing "/"
    QString m_canonicalTarget;
    std::unique_ptr<QTemporaryDir> m_stage;
    QString m_newFolder; // m_stage + "new/"
    QString m_oldFolder; // m_stage + "old/"
    QStringList m_staged; // relative paths of the staged files
    QList<TMove> m_moves;
    QStringList m_createdFolders; // in the order they were created
    QStringList m_skippedLinks;
    QString m_error;
    bool m_finished = false;
};

// The one save of both skin kinds: the skin file's bytes and the images of
// the work folder go in together or not at all. The images are staged and
// checked, the file written in full beside the target, then the images are
// moved into the resource folder and the file replaces the old one; any
// failure leaves the old file and resource folder as they were and gives the
// reason in `error`. Links skipped on the way are reported once, as a
// warning, after a successful save.
bool SaveSkinFiles(const QString &fileName,
                   const QByteArray &bytes,
                   const QString &workFolder,
                   const QString &resourceFolder,
                   const QStringList &requiredImages,
                   QString &error);

// Tells the user, as a warning, which links a copy left out (full paths).
void WarnSkippedLinks(const QStringList &links);
