// Work is never lost in the editor: quitting with unsaved changes asks,
// objects without a picture are named before a save and marked in the
// object tree, the save page saves where it shows (its folder, its file
// name, its question after saving), and the main window has the keyboard
// back after every dialog.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/PicturelessObjects.h"
#include "contactlist/ToolBarButtons.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/SkinCommand.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/PicturelessMarks.h"
#include "ui/QtMessageBoxes.h"
#include "ui/SavePage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ChooseSkin;
using testsupport::FilesIn;
using testsupport::ImageState;
using testsupport::MainFormFixture;
using testsupport::WaitFor;
using testsupport::NewModernSkinOnSavePage;
using testsupport::WriteImage;

namespace {

void Settle()
{
    WaitFor([] { return false; }, 50);
}

void SetText(MainFormFixture &fx, const char *edit, const QString &text)
{
    fx.Find<QLineEdit>(QLatin1String(edit))->setText(text);
}

// Types a folder into the save page's path box, without Enter.
void TypeFolder(MainFormFixture &fx, const QString &folder)
{
    fx.Find<QComboBox>(QStringLiteral("sShellComboBox1"))->lineEdit()->setText(folder);
}

// A new contact-list skin on its editor page with one close button that has
// no picture yet (added through the add-object bar, so the skin is edited).
void NewSkinWithBareCloseButton(MainFormFixture &fx)
{
    fx.Start();
    OfferPreview = false;
    ChooseSkin(fx, "ModernContactList1");
    TModernSkinManager &m = *fx.Form().ModernManager();
    WriteImage(m.QelWorkDir(), QStringLiteral("win.png"));
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("win.png")));
    fx.Click(QStringLiteral("Dynamics_BTNClose"));
    ASSERT_EQ(m.CloseButtons()->Count(), 0);
}

// A new tooltip skin on its save page, its author typed in ("Dana").
void NewTooltipSkinWithAuthorOnSavePage(MainFormFixture &fx)
{
    fx.Start();
    OfferPreview = false;
    ChooseSkin(fx, "ipperYM1");
    fx.Click(QStringLiteral("NextButton"));
    SetText(fx, "Edit3", QStringLiteral("Dana"));
}

QTreeWidgetItem *TreeNode(MainFormFixture &fx, const QString &text)
{
    const QList<QTreeWidgetItem *> found
        = fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"))
              ->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Answers the next message box on screen through `act`, from inside its
// own event loop; a box left open is closed after a while so that a failing
// test never hangs.
void WhenBoxOpens(const std::function<void(QMessageBox *)> &act)
{
    auto *timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                act(box);
                timer->deleteLater();
                return;
            }
        }
        if (++*ticks > 400)
            timer->deleteLater();
    });
    timer->start(5);
}

void PressEscape(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The message boxes on screen instead of the fixture's scripted ones.
class RealBoxes
{
public:
    explicit RealBoxes(MainFormFixture &fx)
        : m_fx(fx)
    {
        SetMessageBoxes(&m_boxes);
    }
    ~RealBoxes() { SetMessageBoxes(&m_fx.Boxes()); }

private:
    MainFormFixture &m_fx;
    TQtMessageBoxes m_boxes;
};

} // namespace

// ---- quitting with unsaved changes ------------------------------------------------------------

TEST(UiKeepWork, QuittingACleanSkinAsksNothing)
{
    MainFormFixture fx;
    fx.Start();
    ChooseSkin(fx, "ModernContactList1");
    fx.Click(QStringLiteral("CloseButton"));
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());
    EXPECT_TRUE(fx.Form().Closed());
}

TEST(UiKeepWork, QuittingWithUnsavedChangesAsksSaveDiscardOrCancel)
{
    const struct
    {
        int Answer;
        bool ByWindow; // the window's close box rather than the Quit button
        bool Closed;
        const char *Page;
    } cases[] = {
        { mrCancel, false, false, "DevPage" },
        { mrCancel, true, false, "DevPage" },
        { mrNo, false, true, "DevPage" },
        { mrNo, true, true, "DevPage" },
        // Save goes on to the save page, the first step of saving.
        { mrYes, false, false, "SavePage" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Answer << " " << c.ByWindow);
        MainFormFixture fx;
        NewSkinWithBareCloseButton(fx);
        fx.Boxes().Answer(c.Answer);
        if (c.ByWindow)
            fx.Form().close();
        else
            fx.Click(QStringLiteral("CloseButton"));
        Settle();
        ASSERT_EQ(fx.Boxes().Calls().size(), 1);
        const auto call = fx.Boxes().Last();
        EXPECT_EQ(call.Message, MsgQuitUnsavedQuestion);
        EXPECT_EQ(call.Buttons, mbYes | mbNo | mbCancel);
        EXPECT_EQ(call.Captions, (QStringList { MsgSave, MsgDiscard, MsgCancel }));
        EXPECT_EQ(fx.Form().Closed(), c.Closed);
        if (!c.Closed) {
            EXPECT_EQ(fx.Form().CurrentPageName(), QLatin1String(c.Page));
            EXPECT_EQ(fx.Form().ModernManager()->CloseButtons()->Count(), 0);
        }
    }
}

