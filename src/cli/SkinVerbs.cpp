#include "cli/ModernVerbs.h"
#include "cli/TipperVerbs.h"
#include "cli/Verbs.h"

// tavrelle-cli info, render, resave and check: the skin file's extension
// chooses between contact-list skins (.msf) and tooltip skins (.tsf), in any
// case.

namespace {

using TRunner = int (*)(const QStringList &);

// The first argument that is not an option (nor an option's value): the
// skin the verb reads.
QString SkinArgument(QStringList args)
{
    QString builtinImage;
    TakeBuiltinImageOption(args, builtinImage);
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
    if (skin.endsWith(QLatin1String(".tsf"), Qt::CaseInsensitive)) {
        // The built-in image belongs to contact-list skins: a tooltip skin
        // has none, so the option changes nothing there.
        QStringList tipperArgs = args;
        QString builtinImage;
        if (!TakeBuiltinImageOption(tipperArgs, builtinImage))
            return CliError(verb, QStringLiteral("--builtin-image needs a FILE"), CliBadArguments);
        return tipper(tipperArgs);
    }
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

int RunCheck(const QStringList &args)
{
    return Dispatch("check", args, RunModernCheck, RunTipperCheck);
}

const char InfoUsage[] = "SKIN.msf | SKIN.tsf [--builtin-image FILE]\n"
                         "Prints the skin as JSON: for .msf its description, margins and\n"
                         "objects (name, kind, command line) in the order they are written;\n"
                         "for .tsf its values, fonts and pictures.";
const char RenderUsage[] = "SKIN.msf|SKIN.tsf OUT.png [--fast] [--no-background]\n"
                           "    [--builtin-image FILE]\n"
                           "Loads the skin as the editor does and writes its preview as PNG:\n"
                           "the 230 x 460 contact-list window or the 400 x 250 tooltip.\n"
                           "--fast samples nearest-neighbour; --no-background leaves out the\n"
                           "editor's backdrop picture.";
const char ResaveUsage[] = "IN.msf OUT.msf [--new] [--builtin-image FILE] | IN.tsf OUT.tsf\n"
                           "Loads the skin and saves it again, its images copied beside OUT.\n"
                           "A skin saved without an edit gives its own file back (for .msf\n"
                           "with a date comment line). --new writes a contact-list skin as\n"
                           "newly created.";
const char CheckUsage[] = "SKIN.msf | SKIN.tsf [--builtin-image FILE]\n"
                          "Lists, one per line as SKIN:LINE: text, what the plug-in would\n"
                          "misread or drop: a selector with no glyph, a glyph no selector\n"
                          "names, a missing or unreadable image, a fragment outside its image,\n"
                          "a selector an earlier, more general one shadows, lines over 511\n"
                          "bytes, a line starting with [ without ], values outside a byte, a\n"
                          "bad colour text, an opacity above 100. Exit 0 when clean, 1 when\n"
                          "something was found, 2 for bad arguments.";

// Every verb of a contact-list skin takes --builtin-image FILE: the picture
// that glyphs naming "*%.tga" (the plug-in's built-in image) stand for.
const TCliVerbRegistration InfoVerb({ "info", InfoUsage, RunInfo });
const TCliVerbRegistration RenderVerb({ "render", RenderUsage, RunRender });
const TCliVerbRegistration ResaveVerb({ "resave", ResaveUsage, RunResave });
const TCliVerbRegistration CheckVerb({ "check", CheckUsage, RunCheck });

} // namespace
