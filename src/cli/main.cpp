#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

void PrintHelp()
{
    std::fputs("Usage: tavrelle-cli VERB [ARGS]\n"
               "\n"
               "Verbs:\n"
               "  fit --method NAME --src IMAGE --size WxH --margins L,T,R,B\n"
               "      [--opacity X] [--fast] [--no-clear] --out OUT.png\n"
               "                      fit one picture by a stretch method or tooltip mode\n",
               stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintHelp();
        return args.isEmpty() ? 2 : 0;
    }
    std::fprintf(stderr, "tavrelle-cli: unknown verb '%s' (see --help)\n", qPrintable(args.first()));
    return 2;
}
