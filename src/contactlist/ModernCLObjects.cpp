/*
 * Shows contact-list rows in a preview: a container item holds a rows item, and each row is a
 * button item named CLElement + n whose tag text is "$" + name + ":CL," followed by six seven-part
 * state descriptors and the row's conditions. StackRows keeps the rows one under another at
 * RowHeight, including when the rows item changes size. States 1 to 3 become the row's three
 * pictures and states 4 to 6 overlays drawn onto them, so backgrounds are rendered before
 * overlays. A write that meets an unreadable state is rolled back and EConvertError passes on.
 */
#include "contactlist/ModernCLObjects.h"

#include "core/AppPaths.h"
#include "core/ColorRef.h"
#include "core/Errors.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>

namespace {

// Glyph-name endings for states 1 to 6, indexed by state - 1.
constexpr std::array<const char *, 6> StateWords{
    "Normal", "Focused", "Selected", "NormalOvl", "FocusedOvl", "SelectedOvl"};

// The selectors of a row, in the order they are written, each with the state
// whose glyph it selects.
struct TSelector
{
    // The state, 1 to 6, whose glyph the selector picks.
    int State;
    const char *Text; // between the glyph name and the conditions
};
// Row selectors come before overlay selectors, each group Selected, Hot, then plain; every text
// ends in a comma because the conditions are appended directly.
constexpr std::array<TSelector, 6> RowSelectors{{
    {3, ":CL,ID=Row,Selected=True,"},
    {2, ":CL,ID=Row,Hot=True,"},
    {1, ":CL,ID=Row,"},
    {6, ":CL,ID=Ovl,Selected=True,"},
    {5, ":CL,ID=Ovl,Hot=True,"},
    {4, ":CL,ID=Ovl,"},
}};

// Row type condition (upper case) and its icon file.
constexpr std::array<std::pair<const char *, const char *>, 4> RowIcons{{
    {"TYPE=CONTACT", "Contact.png"},
    {"TYPE=METACONTACT", "MetaContact.png"},
    {"TYPE=SUBCONTACT", "SubContact.png"},
    {"TYPE=GROUP", "Group.png"},
}};

const QString RowMarker = QStringLiteral(":CL,");

// States 1 to 6 sit at parts 1..7, 8..14, ... 36..42.
TParametrsTable StateMatrix(int state)
{
    // E.g. state 1 starts at part 1 and state 6 at part 36, seven parts each.
    return ParametrsTableFrom(1 + 7 * (state - 1));
}

// Parts 43 to the last, joined with commas.
QString Conditions(const TVMStruct &parts)
{
    QStringList conditions;
    // A line with no parts past the 42 state parts gives an empty list and "".
    for (int i = TModernCLObjects::ConditionsPart; i <= parts.PCount; ++i)
        conditions << parts.Parametrs[i];
    return conditions.join(u',');
}

// The rows item. Rows keep to its top, one under the other, and take its
// width, so they follow it when the preview is laid out again.
class TRowsItem : public TQelImage
{
public:
    TRowsItem(TQelItem *parent, std::function<void()> onResize)
        : TQelImage(parent)
        , m_onResize(std::move(onResize))
    {}

protected:
    // Every size change of the rows item restacks the rows to its new width.
    void SizeChanged() override
    {
        if (m_onResize)
            m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

TModernCLObjects::TModernCLObjects(const QString &WorkDir, TQelImage *OwnerObject, int L, int T,
                                   int W, int H)
    : FOwnerObject(OwnerObject)
    , FWorkDir(WorkDir)
{
    // The container takes the given bounds; the rows item fills it from the container's origin.
    FMCLOList = new TQelHardObject(OwnerObject);
    FMCLOList->SetBounds(L, T, W, H);
    // The callback captures this; the destructor deletes the rows item, so the callback does not
    // outlive the list.
    FMCLOBG = new TRowsItem(FMCLOList, [this] { StackRows(); });
    FMCLOBG->SetName(QStringLiteral("CLBGMAINOBJECT"));
    FMCLOBG->SetBounds(0, 0, W, H);
}

TModernCLObjects::~TModernCLObjects()
{
    // The rows are children of the rows item and go with it.
    FElements.clear();
    // The list is emptied before the rows item is deleted, so it keeps no pointers to the rows
    // deleted with it.
    delete FMCLOBG.data();
    delete FMCLOList.data();
}

QString TModernCLObjects::IconsDir()
{
    // Icons are looked up under the directory DataDir returns.
    return DataDir() + QStringLiteral("Resource/Icons/");
}

int TModernCLObjects::FindFirstIgnoringCase(const QString &Name) const
{
    for (int i = 0; i < FElements.size(); ++i) {
        if (FElements[i]->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TModernCLObjects::FindFirstExact(const QString &Name) const
{
    for (int i = 0; i < FElements.size(); ++i) {
        if (FElements[i]->Name() == Name)
            return i;
    }
    return -1;
}

int TModernCLObjects::FindLastExact(const QString &Name) const
{
    for (int i = FElements.size() - 1; i >= 0; --i) {
        if (FElements[i]->Name() == Name)
            return i;
    }
    return -1;
}

TVMStruct TModernCLObjects::Parts(int Index) const
{
    // An out-of-range index gives the split of "Get " alone; each call splits the row's line anew.
    if (Index < 0 || Index >= FElements.size())
        return SplitCommand(QStringLiteral("Get "));
    return SplitCommand(QStringLiteral("Get ") + FElements[Index]->TagString());
}

void TModernCLObjects::StackRows()
{
    // Does nothing when there is no rows item.
    if (!FMCLOBG)
        return;
    for (int i = 0; i < FElements.size(); ++i)
        FElements[i]->SetBounds(0, i * RowHeight, FMCLOBG->Width(), RowHeight);
}

TQelButton *TModernCLObjects::Add(const QString &Command)
{
    // Named from the count before the append, so the new last row gets the number Renumber would
    // give it.
    const QString name = QStringLiteral("CLElement") + QString::number(FElements.size() + 1);
    auto *row = new TQelButton(FMCLOBG);
    row->SetName(name);
    row->SetVisible(true);
    row->BringToFront();
    row->OnMouseDown = FOnMouseDown;
    FElements.append(row);
    // Only the new row needs its place: the others keep theirs.
    if (FMCLOBG)
        row->SetBounds(0, (FElements.size() - 1) * RowHeight, FMCLOBG->Width(), RowHeight);

    // The marker is found in any case; everything up to and including it is replaced by the fixed
    // prefix, e.g. "x:cl,a,b" becomes "$CLElement1:CL,a,b" for the first row. A command without
    // the marker is kept whole.
    const int marker = Command.indexOf(RowMarker, 0, Qt::CaseInsensitive);
    const QString rest = marker < 0 ? Command : Command.mid(marker + RowMarker.size());
    row->SetTagString(u'$' + name + RowMarker + rest);
    try {
        // Every state is read once, so that a row whose numbers cannot be
        // read is refused whole instead of failing at every later redraw.
        const TVMStruct parts = Parts(FElements.size() - 1);
        for (int state = 1; state <= StateCount; ++state)
            ReadState(parts, StateMatrix(state));
        // Pictures are rendered from 3 down to 1 and the icons drawn last.
        for (int picture = 3; picture >= 1; --picture)
            RenderRow(row, picture);
        DrawIcons(row);
    } catch (const EConvertError &) {
        // The row is removed and the others restacked before the error goes on.
        FElements.removeLast();
        delete row;
        StackRows();
        throw;
    }
    return row;
}

void TModernCLObjects::Delete(const QString &Name)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    // Later rows are renumbered and moved up one row height.
    delete FElements.takeAt(index);
    Renumber();
    StackRows();
}

void TModernCLObjects::Renumber()
{
    for (int i = 0; i < FElements.size(); ++i) {
        TQelButton *row = FElements[i];
        const QString name = QStringLiteral("CLElement") + QString::number(i + 1);
        const QString line = row->TagString();
        const int marker = line.indexOf(RowMarker);
        row->SetName(name);
        // Everything after the marker is kept; only the name in front of it changes.
        row->SetTagString(u'$' + name + RowMarker + line.mid(marker + RowMarker.size()));
    }
}

// Reads all six states only so that EConvertError surfaces; the results are discarded.
void TModernCLObjects::CheckStates(int Index) const
{
    const TVMStruct parts = Parts(Index);
    for (int state = 1; state <= StateCount; ++state)
        ReadState(parts, StateMatrix(state));
}

TQelButton *TModernCLObjects::InsertRow(int Index, const QString &CommandLine)
{
    // Index is clamped to 0..size, so any value inserts somewhere.
    const int at = std::clamp<int>(Index, 0, FElements.size());
    auto *row = new TQelButton(FMCLOBG);
    row->SetVisible(true);
    row->BringToFront();
    row->OnMouseDown = FOnMouseDown;
    row->SetTagString(CommandLine);
    FElements.insert(at, row);
    // Renumber names the new row and shifts the later ones, and StackRows places every row, before
    // the states are checked.
    Renumber();
    StackRows();
    try {
        CheckStates(at);
        RedrawRow(row);
    } catch (const EConvertError &) {
        // Undone in reverse: the row goes, and the rest are renumbered and restacked to their
        // earlier places.
        FElements.removeAt(at);
        delete row;
        Renumber();
        StackRows();
        throw;
    }
    return row;
}

void TModernCLObjects::RestoreCommandLine(const QString &Name, const QString &CommandLine)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    TQelButton *row = FElements[index];
    const QString old = row->TagString();
    row->SetTagString(CommandLine);
    try {
        // The check runs before any picture is redrawn, so on failure putting the old line back is
        // enough.
        CheckStates(index);
    } catch (const EConvertError &) {
        row->SetTagString(old);
        throw;
    }
    RedrawRow(row);
}

int TModernCLObjects::GetParametrsCount(const QString &Name) const
{
    return Parts(FindFirstIgnoringCase(Name)).PCount;
}

TParametrs TModernCLObjects::GetParametrsStruct(const QString &Name, int StructIndex) const
{
    // Checked before the lookup, so an invalid index returns EmptyParametrs even for a missing
    // row.
    if (StructIndex < 1 || StructIndex > StateCount)
        return EmptyParametrs;
    return ReadState(Parts(FindFirstIgnoringCase(Name)), StateMatrix(StructIndex));
}

QString TModernCLObjects::GetOldParametrs(const QString &Name) const
{
    // The conditions, parts 43 on, joined back with commas.
    return Conditions(Parts(FindFirstIgnoringCase(Name)));
}

void TModernCLObjects::SetParametrsStruct(const QString &Name, int StructIndex,
                                          const TParametrs &Struct)
{
    const int index = FindFirstExact(Name);
    // Nothing happens for an unknown name or a state outside 1..6.
    if (index < 0 || StructIndex < 1 || StructIndex > StateCount)
        return;
    const TVMStruct parts = Parts(index);
    // Every other state is read first, so that an unreadable one abandons
    // the change before anything is written.
    QString descriptors;
    for (int state = 1; state <= StateCount; ++state) {
        // Each descriptor is followed by a comma, so the conditions join the line directly.
        descriptors += WriteState(state == StructIndex ? Struct
                                                       : ReadState(parts, StateMatrix(state)))
                       + u',';
    }
    // Name is written as given; FindFirstExact has made sure it equals the row's name.
    FElements[index]->SetTagString(u'$' + Name + RowMarker + descriptors + Conditions(parts));
    // The background and then its overlay, so the overlay lies over the new picture.
    const int background = StructIndex <= 3 ? StructIndex : StructIndex - 3;
    PreRender(Name, background);
    OvlRender(Name, background + 3);
}

void TModernCLObjects::PreRender(const QString &Name, int Picture)
{
    const int index = FindLastExact(Name);
    // Unknown names and pictures outside 1..3 are ignored; OvlRender likewise takes only 4..6.
    if (index >= 0 && Picture >= 1 && Picture <= 3)
        RenderRow(FElements[index], Picture);
}

void TModernCLObjects::OvlRender(const QString &Name, int Picture)
{
    const int index = FindLastExact(Name);
    if (index >= 0 && Picture >= 4 && Picture <= 6)
        RenderOverlay(FElements[index], Picture);
}

void TModernCLObjects::RenderRow(TQelButton *Element, int Picture)
{
    // The line is split afresh, so the picture follows the current tag text; an unreadable state
    // raises before the picture changes.
    const TParametrs state
        = ReadState(SplitCommand(QStringLiteral("Get ") + Element->TagString()), StateMatrix(Picture));
    const int width = Element->PixelWidth();
    const int height = Element->PixelHeight();
    QImage picture = StatePicture(Element, Picture);
    // A picture of another size is replaced by a blank one of the row's pixel size before drawing.
    if (picture.width() != width || picture.height() != height)
        picture = TQelBitmap::Blank(width, height);
    const TRenderTarget target { width, height, FWorkDir, FHighRender, true, FBuiltinImage };
    // A row whose image file is gone shows nothing rather than an old picture.
    if (RenderState(state, picture, target) == TRenderResult::Missing)
        ClearToTransparentWhite(picture);
    SetStatePicture(Element, Picture, picture);
    // The new picture covers the icons, so DrawIcons draws them again over all three pictures.
    DrawIcons(Element);
    Element->Repaint();
}

void TModernCLObjects::RenderOverlay(TQelButton *Element, int Picture)
{
    const TParametrs state
        = ReadState(SplitCommand(QStringLiteral("Get ") + Element->TagString()), StateMatrix(Picture));
    const int width = Element->PixelWidth();
    const int height = Element->PixelHeight();
    QImage picture = StatePicture(Element, Picture - 3);
    // ColorSolid together with StrethMethod exactly "Solid" selects a colour tint instead of an
    // image.
    const bool solid = state.ColorSolid && state.StrethMethod == QLatin1String("Solid");
    if (solid) {
        // A colour overlay tints the whole row picture.
        QImage fill = TQelBitmap::Blank(width, height);
        // The state's colour with its alpha fills a row-sized image drawn over the background, so
        // a partly transparent alpha lets the background show through.
        fill.fill(FromColorRef(state.Color, state.Alpha).rgba());
        if (picture.isNull())
            picture = TQelBitmap::Blank(width, height);
        QPainter painter(&picture);
        // Smooth scaling is switched off when FHighRender is set.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !FHighRender);
        painter.drawImage(QRect(0, 0, picture.width(), picture.height()), fill);
        painter.end();
        // The tint goes into picture Picture - 3, e.g. overlay 6 into picture 3.
        SetStatePicture(Element, Picture - 3, picture);
        return;
    }
    // Here the target's flag is false, and only a Drawn result replaces the picture.
    const TRenderTarget target { width, height, FWorkDir, FHighRender, false, FBuiltinImage };
    // No graphic or a missing file: the row picture stays as it is.
    if (RenderState(state, picture, target) == TRenderResult::Drawn)
        SetStatePicture(Element, Picture - 3, picture);
}

void TModernCLObjects::DrawIcons(TQelButton *Element)
{
    if (!FDrawIcon || !Element)
        return;
    const TVMStruct parts = SplitCommand(QStringLiteral("Get ") + Element->TagString());
    // The first condition decides the icon, compared in upper case; e.g. "type=group" matches
    // "TYPE=GROUP" and loads Group.png, while any other value gives no icon.
    const QString type = parts.Parametrs[ConditionsPart].toUpper();
    QImage icon;
    for (const auto &[condition, file] : RowIcons) {
        if (type == QLatin1String(condition))
            icon = TQelBitmap::FromFile(IconsDir() + QLatin1String(file));
    }
    for (int state = 1; state <= 3; ++state) {
        QImage picture = StatePicture(Element, state);
        // A state with no graphic gets a blank picture of the row's width and RowHeight, so the
        // icon still has something to be drawn on.
        if (SameParametrs(ReadState(parts, StateMatrix(state)), EmptyParametrs))
            picture = TQelBitmap::Blank(Element->PixelWidth(), RowHeight);
        if (!icon.isNull() && !picture.isNull()) {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // The icon is scaled into a 21 by 20 box at the row's top-left corner.
            painter.drawImage(QRect(0, 0, 21, 20), icon);
        }
        SetStatePicture(Element, state, picture);
    }
}

int TModernCLObjects::IsUsedResource(const QString &FileName) const
{
    int count = 0;
    for (int i = 0; i < FElements.size(); ++i) {
        const TVMStruct parts = Parts(i);
        for (int state = 1; state <= StateCount; ++state) {
            // Counts states, not rows, that name FileName exactly.
            if (parts.Parametrs[StateMatrix(state)[1]] == FileName)
                ++count;
        }
    }
    return count;
}

void TModernCLObjects::BringToFront()
{
    for (TQelButton *row : FElements)
        row->BringToFront();
}

void TModernCLObjects::SaveElement(const QString &Name, QStringList &al, QStringList &bl,
                                   QStringList &) const
{
    // The third list is left alone: rows write no button line.
    AppendStateLines(StateLines(Name), al, bl);
}

QList<TStateLines> TModernCLObjects::StateLines(const QString &Name) const
{
    return StateLinesAt(FindFirstIgnoringCase(Name));
}

QString TModernCLObjects::ConditionsAt(int Index) const
{
    return Conditions(Parts(Index));
}

QList<TStateLines> TModernCLObjects::StateLinesAt(int Index) const
{
    QList<TStateLines> states;
    if (Index < 0 || Index >= FElements.size())
        return states;
    const QString name = FElements[Index]->Name();
    const TVMStruct parts = Parts(Index);
    const QString conditions = Conditions(parts);
    // E.g. for CLElement1 state 3 the glyph is "CLElement1Selected" and its selector
    // ":CL,ID=Row,Selected=True," followed by the row's conditions.
    for (const TSelector &selector : RowSelectors)
        states << StateLinesOf(selector.State,
                               name + QLatin1String(StateWords[selector.State - 1]),
                               parts,
                               StateMatrix(selector.State),
                               QLatin1String(selector.Text) + conditions);
    return states;
}

void TModernCLObjects::RedrawRow(TQelButton *Element)
{
    // Backgrounds 1 to 3 come first, since each overlay 4 to 6 draws onto picture Picture - 3.
    for (int picture = 1; picture <= 3; ++picture)
        RenderRow(Element, picture);
    for (int picture = 4; picture <= 6; ++picture)
        RenderOverlay(Element, picture);
}

void TModernCLObjects::SetHighRender(bool Value)
{
    FHighRender = Value;
    for (TQelButton *row : FElements) {
        // A row whose graphics cannot be read keeps its pictures; the others
        // still follow the new setting.
        try {
            RedrawRow(row);
        } catch (const EConvertError &) {
        }
    }
}

void TModernCLObjects::SetDrawIcon(bool Value)
{
    // Every row is redrawn so its icons appear or go; a row whose states cannot be read is
    // skipped.
    FDrawIcon = Value;
    for (TQelButton *row : FElements) {
        try {
            RedrawRow(row);
        } catch (const EConvertError &) {
        }
    }
}

void TModernCLObjects::SetOnMouseDown(const TQelMouseEvent &Value)
{
    // The stored handler is the one Add and InsertRow give to new rows.
    ShareHandler(FOnMouseDown, FElements, &TQelItem::OnMouseDown, Value);
}
