/*
 * Counts and reads the icons of an icon-set file for the tool bar. Both public functions first
 * require an existing regular file. On Windows, names ending in dll, exe or icl go to the shell's
 * icon extraction. Every other file is decoded by Qt's image reader, forced to the ico format, and
 * Read bounds its loop by Count.
 */
#include "core/IconLibrary.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>
#endif

namespace {

// The file read as a Windows icon file whatever its name or content
// suggests: anything else holds no icons.
struct TIconFileReader
{
    explicit TIconFileReader(const QString &fileName)
        : reader(fileName, "ico")
    {
        // Without this, content sniffing could choose another format; the file is read as ico, or
        // it yields nothing.
        reader.setDecideFormatFromContent(false);
    }

    // A negative imageCount becomes 0, and so does any file the reader cannot read.
    int Count() { return reader.canRead() ? std::max(reader.imageCount(), 0) : 0; }

    QList<QImage> Read(int limit)
    {
        QList<QImage> icons;
        const int count = Count();
        for (int i = 0; i < count && icons.size() < limit; ++i) {
            // The reader starts on the first image, so only later images need a jump. A failed
            // jump or a null image ends the list early, which can leave it shorter than Count.
            if (i > 0 && !reader.jumpToNextImage())
                break;
            const QImage icon = reader.read();
            if (icon.isNull())
                break;
            icons.append(icon);
        }
        return icons;
    }

    QImageReader reader;
};

#ifdef Q_OS_WIN
// Program libraries whose icons the Windows shell extracts.
bool IsProgramLibrary(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("dll") || suffix == QLatin1String("exe")
           || suffix == QLatin1String("icl");
}

std::wstring NativePath(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath().replace(u'/', u'\\').toStdWString();
}

int LibraryIconCount(const QString &fileName)
{
    // Index -1 with no output arrays asks only for the number of icons; the failure value UINT(-1)
    // maps to 0.
    const UINT count = ExtractIconExW(NativePath(fileName).c_str(), -1, nullptr, nullptr, 0);
    return count == UINT(-1) ? 0 : int(count);
}

QList<QImage> ReadLibraryIcons(const QString &fileName, int limit)
{
    QList<QImage> icons;
    const int count = std::min(LibraryIconCount(fileName), limit);
    if (count <= 0)
        return icons;
    // Only small icons are requested. Each handle is converted to a QImage and then destroyed,
    // because the caller owns the icons it extracts.
    std::vector<HICON> small(size_t(count), nullptr);
    const UINT extracted
        = ExtractIconExW(NativePath(fileName).c_str(), 0, nullptr, small.data(), UINT(count));
    // The loop is bounded by both the extracted count and the array size, and null slots are
    // skipped, so fewer images than count may come back.
    for (UINT i = 0; i < extracted && i < UINT(count); ++i) {
        if (!small[i])
            continue;
        icons.append(QImage::fromHICON(small[i]));
        DestroyIcon(small[i]);
    }
    return icons;
}
#endif

bool Readable(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

} // namespace

int IconLibraryCount(const QString &fileName)
{
    if (!Readable(fileName))
        return 0;
#ifdef Q_OS_WIN
    if (IsProgramLibrary(fileName))
        return LibraryIconCount(fileName);
#endif
    return TIconFileReader(fileName).Count();
}

QList<QImage> ReadIconLibrary(const QString &fileName, int limit)
{
    // A limit of zero or less returns nothing without touching the file.
    if (!Readable(fileName) || limit <= 0)
        return {};
#ifdef Q_OS_WIN
    if (IsProgramLibrary(fileName))
        return ReadLibraryIcons(fileName, limit);
#endif
    return TIconFileReader(fileName).Read(limit);
}
