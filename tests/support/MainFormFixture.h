#pragma once

#include "ScriptedFileDialogs.h"
#include "ScriptedMessageBoxes.h"
#include "ui/MainForm.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <iosfwd>
#include <memory>

class TOptionsForm;

// Failures show texts as texts.
void PrintTo(const QString &text, std::ostream *out);

namespace testsupport {

// Runs the event loop until `done` holds or the time is up; whether it holds.
bool WaitFor(const std::function<bool()> &done, int milliseconds = 5000);

// The real main window on private temporary folders: a program folder
// ("Program/", with "Lang/"), its settings file and its work folder. Message
// boxes, file dialogs and the browser answer from scripts, so nothing ever
// blocks or leaves the machine.
class MainFormFixture
{
public:
    // Creates the folders; the window is created by Start (so that a test
    // can put language or settings files in place first) or on first use.
    MainFormFixture();
    ~MainFormFixture();

    TMainForm &Start();
    TMainForm &Form();
    // Closes and destroys the window (it writes the settings file).
    void Stop();

    // A path under the temporary folder.
    QString Path(const QString &relative) const;
    QString ProgramDir() const { return Path(QStringLiteral("Program/")); }
    QString SettingsFile() const { return Path(QStringLiteral("Program/Settings.ops")); }
    // The root of the work folders, and the started editor's own folder below
    // it (the root before the editor starts).
    QString WorkRoot() const { return Path(QStringLiteral("Program/WorkDir/")); }
    QString WorkDir() const;

    // A control of the window by object name (nullptr when there is none).
    template<class T>
    T *Find(const QString &name)
    {
        return Form().findChild<T *>(name);
    }
    // Clicks a bar button or any other button of the window by name.
    void Click(const QString &name);
    // Whether a control is shown while the window is.
    bool Shown(const QString &name);

    // The options dialog of the window, created on first use the way the
    // program entry creates it (it becomes the settings button's dialog).
    TOptionsForm &Options();

    ScriptedMessageBoxes &Boxes() { return m_boxes; }
    ScriptedFileDialogs &Dialogs() { return m_dialogs; }
    RecordingBrowser &Browser() { return m_browser; }

private:
    QTemporaryDir m_temp;
    ScriptedMessageBoxes m_boxes;
    ScriptedFileDialogs m_dialogs;
    RecordingBrowser m_browser;
    std::unique_ptr<TMainForm> m_form;
    QPointer<TOptionsForm> m_options; // a child of the window
};

// A contact-list skin "Blue.msf" written into `folder` by the real writer,
// with its resource folder "BlueRes": the window, a tool-bar background, an
// up arrow, two close buttons and one contact row, each with a picture; the
// description fields filled ("Blue", "Night", "Ann", "ann@example.org",
// "example.org/blue", "A blue skin.") and the margins 7, 22, 6, 9 (left, top,
// right, bottom). Returns the file's full path.
QString WriteSampleModernSkin(const QString &folder);

// A tooltip skin "Tip.tsf" written into `folder`: author "Bob", general
// padding 4, sidebar width 30, opacity 60, a background picture "bg.png".
QString WriteSampleTipperSkin(const QString &folder);

// Names of the files in a folder (files only), sorted; empty when the folder
// does not exist.
QStringList FilesIn(const QString &folder);

// Chooses a new skin with the create button's menu action ("ModernContactList1"
// or "ipperYM1").
void ChooseSkin(MainFormFixture &fx, const char *action);
// Starts the window with OfferPreview off and puts a new contact-list skin
// whose window shows "win.png" on the save page.
void NewModernSkinOnSavePage(MainFormFixture &fx);

// Puts back the program-wide state that the options dialog and a language
// change alter: the messages, the language, the preview offer, the
// properties dialog, the graphic editor and the theme.
struct ProgramStateReset
{
    ~ProgramStateReset();
};

} // namespace testsupport
