// The main window's language switch and settings, the preview editor and the
// About window, driven offscreen.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "TestFiles.h"

#include "contactlist/ModernSkinManager.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/Browser.h"
#include "ui/ClickLabel.h"
#include "ui/HelpWindow.h"
#include "ui/PrevEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testsupport::MainFormFixture;

namespace {

// Puts the built-in texts back after a test that switched the language.
struct LanguageReset
{
    // Restores the language globals in a destructor, so they are reset even when a failed ASSERT
    // leaves the test early.
    ~LanguageReset()
    {
        // Built-in messages come back first, then the file and the language name are cleared.
        ResetLangMessages();
        CurrentLangFile.clear();
        CurrentLanguage = BuiltInLanguageName();
    }
};

void WriteText(const QString &file, const QString &text)
{
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(testsupport::WriteFileBytes(file, text.toUtf8()));
}

} // namespace

// The language file is written before Start; each bracketed line is a key and the following line
// its translation, and keys carry their suffixes such as [MB] as written.
TEST(UiMisc, ALanguageSwitchTranslatesCaptionsTreeNodesAndMessages)
{
    LanguageReset reset;
    MainFormFixture fx;
    WriteText(fx.ProgramDir() + "Lang/English.txt",
              "Language=English\r\n"
              "[Welcome to Tavrelle!]\r\nWelcome!\r\n"
              "[Bug report...]\r\nReport a bug\r\n"
              "[Close buttons]\r\nClose buttons\r\n"
              "[Step: skin creation / loading...]\r\nStep one\r\n"
              "[Yes[MB]]\r\nYes\r\n"
              "[Adding preview[PredP]]\r\nAdding preview\r\n");
    TMainForm &form = fx.Start();
    // One call translates captions, tree nodes, global message strings and the status text
    // together.
    form.ChangeLanguage(QStringLiteral("English"));

    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("WelcomeLabel"))->text(), QStringLiteral("Welcome!"));
    EXPECT_EQ(fx.Find<QWidget>(QStringLiteral("BugButton"))->toolTip(),
              QStringLiteral("Report a bug"));
    auto *tree = fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Close buttons"));
    // Keys the file does not hold keep their texts.
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Кнопки минимизации"));
    EXPECT_EQ(MsgYes, QStringLiteral("Yes"));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("StatusLabel"))->text(), QStringLiteral("Step one"));
    // The preview editor's title is translated too, though the editor is never shown.
    EXPECT_EQ(form.PrevEdit()->windowTitle(), QStringLiteral("Adding preview"));

    // A language no file names: nothing is translated and the name is cleared.
    form.ChangeLanguage(QStringLiteral("Klingon"));
    // With no file for the name, CurrentLanguage is emptied, yet the texts keep the last
    // translation instead of going back to the built-in ones.
    EXPECT_TRUE(CurrentLanguage.isEmpty());
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("WelcomeLabel"))->text(), QStringLiteral("Welcome!"));
}

// The fixture holds no language files, so switching finds nothing: the name stays and the texts
// stay built-in.
TEST(UiMisc, WithoutLanguageFilesTheLanguageStays)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    CurrentLanguage = QStringLiteral("English");
    form.ChangeLanguage(CurrentLanguage);
    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("WelcomeLabel"))->text(),
              QStringLiteral("Добро пожаловать в Tavrelle!"));
    // Restored by hand, since this test has no LanguageReset.
    CurrentLanguage = BuiltInLanguageName();
}

TEST(UiMisc, TheSettingsFileIsAppliedAtStart)
{
    LanguageReset reset;
    MainFormFixture fx;
    // Each key in the file is checked below against the manager, global or form value it sets.
    WriteText(fx.SettingsFile(),
              "[Main]\r\nHigh Render=1\r\nQCPV=0\r\nShow P.D.=0\r\nLanguage=English\r\n"
              "Skin name=Office 2007\r\n[Tipper]\r\nAvatarSize=32\r\nShowIcons=0\r\n");
    TMainForm &form = fx.Start();
    // High Render=1 reaches both the contact-list and the tooltip managers.
    EXPECT_TRUE(form.ModernManager()->HighRender());
    EXPECT_TRUE(form.TipperManager()->HighRender());
    EXPECT_FALSE(OfferPreview);
    EXPECT_FALSE(ShowPropsDialog);
    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
    EXPECT_EQ(form.ThemeName(), QStringLiteral("Office 2007"));
    EXPECT_EQ(form.TipperManager()->GetAvatarSize(), 32);
    EXPECT_FALSE(form.TipperManager()->ShowIcons());

    // Stop writes the settings back; reading the file again shows the loaded values survive the
    // write.
    fx.Stop();
    const TProgramSettings written = ReadProgramSettings(fx.SettingsFile());
    EXPECT_TRUE(written.HighRender);
    EXPECT_FALSE(written.QCPV);
    EXPECT_EQ(written.AvatarSize, 32);
    EXPECT_EQ(written.Language, QStringLiteral("English"));
    // The file cleared these globals; they are set back to true for the tests that follow.
    OfferPreview = true;
    ShowPropsDialog = true;
}

