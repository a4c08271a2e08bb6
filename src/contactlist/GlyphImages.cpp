#include "contactlist/GlyphImages.h"

#include "contactlist/Parametrs.h"

QStringList ImagesNamedByGlyphLines(const QStringList &lines)
{
    QStringList images;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(u'=');
        if (!trimmed.startsWith(u'$') || equals < 0)
            continue;
        const QStringList parts = trimmed.mid(equals + 1).split(u',');
        if (parts.size() < 3
            || parts[0].trimmed().compare(QLatin1String("sGlyph"), Qt::CaseInsensitive) != 0)
            continue;
        const QString kind = parts[1].trimmed();
        if (kind.compare(QLatin1String("Image"), Qt::CaseInsensitive) != 0
            && kind.compare(QLatin1String("Fragment"), Qt::CaseInsensitive) != 0)
            continue;
        const QString file = parts[2].trimmed();
        if (file.isEmpty() || file == NoImageFile
            || file.endsWith(QLatin1String("%.tga"), Qt::CaseInsensitive))
            continue;
        if (!images.contains(file))
            images.append(file);
    }
    return images;
}
