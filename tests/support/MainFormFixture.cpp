/*
 * Drives the real main window in tests. The fixture owns a temporary program tree, creates
 * TMainForm on it only when first needed, finds and clicks controls by object name, and closes the
 * window so that it writes its settings. Free helpers write sample contact-list and tooltip skins
 * through the real managers, step a new skin to the save page, and restore program-wide state when
 * destroyed. The usual order is to place files, call Start, interact, then call Stop or let the
 * fixture end.
 */
#include "MainFormFixture.h"

#include "ModernSkinFixture.h"
#include "SkinCommands.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "tooltip/TypperSkinManager.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "ui/OptionsForm.h"
#include "ui/Themes.h"

#include <QAction>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QDir>
#include <gtest/gtest.h>
#include <ostream>

// QString lives in the global namespace, so gtest finds this printer there through argument
// lookup.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testsupport {

bool WaitFor(const std::function<bool()> &done, int milliseconds)
{
    // Events are processed in slices of up to 20 ms, and done is checked once more after the
    // deadline, so a condition met in the last slice still counts.
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

MainFormFixture::MainFormFixture()
{
    // The language folder exists before Start, so a test can place language files before the
    // window reads them.
    QDir().mkpath(Path(QStringLiteral("Program/Lang")));
}

MainFormFixture::~MainFormFixture()
{
    Stop();
}

TMainForm &MainFormFixture::Start()
{
    // Later calls return the same window; memory trimming is turned off for test runs.
    if (!m_form) {
        TMainFormOptions options;
        options.ProgramDir = ProgramDir();
        options.SettingsFile = SettingsFile();
        options.WorkDir = WorkRoot();
        options.StartMemoryTrim = false;
        m_form = std::make_unique<TMainForm>(options);
    }
    return *m_form;
}

QString MainFormFixture::WorkDir() const
{
    // Before the window exists this is the root, and afterwards it is the window's own work
    // folder.
    return m_form ? m_form->WorkFolder() : WorkRoot();
}

TMainForm &MainFormFixture::Form()
{
    return Start();
}

void MainFormFixture::Stop()
{
    if (!m_form)
        return;
    // Closing first runs the window's close handling, which writes the settings file, before the
    // object is destroyed.
    m_form->close();
    m_form.reset();
}

QString MainFormFixture::Path(const QString &relative) const
{
    return m_temp.filePath(relative);
}

void MainFormFixture::Click(const QString &name)
{
    auto *button = Find<QAbstractButton>(name);
    // A failed ASSERT returns only from Click, and the calling test goes on.
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
}

TOptionsForm &MainFormFixture::Options()
{
    // The dialog is a child of the window, so it dies with the window and the QPointer becomes
    // null, and the next call then makes a new dialog.
    if (!m_options)
        m_options = new TOptionsForm(Form());
    return *m_options;
}

bool MainFormFixture::Shown(const QString &name)
{
    auto *control = Find<QWidget>(name);
    // Visibility is judged relative to the window, so it works even while the window itself is not
    // on screen.
    return control && control->isVisibleTo(&Form());
}

QString WriteSampleModernSkin(const QString &folder)
{
    // The work and root folders are scratch space removed on return; only the saved skin in folder
    // remains.
    QTemporaryDir temp;
    const QString work = temp.filePath(QStringLiteral("Work/"));
    TModernSkinManager m(work);
    m.SetWorkRoot(temp.filePath(QStringLiteral("Root/")));
    for (const char *name : {"window.png", "tb.png", "up.png", "close.png", "row.png"})
        WriteImage(work, QLatin1String(name));

    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("window.png")));
    m.CreateObject(eiToolBarBG, QString());
    m.ToolBarBG()->SetParametrsStruct(ImageState(QStringLiteral("tb.png")));
    m.CreateObject(eiScrollBarBTNup, QString());
    m.ScrollBarBTNup()->SetParametrsStruct(ImageState(QStringLiteral("up.png")));
    // Each of the two close buttons gets close.png as its state 1.
    for (int i = 0; i < 2; ++i) {
        const QString close = m.CreateObject(eiCloseButton, QString());
        m.CloseButtons()->SetParametrsStruct(close, 1, ImageState(QStringLiteral("close.png")));
    }
    const QString row
        = m.CreateObject(eiRowElement, RowElementCommand(QStringLiteral("Type=Contact")));
    m.CL()->SetParametrsStruct(row, 1, ImageState(QStringLiteral("row.png")));

    m.SetSkinName(QStringLiteral("Blue"));
    m.SetSkinSubStyle(QStringLiteral("Night"));
    m.SetSkinAuthor(QStringLiteral("Ann"));
    m.SetSkinContact(QStringLiteral("ann@example.org"));
    m.SetSkinURL(QStringLiteral("example.org/blue"));
    m.SetSkinDescription(QStringLiteral("A blue skin."));
    m.SetSkinFolder(QStringLiteral("BlueRes"));
    m.SetLeftFreeSpace(7);
    m.SetTopFreeSpace(22);
    m.SetRightFreeSpace(6);
    m.SetBottomFreeSpace(9);
    const QString file = QDir(folder).filePath(QStringLiteral("Blue.msf"));
    QDir().mkpath(folder);
    m.SaveSkin(file, true);
    return file;
}

QString WriteSampleTipperSkin(const QString &folder)
{
    QTemporaryDir temp;
    const QString work = temp.filePath(QStringLiteral("Work/"));
    WriteImage(work, QStringLiteral("bg.png"));
    // The tooltip manager uses the standard tip size and reads bg.png from the scratch work
    // folder.
    TTypperSkinManager m(TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight, work);
    m.SetAuthor(QStringLiteral("Bob"));
    m.SetGeneralPadding(4);
    m.SetSidebarWidth(30);
    m.SetOpacity(60);
    TTipperStruct background = m.GetBackgroundStruct();
    background.FileName = QStringLiteral("bg.png");
    m.SetBackgroundStruct(background);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("Tip.tsf"));
    m.SaveSkin(file);
    return file;
}

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

void ChooseSkin(MainFormFixture &fx, const char *action)
{
    fx.Click(QStringLiteral("CreateSkinButton"));
    fx.Find<QAction>(QLatin1String(action))->trigger();
}

void NewModernSkinOnSavePage(MainFormFixture &fx)
{
    TMainForm &form = fx.Start();
    // OfferPreview is program-wide and is set back to true by ProgramStateReset.
    OfferPreview = false;
    ChooseSkin(fx, "ModernContactList1");
    TModernSkinManager &manager = *form.ModernManager();
    WriteImage(manager.QelWorkDir(), QStringLiteral("win.png"));
    manager.Window()->SetParametrsStruct(ImageState(QStringLiteral("win.png")));
    fx.Click(QStringLiteral("NextButton"));
    // A failed ASSERT returns only from this helper, not from the test that called it.
    ASSERT_EQ(form.CurrentPageName(), QStringLiteral("SavePage"));
}

// Each global goes back to its default: the messages, the language file and name, both dialog
// flags, the editor path and the theme.
ProgramStateReset::~ProgramStateReset()
{
    ResetLangMessages();
    CurrentLangFile.clear();
    CurrentLanguage = BuiltInLanguageName();
    OfferPreview = true;
    ShowPropsDialog = true;
    GraphEditorPath = DefaultGraphEditorPath();
    ApplyTheme(QStringLiteral("Standart QEL"));
}

} // namespace testsupport
