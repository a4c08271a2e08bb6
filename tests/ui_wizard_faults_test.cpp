// Faults of the wizard found by trying it as a new user would, each driven
// through the real windows offscreen: the saved language, closing the
// after-save question, Return on the tooltip page, failed previews, replacing
// an existing skin file, texts outside the language files, and the layout at
// 777 x 540.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "TestFiles.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/HelpWindow.h"
#include "ui/OptionsForm.h"
#include "ui/PrevEdit.h"
#include "ui/SavePage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <gtest/gtest.h>

using testsupport::ChooseSkin;
using testsupport::FilesIn;
using testsupport::MainFormFixture;
using testsupport::WaitFor;
using testsupport::NewModernSkinOnSavePage;
using testsupport::ProgramStateReset;

namespace {

// A new contact-list skin on the save page, saving into the temporary
// folder as "Green".
void NewSkinToSaveAsGreen(MainFormFixture &fx)
{
    // NewModernSkinOnSavePage leaves the wizard on the save page with a new contact-list skin. The
    // folder and name set after it are what the save button uses, so the tests below expect
    // Green.msf and a Green resource folder inside the fixture's temporary folder.
    NewModernSkinOnSavePage(fx);
    // Pointing the save page at the fixture's own folder keeps every written file where the tests
    // look for it, and away from any real skin folder.
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    fx.Find<QLineEdit>(QStringLiteral("SaveSkinName"))->setText(QStringLiteral("Green"));
}

// The shipped language files, in the fixture's program folder.
void CopyShippedLanguages(MainFormFixture &fx)
{
    // The files are copied from the Lang folder beside the test program into the fixture's program
    // folder. An ASSERT_TRUE inside a void helper returns only from the helper, so a failed copy
    // marks the test failed while the caller still goes on.
    for (const char *file : { "Russian.txt", "English.txt" })
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/Lang/" + file,
                                fx.ProgramDir() + "Lang/" + file));
}

} // namespace

// ---- 1: the saved language -------------------------------------------------

TEST(UiWizardFaults, TheSavedLanguageIsAppliedAtStartAndWrittenBack)
{
    // Held for the whole test because the test changes the program-wide CurrentLanguage, which
    // later tests also read.
    ProgramStateReset reset;
    MainFormFixture fx;
    CopyShippedLanguages(fx);
    // The settings file is written before Start, so English arrives as the stored choice read at
    // start and not as a later switch.
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.SettingsFile(), "[Main]\r\nLanguage=English\r\n"));
    TMainForm &form = fx.Start();
    // The start passes the program-wide name itself.
    form.ChangeLanguage(CurrentLanguage);
    // Passing the global itself as the argument must still end with CurrentLanguage holding
    // English and the welcome label translated, so the call must not clear the name it was handed.
    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
    EXPECT_EQ(fx.Find<QLabel>("WelcomeLabel")->text(), QStringLiteral("Welcome to Tavrelle!"));
    // The settings file is read only after Stop, so the check covers what the closing form writes
    // back: the stored language must survive the run unchanged.
    fx.Stop();
    EXPECT_EQ(ReadProgramSettings(fx.SettingsFile()).Language, QStringLiteral("English"));

    // The same through the options dialog, as the program entry runs it.
    MainFormFixture again;
    CopyShippedLanguages(again);
    ASSERT_TRUE(
        testsupport::WriteFileBytes(again.SettingsFile(), "[Main]\r\nLanguage=English\r\n"));
    again.Start();
    // ApplyStartLanguage is called after Start. The options dialog's language box must then show
    // English as well, so the dialog and the main form agree on the language.
    again.Options().ApplyStartLanguage();
    EXPECT_EQ(again.Find<QLabel>("WelcomeLabel")->text(), QStringLiteral("Welcome to Tavrelle!"));
    EXPECT_EQ(again.Options().findChild<QComboBox *>("sComboBox3")->currentText(),
              QStringLiteral("English"));
}

// Deutsch has no file among the copied languages. Applying it leaves CurrentLanguage empty, yet
// the stored name must be written back as it was, not replaced by the empty name.
TEST(UiWizardFaults, ALanguageWithoutItsFileKeepsTheStoredName)
{
    ProgramStateReset reset;
    MainFormFixture fx;
    CopyShippedLanguages(fx);
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.SettingsFile(), "[Main]\r\nLanguage=Deutsch\r\n"));
    fx.Start();
    fx.Options().ApplyStartLanguage();
    EXPECT_TRUE(CurrentLanguage.isEmpty());
    fx.Stop();
    EXPECT_EQ(ReadProgramSettings(fx.SettingsFile()).Language, QStringLiteral("Deutsch"));
}

