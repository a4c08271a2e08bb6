#pragma once

#include <QStringList>

// The order in which the writer numbers the selectors of a new skin, so that
// the plug-in (which takes the first match by number) reaches every one of
// them: within one element type and ID the selectors with more conditions
// come first (pressed and hovered states before the normal one), a selector
// with wildcards after one without; the selectors of a type without an ID
// (the tool bar's bare "Button") after those with an ID (the view-mode
// buttons). Otherwise the order stays as given. `selectors` are the values
// of selector lines ("s$Glyph:Type,ID=...,...").
QStringList OrderSelectorsForWriting(const QStringList &selectors);
// The same order as the indices of `selectors`.
QList<int> SelectorWritingOrder(const QStringList &selectors);
