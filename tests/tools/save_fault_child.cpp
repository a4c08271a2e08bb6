// A tavrelle-cli that can be stopped in the middle of a save: the save-safety
// tests run it with --stop-at N to end the process at once at the N-th step
// of a save, as a crash or a kill would, or with --pause-at N to hold the save
// there for a while (a second save of the same skin then meets its lock).
// Every other argument goes to the verb as tavrelle-cli would pass it.
//
//     save_fault_child [--stop-at N] [--pause-at N] VERB ARGS...

#include "Verbs.h"
#include "core/SaveJournal.h"

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

int g_stopAt = 0;
int g_pauseAt = 0;
int g_steps = 0;

void CountStep(const char *step)
{
    ++g_steps;
    if (g_steps == g_stopAt) {
        std::printf("stopped at %d %s\n", g_steps, step);
        std::fflush(stdout);
        std::_Exit(77);
    }
    if (g_steps == g_pauseAt) {
        std::printf("paused at %d %s\n", g_steps, step);
        std::fflush(stdout);
        QThread::msleep(5000);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        const int step = args.takeFirst().toInt();
        (option == QLatin1String("--stop-at") ? g_stopAt : g_pauseAt) = step;
    }
    SetSaveStepHook(CountStep);
    const TCliVerb *verb = args.isEmpty() ? nullptr : FindCliVerb(args.first());
    if (!verb)
        return CliBadArguments;
    return verb->Run(args.mid(1));
}
