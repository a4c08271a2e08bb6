#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// A key-value profile file read and written by the rules of Windows profile
// files: section and key names match without regard to case, the first
// occurrence of a section or key wins, blanks around names and values are
// dropped, a value is at most 2047 characters. Files are Windows-1251 (or
// UTF-8/UTF-16 with a byte-order mark) with CR LF line ends.
//
// Writing keeps every other line of the file where it was: a key that
// exists is replaced in place, a new key goes at the end of its section, a
// new section at the end of the file.
class TIniFile
{
public:
    TIniFile() = default;
    // Reads the file when it exists; a missing file is an empty profile.
    explicit TIniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    bool Load(const QString &fileName);
    void LoadFromText(const QString &text);

    QStringList Sections() const;
    bool SectionExists(const QString &section) const;
    QStringList Keys(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key, const QString &fallback) const;
    // A value that is not a decimal integer gives the fallback.
    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    // "1"/"0" and "true"/"false" (any case); anything else gives the fallback.
    bool ReadBool(const QString &section, const QString &key, bool fallback) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // The file's lines as they would be written.
    QStringList Lines() const { return m_lines; }
    // Writes to FileName() (or the given name) completely, then replaces the
    // old file. False on failure, with the reason in `error`.
    bool Save(QString *error = nullptr) const;
    bool SaveAs(const QString &fileName, QString *error = nullptr);

    static constexpr int MaxValueLength = 2047;

private:
    struct SectionRange
    {
        int header = -1; // line index of "[name]"
        int end = 0;     // one past the section's last line
    };
    SectionRange FindSection(const QString &section) const;
    int FindKeyLine(const SectionRange &range, const QString &key) const;

    QString m_fileName;
    QStringList m_lines;
};
