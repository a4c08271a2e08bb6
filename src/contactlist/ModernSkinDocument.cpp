/*
 * Writes a contact-list skin back over the lines of the file it was read from, changing only the
 * lines the edits require. TModernSkinDocument keeps the file's lines, one origin per attached
 * item, and one snapshot per origin. Write compares each object with its snapshot and feeds a
 * TKeepingWriter: description and margin values first, then removed objects, then added and
 * updated ones. The writer collects TLineEdits against the file's own line numbers and, in Finish,
 * drops glyphs nothing names any more, places new glyph, selector and button lines, and sets the
 * date line. Attach must come before TakeSnapshot; an origin that was never snapshotted is
 * compared with an empty snapshot.
 */
#include "contactlist/ModernSkinDocument.h"

#include "contactlist/ModernSkinReader.h"
#include "contactlist/SelectorConditions.h"
#include "contactlist/SelectorOrder.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/QelItem.h"
#include "core/TextCodec.h"

#include <QPoint>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <climits>

namespace {

// One counter is shared by all documents, so each document gets a distinct id. A mark set by
// another document then never matches in OriginIndex.
int NextDocumentId()
{
    static int last = 0;
    return ++last;
}

// Edits over the file's lines, applied at the end so that every line number
// stays the file's own while the edits are collected.
class TLineEdits
{
public:
    // m_after has one slot more than there are lines: slot 0 holds text for the front of the file,
    // and slot i+1 holds text that goes after line i.
    explicit TLineEdits(int count)
        : m_replaced(count)
        , m_removed(count, false)
        , m_after(count + 1)
    {
    }

    // A null text means the line is unchanged. An empty but non-null text writes an empty line.
    void Replace(int line, const QString &text) { m_replaced[line] = text; }
    void Remove(int line) { m_removed[line] = true; }
    bool Removed(int line) const { return m_removed[line]; }
    // After line `line`; -1 puts the text in front of the first line.
    void InsertAfter(int line, const QString &text) { m_after[line + 1] << text; }

