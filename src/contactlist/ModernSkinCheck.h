#pragma once

#include "core/SkinIssue.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the contact-list plug-in would misread or drop in a *.msf file, line
// by line: a selector whose glyph no line defines, a glyph that no selector
// (or text object) names, an image missing from the resource folder or one
// that cannot be read, a fragment outside its image, a selector that an
// earlier, more general one shadows (the plug-in takes the first match by
// number), lines over 511 bytes, a line starting with "[" without "]",
// client margins and alphas outside 0-255.
struct TModernCheckOptions
{
    QString ImageFolder; // where the skin's images are (with or without "/")
    QString BuiltinImage; // the picture "*%.tga" names stand for; empty: not checked
    bool ClientMargins = true; // whether client margins outside 0..255 are findings
};

QList<TSkinIssue> CheckModernSkin(const QStringList &lines, const TModernCheckOptions &options);

// The resource folder of a skin file as the loader finds it: "SkinFolder"
// of its description when that is a bare name, else the file's base name.
QString ModernSkinResourceFolder(const QString &fileName, const QStringList &lines);
