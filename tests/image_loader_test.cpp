// The one image loader: TGA through stb_image, size limits from the header,
// and refused or broken pictures reported by name.
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include "core/ImageLoader.h"
#include "core/QelImage.h"
#include "core/TgaDecoder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 3 x 2 picture with four different colours and alphas.
QImage Sample()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 0, qRgba(0, 255, 0, 128));
    image.setPixel(0, 1, qRgba(0, 0, 255, 0));
    image.setPixel(1, 1, qRgba(10, 20, 30, 40));
    image.setPixel(2, 1, qRgba(10, 20, 30, 40));
    return image;
}

QByteArray Pixel(QRgb colour)
{
    QByteArray bytes;
    bytes.append(char(qBlue(colour)));
    bytes.append(char(qGreen(colour)));
    bytes.append(char(qRed(colour)));
    bytes.append(char(qAlpha(colour)));
    return bytes;
}

// A 32-bit TGA file of type 2 (raw) or 10 (run-length), rows stored from the
// top or from the bottom, as skin authors' tools write them.
QByteArray Tga(const QImage &image, int type, bool topDown, int width = -1, int height = -1)
{
    QByteArray bytes(18, '\0');
    bytes[2] = char(type);
    const int w = width < 0 ? image.width() : width;
    const int h = height < 0 ? image.height() : height;
    bytes[12] = char(w & 0xFF);
    bytes[13] = char(w >> 8);
    bytes[14] = char(h & 0xFF);
    bytes[15] = char(h >> 8);
    bytes[16] = 32;
    bytes[17] = char(8 | (topDown ? 0x20 : 0));
    for (int row = 0; row < image.height(); ++row) {
        const int y = topDown ? row : image.height() - 1 - row;
        int x = 0;
        while (x < image.width()) {
            const QRgb colour = image.pixel(x, y);
            int run = 1;
            while (x + run < image.width() && image.pixel(x + run, y) == colour)
                ++run;
            if (type == 10 && run > 1) {
                bytes.append(char(0x80 | (run - 1)));
                bytes.append(Pixel(colour));
                x += run;
            } else if (type == 10) {
                bytes.append(char(0));
                bytes.append(Pixel(colour));
                ++x;
            } else {
                bytes.append(Pixel(colour));
                ++x;
            }
        }
    }
    return bytes;
}

quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims the given size, without pixel data.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    QImage small(1, 1, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // IHDR's width and height follow the 8-byte signature, length and type.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char((width >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    const quint32 crc = Crc32(png.mid(12, 17)); // "IHDR" and its 13 bytes
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    // An empty IDAT chunk: the header ends there, no pixel follows.
    QByteArray idat("\0\0\0\0IDAT", 8);
    const quint32 idatCrc = Crc32(QByteArray("IDAT"));
    for (int i = 0; i < 4; ++i)
        idat.append(char((idatCrc >> (24 - 8 * i)) & 0xFF));
    return png.left(33) + idat;
}

class ImageLoader : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    testsupport::ScriptedMessageBoxes boxes;

    void SetUp() override { TImageLoader::ClearCache(); }
    void TearDown() override { TImageLoader::ClearCache(); }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
        return path;
    }
};

