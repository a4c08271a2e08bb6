#include "core/IniFile.h"

#include "core/Errors.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name folded character by character as SameName compares them, so that
// two names are the same key of a hash exactly when SameName says so.
QString FoldedName(QStringView name)
{
    // Names are mostly lower-case ASCII already, and then their own folding.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) {
            return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z');
        }))
        return name.toString();
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            folded.append(QChar(QChar::highSurrogate(c)));
            folded.append(QChar(QChar::lowSurrogate(c)));
        } else {
            folded.append(QChar(char16_t(c)));
        }
    }
    return folded;
}

// The parsers hand out views into the line: reading a file makes no copy of
// a name or value it does not keep.

// "[name]" with blanks anywhere around: the name between the first '[' and
// the last ']'. A line without the closing bracket is no header.
bool ParseHeader(QStringView line, QStringView &name)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return false;
    const qsizetype close = trimmed.lastIndexOf(u']');
    if (close < 0)
        return false;
    name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IsComment(QStringView line)
{
    return line.trimmed().startsWith(u';');
}

// "key = value": the text before the first '=' and the text after it, both
// without surrounding blanks. Comments and lines without '=' are no keys.
bool ParseKey(QStringView line, QStringView &key, QStringView &value)
{
    if (IsComment(line))
        return false;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    key = line.left(equals).trimmed();
    if (key.isEmpty() || key.startsWith(u'['))
        return false;
    value = line.mid(equals + 1).trimmed();
    return true;
}

// A value read from the file: one pair of matching quotes around it is
// dropped (as the Windows profile routines do), then it is cut to its
// maximum length.
QString CleanValue(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(TIniFile::MaxValueLength).toString();
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
{
    Load(fileName);
}

bool TIniFile::Load(const QString &fileName)
{
    m_fileName = fileName;
    m_lines.clear();
    LinesChanged();
    m_encoding = TTextEncoding::Cp1251;
    m_loadError.clear();
    QString text;
    QString reason;
    if (!ReadTextFile(fileName, text, m_encoding, &reason)) {
        m_loadError = TextFileRefusal(fileName, reason);
        return false;
    }
    m_lines = SplitLines(text);
    m_layout = TTextLayout::Of(text, m_encoding);
    return true;
}

void TIniFile::LoadFromText(const QString &text)
{
    LoadFromLines(SplitLines(text));
}

void TIniFile::LoadFromLines(const QStringList &lines)
{
    m_lines = lines;
    LinesChanged();
}

const TIniFile::Index &TIniFile::LineIndex() const
{
    if (m_index)
        return *m_index;
    Index &index = m_index.emplace();
    int current = -1; // the section whose lines run now, when it is the first of its name
    QStringView name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!ParseHeader(m_lines.at(i), name))
            continue;
        if (current >= 0)
            index.sections[current].end = i;
        current = -1;
        const QString folded = FoldedName(name);
        if (!index.sectionAt.contains(folded)) {
            current = int(index.sections.size());
            index.sectionAt.insert(folded, current);
            index.sectionNames.append(name.toString());
            index.sections.append(SectionIndex { i, i + 1, {} });
        }
    }
    if (current >= 0)
        index.sections[current].end = int(m_lines.size());
    return index;
}

// A section's keys are indexed when one of them is first asked for: the
// object lines of a contact-list skin are keys of sections that nobody reads
// as a profile.
const TIniFile::SectionKeys &TIniFile::KeysOf(const SectionIndex &section) const
{
    if (section.keys)
        return *section.keys;
    SectionKeys &keys = section.keys.emplace();
    QStringView name, value;
    for (int i = section.header + 1; i < section.end; ++i) {
        if (!ParseKey(m_lines.at(i), name, value))
            continue;
        const QString folded = FoldedName(name);
        if (!keys.lines.contains(folded)) {
            keys.lines.insert(folded, i);
            keys.names.append(name.toString());
        }
    }
    return keys;
}

const TIniFile::SectionIndex *TIniFile::FindSection(const QString &section) const
{
    const Index &index = LineIndex();
    const auto at = index.sectionAt.constFind(FoldedName(section.trimmed()));
    return at == index.sectionAt.constEnd() ? nullptr : &index.sections.at(*at);
}

