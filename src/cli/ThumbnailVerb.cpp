#include "cli/MirandaVerbs.h"
#include "cli/ModernVerbs.h"
#include "cli/TipperVerbs.h"
#include "cli/Verbs.h"

#include <exception>

// tavrelle-cli thumbnail SKIN OUT.png SIZE: the skin's preview, as render
// draws it, scaled to fit SIZE x SIZE. File managers call it through the
// program's freedesktop thumbnailer.

namespace {

const char *const Verb = "thumbnail";
// Thumbnails beyond this edge length are no thumbnails; the limit also keeps
// a mistyped size from asking for a huge picture.
constexpr int LargestSize = 4096;

const char ThumbnailUsage[]
    = "SKIN.msf|SKIN.tsf OUT.png SIZE [--builtin-image FILE]\n"
      "Renders the skin and writes it as PNG, scaled to fit SIZE x SIZE\n"
      "pixels (1 to 4096) with its proportions kept: a contact-list skin as\n"
      "render --miranda draws it, a tooltip skin as render does. The\n"
      "program's thumbnailer runs it for file managers.";

int BadArguments()
{
    return CliError(Verb,
                    QStringLiteral("usage: tavrelle-cli thumbnail SKIN.msf|SKIN.tsf OUT.png SIZE "
                                   "[--builtin-image FILE]"));
}

int RunThumbnail(const QStringList &verbArgs)
{
    QStringList args = verbArgs;
    TMirandaRenderOptions options;
    if (!TakeBuiltinImageOption(args, options.BuiltinImage))
        return BadArguments();
    if (args.size() != 3)
        return BadArguments();
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--")))
            return BadArguments();
    }
    bool number = false;
    const int size = args.at(2).toInt(&number);
    if (!number || size < 1 || size > LargestSize)
        return CliError(Verb,
                        QStringLiteral("%1: the size must be a whole number from 1 to %2")
                            .arg(args.at(2))
                            .arg(LargestSize));

    const QString &skin = args.at(0);
    const bool modern = skin.endsWith(QLatin1String(".msf"), Qt::CaseInsensitive);
    if (!modern && !skin.endsWith(QLatin1String(".tsf"), Qt::CaseInsensitive))
        return CliError(Verb, QStringLiteral("%1: not a .msf or .tsf skin file").arg(skin));
    try {
        QImage picture;
        // A contact-list skin shows as users know it: the plug-in's drawing.
        const int code = modern ? RenderMirandaView(Verb, skin, options, picture)
                                : RenderTipperSkin(Verb, skin, false, false, picture);
        if (code != CliSuccess)
            return code;
        const QImage thumbnail
            = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (thumbnail.isNull() || !thumbnail.save(args.at(1), "PNG"))
            return CliError(Verb,
                            QStringLiteral("%1: cannot write the picture").arg(args.at(1)),
                            CliFailure);
        return CliSuccess;
    } catch (const std::exception &error) {
        return CliError(Verb, QString::fromUtf8(error.what()), CliFailure);
    }
}

const TCliVerbRegistration ThumbnailVerb({Verb, ThumbnailUsage, RunThumbnail});

} // namespace
