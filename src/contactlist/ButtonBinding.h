#pragma once

#include <QString>

// Placement of frame buttons. A button is anchored to edges of the preview
// window so that it keeps its place when the window is resized; its rectangle
// is stored as four numbers X1, Y1, X2, Y2 measured from those edges, followed
// by a five-character binding field: one letter per number ("R" right edge,
// "C" centre, "B" bottom edge, "-" left or top edge) and a service flag
// ("I" service button, "-" not).

constexpr int PreviewWindowWidth = 230;
constexpr int PreviewWindowHeight = 460;
constexpr int PreviewWindowCentre = 115;

// The binding type 0 to 5 of a four-letter code, letters in any case:
// 0 left/top, 1 right/top, 2 left/bottom, 3 right/bottom, 4 centre/top,
// 5 centre/bottom. The older spellings "L-L-", "LTLT", "RTRT", "LBLB" and
// "CTCT" are understood; any other code counts as left/top (0).
int BindingTypeOfCode(const QString &code);

// The code written for a binding type ("----", "R-R-", "-B-B", "RBRB",
// "C-C-", "CBCB"); "----" for a type outside 0 to 5.
QString WrittenBindingCode(int bindingType);

// Whether a code (any letter case) is one of the six written codes, the only
// ones whose letters say how to store every number.
bool IsWrittenBindingCode(const QString &code);

// The stored start number (X1 or Y1) of a position `pos` anchored by
// `letter`: right "R" and bottom "B" count back from the far edge `extent`,
// centre "C" from the middle, anything else is absolute.
QString AnchoredStart(QChar letter, int pos, int extent);

// The stored end number (X2 or Y2): relative anchors ("R", "C", "B") add the
// size to the start number, the others store the absolute end.
QString AnchoredEnd(QChar letter, int pos, int size, const QString &start);
