#include "cli/ModernVerbs.h"
#include "cli/Verbs.h"
#include "contactlist/PluginSkin.h"
#include "core/TextCodec.h"

#include <cstdio>

// tavrelle-cli match SKIN.msf REQUEST: the selector the contact-list plug-in
// picks for one of its requests, by its own rules (quirks included).

namespace {

const char *const Verb = "match";

const char MatchUsage[] = "SKIN.msf REQUEST [--builtin-image FILE]\n"
                          "Prints the selector the plug-in picks for REQUEST as \"@N $Object\"\n"
                          "(number and object name as the file writes them), or \"none\" when\n"
                          "nothing matches. REQUEST is written as the plug-in builds it, e.g.\n"
                          "CL,ID=Row,Type=Contact,Status=ONLINE,Hot=True,Odd=False,Indent=1.\n"
                          "Exit 0 either way, 2 for bad arguments.";

int BadArguments()
{
    return CliError(
        Verb, QStringLiteral("usage: tavrelle-cli match SKIN.msf REQUEST [--builtin-image FILE]"));
}

int RunMatch(const QStringList &verbArgs)
{
    QStringList args = verbArgs;
    QString builtinImage;
    if (!TakeBuiltinImageOption(args, builtinImage) || args.size() != 2)
        return BadArguments();
    for (const QString &arg : std::as_const(args))
        if (arg.startsWith(QLatin1String("--")))
            return BadArguments();
    const QString &fileName = args.at(0);
    if (!fileName.endsWith(QLatin1String(".msf"), Qt::CaseInsensitive))
        return CliError(Verb, QStringLiteral("%1: not a .msf skin file").arg(fileName));
    QString text;
    if (const int refused = ReadSkinText(Verb, fileName, text))
        return refused;
    // The answer does not depend on pictures; the option is taken for
    // symmetry with the other verbs and checked all the same.
    if (const int refused = CheckBuiltinImage(Verb, builtinImage))
        return refused;
    const TPluginSkin skin = TPluginSkin::Read(SplitLines(text));
    const int winner = skin.Selectors.Find(TPluginMask::Parse(args.at(1)));
    const QByteArray answer
        = (winner < 0 ? QStringLiteral("none") : skin.Selectors.Selectors().at(winner).Label())
              .toUtf8()
        + '\n';
    std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout);
    std::fflush(stdout);
    return CliSuccess;
}

const TCliVerbRegistration MatchVerb({ Verb, MatchUsage, RunMatch });

} // namespace
