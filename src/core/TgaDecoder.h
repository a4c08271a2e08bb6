#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Truevision TGA pictures as skins ship them (32-bit, uncompressed or
// run-length, rows top-down or bottom-up), decoded by stb_image. Qt's own
// TGA plug-in cannot read run-length files.

// What the 18-byte file header says.
struct TTgaHeader
{
    int ImageType = 0; // 1, 2, 3 uncompressed; 9, 10, 11 run-length
    int Width = 0;
    int Height = 0;
    int PixelDepth = 0; // bits per pixel
    bool TopDown = false; // rows stored from the top
};

// Reads the header; false when the bytes cannot be a TGA picture (too short,
// an image type or pixel depth TGA does not have, a zero size).
bool ReadTgaHeader(const QByteArray &bytes, TTgaHeader &header);

// Whether the file holds every pixel its header announces (stb_image would
// read past the end as black).
bool TgaDataComplete(const QByteArray &bytes, const TTgaHeader &header);

// Decodes a whole TGA file into a 32-bit picture with straight alpha; a null
// image, with the decoder's reason in `why`, when the data is broken.
QImage DecodeTga(const QByteArray &bytes, QString *why);
