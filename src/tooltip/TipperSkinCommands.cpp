#include "tooltip/TipperSkinCommands.h"

#include "core/Errors.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

TSkinCommand *NewTipperDescriptionCommand(TTypperSkinManager &manager,
                                          TTipperDescription field,
                                          const QString &text,
                                          int run)
{
    using M = TTypperSkinManager;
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

struct TLayoutAccess
{
    const char *Key;
    const QString *Name;
    int (*Get)(const TTypperSkinManager &);
    void (*Set)(TTypperSkinManager &, int);
};

TLayoutAccess LayoutAccess(TTipperLayout field)
{
    using M = TTypperSkinManager;
    switch (field) {
    case TTipperLayout::GeneralPadding:
        return { "general-padding",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.GeneralPadding(); },
                 [](M &m, int v) { m.SetGeneralPadding(v); } };
    case TTipperLayout::TitleIndent:
        return { "title-indent",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.TitleIndent(); },
                 [](M &m, int v) { m.SetTitleIndent(v); } };
    case TTipperLayout::TextIndent:
        return { "text-indent",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.TextIndent(); },
                 [](M &m, int v) { m.SetTextIndent(v); } };
    case TTipperLayout::ValueIndent:
        return { "value-indent",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.ValueIndent(); },
                 [](M &m, int v) { m.SetValueIndent(v); } };
    case TTipperLayout::SidebarWidth:
        return { "sidebar-width",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.GetSidebarWidth(); },
                 [](M &m, int v) { m.SetSidebarWidth(v); } };
    case TTipperLayout::TextPadding:
        return { "text-padding",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.TextPadding(); },
                 [](M &m, int v) { m.SetTextPadding(v); } };
    case TTipperLayout::OuterAvatarPadding:
        return { "outer-avatar-padding",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.OuterAvatarPadding(); },
                 [](M &m, int v) { m.SetOuterAvatarPadding(v); } };
    case TTipperLayout::InnerAvatarPadding:
        return { "inner-avatar-padding",
                 &MsgCommandTipperIndent,
                 [](const M &m) { return m.InnerAvatarPadding(); },
                 [](M &m, int v) { m.SetInnerAvatarPadding(v); } };
    case TTipperLayout::Opacity:
        break;
    }
    return { "opacity",
             &MsgCommandTipperOpacity,
             [](const M &m) { return int(m.Opacity()); },
             [](M &m, int v) { m.SetOpacity(quint8(v)); } };
}

} // namespace

int TipperLayoutValue(const TTypperSkinManager &manager, TTipperLayout field)
{
    return LayoutAccess(field).Get(manager);
}

TSkinCommand *
NewTipperLayoutCommand(TTypperSkinManager &manager, TTipperLayout field, int value, int run)
{
    const TLayoutAccess access = LayoutAccess(field);
    return new TValueCommand<int>(
        access.Name,
        [&manager, get = access.Get] { return get(manager); },
        [&manager, set = access.Set](const int &v) { set(manager, v); },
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

TFontAccess FontAccess(TTipperFontSlot slot)
{
    using M = TTypperSkinManager;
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
    value.Name = (manager.*access.Get)().Name;
    return new TValueCommand<TTipperFont>(
        &MsgCommandTipperFont,
        [&manager, get = access.Get] { return (manager.*get)(); },
        [&manager, set = access.Set](const TTipperFont &f) {
            SetKeepingBadColour([&] { (manager.*set)(f); });
        },
        value,
        { QStringLiteral("tipper/font/") + QLatin1String(access.Key), run });
}

TSkinCommand *NewTipperDividerColorCommand(TTypperSkinManager &manager, const QString &color)
{
    return new TValueCommand<QString>(
        &MsgCommandTipperDividerColor,
        [&manager] { return manager.DividerColor(); },
        [&manager](const QString &c) { SetKeepingBadColour([&] { manager.SetDividerColor(c); }); },
        color);
}
