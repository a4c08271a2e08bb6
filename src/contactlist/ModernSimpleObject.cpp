#include "contactlist/ModernSimpleObject.h"

namespace {

// "$" + name + the command text from the type-and-ID on. A type-and-ID found
// without regard to case is written as the object's own, so the selector
// written later names this object and its own type; a text without it is
// taken whole.
QString CommandFromText(const QString &name, const QString &typeAndID, const QString &text)
{
    const int end = EndOfTypeAndID(text, typeAndID);
    if (end < 0)
        return u'$' + name + text;
    return u'$' + name + typeAndID + text.mid(end);
}

} // namespace

TModernSimpleObject::TModernSimpleObject(const QString &Name,
                                         const QString &WorkDir,
                                         const QString &LoTypeAndID,
                                         const QString &Parametrs,
                                         TQelItem *OwnerObject,
                                         const TParametrsTable &ParametrsMatrix,
                                         int L,
                                         int T,
                                         int W,
                                         int H)
    : FName(Name)
    , FTypeAndID(LoTypeAndID)
    , FParametrsMatrix(ParametrsMatrix)
    , FOwnerObject(OwnerObject)
    , FWorkDir(WorkDir)
{
    QString line = u'$' + FName + FTypeAndID + u',' + DefaultDescriptor;
    if (!Parametrs.isEmpty()) {
        line = CommandFromText(FName, FTypeAndID, Parametrs);
        // Read before anything is built, so that a bad line leaves no item behind.
        ReadState(SplitCommand(QStringLiteral("Get ") + line), FParametrsMatrix);
    }

    FElement = new TQelImage(OwnerObject);
    FElement->SetName(FName);
    FElement->SetBounds(L, T, W, H);
    FElement->ResizeBitmap(W, H);
    FElement->BringToFront();
    SetCommandLine(line);
    // A new object has nothing to draw: its fresh picture is transparent.
    if (!Parametrs.isEmpty())
        PreRender();
}

TModernSimpleObject::~TModernSimpleObject() = default;

void TModernSimpleObject::ProcessNewCommand(const QString &S)
{
    const QString line = CommandFromText(FName, FTypeAndID, S);
    ReadState(SplitCommand(QStringLiteral("Get ") + line), FParametrsMatrix);
    SetCommandLine(line);
    PreRender();
}

TParametrs TModernSimpleObject::GetParametrsStruct() const
{
    return ReadState(SplitLine(), FParametrsMatrix);
}

void TModernSimpleObject::SetParametrsStruct(const TParametrs &Struct)
{
    SetCommandLine(u'$' + FName + FTypeAndID + u',' + WriteState(Struct));
    PreRender();
}

void TModernSimpleObject::PreRender()
{
    if (!FElement)
        return;
    const TParametrs state = GetParametrsStruct();
    const TRenderTarget target {
        FElement->PixelWidth(), FElement->PixelHeight(), FWorkDir, FHighRender, true, FBuiltinImage
    };
    if (RenderState(state, FElement->Bitmap(), target) != TRenderResult::Missing)
        FElement->Repaint();
}

void TModernSimpleObject::ChangeSize(int Nw, int Nh)
{
    if (!FElement)
        return;
    FElement->SetWidth(Nw);
    FElement->SetHeight(Nh);
    PreRender();
}

bool TModernSimpleObject::IsUsedResource(const QString &FileName) const
{
    // Only the file field matters here, so a bad number elsewhere in the
    // line does not hide the file from the use count.
    return SplitLine().Parametrs[FParametrsMatrix[1]] == FileName;
}

bool TModernSimpleObject::Save(QStringList &al, QStringList &bl, QStringList &, bool Param2) const
{
    const QList<TStateLines> states = StateLines(Param2);
    AppendStateLines(states, al, bl);
    return states.first().Written;
}

QList<TStateLines> TModernSimpleObject::StateLines(bool Param2) const
{
    // The selector is "s" + the first two parts of the command line (three
    // with Param2): "s$Window:Main,ID=Background".
    const TVMStruct parts = SplitLine();
    const auto &p = parts.Parametrs;
    QString tail = p[0].mid(std::max<int>(p[0].indexOf(u':'), 0)) + u',' + p[1];
    if (Param2)
        tail += u',' + p[2];
    return { StateLinesOf(1, FName, parts, FParametrsMatrix, tail) };
}

void TModernSimpleObject::SetHighRender(bool Value)
{
    FHighRender = Value;
    PreRender();
}