// On the save page "Save" saves at once, to the folder and name it shows,
// and the program ends as after any save.
TEST(UiKeepWork, SaveInTheQuitQuestionSavesTheTooltipSkinShownOnTheSavePage)
{
    MainFormFixture fx;
    NewTooltipSkinWithAuthorOnSavePage(fx);
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QStringLiteral("Quit"));

    fx.Boxes().Answer(mrYes);
    fx.Click(QStringLiteral("CloseButton"));
    ASSERT_TRUE(WaitFor([&] { return fx.Form().Closed(); }));
    EXPECT_EQ(TIniFile(fx.Path("Quit.tsf")).ReadString("About", "Author", QString()),
              QStringLiteral("Dana"));
    // The question, then nothing more: the saved skin is clean.
    EXPECT_EQ(fx.Boxes().Calls().size(), 1);
}

TEST(UiKeepWork, AnEditedTooltipSkinAsksToo)
{
    MainFormFixture fx;
    NewTooltipSkinWithAuthorOnSavePage(fx);
    fx.Boxes().Answer(mrCancel);
    fx.Click(QStringLiteral("CloseButton"));
    EXPECT_EQ(fx.Boxes().Last().Message, MsgQuitUnsavedQuestion);
    EXPECT_FALSE(fx.Form().Closed());
    // Undone to where it began, the skin is clean and quits without a word.
    fx.Click(QStringLiteral("UndoButton"));
    fx.Click(QStringLiteral("CloseButton"));
    EXPECT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_TRUE(fx.Form().Closed());
}

// ---- objects without a picture ----------------------------------------------------------------

TEST(PicturelessObjects, NamesObjectsWithoutAPictureAndStatesSetUpWithoutOne)
{
    testsupport::ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("pic.png"));
    m.Window()->SetParametrsStruct(ImageState(QStringLiteral("pic.png")));
    // Left out whole: a user button, the tool bar, a bar without a picture.
    const QString user = m.CreateObject(eiUserButton, QStringLiteral("sPush"));
    m.CreateObject(eiToolBarButtons, QString());
    m.CreateObject(eiStatusBarBG, QString());
    // Kept whole: a close button with its picture.
    const QString close = m.CreateObject(eiCloseButton, QString());
    m.CloseButtons()->SetParametrsStruct(close, 1, ImageState(QStringLiteral("pic.png")));
    // Cut: a state given a method, margins and an alpha but no file.
    const QString cut = m.CreateObject(eiCloseButton, QString());
    m.CloseButtons()->SetParametrsStruct(cut, 1, ImageState(QStringLiteral("pic.png")));
    TParametrs noFile = ImageState(QStringLiteral("none.png"), QStringLiteral("TileBoth"), 200);
    noFile.L = 3;
    m.CloseButtons()->SetParametrsStruct(cut, 3, noFile);
    // An empty file name is no picture either, whatever else the state holds.
    TParametrs emptyName = EmptyParametrs;
    emptyName.FileName.clear();
    m.CloseButtons()->SetParametrsStruct(cut, 2, emptyName);

    QStringList found;
    for (const TPicturelessObject &object : PicturelessObjects(m)) {
        QStringList states;
        for (const int state : object.States)
            states << QString::number(state);
        found << object.Name + (object.Whole() ? QString() : u' ' + states.join(u','));
    }
    EXPECT_EQ(found,
              (QStringList { QStringLiteral("StatusBarBG"),
                             QStringLiteral("ToolBarButtons"),
                             cut + QStringLiteral(" 2,3"),
                             user }));

    // What the list names is what the save leaves out.
    const QString file = fx.Path(QStringLiteral("Out/Skin.msf"));
    QDir().mkpath(fx.Path(QStringLiteral("Out")));
    m.SaveSkin(file, true);
    const QString text = testsupport::ReadSkinFile(file).join(u'\n');
    for (const QString &gone : { user, QStringLiteral("StatusBar"), QStringLiteral("ToolBar") })
        EXPECT_FALSE(text.contains(gone)) << gone.toStdString();
    EXPECT_TRUE(text.contains(close));
}

