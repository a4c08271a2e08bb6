#pragma once

#include <QImage>
#include <QString>

// The one way the program reads a picture from disk: skin images of both
// kinds, preview pictures, the program's own pictures. Qt's formats (PNG,
// JPEG, BMP, ...) go through QImageReader; TGA files through the TGA decoder.
//
// A picture larger than MaxSide on a side or MaxPixels in all is refused from
// its header, before any pixel is decoded: skins are small, and a damaged or
// hostile header must not make the program allocate gigabytes.
class TImageLoader
{
public:
    static constexpr int MaxSide = 16384;
    static constexpr qint64 MaxPixels = 64LL * 1024 * 1024; // 256 MB at 32 bits a pixel

    // Why a picture was not read.
    enum TProblem {
        NoProblem,
        Missing, // no such file: never an error for skins, so never reported
        Unreadable, // the file cannot be opened or read
        TooLarge, // refused from its header
        Undecodable, // not a picture the program reads, or broken data
    };

    struct TResult
    {
        QImage Image; // null unless Problem is NoProblem
        TProblem Problem = NoProblem;
        QString Detail; // what the decoder said, or the size the header gave
    };

    // Reads the file without reporting anything and without the cache.
    static TResult Read(const QString &fileName);

    // Reads the file as a 32-bit picture with straight alpha; a null image
    // when it cannot be read. A refused or undecodable picture is reported
    // once (until the file changes) through the message boxes, naming the
    // file and why. Decoded pictures are kept in a small cache keyed by the
    // file's path, size and modification time.
    static QImage Load(const QString &fileName);

    // The user's message for a problem, naming the file; empty for NoProblem
    // and Missing.
    static QString ProblemText(const QString &fileName, const TResult &result);

    // Forgets every cached picture and every report made.
    static void ClearCache();
};
