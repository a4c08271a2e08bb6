/*
 * Keeps a family of frame buttons in a preview, each a button item whose tag text is its whole
 * command line, and turns that line into places, pictures and skin-file lines. Add, InsertButton
 * and RestoreCommandLine first write a line; PlaceReadButton then reads every state and the stored
 * place before drawing, so an unreadable line is rolled back and EConvertError passes on to the
 * caller. Parts splits a line once and reuses the split from m_splitCache while the tag text is
 * unchanged; each path here that deletes a button also drops its cache entry. Renumber keeps
 * button i named FName + (i + 1), with the same number in its ID, after every insertion or
 * removal.
 */
#include "contactlist/ModernButtonsList.h"

#include "contactlist/ButtonFields.h"
#include "core/Errors.h"

#include <QRandomGenerator>
#include <QStringBuilder>
#include <algorithm>
#include <array>

using namespace ButtonFields;

namespace {

// State words indexed by state - 1; they end the glyph names StateLinesAt writes.
constexpr std::array<const char *, 3> PushWords { "Normal", "Focused", "Pressed" };
constexpr std::array<const char *, 6> SwitchWords { "OnNormal",  "OnFocused",  "OnPressed",
                                                    "OffNormal", "OffFocused", "OffPressed" };

// The selectors of a button, in the order they are written, each with the
// state whose glyph it selects.
struct TSelector
{
    // The state whose glyph the selector picks: 1 to 3 for push buttons, 1 to 6 for switches.
    int State;
    const char *Text; // appended to ":MButton," + ID
};
// Pressed, then Focused, then Normal; the Normal selector adds no condition of its own.
constexpr std::array<TSelector, 3> PushSelectors { {
    { 3, ",Down=1" },
    { 2, ",Hovered=1" },
    { 1, "" },
} };
// The three On states with Value=1 come before the three Off states with Value=0, each group
// ordered Pressed, Focused, Normal.
constexpr std::array<TSelector, 6> SwitchSelectors { {
    { 3, ",Down=1,Value=1" },
    { 2, ",Hovered=1,Value=1" },
    { 1, ",Value=1" },
    { 6, ",Down=1,Value=0" },
    { 5, ",Hovered=1,Value=0" },
    { 4, ",Value=0" },
} };

// Maps a 1-based state to its word, e.g. a switch in state 4 gives "OffNormal". The arrays are
// indexed without a check, so state must be 1..3 for a push button and 1..6 for a switch.
QLatin1String StateWord(bool isSwitch, int state)
{
    return QLatin1String(isSwitch ? SwitchWords[state - 1] : PushWords[state - 1]);
}

// Parts first to last joined with commas.
QString JoinParts(const TVMStruct &parts, int first, int last)
{
    // Clamps last to the final part slot, so a caller may pass a part number past MaxParts; first
    // is not checked.
    last = std::min(last, TVMStruct::MaxParts - 1);
    // Each part plus one comma is counted so the string is reserved once; e.g. parts "a" and "bc"
    // reserve 5 and join to "a,bc".
    qsizetype length = 0;
    for (int i = first; i <= last; ++i)
        length += parts.Parametrs[i].size() + 1;
    QString joined;
    joined.reserve(length);
    for (int i = first; i <= last; ++i) {
        if (i > first)
            joined += u',';
        joined += parts.Parametrs[i];
    }
    return joined;
}

// The fields of a command line from its button type on, with the comma before
// them: everything after the comma that ends the ID condition. The prefix
// "$" + name + type-and-ID + n has as many commas as the type-and-ID.
QString FieldsFromType(const QString &line, const QString &typeAndID)
{
    // Counts the commas the prefix holds: one per comma in typeAndID plus the one after the name.
    // With a type-and-ID of ",ID=Close" that is 2, so in "$Close2,ID=Close2,sPush,x" the second
    // comma is found and ",sPush,x" is returned.
    const int commas = typeAndID.count(u',') + 1;
    int at = -1;
    for (int i = 0; i < commas; ++i) {
        at = line.indexOf(u',', at + 1);
        // A line with fewer commas than the prefix needs gives an empty string.
        if (at < 0)
            return QString();
    }
    return line.mid(at);
}

} // namespace

