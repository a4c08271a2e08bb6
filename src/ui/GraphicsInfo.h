#pragma once

#include <QString>

struct TParametrs;

// Texts that describe the graphics of one object state to the user.

// The kind of graphics: "none.", "solid color.", "image." (or "built-in."
// for the plug-in's built-in image), followed by a fragment's rectangle.
// Empty for a combination that is none of these (a colour with an image
// method, a "Skip" glyph, ...): the caller keeps what it showed.
QString GraphTypeText(const TParametrs &state);

// "fragment X, Y, W x H" of a fragment state; empty for any other state.
QString FragmentText(const TParametrs &state);

// The stretch method as the stretch dialog lists it ("Tile both sides" for
// "TileBoth"); a method that is none of the four stays as written.
QString MethodText(const QString &method);
