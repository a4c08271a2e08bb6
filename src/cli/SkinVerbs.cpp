#include "cli/ModernVerbs.h"
#include "cli/TipperVerbs.h"
#include "cli/Verbs.h"

// tavrelle-cli info, render and resave: the skin file's extension chooses
// between contact-list skins (.msf) and tooltip skins (.tsf), in any case.

namespace {

using TRunner = int (*)(const QStringList &);

// The first argument that is not an option: the skin the verb reads.
QString SkinArgument(const QStringList &args)
{
    for (const QString &arg : args)
        if (!arg.startsWith(QLatin1String("--")))
            return arg;
    return QString();
}

int Dispatch(const char *verb, const QStringList &args, TRunner modern, TRunner tipper)
{
    const QString skin = SkinArgument(args);
    if (skin.endsWith(QLatin1String(".msf"), Qt::CaseInsensitive))
        return modern(args);
    if (skin.endsWith(QLatin1String(".tsf"), Qt::CaseInsensitive))
        return tipper(args);
    return CliError(verb,
                    skin.isEmpty() ? QStringLiteral("no skin file given (see --help)")
                                   : QStringLiteral("%1: not a .msf or .tsf skin file").arg(skin),
                    CliBadArguments);
}

int RunInfo(const QStringList &args)
{
    return Dispatch("info", args, RunModernInfo, RunTipperInfo);
}

int RunRender(const QStringList &args)
{
    return Dispatch("render", args, RunModernRender, RunTipperRender);
}

int RunResave(const QStringList &args)
{
    return Dispatch("resave", args, RunModernResave, RunTipperResave);
}

const char InfoUsage[] = "SKIN.msf | SKIN.tsf\n"
                         "Prints the skin as JSON: for .msf its description, margins and\n"
                         "objects (name, kind, command line) in the order they are written;\n"
                         "for .tsf its values, fonts and pictures.";
const char RenderUsage[] = "SKIN.msf|SKIN.tsf OUT.png [--fast] [--no-background]\n"
                           "Loads the skin as the editor does and writes its preview as PNG:\n"
                           "the 230 x 460 contact-list window or the 400 x 250 tooltip.\n"
                           "--fast samples nearest-neighbour; --no-background leaves out the\n"
                           "editor's backdrop picture.";
const char ResaveUsage[] = "IN.msf OUT.msf [--new] | IN.tsf OUT.tsf\n"
                           "Loads the skin and saves it again, its images copied beside OUT.\n"
                           "--new writes a contact-list skin as newly created.";

const TCliVerbRegistration InfoVerb({ "info", InfoUsage, RunInfo });
const TCliVerbRegistration RenderVerb({ "render", RenderUsage, RunRender });
const TCliVerbRegistration ResaveVerb({ "resave", ResaveUsage, RunResave });

} // namespace