TEST(PicturelessObjects, AWindowWithoutAPictureAndUntouchedStatesAreNoLoss)
{
    testsupport::ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), QStringLiteral("pic.png"));
    const QString close = m.CreateObject(eiCloseButton, QString());
    m.CloseButtons()->SetParametrsStruct(close, 1, ImageState(QStringLiteral("pic.png")));
    EXPECT_TRUE(PicturelessObjects(m).isEmpty());
    // The window's one state set up without a file is named.
    m.Window()->SetParametrsStruct(
        ImageState(QStringLiteral("none.png"), QStringLiteral("TileVert")));
    const QList<TPicturelessObject> found = PicturelessObjects(m);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().Name, QStringLiteral("Window"));
    EXPECT_EQ(found.first().States, QList<int> { 1 });
}

TEST(UiKeepWork, TheCheckBeforeSavingNamesObjectsWithoutAPicture)
{
    for (const int answer : { int(mrNo), int(mrYes) }) {
        SCOPED_TRACE(answer);
        MainFormFixture fx;
        NewSkinWithBareCloseButton(fx);
        fx.Click(QStringLiteral("NextButton"));
        fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
        SetText(fx, "SaveSkinName", QStringLiteral("Bare"));
        fx.Boxes().Answer({ answer, mrCancel }); // the check; then the question after saving
        fx.Click(QStringLiteral("SaveButton"));

        const auto check = fx.Boxes().Calls().first();
        EXPECT_EQ(check.Captions, (QStringList { MsgSaveAnyway, MsgCancel }));
        EXPECT_EQ(check.Type, mtWarning);
        const QStringList lines = check.Message.split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.at(0), MsgPicturelessObjects);
        EXPECT_EQ(lines.at(1), QStringLiteral("BTNClose1"));
        EXPECT_EQ(QFile::exists(fx.Path("Bare.msf")), answer == mrYes);
        EXPECT_EQ(fx.Form().CurrentPageName(), QStringLiteral("SavePage"));
        if (answer == mrYes)
            EXPECT_FALSE(testsupport::ReadSkinFile(fx.Path("Bare.msf"))
                             .join(u'\n')
                             .contains(QStringLiteral("Close")));
    }
}

TEST(UiKeepWork, TheObjectTreeMarksObjectsWithoutAPictureUntilTheyHaveOne)
{
    MainFormFixture fx;
    NewSkinWithBareCloseButton(fx);
    TModernSkinManager &m = *fx.Form().ModernManager();
    QTreeWidgetItem *node = TreeNode(fx, QStringLiteral("BTNClose1"));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(WaitFor([&] { return TPicturelessMarks::Marked(node); }));
    EXPECT_EQ(node->toolTip(0), MsgPicturelessHint);
    EXPECT_NE(node->foreground(0), QBrush());
    // The window has its picture: its node, the tree's root, is not marked.
    EXPECT_FALSE(TPicturelessMarks::Marked(
        fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"))->topLevelItem(0)));

    // A picture through the skin's stack, as the stretch dialog gives it.
    WriteImage(m.QelWorkDir(), QStringLiteral("close.png"));
    PushSkinCommand(
        m.UndoStack(),
        new TModernObjectCommand(
            m, QStringLiteral("BTNClose1"), &MsgCommandPosition, [](TModernSkinManager &skin) {
                skin.CloseButtons()->SetParametrsStruct(
                    QStringLiteral("BTNClose1"), 1, ImageState(QStringLiteral("close.png")));
            }));
    node = TreeNode(fx, QStringLiteral("BTNClose1"));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !TPicturelessMarks::Marked(node); }));
    EXPECT_TRUE(node->toolTip(0).isEmpty());
    EXPECT_EQ(node->foreground(0), QBrush());

    // Undone, the mark comes back.
    fx.Click(QStringLiteral("UndoButton"));
    node = TreeNode(fx, QStringLiteral("BTNClose1"));
    EXPECT_TRUE(WaitFor([&] { return TPicturelessMarks::Marked(node); }));
}

// ---- the save page saves where it shows -------------------------------------------------------