// ---- 2: closing the after-save question ------------------------------------

TEST(UiWizardFaults, ASecondSaveAfterTheQuestionWasClosedKeepsTheImages)
{
    MainFormFixture fx;
    NewSkinToSaveAsGreen(fx);
    // Closing the question must not undo the save. The first save still writes win.png into Green,
    // and the form stays open so the same button can be pressed again.
    fx.Boxes().Answer(mrCancel); // the question's close button
    fx.Click(QStringLiteral("SaveButton"));
    ASSERT_EQ(FilesIn(fx.Path("Green")), QStringList { "win.png" });
    // The image is removed so that the second save alone decides whether it is there. The check
    // below expects win.png to be copied again.
    QFile::remove(fx.Path("Green/win.png"));

    // Should a question be missing, the preview editor must not wait for a
    // user: it is closed as soon as it is up.
    TPrevEdit *editor = fx.Form().PrevEdit();
    // A zero-delay single-shot timer runs on the next pass of the event loop. If the editor is
    // opened and waits in a loop of its own, the timer rejects it and the test goes on. With the
    // editor as the context object, the call is dropped if the editor is destroyed first.
    QTimer::singleShot(0, editor, [editor] { editor->reject(); });
    fx.Boxes().Answer({ mrYes, mrNo }); // replace Green.msf; then "Exit"
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_EQ(FilesIn(fx.Path("Green")), QStringList { "win.png" });
    // A closed form shows that the second save got past the replace question and that the last
    // answer ended the program.
    EXPECT_TRUE(fx.Form().Closed());
}

TEST(UiWizardFaults, WithoutItsWorkFolderTheSkinIsNotSaved)
{
    MainFormFixture fx;
    NewSkinToSaveAsGreen(fx);
    // The work folder is removed only after the skin exists, so the save itself finds the folder
    // gone.
    QDir(fx.WorkDir()).removeRecursively();
    fx.Boxes().Answer(mrNo); // never the preview editor, whatever is asked
    fx.Click(QStringLiteral("SaveButton"));
    // Exactly one box is expected. A second box would mean the save went on to the replace or
    // after-save question despite the missing folder.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgWorkFolderMissing);
    // No Green.msf and a form still open show that the save stopped before writing anything.
    EXPECT_FALSE(QFile::exists(fx.Path("Green.msf")));
    EXPECT_FALSE(fx.Form().Closed());
}

// ---- 3: Return on the tooltip page -----------------------------------------

TEST(UiWizardFaults, ReturnOnTheTooltipPageKeepsTheProgramsSettings)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleTipperSkin(fx.Path("Tips"));
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    options.show();
    // The settings are changed in the options dialog before the tooltip skin is loaded, so the
    // loaded skin's own values would differ from them.
    options.findChild<QSpinBox *>("sSpinEdit1")->setValue(32);
    options.findChild<QCheckBox *>("sCheckBox2")->setChecked(false);
    options.findChild<QComboBox *>("sComboBox2")->setCurrentIndex(0);
    ASSERT_TRUE(form.TipperLoadSkin(skin));

    // Return leaves the tooltip editor. The manager must then hold the program's avatar size and
    // icon setting, not the values the skin file brought along.
    fx.Click(QStringLiteral("ReturnButton"));

    EXPECT_EQ(form.TipperManager()->GetAvatarSize(), 32);
    EXPECT_FALSE(form.TipperManager()->ShowIcons());
    EXPECT_TRUE(form.TipperManager()->HighRender());
    // After Stop the written settings must still carry 32 and icons off, so Return did not
    // overwrite the program's settings with the skin's.
    fx.Stop();
    const TProgramSettings written = ReadProgramSettings(fx.SettingsFile());
    EXPECT_EQ(written.AvatarSize, 32);
    EXPECT_FALSE(written.ShowIcons);
}

// ---- 5: failed preview capture and preview-editor write --------------------

