// The tooltip preview of TTypperSkinManager: its items, their layout and the
// drawing of the two picture slots.
#include "tooltip/TypperSkinManager.h"

#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/Fitting.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/QelText.h"
#include "core/SizeBounds.h"
#include "tooltip/TipperColor.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// One row per sample text: the item's name (what FindItem matches), its sample text, and the font
// slot Realign applies to it.
struct TTextItemInfo
{
    const char *name;
    const char *sample;
    // Index into FFonts; the row at position i of TextItems gives the font of FTexts[i].
    int fontSlot;
};

// In the order of TTypperSkinManager::TTipperText.
const TTextItemInfo TextItems[] = {
    {"TSMTipperSimpleTitle", "Simple of title", TTypperSkinManager::TitleSlot},
    {"TSMTipperSimpleTrayTitle", "Simple of tray title", TTypperSkinManager::TrayTitleSlot},
    {"TSMTipperUinLabel", "Uin:", TTypperSkinManager::LabelSlot},
    {"TSMTipperStatusLabel", "Status:", TTypperSkinManager::LabelSlot},
    {"TSMTipperXStatusLabel", "X-Status:", TTypperSkinManager::LabelSlot},
    {"TSMTipperClientLabel", "Client:", TTypperSkinManager::LabelSlot},
    {"TSMFTipperExras", "Notes:", TTypperSkinManager::LabelSlot},
    {"TSMTipperUinValueLabel", "000000", TTypperSkinManager::ValueSlot},
    {"TSMTipperStatusValueLabel", "Online", TTypperSkinManager::ValueSlot},
    {"TSMTipperXStatusValueLabel", "Music", TTypperSkinManager::ValueSlot},
    {"TSMTipperClientValueLabel", "Miranda IM Unicode", TTypperSkinManager::ValueSlot},
};

// The avatar starts as a 64 x 64 square in the top right corner: on the 400-wide panel its left
// edge is 336, the starting FSl.
const int AvatarDefaultSize = 64;
const int SidebarDefaultWidth = 40;
const int IconSize = 16;
// Icons are 16 pixels tall and stacked 18 apart, leaving a 2-pixel gap; icon j sits at y = padding
// + 18 * j, so with a padding of 4 the fifth icon is at 76.
const int IconStep = 18;

// Negative sizes cannot be drawn; they become empty.
double NotNegative(double value)
{
    return std::max(value, 0.0);
}

} // namespace

// ---- Creation ------------------------------------------------------------

void TTypperSkinManager::CreatePreview()
{
    // The extent comes from the render's scene, not from TipWidth and TipHeight, so a headless
    // preview of another size lays out within its own bounds.
    const int width = MRender()->Width();
    const int height = MRender()->Height();

    // The sidebar, icons, avatar and the eleven sample texts are children of the background; the
    // fourteen notes and the three lines hang from BG() directly.
    FBackground = new TQelImage(BG());
    FBackground->SetName(QStringLiteral("TSMBackground"));
    FBackground->SetBounds(0, 0, width, height);

    FSidebar = new TQelImage(FBackground);
    FSidebar->SetName(QStringLiteral("TSMSidebar"));
    FSidebar->SetBounds(0, 0, SidebarDefaultWidth, height);
    // Stored to match the item, so GetSidebarWidth agrees with the sidebar before the first write.
    FSidebarWidth = SidebarDefaultWidth;

    // Items are drawn in the order they are added, so the icons lie above the
    // sidebar and below the avatar and the texts added after them.
    for (int i = 0; i < IconCount; ++i) {
        FIcons[i] = new TQelImage(FBackground);
        FIcons[i]->SetName(QStringLiteral("TSMIcon%1").arg(i));
        FIcons[i]->SetBounds(0, 0, IconSize, IconSize);
        // Res slots 2 to 6 hold the five icon pictures and slot 1 the avatar; a picture that is
        // not there leaves its item without a bitmap.
        if (FRes[2 + i].Avalible)
            FIcons[i]->LoadBitmap(FRes[2 + i].FilePath);
    }

    FAvatar = new TQelImage(FBackground);
    FAvatar->SetName(QStringLiteral("TSMAvatar"));
    FAvatar->SetBounds(width - AvatarDefaultSize, 0, AvatarDefaultSize, AvatarDefaultSize);
    if (FRes[1].Avalible)
        FAvatar->LoadBitmap(FRes[1].FilePath);

    // Texts are clipped and not auto-sized, so the widths and heights PlaceItems sets cut the text
    // instead of the items growing.
    auto makeText = [](TQelItem *parent, const QString &name, const QString &sample) {
        auto *item = new TQELText(parent);
        item->SetName(name);
        item->SetClipText(true);
        item->SetAutoSize(false);
        item->SetText(sample);
        return item;
    };
    for (int i = 0; i < TipperTextCount; ++i)
        FTexts[i] = makeText(FBackground, QString::fromLatin1(TextItems[i].name),
                             QString::fromLatin1(TextItems[i].sample));
    for (int i = 0; i < ExrasCount; ++i)
        FTipperExrasValue[i] = makeText(BG(), QStringLiteral("TSMTipperExrasValue%1").arg(i),
                                        QStringLiteral("Test"));
    for (int i = 0; i < LineCount; ++i) {
        FTipperLine[i] = new TQelLine(BG());
        FTipperLine[i]->SetName(QStringLiteral("TSMLine%1").arg(i));
    }
    // The divider colour goes on first; the layout then applies the fonts before placing, since
    // heights depend on them.
    ApplyDividerColor();
    TipperRendeText();
}

