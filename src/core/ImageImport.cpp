/*
 * Copies chosen pictures into a skin's work folder and keeps, for each name given, what the copy
 * changed there. Place records either that the file was created, or the replaced file's spelling
 * and bytes, and only on its first touch of that name. Revert and Rollback undo changes from those
 * records, and Commit drops the records. IsPortableFileName is a separate check on a name.
 */
#include "core/ImageImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool IsPortableFileName(const QString &name)
{
    // Any "..", even one inside a name such as "a..b", is refused, which also rules out steps to a
    // parent folder.
    if (name.isEmpty() || name == u'.' || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringView(u"\\/:*?\"<>|,").contains(c))
            return false;
    }
    if (name.endsWith(u' ') || name.endsWith(u'.'))
        return false;
    // Device names, with or without an extension.
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches "nul", "COM1.png" or "lpt9.tar.gz", but not "COM0" or "CONX".
    return !device.match(name).hasMatch();
}

TImageImport::TImageImport(const QString &workDir)
    : m_workDir(workDir)
{
}

QString TImageImport::ExistingName(const QString &name) const
{
    // Tries the exact spelling first. Only then does it scan every file, hidden ones included, and
    // return the spelling found on disk.
    if (QFileInfo(m_workDir + name).isFile())
        return name;
    const QStringList files = QDir(m_workDir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    return QString();
}

bool TImageImport::Created(const QString &name) const
{
    return m_touched.value(name).Created;
}

TImageImport::TResult TImageImport::Place(const QString &source, const QString &name, bool replace)
{
    const QByteArray content = ReadAll(source);
    // An empty read counts as failure only when the source has bytes; an empty source is copied as
    // an empty file.
    if (content.isEmpty() && QFileInfo(source).size() != 0)
        return TResult::Failed;
    const QString existing = ExistingName(name);
    const QString target = m_workDir + name;
    TTouched touched = m_touched.value(name);
    if (!existing.isEmpty()) {
        const QByteArray old = ReadAll(m_workDir + existing);
        // Identical bytes under a different spelling do not count as AlreadyThere and go on to the
        // replace rules.
        if (old == content && existing == name)
            return TResult::AlreadyThere;
        if (!replace && !m_touched.contains(name))
            return TResult::NeedsReplace;
        // Only the first touch of a name records what was there, so later Place calls keep the
        // original backup and Revert returns to the state before the session.
        if (!m_touched.contains(name)) {
            touched.ReplacedName = existing;
            touched.ReplacedContent = old;
        }
        // A file that differs only in letter case is removed, so the folder keeps one spelling of
        // the name.
        if (existing != name)
            QFile::remove(m_workDir + existing);
    } else if (!m_touched.contains(name)) {
        touched.Created = true;
    }
    if (!WriteAll(target, content))
        return TResult::Failed;
    // The record is stored only after a successful write.
    m_touched.insert(name, touched);
    return TResult::Copied;
}

void TImageImport::Revert(const QString &name, const TIsNamed &isNamed)
{
    if (!m_touched.contains(name))
        return;
    const TTouched touched = m_touched.take(name);
    if (touched.Created) {
        // A file the session created stays when some object still names it; when no callback is
        // given, it is removed.
        if (!isNamed || !isNamed(name))
            QFile::remove(m_workDir + name);
        return;
    }
    // Removes the file under the session's name, then writes the old bytes back under the file's
    // earlier spelling.
    QFile::remove(m_workDir + name);
    WriteAll(m_workDir + touched.ReplacedName, touched.ReplacedContent);
}

void TImageImport::Rollback(const TIsNamed &isNamed, const QString &keep)
{
    // The keys are copied first because Revert takes entries out of the hash while the loop runs.
    const QStringList names = m_touched.keys();
    for (const QString &name : names)
        if (name != keep)
            Revert(name, isNamed);
}

void TImageImport::Commit()
{
    // With the records gone, later Revert or Rollback calls do nothing for these names.
    m_touched.clear();
}
