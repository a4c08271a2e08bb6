#pragma once

#include <QString>
#include <QStringList>

// The image files that the glyph lines among a *.msf file's lines name
// ("$NAME=sGlyph,Image,FILE,..." and "$NAME=sGlyph,Fragment,FILE,..."), each
// once, in line order. "none.png" and the names that stand for the plug-in's
// built-in image ("*%.tga") are no files and are left out.
QStringList ImagesNamedByGlyphLines(const QStringList &lines);