TModernButtonsList::TModernButtonsList(const QString &Name,
                                       const QString &WorkDir,
                                       const QString &LoTypeAndID,
                                       const QString &CommandsAndParametrs,
                                       const QString &CommandsAndParametrs2,
                                       TQelImage *OwnerObject)
    : FName(Name)
    , FTypeAndID(LoTypeAndID)
    , FCommandsAndParametrs(CommandsAndParametrs)
    , FCommandsAndParametrs2(CommandsAndParametrs2)
    , FOwnerObject(OwnerObject)
    , FWorkDir(WorkDir)
{
}

// The button items are children of the owner item and go with it.
TModernButtonsList::~TModernButtonsList() = default;

// Linear searches by item name: the first match ignoring case serves the getters, the first and
// last exact matches serve the setters and PreRender, and -1 means no match.
int TModernButtonsList::FindFirstIgnoringCase(const QString &Name) const
{
    for (int i = 0; i < FElements.size(); ++i) {
        if (FElements[i]->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TModernButtonsList::FindFirstExact(const QString &Name) const
{
    for (int i = 0; i < FElements.size(); ++i) {
        if (FElements[i]->Name() == Name)
            return i;
    }
    return -1;
}

int TModernButtonsList::FindLastExact(const QString &Name) const
{
    for (int i = FElements.size() - 1; i >= 0; --i) {
        if (FElements[i]->Name() == Name)
            return i;
    }
    return -1;
}

TVMStruct TModernButtonsList::Parts(int Index) const
{
    // An index out of range, including the -1 of a failed lookup, yields the split of "Get "
    // alone, so getters read empty parts instead of indexing past the list.
    if (Index < 0 || Index >= FElements.size())
        return SplitCommand(QStringLiteral("Get "));
    const TQelButton *button = FElements[Index];
    const QString tag = button->TagString();
    // An entry is used only while the tag text it was made from still equals the button's current
    // tag; any SetTagString elsewhere makes the next call split again and replace the entry.
    auto cached = m_splitCache.find(button);
    if (cached != m_splitCache.end() && cached->first == tag)
        return cached->second;
    TVMStruct parts = SplitCommand(QStringLiteral("Get ") + tag);
    m_splitCache.insert(button, { tag, parts });
    return parts;
}

void TModernButtonsList::StoreParts(int Index, const TVMStruct &Parts, int LastPart)
{
    // Joins up to the larger of PCount and LastPart, so a field written past the current last part
    // is kept; e.g. a push line with PCount 10 and a hint set at part 11 is joined over parts 0 to
    // 11.
    FElements[Index]->SetTagString(JoinParts(Parts, 0, std::max(Parts.PCount, LastPart)));
}

void TModernButtonsList::GiveHandlers(TQelButton *Button) const
{
    // Each new button gets the handlers the SetOnMouse* setters last stored.
    Button->OnMouseUp = FOnMouseUp;
    Button->OnMouseDown = FOnMouseDown;
    Button->OnMouseMove = FOnMouseMove;
    Button->OnMouseLeave = FOnMouseLeave;
    Button->OnMouseEnter = FOnMouseEnter;
}

TQelButton *TModernButtonsList::Add(const QString &BType, const QString &Command)
{
    // The number is taken before the append, so the new button, landing at index size - 1, is
    // named FName + (index + 1), as Renumber would name it.
    const QString number = QString::number(FElements.size() + 1);
    const QString name = FName + number;
    auto *random = QRandomGenerator::global();
    auto *button = new TQelButton(FOwnerObject);
    button->SetName(name);
    // A starting place within 0..209 by 0..439 at 20 by 20 pixels; a read button is moved to its
    // stored place by PlaceReadButton.
    const int x = random->bounded(210);
    const int y = random->bounded(440);
    button->SetBounds(x, y, 20, 20);
    button->SetVisible(true);
    button->BringToFront();
    GiveHandlers(button);
    FElements.append(button);
    const int index = FElements.size() - 1;

    // The prefix carries the number twice, after the name and after the type-and-ID, the same
    // shape Renumber and SetParametrsStruct write.
    const QString prefix = u'$' % name % FTypeAndID % number % u',';
    if (!Command.isEmpty()) {
        // A button read from a skin file: its fields start at its type.
        const int at = Command.indexOf(BType, 0, Qt::CaseInsensitive);
        // When BType is not found in Command, at is -1 and the whole Command is appended after the
        // prefix.
        button->SetTagString(prefix % QStringView(Command).mid(std::max(at, 0)));
        try {
            // On failure the button is taken out again with its cache entry, leaving the list and
            // numbering as before the call, and the error goes on to the caller.
            PlaceReadButton(index);
        } catch (const EConvertError &) {
            // A button whose numbers cannot be read is refused whole.
            FElements.removeLast();
            m_splitCache.remove(button);
            delete button;
            throw;
        }
    } else {
        // A family takes only the kinds it has a default for: asked for the
        // other kind, it makes a button of its own kind, never one without
        // state fields.
        bool push = BType.toUpper() == QLatin1String("SPUSH");
        // E.g. a family with only the switch default, asked for "SPUSH", stores type "sSwitch" and
        // the switch tail; with both defaults empty the requested kind is kept with an empty tail.
        QString type = BType;
        if (push && FCommandsAndParametrs.isEmpty() && !FCommandsAndParametrs2.isEmpty())
            push = false, type = QStringLiteral("sSwitch");
        else if (!push && FCommandsAndParametrs2.isEmpty() && !FCommandsAndParametrs.isEmpty())
            push = true, type = QStringLiteral("sPush");
        button->SetTagString(prefix + type + u','
                             + (push ? FCommandsAndParametrs : FCommandsAndParametrs2));
        // The place is set again through SetPosAndSize, which finds the button by the name just
        // given.
        const int newY = random->bounded(440);
        const int newX = random->bounded(210);
        SetPosAndSize(name, newX, newY, 20, 20);
    }
    return button;
}

void TModernButtonsList::PlaceReadButton(int Index)
{
    TQelButton *button = FElements[Index];
    const TVMStruct parts = Parts(Index);
    const bool isSwitch = IsSwitch(parts);
    // Every state is read before anything changes, so that one that cannot
    // be read refuses the button; the first three are then drawn from what
    // was read.
    std::array<TParametrs, 6> states;
    // Six slots cover a switch; a push button fills only the first three. ReadState raises
    // EConvertError on a field that is no number, before anything on the button has changed.
    for (int state = 1; state <= StateCount(isSwitch); ++state)
        states[state - 1] = ReadState(parts, StateMatrix(isSwitch, state));
    // StoredPlace can also raise, still before SetBounds; a negative width or height from the
    // stored numbers becomes 0.
    const QRect place = StoredPlace(parts);
    button->SetBounds(
        place.x(), place.y(), std::max(place.width(), 0), std::max(place.height(), 0));
    // Drawn from state 3 down to 1; states 4 to 6 are read above only to check them.
    for (int state = 3; state >= 1; --state)
        RenderPicture(Index, state, states[state - 1]);
}

void TModernButtonsList::Delete(const QString &Name)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    // The cache entry goes with the button, so the hash keeps no key for a freed item.
    m_splitCache.remove(FElements[index]);
    delete FElements.takeAt(index);
    // Renumber gives each later button a number one lower.
    Renumber();
}

void TModernButtonsList::Renumber()
{
    for (int i = 0; i < FElements.size(); ++i) {
        TQelButton *button = FElements[i];
        const QString number = QString::number(i + 1);
        // The fields are cut from the current line before the name changes; FieldsFromType only
        // counts commas, so the old number in the prefix does not matter.
        const QString fields = FieldsFromType(button->TagString(), FTypeAndID);
        button->SetName(FName + number);
        button->SetTagString(u'$' + FName + number + FTypeAndID + number + fields);
    }
}

TQelButton *TModernButtonsList::InsertButton(int Index, const QString &CommandLine)
{
    // Index is clamped to 0..size; e.g. 7 with three buttons inserts at 3, the end, and -2 inserts
    // at 0.
    const int at = std::clamp<int>(Index, 0, FElements.size());
    auto *button = new TQelButton(FOwnerObject);
    button->SetVisible(true);
    button->BringToFront();
    GiveHandlers(button);
    button->SetTagString(CommandLine);
    FElements.insert(at, button);
    // The new item has no name until Renumber, which also shifts the later buttons up by one, so
    // it runs before PlaceReadButton splits the line.
    Renumber();
    try {
        PlaceReadButton(at);
    } catch (const EConvertError &) {
        // Rolling back removes the item and renumbers again, giving the later buttons back their
        // earlier names and IDs.
        FElements.removeAt(at);
        m_splitCache.remove(button);
        delete button;
        Renumber();
        throw;
    }
    return button;
}

void TModernButtonsList::RestoreCommandLine(const QString &Name, const QString &CommandLine)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    TQelButton *button = FElements[index];
    const QString old = button->TagString();
    button->SetTagString(CommandLine);
    try {
        PlaceReadButton(index);
    } catch (const EConvertError &) {
        // The old line is put back; the place and pictures are untouched because PlaceReadButton
        // reads everything before changing the item.
        button->SetTagString(old);
        throw;
    }
}

int TModernButtonsList::GetParametrsCount(const QString &Name) const
{
    // With no match the lookup gives -1 and the count of the empty split is returned.
    return Parts(FindFirstIgnoringCase(Name)).PCount;
}

QString TModernButtonsList::GetType(const QString &Name) const
{
    return Parts(FindFirstIgnoringCase(Name)).Parametrs[TypePart];
}

QString TModernButtonsList::GetFirstCommand(const QString &Name) const
{
    return Parts(FindFirstIgnoringCase(Name)).Parametrs[CommandPart];
}

QString TModernButtonsList::GetSecondCommand(const QString &Name) const
{
    const TVMStruct parts = Parts(FindFirstIgnoringCase(Name));
    // The status command exists only on switch lines; a push button gives an empty string.
    return IsSwitch(parts) ? parts.Parametrs[StatusCommandPart] : QString();
}

QString TModernButtonsList::GetHint(const QString &Name) const
{
    const TVMStruct parts = Parts(FindFirstIgnoringCase(Name));
    // The hint sits at part 11 on a push line and 13 on a switch line.
    return parts.Parametrs[HintPart(IsSwitch(parts))];
}

void TModernButtonsList::SetHint(const QString &Name, const QString &Hint)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    TVMStruct parts = Parts(index);
    const int at = HintPart(IsSwitch(parts));
    // CommaFreeField keeps the hint to one field, since a comma would shift every part after it.
    parts.Parametrs[at] = CommaFreeField(Hint);
    StoreParts(index, parts, at);
}

