#pragma once

#include "core/SkinCommand.h"

class TTypperSkinManager;

// The commands that change a tooltip skin (see core/SkinCommand.h). The
// tooltip page's own values (fonts, colours, paddings) are TValueCommands of
// the manager's getters and setters, as the description fields here are.

// The description fields of the save page that a tooltip skin keeps.
enum class TTipperDescription { Author, Contact, URL };

TSkinCommand *NewTipperDescriptionCommand(TTypperSkinManager &manager,
                                          TTipperDescription field,
                                          const QString &text,
                                          int run);
