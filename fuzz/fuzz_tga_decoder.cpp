// The TGA decoder as the image loader uses it: the header read and checked
// against the size limits, the pixel data checked for completeness, then
// decoded by stb_image. A picture that decodes must have the size its header
// announces; anything else is a finding.
#include "FuzzSupport.h"

#include "core/ImageLoader.h"
#include "core/TgaDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    TTgaHeader header;
    if (!ReadTgaHeader(bytes, header))
        return 0;
    // The loader's own check, done before any pixel is decoded.
    if (header.Width > TImageLoader::MaxSide || header.Height > TImageLoader::MaxSide
        || qint64(header.Width) * header.Height > TImageLoader::MaxPixels)
        return 0;
    QString why;
    const QImage image = DecodeTga(bytes, &why);
    if (image.isNull())
        return 0;
    if (image.width() != header.Width || image.height() != header.Height
        || image.format() != QImage::Format_ARGB32)
        std::abort();
    return 0;
}
