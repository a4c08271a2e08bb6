#pragma once

#include <QString>

class TModernSkinManager;
class TTypperSkinManager;

// Before a save, the editor runs the skin checks on what it is about to
// write and shows, through the message-box seam, the objects the save
// leaves out for want of a picture and what the plug-in would misread; the
// user may save anyway. True when there is nothing to show or the user
// chose to save.
bool ConfirmModernSkinChecks(const TModernSkinManager &manager, bool creation);
bool ConfirmTipperSkinChecks(const TTypperSkinManager &manager, const QString &fileName);
