#pragma once

#include "core/SkinIssue.h"

#include <QList>
#include <QStringList>

// What the contact-list plug-in reads differently from what a skin author
// means, found by reading the file as the plug-in does (each with its line):
//   - a selector naming an object the plug-in does not create (names count
//     letter case; a glyph's value must start with "Glyph");
//   - a text object the plug-in does not draw: a colour whose alpha is
//     neither 00 nor FF, an eight-digit "0x" colour that loses its last
//     digit, a font object that is not defined;
//   - a "^" condition, or a wildcard condition, on a key that a request
//     reaching it may lack (the plug-in then takes the selector as matched,
//     or reads past the request's end);
//   - a glyph line with more or fewer fields than its kind has;
//   - a font face written with its foundry in brackets ("Nimbus Sans [urw]").
// Linear in the number of lines.
void CheckPluginView(const QStringList &lines, QList<TSkinIssue> &issues);
