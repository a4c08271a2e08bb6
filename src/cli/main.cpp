#include "Verbs.h"
#include "core/AppPaths.h"
#include "i18n/Translation.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

// "  fit ARGS" with the usage's further lines indented under it.
void PrintVerb(std::FILE *out, const TCliVerb &verb)
{
    const QStringList lines = QString::fromUtf8(verb.Usage).split(QLatin1Char('\n'));
    std::fprintf(out, "  %s %s\n", verb.Name, qPrintable(lines.first()));
    for (qsizetype i = 1; i < lines.size(); ++i)
        std::fprintf(out, "      %s\n", qPrintable(lines[i]));
}

void PrintHelp(std::FILE *out)
{
    std::fputs("Usage: tavrelle-cli VERB [ARGS]\n"
               "       tavrelle-cli VERB --help\n"
               "\n"
               "Verbs:\n",
               out);
    for (const TCliVerb &verb : CliVerbs())
        PrintVerb(out, verb);
}

// Qt's own chatter (for example about a missing XDG_RUNTIME_DIR on a
// headless machine) would break the tool's one-line messages; it shows only
// when TAVRELLE_VERBOSE is set. Critical and fatal messages always show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("TAVRELLE_VERBOSE"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool IsHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    // A full QApplication: verbs that render a preview scene need widgets.
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintHelp(stderr);
        return CliBadArguments;
    }
    if (IsHelp(args.first())) {
        PrintHelp(stdout);
        return CliSuccess;
    }
    const TCliVerb *verb = FindCliVerb(args.first());
    if (!verb) {
        std::fprintf(stderr, "tavrelle-cli: unknown verb '%s' (see --help)\n",
                     qPrintable(args.first()));
        return CliBadArguments;
    }
    const QStringList verbArgs = args.mid(1);
    if (verbArgs.size() == 1 && IsHelp(verbArgs.first())) {
        std::fputs("Usage:\n", stdout);
        PrintVerb(stdout, *verb);
        return CliSuccess;
    }
    // Messages are for scripts and skin authors of every language: English,
    // whatever the editor's interface language is.
    TranslateMessagesToEnglish(DataDir() + QStringLiteral("Lang/"));
    try {
        return verb->Run(verbArgs);
    } catch (const std::exception &error) {
        return CliError(verb->Name, QString::fromLocal8Bit(error.what()), CliFailure);
    }
}