int TIniFile::FindKeyLine(const QString &section, const QString &key) const
{
    const SectionIndex *found = FindSection(section);
    return found ? KeysOf(*found).lines.value(FoldedName(key.trimmed()), -1) : -1;
}

QStringList TIniFile::Sections() const
{
    return LineIndex().sectionNames;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

QStringList TIniFile::Keys(const QString &section) const
{
    const SectionIndex *found = FindSection(section);
    return found ? KeysOf(*found).names : QStringList();
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKeyLine(section, key) >= 0;
}

QString
TIniFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    const int line = FindKeyLine(section, key);
    QStringView name, value;
    if (line < 0 || !ParseKey(m_lines.at(line), name, value))
        return fallback;
    return CleanValue(value);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    return StrToIntDef(ReadString(section, key, QString()), fallback);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool fallback) const
{
    const QString value = ReadString(section, key, QString());
    if (SameName(value, QStringLiteral("true")))
        return true;
    if (SameName(value, QStringLiteral("false")))
        return false;
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number != 0 : fallback;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line break inside a name or value would start a key or section of its own.
    const QString cleanKey = LineBreaksToSpaces(key.trimmed());
    const QString cleanValue = LineBreaksToSpaces(value);
    const SectionIndex *found = FindSection(section);
    if (!found) {
        m_lines.append(QLatin1Char('[') + LineBreaksToSpaces(section.trimmed()) + QLatin1Char(']'));
        m_lines.append(cleanKey + QLatin1Char('=') + cleanValue);
        LinesChanged();
        return;
    }
    const int line = KeysOf(*found).lines.value(FoldedName(cleanKey), -1);
    if (line >= 0) {
        // The key keeps the spelling it has in the file.
        QStringView name, oldValue;
        ParseKey(m_lines.at(line), name, oldValue);
        m_lines[line] = name.toString() + QLatin1Char('=') + cleanValue;
        LinesChanged();
        return;
    }
    // After the section's last line that holds something, so that blank lines
    // and comments that lead into the next section stay in front of it.
    int insertAt = found->header + 1;
    for (int i = found->header + 1; i < found->end; ++i) {
        const QStringView trimmed = QStringView(m_lines.at(i)).trimmed();
        if (!trimmed.isEmpty() && !IsComment(trimmed))
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, cleanKey + QLatin1Char('=') + cleanValue);
    LinesChanged();
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString &section)
{
    // Every section of that name goes, so that a later duplicate does not
    // come to light in its place.
    const QString wanted = section.trimmed();
    QStringList kept;
    bool erasing = false;
    QStringView name;
    for (const QString &line : std::as_const(m_lines)) {
        if (ParseHeader(line, name))
            erasing = SameName(name, wanted);
        if (!erasing)
            kept.append(line);
    }
    m_lines = kept;
    LinesChanged();
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const SectionIndex *found = FindSection(section);
    if (!found)
        return;
    const QString wanted = key.trimmed();
    QStringView name, value;
    for (int i = found->end - 1; i > found->header; --i) {
        if (ParseKey(m_lines.at(i), name, value) && SameName(name, wanted))
            m_lines.removeAt(i);
    }
    LinesChanged();
}

void TIniFile::ReplaceValue(const QString &section, const QString &key, const QString &value)
{
    const int line = FindKeyLine(section, key);
    if (line < 0) {
        WriteString(section, key, value);
        return;
    }
    const QString &text = m_lines.at(line);
    qsizetype begin = text.indexOf(u'=') + 1;
    while (begin < text.size() && (text.at(begin) == u' ' || text.at(begin) == u'\t'))
        ++begin;
    qsizetype end = text.size();
    while (end > begin && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    m_lines[line] = text.left(begin) + LineBreaksToSpaces(value) + text.mid(end);
    LinesChanged();
}

bool TIniFile::Save(QString *error) const
{
    if (m_fileName.isEmpty()) {
        if (error)
            *error = MsgProfileFileHasNoName;
        return false;
    }
    return WriteTextLines(m_fileName, m_lines, m_encoding, error);
}

bool TIniFile::SaveAs(const QString &fileName, QString *error)
{
    m_fileName = fileName;
    return Save(error);
}
