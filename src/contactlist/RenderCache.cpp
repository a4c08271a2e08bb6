/*
 * Keeps drawings of object states in one process-wide QCache, weighed in kilobytes. A key made by
 * RenderedStateKey includes the image file's size and change time from StampOf, so a changed file
 * never meets an old drawing. Callers build the key, look it up with FindRenderedState, and on a
 * miss draw and store with KeepRenderedState. DropRenderedStates empties the cache.
 */
#include "contactlist/RenderCache.h"

#include "contactlist/Parametrs.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// At most this many kilobytes of pictures (a 230 x 460 picture is 414).
constexpr qsizetype CacheKilobytes = 48 * 1024;

QCache<QString, QImage> &Kept()
{
    // Made on first use. Its budget is 48 × 1024 = 49152 kilobytes of cost.
    static QCache<QString, QImage> cache(CacheKilobytes);
    return cache;
}

} // namespace

TFileStamp StampOf(const QString &path)
{
    TFileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    // A path that cannot be stat'ed, or is not a regular file, gives a stamp with Exists false,
    // Size 0 and Changed 0.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return stamp;
    stamp.Exists = true;
    stamp.Size = info.st_size;
#if defined(Q_OS_DARWIN)
    // Nanoseconds on Unix, milliseconds elsewhere. Stamps are only compared with stamps from the
    // same build.
    stamp.Changed = qint64(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    stamp.Changed = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
#else
    const QFileInfo info(path);
    stamp.Exists = info.isFile();
    stamp.Size = info.size();
    stamp.Changed = info.lastModified().toMSecsSinceEpoch();
#endif
    return stamp;
}

QString RenderedStateKey(const TParametrs &state,
                         const TRenderTarget &target,
                         const QString &path,
                         const TFileStamp &stamp)
{
    // A fragment draws another picture from the same file.
    const QString fragment = state.Fragment ? QStringLiteral("|%1,%2,%3,%4")
                                                  .arg(state.FragmentX)
                                                  .arg(state.FragmentY)
                                                  .arg(state.FragmentW)
                                                  .arg(state.FragmentH)
                                            : QString();
    // Fields are joined by "|". The fragment rectangle goes last, so two fragments of one file get
    // different keys.
    return QStringLiteral("%1|%2|%3|%4|%5,%6,%7,%8|%9|%10x%11|%12")
        .arg(path)
        .arg(stamp.Size)
        .arg(stamp.Changed)
        .arg(state.StrethMethod)
        .arg(state.L)
        .arg(state.T)
        .arg(state.R)
        .arg(state.B)
        .arg(state.Alpha)
        .arg(target.Width)
        .arg(target.Height)
        .arg(target.Fast ? 1 : 0)
        + fragment;
}

QImage FindRenderedState(const QString &key)
{
    // The pointer belongs to the cache and may be evicted later, so a QImage copy is returned.
    const QImage *kept = Kept().object(key);
    return kept ? *kept : QImage();
}

void KeepRenderedState(const QString &key, const QImage &picture)
{
    // For example, 230 × 460 pixels at four bytes a pixel is 423200 bytes, which gives 413 + 1 =
    // 414. A picture costing the whole budget or more is not kept.
    const qsizetype kilobytes = picture.sizeInBytes() / 1024 + 1;
    if (kilobytes < CacheKilobytes)
        Kept().insert(key, new QImage(picture), kilobytes);
}

void DropRenderedStates()
{
    Kept().clear();
}
