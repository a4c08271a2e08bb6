#pragma once

#include <QString>
#include <QStringList>

// Font faces as the messenger's plug-ins look them up: by family name alone.
// Qt lists a family that several foundries provide once per foundry, with
// the foundry in brackets ("Nimbus Sans [urw]"); no plug-in finds such a name.

// Whether a face carries a foundry suffix ("Nimbus Sans [urw]").
bool HasFoundrySuffix(const QString &face);
// The family name without a foundry suffix.
QString FamilyWithoutFoundry(const QString &face);
// The installed families as skins can name them: without foundries, each
// once, sorted.
QStringList SkinFontFamilies();
