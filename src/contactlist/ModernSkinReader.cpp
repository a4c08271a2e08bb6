#include "contactlist/ModernSkinReader.h"

#include "core/Errors.h"
#include "core/FileServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <numeric>

namespace {

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Splits "get " + line. The splitter keeps the last part as it stands; here
// it loses its blanks too, so that "a, b" reads like "a,b" in every part.
TVMStruct SplitLine(const QString &line)
{
    TVMStruct parts = SplitCommand(QStringLiteral("get ") + line);
    parts.Parametrs[parts.PCount] = parts.Parametrs[parts.PCount].trimmed();
    return parts;
}

// The canonical spelling of a word from a list, matched ignoring case; the
// word itself when the list does not hold it.
QString Canonical(const QString &word, const QStringList &known)
{
    for (const QString &k : known)
        if (SameText(word, k))
            return k;
    return word;
}

bool IsNumber(const QString &text)
{
    return TryStrToInt(text).has_value();
}

const QStringList &StretchMethods()
{
    static const QStringList methods { QStringLiteral("StretchBoth"),
                                       QStringLiteral("TileHorz"),
                                       QStringLiteral("TileVert"),
                                       QStringLiteral("TileBoth") };
    return methods;
}

// Keys of row conditions that the reader recognises, in their written form.
const QStringList &FlagKeys()
{
    static const QStringList keys { QStringLiteral("Odd"),
                                    QStringLiteral("HasAvatar"),
                                    QStringLiteral("Open") };
    return keys;
}

const QStringList &ValueKeys()
{
    static const QStringList keys { QStringLiteral("Type"),     QStringLiteral("Indent"),
                                    QStringLiteral("Index"),    QStringLiteral("Name"),
                                    QStringLiteral("Protocol"), QStringLiteral("Status"),
                                    QStringLiteral("Group"),    QStringLiteral("GroupPos") };
    return keys;
}

// Conditions that say which state a row selector is for, not which rows.
bool IsStateCondition(const QString &key)
{
    return SameText(key, QLatin1String("ID")) || SameText(key, QLatin1String("Hot"))
        || SameText(key, QLatin1String("Selected"));
}

// One row condition ("Odd=true", "Protocol^ICQ") in its written form: known
// keys in their usual spelling, yes/no values as "True"/"False"; anything
// else as it stands. Empty for state conditions and empty parts.
QString NormalizedCondition(const QString &part)
{
    const QString text = part.trimmed();
    const int op = [&] {
        const int eq = text.indexOf(u'=');
        const int ne = text.indexOf(u'^');
        if (eq < 0)
            return ne;
        if (ne < 0)
            return eq;
        return qMin(eq, ne);
    }();
    if (text.isEmpty() || op < 0)
        return text;
    const QString key = text.left(op).trimmed();
    if (IsStateCondition(key))
        return QString();
    const QChar sign = text.at(op);
    const QString value = text.mid(op + 1).trimmed();
    const QString flag = Canonical(key, FlagKeys());
    if (FlagKeys().contains(flag) && sign == u'=') {
        const bool yes = value.startsWith(u'T', Qt::CaseInsensitive);
        return flag + u'=' + (yes ? QStringLiteral("True") : QStringLiteral("False"));
    }
    const QString known = Canonical(key, ValueKeys() + FlagKeys());
    if (ValueKeys().contains(known) || FlagKeys().contains(known))
        return known + sign + value;
    return text;
}

} // namespace

TModernSkinReader::TModernSkinReader(const QString &resFolder)
    : m_resFolder(IncludeTrailingPathDelimiter(resFolder))
{
    // One listing of the folder serves every file-name lookup of the load.
    if (!m_resFolder.isEmpty()) {
        const QStringList entries = QDir(m_resFolder).entryList(QDir::Files | QDir::Hidden);
        for (const QString &entry : entries)
            m_resourceFiles.insert(entry.toLower(), entry);
    }
}

// Line sorting ------------------------------------------------------------------

