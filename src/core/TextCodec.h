#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1251 (Cyrillic) is the 8-bit code page of every text file that has
// no byte-order mark: skin files, settings, language files. The table lives
// here so that reading never depends on how Qt was built.
QString DecodeCp1251(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray EncodeCp1251(const QString &text);

// How a text file's bytes are laid out: its byte-order mark, or none.
enum class TTextEncoding { Cp1251, Utf8Bom, Utf16LE, Utf16BE };

// The encoding that DecodeText would use for these bytes.
TTextEncoding DetectTextEncoding(const QByteArray &bytes);
// The bytes of a text in the given encoding, byte-order mark included.
QByteArray EncodeText(const QString &text, TTextEncoding encoding);

// Decodes a text file's bytes: UTF-8 or UTF-16 (LE/BE) when it starts with
// the matching byte-order mark, Windows-1251 otherwise.
QString DecodeText(const QByteArray &bytes);

// The largest text file the program reads: skins, tooltip skins, settings
// and language files are a few kilobytes (the largest real skin 13 KB), so a
// larger file is refused rather than read into memory whole.
constexpr qint64 MaxTextFileSize = 1 << 20;

// Reads a whole text file as DecodeText does; false when it cannot be read,
// is not a regular file (a device such as /dev/zero, a pipe, a folder) or is
// larger than MaxTextFileSize, with the reason when asked.
bool ReadTextFile(const QString &fileName, QString &text);
// The same, also telling which encoding the file had.
bool ReadTextFile(const QString &fileName,
                  QString &text,
                  TTextEncoding &encoding,
                  QString *reason = nullptr);

// The bytes of a regular file of at most `limit` bytes; never reads more
// than limit + 1 bytes, whatever the file claims.
bool ReadBoundedFile(const QString &fileName, qint64 limit, QByteArray &bytes, QString *reason);

// "Cannot read the file NAME (reason)".
QString TextFileRefusal(const QString &fileName, const QString &reason);

// Splits a text into lines at CR LF, LF or a lone CR. A line end at the very
// end of the text closes the last line (no empty line after it).
QStringList SplitLines(const QString &text);

// The text on one line: every line break (CR LF, LF or a lone CR) becomes a
// single space.
QString LineBreaksToSpaces(const QString &text);

// The bytes of lines in the given encoding, CR LF after every line.
QByteArray EncodeTextLines(const QStringList &lines, TTextEncoding encoding);

// How a text file was laid out: its encoding and the end of each line, so
// that lines written back unchanged give back the same bytes, whatever their
// ends were (CR LF, LF, a lone CR, mixed, none after the last line).
struct TTextLayout
{
    TTextEncoding Encoding = TTextEncoding::Cp1251;
    QStringList Lines; // as read
    QStringList Ends;  // "\r\n", "\n", "\r", or "" for a last line without one

    static TTextLayout Of(const QString &text, TTextEncoding encoding);
    // The end most lines have; CR LF for a file without any.
    QString UsualEnd() const;
};

// The bytes of lines laid out like the file they were read from: a line
// found again (in order) keeps its own end, a new one takes the file's usual
// end, and the text ends without a line end when the file did.
QByteArray EncodeTextLines(const QStringList &lines, const TTextLayout &layout);

// Writes lines in Windows-1251 without byte-order mark, CR LF after every
// line. The file is written completely first and then replaces the old one,
// so a failed write leaves the old file as it was. False on failure, with the
// reason in `error` when given.
bool WriteCp1251Lines(const QString &fileName, const QStringList &lines, QString *error = nullptr);
// The same in another encoding: a file that was read with a byte-order mark
// is written back with the same mark, so that no character is lost.
bool WriteTextLines(const QString &fileName,
                    const QStringList &lines,
                    TTextEncoding encoding,
                    QString *error = nullptr);
