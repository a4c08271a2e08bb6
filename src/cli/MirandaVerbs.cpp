/*
 * Handles the --miranda form of tavrelle-cli render. IsMirandaRender spots the flag.
 * RunMirandaRender strips it, takes the --builtin-image, --roster and --size options, checks the
 * size against TMirandaView's limits, hands the skin to RenderMirandaView and saves the picture as
 * PNG. RenderMirandaView reads the skin text, checks the built-in image, picks a roster and
 * renders the skin through a TMirandaView. Each step returns the first nonzero refusal code it
 * gets and CliSuccess otherwise.
 */
#include "cli/MirandaVerbs.h"

#include "cli/ModernVerbs.h"
#include "cli/Verbs.h"
#include "contactlist/MirandaView.h"
#include "contactlist/ModernSkinCheck.h"
#include "core/TextCodec.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString MirandaOption = QStringLiteral("--miranda");

int Usage(const char *verb)
{
    return CliError(verb,
                    QStringLiteral("usage: tavrelle-cli render SKIN.msf OUT.png --miranda "
                                   "[--roster FILE] [--size WxH] [--builtin-image FILE]"));
}

} // namespace

bool IsMirandaRender(const QStringList &args)
{
    // Only an exact "--miranda" argument counts; "--miranda=1" does not select this form.
    return args.contains(MirandaOption);
}

int RenderMirandaView(const char *verb,
                      const QString &fileName,
                      const TMirandaRenderOptions &options,
                      QImage &picture)
{
    QString text;
    if (const int refused = ReadSkinText(verb, fileName, text))
        return refused;
    if (const int refused = CheckBuiltinImage(verb, options.BuiltinImage))
        return refused;
    // The sample roster is used unless --roster names a file; a file that fails to load is
    // reported with its name in front of the error.
    TRoster roster = TRoster::Sample();
    if (!options.RosterFile.isEmpty()) {
        QString error;
        if (!TRoster::FromFile(options.RosterFile, roster, error))
            return CliError(verb, QStringLiteral("%1: %2").arg(options.RosterFile, error));
    }
    const QStringList lines = SplitLines(text);
    TMirandaView view;
    // A given built-in image is passed as an absolute path; when none was given the view receives
    // an empty string.
    view.SetSkin(lines,
                 ModernSkinResourceFolder(fileName, lines),
                 options.BuiltinImage.isEmpty()
                     ? QString()
                     : QFileInfo(options.BuiltinImage).absoluteFilePath());
    view.SetRoster(roster);
    view.SetSize(options.Size);
    picture = view.Render();
    return CliSuccess;
}

int RunMirandaRender(const QStringList &verbArgs)
{
    const char *verb = "render";
    QStringList args = verbArgs;
    // removeAll drops every copy of the flag, so repeating it is harmless.
    args.removeAll(MirandaOption);
    TMirandaRenderOptions options;
    QString size;
    // The options are taken out first, so exactly the skin file and the output file must be left.
    if (!TakeBuiltinImageOption(args, options.BuiltinImage)
        || !TakeValueOption(args, QStringLiteral("--roster"), options.RosterFile)
        || !TakeValueOption(args, QStringLiteral("--size"), size) || args.size() != 2)
        return Usage(verb);
    for (const QString &arg : std::as_const(args))
        if (arg.startsWith(QLatin1String("--")))
            return Usage(verb);
    if (!size.isEmpty()) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(size);
        const QSize least = TMirandaView::MinimumSize();
        const QSize most = TMirandaView::MaximumSize();
        if (!match.hasMatch())
            return Usage(verb);
        // When --size is absent, options.Size keeps its default.
        options.Size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        if (options.Size.width() < least.width() || options.Size.height() < least.height()
            || options.Size.width() > most.width() || options.Size.height() > most.height())
            return CliError(verb,
                            QStringLiteral("%1: the size must lie from %2x%3 to %4x%5")
                                .arg(size)
                                .arg(least.width())
                                .arg(least.height())
                                .arg(most.width())
                                .arg(most.height()));
    }
    QImage picture;
    if (const int code = RenderMirandaView(verb, args.at(0), options, picture))
        return code;
    // A failed save is reported with CliFailure, unlike argument errors, which use the default
    // code.
    if (!picture.save(args.at(1), "PNG"))
        return CliError(
            verb, QStringLiteral("%1: cannot write the picture").arg(args.at(1)), CliFailure);
    return CliSuccess;
}