QString TModernSkinReader::TrimLine(const QString &line)
{
    auto strip = [](QChar c) { return c == u'\n' || c == u'\r' || c == u' ' || c == u'\t'; };
    int begin = 0;
    int end = line.size();
    while (begin < end && strip(line.at(begin)))
        ++begin;
    while (end > begin && strip(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

namespace {

// "key = value" -> "key=value" for one condition ("Part = Back", "Indent ^ 0").
QString NormalizeCondition(const QString &part)
{
    const QString text = part.trimmed();
    const int eq = text.indexOf(u'=');
    const int ne = text.indexOf(u'^');
    const int op = eq < 0 ? ne : (ne < 0 ? eq : qMin(eq, ne));
    if (op < 0)
        return text;
    return text.left(op).trimmed() + text.at(op) + text.mid(op + 1).trimmed();
}

} // namespace

QString TModernSkinReader::NormalizeObjectLine(const QString &line)
{
    const QString text = TrimLine(line);
    // Most lines hold no blank to drop: they are their own normal form.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return text;
    const int eq = text.indexOf(u'=');
    if (eq < 0)
        return text;
    const QString key = text.left(eq).trimmed();
    QStringList fields = text.mid(eq + 1).split(u',');
    const bool selector = key.startsWith(u'@');
    for (int i = 0; i < fields.size(); ++i) {
        QString field = fields[i].trimmed();
        if (selector && i == 0) {
            // "s$$Name : Type" -> "s$$Name:Type"
            const int colon = field.indexOf(u':');
            if (colon >= 0)
                field = field.left(colon).trimmed() + u':' + field.mid(colon + 1).trimmed();
        } else if (selector) {
            field = NormalizeCondition(field);
        }
        fields[i] = field;
    }
    return key + u'=' + fields.join(u',');
}

int TModernSkinReader::SelectorNumber(const QString &line)
{
    // As the C library reads a number: leading digits, anything else stops it.
    int number = 0;
    for (int i = 1; i < line.size() && line.at(i).isDigit() && number < 100000000; ++i)
        number = number * 10 + line.at(i).digitValue();
    return number;
}

TModernSkinLines TModernSkinReader::SortLines(const QStringList &fileLines)
{
    TModernSkinLines result;
    for (int index = 0; index < fileLines.size(); ++index) {
        const QString line = TrimLine(fileLines[index]);
        if (line.isEmpty())
            continue;
        ++result.UsableCount;
        switch (line.at(0).unicode()) {
        case u'$':
            result.Glyphs << NormalizeObjectLine(line);
            result.GlyphLines << index;
            break;
        case u'@':
            result.Selectors << NormalizeObjectLine(line);
            result.SelectorLines << index;
            break;
        case u'#':
            result.Buttons << NormalizeObjectLine(line);
            result.ButtonLines << index;
            break;
        default: // comments, section headers, key lines, stray text
            break;
        }
    }
    return result;
}

// Line rules --------------------------------------------------------------------

namespace {

// The element type and the glyph name of a selector from its first part,
// "@n=s$Name:Type".
QString SelectorTypeOf(const QString &part0)
{
    const int colon = part0.indexOf(u':');
    return colon < 0 ? QString() : part0.mid(colon + 1).trimmed();
}

QString SelectorNameOf(const QString &part0)
{
    const int eq = part0.indexOf(u'=');
    QString text = part0.mid(eq + 1);
    const int colon = text.indexOf(u':');
    if (colon >= 0)
        text = text.left(colon);
    return text.trimmed().mid(1);
}

// "#Close1=sPush,..." -> "Close1": the text between "#" and the first "="
// of part 0 of a split button line.
QString ButtonIDOf(const TVMStruct &buttonParts)
{
    const QString &part0 = buttonParts.Parametrs[0];
    const int eq = part0.indexOf(u'=');
    return (eq < 0 ? part0.mid(1) : part0.mid(1, eq - 1)).trimmed();
}

} // namespace

QString TModernSkinReader::GetSelectorType(const QString &line)
{
    return SelectorTypeOf(SplitLine(line).Parametrs[0]);
}

QString TModernSkinReader::GetSelectorName(const QString &line)
{
    return SelectorNameOf(SplitLine(line).Parametrs[0]);
}

QString TModernSkinReader::GetSelectorID(const QString &line)
{
    return SplitLine(line).Parametrs[1].mid(3).trimmed();
}

QString TModernSkinReader::GetButtonID(const QString &line)
{
    return ButtonIDOf(SplitLine(line));
}

TFlagStatus TModernSkinReader::FindFlag(const TVMStruct &parts, const QString &key)
{
    TFlagStatus result;
    const SertchAndGetStrStatus found = FindValue(parts, key);
    result.Serched = found.Serched;
    result.Num = found.Num;
    result.Status = found.Serched && found.Status.startsWith(u'T', Qt::CaseInsensitive);
    return result;
}

SertchAndGetStrStatus TModernSkinReader::FindValue(const TVMStruct &parts, const QString &key)
{
    SertchAndGetStrStatus result;
    const QString prefix = key + u'=';
    for (int i = 0; i <= parts.PCount; ++i) {
        const QString part = parts.Parametrs[i].trimmed();
        if (part.startsWith(prefix, Qt::CaseInsensitive)) { // the last one counts
            result.Serched = true;
            result.Status = part.mid(prefix.size());
            result.Num = i;
        }
    }
    return result;
}

QString TModernSkinReader::ResourceFile(const QString &fileName) const
{
    if (!IsBareFileName(fileName) || m_resFolder.isEmpty())
        return QString();
    // Skins are made on Windows, where file names ignore letter case: the
    // exact name first, then one that differs only in case.
    const QString lower = fileName.toLower();
    const auto it = m_resourceFiles.constFind(lower);
    if (it == m_resourceFiles.constEnd())
        return QString();
    return QFileInfo(m_resFolder + fileName).isFile() ? fileName : *it;
}

QString TModernSkinReader::ImageName(const QString &fileName) const
{
    if (IsBuiltinImageName(fileName) && IsBareFileName(fileName))
        return fileName;
    return ResourceFile(fileName);
}

namespace {

// Appends the fields first..last of a glyph line as numbers, each after
// `separator`; false when one is not a number.
bool AppendNumberFields(const TVMStruct &parts, int first, int last, QChar separator, QString &text)
{
    for (int i = first; i <= last; ++i) {
        const std::optional<int> number = TryStrToInt(parts.Parametrs[i]);
        if (!number)
            return false;
        text += separator;
        text += QString::number(*number);
    }
    return true;
}

// A method as the descriptor keeps it: one of the four in its usual spelling,
// anything else as written (the plug-in stretches it).
QString KeptMethod(const QString &method)
{
    QString kept = Canonical(method, StretchMethods());
    kept.replace(u'|', u'/');
    return kept;
}

} // namespace

QString TModernSkinReader::GlyphToDescriptor(const QString &glyphLine) const
{
    const TVMStruct parts = SplitLine(glyphLine);
    const auto &p = parts.Parametrs;
    auto kindIs = [&](const char *kind) { return UpperCaseIs(p[1], QLatin1String(kind)); };
    if (kindIs("IMAGE") && parts.PCount >= 8) {
        const QString file = ImageName(p[2]);
        QString descriptor = KeptMethod(p[3]) % u',' % file;
        if (file.isEmpty() || p[3].isEmpty() || !AppendNumberFields(parts, 4, 8, u',', descriptor))
            return DefaultDescriptor;
        return descriptor;
    }
    if (kindIs("FRAGMENT") && parts.PCount >= 12) {
        // FILE,X,Y,W,H,METHOD,L,T,R,B,ALPHA: the rectangle goes with the method.
        const QString file = ImageName(p[2]);
        QString descriptor = KeptMethod(p[7]);
        if (file.isEmpty() || p[7].isEmpty() || !AppendNumberFields(parts, 3, 6, u'|', descriptor))
            return DefaultDescriptor;
        descriptor += u',';
        descriptor += file;
        if (!AppendNumberFields(parts, 8, 12, u',', descriptor))
            return DefaultDescriptor;
        return descriptor;
    }
    if (kindIs("SOLID") && parts.PCount >= 5) {
        QString descriptor = QStringLiteral("Solid,") % NoImageFile % QLatin1String(",0");
        if (!AppendNumberFields(parts, 2, 5, u',', descriptor))
            return DefaultDescriptor;
        return descriptor;
    }
    // Glyphs that draw nothing but stand in the skin all the same.
    if (kindIs("SKIP"))
        return QStringLiteral("Skip,none.png,0,0,0,0,255");
    if (kindIs("NONE"))
        return QStringLiteral("None,none.png,0,0,0,0,255");
    return DefaultDescriptor;
}

QString TModernSkinReader::DescriptorOf(const QString &name) const
{
    const QString key = name.trimmed().toLower();
    const auto known = m_descriptors.constFind(key);
    if (known != m_descriptors.constEnd())
        return *known;
    const auto it = m_lastGlyph.constFind(key);
    const QString descriptor
        = it == m_lastGlyph.constEnd() ? DefaultDescriptor : GlyphToDescriptor(*it);
    m_descriptors.insert(key, descriptor);
    return descriptor;
}

QString TModernSkinReader::GetStateDescriptor(const TCLElem &slot, bool last) const
{
    const QString descriptor = slot.Used ? DescriptorOf(slot.Name) : DefaultDescriptor;
    return last ? descriptor : descriptor + u',';
}

bool TModernSkinReader::DescriptorHasGraphic(const TVMStruct &parts, int methodPart) const
{
    const QString &method = parts.Parametrs[methodPart];
    const QString &file = parts.Parametrs[methodPart + 1];
    if (method == QLatin1String("Solid") || IsDrawNothingMethod(method))
        return true;
    return file != NoImageFile && !ImageName(file).isEmpty();
}

bool TModernSkinReader::HasAnyGraphic(const QString &descriptors) const
{
    const TVMStruct parts = SplitCommand(QStringLiteral("get ") + descriptors);
    for (int k = 0; k < 3; ++k)
        if (DescriptorHasGraphic(parts, 7 * k))
            return true;
    return false;
}

bool TModernSkinReader::ButtonHasGraphics(const QString &command) const
{
    // A push button or a switch button with at least one state that has a
    // graphic; a switch drawn in fewer than six states is a skin of its own.
    const TVMStruct parts = SplitLine(command);
    const int count = parts.PCount + 1;
    if (count != 33 && count != 56)
        return true;
    const int first = count == 33 ? 12 : 14;
    const int states = count == 33 ? 3 : 6;
    for (int k = 0; k < states; ++k)
        if (DescriptorHasGraphic(parts, first + 7 * k))
            return true;
    return false;
}

// The passes -------------------------------------------------------------------

void TModernSkinReader::Analyse(const TModernSkinLines &lines)
{
    m_rowCommands.clear();
    m_objectCommands.clear();
    m_rowOrigins.clear();
    m_objectOrigins.clear();
    m_rowSelectors.clear();
    m_claimedObjects.clear();
    for (int i = 0; i < 3; ++i)
        m_toolBar[i] = m_viewModeSelect[i] = m_viewModeSetup[i] = m_viewModeClear[i] = TSlot {};
    IndexGlyphs(lines.Glyphs);
    IndexSelectors(lines);
    ReadSelectors();
    AssembleThreeStateObjects();
    AssembleRows();
    AssembleButtons(lines);
}

void TModernSkinReader::IndexGlyphs(const QStringList &glyphs)
{
    m_lastGlyph.clear();
    m_descriptors.clear();
    m_descriptorGraphic.clear();
    for (const QString &line : glyphs) {
        const int eq = line.indexOf(u'=');
        if (eq > 0)
            m_lastGlyph.insert(line.left(eq).trimmed().toLower(), line);
    }
}

void TModernSkinReader::IndexSelectors(const TModernSkinLines &lines)
{
    // Selectors are keys of one section: a key given twice counts once, with
    // its last line.
    QStringList keys;
    keys.reserve(lines.Selectors.size());
    QHash<QString, int> lastOfKey;
    for (int i = 0; i < lines.Selectors.size(); ++i) {
        const QString &line = lines.Selectors[i];
        keys << line.left(line.indexOf(u'=')).toLower();
        lastOfKey.insert(keys.last(), i);
    }
    m_selectors.clear();
    m_selectors.reserve(lines.Selectors.size());
    for (int i = 0; i < lines.Selectors.size(); ++i) {
        const QString &line = lines.Selectors[i];
        if (lastOfKey.value(keys[i]) != i)
            continue;
        TSelector &selector = m_selectors.emplace_back();
        selector.Line = line;
        selector.FileLine = i < lines.SelectorLines.size() ? lines.SelectorLines[i] : -1;
        selector.Number = SelectorNumber(line);
        selector.Parts = SplitLine(line);
        selector.Type = SelectorTypeOf(selector.Parts.Parametrs[0]);
        selector.Name = SelectorNameOf(selector.Parts.Parametrs[0]);
        selector.ID = selector.Parts.Parametrs[1].mid(3).trimmed();
    }
    // The plug-in tries them in the order of their numbers.
    m_byNumber.resize(m_selectors.size());
    std::iota(m_byNumber.begin(), m_byNumber.end(), 0);
    std::stable_sort(m_byNumber.begin(), m_byNumber.end(), [this](int a, int b) {
        return m_selectors[a].Number < m_selectors[b].Number;
    });
}

// Single-state objects are built with their usual type-and-ID whatever the
// letter case of the file, so that they are written back in the usual form.
// The first selector (by number) that names the object decides it.
void TModernSkinReader::AddSimpleObject(const TSelector &selector, const QString &typeAndID)
{
    if (m_claimedObjects.contains(typeAndID))
        return;
    m_claimedObjects.insert(typeAndID);
    const QString descriptor = DescriptorOf(selector.Name);
    if (!DescriptorTextHasGraphic(descriptor))
        return;
    m_objectCommands << selector.Name + typeAndID + u',' + descriptor;
    TObjectOrigin origin;
    origin.States << TStateOrigin { selector.Name, { selector.FileLine } };
    m_objectOrigins << origin;
}

void TModernSkinReader::ReadSelectors()
{
    static const QStringList mainIDs { QStringLiteral("Background"),
                                       QStringLiteral("StatusBar"),
                                       QStringLiteral("FrameCaption"),
                                       QStringLiteral("EventArea") };
    static const QStringList clIDs { QStringLiteral("Background"), QStringLiteral("Selection") };
    static const QStringList scrollParts { QStringLiteral("Part=UpLineButton"),
                                           QStringLiteral("Part=DownLineButton"),
                                           QStringLiteral("Part=Thumb"),
                                           QStringLiteral("Part=Back") };

    for (const int index : m_byNumber) {
        const TSelector &selector = m_selectors[index];
        const TVMStruct &parts = selector.Parts;
        const QString &type = selector.Type;
        const QString &id = selector.ID;
        const QString &name = selector.Name;
        const QString part2 = parts.Parametrs[2].trimmed();
        const int count = parts.PCount + 1;

        if (SameText(type, QLatin1String("Main")) && mainIDs.contains(id, Qt::CaseInsensitive))
            AddSimpleObject(selector, QStringLiteral(":Main,ID=") + Canonical(id, mainIDs));
        if (SameText(type, QLatin1String("CL")) && clIDs.contains(id, Qt::CaseInsensitive))
            AddSimpleObject(selector, QStringLiteral(":CL,ID=") + Canonical(id, clIDs));
        if (SameText(type, QLatin1String("ViewMode")) && SameText(id, QLatin1String("Background")))
            AddSimpleObject(selector, QStringLiteral(":ViewMode,ID=Background"));
        if (SameText(id, QLatin1String("ScrollBar"))
            && scrollParts.contains(part2, Qt::CaseInsensitive))
            AddSimpleObject(selector,
                            QStringLiteral(":Main,ID=ScrollBar,") + Canonical(part2, scrollParts));
        if (SameText(id, QLatin1String("ToolBar"))
            && SameText(part2, QLatin1String("Part=Background")))
            AddSimpleObject(selector, QStringLiteral(":Bar,ID=ToolBar,Part=Background"));

        if (SameText(type, QLatin1String("Button"))) {
            // The first selector of a state slot wins.
            auto take = [&](TSlot &slot) {
                if (!slot.Elem.Used)
                    slot = TSlot { TCLElem { name, true }, selector.FileLine };
            };
            // View-mode buttons: the state condition follows the ID.
            TSlot *viewMode = SameText(id, QLatin1String("ViewMode.Select")) ? m_viewModeSelect
                : SameText(id, QLatin1String("ViewMode.Setup"))              ? m_viewModeSetup
                : SameText(id, QLatin1String("ViewMode.Clear"))              ? m_viewModeClear
                                                                             : nullptr;
            if (viewMode && count == 2)
                take(viewMode[0]);
            if (viewMode && count == 3 && SameText(part2, QLatin1String("Hovered=True")))
                take(viewMode[1]);
            if (viewMode && count == 3 && SameText(part2, QLatin1String("Pressed=True")))
                take(viewMode[2]);
            // The tool bar: no ID, the state condition comes first.
            const QString part1 = parts.Parametrs[1].trimmed();
            if (count == 1)
                take(m_toolBar[0]);
            if (count == 2 && SameText(part1, QLatin1String("Hovered=True")))
                take(m_toolBar[1]);
            if (count == 2 && SameText(part1, QLatin1String("Pressed=True")))
                take(m_toolBar[2]);
        }
        if (SameText(type, QLatin1String("CL"))
            && (SameText(id, QLatin1String("Row")) || SameText(id, QLatin1String("Ovl"))))
            m_rowSelectors << index;
    }
}

void TModernSkinReader::AssembleThreeState(const QString &prefix,
                                           const TSlot stateSlots[3],
                                           int partCount)
{
    if (!stateSlots[0].Elem.Used && !stateSlots[1].Elem.Used && !stateSlots[2].Elem.Used)
        return;
    const QString states = GetStateDescriptor(stateSlots[0].Elem, false)
        + GetStateDescriptor(stateSlots[1].Elem, false)
        + GetStateDescriptor(stateSlots[2].Elem, true);
    const QString command = prefix + states;
    if (SplitLine(command).PCount + 1 != partCount || !HasAnyGraphic(states))
        return;
    m_objectCommands << command;
    TObjectOrigin origin;
    for (int k = 0; k < 3; ++k) {
        TStateOrigin state;
        if (stateSlots[k].Elem.Used)
            state = TStateOrigin { stateSlots[k].Elem.Name, { stateSlots[k].FileLine } };
        origin.States << state;
    }
    m_objectOrigins << origin;
}

void TModernSkinReader::AssembleThreeStateObjects()
{
    AssembleThreeState(QStringLiteral("$ToolBarButtons:Button,"), m_toolBar, 22);
    AssembleThreeState(
        QStringLiteral("$ViewModeCurrent:Button,ID=ViewMode.Select,"), m_viewModeSelect, 23);
    AssembleThreeState(
        QStringLiteral("$ViewModeSetup:Button,ID=ViewMode.Setup,"), m_viewModeSetup, 23);
    AssembleThreeState(
        QStringLiteral("$ViewModeReset:Button,ID=ViewMode.Clear,"), m_viewModeClear, 23);
}

// The grouping key of a row selector is its row conditions without the state
// conditions (ID, Hot, Selected), in the order the selector gives them. The
// writer puts "Hot=True" or "Selected=True" in front of the conditions of
// the hot and selected states, so all six states of a written row element
// share one key, and the Type condition comes back first as it was.
TCLElement TModernSkinReader::ReadRowSelector(const TSelector &selector) const
{
    const TVMStruct &parts = selector.Parts;
    TCLElement element;
    element.ID = selector.ID;
    element.Struct = DescriptorOf(selector.Name);
    QStringList conditions;
    for (int i = 2; i <= parts.PCount; ++i) {
        const QString condition = NormalizedCondition(parts.Parametrs[i]);
        if (!condition.isEmpty())
            conditions << condition;
    }
    element.Parametrs = conditions.join(u',');
    const TFlagStatus selected = FindFlag(parts, QStringLiteral("Selected"));
    const TFlagStatus hot = FindFlag(parts, QStringLiteral("Hot"));
    element.Selected = selected.Serched ? (selected.Status ? 1 : 0) : -1;
    element.Hot = hot.Serched ? (hot.Status ? 1 : 0) : -1;
    return element;
}

void TModernSkinReader::AssembleRows()
{
    // One element per grouping key, in the order of each key's first selector.
    struct TRowElement
    {
        QString Conditions;
        QString Slots[6];
        TObjectOrigin Origin;
    };
    QList<TRowElement> elements;
    QHash<QString, int> elementOfKey;
    for (const int index : m_rowSelectors) {
        const TSelector &selector = m_selectors[index];
        const TCLElement row = ReadRowSelector(selector);
        auto found = elementOfKey.constFind(row.Parametrs);
        if (found == elementOfKey.constEnd()) {
            TRowElement element;
            element.Conditions = row.Parametrs;
            element.Origin.States.resize(6);
            elements << element;
            found = elementOfKey.insert(row.Parametrs, elements.size() - 1);
        }
        TRowElement &element = elements[*found];
        const int base = SameText(row.ID, QLatin1String("Row")) ? 0 : 3;
        int slot = -1;
        if (row.Selected < 1 && row.Hot < 1)
            slot = base;
        else if (row.Selected < 1 && row.Hot == 1)
            slot = base + 1;
        else if (row.Selected == 1 && row.Hot < 1)
            slot = base + 2;
        // The first selector of a slot wins, as in the plug-in.
        if (slot >= 0 && element.Slots[slot].isEmpty()) {
            element.Slots[slot] = row.Struct;
            element.Origin.States[slot] = TStateOrigin { selector.Name, { selector.FileLine } };
        }
    }

    for (TRowElement &element : elements) {
        for (QString &slot : element.Slots)
            if (slot.isEmpty())
                slot = DefaultDescriptor;
        const QString rows = element.Slots[0] + u',' + element.Slots[1] + u',' + element.Slots[2];
        const QString overlays
            = element.Slots[3] + u',' + element.Slots[4] + u',' + element.Slots[5];
        if (!HasAnyGraphic(rows) && !HasAnyGraphic(overlays))
            continue;
        m_rowCommands << QStringLiteral("$CLElement%1:CL,").arg(m_rowCommands.size() + 1) + rows
                + u',' + overlays + u',' + element.Conditions;
        m_rowOrigins << element.Origin;
    }
}

void TModernSkinReader::AssembleButtons(const TModernSkinLines &lines)
{
    // The selectors of each button ID, in the plug-in's order.
    QHash<QString, QList<int>> selectorsOfID;
    for (const int i : m_byNumber) {
        const QString &part1 = m_selectors[i].Parts.Parametrs[1];
        if (part1.startsWith(QLatin1String("ID="), Qt::CaseInsensitive))
            selectorsOfID[part1.mid(3).toLower()] << i;
    }
    // Each button line is split once, its ID taken from that split. A button
    // line given twice counts once, with its last line.
    std::vector<TVMStruct> splitLines;
    splitLines.reserve(lines.Buttons.size());
    QStringList keys;
    QHash<QString, int> lastOfKey;
    for (int i = 0; i < lines.Buttons.size(); ++i) {
        splitLines.push_back(SplitLine(lines.Buttons[i]));
        keys << ButtonIDOf(splitLines.back()).toLower();
        lastOfKey.insert(keys.last(), i);
    }

    for (int b = 0; b < lines.Buttons.size(); ++b) {
        if (lastOfKey.value(keys[b]) != b)
            continue;
        const QString &line = lines.Buttons[b];
        const TVMStruct &buttonParts = splitLines[b];
        const QString id = ButtonIDOf(buttonParts);
        const int eq = line.indexOf(u'=');
        const bool isSwitch = !QStringView(line).mid(eq + 1).trimmed().startsWith(
            QLatin1String("sPush"), Qt::CaseInsensitive);

        // The states: the first selector of this ID for each slot.
        ButtonNameSpace stateSlots[6];
        TObjectOrigin origin;
        origin.States.resize(isSwitch ? 6 : 3);
        origin.ButtonLine = b < lines.ButtonLines.size() ? lines.ButtonLines[b] : -1;
        origin.ButtonID = id;
        bool filled[6] = {};
        for (const int index : selectorsOfID.value(keys[b])) {
            const TSelector &selector = m_selectors[index];
            const TVMStruct &parts = selector.Parts;
            ButtonNameSpace state;
            state.Name = selector.Name;
            const QString last = parts.Parametrs[parts.PCount].trimmed();
            state.Swithed = isSwitch && SameText(last, QLatin1String("Value=0"));
            const QString stateCondition
                = isSwitch ? parts.Parametrs[qMax(0, parts.PCount - 1)].trimmed() : last;
            state.Typ = SameText(stateCondition, QLatin1String("Down=1"))
                ? QStringLiteral("Pressed")
                : SameText(stateCondition, QLatin1String("Hovered=1")) ? QStringLiteral("Focused")
                                                                       : QStringLiteral("Normal");
            const int slot = (state.Typ == QLatin1String("Normal")        ? 0
                                  : state.Typ == QLatin1String("Focused") ? 1
                                                                          : 2)
                + (state.Swithed ? 3 : 0);
            if (filled[slot] || slot >= origin.States.size())
                continue;
            filled[slot] = true;
            state.Parametrs = DescriptorOf(state.Name);
            stateSlots[slot] = state;
            origin.States[slot] = TStateOrigin { selector.Name, { selector.FileLine } };
        }

        // The command: the fields of the button line, then the states.
        const int fieldCount = isSwitch ? 11 : 9;
        const int firstPosition = isSwitch ? 4 : 2;
        bool numbersOk = buttonParts.PCount >= fieldCount;
        for (int i = firstPosition; numbersOk && i < firstPosition + 4; ++i)
            numbersOk = IsNumber(buttonParts.Parametrs[i]);
        if (!numbersOk)
            continue;
        const int stateCount = isSwitch ? 6 : 3;
        qsizetype length = 2 * id.size() + 20;
        for (int i = 1; i <= fieldCount; ++i)
            length += buttonParts.Parametrs[i].size() + 1;
        for (int k = 0; k < stateCount; ++k)
            length += stateSlots[k].Parametrs.size() + 1;
        QString command;
        command.reserve(length);
        command += id % QLatin1String(":MButton,ID=") % id
            % (isSwitch ? QLatin1String(",sSwitch,") : QLatin1String(",sPush,"));
        for (int i = 1; i <= fieldCount; ++i) {
            command += buttonParts.Parametrs[i];
            command += u',';
        }
        for (int k = 0; k < stateCount; ++k) {
            if (k > 0)
                command += u',';
            command += stateSlots[k].Parametrs;
        }
        if (!ButtonStatesHaveGraphic(command, stateSlots, stateCount))
            continue;
        m_objectCommands << command;
        m_objectOrigins << origin;
    }
}

bool TModernSkinReader::ButtonStatesHaveGraphic(const QString &command,
                                                const ButtonNameSpace states[],
                                                int count) const
{
    // The ID and the fields of a button line hold no comma, so when every
    // state has its seven fields, each stands in the command where
    // ButtonHasGraphics looks for it.
    for (int k = 0; k < count; ++k)
        if (states[k].Parametrs.count(u',') != 6)
            return ButtonHasGraphics(command);
    for (int k = 0; k < count; ++k)
        if (DescriptorTextHasGraphic(states[k].Parametrs))
            return true;
    return false;
}

bool TModernSkinReader::DescriptorTextHasGraphic(const QString &descriptor) const
{
    const auto known = m_descriptorGraphic.constFind(descriptor);
    if (known != m_descriptorGraphic.constEnd())
        return *known;
    const bool graphic = DescriptorHasGraphic(SplitCommand(QStringLiteral("get ") + descriptor), 0);
    m_descriptorGraphic.insert(descriptor, graphic);
    return graphic;
}
