// The image import and rename dialog, driven offscreen.

#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "ui/RenameForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh temporary folder holding a 1536-byte pic.png and an other.png, and a form
// prepared for pic.png there and shown. TearDown restores the ShowPropsDialog value captured when
// the fixture was built.
class RenameFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 1536 bytes of 'x' are no PNG, so the dimensions show 0 x 0 while the size shows ~2 kb.
        ASSERT_TRUE(testsupport::WriteFileBytes(workDir + u"pic.png"_s, QByteArray(1536, 'x')));
        ASSERT_TRUE(testsupport::WriteFileBytes(workDir + u"other.png"_s, "other"));
        form.Prepare(u"pic.png"_s, workDir);
        form.show();
    }
    void TearDown() override
    {
        form.hide();
        ShowPropsDialog = showProps;
    }

    template<class T> T *Find(const QString &name) { return form.findChild<T *>(name); }
    // Types a name and presses OK; true when the dialog closed.
    bool Ok(const QString &name)
    {
        Find<QLineEdit>(u"NewElementNameEdit"_s)->setText(name);
        Find<QToolButton>(u"OkButton"_s)->click();
        // True only when the click hid the form. A refused name leaves it visible.
        return !form.isVisible();
    }

    // Members initialise in declaration order: workDir reads dir.path(), so dir must come before
    // it. The form, declared last, is destroyed first.
    bool showProps = ShowPropsDialog;
    QTemporaryDir dir;
    QString workDir = dir.path() + u'/';
    testsupport::ScriptedMessageBoxes boxes;
    TRenameForm form;
};

} // namespace

TEST_F(RenameFormTest, ShowsTheFileTheFolderAndTheSizes)
{
    EXPECT_EQ(Find<QLabel>(u"FileNameLabel"_s)->text(), u"pic.png"_s);
    EXPECT_EQ(Find<QLabel>(u"FileSizeLabel"_s)->text(), u"~2 kb"_s);
    EXPECT_EQ(Find<QLabel>(u"SizeLabel"_s)->text(), u"0 x 0"_s); // not a PNG
    EXPECT_TRUE(Find<QLineEdit>(u"NewElementNameEdit"_s)->text().isEmpty());
    // Worked sizes: 2560 bytes and 1536 bytes both show ~2 kb, while 500 bytes and a negative size
    // show ~0 kb.
    EXPECT_EQ(TRenameForm::FileSizeText(2560), u"~2 kb"_s);
    EXPECT_EQ(TRenameForm::FileSizeText(500), u"~0 kb"_s);
    EXPECT_EQ(TRenameForm::FileSizeText(-1), u"~0 kb"_s);

    const QFontMetrics metrics(Find<QLabel>(u"WorkDirLabel"_s)->font());
    const QString path = u"/home/ann/skins/very/deep/folder/WorkDir/"_s;
    const QString shortened
        = TRenameForm::ShortenPath(path, metrics, metrics.horizontalAdvance(path) / 2);
    EXPECT_TRUE(shortened.startsWith(u"/home/..."_s)) << shortened.toStdString();
    EXPECT_TRUE(shortened.endsWith(u"/WorkDir/"_s)) << shortened.toStdString();
    EXPECT_EQ(TRenameForm::ShortenPath(path, metrics, 10000), path);
}

TEST_F(RenameFormTest, NamesGetPngUnlessTheyHaveAnExtensionAndEmptyKeepsTheName)
{
    // A name without an extension gets .png, and the edit is updated to the final name. An
    // existing extension such as .jpg is kept, and an empty name keeps the prepared name; none of
    // these raise a box.
    EXPECT_TRUE(Ok(u"button"_s));
    EXPECT_EQ(form.FileName(), u"button.png"_s);
    EXPECT_EQ(Find<QLineEdit>(u"NewElementNameEdit"_s)->text(), u"button.png"_s);

    // A successful OK hides the form, so each case prepares and shows it again.
    form.Prepare(u"pic.png"_s, workDir);
    form.show();
    EXPECT_TRUE(Ok(u"button.jpg"_s));
    EXPECT_EQ(form.FileName(), u"button.jpg"_s);

    form.Prepare(u"pic.png"_s, workDir);
    form.show();
    EXPECT_TRUE(Ok(QString()));
    EXPECT_EQ(form.FileName(), u"pic.png"_s);
    EXPECT_TRUE(boxes.Calls().isEmpty());
}

