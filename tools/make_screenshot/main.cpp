// Takes the screenshot of the software centres (AppStream metainfo): the
// editor's own main window, in English, on a new contact-list skin, drawn
// without a display.
#include "core/AppPaths.h"
#include "core/ProgramSettings.h"
#include "ui/MainForm.h"
#include "ui/OptionsForm.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TavrelleApplication.h"
#include "ui/Themes.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool WriteEnglishSettings(const QString &fileName)
{
    QFile file(fileName);
    // Succeeds only if the file opens and at least one byte is written; the file holds just a Main
    // section that selects English.
    return file.open(QIODevice::WriteOnly) && file.write("[Main]\r\nLanguage=English\r\n") > 0;
}

QImage WindowPicture(QWidget &window)
{
    QImage picture(window.size(), QImage::Format_ARGB32);
    // The image is filled white first, so any area the window leaves unpainted comes out white.
    picture.fill(Qt::white);
    window.render(&picture);
    return picture;
}

void Settle()
{
    // Runs five rounds, so events posted while earlier ones are being handled also get processed
    // before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless the caller chose one; it must be set before the
    // application object is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTavrelleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelle"));
    // The argument count is checked after the application is built, because Qt removes its own
    // options from argc and argv.
    if (argc != 2) {
        std::fputs("usage: tavrelle-make-screenshot OUT.png\n", stderr);
        return 2;
    }
    TQtMessageBoxes messageBoxes;
    SetMessageBoxes(&messageBoxes);

    // Settings and work folder of its own: the user's are never touched.
    QTemporaryDir place;
    TMainFormOptions options;
    options.ProgramDir = DataDir();
    options.SettingsFile = place.filePath(QStringLiteral("Settings.ops"));
    options.WorkDir = place.filePath(QStringLiteral("WorkDir/"));
    options.StartMemoryTrim = false;
    if (!place.isValid() || !WriteEnglishSettings(options.SettingsFile)) {
        std::fputs("tavrelle-make-screenshot: cannot write a temporary settings file\n", stderr);
        return 1;
    }

    int result = 0;
    {
        TMainForm mainForm(options);
        auto *optionsForm = new TOptionsForm(mainForm);
        ApplyTheme(mainForm.ThemeName());
        optionsForm->ApplyStartLanguage();
        mainForm.show();
        // A new contact-list skin, chosen as the user chooses it.
        auto *create = mainForm.findChild<QAbstractButton *>(QStringLiteral("CreateSkinButton"));
        auto *modern = mainForm.findChild<QAction *>(QStringLiteral("ModernContactList1"));
        if (create && modern) {
            create->click();
            modern->trigger();
        }
        Settle();
        // Missing controls are reported only after Settle, so the form is still closed in the same
        // way as on success.
        if (!create || !modern) {
            std::fputs("tavrelle-make-screenshot: the new-skin controls are missing\n", stderr);
            result = 1;
        } else if (!WindowPicture(mainForm).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "tavrelle-make-screenshot: cannot write %s\n", argv[1]);
            result = 1;
        }
        mainForm.close();
    }
    SetMessageBoxes(nullptr);
    return result;
}
