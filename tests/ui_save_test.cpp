// The save page driven offscreen: description write-through, saving both
// kinds of skin, the questions after saving and the preview editor hand-off.

#include "FileSizeLimit.h"
#include "MainFormFixture.h"
#include "ModernSkinFixture.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/PrevEdit.h"
#include "ui/SavePage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::ChooseSkin;
using testsupport::FilesIn;
using testsupport::MainFormFixture;
using testsupport::NewModernSkinOnSavePage;

namespace {

void SetText(MainFormFixture &fx, const char *edit, const QString &text)
{
    // setText emits the edit's change signals, which is how the description fields write through
    // to the managers in the last tests.
    fx.Find<QLineEdit>(QLatin1String(edit))->setText(text);
}

QString SkinValue(const QString &file, const char *key)
{
    return TIniFile(file).ReadString(QStringLiteral("Skin_Description_Section"),
                                     QLatin1String(key), QStringLiteral("<none>"));
}

bool WorkFolderGone(MainFormFixture &fx)
{
    // True once the fixture's work folder no longer exists, as happens when the program exits
    // after a save.
    return !QDir(fx.WorkDir()).exists();
}

} // namespace

TEST(UiSave, ANewContactListSkinIsWrittenWithItsResourceFolder)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    // Edit1 sets the skin name, SkinFolderPach the resource folder name and SaveSkinName the file
    // name.
    SetText(fx, "Edit1", QStringLiteral("Green"));
    SetText(fx, "SkinFolderPach", QStringLiteral("GreenRes"));
    SetText(fx, "SaveSkinName", QStringLiteral("Green"));
    // The folder is typed into the path box above the folder tree.
    QDir().mkpath(fx.Path("Out"));
    auto *path = fx.Find<QComboBox>(QStringLiteral("sShellComboBox1"));
    path->lineEdit()->setText(fx.Path("Out"));
    // The typed path is taken only on return, so the signal is emitted by hand after setting the
    // text.
    emit path->lineEdit()->returnPressed();
    EXPECT_EQ(fx.Form().SavePageWidget()->SelectedFolder(), fx.Path("Out"));

    // Answers are queued before the click. mrNo to the after-save question picks its second
    // caption, Exit.
    fx.Boxes().Answer(mrNo);
    fx.Click(QStringLiteral("SaveButton"));

    const QString file = fx.Path("Out/Green.msf");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(SkinValue(file, "Name"), QStringLiteral("Green"));
    EXPECT_EQ(SkinValue(file, "SkinFolder"), QStringLiteral("GreenRes"));
    // The resource folder receives the skin's only image, win.png.
    EXPECT_EQ(FilesIn(fx.Path("Out/GreenRes")), QStringList{"win.png"});
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgSkinSavedCreatePreview);
    EXPECT_EQ(fx.Boxes().Last().Captions, (QStringList{MsgAdd, MsgExit}));
    EXPECT_EQ(fx.Boxes().Last().Type, mtConfirmation);
    // "Exit" ends the program and nothing of the skin stays in the work folder.
    EXPECT_TRUE(fx.Form().Closed());
    EXPECT_TRUE(WorkFolderGone(fx));
}

TEST(UiSave, AnEmptyFileNameSavesAsMyNewSkin)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    // An empty file name is replaced by the default name. That name is written back into the field
    // and used for both the .msf file and the resource folder.
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QString());
    fx.Boxes().Answer(mrNo);
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("SaveSkinName"))->text(),
              QStringLiteral("My New Skin"));
    EXPECT_TRUE(QFile::exists(fx.Path("My New Skin.msf")));
    // With no resource folder name the folder is named after the file.
    EXPECT_EQ(FilesIn(fx.Path("My New Skin")), QStringList{"win.png"});
}

TEST(UiSave, ClosingTheQuestionOtherwiseKeepsTheProgramOnTheSavePage)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    // mrCancel picks neither caption, so the program neither exits nor leaves the skin.
    fx.Boxes().Answer(mrCancel);
    fx.Click(QStringLiteral("SaveButton"));
    EXPECT_FALSE(fx.Form().Closed());
    EXPECT_EQ(fx.Form().CurrentPageName(), QStringLiteral("SavePage"));
    // The program has not left the skin: its images stay for another save.
    EXPECT_EQ(FilesIn(fx.WorkDir()), QStringList{"win.png"});
}

