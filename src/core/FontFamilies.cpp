/*
 * Strips the bracketed foundry suffix that Qt appends to some font family names, using one pattern
 * built on first use, and builds the installed family list with that suffix removed.
 */
#include "core/FontFamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace {

const QRegularExpression &FoundrySuffix()
{
    // Matches blanks, then a bracketed text holding no ']', then optional blanks, only at the end
    // of the name.
    static const QRegularExpression suffix(QStringLiteral("\\s+\\[[^\\]]*\\]\\s*$"));
    return suffix;
}

} // namespace

bool HasFoundrySuffix(const QString &face)
{
    return FoundrySuffix().match(face).hasMatch();
}

QString FamilyWithoutFoundry(const QString &face)
{
    return QString(face).remove(FoundrySuffix());
}

QStringList SkinFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        families << FamilyWithoutFoundry(family);
    // Removes duplicates after stripping, so the copies that several foundries provide collapse
    // into one entry.
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}
