#include "contactlist/ModernHardObject.h"

#include "core/Errors.h"

#include <algorithm>
#include <array>

namespace {

// "$" + name + type-and-ID + the text after the type-and-ID in `text`. A
// type-and-ID found without regard to case is written as the object's own.
// A text without it is copied from the character whose position, counted
// from 1, equals the length of the type-and-ID, as earlier versions of the
// editor did, so that such a text gives the same command line as before.
QString CommandFromText(const QString &name, const QString &typeAndID, const QString &text)
{
    const int end = EndOfTypeAndID(text, typeAndID);
    const int from = end >= 0 ? end : std::max<int>(typeAndID.size() - 1, 0);
    return u'$' + name + typeAndID + text.mid(from);
}

QString DefaultStates()
{
    return DefaultDescriptor + u',' + DefaultDescriptor + u',' + DefaultDescriptor;
}

// The words of the three states in glyph names and their selector conditions,
// in state order.
struct StateWords
{
    const char *Word;
    const char *Condition;
};
constexpr std::array<StateWords, 3> Words{{{"Normal", ""},
                                           {"Focused", ",Hovered=True"},
                                           {"Pressed", ",Pressed=True"}}};

} // namespace

TModernHardObject::TModernHardObject(const QString &Name,
                                     const QString &WorkDir,
                                     const QString &LoTypeAndID,
                                     const QString &Parametrs,
                                     TQelItem *OwnerObject,
                                     const TParametrsTable &PMatrix,
                                     const TParametrsTable &PMatrix2,
                                     const TParametrsTable &PMatrix3,
                                     int L,
                                     int T,
                                     int W,
                                     int H)
    : FName(Name)
    , FTypeAndID(LoTypeAndID)
    , FParametrsMatrix(PMatrix)
    , FParametrsMatrix2(PMatrix2)
    , FParametrsMatrix3(PMatrix3)
    , FOwnerObject(OwnerObject)
    , FWorkDir(WorkDir)
{
    QString line = u'$' + FName + FTypeAndID + u',' + DefaultStates();
    if (!Parametrs.isEmpty()) {
        line = CommandFromText(FName, FTypeAndID, Parametrs);
        // Read before anything is built, so that a bad line leaves no item behind.
        const TVMStruct parts = SplitCommand(QStringLiteral("Get ") + line);
        for (int state = 1; state <= StateCount; ++state)
            ReadState(parts, Matrix(state));
    }

    FElement = new TQelButton(OwnerObject);
    FElement->SetName(FName);
    FElement->SetBounds(L, T, W, H);
    FElement->BringToFront();
    SetCommandLine(line);
    if (!Parametrs.isEmpty())
        RedrawAll();
}

TModernHardObject::~TModernHardObject() = default;

void TModernHardObject::ProcessNewCommand(const QString &S)
{
    const QString line = CommandFromText(FName, FTypeAndID, S);
    const TVMStruct parts = SplitCommand(QStringLiteral("Get ") + line);
    for (int state = 1; state <= StateCount; ++state)
        ReadState(parts, Matrix(state));
    SetCommandLine(line);
    RedrawAll();
}

const TParametrsTable &TModernHardObject::Matrix(int StructIndex) const
{
    switch (StructIndex) {
    case 1:
        return FParametrsMatrix;
    case 2:
        return FParametrsMatrix2;
    case 3:
        return FParametrsMatrix3;
    }
    throw EConvertError(QStringLiteral("There is no state %1").arg(StructIndex));
}

QImage *TModernHardObject::Picture(int index) const
{
    if (!FElement)
        return nullptr;
    switch (index) {
    case 1:
        return &FElement->Bitmap();
    case 2:
        return &FElement->BitmapHot();
    case 3:
        return &FElement->BitmapDown();
    }
    return nullptr;
}

TParametrs TModernHardObject::GetParametrsStruct(int StructIndex) const
{
    return ReadState(SplitLine(), Matrix(StructIndex));
}

void TModernHardObject::SetParametrsStruct(int StructIndex, const TParametrs &Struct)
{
    if (StructIndex < 1 || StructIndex > StateCount)
        return;
    QStringList descriptors;
    for (int state = 1; state <= StateCount; ++state)
        descriptors.append(WriteState(state == StructIndex ? Struct : GetParametrsStruct(state)));
    SetCommandLine(u'$' + FName + FTypeAndID + u',' + descriptors.join(u','));
    PreRender(StructIndex, Struct);
}

bool TModernHardObject::PreRender(int Picture, const TParametrs &Struct)
{
    QImage *picture = this->Picture(Picture);
    if (!picture)
        return false;
    const TRenderTarget target {
        FElement->PixelWidth(), FElement->PixelHeight(), FWorkDir, FHighRender, true, FBuiltinImage
    };
    if (RenderState(Struct, *picture, target) == TRenderResult::Missing)
        return false;
    FElement->Repaint();
    return true;
}

void TModernHardObject::RedrawAll()
{
    const TParametrs states[] = {GetParametrsStruct(1), GetParametrsStruct(2), GetParametrsStruct(3)};
    for (int state = StateCount; state >= 1; --state)
        PreRender(state, states[state - 1]);
}

void TModernHardObject::ChangeSize(int Nw, int Nh)
{
    if (!FElement)
        return;
    FElement->SetWidth(Nw);
    FElement->SetHeight(Nh);
    RedrawAll();
}

void TModernHardObject::SetHighRender(bool Value)
{
    FHighRender = Value;
    RedrawAll();
}

int TModernHardObject::IsUsedResource(const QString &FileName) const
{
    // Only the file fields matter here, so a bad number elsewhere in the
    // line does not hide a file from the use count.
    const TVMStruct parts = SplitLine();
    int count = 0;
    for (int state = 1; state <= StateCount; ++state) {
        if (parts.Parametrs[Matrix(state)[1]] == FileName)
            ++count;
    }
    return count;
}

void TModernHardObject::Save(QStringList &al, QStringList &bl, QStringList &) const
{
    SaveAs(FName, al, bl);
}

void TModernHardObject::SaveAs(const QString &GlyphName, QStringList &al, QStringList &bl) const
{
    AppendStateLines(StateLines(GlyphName), al, bl);
}

QList<TStateLines> TModernHardObject::StateLines(const QString &GlyphName) const
{
    const TVMStruct parts = SplitLine();
    QList<TStateLines> states;
    // The plug-in takes the first selector that matches, so the most
    // specific condition (pressed, then hovered) comes first.
    for (int state = StateCount; state >= 1; --state)
        states << StateLinesOf(state,
                               GlyphName + QLatin1String(Words[state - 1].Word),
                               parts,
                               Matrix(state),
                               FTypeAndID + QLatin1String(Words[state - 1].Condition));
    return states;
}

