#pragma once

#include <QString>
#include <QStringList>

// The system calculator that the editor's calculator button starts: on
// Windows calc.exe of the system folder; elsewhere the first desktop
// calculator found on the search path (gnome-calculator, kcalc, galculator,
// mate-calc, qalculate-gtk, xcalc). Empty when there is none. `searchPaths`
// replaces the search path (tests).
QString FindCalculator(const QStringList &searchPaths = {});

// Starts programs for the editor. Tests install a recorder so that nothing
// starts.
class IProgramStarter
{
public:
    virtual ~IProgramStarter() = default;
    // Starts the program without a shell and without arguments (on Windows
    // through the shell's "open" verb); true when it started.
    virtual bool Start(const QString &program) = 0;
};

// The installed starter (the desktop's until something else is installed).
IProgramStarter &ProgramStarter();
// Installs `starter` (not owned); nullptr restores the desktop's starter.
void SetProgramStarter(IProgramStarter *starter);
