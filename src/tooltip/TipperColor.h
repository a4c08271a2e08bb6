#pragma once

#include <QColor>
#include <QString>

// Colour text of tooltip skins: three decimal numbers separated by single
// spaces, red first ("0 0 0" is black).

// The colour value of a colour text: red in the low byte, green in the next,
// blue in the third, each number taken modulo 256. Anything that is not three
// decimal numbers separated by single spaces raises EConvertError.
quint32 ColorTextToColor(const QString &text);

// The colour text of a colour value ("255 128 0").
QString ColorToColorText(quint32 color);

// "#FF" followed by red, green and blue as two upper-case hexadecimal digits
// each: the opaque colour in which the preview draws a colour value.
QString ColorToPreviewText(quint32 color);

// The same colour for drawing.
QColor ColorToQColor(quint32 color);
// The colour value of a QColor (alpha dropped).
quint32 QColorToColor(const QColor &color);