TEST(UiKeepWork, ATypedFolderThatIsMissingIsCreatedAfterAsking)
{
    for (const int answer : { int(mrNo), int(mrCancel), int(mrYes) }) {
        SCOPED_TRACE(answer);
        MainFormFixture fx;
        NewModernSkinOnSavePage(fx);
        fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
        SetText(fx, "SaveSkinName", QStringLiteral("New"));
        // Typed without Enter: the save still goes where the box shows.
        TypeFolder(fx, fx.Path("made/deeper"));
        fx.Boxes().Answer({ answer, mrCancel }); // create?; then the question after saving
        fx.Click(QStringLiteral("SaveButton"));

        const auto ask = fx.Boxes().Calls().first();
        EXPECT_TRUE(ask.Message.startsWith(MsgCreateFolderQuestion));
        EXPECT_TRUE(ask.Message.contains(QDir::toNativeSeparators(fx.Path("made/deeper"))));
        EXPECT_EQ(QFileInfo(fx.Path("made/deeper")).isDir(), answer == mrYes);
        EXPECT_EQ(QFile::exists(fx.Path("made/deeper/New.msf")), answer == mrYes);
        // Never the folder chosen before.
        EXPECT_FALSE(QFile::exists(fx.Path("New.msf")));
        EXPECT_EQ(fx.Form().SavePageWidget()->SelectedFolder(), fx.Path("made/deeper"));
        EXPECT_FALSE(fx.Form().Closed());
    }
}

TEST(UiKeepWork, AFileInPlaceOfTheFolderIsReported)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    QFile blocker(fx.Path("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TypeFolder(fx, fx.Path("plain/inside"));
    fx.Boxes().Answer(mrYes);
    fx.Click(QStringLiteral("SaveButton"));
    ASSERT_EQ(fx.Boxes().Calls().size(), 2);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgCannotCreateFolder));
    EXPECT_FALSE(fx.Form().Closed());
}

TEST(UiKeepWork, AFileNameIsANameNeverAPath)
{
    for (const QString &name : { QStringLiteral("sub/dir/../../../escaped"),
                                 QStringLiteral("..\\escaped"),
                                 QStringLiteral(".."),
                                 QStringLiteral("."),
                                 QStringLiteral("C:escaped") }) {
        SCOPED_TRACE(name.toStdString());
        MainFormFixture fx;
        NewModernSkinOnSavePage(fx);
        QDir().mkpath(fx.Path("out/sub/dir"));
        fx.Form().SavePageWidget()->SetFolder(fx.Path("out"));
        SetText(fx, "SaveSkinName", name);
        fx.Boxes().Answer(mrNo);
        fx.Click(QStringLiteral("SaveButton"));
        ASSERT_EQ(fx.Boxes().Calls().size(), 1);
        EXPECT_EQ(fx.Boxes().Last().Type, mtError);
        EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgSaveNameNotAName));
        EXPECT_TRUE(FilesIn(fx.Path("")).isEmpty());
        EXPECT_TRUE(FilesIn(fx.Path("out")).isEmpty());
        EXPECT_FALSE(fx.Form().Closed());
        EXPECT_EQ(FilesIn(fx.WorkDir()), QStringList { "win.png" });
    }
}

TEST(UiKeepWork, TheTreeThePathBoxAndTheSaveAgree)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    fx.Form().show();
    auto *tree = fx.Find<QTreeView>(QStringLiteral("ShellTreeView1"));
    auto *box = fx.Find<QComboBox>(QStringLiteral("sShellComboBox1"));
    TSavePage &page = *fx.Form().SavePageWidget();
    QDir().mkpath(fx.Path("one"));
    QDir().mkpath(fx.Path("two"));
    const auto treeShows = [&](const QString &folder) {
        const QModelIndex current = tree->currentIndex();
        return current.isValid() && tree->selectionModel()->isSelected(current)
            && QDir::cleanPath(current.data(QFileSystemModel::FilePathRole).toString())
            == QDir::cleanPath(folder);
    };

    page.SetFolder(fx.Path("one"));
    ASSERT_TRUE(WaitFor([&] { return treeShows(fx.Path("one")); }));

    // A folder that is not there: the box shows it, no tree row stays lit.
    box->lineEdit()->setText(fx.Path("missing"));
    emit box->lineEdit()->returnPressed();
    EXPECT_EQ(page.SelectedFolder(), fx.Path("missing"));
    EXPECT_FALSE(tree->selectionModel()->hasSelection());

    // A folder that is there: the tree lights it.
    box->lineEdit()->setText(fx.Path("two"));
    emit box->lineEdit()->returnPressed();
    EXPECT_EQ(page.SelectedFolder(), fx.Path("two"));
    EXPECT_TRUE(WaitFor([&] { return treeShows(fx.Path("two")); }));

    // A click in the tree puts its folder into the box and the save.
    auto *model = static_cast<QFileSystemModel *>(tree->model());
    tree->setCurrentIndex(model->index(fx.Path("one")));
    EXPECT_EQ(page.SelectedFolder(), fx.Path("one"));
    EXPECT_EQ(QDir::fromNativeSeparators(box->currentText()), fx.Path("one"));

    // A relative path is taken from the folder shown.
    box->lineEdit()->setText(QStringLiteral("../two"));
    emit box->lineEdit()->returnPressed();
    EXPECT_EQ(page.SelectedFolder(), fx.Path("two"));
}

