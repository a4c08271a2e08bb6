/*
 * Builds the tooltip page's undo commands. Each one picks a manager getter and setter as
 * member-function pointers and wraps them in a TValueCommand with the new value, a message and a
 * key such as "tipper/title-indent" together with the run number. The layout values come from a
 * table indexed by TTipperLayout, and the fonts come from a switch over TTipperFontSlot. The read
 * helpers TipperLayoutValue and TipperFont use the same lookups. Every lambda holds the manager by
 * reference, so the manager has to outlive each command made here.
 */
#include "tooltip/TipperSkinCommands.h"

#include "core/Errors.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

#include <iterator>

TSkinCommand *NewTipperDescriptionCommand(TTypperSkinManager &manager,
                                          TTipperDescription field,
                                          const QString &text,
                                          int run)
{
    using M = TTypperSkinManager;
    // Author is the starting choice and stays for any field other than Contact and URL.
    QString (M::*get)() const = &M::Author;
    void (M::*set)(const QString &) = &M::SetAuthor;
    const char *key = "author";
    if (field == TTipperDescription::Contact) {
        get = &M::Contact;
        set = &M::SetContact;
        key = "contact";
    } else if (field == TTipperDescription::URL) {
        get = &M::URL;
        set = &M::SetURL;
        key = "url";
    }
    return new TValueCommand<QString>(
        &MsgCommandDescription,
        [&manager, get] { return (manager.*get)(); },
        [&manager, set](const QString &value) { (manager.*set)(value); },
        text,
        { QStringLiteral("description/") + QLatin1String(key), run });
}

// Layout values ------------------------------------------------------------------------

namespace {

using M = TTypperSkinManager;

// The layout values in pixels, in the order of TTipperLayout; the opacity,
// a byte, is handled apart.
struct TLayoutAccess
{
    const char *Key;
    int (M::*Get)() const;
    void (M::*Set)(int);
};

// Rows must follow TTipperLayout because the enum value indexes the table. For example,
// TTipperLayout::SidebarWidth, value 4, picks the "sidebar-width" row.
constexpr TLayoutAccess LayoutTable[] = {
    { "general-padding", &M::GeneralPadding, &M::SetGeneralPadding },
    { "title-indent", &M::TitleIndent, &M::SetTitleIndent },
    { "text-indent", &M::TextIndent, &M::SetTextIndent },
    { "value-indent", &M::ValueIndent, &M::SetValueIndent },
    { "sidebar-width", &M::GetSidebarWidth, &M::SetSidebarWidth },
    { "text-padding", &M::TextPadding, &M::SetTextPadding },
    { "outer-avatar-padding", &M::OuterAvatarPadding, &M::SetOuterAvatarPadding },
    { "inner-avatar-padding", &M::InnerAvatarPadding, &M::SetInnerAvatarPadding },
};
// Opacity is last in the enum, so its value equals the number of pixel rows. This stops the build
// if an enumerator is added without a row, or a row without an enumerator.
static_assert(std::size(LayoutTable) == std::size_t(TTipperLayout::Opacity));

} // namespace

int TipperLayoutValue(const TTypperSkinManager &manager, TTipperLayout field)
{
    if (field == TTipperLayout::Opacity)
        return manager.Opacity();
    // Only fields other than Opacity get here, so the index stays below the table's size.
    return (manager.*LayoutTable[int(field)].Get)();
}

TSkinCommand *
NewTipperLayoutCommand(TTypperSkinManager &manager, TTipperLayout field, int value, int run)
{
    // The opacity setter takes a byte, so v is cut to its low 8 bits: 300 would be stored as 44.
    // The getter widens the byte back to int.
    if (field == TTipperLayout::Opacity)
        return new TValueCommand<int>(
            &MsgCommandTipperOpacity,
            [&manager] { return int(manager.Opacity()); },
            [&manager](const int &v) { manager.SetOpacity(quint8(v)); },
            value,
            { QStringLiteral("tipper/opacity"), run });
    const TLayoutAccess &access = LayoutTable[int(field)];
    return new TValueCommand<int>(
        &MsgCommandTipperIndent,
        [&manager, get = access.Get] { return (manager.*get)(); },
        [&manager, set = access.Set](const int &v) { (manager.*set)(v); },
        value,
        { QStringLiteral("tipper/") + QLatin1String(access.Key), run });
}

// Fonts and the divider colour ----------------------------------------------------------

namespace {

using TFontGetter = TTipperFont (TTypperSkinManager::*)() const;
using TFontSetter = void (TTypperSkinManager::*)(const TTipperFont &);

struct TFontAccess
{
    const char *Key;
    TFontGetter Get;
    TFontSetter Set;
};

// Title has no case of its own: it shares the return after the switch, which also answers any
// value outside the four enumerators.
TFontAccess FontAccess(TTipperFontSlot slot)
{
    switch (slot) {
    case TTipperFontSlot::Title:
        break;
    case TTipperFontSlot::TrayTitle:
        return { "tray-title", &M::GetTrayTitleFont, &M::SetTrayTitleFont };
    case TTipperFontSlot::Label:
        return { "label", &M::GetLabelFont, &M::SetLabelFont };
    case TTipperFontSlot::Value:
        return { "value", &M::GetValueFont, &M::SetValueFont };
    }
    return { "title", &M::GetTitleFont, &M::SetTitleFont };
}

// Runs a colour setter. A colour text the skin file brought in that cannot
// be read is stored all the same and the preview keeps the old colour; an
// undo that puts such a text back must not fail over it.
template<class F> void SetKeepingBadColour(F &&set)
{
    try {
        set();
    } catch (const EConvertError &) {
    }
}

} // namespace

TTipperFont TipperFont(const TTypperSkinManager &manager, TTipperFontSlot slot)
{
    return (manager.*FontAccess(slot).Get)();
}

TSkinCommand *NewTipperFontCommand(TTypperSkinManager &manager,
                                   TTipperFontSlot slot,
                                   const TTipperFont &font,
                                   int run)
{
    const TFontAccess access = FontAccess(slot);
    TTipperFont value = font;
    // The slot's current name replaces whatever name the caller's record has. Setting the label
    // slot from a copy of the title font therefore still writes "Label-..." keys.
    value.Name = (manager.*access.Get)().Name;
    return new TValueCommand<TTipperFont>(
        &MsgCommandTipperFont,
        [&manager, get = access.Get] { return (manager.*get)(); },
        [&manager, set = access.Set](const TTipperFont &f) {
            // The setter stores and draws the font before it throws over a bad colour text.
            // Swallowing the throw lets redo and undo finish with the font in place.
            SetKeepingBadColour([&] { (manager.*set)(f); });
        },
        value,
        { QStringLiteral("tipper/font/") + QLatin1String(access.Key), run });
}

TSkinCommand *NewTipperDividerColorCommand(TTypperSkinManager &manager, const QString &color)
{
    // Unlike the other commands here, this one gets no key and run argument.
    return new TValueCommand<QString>(
        &MsgCommandTipperDividerColor,
        [&manager] { return manager.DividerColor(); },
        [&manager](const QString &c) { SetKeepingBadColour([&] { manager.SetDividerColor(c); }); },
        color);
}