// The preview editor on its own, on a saved skin file and resource folder.
class PrevEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skinFile = temp.filePath("Skin.msf");
        resFolder = temp.filePath("Skin/");
        QDir().mkpath(resFolder);
        // A five-line skin whose Preview value the tests then replace or keep.
        testsupport::WriteSkinFile(skinFile, {"[Skin_Description_Section]", "Name=Blue",
                                              "Preview=old.png", "[Other]", "Key=1"});
        editor.PreviewSkinFile = skinFile;
        editor.PreviewResFolder = resFolder;
        // Counts OnFinished calls; every editor test expects exactly one.
        editor.OnFinished = [this] { ++finished; };
    }

    void Press(const char *button)
    {
        editor.findChild<QToolButton *>(QLatin1String(button))->click();
    }

    QTemporaryDir temp;
    QString skinFile;
    QString resFolder;
    TPrevEdit editor;
    // Supplies the answer the editor's next file dialog receives and records the filters and
    // folders it was given.
    testsupport::ScriptedFileDialogs dialogs;
    int finished = 0;
};

TEST_F(PrevEditTest, ConfirmingAChosenPictureRecordsAndCopiesIt)
{
    // The picture lies outside the resource folder, so confirming has to copy it in.
    testsupport::WriteImage(temp.filePath("Elsewhere"), "pic.png", 148, 270);
    dialogs.Answer(temp.filePath("Elsewhere/pic.png"));
    Press("sSpeedButton2");
    EXPECT_EQ(dialogs.Filters(), QStringList{MsgFilterPng + QStringLiteral("|*.png")});
    // Only the file name is kept, not the folder it came from.
    EXPECT_EQ(editor.SkinPreview, QStringLiteral("pic.png"));
    EXPECT_FALSE(editor.Picture().isNull());

    Press("sSpeedButton3");
    // Only the Preview value changes; the other lines and their order stay as they were.
    EXPECT_EQ(testsupport::ReadSkinFile(skinFile),
              (QStringList{"[Skin_Description_Section]", "Name=Blue", "Preview=pic.png",
                           "[Other]", "Key=1"}));
    EXPECT_TRUE(QFile::exists(resFolder + "pic.png"));
    EXPECT_EQ(finished, 1);
}

// The one edited line keeps its look: only its value changes.
TEST_F(PrevEditTest, RecordingChangesOnlyThePreviewValue)
{
    testsupport::WriteSkinFile(skinFile,
                               { "[Skin_Description_Section]",
                                 "  Name = Blue",
                                 "  Preview = old.png  ",
                                 "[Other]",
                                 "Key=1" });
    testsupport::WriteImage(temp.filePath("Elsewhere"), "back.png", 148, 270);
    dialogs.Answer(temp.filePath("Elsewhere/back.png"));
    Press("sSpeedButton2");
    Press("sSpeedButton3");
    EXPECT_EQ(testsupport::ReadSkinFile(skinFile),
              (QStringList { "[Skin_Description_Section]",
                             "  Name = Blue",
                             "  Preview = back.png  ",
                             "[Other]",
                             "Key=1" }));
}

TEST_F(PrevEditTest, ConfirmingWithoutAPictureWritesAnEmptyPreview)
{
    Press("sSpeedButton3");
    EXPECT_EQ(TIniFile(skinFile).ReadString("Skin_Description_Section", "Preview", "<none>"),
              QString());
    EXPECT_TRUE(TIniFile(skinFile).ValueExists("Skin_Description_Section", "Preview"));
    EXPECT_EQ(finished, 1);
}

// A cancelled dialog returns an empty string; quitting afterwards must leave the file's bytes
// unchanged and still report finished once.
TEST_F(PrevEditTest, QuittingOrClosingLeavesTheSkinAsItWas)
{
    const QByteArray before = testsupport::ReadBytes(skinFile);
    dialogs.Answer(QString()); // the file dialog is cancelled
    Press("sSpeedButton2");
    Press("sSpeedButton1");
    EXPECT_EQ(testsupport::ReadBytes(skinFile), before);
    EXPECT_EQ(finished, 1);

    // A second editor shows that closing its window also calls OnFinished, once.
    TPrevEdit other;
    int closed = 0;
    other.OnFinished = [&closed] { ++closed; };
    other.show();
    other.close();
    EXPECT_EQ(closed, 1);
}