TEST(UiKeepWork, EscapeOnTheQuestionAfterSavingKeepsTheSavePage)
{
    MainFormFixture fx;
    NewModernSkinOnSavePage(fx);
    fx.Form().show();
    fx.Form().SavePageWidget()->SetFolder(fx.Path(""));
    SetText(fx, "SaveSkinName", QStringLiteral("Esc"));
    QString asked;
    {
        RealBoxes boxes(fx);
        WhenBoxOpens([&](QMessageBox *box) {
            asked = box->text();
            PressEscape(box);
        });
        fx.Click(QStringLiteral("SaveButton"));
    }
    EXPECT_EQ(asked, MsgSkinSavedCreatePreview);
    EXPECT_TRUE(QFile::exists(fx.Path("Esc.msf")));
    EXPECT_FALSE(fx.Form().Closed());
    EXPECT_EQ(fx.Form().CurrentPageName(), QStringLiteral("SavePage"));
}

TEST(UiKeepWork, EscapeLeavesAQuestionUnanswered)
{
    TQtMessageBoxes boxes;
    WhenBoxOpens([](QMessageBox *box) { PressEscape(box); });
    EXPECT_EQ(boxes.Ask(QStringLiteral("Exit?"), mtConfirmation, mbYes | mbNo, { "Add", "Exit" }),
              mrCancel);
    WhenBoxOpens([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(boxes.Ask(QStringLiteral("Exit?"), mtConfirmation, mbYes | mbNo, { "Add", "Exit" }),
              mrNo);
}

// A box wraps long lines at spaces only: a name or a path is never broken
// after one of its punctuation marks.
TEST(UiKeepWork, ABoxKeepsNamesAndPathsWhole)
{
    const QString message
        = QStringLiteral("Line 111: The selector names a glyph that no line defines: $$EventArea "
                         "/tmp/out/new Tool-Bar end.");
    TQtMessageBoxes boxes;
    QString shown;
    WhenBoxOpens([&](QMessageBox *box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.Show(QStringLiteral("Check"), message, mtWarning);
    const QChar joiner(0x2060);
    EXPECT_TRUE(shown.contains(QStringLiteral("$") + joiner + QStringLiteral("$")));
    EXPECT_TRUE(shown.contains(QStringLiteral("/") + joiner + QStringLiteral("out")));
    EXPECT_TRUE(shown.contains(QStringLiteral("-") + joiner + QStringLiteral("Bar")));
    // Before a space or at the end nothing is added; the text reads the same.
    EXPECT_FALSE(shown.contains(QStringLiteral(":") + joiner));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("end.")));
    EXPECT_EQ(QString(shown).remove(joiner), message);
}

// ---- the keyboard back after a dialog -----------------------------------------------------------

TEST(UiKeepWork, AfterAModalDialogTheMainWindowIsActiveAgain)
{
    MainFormFixture fx;
    fx.Start();
    OfferPreview = false;
    ChooseSkin(fx, "ModernContactList1");
    TMainForm &form = fx.Form();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &form; }));

    // A dialog without a parent: nothing in the toolkit leads back here.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Stray"));
    QTimer::singleShot(50, &dialog, [&dialog] { dialog.accept(); });
    dialog.exec();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &form; }));

    // The same after a box of the program's own, over the window: the
    // window's shortcuts (Ctrl+Z) work without a click.
    TQtMessageBoxes boxes;
    WhenBoxOpens([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    boxes.Show(QStringLiteral("Note"), QStringLiteral("Text"), mtInformation);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &form; }));
}
