/*
 * Finds the language files in the program's Lang folder, reads their key and text pairs, and
 * writes the texts into the program-wide messages. ScanLanguages fills LanguageList with
 * "[name]file" entries, which LanguageNameOfEntry and LanguageFileOfEntry split apart again.
 * TLangFile holds the texts of one file. CurrentLangTexts keeps one cached copy of the file named
 * by CurrentLangFile and re-reads it when that name changes. TranslateMessages and
 * TranslateMessagesToEnglish write through each TLangMessage's Text pointer.
 */
#include "i18n/Translation.h"

#include "core/AppPaths.h"
#include "core/FileServices.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString LangDir;
// One entry "[name]file" per "Language=" line, so a file naming two languages gives two entries.
QStringList LanguageList;
QString CurrentLangFile;

namespace {

const QString LanguageTag = QStringLiteral("Language=");
const QString AuthorTag = QStringLiteral("Author=");
const QString DateTag = QStringLiteral("Date=");

// The names of every "Language=" line: the rest of the line after its first
// nine characters, so the tag is expected at the start of the line.
QStringList LanguageNamesOf(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        if (line.contains(LanguageTag))
            names.append(line.mid(LanguageTag.size()));
    }
    return names;
}

// Files the last scan could not read, with their reasons; each scan clears it first.
QStringList RefusedLanguages;

} // namespace

const QStringList &RefusedLanguageFiles()
{
    return RefusedLanguages;
}

void ScanLanguages(const QString &programDir)
{
    LanguageList.clear();
    // For example "/opt/prog" becomes "/opt/prog/Lang/", while an empty folder gives the relative
    // "Lang/".
    LangDir = QDir::fromNativeSeparators(programDir);
    if (!LangDir.isEmpty() && !LangDir.endsWith(u'/'))
        LangDir += u'/';
    LangDir += QStringLiteral("Lang/");

    // Name order, so that the language box lists the same way on every system.
    // Devices and pipes named *.txt are listed too, to be refused by name.
    const QDir dir(LangDir);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")},
                                            QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    RefusedLanguages.clear();
    for (const QString &file : files) {
        QString text;
        TTextEncoding encoding;
        QString reason;
        if (!ReadTextFile(dir.filePath(file), text, encoding, &reason)) {
            RefusedLanguages << TextFileRefusal(dir.filePath(file), reason);
            continue;
        }
        for (const QString &name : LanguageNamesOf(SplitLines(text)))
            LanguageList.append(u'[' + name + u']' + file);
    }
}

void ScanLanguages()
{
    ScanLanguages(DataDir());
}

QString LanguageNameOfEntry(const QString &entry)
{
    // "[Deutsch]German.txt" gives "Deutsch"; without a "]" the result is everything after the
    // first character.
    const int close = entry.indexOf(u']');
    return close < 0 ? entry.mid(1) : entry.mid(1, close - 1);
}

QString LanguageFileOfEntry(const QString &entry)
{
    const int close = entry.indexOf(u']');
    // "[Deutsch]German.txt" gives "German.txt"; without a "]" the result is empty.
    return close < 0 ? QString() : entry.mid(close + 1);
}

TLangFile::TLangFile(const QString &fileName)
    : m_fileName(fileName)
{
    QString text;
    // Unless the file is read, LoadFromText never runs and m_exists keeps its initial value.
    if (QFileInfo(fileName).isFile() && ReadTextFile(fileName, text)) {
        LoadFromText(text);
    }
}

void TLangFile::LoadFromText(const QString &text)
{
    m_exists = true;
    m_texts.clear();
    m_author.clear();
    m_date.clear();

    const QStringList lines = SplitLines(text);
    m_languages = LanguageNamesOf(lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Author and Date tags match anywhere in a line, and the last matching line wins.
        if (line.contains(AuthorTag))
            m_author = line.mid(AuthorTag.size());
        if (line.contains(DateTag))
            m_date = line.mid(DateTag.size());
        if (line.isEmpty() || line.at(0) != u'[')
            continue;
        // The key is the line without its first and last character; the last
        // occurrence counts, and one on the file's last line has no text.
        const QString key = line.mid(1, line.size() - 2);
        if (i + 1 < lines.size())
            m_texts.insert(key, lines.at(i + 1));
        else
            m_texts.remove(key);
    }
}

std::optional<QString> TLangFile::Find(const QString &key) const
{
    // A file that was never loaded answers every key with the key itself, tags included.
    if (!m_exists)
        return key;
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

QString LangLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return result;
}

namespace {

TLangFile &CachedLangFile()
{
    static TLangFile file;
    return file;
}

bool &CacheValid()
{
    static bool valid = false;
    return valid;
}

} // namespace

const TLangFile &CurrentLangTexts()
{
    // The file is read again only when nothing is cached yet or CurrentLangFile now names another
    // file.
    if (!CacheValid() || CachedLangFile().FileName() != CurrentLangFile)
        ReloadCurrentLangFile();
    return CachedLangFile();
}

void ReloadCurrentLangFile()
{
    // Unlike CurrentLangTexts, this re-reads even when the name is unchanged, so changes made to
    // the same file are picked up.
    CachedLangFile() = CurrentLangFile.isEmpty() ? TLangFile() : TLangFile(CurrentLangFile);
    CacheValid() = true;
}

std::optional<QString> FindLangText(const QString &key)
{
    return CurrentLangTexts().Find(key);
}

QString LangTextOrUntagged(const QString &key)
{
    const TLangFile &lang = CurrentLangTexts();
    if (lang.Exists()) {
        if (const std::optional<QString> text = lang.Find(key))
            return *text;
    }
    return UntaggedKey(key);
}

QString UntaggedKey(const QString &key)
{
    // Only a final bracketed tag of letters and underscores is removed: "Testers[About]" gives
    // "Testers" and "Yes[MB]" gives "Yes".
    static const QRegularExpression tag(QStringLiteral("\\[[A-Za-z_]+\\]$"));
    return QString(key).remove(tag);
}

void TranslateMessagesToEnglish(const QString &langFolder)
{
    // English.txt is read afresh on each call and not cached, and every message gets a text,
    // either from the file or from its untagged key.
    const TLangFile english(IncludeTrailingPathDelimiter(langFolder) + QStringLiteral("English.txt"));
    for (const TLangMessage &message : LangMessages()) {
        const std::optional<QString> text
            = english.Exists() ? english.Find(message.Key) : std::nullopt;
        *message.Text = LangLineBreaks(text ? *text : UntaggedKey(message.Key));
    }
}

void TranslateMessages(const TLangFile &lang)
{
    for (const TLangMessage &message : LangMessages()) {
        // Messages whose key the file lacks keep whatever text they already hold.
        if (const auto text = lang.Find(message.Key))
            *message.Text = LangLineBreaks(*text);
    }
}
