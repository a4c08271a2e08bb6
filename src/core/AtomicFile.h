#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file beside
// the target, and every step is checked before that file replaces the old
// one: each write, the flush of Qt's buffer and the sync to disk. A full disk
// usually shows itself only when the buffered bytes are flushed, and
// QSaveFile::commit() does not report a failed flush: it would rename a
// short or empty file over the old one. Here the old file stays untouched
// whenever anything fails.
//
// Writing and replacing are two steps, so that a caller can prepare several
// files and replace them only when all of them are ready.
class TAtomicFile
{
public:
    explicit TAtomicFile(const QString &fileName);
    // Throws the temporary file away unless Commit() succeeded.
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    // Writes all bytes into the temporary file, flushed and synced to disk.
    // False, with the reason in ErrorString(), when any step fails.
    bool Write(const QByteArray &bytes);
    // Replaces the target by the written file. False when Write() did not
    // succeed or the replacement fails; the old file is then as it was.
    bool Commit();
    // Throws the temporary file away; the target is left alone.
    void Cancel();

    QString FileName() const { return m_fileName; }
    // What failed, naming the file and the system's reason.
    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString &reason);

    QString m_fileName;
    QSaveFile m_file;
    QString m_error;
    bool m_written = false;
    bool m_committed = false;
};

// Write() and Commit() in one: false, with the reason in `error` when given,
// and the old file as it was, when anything fails.
bool WriteFileAtomically(const QString &fileName,
                         const QByteArray &bytes,
                         QString *error = nullptr);

// A new file that nothing else sees until it is complete (one in a private
// staging folder, renamed into place later): written straight to its name,
// never over an existing file or link, flushed and synced to disk. False,
// with the system's reason, when any step fails; a file cut short is removed.
bool WriteNewFileSynced(const QString &fileName, const QByteArray &bytes, QString *reason);
// The same with the bytes and the permissions of `source`.
bool CopyToNewFileSynced(const QString &source, const QString &fileName, QString *reason);