TEST(UiWizardFaults, AFailedPreviewCaptureIsReportedAndTheEditorStays)
{
    // Both skin kinds are tried: the contact-list action and ipperYM1, the action ChooseTipperSkin
    // uses for the tooltip skin. Each pass builds its own fixture, so nothing carries over between
    // them.
    for (const char *action : { "ModernContactList1", "ipperYM1" }) {
        SCOPED_TRACE(action);
        MainFormFixture fx;
        TMainForm &form = fx.Start();
        ChooseSkin(fx, action);
        // The page is remembered so the check afterwards can show that the wizard did not move on
        // to the save page.
        const QString page = form.CurrentPageName();
        // A file where the work folder should be: no picture can go there.
        QDir(fx.WorkDir()).removeRecursively();
        // cleanPath drops the trailing separator, so the file takes the work folder's own name and
        // any picture written into that folder fails.
        ASSERT_TRUE(testsupport::WriteFileBytes(QDir::cleanPath(fx.WorkDir()), "in the way"));

        // Yes accepts the preview offer, so the capture is tried. Two boxes are expected: the
        // offer, then the error.
        fx.Boxes().Answer(mrYes);
        fx.Click(QStringLiteral("NextButton"));

        ASSERT_EQ(fx.Boxes().Calls().size(), 2);
        EXPECT_EQ(fx.Boxes().Last().Type, mtError);
        EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgPreviewNotSaved));
        EXPECT_EQ(form.CurrentPageName(), page);
        // Both preview names stay empty, so no preview entry refers to a picture that was never
        // written.
        EXPECT_TRUE(form.ModernManager()->SkinPreview().isEmpty());
        EXPECT_TRUE(form.TipperManager()->Preview().isEmpty());
    }
}

TEST(UiWizardFaults, AFailedPreviewEditorWriteIsReportedAndTheEditorStays)
{
    // The temporary folder and everything in it are removed when it goes out of scope at the end
    // of the test.
    QTemporaryDir temp;
    testsupport::ScriptedMessageBoxes boxes;
    // A 148 x 270 picture that the editor is asked to record as the skin's preview.
    testsupport::WriteImage(temp.filePath("Pictures"), "pic.png", 148, 270);
    const struct
    {
        const char *Case;
        QString SkinFile;
        QString ResFolder;
    } cases[] = {
        // The skin file's folder is gone.
        { "skin file", temp.filePath("Gone/Skin.msf"), temp.filePath("Pictures/") },
        // The resource folder is gone: the skin file stays as it was.
        { "resource folder", temp.filePath("Skin.msf"), temp.filePath("NoFolder/") },
    };
    // Only Skin.msf is written. Gone is never created, so in the first case the skin file cannot
    // be written at all.
    testsupport::WriteSkinFile(temp.filePath("Skin.msf"),
                               { "[Skin_Description_Section]", "Preview=old.png" });
    // The bytes are kept so each case can show the file untouched, including the second case,
    // where the skin file exists and only the resource folder is missing.
    const QByteArray before = testsupport::ReadBytes(temp.filePath("Skin.msf"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // One recorder is shared by both cases, so it is cleared to make Calls and Last refer to
        // this case alone.
        boxes.Clear();
        TPrevEdit editor;
        int finished = 0;
        // Counts calls of OnFinished. Zero afterwards shows that the editor did not report a
        // finished write.
        editor.OnFinished = [&finished] { ++finished; };
        editor.PreviewSkinFile = c.SkinFile;
        editor.PreviewResFolder = c.ResFolder;
        editor.SkinPreview = QStringLiteral("new.png");
        editor.SkinPreViewImage = temp.filePath("Pictures/pic.png");
        editor.show();
        // sSpeedButton3 is the button this test presses to write the preview. The error box and
        // the still-visible editor let the user try again.
        editor.findChild<QToolButton *>("sSpeedButton3")->click();
        ASSERT_EQ(boxes.Calls().size(), 1);
        EXPECT_EQ(boxes.Last().Type, mtError);
        EXPECT_TRUE(boxes.Last().Message.startsWith(MsgPreviewNotRecorded));
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(testsupport::ReadBytes(temp.filePath("Skin.msf")), before);
    }
}

// ---- 6: replacing an existing skin file ------------------------------------

TEST(UiWizardFaults, SavingOverAnExistingSkinFileAsksFirst)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
    const QByteArray original = testsupport::ReadBytes(skin);
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.ModernLoadSkin(skin));
    // The preview offer is turned off for this Next click only, so the one expected box is the
    // replace question. It is set back to true at once because the flag is program-wide.
    OfferPreview = false;
    fx.Click(QStringLiteral("NextButton"));
    OfferPreview = true;
    // A new name makes any written file differ from the original, so comparing bytes shows whether
    // the file was replaced.
    fx.Find<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("Changed"));

    fx.Boxes().Answer({ mrNo, mrNo }); // the second only if the first question is missing
    fx.Click(QStringLiteral("SaveButton"));
    // The single box must be the replace question, naming the file by its native path. Answering
    // No leaves the bytes and the save page as they were.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgReplaceSkinFile));
    EXPECT_TRUE(fx.Boxes().Last().Message.contains(QDir::toNativeSeparators(skin)));
    EXPECT_EQ(testsupport::ReadBytes(skin), original);
    ASSERT_FALSE(form.Closed());
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("SavePage"));

    // Cleared so that this round's boxes alone are counted. Yes replaces the file and No answers
    // the after-save question, which closes the form. The file then carries the new name in its
    // description section.
    fx.Boxes().Clear();
    fx.Boxes().Answer({ mrYes, mrNo });
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(TIniFile(skin).ReadString("Skin_Description_Section", "Name", QString()),
              QStringLiteral("Changed"));
}