TEST_F(ImageLoader, ThirtyTwoBitTgaOfBothTypesAndBothRowOrders)
{
    const QImage expected = Sample();
    for (int type : { 2, 10 }) {
        for (bool topDown : { false, true }) {
            SCOPED_TRACE(testing::Message() << "type " << type << " top-down " << topDown);
            const QString path = Write(QStringLiteral("t%1%2.tga").arg(type).arg(topDown),
                                       Tga(expected, type, topDown));
            const TImageLoader::TResult result = TImageLoader::Read(path);
            ASSERT_EQ(result.Problem, TImageLoader::NoProblem) << result.Detail.toStdString();
            ASSERT_EQ(result.Image.size(), expected.size());
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(result.Image.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            // The program's pictures come through the same loader.
            EXPECT_EQ(TQelBitmap::FromFile(path).pixel(2, 0), expected.pixel(2, 0));
        }
    }
    // A TGA file under another name is still recognised from its header.
    const QString unnamed = Write(QStringLiteral("back.img"), Tga(expected, 10, false));
    EXPECT_EQ(TImageLoader::Read(unnamed).Image.pixel(1, 1), expected.pixel(1, 1));
    EXPECT_TRUE(boxes.Calls().isEmpty());
}

TEST_F(ImageLoader, OversizedPicturesAreRefusedFromTheirHeader)
{
    // The headers claim huge sizes; the files hold no pixels at all, so a
    // decoder that trusted them would fail differently (or allocate).
    const QString tga = Write(QStringLiteral("huge.tga"), Tga(Sample(), 2, true, 20000, 2));
    const QString png = Write(QStringLiteral("huge.png"), PngHeaderOnly(100000, 100000));
    const QString wide = Write(QStringLiteral("wide.png"), PngHeaderOnly(9000, 9000));
    for (const QString &path : { tga, png, wide }) {
        SCOPED_TRACE(path.toStdString());
        const TImageLoader::TResult result = TImageLoader::Read(path);
        EXPECT_EQ(result.Problem, TImageLoader::TooLarge);
        EXPECT_TRUE(result.Image.isNull());
    }
    EXPECT_EQ(TImageLoader::Read(tga).Detail, QStringLiteral("20000 x 2"));
    EXPECT_EQ(TImageLoader::Read(png).Detail, QStringLiteral("100000 x 100000"));
}

TEST_F(ImageLoader, BrokenPicturesAreReportedOnceByNameMissingOnesNever)
{
    const QString junk = Write(QStringLiteral("junk.png"), QByteArray("not a picture at all"));
    QByteArray cut = Tga(Sample(), 10, false);
    cut.chop(6);
    const QString truncated = Write(QStringLiteral("cut.tga"), cut);
    const QString huge = Write(QStringLiteral("huge.tga"), Tga(Sample(), 2, true, 30000, 30000));

    EXPECT_TRUE(TQelBitmap::FromFile(dir.filePath(QStringLiteral("gone.png"))).isNull());
    EXPECT_TRUE(boxes.Calls().isEmpty());

    for (const QString &path : { junk, truncated, huge }) {
        SCOPED_TRACE(path.toStdString());
        boxes.Clear();
        EXPECT_TRUE(TQelBitmap::FromFile(path).isNull());
        ASSERT_EQ(boxes.Calls().size(), 1);
        EXPECT_TRUE(boxes.Last().Message.contains(QDir::toNativeSeparators(path)));
        // Drawn again and again, the picture is not reported again.
        EXPECT_TRUE(TQelBitmap::FromFile(path).isNull());
        EXPECT_EQ(boxes.Calls().size(), 1);
    }
    EXPECT_TRUE(boxes.Last().Message.contains(QStringLiteral("30000 x 30000")));
}

TEST_F(ImageLoader, ACachedPictureIsReadAgainOnceItsFileChanges)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("p.png"));
    red.save(path);
    EXPECT_EQ(TQelBitmap::FromFile(path).pixel(0, 0), qRgb(255, 0, 0));
    QImage blue(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            blue.setPixel(x, y, qRgb(x == 0 && y == 0 ? 0 : x * 4, y * 4, 255));
    blue.save(path); // a bigger file, so the file's length changes too
    EXPECT_EQ(TQelBitmap::FromFile(path).pixel(0, 0), qRgb(0, 0, 255));
}

TEST(TgaHeader, TellsSizeTypeAndRowOrder)
{
    TTgaHeader header;
    ASSERT_TRUE(ReadTgaHeader(Tga(Sample(), 10, true), header));
    EXPECT_EQ(header.ImageType, 10);
    EXPECT_EQ(header.Width, 3);
    EXPECT_EQ(header.Height, 2);
    EXPECT_EQ(header.PixelDepth, 32);
    EXPECT_TRUE(header.TopDown);
    EXPECT_FALSE(ReadTgaHeader(QByteArray(17, '\0'), header));
    QByteArray badType = Tga(Sample(), 2, true);
    badType[2] = 7;
    EXPECT_FALSE(ReadTgaHeader(badType, header));
}

} // namespace
