#pragma once

#include "core/SkinCommand.h"

class TTypperSkinManager;
struct TTipperFont;

// The commands that change a tooltip skin (see core/SkinCommand.h). The
// tooltip page's own values (fonts, colours, paddings) are TValueCommands of
// the manager's getters and setters, as the description fields here are.

// The description fields of the save page that a tooltip skin keeps.
enum class TTipperDescription { Author, Contact, URL };

TSkinCommand *NewTipperDescriptionCommand(TTypperSkinManager &manager,
                                          TTipperDescription field,
                                          const QString &text,
                                          int run);

// The tooltip's layout values that the page's spin boxes edit.
enum class TTipperLayout {
    GeneralPadding,
    TitleIndent,
    TextIndent,
    ValueIndent,
    SidebarWidth,
    TextPadding,
    OuterAvatarPadding,
    InnerAvatarPadding,
    Opacity
};

// The value of a layout field in the skin.
int TipperLayoutValue(const TTypperSkinManager &manager, TTipperLayout field);

// Sets one layout value (and lays the preview out again).
TSkinCommand *
NewTipperLayoutCommand(TTypperSkinManager &manager, TTipperLayout field, int value, int run);

// The four font slots in the order of the page's font-slot list.
enum class TTipperFontSlot { Title, TrayTitle, Label, Value };

TTipperFont TipperFont(const TTypperSkinManager &manager, TTipperFontSlot slot);

// Sets a whole font slot. The record keeps the slot's own name, which the
// skin file uses as the font's key.
TSkinCommand *NewTipperFontCommand(TTypperSkinManager &manager,
                                   TTipperFontSlot slot,
                                   const TTipperFont &font,
                                   int run);

// Sets the colour text of the divider lines.
TSkinCommand *NewTipperDividerColorCommand(TTypperSkinManager &manager, const QString &color);
