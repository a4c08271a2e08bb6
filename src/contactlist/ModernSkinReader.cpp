#include "contactlist/ModernSkinReader.h"

#include "core/Errors.h"
#include "core/FileServices.h"

#include <QDir>
#include <QFileInfo>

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
    try {
        StrToInt(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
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
}

// Line sorting ------------------------------------------------------------------

QString TModernSkinReader::TrimLine(const QString &line)
{
    auto strip = [](QChar c) { return c == u'\n' || c == u'\r' || c == u' '; };
    int begin = 0;
    int end = line.size();
    while (begin < end && strip(line.at(begin)))
        ++begin;
    while (end > begin && strip(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

TModernSkinLines TModernSkinReader::SortLines(const QStringList &fileLines)
{
    TModernSkinLines result;
    for (const QString &raw : fileLines) {
        const QString line = TrimLine(raw);
        if (line.isEmpty())
            continue;
        ++result.UsableCount;
        switch (line.at(0).unicode()) {
        case u'$':
            result.Glyphs << line;
            break;
        case u'@':
            result.Selectors << line;
            break;
        case u'#':
            result.Buttons << line;
            break;
        default: // comments, section headers, key lines, stray text
            break;
        }
    }
    return result;
}

// Line rules --------------------------------------------------------------------

QString TModernSkinReader::GetSelectorType(const QString &line)
{
    const QString part0 = SplitLine(line).Parametrs[0];
    const int colon = part0.indexOf(u':');
    return colon < 0 ? QString() : part0.mid(colon + 1).trimmed();
}

QString TModernSkinReader::GetSelectorName(const QString &line)
{
    const QString part0 = SplitLine(line).Parametrs[0];
    const int eq = part0.indexOf(u'=');
    QString text = part0.mid(eq + 1);
    const int colon = text.indexOf(u':');
    if (colon >= 0)
        text = text.left(colon);
    return text.trimmed().mid(1);
}

QString TModernSkinReader::GetSelectorID(const QString &line)
{
    return SplitLine(line).Parametrs[1].mid(3).trimmed();
}

QString TModernSkinReader::GetButtonID(const QString &line)
{
    // "#Close1=sPush,..." -> "Close1": the text between "#" and the first "=".
    const QString part0 = SplitLine(line).Parametrs[0];
    const int eq = part0.indexOf(u'=');
    return (eq < 0 ? part0.mid(1) : part0.mid(1, eq - 1)).trimmed();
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
    if (QFileInfo(m_resFolder + fileName).isFile())
        return fileName;
    // Skins are made on Windows, where file names ignore letter case.
    const QStringList entries = QDir(m_resFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (SameText(entry, fileName))
            return entry;
    return QString();
}

QString TModernSkinReader::GlyphToDescriptor(const QString &glyphLine) const
{
    const TVMStruct parts = SplitLine(glyphLine);
    const auto &p = parts.Parametrs;
    const QString kind = p[1].toUpper();
    if (kind == QLatin1String("IMAGE") && parts.PCount >= 8) {
        const QString method = Canonical(p[3], StretchMethods());
        const QString file = ResourceFile(p[2]);
        if (file.isEmpty() || !StretchMethods().contains(method))
            return DefaultDescriptor;
        QStringList fields { method, file };
        for (int i = 4; i <= 8; ++i) {
            if (!IsNumber(p[i]))
                return DefaultDescriptor;
            fields << QString::number(StrToInt(p[i]));
        }
        return fields.join(u',');
    }
    if (kind == QLatin1String("SOLID") && parts.PCount >= 5) {
        QStringList fields { QStringLiteral("Solid"), NoImageFile, QStringLiteral("0") };
        for (int i = 2; i <= 5; ++i) {
            if (!IsNumber(p[i]))
                return DefaultDescriptor;
            fields << QString::number(StrToInt(p[i]));
        }
        return fields.join(u',');
    }
    return DefaultDescriptor;
}

QString TModernSkinReader::DescriptorOf(const QString &name) const
{
    const auto it = m_lastGlyph.constFind(name.trimmed().toLower());
    return it == m_lastGlyph.constEnd() ? DefaultDescriptor : GlyphToDescriptor(*it);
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
    if (method == QLatin1String("Solid"))
        return true;
    return file != NoImageFile && !ResourceFile(file).isEmpty();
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
    const TVMStruct parts = SplitLine(command);
    if (parts.PCount + 1 == 33) {
        for (int k = 0; k < 3; ++k)
            if (DescriptorHasGraphic(parts, 12 + 7 * k))
                return true;
        return false;
    }
    if (parts.PCount + 1 == 56) {
        for (int k = 0; k < 6; ++k)
            if (!DescriptorHasGraphic(parts, 14 + 7 * k))
                return false;
        return true;
    }
    return true;
}

// The passes -------------------------------------------------------------------

void TModernSkinReader::Analyse(const TModernSkinLines &lines)
{
    m_rowCommands.clear();
    m_objectCommands.clear();
    m_rowSelectors.clear();
    for (int i = 0; i < 3; ++i)
        m_toolBar[i] = m_viewModeSelect[i] = m_viewModeSetup[i] = m_viewModeClear[i] = TCLElem {};
    IndexGlyphs(lines.Glyphs);
    ReadSelectors(lines.Selectors);
    AssembleThreeStateObjects();
    AssembleRows();
    AssembleButtons(lines.Buttons, lines.Selectors);
}

void TModernSkinReader::IndexGlyphs(const QStringList &glyphs)
{
    m_lastGlyph.clear();
    for (const QString &line : glyphs) {
        const int eq = line.indexOf(u'=');
        if (eq > 0)
            m_lastGlyph.insert(line.left(eq).trimmed().toLower(), line);
    }
}

// Single-state objects are built with their usual type-and-ID whatever the
// letter case of the file, so that they are written back in the usual form.
void TModernSkinReader::AddSimpleObject(const QString &name, const QString &typeAndID)
{
    const QString descriptor = DescriptorOf(name);
    const TVMStruct parts = SplitCommand(QStringLiteral("get ") + descriptor);
    if (DescriptorHasGraphic(parts, 0))
        m_objectCommands << name + typeAndID + u',' + descriptor;
}

void TModernSkinReader::ReadSelectors(const QStringList &selectors)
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

    for (const QString &line : selectors) {
        const TVMStruct parts = SplitLine(line);
        const QString type = GetSelectorType(line);
        const QString id = GetSelectorID(line);
        const QString name = GetSelectorName(line);
        const QString part2 = parts.Parametrs[2].trimmed();
        const int count = parts.PCount + 1;

        if (SameText(type, QLatin1String("Main")) && mainIDs.contains(id, Qt::CaseInsensitive))
            AddSimpleObject(name, QStringLiteral(":Main,ID=") + Canonical(id, mainIDs));
        if (SameText(type, QLatin1String("CL")) && clIDs.contains(id, Qt::CaseInsensitive))
            AddSimpleObject(name, QStringLiteral(":CL,ID=") + Canonical(id, clIDs));
        if (SameText(type, QLatin1String("ViewMode")) && SameText(id, QLatin1String("Background")))
            AddSimpleObject(name, QStringLiteral(":ViewMode,ID=Background"));
        if (SameText(id, QLatin1String("ScrollBar"))
            && scrollParts.contains(part2, Qt::CaseInsensitive))
            AddSimpleObject(name,
                            QStringLiteral(":Main,ID=ScrollBar,") + Canonical(part2, scrollParts));
        if (SameText(id, QLatin1String("ToolBar"))
            && SameText(part2, QLatin1String("Part=Background")))
            AddSimpleObject(name, QStringLiteral(":Bar,ID=ToolBar,Part=Background"));

        if (SameText(type, QLatin1String("Button"))) {
            // View-mode buttons: the state condition follows the ID.
            TCLElem *viewMode = SameText(id, QLatin1String("ViewMode.Select")) ? m_viewModeSelect
                : SameText(id, QLatin1String("ViewMode.Setup"))                ? m_viewModeSetup
                : SameText(id, QLatin1String("ViewMode.Clear"))                ? m_viewModeClear
                                                                               : nullptr;
            if (viewMode && count == 2)
                viewMode[0] = TCLElem { name, true };
            if (viewMode && count == 3 && SameText(part2, QLatin1String("Hovered=True")))
                viewMode[1] = TCLElem { name, true };
            if (viewMode && count == 3 && SameText(part2, QLatin1String("Pressed=True")))
                viewMode[2] = TCLElem { name, true };
            // The tool bar: no ID, the state condition comes first.
            const QString part1 = parts.Parametrs[1].trimmed();
            if (count == 1)
                m_toolBar[0] = TCLElem { name, true };
            if (count == 2 && SameText(part1, QLatin1String("Hovered=True")))
                m_toolBar[1] = TCLElem { name, true };
            if (count == 2 && SameText(part1, QLatin1String("Pressed=True")))
                m_toolBar[2] = TCLElem { name, true };
        }
        if (SameText(type, QLatin1String("CL"))
            && (SameText(id, QLatin1String("Row")) || SameText(id, QLatin1String("Ovl"))))
            m_rowSelectors << line;
    }
}

void TModernSkinReader::AssembleThreeState(const QString &prefix,
                                           const TCLElem stateSlots[3],
                                           int partCount)
{
    if (!stateSlots[0].Used && !stateSlots[1].Used && !stateSlots[2].Used)
        return;
    const QString states = GetStateDescriptor(stateSlots[0], false)
        + GetStateDescriptor(stateSlots[1], false) + GetStateDescriptor(stateSlots[2], true);
    const QString command = prefix + states;
    if (SplitLine(command).PCount + 1 == partCount && HasAnyGraphic(states))
        m_objectCommands << command;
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
TCLElement TModernSkinReader::ReadRowSelector(const QString &line) const
{
    const TVMStruct parts = SplitLine(line);
    TCLElement element;
    element.ID = GetSelectorID(line);
    element.Struct = DescriptorOf(GetSelectorName(line));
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
    QList<TCLElement> selectors;
    for (const QString &line : m_rowSelectors)
        selectors << ReadRowSelector(line);

    auto place = [](const TCLElement &s, QString stateSlots[6]) {
        const int base = SameText(s.ID, QLatin1String("Row")) ? 0 : 3;
        if (s.Selected < 1 && s.Hot < 1)
            stateSlots[base] = s.Struct;
        else if (s.Selected < 1 && s.Hot == 1)
            stateSlots[base + 1] = s.Struct;
        else if (s.Selected == 1 && s.Hot < 1)
            stateSlots[base + 2] = s.Struct;
    };

    for (int i = 0; i < selectors.size(); ++i) {
        if (selectors[i].Used)
            continue;
        selectors[i].Used = true;
        const QString conditions = selectors[i].Parametrs;
        QString stateSlots[6];
        place(selectors[i], stateSlots);
        for (int j = i + 1; j < selectors.size(); ++j) {
            if (!selectors[j].Used && selectors[j].Parametrs == conditions) {
                selectors[j].Used = true;
                place(selectors[j], stateSlots);
            }
        }
        for (QString &slot : stateSlots)
            if (slot.isEmpty())
                slot = DefaultDescriptor;
        const QString rows = stateSlots[0] + u',' + stateSlots[1] + u',' + stateSlots[2];
        const QString overlays = stateSlots[3] + u',' + stateSlots[4] + u',' + stateSlots[5];
        if (HasAnyGraphic(rows) || HasAnyGraphic(overlays))
            m_rowCommands << QStringLiteral("$CLElement%1:CL,").arg(m_rowCommands.size() + 1) + rows
                    + u',' + overlays + u',' + conditions;
    }
}

void TModernSkinReader::AssembleButtons(const QStringList &buttons, const QStringList &selectors)
{
    for (const QString &line : buttons) {
        const QString id = GetButtonID(line);
        const int eq = line.indexOf(u'=');
        const bool isSwitch
            = !line.mid(eq + 1).trimmed().startsWith(QLatin1String("sPush"), Qt::CaseInsensitive);
        const TVMStruct buttonParts = SplitLine(line);

        // The states: every selector of this ID; a later one for a slot
        // replaces the earlier.
        ButtonNameSpace stateSlots[6];
        for (const QString &selector : selectors) {
            const TVMStruct parts = SplitLine(selector);
            if (!SameText(parts.Parametrs[1], QStringLiteral("ID=") + id))
                continue;
            ButtonNameSpace state;
            state.Name = GetSelectorName(selector);
            const QString last = parts.Parametrs[parts.PCount].trimmed();
            state.Swithed = isSwitch && SameText(last, QLatin1String("Value=0"));
            const QString stateCondition
                = isSwitch ? parts.Parametrs[qMax(0, parts.PCount - 1)].trimmed() : last;
            state.Typ = SameText(stateCondition, QLatin1String("Down=1"))
                ? QStringLiteral("Pressed")
                : SameText(stateCondition, QLatin1String("Hovered=1")) ? QStringLiteral("Focused")
                                                                       : QStringLiteral("Normal");
            const int index = (state.Typ == QLatin1String("Normal")        ? 0
                                   : state.Typ == QLatin1String("Focused") ? 1
                                                                           : 2)
                + (state.Swithed ? 3 : 0);
            state.Parametrs = DescriptorOf(state.Name);
            stateSlots[index] = state;
        }

        // The command: the fields of the button line, then the states.
        const int fieldCount = isSwitch ? 11 : 9;
        const int firstPosition = isSwitch ? 4 : 2;
        bool numbersOk = buttonParts.PCount >= fieldCount;
        for (int i = firstPosition; numbersOk && i < firstPosition + 4; ++i)
            numbersOk = IsNumber(buttonParts.Parametrs[i]);
        if (!numbersOk)
            continue;
        QString command = id + QStringLiteral(":MButton,ID=") + id
            + (isSwitch ? QStringLiteral(",sSwitch,") : QStringLiteral(",sPush,"));
        for (int i = 1; i <= fieldCount; ++i)
            command += buttonParts.Parametrs[i] + u',';
        QStringList states;
        for (int k = 0; k < (isSwitch ? 6 : 3); ++k)
            states << stateSlots[k].Parametrs;
        command += states.join(u',');
        if (ButtonHasGraphics(command))
            m_objectCommands << command;
    }
}
