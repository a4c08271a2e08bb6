#include "core/TextCodec.h"

#include "core/AtomicFile.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace {

// Bytes 0x80..0xFF of Windows-1251. 0x98 has no character in the code page:
// it reads as the control character of the same number, U+0098, and is
// written back as the byte it was, so that no byte of a file is lost.
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

const QHash<char16_t, char> &Cp1251Reverse()
{
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> map;
        for (int i = 0; i < 128; ++i)
            map.insert(Cp1251High[i], char(0x80 + i));
        return map;
    }();
    return reverse;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);
const QByteArray Utf16BeBom("\xFE\xFF", 2);

QString DecodeWith(QStringDecoder::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

// Calls take(start, length, endLength) for each line of the text. Lines end
// at CR LF, LF or a lone CR; a line end at the very end of the text closes
// the last line rather than opening an empty one, and a last line without
// an end has an end length of 0.
template <typename TTake>
void WalkLines(const QString &text, TTake &&take)
{
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        const qsizetype endLength
            = (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ? 2 : 1;
        take(start, i - start, endLength);
        i += endLength;
        start = i;
    }
    if (start < text.size())
        take(start, text.size() - start, qsizetype(0));
}

} // namespace

QString DecodeCp1251(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code < 0x80 ? QChar(code) : QChar(Cp1251High[code - 0x80]));
    }
    return text;
}

QByteArray EncodeCp1251(const QString &text)
{
    const auto &reverse = Cp1251Reverse();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
            continue;
        }
        // A character outside the basic plane is two units but one '?'.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        bytes.append(reverse.value(unit, '?'));
    }
    return bytes;
}

TTextEncoding DetectTextEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return TTextEncoding::Utf8Bom;
    if (bytes.startsWith(Utf16LeBom))
        return TTextEncoding::Utf16LE;
    if (bytes.startsWith(Utf16BeBom))
        return TTextEncoding::Utf16BE;
    return TTextEncoding::Cp1251;
}

QString DecodeText(const QByteArray &bytes)
{
    switch (DetectTextEncoding(bytes)) {
    case TTextEncoding::Utf8Bom:
        return DecodeWith(QStringDecoder::Utf8, bytes.mid(Utf8Bom.size()));
    case TTextEncoding::Utf16LE:
        return DecodeWith(QStringDecoder::Utf16LE, bytes.mid(Utf16LeBom.size()));
    case TTextEncoding::Utf16BE:
        return DecodeWith(QStringDecoder::Utf16BE, bytes.mid(Utf16BeBom.size()));
    case TTextEncoding::Cp1251:
        break;
    }
    return DecodeCp1251(bytes);
}

QByteArray EncodeText(const QString &text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8Bom:
        return Utf8Bom + text.toUtf8();
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE: {
        const bool littleEndian = encoding == TTextEncoding::Utf16LE;
        QByteArray bytes = littleEndian ? Utf16LeBom : Utf16BeBom;
        bytes.reserve(bytes.size() + text.size() * 2);
        for (const QChar c : text) {
            const char low = char(c.unicode() & 0xFF);
            const char high = char(c.unicode() >> 8);
            bytes.append(littleEndian ? low : high);
            bytes.append(littleEndian ? high : low);
        }
        return bytes;
    }
    case TTextEncoding::Cp1251:
        break;
    }
    return EncodeCp1251(text);
}

bool ReadTextFile(const QString &fileName, QString &text)
{
    TTextEncoding encoding;
    return ReadTextFile(fileName, text, encoding);
}

bool ReadTextFile(const QString &fileName, QString &text, TTextEncoding &encoding, QString *reason)
{
    QByteArray bytes;
    if (!ReadBoundedFile(fileName, MaxTextFileSize, bytes, reason))
        return false;
    encoding = DetectTextEncoding(bytes);
    text = DecodeText(bytes);
    return true;
}

bool ReadBoundedFile(const QString &fileName, qint64 limit, QByteArray &bytes, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // A device, a pipe or a folder is no text file: /dev/zero never ends.
    const QFileInfo info(fileName);
    if (!info.exists())
        return refuse(MsgFileNotFound);
    if (!info.isFile())
        return refuse(MsgNotARegularFile);
    if (info.size() > limit)
        return refuse(MsgFileTooLarge.arg(limit / 1024));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // The size may have grown since it was looked at: never read past the limit.
    bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (bytes.size() > limit) {
        bytes.clear();
        return refuse(MsgFileTooLarge.arg(limit / 1024));
    }
    return true;
}

QString TextFileRefusal(const QString &fileName, const QString &reason)
{
    return MsgCannotReadFile + u' ' + QDir::toNativeSeparators(fileName) + QStringLiteral(" (")
        + reason + u')';
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    WalkLines(text, [&](qsizetype start, qsizetype length, qsizetype) {
        lines.append(text.mid(start, length));
    });
    return lines;
}

QString LineBreaksToSpaces(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

bool WriteCp1251Lines(const QString &fileName, const QStringList &lines, QString *error)
{
    return WriteTextLines(fileName, lines, TTextEncoding::Cp1251, error);
}

QByteArray EncodeTextLines(const QStringList &lines, TTextEncoding encoding)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return EncodeText(text, encoding);
}

TTextLayout TTextLayout::Of(const QString &text, TTextEncoding encoding)
{
    TTextLayout layout;
    layout.Encoding = encoding;
    WalkLines(text, [&](qsizetype start, qsizetype length, qsizetype endLength) {
        layout.Lines.append(text.mid(start, length));
        layout.Ends.append(text.mid(start + length, endLength));
    });
    return layout;
}

QString TTextLayout::UsualEnd() const
{
    QHash<QString, int> counts;
    for (const QString &end : Ends)
        if (!end.isEmpty())
            ++counts[end];
    QString usual = QStringLiteral("\r\n");
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() == QLatin1String("\r\n"))) {
            most = it.value();
            usual = it.key();
        }
    }
    return usual;
}

QByteArray EncodeTextLines(const QStringList &lines, const TTextLayout &layout)
{
    // How far ahead a changed file is searched for a line it kept.
    constexpr qsizetype Window = 64;
    const QString usual = layout.UsualEnd();
    const bool endsOpen = !layout.Ends.isEmpty() && layout.Ends.last().isEmpty();
    QString text;
    qsizetype next = 0; // the first line of the file not matched yet
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString end = usual;
        const qsizetype last = std::min(layout.Lines.size(), next + Window);
        for (qsizetype k = next; k < last; ++k) {
            if (layout.Lines[k] == lines[i]) {
                end = layout.Ends[k].isEmpty() ? usual : layout.Ends[k];
                next = k + 1;
                break;
            }
        }
        if (i == lines.size() - 1 && endsOpen)
            end.clear();
        text += lines[i];
        text += end;
    }
    return EncodeText(text, layout.Encoding);
}

bool WriteTextLines(const QString &fileName,
                    const QStringList &lines,
                    TTextEncoding encoding,
                    QString *error)
{
    // Written whole beside the target, every step checked, then renamed over
    // the old file: a full disk never leaves a short file in its place.
    return WriteFileAtomically(fileName, EncodeTextLines(lines, encoding), error);
}
