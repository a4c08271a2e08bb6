/*
 * Locates a system calculator and starts programs through a replaceable starter; ProgramStarter
 * returns the installed starter, or the desktop one while none is installed.
 */
#include "Calculator.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

class TDesktopStarter : public IProgramStarter
{
public:
    bool Start(const QString &program) override
    {
#ifdef Q_OS_WIN
        // On Windows the program is opened as a local file by the desktop services; elsewhere it
        // starts detached with no arguments.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(program));
#else
        return QProcess::startDetached(program, {});
#endif
    }
};

TDesktopStarter g_desktopStarter;
IProgramStarter *g_installed = nullptr;

} // namespace

QString FindCalculator(const QStringList &searchPaths)
{
#ifdef Q_OS_WIN
    if (searchPaths.isEmpty()) {
        wchar_t folder[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        // A length of 0 means the call failed, and MAX_PATH or more means the name did not fit;
        // either way there is no calculator.
        if (length == 0 || length >= MAX_PATH)
            return QString();
        const QString calc = QDir(QString::fromWCharArray(folder, int(length)))
                                 .filePath(QStringLiteral("calc.exe"));
        return QFileInfo(calc).isFile() ? calc : QString();
    }
#endif
    // The first name found wins. An empty searchPaths searches the system path, and on Windows a
    // non-empty searchPaths also lands here.
    for (const char *name :
         { "gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc" }) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name), searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

IProgramStarter &ProgramStarter()
{
    return g_installed ? *g_installed : g_desktopStarter;
}

void SetProgramStarter(IProgramStarter *starter)
{
    g_installed = starter;
}