TEST(UiSave, AFailedWriteStaysOnTheSavePageWithTheWorkFolder)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    // A file where the folder should be: nothing can be written below it.
    QFile blocker(fx.Path("NotAFolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fx.Form().SavePageWidget()->SetFolder(fx.Path("NotAFolder"));
    fx.Click(QStringLiteral("SaveButton"));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_FALSE(fx.Form().Closed());
    EXPECT_EQ(fx.Form().CurrentPageName(), QStringLiteral("SavePage"));
    EXPECT_EQ(FilesIn(fx.WorkDir()), QStringList{"win.png"});
}

// A disk that fills up during the save: the message says so, and the skin
// stays open on the save page with its work folder.
TEST(UiSave, AFullDiskShowsTheReasonAndKeepsTheSkinOpen)
{
    if (!testsupport::FileSizeLimit::Supported())
        GTEST_SKIP() << "no file-size limit on this system";
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    // A 5000-character description triggers the line-length question before writing, and the
    // queued mrYes picks Save anyway.
    fx.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QString(5000, u'n'));
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QStringLiteral("Full"));
    // The long description makes a line the plug-in would cut: save anyway.
    fx.Boxes().Answer(mrYes);
    {
        // The limit holds only inside this block and is lifted by its destructor before the
        // checks. Its 3000 is less than the 5000-character description, so the write fails partway
        // through.
        testsupport::FileSizeLimit limit(3000);
        fx.Click(QStringLiteral("SaveButton"));
    }
    ASSERT_EQ(fx.Boxes().Calls().size(), 2);
    EXPECT_EQ(fx.Boxes().Calls().first().Captions, (QStringList { MsgSaveAnyway, MsgCancel }));
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_TRUE(fx.Boxes().Last().Message.contains(MsgSkinNotSaved));
    // Neither the skin file nor its resource folder is left behind, and the manager still holds
    // the full description.
    EXPECT_FALSE(QFileInfo::exists(fx.Path("Full.msf")));
    EXPECT_FALSE(QFileInfo::exists(fx.Path("Full")));
    EXPECT_FALSE(fx.Form().Closed());
    EXPECT_EQ(fx.Form().CurrentPageName(), QStringLiteral("SavePage"));
    EXPECT_EQ(FilesIn(fx.WorkDir()), QStringList { "win.png" });
    EXPECT_EQ(fx.Form().ModernManager()->SkinDescription(), QString(5000, u'n'));
}

TEST(UiSave, ThePreviewEditorRecordsTheCapturedPreview)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    ChooseSkin(fx, "ModernContactList1");
    // Answers are used in order: yes to capturing a preview when Next is clicked, then yes to the
    // after-save question, which leads into the preview editor.
    fx.Boxes().Answer({mrYes, mrYes}); // capture the preview; then "Add"
    fx.Click(QStringLiteral("NextButton"));
    form.SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QStringLiteral("Shot"));

    // The preview editor is modal: confirm it as soon as it is up.
    TPrevEdit *editor = form.PrevEdit();
    QTimer::singleShot(0, editor, [editor] {
        editor->findChild<QToolButton *>(QStringLiteral("sSpeedButton3"))->click();
    });
    fx.Click(QStringLiteral("SaveButton"));

    ASSERT_EQ(fx.Boxes().Calls().size(), 2);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgSkinSavedChangePreview);
    // The editor receives the saved file and the resource folder path, which ends with a slash.
    // Its confirm button writes preview.png and records it under the Preview key.
    EXPECT_EQ(editor->PreviewSkinFile, fx.Path("Shot.msf"));
    EXPECT_EQ(editor->PreviewResFolder, fx.Path("Shot/"));
    EXPECT_EQ(editor->Picture().isNull(), false);
    EXPECT_EQ(SkinValue(fx.Path("Shot.msf"), "Preview"), QStringLiteral("preview.png"));
    EXPECT_TRUE(QFile::exists(fx.Path("Shot/preview.png")));
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(WorkFolderGone(fx));
}