TQelItem *TTypperSkinManager::FindItem(const QString &name) const
{
    // Scans every scene item and skips those that are not TQelItem; the first item with that name
    // wins.
    for (QGraphicsItem *item : MRender()->items()) {
        auto *qelItem = dynamic_cast<TQelItem *>(item);
        if (qelItem && qelItem->Name() == name)
            return qelItem;
    }
    return nullptr;
}

// ---- Fonts and colours ---------------------------------------------------

void TTypperSkinManager::ApplyFont(TQELText *item, const TTipperFont &font)
{
    // Family, size and style are set before FitToText, so the fitted size reflects the new font
    // even when the colour cannot be parsed.
    item->SetFontFamily(font.Face);
    item->SetFontSize(font.Size);
    item->SetFontStyle(font.BOLD, font.ITALIC, font.UNDERLINE);
    // A colour text that cannot be parsed leaves the item's colour as it
    // was; the font setters report it.
    try {
        item->SetColor(ColorToQColor(ColorTextToColor(font.Color)));
    } catch (const EConvertError &) {
    }
    item->FitToText();
}

void TTypperSkinManager::Realign()
{
    // Each sample text takes the font of its row's slot, so the "Notes:" label uses the label
    // font; all fourteen notes use the value font.
    for (int i = 0; i < TipperTextCount; ++i)
        ApplyFont(FTexts[i], FFonts[TextItems[i].fontSlot]);
    for (TQELText *note : FTipperExrasValue)
        ApplyFont(note, FFonts[ValueSlot]);
}

void TTypperSkinManager::SetDividerColor(const QString &value)
{
    FDividerColor = value;
    ApplyDividerColor();
    ColorTextToColor(value); // raises for a bad colour text, after storing it
}

void TTypperSkinManager::ApplyDividerColor()
{
    try {
        const QColor color = ColorToQColor(ColorTextToColor(FDividerColor));
        for (TQelLine *line : FTipperLine)
            line->SetColor(color);
    } catch (const EConvertError &) {
        // The lines keep their colour; SetDividerColor reports the text.
    }
}

// ---- Simple preview properties -------------------------------------------

int TTypperSkinManager::GetSidebarWidth() const
{
    return FSidebarWidth;
}

// The value is kept as it came (a file's value is written back unchanged);
// the item and its picture take it bounded.
void TTypperSkinManager::SetSidebarWidth(int value)
{
    FSidebarWidth = value;
    // Bounded for the item only: SetSidebarWidth(-5) gives an empty sidebar while GetSidebarWidth
    // still returns -5. The picture is redrawn because it is fitted to the item's width.
    FSidebar->SetWidth(std::clamp(value, 0, MaxPreviewExtent));
    RedrawSlot(FImages[SidebarSlot]);
}

int TTypperSkinManager::GetAvatarSize() const
{
    // Reads the item, so it reports the bounded value: after SetAvatarSize(-3) it returns 0.
    return static_cast<int>(FAvatar->Width());
}

void TTypperSkinManager::SetAvatarSize(int value)
{
    const int size = std::clamp(value, 0, MaxPreviewExtent);
    FAvatar->SetWidth(size);
    FAvatar->SetHeight(size);
    // The avatar column's left edge: an 80-pixel avatar on the 400-wide panel gives FSl 320;
    // PlaceItems moves the avatar left of it by the outer padding.
    FSl = MRender()->Width() - size;
    TipperRendeText();
}

