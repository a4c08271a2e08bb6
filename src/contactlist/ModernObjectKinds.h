#pragma once

#include "contactlist/Parametrs.h"

#include <QString>
#include <optional>

class TModernSkinManager;
class TQelItem;

// What each kind of contact-list object (as GetMainObject names it) offers
// the editor, in one table: how many picture states it has, which preview
// item stands for it, and how one state's graphics is read and written.
// The selection, the graphics slots, the stretch dialog and its undo step
// all ask here, so that the kinds agree everywhere.
//
//     for (int k = 1; k <= ModernStateCount(manager, name); ++k)
//         show(ReadModernState(manager, name, k).value_or(EmptyParametrs));
struct TModernKindInfo
{
    int Kind; // okFrameButton ... okRowElement
    int (*StateCount)(const TModernSkinManager &manager, const QString &name);
    TQelItem *(*Item)(const TModernSkinManager &manager, const QString &name);
    TParametrs (*Read)(const TModernSkinManager &manager, const QString &name, int state);
    void (*Write)(TModernSkinManager &manager,
                  const QString &name,
                  int state,
                  const TParametrs &record);
};

// The entry of the object's kind; nullptr when there is no such object.
const TModernKindInfo *ModernKindOf(const TModernSkinManager &manager, const QString &name);

// The object's number of picture states: 1 for a single-state object, 3 for
// a view-mode button, the tool bar and a push button, 6 for a switch button
// and a row element; 0 for no object.
int ModernStateCount(const TModernSkinManager &manager, const QString &name);

// The preview item that stands for the object (the tool bar: its first
// button), or nullptr.
TQelItem *ModernObjectItem(const TModernSkinManager &manager, const QString &name);

// The graphics of state `state` (1 to the state count); nothing outside
// them. A state whose fields cannot be read shows as no graphic.
std::optional<TParametrs>
ReadModernState(const TModernSkinManager &manager, const QString &name, int state);

// Writes the graphics of state `state`; a state outside the object's
// count changes nothing. The tool bar's buttons take it all together.
void WriteModernState(TModernSkinManager &manager,
                      const QString &name,
                      int state,
                      const TParametrs &record);