    // Builds the result in one pass: the front insertions, then each line (left out if removed,
    // replaced text if any), then what was inserted after it, in the order inserted. A removed
    // line still keeps its insertions: for lines A, B with Remove(0) and InsertAfter(0, "x") the
    // result is "x", "B".
    QStringList Apply(const QStringList &lines) const
    {
        QStringList result = m_after[0];
        for (int i = 0; i < lines.size(); ++i) {
            if (!m_removed[i])
                result << (m_replaced[i].isNull() ? lines[i] : m_replaced[i]);
            result << m_after[i + 1];
        }
        return result;
    }

private:
    QList<QString> m_replaced;
    QList<bool> m_removed;
    QList<QStringList> m_after;
};

// A line's parts around its first "=": everything up to the value (blanks
// after "=" included), the value, and the blanks after it.
struct TKeyLine
{
    QString Head;
    QString Value;
    QString Tail;
};

// Example: "Key =  b25  " gives Head "Key =  ", Value "b25", Tail "  ". For "K=  " the parts are
// "K=  ", "" and "". A line without "=" gives three empty parts.
TKeyLine SplitKeyLine(const QString &line)
{
    TKeyLine parts;
    int at = line.indexOf(u'=') + 1;
    if (at <= 0)
        return parts;
    while (at < line.size() && (line[at] == u' ' || line[at] == u'\t'))
        ++at;
    int end = line.size();
    while (end > at && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
        --end;
    parts.Head = line.left(at);
    parts.Value = line.mid(at, end - at);
    parts.Tail = line.mid(end);
    return parts;
}

// The key of an object or key line, trimmed ("" for a line without "=").
QString KeyOf(const QString &line)
{
    const int eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// On failure toInt leaves value at 0 and returns false.
bool IsInteger(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Two field texts that say the same thing: equal but for blanks, the same
// number, or the same keyword in another letter case (the reader takes
// "stretchboth" or "image" for the usual spelling).
bool SameField(const QString &a, const QString &b)
{
    static const QStringList keywords { QStringLiteral("sGlyph"),      QStringLiteral("Image"),
                                        QStringLiteral("Fragment"),    QStringLiteral("Solid"),
                                        QStringLiteral("Skip"),        QStringLiteral("None"),
                                        QStringLiteral("StretchBoth"), QStringLiteral("TileHorz"),
                                        QStringLiteral("TileVert"),    QStringLiteral("TileBoth"),
                                        QStringLiteral("sPush"),       QStringLiteral("sSwitch") };
    // Numbers are compared by value, so " 05" and "5" count as the same field.
    int x = 0;
    int y = 0;
    if (IsInteger(a, x) && IsInteger(b, y))
        return x == y;
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    // Letter case is ignored only when the old text is one of the keywords: "image" matches
    // "Image", but "Foo" does not match "foo".
    return left == right
        || (keywords.contains(left, Qt::CaseInsensitive)
            && left.compare(right, Qt::CaseInsensitive) == 0);
}

// The new value written over an old one field by field: a field that says
// the same keeps its old text (blanks, letter case), a changed one keeps the
// blanks around it. With another number of fields the new value is taken.
QString MergeFields(const QString &oldValue, const QString &newValue)
{
    // Example: old "Image, 3,TileHorz" and new "Image,4,tilehorz". Field 1 differs and keeps its
    // blank, giving " 4". Field 2 is the same keyword and keeps "TileHorz". The result is "Image,
    // 4,TileHorz".
    QStringList oldFields = oldValue.split(u',');
    const QStringList newFields = newValue.split(u',');
    if (oldFields.size() != newFields.size())
        return newValue;
    for (int i = 0; i < oldFields.size(); ++i) {
        if (SameField(oldFields[i], newFields[i]))
            continue;
        const QString &field = oldFields[i];
        const QString core = field.trimmed();
        // The field's blanks are found around its trimmed core. An all-blank field gets the new
        // text at its front, followed by its blanks.
        const int begin = core.isEmpty() ? 0 : int(field.indexOf(core));
        oldFields[i] = field.left(begin) + newFields[i] + field.mid(begin + core.size());
    }
    return oldFields.join(u',');
}

// A new line written in the manner of a line of the same kind: its indent and
// its blanks around "=".
QString StyledLine(const QString &model, const QString &key, const QString &value)
{
    // Example: model "  $a  = x", key "$b", value "y" gives "  $b  = y": the indent, the blanks
    // before "=" and those after it are all copied.
    if (model.isEmpty())
        return key + u'=' + value;
    const int eq = model.indexOf(u'=');
    int keyStart = 0;
    while (keyStart < model.size() && (model[keyStart] == u' ' || model[keyStart] == u'\t'))
        ++keyStart;
    int keyEnd = eq;
    while (keyEnd > keyStart && (model[keyEnd - 1] == u' ' || model[keyEnd - 1] == u'\t'))
        --keyEnd;
    // A model without "=" gives no style to copy, so the bare key=value is used.
    if (eq < 0)
        return key + u'=' + value;
    const TKeyLine parts = SplitKeyLine(model);
    const QString afterEq = parts.Head.mid(eq + 1);
    return model.left(keyStart) + key + model.mid(keyEnd, eq - keyEnd) + u'=' + afterEq + value;
}

// "ID=Close1" in a frame button's selector tail becomes "ID=" + id.
QString WithButtonID(const QString &tail, const QString &id)
{
    // The ID is matched without regard to letter case. For example, tail ":CL,ID=Close1,X" with id
    // "Close1_2" becomes ":CL,ID=Close1_2,X". An empty id or a tail without ",ID=" is returned
    // unchanged.
    const int at = tail.indexOf(QLatin1String(",ID="), 0, Qt::CaseInsensitive);
    if (at < 0 || id.isEmpty())
        return tail;
    int end = tail.indexOf(u',', at + 4);
    if (end < 0)
        end = tail.size();
    return tail.left(at + 4) + id + tail.mid(end);
}

// One save of a kept file: the edits and what they know of the file's lines.
class TKeepingWriter
{
public:
    explicit TKeepingWriter(const QStringList &lines);

    void Values(const QString &section,
                const QList<std::pair<QString, QString>> &values,
                bool writeEmpty,
                bool newSectionFirst);
    void UpdateObject(const TWrittenObject &object,
                      const TObjectOrigin &origin,
                      const QList<TStateLines> &before,
                      const QString &buttonBefore,
                      const QString &conditionsBefore);
    void AddObject(const TWrittenObject &object);
    void RemoveObject(const TObjectOrigin &origin);
    void Margins(const QList<std::pair<QString, int>> &margins);
    QStringList Finish(const QString &dateLineText);

private:
    struct TLiveSelector
    {
        int Number = 0;
        int Line = -1; // -1 for a new one
        TParsedSelector Parsed;
        bool Removed = false;
    };

    QList<int> LiveSelectors(const QList<int> &lines) const;
    void RemoveSelectors(const QList<int> &lines, const QString &glyph);
    void RewriteGlyph(const QString &glyph, const QList<int> &selectors, const TStateLines &state);
    void RepointSelector(int line, const QString &glyph);
    void RewriteSelectorTail(int line, const QString &tail);
    void AddState(const TStateLines &state, const QString &buttonID);
    void AddSelector(const QString &value);
    int PickNumber(const TParsedSelector &parsed) const;
    QString UniqueGlyphKey(const QString &wanted);
    int LastGlyphLine(const QString &lowerKey) const;
    int SectionHeader(const QString &section) const;
    int SectionEnd(int header) const;
    int KeyLine(const QString &section, const QString &key) const;

    const QStringList &m_lines;
    TLineEdits m_edits;
    TIniFile m_ini;
    // Indexed by original line and filled for every line, so Finish can find the last line of each
    // kind.
    QList<QChar> m_kinds; // '$', '@', '#' for object lines, else '\0'
    QHash<QString, QList<int>> m_glyphLines; // lower-case key -> lines
    QHash<QString, QSet<int>> m_references; // lower-case glyph -> live selector lines
    // Lower-case glyphs whose selectors were removed. Finish deletes those that no selector names
    // any more.
    QSet<QString> m_touchedGlyphs;
    QSet<QString> m_glyphKeys; // lower-case, file's and new
    QSet<QString> m_buttonIDs; // lower-case
    // The file's selectors followed by new ones (Line -1). PickNumber reads all those not removed,
    // so new selectors never share a number.
    QList<TLiveSelector> m_live;
    QHash<int, int> m_liveOfLine; // selector line -> index into m_live
    // Whole "key=value" texts, placed by Finish.
    QStringList m_newGlyphs;
    QList<std::pair<int, QString>> m_newSelectors; // number, value
    QStringList m_newButtons;
};

TKeepingWriter::TKeepingWriter(const QStringList &lines)
    : m_lines(lines)
    , m_edits(int(lines.size()))
{
    // The file is read with the same ini reader, so Values and Margins compare with the value as
    // read rather than the raw text.
    m_ini.LoadFromText(lines.join(u'\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = TModernSkinReader::TrimLine(lines[i]);
        const QChar kind = line.isEmpty() ? QChar() : line[0];
        const bool object = kind == u'$' || kind == u'@' || kind == u'#';
        m_kinds << (object ? kind : QChar());
        if (!object)
            continue;
        const QString key = KeyOf(line).toLower();
        if (kind == u'$') {
            m_glyphLines[key] << i;
            m_glyphKeys.insert(key);
        } else if (kind == u'#') {
            // Stored without the '#', so new IDs can be compared with the file's.
            m_buttonIDs.insert(key.mid(1));
        } else {
            // Selectors are normalized before their number and conditions are read. m_references
            // lets RewriteGlyph see which other selectors share a glyph.
            const QString normalized = TModernSkinReader::NormalizeObjectLine(line);
            TLiveSelector selector;
            selector.Number = TModernSkinReader::SelectorNumber(normalized);
            selector.Line = i;
            selector.Parsed = TParsedSelector::Parse(normalized.mid(normalized.indexOf(u'=') + 1));
            m_liveOfLine.insert(i, int(m_live.size()));
            m_references[selector.Parsed.Glyph.toLower()].insert(i);
            m_live << selector;
        }
    }
}

// Description and margins ---------------------------------------------------------

int TKeepingWriter::SectionHeader(const QString &section) const
{
    // Returns the first header whose name matches without regard to case or to blanks inside the
    // brackets; "[ clui ]" matches "CLUI".
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString line = m_lines[i].trimmed();
        if (line.startsWith(u'[') && line.contains(u']')
            && line.mid(1, line.indexOf(u']') - 1).trimmed().compare(section, Qt::CaseInsensitive)
                == 0)
            return i;
    }
    return -1;
}

int TKeepingWriter::SectionEnd(int header) const
{
    // Returns the next header line, or the line count for the last section.
    int end = header + 1;
    while (end < m_lines.size() && !m_lines[end].trimmed().startsWith(u'['))
        ++end;
    return end;
}

int TKeepingWriter::KeyLine(const QString &section, const QString &key) const
{
    const int header = SectionHeader(section);
    if (header < 0)
        return -1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString line = m_lines[i].trimmed();
        // Comment lines starting with ';' are skipped; the first matching key wins.
        if (!line.startsWith(u';') && KeyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TKeepingWriter::Values(const QString &section,
                            const QList<std::pair<QString, QString>> &values,
                            bool writeEmpty,
                            bool newSectionFirst)
{
    for (const auto &[key, value] : values) {
        const int line = KeyLine(section, key);
        if (line >= 0) {
            // The value as the reader took it: unchanged values keep their line.
            if (m_ini.ReadString(section, key, QString()) == value)
                continue;
            const TKeyLine parts = SplitKeyLine(m_lines[line]);
            m_edits.Replace(line, parts.Head + value + parts.Tail);
            continue;
        }
        if (value.isEmpty() && !writeEmpty)
            continue;
        const int header = SectionHeader(section);
        if (header < 0) {
            // A section the file does not have: the description in front of
            // everything, others at the end.
            const int at = newSectionFirst ? -1 : int(m_lines.size()) - 1;
            m_edits.InsertAfter(at, u'[' + section + u']');
            m_edits.InsertAfter(at, key + u'=' + value);
            continue;
        }
        // The new key follows the section's last key line, in that line's style. In a section with
        // no keys it goes right after the header as plain key=value.
        int last = header;
        for (int i = header + 1; i < SectionEnd(header); ++i)
            if (!KeyOf(m_lines[i]).isEmpty() && !m_lines[i].trimmed().startsWith(u';'))
                last = i;
        m_edits.InsertAfter(last,
                            StyledLine(last > header ? m_lines[last] : QString(), key, value));
    }
}

void TKeepingWriter::Margins(const QList<std::pair<QString, int>> &margins)
{
    const QString section = QStringLiteral("CLUI");
    for (const auto &[key, value] : margins) {
        const int line = KeyLine(section, key);
        if (line < 0) {
            // A missing margin reads as 0: only another value needs a line.
            if (value != 0)
                Values(section, { { key, QStringLiteral("b%1").arg(value) } }, true, false);
            continue;
        }
        // "b25": a type letter, then the number.
        const QString text = m_ini.ReadString(section, key, QString());
        int old = 0;
        // An old "b25" whose number equals the new value needs no edit.
        if (IsInteger(text.mid(1), old) && old == value)
            continue;
        // The file's type letter is kept, so "p10" with the value 12 becomes "p12".
        const QString letter = text.isEmpty() ? QStringLiteral("b") : text.left(1);
        const TKeyLine parts = SplitKeyLine(m_lines[line]);
        m_edits.Replace(line, parts.Head + letter + QString::number(value) + parts.Tail);
    }
}

// Selectors and glyphs --------------------------------------------------------------

QList<int> TKeepingWriter::LiveSelectors(const QList<int> &lines) const
{
    // Drops lines already removed by earlier edits and lines out of range.
    QList<int> live;
    for (const int line : lines)
        if (line >= 0 && line < m_lines.size() && !m_edits.Removed(line))
            live << line;
    return live;
}

void TKeepingWriter::RemoveSelectors(const QList<int> &lines, const QString &glyph)
{
    for (const int line : lines) {
        // Marking the selector as removed frees its number for PickNumber and drops it from the
        // references. Its glyph becomes a candidate for Finish to delete.
        m_edits.Remove(line);
        if (const auto it = m_liveOfLine.constFind(line); it != m_liveOfLine.constEnd()) {
            m_live[*it].Removed = true;
            m_references[m_live[*it].Parsed.Glyph.toLower()].remove(line);
            m_touchedGlyphs.insert(m_live[*it].Parsed.Glyph.toLower());
        }
    }
    // The state's own glyph is checked in Finish even when it had no live selector lines.
    m_touchedGlyphs.insert(glyph.toLower());
}

int TKeepingWriter::LastGlyphLine(const QString &lowerKey) const
{
    // When a glyph key occurs on several lines, the last line not removed is the one used.
    const QList<int> lines = m_glyphLines.value(lowerKey);
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!m_edits.Removed(lines[i]))
            return lines[i];
    return -1;
}

QString TKeepingWriter::UniqueGlyphKey(const QString &wanted)
{
    QString key = wanted;
    // If "$Btn" is taken this tries "$Btn_2", then "$Btn_3", and so on. The chosen key is
    // reserved, so later calls cannot return it again.
    for (int n = 2; m_glyphKeys.contains(key.toLower()); ++n)
        key = wanted + u'_' + QString::number(n);
    m_glyphKeys.insert(key.toLower());
    return key;
}

void TKeepingWriter::RepointSelector(int line, const QString &glyph)
{
    // "@5 = s$$Old:CL,..." -> "@5 = s<glyph>:CL,...", nothing else moves.
    const QString &text = m_lines[line];
    const TKeyLine parts = SplitKeyLine(text);
    const int colon = parts.Value.indexOf(u':');
    const QString rest = colon < 0 ? QString() : parts.Value.mid(colon);
    // Only the glyph name between 's' and the first ':' changes. The references move to the new
    // glyph so later share checks see it.
    m_edits.Replace(line, parts.Head + u's' + glyph + rest + parts.Tail);
    if (const auto it = m_liveOfLine.constFind(line); it != m_liveOfLine.constEnd()) {
        m_references[m_live[*it].Parsed.Glyph.toLower()].remove(line);
        m_live[*it].Parsed.Glyph = glyph;
        m_references[glyph.toLower()].insert(line);
    }
}

void TKeepingWriter::RewriteSelectorTail(int line, const QString &tail)
{
    const TKeyLine parts = SplitKeyLine(m_lines[line]);
    const int colon = parts.Value.indexOf(u':');
    const QString head = colon < 0 ? parts.Value : parts.Value.left(colon);
    const QString value = head + tail;
    m_edits.Replace(line, parts.Head + value + parts.Tail);
    if (const auto it = m_liveOfLine.constFind(line); it != m_liveOfLine.constEnd())
        m_live[*it].Parsed = TParsedSelector::Parse(value);
}

void TKeepingWriter::RewriteGlyph(const QString &glyph,
                                  const QList<int> &selectors,
                                  const TStateLines &state)
{
    const QString lower = glyph.toLower();
    // others are the selectors outside this state that still name the glyph.
    QSet<int> others = m_references.value(lower);
    for (const int line : selectors)
        others.remove(line);
    const int glyphLine = LastGlyphLine(lower);
    // If no other selector uses the glyph, it is edited in place field by field; a glyph missing
    // from the file is added under its own name.
    if (others.isEmpty()) {
        if (glyphLine < 0) {
            m_newGlyphs << glyph + u'=' + state.GlyphValue;
            return;
        }
        const TKeyLine parts = SplitKeyLine(m_lines[glyphLine]);
        m_edits.Replace(glyphLine,
                        parts.Head + MergeFields(parts.Value, state.GlyphValue) + parts.Tail);
        return;
    }
    // Other selectors still show the old glyph: this state gets its own.
    const QString key = UniqueGlyphKey(u'$' + state.GlyphName);
    if (glyphLine >= 0)
        m_edits.InsertAfter(glyphLine, StyledLine(m_lines[glyphLine], key, state.GlyphValue));
    else
        m_newGlyphs << key + u'=' + state.GlyphValue;
    for (const int line : selectors)
        RepointSelector(line, key);
}

int TKeepingWriter::PickNumber(const TParsedSelector &parsed) const
{
    // Right in front of the first kept selector that would match first
    // (a more general one of the same kind); at the end when none would.
    int blocker = INT_MAX;
    int highest = -1;
    QSet<int> used;
    for (const TLiveSelector &live : m_live) {
        if (live.Removed)
            continue;
        used.insert(live.Number);
        highest = std::max(highest, live.Number);
        if (Shadows(live.Parsed, parsed))
            blocker = std::min(blocker, live.Number);
    }
    if (blocker != INT_MAX)
        for (int n = blocker - 1; n >= 0; --n)
            if (!used.contains(n))
                return n;
    return highest + 1;
}

void TKeepingWriter::AddSelector(const QString &value)
{
    TLiveSelector selector;
    selector.Parsed = TParsedSelector::Parse(value);
    selector.Number = PickNumber(selector.Parsed);
    // Line stays -1, so Finish never uses a new selector as an anchor.
    m_live << selector;
    m_newSelectors << std::pair<int, QString>(selector.Number, value);
}

void TKeepingWriter::AddState(const TStateLines &state, const QString &buttonID)
{
    // A new state always gets a new, unique glyph key, which its selector names after an 's'.
    const QString key = UniqueGlyphKey(u'$' + state.GlyphName);
    m_newGlyphs << key + u'=' + state.GlyphValue;
    AddSelector(u's' + key + WithButtonID(state.SelectorTail, buttonID));
}

// Objects ---------------------------------------------------------------------------

void TKeepingWriter::UpdateObject(const TWrittenObject &object,
                                  const TObjectOrigin &origin,
                                  const QList<TStateLines> &before,
                                  const QString &buttonBefore,
                                  const QString &conditionsBefore)
{
    // A change of conditions rewrites the tail of every kept selector of every state.
    const bool conditionsChanged = object.Conditions != conditionsBefore;
    bool anyWritten = false;
    for (const TStateLines &state : object.States) {
        anyWritten = anyWritten || state.Written;
        // States are numbered from 1; k indexes the origin's states.
        const int k = state.State - 1;
        const TStateOrigin stateOrigin
            = k < origin.States.size() ? origin.States[k] : TStateOrigin();
        const TStateLines *old = nullptr;
        for (const TStateLines &candidate : before)
            if (candidate.State == state.State)
                old = &candidate;
        // A state counts as changed when it has no snapshot, or its descriptor or written flag
        // differs from the snapshot.
        const bool changed
            = !old || old->Descriptor != state.Descriptor || old->Written != state.Written;
        const QList<int> selectors = LiveSelectors(stateOrigin.Selectors);
        // A state that is no longer written loses its selectors; its glyph is left for Finish.
        if (changed && !state.Written) {
            RemoveSelectors(selectors, stateOrigin.Glyph);
            continue;
        }
        // With no glyph or no live selector in the file, the state is written as a new one.
        if (changed && (stateOrigin.Glyph.isEmpty() || selectors.isEmpty())) {
            AddState(state, origin.ButtonID);
            continue;
        }
        if (changed)
            RewriteGlyph(stateOrigin.Glyph, selectors, state);
        if (conditionsChanged)
            for (const int line : selectors)
                RewriteSelectorTail(line, WithButtonID(state.SelectorTail, origin.ButtonID));
    }
    // The button line is touched only if the file has one and the object's line differs from the
    // snapshot. With no state written, the button line is removed.
    if (origin.ButtonLine < 0 || object.ButtonLine == buttonBefore)
        return;
    if (!anyWritten) {
        m_edits.Remove(origin.ButtonLine);
        return;
    }
    // The button keeps the key the file gives it; its fields follow the edit.
    const TKeyLine parts = SplitKeyLine(m_lines[origin.ButtonLine]);
    // Only the text after "=" is merged, so the file's key and spacing stay.
    const QString value = object.ButtonLine.mid(object.ButtonLine.indexOf(u'=') + 1);
    m_edits.Replace(origin.ButtonLine, parts.Head + MergeFields(parts.Value, value) + parts.Tail);
}

void TKeepingWriter::AddObject(const TWrittenObject &object)
{
    QString buttonID;
    if (!object.ButtonLine.isEmpty()) {
        // A new button's ID must not be one the file's buttons already use.
        const QString id = object.ButtonLine.mid(1, object.ButtonLine.indexOf(u'=') - 1);
        buttonID = id;
        for (int n = 2; m_buttonIDs.contains(buttonID.toLower()); ++n)
            buttonID = id + u'_' + QString::number(n);
        m_buttonIDs.insert(buttonID.toLower());
    }
    // Pressed and hovered states before the normal one: each new selector
    // goes behind those already placed, and the general one must come last.
    QList<TStateLines> written;
    QStringList selectors;
    for (const TStateLines &state : object.States)
        if (state.Written) {
            written << state;
            selectors << state.Selector();
        }
    const bool anyWritten = !written.isEmpty();
    for (const int i : SelectorWritingOrder(selectors))
        AddState(written[i], buttonID);
    // The button is written only if some state was written, under its unique id.
    if (anyWritten && !object.ButtonLine.isEmpty())
        m_newButtons << u'#' + buttonID + object.ButtonLine.mid(object.ButtonLine.indexOf(u'='));
}

void TKeepingWriter::RemoveObject(const TObjectOrigin &origin)
{
    // Every state's live selectors are removed. Its glyphs are deleted in Finish only if no
    // selector names them any more.
    for (const TStateOrigin &state : origin.States)
        RemoveSelectors(LiveSelectors(state.Selectors), state.Glyph);
    if (origin.ButtonLine >= 0)
        m_edits.Remove(origin.ButtonLine);
}

QStringList TKeepingWriter::Finish(const QString &dateLineText)
{
    // Glyphs that no selector names any more go with the last of them.
    for (const QString &glyph : std::as_const(m_touchedGlyphs)) {
        if (!m_references.value(glyph).isEmpty())
            continue;
        for (const int line : m_glyphLines.value(glyph))
            m_edits.Remove(line);
    }

    // Where each kind of new line goes: after the last line of its kind.
    int lastGlyph = -1;
    int lastSelector = -1;
    int lastButton = -1;
    int lastObject = -1;
    // Kinds come from the original lines, so a removed line can still be an anchor; Apply keeps
    // insertions after removed lines.
    for (int i = 0; i < m_kinds.size(); ++i) {
        if (m_kinds[i] == u'$')
            lastGlyph = i;
        else if (m_kinds[i] == u'@')
            lastSelector = i;
        else if (m_kinds[i] == u'#')
            lastButton = i;
        if (!m_kinds[i].isNull())
            lastObject = i;
    }
    const bool anyNew
        = !m_newGlyphs.isEmpty() || !m_newSelectors.isEmpty() || !m_newButtons.isEmpty();
    // In a file without object lines, new lines go after the [ModernSkin] header. Without that
    // header, one is added at the end of the file first, so it comes before them.
    if (lastObject < 0 && anyNew) {
        const int header = SectionHeader(QStringLiteral("ModernSkin"));
        lastObject = header >= 0 ? header : int(m_lines.size()) - 1;
        if (header < 0)
            m_edits.InsertAfter(lastObject, QStringLiteral("[ModernSkin]"));
    }
    const int glyphAnchor = lastGlyph >= 0 ? lastGlyph : lastObject;
    const QString glyphModel = lastGlyph >= 0 ? m_lines[lastGlyph] : QString();
    for (const QString &glyph : std::as_const(m_newGlyphs)) {
        const int eq = glyph.indexOf(u'=');
        m_edits.InsertAfter(glyphAnchor, StyledLine(glyphModel, glyph.left(eq), glyph.mid(eq + 1)));
    }

    // A new selector follows the kept selector with the nearest lower number.
    std::stable_sort(m_newSelectors.begin(),
                     m_newSelectors.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const QString selectorModel = lastSelector >= 0 ? m_lines[lastSelector] : QString();
    for (const auto &[number, value] : std::as_const(m_newSelectors)) {
        int anchor = -1;
        int anchorNumber = INT_MIN;
        int firstLine = INT_MAX;
        for (const TLiveSelector &live : std::as_const(m_live)) {
            if (live.Line < 0)
                continue;
            firstLine = std::min(firstLine, live.Line);
            // Removed selectors still count as anchors; with equal numbers the later one in m_live
            // wins.
            if (live.Number < number && live.Number >= anchorNumber) {
                anchorNumber = live.Number;
                anchor = live.Line;
            }
        }
        // With no lower-numbered selector the new one goes in front of the first kept selector.
        // With no kept selector it goes after the glyph anchor, behind the new glyphs.
        if (anchor < 0)
            anchor = firstLine != INT_MAX ? firstLine - 1 : glyphAnchor;
        m_edits.InsertAfter(anchor,
                            StyledLine(selectorModel, u'@' + QString::number(number), value));
    }

    // New buttons follow the last button, else the last selector, else the glyph anchor.
    const int buttonAnchor = lastButton >= 0 ? lastButton
        : lastSelector >= 0                  ? lastSelector
                                             : glyphAnchor;
    const QString buttonModel = lastButton >= 0 ? m_lines[lastButton] : QString();
    for (const QString &button : std::as_const(m_newButtons)) {
        const int eq = button.indexOf(u'=');
        m_edits.InsertAfter(buttonAnchor,
                            StyledLine(buttonModel, button.left(eq), button.mid(eq + 1)));
    }

    // The date line replaces the file's own, or closes the file.
    int dateLine = -1;
    // The last date line in the file is the one replaced; without one the text is appended after
    // everything else.
    for (int i = 0; i < m_lines.size(); ++i)
        if (TModernSkinDocument::IsDateLine(m_lines[i]))
            dateLine = i;
    if (dateLine >= 0)
        m_edits.Replace(dateLine, dateLineText);
    QStringList result = m_edits.Apply(m_lines);
    if (dateLine < 0)
        result << dateLineText;
    return result;
}

} // namespace

TModernSkinDocument::TModernSkinDocument(const QStringList &lines)
    : m_lines(lines)
    , m_id(NextDocumentId())
{
}

bool TModernSkinDocument::IsDateLine(const QString &line)
{
    // Matches a comment line, blanks allowed in front, starting with ";Created by" or ";Mod by"
    // and the word that follows in the pattern.
    static const QRegularExpression date(QStringLiteral("^\\s*;(Created|Mod) by Tavrelle "));
    return date.match(line).hasMatch();
}

void TModernSkinDocument::Attach(TQelItem *item, const TObjectOrigin &origin)
{
    if (!item)
        return;
    // The document's number and the origin's index tie the item to its origin.
    item->SetOriginMark(QPoint(m_id, int(m_origins.size())));
    m_origins << origin;
    // The snapshot stays empty until TakeSnapshot fills it.
    m_snapshots << TSnapshot();
}

QVariant TModernSkinDocument::OriginMark(const TQelItem *item)
{
    return item ? item->OriginMark() : QVariant();
}

void TModernSkinDocument::SetOriginMark(TQelItem *item, const QVariant &mark)
{
    // An invalid mark is ignored, so the item keeps the mark it had.
    if (item && mark.isValid())
        item->SetOriginMark(mark);
}

int TModernSkinDocument::OriginIndex(const TQelItem *item) const
{
    if (!item)
        return -1;
    const QVariant value = item->OriginMark();
    if (!value.isValid())
        return -1;
    const QPoint mark = value.toPoint();
    // A mark from another document or out of range gives -1, and Write then treats the object as
    // new.
    return mark.x() == m_id && mark.y() >= 0 && mark.y() < m_origins.size() ? mark.y() : -1;
}

void TModernSkinDocument::TakeSnapshot(const QList<TWrittenObject> &objects)
{
    for (const TWrittenObject &object : objects) {
        const int index = OriginIndex(object.Item);
        // Objects without a valid origin keep no snapshot.
        if (index >= 0)
            m_snapshots[index] = TSnapshot { object.States, object.ButtonLine, object.Conditions };
    }
}

QStringList TModernSkinDocument::Write(const QList<TWrittenObject> &objects,
                                       const TSkinFileValues &values) const
{
    TKeepingWriter writer(m_lines);
    // Empty description values are not written for missing keys, and a missing description section
    // goes in front of the file.
    writer.Values(QStringLiteral("Skin_Description_Section"), values.Description, false, true);
    writer.Margins(values.Margins);

    // Deleted objects first, so that their selector numbers are free again.
    QSet<int> kept;
    // Origins whose item is not among the objects count as deleted.
    for (const TWrittenObject &object : objects)
        if (const int index = OriginIndex(object.Item); index >= 0)
            kept.insert(index);
    for (int i = 0; i < m_origins.size(); ++i)
        if (!kept.contains(i))
            writer.RemoveObject(m_origins[i]);
    for (const TWrittenObject &object : objects) {
        const int index = OriginIndex(object.Item);
        // An object without a valid origin index is written as new.
        if (index < 0) {
            writer.AddObject(object);
            continue;
        }
        const TSnapshot &before = m_snapshots[index];
        writer.UpdateObject(
            object, m_origins[index], before.States, before.ButtonLine, before.Conditions);
    }
    // Finish applies all collected edits at once and sets the date line.
    return writer.Finish(values.DateLine);
}
