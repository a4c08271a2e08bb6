#pragma once

#include <QHash>
#include <QString>
#include <functional>

// Whether a new image name can be a file of the work folder on every system
// the skin may travel to: a bare name (no folder, drive or "..") without the
// characters Windows file names cannot hold (\ / : * ? " < > | and control
// characters) or a comma (skin files separate their fields with commas), not
// ending in a blank or a dot, and not a Windows device name such as "CON" or
// "com1.png".
bool IsPortableFileName(const QString &name);

// The image files that one stretch-dialog session put into a skin's work
// folder, so that "Undo all changes" can take them out again: a file the
// session created is removed unless some object names it, a file it replaced
// gets its old content back.
class TImageImport
{
public:
    enum class TResult {
        Copied, // the file is in the work folder under the name now
        AlreadyThere, // the work folder already holds this very picture under the name
        NeedsReplace, // another file has the name; ask, then call again with replace
        Failed, // the file could not be read or written
    };
    using TIsNamed = std::function<bool(const QString &fileName)>;

    // `workDir` ends with a path delimiter.
    explicit TImageImport(const QString &workDir);

    QString WorkDir() const { return m_workDir; }

    // Copies `source` into the work folder as `name`. A different file of
    // that name, in any letter case, is replaced only with `replace`; its
    // content is kept for Rollback.
    TResult Place(const QString &source, const QString &name, bool replace = false);
    // Takes back what the session did to `name`: removes it when the session
    // created it and `isNamed` says no object names it, or restores the
    // content it replaced.
    void Revert(const QString &name, const TIsNamed &isNamed);
    // Reverts every name the session touched but `keep`.
    void Rollback(const TIsNamed &isNamed, const QString &keep = QString());
    // Keeps everything as it is now and forgets the session.
    void Commit();

    // Whether the session created `name` (it was not in the work folder before).
    bool Created(const QString &name) const;
    // The name of the work folder's file that `name` names ignoring case;
    // empty when there is none.
    QString ExistingName(const QString &name) const;

private:
    struct TTouched
    {
        bool Created = false;
        QString ReplacedName; // the file's own name before the session replaced it
        QByteArray ReplacedContent;
    };

    QString m_workDir;
    QHash<QString, TTouched> m_touched; // by the name the session gave
};