TEST_F(RenameFormTest, NamesThatCannotBeFileNamesAreRefusedAndTheDialogStaysOpen)
{
    // Each name holds a path separator, a drive prefix, a parent reference, a character Windows
    // forbids in file names, or a reserved device name. Every one must raise exactly one bad-name
    // box and leave the file name as prepared.
    for (const QString name : { u"../up"_s,
                                u"a/b"_s,
                                u"a\\b"_s,
                                u"C:pic"_s,
                                u".."_s,
                                u"why?"_s,
                                u"star*"_s,
                                u"pipe|x"_s,
                                u"CON"_s }) {
        SCOPED_TRACE(name.toStdString());
        boxes.Clear();
        EXPECT_FALSE(Ok(name));
        ASSERT_EQ(boxes.Calls().size(), 1);
        EXPECT_EQ(boxes.Last().Message, MsgBadFileName);
        EXPECT_EQ(form.FileName(), u"pic.png"_s);
    }
}

TEST_F(RenameFormTest, ANameTakenInTheWorkFolderIsOnlyTakenAfterAsking)
{
    // Answered No, the dialog stays open and ReplaceConfirmed is false. Answered Yes, "other"
    // becomes other.png and the choice is only recorded.
    boxes.Answer(mrNo);
    EXPECT_FALSE(Ok(u"OTHER.png"_s)); // any letter case
    EXPECT_TRUE(boxes.Last().Asked);
    EXPECT_FALSE(form.ReplaceConfirmed());
    boxes.Answer(mrYes);
    EXPECT_TRUE(Ok(u"other"_s));
    EXPECT_TRUE(form.ReplaceConfirmed());
    EXPECT_EQ(form.FileName(), u"other.png"_s);
    EXPECT_EQ(testsupport::ReadFileBytes(workDir + u"other.png"_s), "other"); // not touched here

    // Its own name is no clash.
    form.Prepare(u"pic.png"_s, workDir);
    form.show();
    boxes.Clear();
    // PIC.png differs only in case from the prepared file itself, so it raises no question.
    EXPECT_TRUE(Ok(u"PIC.png"_s));
    EXPECT_TRUE(boxes.Calls().isEmpty());
}

TEST_F(RenameFormTest, EnterPressesOkAndTheBoxSwitchesTheDialogOff)
{
    ShowPropsDialog = true;
    auto *edit = Find<QLineEdit>(u"NewElementNameEdit"_s);
    edit->setText(u"entered"_s);
    // Return sent to the line edit confirms the same way OK does. ShowPropsDialog keeps its value
    // until the check box is clicked; the click writes false at once, and a later OK keeps it
    // false.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.FileName(), u"entered.png"_s);
    EXPECT_TRUE(ShowPropsDialog);

    form.Prepare(u"pic.png"_s, workDir);
    form.show();
    Find<QCheckBox>(u"ShowThisDialogCheckBox"_s)->click();
    EXPECT_FALSE(ShowPropsDialog);
    EXPECT_TRUE(Ok(QString()));
    EXPECT_FALSE(ShowPropsDialog);
}

TEST_F(RenameFormTest, OpeningTheFolderOfAMissingFileSaysSo)
{
    // For a missing file the size shows ~0 kb, and opening its folder raises an error box
    // captioned with the file-not-found message.
    form.Prepare(u"gone.png"_s, workDir);
    form.show();
    EXPECT_EQ(Find<QLabel>(u"FileSizeLabel"_s)->text(), u"~0 kb"_s);
    Find<QToolButton>(u"OpenWorkDirButton"_s)->click();
    ASSERT_EQ(boxes.Calls().size(), 1);
    EXPECT_EQ(boxes.Last().Caption, MsgFileNotFound);
    EXPECT_EQ(boxes.Last().Type, mtError);
}