TParametrs TModernButtonsList::GetParametrsStruct(const QString &Name, int StructIndex) const
{
    const TVMStruct parts = Parts(FindFirstIgnoringCase(Name));
    const bool isSwitch = IsSwitch(parts);
    // An out-of-range index returns EmptyParametrs before any state is read, so only a valid index
    // can raise.
    if (StructIndex < 1 || StructIndex > StateCount(isSwitch))
        return EmptyParametrs;
    return ReadState(parts, StateMatrix(isSwitch, StructIndex));
}

void TModernButtonsList::SetParametrsStruct(const QString &Name,
                                            int StructIndex,
                                            const TParametrs &Struct)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    const TVMStruct parts = Parts(index);
    const bool isSwitch = IsSwitch(parts);
    if (StructIndex < 1 || StructIndex > StateCount(isSwitch))
        return;
    // Every other state is read first, so that an unreadable one abandons
    // the change before anything is written.
    QStringList descriptors;
    for (int state = 1; state <= StateCount(isSwitch); ++state) {
        // Struct replaces its own state; every other state is read back and rewritten unchanged.
        descriptors << WriteState(
            state == StructIndex ? Struct : ReadState(parts, StateMatrix(isSwitch, state)));
    }
    const QString number = QString::number(index + 1);
    // The line is rebuilt in the fixed layout: prefix with the position number, type, command, and
    // for a switch its status command and the switch field written as "b1".
    QString line = u'$' + FName + number + FTypeAndID + number + u',' + parts.Parametrs[TypePart]
        + u',' + parts.Parametrs[CommandPart] + u',';
    if (isSwitch)
        line += parts.Parametrs[StatusCommandPart] + QStringLiteral(",b1,");
    // Eight parts from the position on: X1 Y1 X2 Y2, binding, the two carried numbers and the
    // hint, i.e. parts 4 to 11 on a push line and 6 to 13 on a switch line.
    const int position = PositionPart(isSwitch);
    line += JoinParts(parts, position, position + 7) + u',' + descriptors.join(u',');
    FElements[index]->SetTagString(line);
    // Only states 1 to 3 have pictures; 4 to 6 are just stored.
    if (StructIndex <= 3)
        PreRender(Name, StructIndex, Struct);
}

