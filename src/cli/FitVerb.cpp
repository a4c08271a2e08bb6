/*
 * Implements the `fit` verb of tavrelle-cli. ParseFitArgs turns the command line into a TFitArgs
 * and checks each value. RunFit then reads the source picture, converts it to the program's pixel
 * format, creates a blank target of the requested size and runs the chosen fitting routine into
 * it. The result is encoded as PNG in memory and only then written through TAtomicFile. Argument
 * and read errors go to CliError with the default code; failing to create, encode or write the
 * picture passes CliFailure.
 */
#include "Verbs.h"

#include "core/AtomicFile.h"
#include "core/Errors.h"
#include "core/Fitting.h"
#include "core/ImageLoader.h"
#include "core/QelImage.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QImageWriter>
#include <cmath>
#include <optional>

// tavrelle-cli fit: one picture fitted by a stretch method or tooltip mode
// into a new transparent picture, written as PNG.

namespace {

const char FitUsage[] =
    "--method NAME --src IMAGE --size WxH [--margins L,T,R,B]\n"
    "    [--opacity X] [--fast] [--no-clear] --out OUT.png\n"
    "Fits IMAGE into a new transparent WxH picture by a contact-list method\n"
    "(StretchBoth, TileVert, TileHorz, TileBoth) or a tooltip mode (TM_NONE,\n"
    "TM_CENTRE, TM_STRECH_ALL, TM_STRECH_HORIZONTAL, TM_STRECH_VERTICAL,\n"
    "TM_TILE_ALL, TM_TILE_HORIZONTAL, TM_TILE_VERTICAL). Margins default to\n"
    "0,0,0,0, opacity to 1; --fast samples nearest-neighbour, --no-clear\n"
    "draws the pieces without clearing under them.";

// Larger targets are refused rather than attempted.
constexpr int MaxSide = 16384;

struct TFitArgs
{
    // Set from FitRoutineByName; RunFit calls it only after ParseFitArgs returned no problem, and
    // by then it is known to be non-null.
    TFitRoutine Routine = nullptr;
    QString Source;
    QString Output;
    int Width = 0;
    int Height = 0;
    // Left, top, right, bottom, in the order --margins gives them; no range check is made on them
    // here.
    int Margins[4] = {0, 0, 0, 0};
    double Opacity = 1;
    bool Fast = false;
    bool Clear = true;
};

// A list of integers separated by `separator`, exactly `count` of them.
std::optional<QList<int>> ParseInts(const QString &text, QChar separator, int count)
{
    // The part count is checked before any conversion, so "64x32x2" is refused for having three
    // parts.
    const QStringList parts = text.split(separator);
    if (parts.size() != count)
        return std::nullopt;
    QList<int> values;
    // A part StrToInt cannot convert throws EConvertError, which turns the whole list into nullopt
    // instead of a partial list.
    try {
        for (const QString &part : parts)
            values << StrToInt(part);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
    return values;
}

// Fills `result` from the arguments; an empty string on success, otherwise
// what is wrong with them.
QString ParseFitArgs(const QStringList &args, TFitArgs &result)
{
    QCommandLineParser parser;
    // With ParseAsLongOptions a single dash works too, so -method is read as --method.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption method(QStringLiteral("method"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption src(QStringLiteral("src"), QString(), QStringLiteral("IMAGE"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption margins(QStringLiteral("margins"), QString(),
                                     QStringLiteral("L,T,R,B"));
    const QCommandLineOption opacity(QStringLiteral("opacity"), QString(), QStringLiteral("X"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption fast(QStringLiteral("fast"));
    const QCommandLineOption noClear(QStringLiteral("no-clear"));
    parser.addOptions({method, src, size, margins, opacity, out, fast, noClear});
    // The parser takes the first element as the program name, so "fit" is put in front to keep the
    // user's first option from being consumed.
    if (!parser.parse(QStringList{QStringLiteral("fit")} + args))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    // The required options are checked in this order, and only the first missing one is reported.
    for (const QCommandLineOption *required : {&method, &src, &size, &out}) {
        if (!parser.isSet(*required))
            return QStringLiteral("--%1 is required").arg(required->names().first());
    }

    result.Routine = FitRoutineByName(parser.value(method));
    if (!result.Routine)
        return QStringLiteral("unknown method '%1'").arg(parser.value(method));
    result.Source = parser.value(src);
    result.Output = parser.value(out);
    // "--out=" passes the isSet check with an empty value, so the file name is checked on its own.
    if (result.Output.isEmpty())
        return QStringLiteral("--out needs a file name");

    // toLower lets "64X32" pass as "64x32". Both sides must lie from 1 to MaxSide, so "0x10" or
    // "20000x5" is refused before any picture is allocated.
    const auto side = ParseInts(parser.value(size).toLower(), QLatin1Char('x'), 2);
    if (!side || (*side)[0] < 1 || (*side)[1] < 1 || (*side)[0] > MaxSide || (*side)[1] > MaxSide)
        return QStringLiteral("--size must be WxH with W and H from 1 to %1, not '%2'")
            .arg(MaxSide)
            .arg(parser.value(size));
    result.Width = (*side)[0];
    result.Height = (*side)[1];

    if (parser.isSet(margins)) {
        const auto m = ParseInts(parser.value(margins), QLatin1Char(','), 4);
        if (!m)
            return QStringLiteral("--margins must be four integers L,T,R,B, not '%1'")
                .arg(parser.value(margins));
        std::copy(m->begin(), m->end(), result.Margins);
    }
    if (parser.isSet(opacity)) {
        bool ok = false;
        // trimmed lets " 0.5" convert; isfinite also refuses infinities and NaN when the text
        // converts to them.
        result.Opacity = parser.value(opacity).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(result.Opacity))
            return QStringLiteral("--opacity must be a number, not '%1'")
                .arg(parser.value(opacity));
    }
    result.Fast = parser.isSet(fast);
    result.Clear = !parser.isSet(noClear);
    return QString();
}

int RunFit(const QStringList &args)
{
    TFitArgs a;
    const QString problem = ParseFitArgs(args, a);
    if (!problem.isEmpty())
        return CliError("fit", problem);

    const TImageLoader::TResult read = TImageLoader::Read(a.Source);
    const QImage loaded = read.Image;
    if (loaded.isNull())
        return CliError(
            "fit",
            QStringLiteral("cannot read image '%1': %2")
                .arg(a.Source,
                     read.Detail.isEmpty() ? QStringLiteral("no such picture") : read.Detail));
    // The routine always receives the source in TQelBitmap's pixel format, whatever format the
    // file decoded to.
    QImage source = loaded.convertToFormat(TQelBitmap::PixelFormat());

    QImage target = TQelBitmap::Blank(a.Width, a.Height);
    if (target.isNull())
        return CliError("fit",
                        QStringLiteral("cannot create a %1x%2 picture").arg(a.Width).arg(a.Height),
                        CliFailure);
    // Width and height are read before source is moved into the call; the routine takes the
    // source's height before its width.
    const int sw = source.width();
    const int sh = source.height();
    a.Routine(std::move(source), target, a.Margins[0], a.Margins[1], a.Margins[2], a.Margins[3],
              a.Width, a.Height, sh, sw, a.Opacity, a.Fast, a.Clear);

    QBuffer png;
    // Encoding into a memory buffer first means an encoding failure is reported before the output
    // file is touched.
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(target))
        return CliError("fit",
                        QStringLiteral("cannot write '%1': %2").arg(a.Output, writer.errorString()),
                        CliFailure);
    // Written whole or not at all: an existing file is replaced only on success.
    TAtomicFile file(a.Output);
    // Commit runs only after Write succeeded, so a partial write never replaces an existing file.
    if (!file.Write(png.data()) || !file.Commit())
        return CliError("fit", file.ErrorString(), CliFailure);
    return CliSuccess;
}

// Registers the verb at static initialisation, pairing its name with FitUsage and RunFit.
const TCliVerbRegistration registration({"fit", FitUsage, RunFit});

} // namespace
