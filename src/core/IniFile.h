#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/TextCodec.h"

// A key-value profile file read and written by the rules of Windows profile
// files: section and key names match without regard to case, the first
// occurrence of a section or key wins, blanks around names and values are
// dropped, one pair of matching quotes (" or ') around a value is dropped, a
// value is at most 2047 characters. Lines without '=' and lines that begin
// with ';' are no keys. Files are Windows-1251 (or UTF-8/UTF-16 with a
// byte-order mark) with CR LF line ends.
//
// Writing keeps every other line of the file where it was: a key that
// exists is replaced in place (keeping its spelling), a new key goes after
// the last key of its section, a new section at the end of the file. Line
// breaks inside a written name or value become spaces. A file read with a
// byte-order mark is saved with the same one; anything else in Windows-1251.
class TIniFile
{
public:
    TIniFile() = default;
    // Reads the file when it exists; a missing file is an empty profile.
    explicit TIniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    // Reads the file; false (and an empty profile) when it is missing or
    // cannot be read. The name is kept for Save either way.
    bool Load(const QString &fileName);
    // Why the last Load() failed ("Cannot read the file NAME (reason)");
    // empty after a Load() that read the file.
    QString LoadError() const { return m_loadError; }
    void LoadFromText(const QString &text);
    // The same for a text already split into lines.
    void LoadFromLines(const QStringList &lines);

    // Section names in file order, each once (first spelling).
    QStringList Sections() const;
    bool SectionExists(const QString &section) const;
    // Key names of the section in file order, each once (first spelling).
    QStringList Keys(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key, const QString &fallback) const;
    // A value that is not a decimal integer gives the fallback.
    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    // A decimal integer (non-zero is true) or "true"/"false" (any case);
    // anything else gives the fallback. WriteBool writes "1" or "0".
    bool ReadBool(const QString &section, const QString &key, bool fallback) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // Removes every section of that name with all its lines.
    void EraseSection(const QString &section);
    // Removes every line of that key in the section.
    void DeleteKey(const QString &section, const QString &key);
    // Replaces only the value of an existing key, keeping the line's blanks
    // around "=" and after the value; a key that does not exist is written
    // as WriteString does.
    void ReplaceValue(const QString &section, const QString &key, const QString &value);

    // The file's lines as they would be written, and their encoding.
    QStringList Lines() const { return m_lines; }
    TTextEncoding Encoding() const { return m_encoding; }
    // The encoding and line ends of the file as Load() read it.
    const TTextLayout &Layout() const { return m_layout; }
    // Writes to FileName() (or the given name) completely, then replaces the
    // old file. False on failure, with the reason in `error`.
    bool Save(QString *error = nullptr) const;
    bool SaveAs(const QString &fileName, QString *error = nullptr);

    static constexpr int MaxValueLength = 2047;

private:
    // The keys of a section: where each is first.
    struct SectionKeys
    {
        QStringList names; // first spellings, in file order
        QHash<QString, int> lines; // folded key name -> its first line
    };
    // The first section of a name: where it runs, and its keys once asked for.
    struct SectionIndex
    {
        int header = -1; // line index of "[name]"
        int end = 0; // one past the section's last line
        mutable std::optional<SectionKeys> keys;
    };
    // Where every section is, made by one pass over the lines on the first
    // lookup after a change (and each section's keys by one pass over its
    // lines): reading a file's keys one by one stays linear in its size.
    struct Index
    {
        QStringList sectionNames; // first spellings, in file order
        QList<SectionIndex> sections; // in the same order
        QHash<QString, int> sectionAt; // folded name -> position in `sections`
    };
    const Index &LineIndex() const;
    void LinesChanged() { m_index.reset(); }
    const SectionIndex *FindSection(const QString &section) const;
    const SectionKeys &KeysOf(const SectionIndex &section) const;
    int FindKeyLine(const QString &section, const QString &key) const;

    QString m_fileName;
    QString m_loadError;
    TTextLayout m_layout;
    QStringList m_lines;
    TTextEncoding m_encoding = TTextEncoding::Cp1251;
    mutable std::optional<Index> m_index;
};