void TModernButtonsList::PreRender(const QString &Name, int Picture, const TParametrs &Struct)
{
    const int index = FindLastExact(Name);
    if (index >= 0)
        RenderPicture(index, Picture, Struct);
}

void TModernButtonsList::RenderPicture(int Index, int Picture, const TParametrs &Struct)
{
    // Pictures outside 1..3 are ignored.
    if (Picture < 1 || Picture > 3)
        return;
    TQelButton *button = FElements[Index];
    QImage picture = StatePicture(button, Picture);
    // Drawn at the button's current pixel size with the family's work directory, render quality
    // and built-in image.
    const TRenderTarget target {
        button->PixelWidth(), button->PixelHeight(), FWorkDir, FHighRender, true, FBuiltinImage
    };
    // A missing image file leaves the picture as it was.
    if (RenderState(Struct, picture, target) != TRenderResult::Missing)
        SetStatePicture(button, Picture, picture);
}

void TModernButtonsList::RedrawStates(int Index)
{
    const TVMStruct parts = Parts(Index);
    const bool isSwitch = IsSwitch(parts);
    for (int state = 3; state >= 1; --state)
        RenderPicture(Index, state, ReadState(parts, StateMatrix(isSwitch, state)));
}

void TModernButtonsList::SetHighRender(bool Value)
{
    FHighRender = Value;
    for (int i = 0; i < FElements.size(); ++i) {
        // A button whose graphics cannot be read keeps its pictures; the
        // others still follow the new quality.
        try {
            // RedrawStates reads each state again and draws it with the new FHighRender.
            RedrawStates(i);
        } catch (const EConvertError &) {
        }
    }
}

