/*
 * Collects the image files named by glyph lines. Each line is trimmed, must start with "$" and
 * contain "=", and the text after the first "=" is cut into three fields read in place as views.
 * Only "sGlyph" lines of kind Image or Fragment count. A set drops repeated names while the list
 * keeps the order in which names first appear.
 */
#include "contactlist/GlyphImages.h"

#include "contactlist/Parametrs.h"

#include <QSet>

namespace {

// The first three comma-separated fields of a text, trimmed; false when it
// has fewer. Read where they stand: a skin has thousands of glyph lines.
bool FirstThreeFields(QStringView text, QStringView fields[3])
{
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > text.size())
            return false;
        const qsizetype comma = text.indexOf(u',', start);
        const qsizetype end = comma < 0 ? text.size() : comma;
        fields[i] = text.mid(start, end - start).trimmed();
        // Setting start one past the end marks that no field remains, so the next pass returns
        // false. For example, "sGlyph,Image" yields two fields and then fails on the third.
        start = comma < 0 ? text.size() + 1 : comma + 1;
    }
    return true;
}

} // namespace

QStringList ImagesNamedByGlyphLines(const QStringList &lines)
{
    QStringList images;
    QSet<QString> named;
    for (const QString &line : lines) {
        const QStringView trimmed = QStringView(line).trimmed();
        const qsizetype equals = trimmed.indexOf(u'=');
        QStringView fields[3];
        if (!trimmed.startsWith(u'$') || equals < 0
            || !FirstThreeFields(trimmed.mid(equals + 1), fields)
            || fields[0].compare(QLatin1String("sGlyph"), Qt::CaseInsensitive) != 0)
            continue;
        const QStringView kind = fields[1];
        if (kind.compare(QLatin1String("Image"), Qt::CaseInsensitive) != 0
            && kind.compare(QLatin1String("Fragment"), Qt::CaseInsensitive) != 0)
            continue;
        const QString file = fields[2].toString();
        // The comparison with NoImageFile is case-sensitive, while the "%.tga" ending is matched
        // in any case.
        if (file.isEmpty() || file == NoImageFile
            || file.endsWith(QLatin1String("%.tga"), Qt::CaseInsensitive))
            continue;
        if (!named.contains(file)) {
            named.insert(file);
            images.append(file);
        }
    }
    return images;
}
