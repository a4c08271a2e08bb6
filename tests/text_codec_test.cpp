/*
 * Checks the text codec: Windows-1251 decoding and encoding byte by byte, detection of a byte
 * order mark, line splitting, and reading and writing text files, including their failure cases.
 * Each table-driven test streams the failing input into its message, so a broken case can be told
 * apart from the others.
 */
#include "core/TextCodec.h"

#include "TestFiles.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextCodec, DecodesEveryCp1251ByteClass)
{
    struct Case
    {
        const char *bytes;
        const char16_t *text;
    };
    // Each case pairs a byte string with the text it must decode to; on failure the message prints
    // the raw bytes.
    const Case cases[] = {
        { "abc 123", u"abc 123" },
        { "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет" }, // C0..FF: А..я
        { "\xC0\xDF\xE0\xFF", u"АЯая" },
        { "\xA8\xB8", u"Ёё" },
        { "\xB9", u"№" },
        { "\x88\x80\x96\x97", u"€Ђ–—" },
        { "\xAB\xBB\xA0", u"«»\u00A0" },
        { "\x98", u"\u0098" }, // the one byte with no character keeps its number
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeCp1251(QByteArray(c.bytes)), QString::fromUtf16(c.text)) << c.bytes;
}

// Every byte, 0x98 included, comes back as it was read.
TEST(TextCodec, EncodeIsTheInverseOfDecodeForEveryByte)
{
    QByteArray all;
    // Building the array by append keeps every byte; the loop covers bytes 1 to 255.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeCp1251(DecodeCp1251(all)), all);
}

TEST(TextCodec, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // A character with no Windows-1251 byte becomes a single '?', whatever its width in UTF-16.
    EXPECT_EQ(EncodeCp1251(u"a\u4E2Db"_s), QByteArray("a?b"));
    EXPECT_EQ(EncodeCp1251(u"\uFFFD"_s), QByteArray("?"));
    // A character outside the basic plane is one '?', not two.
    EXPECT_EQ(EncodeCp1251(QString::fromUcs4(U"x\U0001F600y")), QByteArray("x?y"));
    EXPECT_EQ(EncodeCp1251(u"Язык"_s), QByteArray("\xDF\xE7\xFB\xEA"));
}

TEST(TextCodec, DecodeTextFollowsTheByteOrderMark)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
        TTextEncoding encoding;
    };
    // The UTF-16 inputs pass their length because they contain zero bytes, where the char-pointer
    // constructor would stop. Empty input also reports Cp1251.
    const Case cases[] = {
        { QByteArray("\xEF\xBB\xBF\xD0\xAF\x21"), u"Я!"_s, TTextEncoding::Utf8Bom },
        { QByteArray("\xFF\xFE\x2F\x04\x21\x00", 6), u"Я!"_s, TTextEncoding::Utf16LE },
        { QByteArray("\xFE\xFF\x04\x2F\x00\x21", 6), u"Я!"_s, TTextEncoding::Utf16BE },
        // UTF-8 bytes without the mark are taken as Windows-1251.
        { QByteArray("\xD0\xAF"), u"РЇ"_s, TTextEncoding::Cp1251 },
        { QByteArray(), QString(), TTextEncoding::Cp1251 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << c.bytes.toHex().constData();
    }
}

TEST(TextCodec, EncodeTextRoundTripsInEveryEncoding)
{
    const QString text = u"Skin Ёлка «x» \u4E2D"_s;
    // The text mixes Latin, Cyrillic, quote marks and a character outside Windows-1251, which only
    // the Unicode encodings can carry back.
    for (auto encoding :
         { TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE }) {
        const QByteArray bytes = EncodeText(text, encoding);
        EXPECT_EQ(DetectTextEncoding(bytes), encoding);
        EXPECT_EQ(DecodeText(bytes), text);
    }
    // Windows-1251 is checked separately, with a text it can hold entirely.
    EXPECT_EQ(DecodeText(EncodeText(u"Ёлка"_s, TTextEncoding::Cp1251)), u"Ёлка"_s);
}