int TModernButtonsList::IsUsedResource(const QString &FileName) const
{
    int count = 0;
    for (int i = 0; i < FElements.size(); ++i) {
        const TVMStruct parts = Parts(i);
        const bool isSwitch = IsSwitch(parts);
        for (int state = 1; state <= StateCount(isSwitch); ++state) {
            // Element [1] of a state's part table is the part compared with FileName, for every
            // state; e.g. a push button naming the file in Normal and Pressed counts 2.
            if (parts.Parametrs[StateMatrix(isSwitch, state)[1]] == FileName)
                ++count;
        }
    }
    return count;
}

void TModernButtonsList::SaveButton(const QString &Name,
                                    QStringList &al,
                                    QStringList &bl,
                                    QStringList &cl) const
{
    const QList<TStateLines> states = StateLines(Name);
    AppendStateLines(states, al, bl);
    // The button line is written only when at least one state reported Written.
    if (std::any_of(states.begin(), states.end(), [](const TStateLines &s) { return s.Written; }))
        cl << ButtonLine(Name);
}

QList<TStateLines> TModernButtonsList::StateLines(const QString &Name) const
{
    return StateLinesAt(FindFirstIgnoringCase(Name));
}

QString TModernButtonsList::ButtonLine(const QString &Name) const
{
    return ButtonLineAt(FindFirstIgnoringCase(Name));
}