void TTypperSkinManager::SetShowIcons(bool value)
{
    FShowIcons = value;
    // Only visibility changes; icon positions do not depend on it, so no layout follows.
    for (TQelImage *icon : FIcons)
        icon->SetVisible(value);
}

void TTypperSkinManager::SetOpacity(quint8 value)
{
    FOpacity = value;
    // Percent to a 0..1 factor: 50 gives 0.5. The avatar and icons are not faded.
    const double opacity = value / 100.0;
    FBackground->SetOpacity(opacity);
    FSidebar->SetOpacity(opacity);
    for (TQELText *text : FTexts)
        text->SetOpacity(opacity);
    for (TQelLine *line : FTipperLine)
        line->SetOpacity(opacity);
    for (TQELText *note : FTipperExrasValue)
        note->SetOpacity(opacity);
    TipperRendeText();
}

// ---- Layout --------------------------------------------------------------

int TTypperSkinManager::ItemHeight(const TQELText *item) const
{
    return static_cast<int>(item->Height());
}

int TTypperSkinManager::LabelWidth(const TQELText *item) const
{
    // Family and size only: the label column does not depend on the style.
    QFont font;
    // Only family and size go into the font; a size of 0 or less keeps QFont's default size. The
    // width is truncated to whole pixels.
    font.setFamily(item->FontFamily());
    if (item->FontSize() > 0)
        font.setPointSizeF(item->FontSize());
    return static_cast<int>(QFontMetricsF(font).horizontalAdvance(item->Text()));
}

void TTypperSkinManager::TipperRendeText()
{
    Realign();
    PlaceItems();
}

