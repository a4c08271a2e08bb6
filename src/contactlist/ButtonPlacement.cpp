// Placement of frame buttons: the binding field and the stored rectangle of
// a button's command line, and the button item's place in the preview.
#include "contactlist/ButtonBinding.h"
#include "contactlist/ButtonFields.h"
#include "contactlist/ModernButtonsList.h"
#include "core/Errors.h"
#include "core/SizeBounds.h"

#include <cmath>

using namespace ButtonFields;

namespace {

// The stored rectangle of a button as numbers, with its binding type.
struct TStoredRect
{
    int Type = 0;
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

// The numbers are bounded as they are read (the command line keeps the
// file's text), so that no position or size worked out from them overflows.
TStoredRect ReadStoredRect(const TVMStruct &parts)
{
    const bool isSwitch = IsSwitch(parts);
    const int at = PositionPart(isSwitch);
    TStoredRect rect;
    rect.Type = BindingTypeOfCode(parts.Parametrs[BindingPart(isSwitch)].left(4));
    rect.X1 = BoundedOffset(StrToInt(parts.Parametrs[at]));
    rect.Y1 = BoundedOffset(StrToInt(parts.Parametrs[at + 1]));
    rect.X2 = BoundedOffset(StrToInt(parts.Parametrs[at + 2]));
    rect.Y2 = BoundedOffset(StrToInt(parts.Parametrs[at + 3]));
    return rect;
}

bool RightBound(int type)
{
    return type == 1 || type == 3;
}

bool CentreBound(int type)
{
    return type == 4 || type == 5;
}

bool BottomBound(int type)
{
    return type == 2 || type == 3 || type == 5;
}

// Writes the four position fields for a rectangle in the anchoring of `code`.
void StoreRect(TVMStruct &parts, const QString &code, int x, int y, int w, int h)
{
    const int at = PositionPart(IsSwitch(parts));
    const QString upper = code.toUpper().leftJustified(4, u'-');
    const QString x1 = AnchoredStart(upper[0], x, PreviewWindowWidth);
    const QString y1 = AnchoredStart(upper[1], y, PreviewWindowHeight);
    parts.Parametrs[at] = x1;
    parts.Parametrs[at + 1] = y1;
    parts.Parametrs[at + 2] = AnchoredEnd(upper[2], x, w, x1);
    parts.Parametrs[at + 3] = AnchoredEnd(upper[3], y, h, y1);
}

int Rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QString TModernButtonsList::GetBindingTypeS(const QString &Name) const
{
    const TVMStruct parts = Parts(FindFirstIgnoringCase(Name));
    return parts.Parametrs[BindingPart(IsSwitch(parts))].left(4).toUpper();
}

int TModernButtonsList::GetBindingType(const QString &Name) const
{
    return BindingTypeOfCode(GetBindingTypeS(Name));
}

bool TModernButtonsList::GetServiceType(const QString &Name) const
{
    const TVMStruct parts = Parts(FindFirstIgnoringCase(Name));
    const QString binding = parts.Parametrs[BindingPart(IsSwitch(parts))];
    return binding.size() < 5 || binding[4] != u'-';
}

// For a relative anchor both numbers count from the same edge, so the size is
// their difference (for a start left of the edge, |X1| + X2).
QRect TModernButtonsList::StoredPlace(const TVMStruct &Parts) const
{
    const TStoredRect rect = ReadStoredRect(Parts);
    int left = rect.X1;
    if (RightBound(rect.Type))
        left += PreviewWindowWidth;
    else if (CentreBound(rect.Type))
        left += PreviewWindowCentre;
    const int top = BottomBound(rect.Type) ? rect.Y1 + PreviewWindowHeight : rect.Y1;
    // For a relative anchor both numbers count from the same edge, so the size
    // is their difference (for a start left of the edge, |X1| + X2).
    return QRect(left,
                 top,
                 BoundedExtent(qint64(rect.X2) - rect.X1),
                 BoundedExtent(qint64(rect.Y2) - rect.Y1));
}

int TModernButtonsList::GetLeft(const QString &Name) const
{
    return StoredPlace(Parts(FindFirstIgnoringCase(Name))).x();
}

int TModernButtonsList::GetTop(const QString &Name) const
{
    return StoredPlace(Parts(FindFirstIgnoringCase(Name))).y();
}

int TModernButtonsList::GetWidth(const QString &Name) const
{
    return StoredPlace(Parts(FindFirstIgnoringCase(Name))).width();
}

int TModernButtonsList::GetHeight(const QString &Name) const
{
    return StoredPlace(Parts(FindFirstIgnoringCase(Name))).height();
}

void TModernButtonsList::SetBindingType(const QString &Name, int BindingType, bool Service)
{
    const int index = FindFirstExact(Name);
    if (index < 0 || BindingType < 0 || BindingType > 5)
        return;
    const TQelButton *button = FElements[index];
    const QString code = WrittenBindingCode(BindingType) + (Service ? u'I' : u'-');
    TVMStruct parts = Parts(index);
    StoreRect(parts,
              code,
              Rounded(button->X()),
              Rounded(button->Y()),
              button->PixelWidth(),
              button->PixelHeight());
    const int binding = BindingPart(IsSwitch(parts));
    parts.Parametrs[binding] = code;
    StoreParts(index, parts, binding);
}

void TModernButtonsList::NormalizeBindingCode(int Index)
{
    TVMStruct parts = Parts(Index);
    const int binding = BindingPart(IsSwitch(parts));
    const QString field = parts.Parametrs[binding];
    if (IsWrittenBindingCode(field.left(4)))
        return;
    parts.Parametrs[binding] = WrittenBindingCode(BindingTypeOfCode(field.left(4))) + field.mid(4);
    StoreParts(Index, parts, binding);
}

void TModernButtonsList::SetPosAndSize(const QString &Name, int X, int Y, int W, int H)
{
    const int index = FindFirstExact(Name);
    if (index < 0)
        return;
    TQelButton *button = FElements[index];
    button->SetX(X);
    button->SetY(Y);
    const bool sizeChanged = W != button->Width() || H != button->Height();
    if (sizeChanged) {
        button->SetWidth(W);
        button->SetHeight(H);
    }
    // Older spellings such as "RTRT" name the same anchoring with letters that
    // say nothing about how to store a number: write the code's usual form.
    NormalizeBindingCode(index);
    TVMStruct parts = Parts(index);
    StoreRect(parts, parts.Parametrs[BindingPart(IsSwitch(parts))].left(4), X, Y, W, H);
    StoreParts(index, parts, PositionPart(IsSwitch(parts)) + 3);
    if (sizeChanged)
        RedrawStates(index);
}