QList<TStateLines> TModernButtonsList::StateLinesAt(int Index, QString *buttonLine) const
{
    QList<TStateLines> states;
    if (Index < 0 || Index >= FElements.size())
        return states;
    states.reserve(SwitchSelectors.size());
    const QString name = FElements[Index]->Name();
    const TVMStruct parts = Parts(Index);
    const bool isSwitch = IsSwitch(parts);
    // Part 1 is the "ID=..." field; e.g. "ID=Close1" gives the selector
    // ":MButton,ID=Close1,Down=1" for state 3, and a push button named Close1 gets the glyph name
    // "Close1Pressed".
    const QString id = parts.Parametrs[1];
    auto add = [&](const TSelector &selector) {
        states << StateLinesOf(selector.State,
                               name % StateWord(isSwitch, selector.State),
                               parts,
                               StateMatrix(isSwitch, selector.State),
                               QStringLiteral(":MButton,") % id % QLatin1String(selector.Text));
    };
    if (isSwitch)
        std::for_each(SwitchSelectors.begin(), SwitchSelectors.end(), add);
    else
        std::for_each(PushSelectors.begin(), PushSelectors.end(), add);
    // The button line comes from the same split, so no second split is made.
    if (buttonLine)
        *buttonLine = ButtonLineOf(parts);
    return states;
}

QString TModernButtonsList::ButtonLineAt(int Index) const
{
    if (Index < 0 || Index >= FElements.size())
        return QString();
    return ButtonLineOf(Parts(Index));
}

QString TModernButtonsList::ButtonLineOf(const TVMStruct &parts)
{
    // The button line carries the fields from the command to the hint.
    const bool isSwitch = IsSwitch(parts);
    // mid(3) drops "ID=", so "ID=Close1" becomes "#Close1=sPush," followed by parts 3 to 11, or
    // "#Close1=sSwitch," and parts 3 to 13 for a switch.
    return u'#' % QStringView(parts.Parametrs[1]).mid(3)
        % (isSwitch ? QLatin1String("=sSwitch,") : QLatin1String("=sPush,"))
        % JoinParts(parts, CommandPart, HintPart(isSwitch));
}

void TModernButtonsList::SetOnMouseUp(const TQelMouseEvent &Value)
{
    // The handler is stored for GiveHandlers, which passes it to buttons added later.
    ShareHandler(FOnMouseUp, FElements, &TQelItem::OnMouseUp, Value);
}

void TModernButtonsList::SetOnMouseDown(const TQelMouseEvent &Value)
{
    ShareHandler(FOnMouseDown, FElements, &TQelItem::OnMouseDown, Value);
}

void TModernButtonsList::SetOnMouseMove(const TQelMouseMoveEvent &Value)
{
    ShareHandler(FOnMouseMove, FElements, &TQelItem::OnMouseMove, Value);
}

void TModernButtonsList::SetOnMouseLeave(const TQelNotifyEvent &Value)
{
    ShareHandler(FOnMouseLeave, FElements, &TQelItem::OnMouseLeave, Value);
}

void TModernButtonsList::SetOnMouseEnter(const TQelNotifyEvent &Value)
{
    ShareHandler(FOnMouseEnter, FElements, &TQelItem::OnMouseEnter, Value);
}
