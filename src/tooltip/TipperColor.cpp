/*
 * Converts between three forms of a colour: the skins' colour text (three decimal numbers, red
 * first), a packed value with red in the low byte, and the "#FFRRGGBB" preview text that
 * ColorToQColor hands to QColor.
 */
#include "tooltip/TipperColor.h"

#include "core/Errors.h"

#include <QStringList>

quint32 ColorTextToColor(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 3)
        throw EConvertError(QStringLiteral("'%1' is not a valid colour (three numbers)").arg(text));
    quint32 color = 0;
    for (int i = 0; i < 3; ++i) {
        // StrToInt allows blanks around a number; "1  2 3" still fails on the
        // empty part between the two spaces.
        const quint32 component = static_cast<quint32>(StrToInt(parts.at(i))) & 0xFFu;
        // Part i lands in byte i. "255 128 0" gives 0xFF | 0x80 << 8 = 0x0080FF, and "256 0 0"
        // gives a red of 0.
        color |= component << (8 * i);
    }
    return color;
}

QString ColorToColorText(quint32 color)
{
    return QStringLiteral("%1 %2 %3")
        .arg(color & 0xFFu)
        .arg((color >> 8) & 0xFFu)
        .arg((color >> 16) & 0xFFu);
}

QString ColorToPreviewText(quint32 color)
{
    auto hex = [](quint32 value) {
        return QStringLiteral("%1").arg(value & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
    };
    // 0x0080FF becomes "#FFFF8000": an opaque alpha first, then red, green and blue.
    return QStringLiteral("#FF") + hex(color) + hex(color >> 8) + hex(color >> 16);
}

QColor ColorToQColor(quint32 color)
{
    return QColor(ColorToPreviewText(color));
}

quint32 QColorToColor(const QColor &color)
{
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8)
           | (static_cast<quint32>(color.blue()) << 16);
}
