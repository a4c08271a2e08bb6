#include "core/ImageLoader.h"

#include "core/MessageBoxes.h"
#include "core/QuietStandardError.h"
#include "core/TgaDecoder.h"
#include "i18n/LangConsts.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <filesystem>
#include <system_error>

namespace {

// Every TGA file starts with an 18-byte header.
constexpr int TgaHeaderSize = 18;
// A file larger than this is not read at all: no picture the loader accepts
// takes that much room, even uncompressed.
constexpr qint64 MaxFileBytes = TImageLoader::MaxPixels * 4 + 1024 * 1024;
// The cache holds this many kilobytes of decoded pictures.
constexpr int CacheKilobytes = 64 * 1024;

bool FitsTheLimits(qint64 width, qint64 height)
{
    return width <= TImageLoader::MaxSide && height <= TImageLoader::MaxSide
        && width * height <= TImageLoader::MaxPixels;
}

TImageLoader::TResult Problem(TImageLoader::TProblem problem, const QString &detail = QString())
{
    TImageLoader::TResult result;
    result.Problem = problem;
    result.Detail = detail;
    return result;
}

QString SizeText(qint64 width, qint64 height)
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

bool HasTgaExtension(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".tga"), Qt::CaseInsensitive);
}

TImageLoader::TResult ReadTga(const QByteArray &bytes)
{
    TTgaHeader header;
    if (!ReadTgaHeader(bytes, header))
        return Problem(TImageLoader::Undecodable, QStringLiteral("no TGA header"));
    if (!FitsTheLimits(header.Width, header.Height))
        return Problem(TImageLoader::TooLarge, SizeText(header.Width, header.Height));
    QString why;
    TImageLoader::TResult result;
    result.Image = DecodeTga(bytes, &why);
    if (result.Image.isNull())
        return Problem(TImageLoader::Undecodable, why);
    return result;
}

TImageLoader::TResult ReadWithQt(const QByteArray &bytes)
{
    // The allocation limit (in megabytes) stops formats whose size the
    // reader cannot tell from the header.
    QImageReader::setAllocationLimit(int(TImageLoader::MaxPixels * 4 / (1024 * 1024)));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The decoder's own complaints stay quiet: a broken picture is reported
    // once, in the loader's words, naming the file.
    const TQuietStandardError quiet;
    const QSize size = reader.size();
    if (size.isValid() && !FitsTheLimits(size.width(), size.height()))
        return Problem(TImageLoader::TooLarge, SizeText(size.width(), size.height()));
    TImageLoader::TResult result;
    result.Image = reader.read();
    if (result.Image.isNull())
        return Problem(TImageLoader::Undecodable, reader.errorString());
    return result;
}

struct TCacheEntry
{
    TImageLoader::TResult Result;
    qint64 Size = -1;
    QDateTime Modified;
    qint64 Written = 0; // the time of the last write, as finely as the system keeps it
};

// The file's time of the last write as finely as the system keeps it: a
// graphic editor may save a picture twice within one millisecond.
qint64 WriteTime(const QString &fileName)
{
    std::error_code error;
    const auto time
        = std::filesystem::last_write_time(std::filesystem::path(fileName.toStdU16String()), error);
    return error ? 0 : qint64(time.time_since_epoch().count());
}

QCache<QString, TCacheEntry> &Cache()
{
    static QCache<QString, TCacheEntry> cache(CacheKilobytes);
    return cache;
}

// The problems reported so far: path, size, time and problem, so that a
// picture is reported again only once its file has changed.
QSet<QString> &Reported()
{
    static QSet<QString> reported;
    return reported;
}

} // namespace

TImageLoader::TResult TImageLoader::Read(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return Problem(Missing);
    if (!info.isFile())
        return Problem(Unreadable);
    if (info.size() > MaxFileBytes)
        return Problem(TooLarge, QStringLiteral("%1 bytes").arg(info.size()));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Problem(Unreadable, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Problem(Unreadable, file.errorString());

    // TGA has no signature: the name says it, or Qt finds no other format
    // and the header reads as one.
    TTgaHeader header;
    if (HasTgaExtension(fileName))
        return ReadTga(bytes);
    TResult result = ReadWithQt(bytes);
    if (result.Problem == Undecodable && bytes.size() >= TgaHeaderSize
        && ReadTgaHeader(bytes, header)) {
        TResult tga = ReadTga(bytes);
        if (tga.Problem == NoProblem || tga.Problem == TooLarge)
            return tga;
    }
    return result;
}

QString TImageLoader::ProblemText(const QString &fileName, const TResult &result)
{
    QString reason;
    switch (result.Problem) {
    case NoProblem:
    case Missing:
        return QString();
    case Unreadable:
        reason = MsgImageCannotBeOpened;
        break;
    case TooLarge:
        reason = MsgImageTooLarge + SizeText(MaxSide, MaxSide) + QStringLiteral(", ")
            + QString::number(MaxPixels / (1024 * 1024)) + QStringLiteral(" Mpx");
        break;
    case Undecodable:
        reason = MsgImageCannotBeDecoded;
        break;
    }
    if (!result.Detail.isEmpty())
        reason += QStringLiteral(" (") + result.Detail + u')';
    return MsgImageNotLoaded + QDir::toNativeSeparators(fileName) + u'\n' + reason;
}

QImage TImageLoader::Load(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return QImage();
    const QString key = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const qint64 written = WriteTime(fileName);
    TResult result;
    const TCacheEntry *cached = Cache().object(key);
    if (cached && cached->Size == size && cached->Modified == modified
        && cached->Written == written) {
        result = cached->Result;
    } else {
        result = Read(fileName);
        if (!result.Image.isNull() && result.Image.format() != QImage::Format_ARGB32)
            result.Image = result.Image.convertToFormat(QImage::Format_ARGB32);
        // A picture bigger than the whole cache is simply not kept.
        const qsizetype kilobytes = result.Image.sizeInBytes() / 1024 + 1;
        Cache().insert(key, new TCacheEntry { result, size, modified, written }, kilobytes);
    }
    const QString text = ProblemText(fileName, result);
    const QString reportKey
        = key + u'|' + QString::number(size) + u'|' + modified.toString(Qt::ISODateWithMs);
    if (!text.isEmpty() && !Reported().contains(reportKey)) {
        Reported().insert(reportKey);
        QelDlg(MsgError, text, mtWarning);
    }
    return result.Image;
}

void TImageLoader::ClearCache()
{
    Cache().clear();
    Reported().clear();
}
