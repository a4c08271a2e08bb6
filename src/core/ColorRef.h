#pragma once

#include <QColor>

// Windows keeps a colour as a COLORREF, 0x00BBGGRR, and skins and the
// plug-in's settings write it so.
inline QColor FromColorRef(quint32 value, int alpha = 255)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, alpha & 0xFF);
}