TEST(UiWizardFaults, SavingOverAnExistingTooltipSkinAsksFirst)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleTipperSkin(fx.Path("Tips"));
    const QByteArray original = testsupport::ReadBytes(skin);
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.TipperLoadSkin(skin));
    OfferPreview = false;
    fx.Click(QStringLiteral("NextButton"));
    OfferPreview = true;
    fx.Find<QLineEdit>(QStringLiteral("SaveSkinName"))->setText(QStringLiteral("Tip"));
    // Only one No is scripted. The last box must be the replace question, and the tooltip skin
    // file must be left byte for byte as it was.
    fx.Boxes().Answer(mrNo);
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgReplaceSkinFile));
    EXPECT_EQ(testsupport::ReadBytes(skin), original);
    EXPECT_FALSE(form.Closed());
}

// ---- 7: texts outside the language files -----------------------------------

TEST(UiWizardFaults, TheFormerlyFixedTextsFollowTheLanguage)
{
    ProgramStateReset reset;
    MainFormFixture fx;
    CopyShippedLanguages(fx);
    TMainForm &form = fx.Start();
    // English is applied through ChangeLanguage, and every text checked below must follow it.
    form.ChangeLanguage(QStringLiteral("English"));

    THelpWindow &about = *form.HelpWindow();
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(about.findChild<QPushButton *>("sButton3")->text(), QStringLiteral("Change log"));
    EXPECT_EQ(about.findChild<QLabel *>("sLabel6")->text(), QStringLiteral("Testers 0.8.5 b2"));
    about.hide();
    EXPECT_EQ(fx.Find<QLabel>("TipperSidebarLabel")->text(), QStringLiteral("Sidebar"));
    EXPECT_EQ(fx.Find<QLabel>("TipperBackgroundLabel")->text(), QStringLiteral("Background"));
    EXPECT_EQ(MsgSkinInformation, QStringLiteral("Skin information"));

    // The tooltip writer's and the profile file's errors.
    QString error;
    // A TIniFile without a file name cannot save. Its error text, checked in English, shows that
    // the profile file's messages also come from the language.
    EXPECT_FALSE(TIniFile().Save(&error));
    EXPECT_EQ(error, QStringLiteral("The profile file has no name."));
    const QString unreadable = fx.Path("Unreadable.tsf");
    QDir().mkpath(unreadable); // a folder by the skin file's name cannot be written
    // The error must start with the skin-not-saved text and contain the write failure, both in the
    // current language.
    EXPECT_FALSE(form.TipperManager()->SaveSkin(unreadable, false, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The skin was not saved."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot write the file:"))) << error.toStdString();

    // Switching to the built-in language must change the same labels and the program-wide message
    // back. The texts are set again on each switch, not fixed at start.
    form.ChangeLanguage(BuiltInLanguageName());
    EXPECT_EQ(fx.Find<QLabel>("TipperSidebarLabel")->text(), QStringLiteral("Боковая панель"));
    EXPECT_EQ(MsgSkinInformation, QStringLiteral("Информация о скине"));
}

// ---- 8: layout at 777 x 540 --------------------------------------------------

TEST(UiWizardFaults, TheSavePageShowsItsFieldsWhole)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    // The form is shown so its layouts run and the fields get real sizes, which the checks below
    // compare.
    form.show();
    NewModernSkinOnSavePage(fx);
    // An author text wider than the field, so the field has to scroll its text.
    const QString author
        = QStringLiteral("Anna Maria Konstantinopolskaya-Verkhovenskaya, The Skin Guild");
    form.ModernManager()->SetSkinAuthor(author);
    // FillFromModern copies the manager's description, including the author, into the save page's
    // fields.
    form.SavePageWidget()->FillFromModern(*form.ModernManager());

    auto *resources = fx.Find<QLineEdit>(QStringLiteral("SkinFolderPach"));
    // The resource folder field must be at least as tall as its minimum size hint, so its text is
    // not cut at the bottom.
    EXPECT_GE(resources->height(), resources->minimumSizeHint().height());
    auto *authorEdit = fx.Find<QLineEdit>(QStringLiteral("Edit3"));
    EXPECT_EQ(authorEdit->text(), author);
    EXPECT_EQ(authorEdit->cursorPosition(), 0); // the beginning is what shows
}