TEST_F(PrevEditTest, APreviewNameFromTheSkinNeverLeadsOutOfTheResourceFolder)
{
    testsupport::WriteImage(temp.filePath("Elsewhere"), "pic.png");
    // The name comes from the skin and starts with "..", aiming one folder above the resource
    // folder, which is the temporary folder.
    editor.SkinPreview = QStringLiteral("../escaped.png");
    editor.SkinPreViewImage = temp.filePath("Elsewhere/pic.png");
    Press("sSpeedButton3");
    EXPECT_FALSE(QFile::exists(temp.filePath("escaped.png")));
    EXPECT_EQ(finished, 1);
}

TEST(UiMisc, TheAboutWindowShowsVersionCreditsAndChangeLog)
{
    // Records the addresses the About window asks to open, for the check after the logo click.
    testsupport::RecordingBrowser browser;
    THelpWindow about;
    about.show();
    EXPECT_EQ(about.findChild<QLabel *>("sLabel2")->text(), QStringLiteral("0.8.5 b2 Beta"));
    EXPECT_EQ(about.findChild<QLabel *>("sLabel6")->text(), MsgTesters + " 0.8.5 b2");
    auto *pages = about.findChild<QStackedWidget *>("sNotebook1");
    // The notebook's pages are named "1" and "2"; the first is shown at start.
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("1"));

    about.findChild<QAbstractButton *>("sButton3")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("2"));
    auto *log = about.findChild<QPlainTextEdit *>("sMemo1");
    EXPECT_TRUE(log->isReadOnly());
    // The change log is read-only and begins with the same version text as the label.
    EXPECT_TRUE(log->toPlainText().startsWith("0.8.5 b2 Beta"));
    about.findChild<QAbstractButton *>("sButton2")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("1"));

    // The signal is emitted directly; the check after it looks only at the address it leads to.
    emit about.findChild<TClickLabel *>("Image1")->clicked();
    EXPECT_EQ(browser.Opened(), QStringList{ProjectAddress()});
    about.findChild<QAbstractButton *>("sButton1")->click();
    // sButton1 hides the window.
    EXPECT_FALSE(about.isVisible());
}

// Files come from users and the internet: a settings or language file that
// is far larger than any real one, or no regular file at all, is refused by
// name and the program goes on with the defaults.
TEST(UiMisc, AnOversizedSettingsFileIsRefusedAndNeverWrittenOver)
{
    MainFormFixture fx;
    // 2 << 20 is 2,097,152 semicolons, so the file is over two megabytes though its first lines
    // are valid.
    const QByteArray huge = "[Main]\r\nLanguage=English\r\n" + QByteArray(2 << 20, ';');
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.SettingsFile(), huge));
    fx.Start();
    ASSERT_FALSE(fx.Boxes().Calls().isEmpty());
    EXPECT_EQ(fx.Boxes().Calls().first().Type, mtWarning);
    EXPECT_TRUE(fx.Boxes().Calls().first().Message.startsWith(MsgSettingsFileRefused));
    EXPECT_TRUE(fx.Boxes().Calls().first().Message.contains("Settings.ops"));
    fx.Stop();
    // Stop leaves the refused file byte-for-byte as it was.
    EXPECT_EQ(testsupport::ReadFileBytes(fx.SettingsFile()), huge);
}

TEST(UiMisc, ARefusedLanguageFileFallsBackToEnglishWithAMessage)
{
    LanguageReset reset;
    MainFormFixture fx;
    WriteText(fx.ProgramDir() + "Lang/English.txt",
              "Language=English\r\n[Welcome to Tavrelle!]\r\nWelcome!\r\n");
    // A language file over two megabytes, chosen by the settings file.
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.ProgramDir() + "Lang/Deutsch.txt",
                                            "Language=Deutsch\r\n" + QByteArray(2 << 20, ';')));
    WriteText(fx.SettingsFile(), "[Main]\r\nLanguage=Deutsch\r\n");
    fx.Start();
    // Only the one box for the language file; the small settings file itself is accepted.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgLanguageFileRefused));
    EXPECT_TRUE(fx.Boxes().Last().Message.contains("Deutsch.txt"));
    // English is taken, the language whose file passes the checks.
    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
}

// A window of a fixed size has nothing to maximise: no window of the editor
// offers the button (the window manager would otherwise show it).
TEST(UiMisc, FixedSizeWindowsOfferNoMaximiseButton)
{
    MainFormFixture fx;
    fx.Start();
    // Constructed but never shown; topLevelWidgets lists hidden windows too, so it is checked with
    // the main window's forms.
    THelpWindow about;
    QStringList fixed;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A window counts as fixed when its minimum and maximum sizes are equal.
        if (window->minimumSize() != window->maximumSize())
            continue;
        fixed << window->objectName();
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
            << window->objectName().toStdString();
    }
    // Guards against the loop passing trivially by finding too few fixed windows; the joined names
    // show which were found.
    EXPECT_GE(fixed.size(), 4) << fixed.join(u' ').toStdString();
}