TEST(UiSave, ALoadedSkinIsAskedAboutItsPreviewByWhetherItHasOne)
{
    // Without a captured preview the after-save question offers Add first, and with one it offers
    // Change.
    const struct
    {
        bool Capture;
        QString Question;
        QString First;
    } cases[] = {
        {false, MsgModifiedSkinSavedCreatePreview, MsgAdd},
        {true, MsgModifiedSkinSavedChangePreview, MsgChange},
    };
    for (const auto &c : cases) {
        MainFormFixture fx;
        const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
        TMainForm &form = fx.Start();
        ASSERT_TRUE(form.ModernLoadSkin(skin));
        fx.Boxes().Answer(c.Capture ? mrYes : mrNo);
        fx.Click(QStringLiteral("NextButton"));
        form.SavePageWidget()->SetFolder(fx.Path("Skins"));
        // Saving into the sample skin's own folder first asks to replace the file, then asks the
        // after-save question, which makes three boxes with the Next question.
        fx.Boxes().Answer({mrYes, mrNo}); // replace Blue.msf; then "Exit"
        fx.Click(QStringLiteral("SaveButton"));
        ASSERT_EQ(fx.Boxes().Calls().size(), 3);
        EXPECT_EQ(fx.Boxes().Last().Message, c.Question) << c.Capture;
        EXPECT_EQ(fx.Boxes().Last().Captions, (QStringList{c.First, MsgExit}));
        // preview.png lands in the resource folder only when a preview was captured at Next.
        EXPECT_EQ(FilesIn(fx.Path("Skins/BlueRes")).contains("preview.png"), c.Capture);
    }
}

TEST(UiSave, ATooltipSkinIsSavedWithItsOwnDescription)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    // With OfferPreview false, the whole save of this skin is expected to raise no box at all.
    OfferPreview = false;
    ChooseSkin(fx, "ipperYM1");
    fx.Click(QStringLiteral("NextButton"));
    const QString modernAuthor = form.ModernManager()->SkinAuthor();
    // For a tooltip skin, Edit3 and Edit4 set the tooltip manager's author and contact, and the
    // contact-list author stays as it was.
    SetText(fx, "Edit3", QStringLiteral("Carl"));
    SetText(fx, "Edit4", QStringLiteral("carl@example.org"));
    EXPECT_EQ(form.TipperManager()->Author(), QStringLiteral("Carl"));
    EXPECT_EQ(form.TipperManager()->Contact(), QStringLiteral("carl@example.org"));
    EXPECT_EQ(form.ModernManager()->SkinAuthor(), modernAuthor);

    form.SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QStringLiteral("Tip"));
    fx.Click(QStringLiteral("SaveButton"));

    // The tooltip skin is written as a .tsf file with the author in its About section. The program
    // then exits and removes the work folder.
    EXPECT_EQ(TIniFile(fx.Path("Tip.tsf")).ReadString("About", "Author", QString()),
              QStringLiteral("Carl"));
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());
    EXPECT_TRUE(fx.Form().Closed());
    EXPECT_TRUE(WorkFolderGone(fx));
}

TEST(UiSave, DescriptionFieldsWriteThroughToTheContactListManager)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    SetText(fx, "Edit1", QStringLiteral("Name"));
    SetText(fx, "Edit2", QStringLiteral("Style"));
    SetText(fx, "Edit3", QStringLiteral("Author"));
    SetText(fx, "Edit4", QStringLiteral("Mail"));
    SetText(fx, "Edit5", QStringLiteral("Web"));
    SetText(fx, "SkinFolderPach", QStringLiteral("Res"));
    fx.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("Note"));
    // Every field has reached the contact-list manager with no save. The tooltip manager's author
    // stays empty.
    const TModernSkinManager &m = *fx.Form().ModernManager();
    EXPECT_EQ(m.SkinName(), QStringLiteral("Name"));
    EXPECT_EQ(m.SkinSubStyle(), QStringLiteral("Style"));
    EXPECT_EQ(m.SkinAuthor(), QStringLiteral("Author"));
    EXPECT_EQ(m.SkinContact(), QStringLiteral("Mail"));
    EXPECT_EQ(m.SkinURL(), QStringLiteral("Web"));
    EXPECT_EQ(m.SkinFolder(), QStringLiteral("Res"));
    EXPECT_EQ(m.SkinDescription(), QStringLiteral("Note"));
    EXPECT_TRUE(fx.Form().TipperManager()->Author().isEmpty());
}

TEST(UiSave, TheInformationWindowExampleOfAnEmptyDescription)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    fx.Click(QStringLiteral("SkinInfoButton"));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Caption, MsgSkinInformation);
    EXPECT_EQ(fx.Boxes().Last().Type, mtInformation);
    // With nothing filled in, the box shows four empty lines, three label lines with empty values,
    // an empty line and a final file-name line.
    EXPECT_EQ(fx.Boxes().Last().Message,
              QStringLiteral("\n\n\n\nАвтор(ы):       \nEmail:\nURL:\n\nFile name"));
}