TEST(UiWizardFaults, TheFolderTreeScrollsToTheLoadedSkinsFolder)
{
    MainFormFixture fx;
    // A skin deep below many other folders: its row lies far down the tree.
    const QString folder = fx.Path("a/b/c/d/e/f/g/h/target");
    // Forty siblings folder00 to folder39: the argument is padded to two digits with zeros, so 5
    // gives folder05. Together with target, h ends up with 41 children, the count the wait below
    // checks.
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(
            fx.Path(QStringLiteral("a/b/c/d/e/f/g/h/folder%1").arg(i, 2, 10, QChar(u'0'))));
    const QString skin = testsupport::WriteSampleModernSkin(folder);
    TMainForm &form = fx.Start();
    form.show();
    // The folder is chosen while the save page is still hidden.
    ASSERT_TRUE(form.ModernLoadSkin(skin));
    OfferPreview = false;
    fx.Click(QStringLiteral("NextButton"));
    OfferPreview = true;

    auto *tree = fx.Find<QTreeView>(QStringLiteral("ShellTreeView1"));
    // Once the folder model has read every sibling of the skin's folder...
    const auto loaded = [tree] {
        const QModelIndex current = tree->currentIndex();
        // The parent of the current row reports all 41 children only once the folder model has
        // finished reading that folder.
        return current.isValid() && current.parent().isValid()
            && tree->model()->rowCount(current.parent()) == 41;
    };
    ASSERT_TRUE(WaitFor(loaded, 2000));
    // The condition is never true, so WaitFor runs the full 2000 ms, giving any late scrolling of
    // the view time to happen before the check.
    WaitFor([] { return false; }, 2000); // and whatever the view does after that
    // ...the folder is still the current row and in view.
    const auto visible = [tree] {
        const QModelIndex current = tree->currentIndex();
        return current.isValid() && current.data().toString() == QStringLiteral("target")
            && tree->viewport()->rect().contains(tree->visualRect(current));
    };
    EXPECT_TRUE(WaitFor(visible, 2000));
    // The save page's chosen folder is the loaded skin's folder itself, not only the highlighted
    // row.
    EXPECT_EQ(form.SavePageWidget()->SelectedFolder(), folder);

    // Once the user scrolls the tree, a change of the model leaves it there.
    QScrollBar *bar = tree->verticalScrollBar();
    // The wheel event turns up by one notch: 120 eighths of a degree make 15 degrees. Sent to the
    // viewport, it scrolls the tree as a user would.
    QWheelEvent wheel(QPointF(10, 10),
                      tree->viewport()->mapToGlobal(QPointF(10, 10)),
                      QPoint(),
                      QPoint(0, 120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(tree->viewport(), &wheel);
    const int scrolled = bar->value();
    // Emitting layoutChanged directly plays the part of a change in the folder model. After it,
    // the view must not jump back to the skin's folder.
    emit tree->model()->layoutChanged();
    WaitFor([] { return false; }, 2000);
    EXPECT_EQ(bar->value(), scrolled);
}

TEST(UiWizardFaults, TheAboutBannerIsShownWhole)
{
    THelpWindow about;
    about.show();
    // processEvents lets the pending show and layout events run before any size is read.
    QCoreApplication::processEvents();
    // The layout's minimum height fits within the window, so no part of the window is cut off.
    EXPECT_LE(about.layout()->minimumSize().height(), about.height());
    auto *banner = about.findChild<QLabel *>("Image1");
    const QSize shown = banner->pixmap().size();
    EXPECT_EQ(shown, QSize(380, 60));
    // expandedTo takes the larger value in each direction, so the sizes are equal only if the
    // contents are at least 380 x 60. For example, 370 x 70 expands to 380 x 70 and the check
    // fails.
    EXPECT_TRUE(banner->contentsRect().size().expandedTo(shown) == banner->contentsRect().size());
}

TEST(UiWizardFaults, ALoadErrorShowsTheErrorIcon)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
    // Without its BlueRes resource folder the skin cannot load. The single box must carry the
    // error caption and the error type.
    QDir(fx.Path("Skins/BlueRes")).removeRecursively();
    TMainForm &form = fx.Start();
    EXPECT_FALSE(form.ModernLoadSkin(skin));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Caption, MsgError);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
}
