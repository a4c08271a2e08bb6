#include "core/ProgramSettings.h"
#include "ui/MainForm.h"
#include "ui/OptionsForm.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TavrelleApplication.h"
#include "ui/Themes.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    TTavrelleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelle"));
    // Desktops take the window's icon and name from the installed entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrelle"));
    TQtMessageBoxes messageBoxes;
    SetMessageBoxes(&messageBoxes);

    // The main window first: its creation empties the work folder, creates
    // both skin managers, scans the languages and reads the settings.
    TMainForm mainForm;
    // The options dialog lists the languages the main window found; it is
    // the main window's child and lives as long as it does.
    auto *options = new TOptionsForm(mainForm);
    ApplyTheme(mainForm.ThemeName());

    // The saved language (the built-in one when none was saved), through the
    // options dialog's language change.
    options->ApplyStartLanguage();

    // A skin named on the command line opens straight in its editor.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        mainForm.OpenSkinFile(arguments.at(1));

    mainForm.show();
    const int result = app.exec();

    // Closing the window wrote the settings and freed the managers; the
    // images of the last skin need not outlive the run.
    RemoveWorkDir(WorkDir);
    SetMessageBoxes(nullptr);
    return result;
}
