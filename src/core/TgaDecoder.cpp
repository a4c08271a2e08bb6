/*
 * Turns the bytes of a TGA file into a QImage in three steps. ReadTgaHeader parses and checks the
 * fixed header. TgaDataComplete then walks the pixel data, following run-length packets when the
 * image is compressed, to confirm that every announced pixel is present. Only then does DecodeTga
 * hand the bytes to stb_image, asking for four channels, and copy the RGBA result row by row into
 * a QImage. TgaDataComplete expects bytes that ReadTgaHeader has already accepted, since it reads
 * header bytes by index without checking the size.
 */
#include "core/TgaDecoder.h"

#include "core/ImageLoader.h"

#include <cstring>

// Only the TGA decoder of stb_image is compiled in, as private functions of
// this file, with its own size limit as a second guard behind the header check.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// stb_image refuses any picture whose width or height exceeds this value, even when the header
// check below has passed it.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Compilation stops if the loader's MaxSide changes while this define does not, so the two limits
// cannot drift apart.
static_assert(STBI_MAX_DIMENSIONS == TImageLoader::MaxSide,
              "the decoder's own limit follows the loader's");

namespace {

// A little-endian unsigned 16-bit value, in the range 0 to 65535; for example, the bytes 0x00 0x02
// give 512. Both `at` and `at + 1` must lie inside `bytes`.
int Word(const QByteArray &bytes, int at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

} // namespace

// The header's fields are filled in before the checks, so they hold the read values even when the
// function returns false.
bool ReadTgaHeader(const QByteArray &bytes, TTgaHeader &header)
{
    if (bytes.size() < 18)
        return false;
    const int colorMapType = static_cast<unsigned char>(bytes[1]);
    header.ImageType = static_cast<unsigned char>(bytes[2]);
    header.Width = Word(bytes, 12);
    header.Height = Word(bytes, 14);
    header.PixelDepth = static_cast<unsigned char>(bytes[16]);
    // Bit 5 of the descriptor byte marks pixel rows stored from the top.
    header.TopDown = (static_cast<unsigned char>(bytes[17]) & 0x20) != 0;
    const bool knownType = header.ImageType == 1 || header.ImageType == 2 || header.ImageType == 3
        || header.ImageType == 9 || header.ImageType == 10 || header.ImageType == 11;
    const int depth = header.PixelDepth;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return knownType && knownDepth && colorMapType <= 1 && header.Width > 0 && header.Height > 0;
}

bool TgaDataComplete(const QByteArray &bytes, const TTgaHeader &header)
{
    // Bits per pixel are rounded up to whole bytes: 15 or 16 give 2, 24 gives 3 and 32 gives 4.
    const qint64 pixelBytes = (header.PixelDepth + 7) / 8;
    const int colorMapType = static_cast<unsigned char>(bytes[1]);
    // The colour map, when present, is skipped whole: its entry count is at offset 5 and its entry
    // size in bits at offset 7. For example, 256 entries of 24 bits take 768 bytes.
    const qint64 mapEntries = colorMapType ? Word(bytes, 5) : 0;
    const qint64 mapEntryBytes = colorMapType ? (static_cast<unsigned char>(bytes[7]) + 7) / 8 : 0;
    // Pixel data starts after the 18-byte header, the image ID (whose length is byte 0) and the
    // colour map.
    qint64 at = 18 + static_cast<unsigned char>(bytes[0]) + mapEntries * mapEntryBytes;
    const qint64 pixels = qint64(header.Width) * header.Height;
    // Uncompressed data needs width × height × bytes per pixel; a 4 × 2 picture at 32 bits needs
    // 32 bytes after `at`.
    if (header.ImageType < 9)
        return bytes.size() >= at + pixels * pixelBytes;
    // Run-length: a packet byte, then one pixel repeated or that many raw pixels.
    for (qint64 done = 0; done < pixels;) {
        // Each packet byte itself must lie inside the data.
        if (at >= bytes.size())
            return false;
        const int packet = static_cast<unsigned char>(bytes[at++]);
        // The low seven bits give 1 to 128 pixels.
        const qint64 count = (packet & 0x7F) + 1;
        // A run packet (high bit set) stores one pixel for all of them; a raw packet stores each
        // one. At 32 bits, 0x83 takes 4 bytes and 0x03 takes 16.
        at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
        done += count;
    }
    // The last packet's pixel bytes were only added to `at`, not checked, so this final comparison
    // is what catches them.
    return at <= bytes.size();
}

QImage DecodeTga(const QByteArray &bytes, QString *why)
{
    TTgaHeader header;
    // A bad header and short pixel data give the same reason.
    if (!ReadTgaHeader(bytes, header) || !TgaDataComplete(bytes, header)) {
        if (why)
            *why = QStringLiteral("the pixel data ends early");
        return QImage();
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return RGBA bytes whatever the file's own depth; the
    // width and height used below come from it.
    stbi_uc *pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc *>(bytes.constData()),
                                            static_cast<int>(bytes.size()),
                                            &width,
                                            &height,
                                            &channels,
                                            4);
    if (!pixels) {
        if (why)
            *why = QString::fromLatin1(stbi_failure_reason());
        return QImage();
    }
    // RGBA bytes with straight alpha, rows from the top.
    QImage decoded(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        std::memcpy(decoded.scanLine(y),
                    pixels + static_cast<qsizetype>(y) * width * 4,
                    static_cast<size_t>(width) * 4);
    // The stb buffer is released only after every row has been copied into the QImage's own
    // memory.
    stbi_image_free(pixels);
    return decoded.convertToFormat(QImage::Format_ARGB32);
}