void TTypperSkinManager::PlaceItems()
{
    // Paddings and indents from a file may be anything; the layout takes
    // them bounded, so that no sum of them overflows.
    const int p = BoundedOffset(FGeneralPadding);
    const int tp = BoundedOffset(FTextPadding);
    const int outerAvatarPadding = BoundedOffset(FOuterAvatarPadding);
    const int innerAvatarPadding = BoundedOffset(FInnerAvatarPadding);
    const int tipWidth = MRender()->Width();
    const int tipHeight = MRender()->Height();
    TQELText *const title = FTexts[ttSimpleTitle];
    TQELText *const trayTitle = FTexts[ttSimpleTrayTitle];
    const TTipperText labels[] = {ttUinLabel, ttStatusLabel, ttXStatusLabel, ttClientLabel, ttExras};
    const TTipperText values[] = {ttUinValue, ttStatusValue, ttXStatusValue, ttClientValue};

    // Columns.
    int w = 0;
    // w is the widest of the five labels, "Notes:" included. With a label x of 10, w of 50 and a
    // value indent of 5, the value column starts at 65.
    for (TTipperText label : labels)
        w = std::max(w, LabelWidth(FTexts[label]));
    const int titleX = BoundedOffset(FTitleIndent) + p;
    const int labelX = BoundedOffset(FTextIndent) + p;
    const int valueX = w + labelX + BoundedOffset(FValueIndent);

    // Heights, before anything moves.
    int H[TipperTextCount];
    for (int i = 0; i < TipperTextCount; ++i)
        H[i] = ItemHeight(FTexts[i]);

    // Horizontal positions.
    for (TQelLine *line : FTipperLine)
        line->SetX(labelX);
    for (int j = 0; j < IconCount; ++j) {
        FIcons[j]->SetX(p);
        FIcons[j]->SetY(p + IconStep * j);
    }
    title->SetX(titleX);
    trayTitle->SetX(titleX);
    for (TTipperText label : labels)
        FTexts[label]->SetX(labelX);
    for (TTipperText value : values)
        FTexts[value]->SetX(valueX);
    for (TQELText *note : FTipperExrasValue)
        note->SetX(valueX);

    // Vertical positions, top to bottom.
    auto placeRow = [this, &H](TTipperText label, TTipperText value, double y) {
        FTexts[label]->SetY(y);
        FTexts[value]->SetY(y);
        return y + std::max(H[label], H[value]);
    };
    // Worked example with p 4, tp 2, title height 20 and tray height 18: title at 4, tray title at
    // 24, first line at 44, the Uin row at 46.
    title->SetY(p);
    trayTitle->SetY(title->Y() + H[ttSimpleTitle]);
    FTipperLine[0]->SetY(trayTitle->Y() + H[ttSimpleTrayTitle] + tp);
    double below = placeRow(ttUinLabel, ttUinValue, FTipperLine[0]->Y() + tp);
    FTipperLine[1]->SetY(below + tp);
    below = placeRow(ttStatusLabel, ttStatusValue, FTipperLine[1]->Y() + tp);
    below = placeRow(ttXStatusLabel, ttXStatusValue, below + tp);
    FTipperLine[2]->SetY(below + tp);
    below = placeRow(ttClientLabel, ttClientValue, FTipperLine[2]->Y() + tp);
    FTexts[ttExras]->SetY(below + tp);
    FTipperExrasValue[0]->SetY(FTexts[ttExras]->Y());
    // Each note sits below the previous one, spaced by the text padding, using its current height.
    for (int j = 1; j < ExrasCount; ++j) {
        TQELText *previous = FTipperExrasValue[j - 1];
        FTipperExrasValue[j]->SetY(previous->Y() + ItemHeight(previous) + tp);
    }

    // The avatar column and the items beside it.
    FAvatar->SetX(FSl - outerAvatarPadding);
    FAvatar->SetY(outerAvatarPadding);
    // r is the avatar's left edge less the inner padding. With FSl 336, outer 4 and inner 6, the
    // avatar is at (332, 4) and r is 326; with a height of 64 the reach is 74.
    const int r = static_cast<int>(FAvatar->X() - innerAvatarPadding);
    const double avatarReach = FAvatar->Y() + FAvatar->Height() + innerAvatarPadding;
    // An item whose top is at or above the reach stops at r; one lower down runs to the right
    // margin, tipWidth - p. An item at y 60 ends at 326, one at y 80 ends at 396 when p is 4.
    auto besideAvatar = [avatarReach](const TQelItem *item) { return avatarReach >= item->Y(); };
    auto fitWidth = [&](TQelItem *item) {
        item->SetWidth(NotNegative(besideAvatar(item) ? r - item->X() : tipWidth - item->X() - p));
    };

    // Both titles stop at r whatever their height, since they sit at the top.
    title->SetWidth(NotNegative(r - title->X()));
    trayTitle->SetWidth(NotNegative(r - trayTitle->X()));
    for (TQelLine *line : FTipperLine)
        fitWidth(line);
    for (TTipperText value : values)
        fitWidth(FTexts[value]);
    for (TQELText *note : FTipperExrasValue)
        fitWidth(note);
    // Labels below the avatar keep the width FitToText gave them.
    for (TTipperText label : labels) {
        if (besideAvatar(FTexts[label]))
            FTexts[label]->SetWidth(NotNegative(r - FTexts[label]->X()));
    }

    // Notes that reach past the bottom margin are cut there; note 0 never.
    for (int j = ExrasCount - 1; j >= 1; --j) {
        TQELText *note = FTipperExrasValue[j];
        // Room left above the bottom margin. A note starting at or below it gets height 0; one
        // crossing it is shortened to the room.
        const int room = static_cast<int>(tipHeight - p - note->Y());
        note->SetHeight(room > 0 ? std::min(ItemHeight(note), room) : 0);
    }
}

// ---- Picture slots -------------------------------------------------------

void TTypperSkinManager::RedrawSlot(const TTipperStruct &slot)
{
    // Any slot name other than "Sidebar" draws on the background.
    TQelImage *target = slot.Name == QLatin1String("Sidebar") ? FSidebar : FBackground;
    const int width = static_cast<int>(target->Width());
    const int height = static_cast<int>(target->Height());
    // A name that would lead outside the work folder draws nothing, like an
    // empty one.
    const QString path = WorkPath(slot.FileName);
    // An empty or unusable name clears the item to a fully transparent picture of its size.
    if (path.isEmpty()) {
        QImage clear = TQelBitmap::Blank(width, height);
        clear.fill(qRgba(255, 255, 255, 0));
        target->SetBitmap(clear);
        return;
    }
    // A zero-width item returns before the file is read and keeps its previous bitmap.
    if (width == 0)
        return;
    const QImage source = TQelBitmap::FromFile(path);
    if (source.isNull())
        return; // missing or unreadable: keep the old picture
    QImage picture = TQelBitmap::Blank(width, height);
    // Only the tooltip modes; any other name leaves the picture transparent.
    const TFitRoutine fit = slot.StrethMethod.startsWith(QLatin1String("TM_"))
                                ? FitRoutineByName(slot.StrethMethod)
                                : nullptr;
    if (fit)
        fit(source, picture, slot.L, slot.T, slot.R, slot.B, width, height, source.height(),
            source.width(), 1.0, FHighRender, true);
    target->SetBitmap(picture);
}