TEST(TextCodec, SplitLinesAtEveryKindOfLineEnd)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // CR LF counts as one line end. A final line end adds no empty line, but an empty line before
    // it is kept.
    const Case cases[] = {
        { u"a\r\nb\nc\rd"_s, { "a", "b", "c", "d" } },
        { u"a\r\n"_s, { "a" } },
        { u"a\r\n\r\n"_s, { "a", "" } },
        { u"\n\nx"_s, { "", "", "x" } },
        { u"a\n\rb"_s, { "a", "", "b" } }, // LF then CR is two line ends
        { QString(), {} },
        { u"one"_s, { "one" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextCodec, WriteCp1251LinesEndsEveryLineWithCrLfWithoutMark)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("out.txt");
    QString error;
    // The error text is printed if the write fails.
    ASSERT_TRUE(WriteCp1251Lines(fileName, { u"Язык=Русский"_s, "", "x" }, &error))
        << error.toStdString();
    // Every line, the last one included, ends with CR LF, and no mark comes first.
    EXPECT_EQ(testsupport::ReadFileBytes(fileName),
              QByteArray("\xDF\xE7\xFB\xEA=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n\r\nx\r\n"));

    QString text;
    // Reading the file back and splitting it gives the lines that were written, the empty one
    // included.
    ASSERT_TRUE(ReadTextFile(fileName, text));
    EXPECT_EQ(SplitLines(text), QStringList({ u"Язык=Русский"_s, "", "x" }));
}

TEST(TextCodec, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    // The target's folder does not exist: nothing can be written.
    QString error;
    // A failed write fills in the error text and leaves nothing at the target.
    EXPECT_FALSE(WriteCp1251Lines(dir.filePath("missing/out.txt"), { "x" }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/out.txt")));

    // The target is a folder: the write fails and the folder stays.
    QDir(dir.path()).mkdir("taken");
    EXPECT_FALSE(WriteCp1251Lines(dir.filePath("taken"), { "x" }, &error));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());

    // A successful write replaces the old content; no temporary file stays.
    const QString fileName = dir.filePath("keep.txt");
    ASSERT_TRUE(testsupport::WriteFileBytes(fileName, "old\r\n"));
    ASSERT_TRUE(WriteCp1251Lines(fileName, { "new" }));
    EXPECT_EQ(testsupport::ReadFileBytes(fileName), QByteArray("new\r\n"));
    // Only the target remains in the folder after the write, so no helper file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "keep.txt" }));
}

TEST(TextCodec, ReadTextFileReportsAMissingFile)
{
    QTemporaryDir dir;
    QString text = "unchanged";
    // On failure, the output text is left as it was.
    EXPECT_FALSE(ReadTextFile(dir.filePath("nothing.txt"), text));
    EXPECT_EQ(text, "unchanged");
}

// Only regular files below the size limit are read, and never more than the
// limit: a link to /dev/zero would otherwise be read for ever.
TEST(TextCodec, ReadTextFileRefusesWhatIsNoSmallRegularFile)
{
    QTemporaryDir dir;
    const QString atLimit = dir.filePath("at-limit.txt");
    const QString over = dir.filePath("over.txt");
    // One file exactly at the size limit and one a byte over it mark the boundary.
    ASSERT_TRUE(testsupport::WriteFileBytes(atLimit, QByteArray(MaxTextFileSize, 'a')));
    ASSERT_TRUE(testsupport::WriteFileBytes(over, QByteArray(MaxTextFileSize + 1, 'a')));
    QString text;
    TTextEncoding encoding;
    QString reason;
    EXPECT_TRUE(ReadTextFile(atLimit, text, encoding, &reason));
    // The whole file at the limit is read, one character per byte.
    EXPECT_EQ(text.size(), MaxTextFileSize);

    struct Case
    {
        QString path;
        QString why;
    };
    // Each refused case must give its fixed reason message.
    QList<Case> cases = { { over, MsgFileTooLarge.arg(1024) }, { dir.path(), MsgNotARegularFile } };
#ifdef Q_OS_UNIX
    const QString zero = dir.filePath("zero.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    cases.append({ zero, MsgNotARegularFile });
#endif
    for (const Case &c : cases) {
        // The reason and the text are reset for each case, so a value left over from the previous
        // case cannot make it pass.
        reason.clear();
        text = "unchanged";
        EXPECT_FALSE(ReadTextFile(c.path, text, encoding, &reason)) << c.path.toStdString();
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(reason, c.why)
            << reason.toStdString();
    }
}
