// The main window's wizard driven offscreen: pages, bar buttons, creating,
// loading and discarding skins, the preview offer and the command line.

#include "MainFormFixture.h"
#include "TestFiles.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/Browser.h"
#include "ui/ModernEditorPage.h"
#include "ui/OptionsForm.h"
#include "ui/SavePage.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using testsupport::FilesIn;
using testsupport::MainFormFixture;

namespace {

// The fifteen static-element boxes. Each name is CheckBox_ followed by the name of the object the
// box creates; the discard test relies on this when it drops the nine-letter prefix.
const QStringList StaticBoxNames{
    "CheckBox_StatusBarBG",  "CheckBox_FrameBG",        "CheckBox_EventAreaBG",
    "CheckBox_ToolBarBG",    "CheckBox_ToolBarButtons", "CheckBox_ViewModeBG",
    "CheckBox_ViewModeCurrent", "CheckBox_ViewModeSetup", "CheckBox_ViewModeReset",
    "CheckBox_ScrollBarBTNup", "CheckBox_ScrollBar",    "CheckBox_ScrollBarTUMB",
    "CheckBox_ScrollBarBTNdown", "CheckBox_CLBackground", "CheckBox_SelectedObject"};

// The texts of the children of tree group `group`.
QStringList GroupChildren(QTreeWidget *tree, int group)
{
    QStringList names;
    // group indexes the children of the tree's first top-level item. An index outside that item's
    // child count makes child() return null.
    QTreeWidgetItem *node = tree->topLevelItem(0)->child(group);
    for (int k = 0; k < node->childCount(); ++k)
        names << node->child(k)->text(0);
    return names;
}

QStringList TickedBoxes(MainFormFixture &fx)
{
    // The ticked names are collected in the order of StaticBoxNames, so expected lists must follow
    // that order.
    QStringList ticked;
    for (const QString &name : StaticBoxNames) {
        if (fx.Find<QCheckBox>(name)->isChecked())
            ticked << name;
    }
    return ticked;
}

void ChooseModernSkin(MainFormFixture &fx)
{
    fx.Click(QStringLiteral("CreateSkinButton"));
    // The action is triggered directly after the create button opens its menu, the same as
    // choosing the entry.
    fx.Find<QAction>(QStringLiteral("ModernContactList1"))->trigger();
}

void ChooseTipperSkin(MainFormFixture &fx)
{
    fx.Click(QStringLiteral("CreateSkinButton"));
    fx.Find<QAction>(QStringLiteral("ipperYM1"))->trigger();
}

// Which of the bar's page-dependent controls are shown.
QStringList ShownBarControls(MainFormFixture &fx)
{
    QStringList shown;
    // The names are listed in this fixed order whichever of them show, so the expected lists in
    // the tests follow it.
    for (const char *name : {"SaveSkinName", "SaveSkinFileNameLabel", "LoadSkinButton",
                             "CreateSkinButton", "SaveButton", "ReturnButton", "NextButton"}) {
        if (fx.Shown(QLatin1String(name)))
            shown << QLatin1String(name);
    }
    return shown;
}

} // namespace

TEST(UiWizard, StartsOnTheWelcomePageWithCreateAndLoad)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavrelle"));
    EXPECT_EQ(form.size(), QSize(777, 540));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("WelcomPage"));
    EXPECT_EQ(ShownBarControls(fx), (QStringList{"LoadSkinButton", "CreateSkinButton"}));
    for (const char *always : {"BugButton", "SettingsButton", "AboutButton", "StatusLabel",
                               "CloseButton"})
        EXPECT_TRUE(fx.Shown(QLatin1String(always))) << always;
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("StatusLabel"))->text(), MsgStepSkinCreation);
    // No language file is copied here, so the create button shows its tooltip in the built-in
    // language.
    EXPECT_EQ(fx.Find<QWidget>(QStringLiteral("CreateSkinButton"))->toolTip(),
              QStringLiteral("Создать!"));
    // The start leaves an empty work folder and the default margins.
    EXPECT_TRUE(QDir(fx.WorkDir()).exists());
    EXPECT_EQ(form.ModernManager()->TopFreeSpace(), 20);
    EXPECT_EQ(form.ModernManager()->LeftFreeSpace(), 5);
}

TEST(UiWizard, StartEmptiesAWorkFolderLeftByAnEarlierRun)
{
    MainFormFixture fx;
    // A subfolder with a file in the work folder before Start plays the part of an earlier run's
    // leftovers.
    QDir().mkpath(fx.WorkDir() + "Old");
    QFile old(fx.WorkDir() + "Old/left.png");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    fx.Start();
    EXPECT_TRUE(QDir(fx.WorkDir()).exists());
    // Start keeps the work folder itself but removes everything inside it.
    EXPECT_TRUE(QDir(fx.WorkDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fx.WorkRoot() + "Old"));
}

// Each running editor owns a folder of its own: a second one started on the
// same root leaves the first one's working copies alone, and the folder of
// an editor that is gone is cleaned at the next start.
TEST(UiWizard, ASecondEditorNeverTouchesTheFirstOnesWorkFolder)
{
    MainFormFixture first;
    first.Start();
    const QString firstFolder = first.WorkDir();
    // The first editor's folder lies below the shared work root, where other editors also create
    // their own folders.
    ASSERT_TRUE(firstFolder.startsWith(first.WorkRoot()));
    QFile image(firstFolder + "copy.png");
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();

    TMainFormOptions options;
    options.ProgramDir = first.ProgramDir();
    options.SettingsFile = first.SettingsFile();
    // The second form gets the same program folder, settings file and work root as the first, so
    // both compete for the same root.
    options.WorkDir = first.WorkRoot();
    options.StartMemoryTrim = false;
    {
        // The second form lives only inside the braces, so the check after the block also covers
        // what its destruction does.
        TMainForm second(options);
        EXPECT_NE(second.WorkFolder(), firstFolder);
        EXPECT_TRUE(QFileInfo::exists(firstFolder + "copy.png"));
    }
    EXPECT_TRUE(QFileInfo::exists(firstFolder + "copy.png"));

    // A folder whose editor died: its lock names a process that is gone.
    const QString orphan = first.WorkRoot() + "editor-orphan";
    QDir().mkpath(orphan);
    {
        // QLockFile writes the holder's process id on the lock file's first line.
        QLockFile lock(orphan + ".lock");
        ASSERT_TRUE(lock.tryLock(0));
        QByteArray owner = testsupport::ReadFileBytes(orphan + ".lock");
        // Everything before the first newline, the process id, is replaced with 999999999 so the
        // lock names a process that does not run.
        owner.replace(0, owner.indexOf('\n'), "999999999");
        // Unlocking removes the lock file, so the edited contents are written back afterwards to
        // leave a stale lock behind.
        lock.unlock();
        testsupport::WriteFileBytes(orphan + ".lock", owner);
    }
    {
        TMainForm third(options);
        // The third form removes the orphan folder while the first editor's copy, guarded by its
        // live lock, stays.
        EXPECT_FALSE(QFileInfo::exists(orphan));
        EXPECT_TRUE(QFileInfo::exists(firstFolder + "copy.png"));
    }
}

TEST(UiWizard, CreatingAContactListSkinReachesTheSavePageWithoutAQuestion)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    // With the offer off, Next goes straight to the save page with no box. The flag is not set
    // back in this test.
    OfferPreview = false;
    ChooseModernSkin(fx);
    EXPECT_TRUE(form.Wizard().IsNewSkin);
    EXPECT_EQ(form.Wizard().SkinKind, QStringLiteral("Modern Contact List"));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("DevPage"));
    EXPECT_EQ(ShownBarControls(fx), (QStringList{"ReturnButton", "NextButton"}));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("StatusLabel"))->text(), MsgStepDesignCreation);

    fx.Click(QStringLiteral("NextButton"));
    // No box at all, so neither the preview question nor any other question was asked.
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("SavePage"));
    EXPECT_EQ(ShownBarControls(fx),
              (QStringList{"SaveSkinName", "SaveSkinFileNameLabel", "SaveButton", "ReturnButton"}));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("StatusLabel"))->text(), MsgStepSkinSaving);
    EXPECT_TRUE(fx.Shown(QStringLiteral("Edit1")));
    EXPECT_TRUE(fx.Shown(QStringLiteral("SkinInfoButton")));
    // No preview name, because no capture was made.
    EXPECT_TRUE(form.ModernManager()->SkinPreview().isEmpty());

    fx.Click(QStringLiteral("ReturnButton"));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("DevPage"));
}

TEST(UiWizard, ThePreviewOfferCapturesTheContactListPreview)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    ChooseModernSkin(fx);
    fx.Boxes().Answer(mrYes);
    fx.Click(QStringLiteral("NextButton"));

    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgCreatePreviewQuestion);
    // The offer is a two-button question with Yes and No captions, and Yes is the answer scripted
    // above.
    EXPECT_EQ(fx.Boxes().Last().Captions, (QStringList{MsgYes, MsgNo}));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("SavePage"));
    TModernSkinManager &manager = *form.ModernManager();
    EXPECT_EQ(manager.SkinPreview(), QStringLiteral("preview.png"));
    // The capture is written as preview.png inside the manager's work folder, and the manager
    // keeps both the bare name and the full path.
    EXPECT_EQ(manager.SkinPreViewImage(), manager.QelWorkDir() + "preview.png");
    QImage preview(manager.QelWorkDir() + "preview.png");
    // The contact-list preview is captured at 230 x 460; the tooltip preview below is 400 x 250.
    EXPECT_EQ(preview.size(), QSize(230, 460));
}

TEST(UiWizard, AnsweringNoToThePreviewOfferCapturesNothing)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    ChooseTipperSkin(fx);
    fx.Boxes().Answer(mrNo);
    fx.Click(QStringLiteral("NextButton"));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("SavePage"));
    EXPECT_TRUE(form.TipperManager()->Preview().isEmpty());
    // Answering No writes no preview file into the work folder.
    EXPECT_FALSE(QFile::exists(fx.WorkDir() + "preview.png"));
}

TEST(UiWizard, ThePreviewOfferCapturesTheTooltipPreview)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    ChooseTipperSkin(fx);
    fx.Boxes().Answer(mrYes);
    fx.Click(QStringLiteral("NextButton"));
    EXPECT_EQ(form.TipperManager()->Preview(), QStringLiteral("preview.png"));
    EXPECT_EQ(QImage(fx.WorkDir() + "preview.png").size(), QSize(400, 250));
}

TEST(UiWizard, ReturnOnTheSavePageOfATooltipSkinLeadsToTheTooltipEditor)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    OfferPreview = false;
    ChooseTipperSkin(fx);
    fx.Click(QStringLiteral("NextButton"));
    // The tooltip save page hides the contact-list name and resource-folder fields but keeps the
    // author field. The description group then spans a width of 748.
    EXPECT_FALSE(fx.Shown(QStringLiteral("Edit1")));
    EXPECT_FALSE(fx.Shown(QStringLiteral("SkinFolderPach")));
    EXPECT_TRUE(fx.Shown(QStringLiteral("Edit3")));
    EXPECT_EQ(fx.Find<QWidget>(QStringLiteral("DescriptionGroupBox"))->width(), 748);
    fx.Click(QStringLiteral("ReturnButton"));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("TipperDev"));
}

TEST(UiWizard, LoadingAContactListSkinFillsTreeBoxesMarginsAndDescription)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
    TMainForm &form = fx.Start();
    // The scripted dialog answers with the skin's path, so the load button opens that file.
    fx.Dialogs().Answer(skin);
    fx.Click(QStringLiteral("LoadSkinButton"));

    // The filter is a single string of description and pattern pairs separated by bars,
    // contact-list skins first, then tooltip skins.
    EXPECT_EQ(fx.Dialogs().Filters(),
              QStringList{MsgFilterModernSkin + QStringLiteral("|*.msf|") + MsgFilterTipperSkin
                          + QStringLiteral("|*.tsf")});
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("DevPage"));
    EXPECT_FALSE(form.Wizard().IsNewSkin);
    // Loading is false again once the load is done, so later box clicks act as user edits.
    EXPECT_FALSE(form.Wizard().Loading);
    auto *tree = fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"));
    // The root has 17 groups. Group 0 holds the close buttons, 14 the toolbar background, 15 the
    // scroll-bar parts, and 16 holds a single entry.
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 17);
    EXPECT_EQ(GroupChildren(tree, 0), (QStringList{"BTNClose1", "BTNClose2"}));
    EXPECT_EQ(GroupChildren(tree, 14), QStringList{"ToolBarBG"});
    EXPECT_EQ(GroupChildren(tree, 15), QStringList{"ScrollBarBTNup"});
    EXPECT_EQ(GroupChildren(tree, 16).size(), 1);
    EXPECT_EQ(TickedBoxes(fx), (QStringList{"CheckBox_ToolBarBG", "CheckBox_ScrollBarBTNup"}));
    // Ticking the boxes while loading created nothing twice.
    EXPECT_TRUE(form.ModernManager()->ExistsObject(QStringLiteral("ToolBarBG")));
    EXPECT_FALSE(form.ModernManager()->ExistsObject(QStringLiteral("StatusBarBG")));
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("ObjectName"))->text(), QStringLiteral("Window"));

    // The spin boxes show the margins read from the file, 7, 22, 6 and 9, instead of the defaults
    // 5, 20, 5 and 5.
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("LeftFreeSpace"))->value(), 7);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("TopFreeSpace"))->value(), 22);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("RightFreeSpace"))->value(), 6);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("BottomFreeSpace"))->value(), 9);

    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit1"))->text(), QStringLiteral("Blue"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("Night"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit3"))->text(), QStringLiteral("Ann"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit4"))->text(),
              QStringLiteral("ann@example.org"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit5"))->text(),
              QStringLiteral("example.org/blue"));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("SkinFolderPach"))->text(),
              QStringLiteral("BlueRes"));
    EXPECT_EQ(fx.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
              QStringLiteral("A blue skin."));
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("SaveSkinName"))->text(), QStringLiteral("Blue"));
    // The save page starts beside the loaded file.
    EXPECT_EQ(form.SavePageWidget()->SelectedFolder(), fx.Path("Skins"));
}

TEST(UiWizard, ASkinWithoutItsResourceFolderKeepsTheWelcomePage)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
    QDir(fx.Path("Skins/BlueRes")).removeRecursively();
    TMainForm &form = fx.Start();
    // The load fails, the wizard stays on the welcome page and Loading is reset even on failure.
    // The empty group 0 shows that nothing was half loaded into the tree.
    EXPECT_FALSE(form.ModernLoadSkin(skin));
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("WelcomPage"));
    EXPECT_FALSE(form.Wizard().Loading);
    EXPECT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_TRUE(GroupChildren(fx.Find<QTreeWidget>(QStringLiteral("ObjectTree")), 0).isEmpty());
}

TEST(UiWizard, ReturnOnTheEditorDiscardsALoadedSkin)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleModernSkin(fx.Path("Skins"));
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.ModernLoadSkin(skin));
    // Loading copies the skin's images into the manager's work folder, so there is something for
    // Return to discard.
    ASSERT_FALSE(FilesIn(form.ModernManager()->QelWorkDir()).isEmpty());

    fx.Click(QStringLiteral("ReturnButton"));

    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("WelcomPage"));
    TModernSkinManager &manager = *form.ModernManager();
    for (const QString &box : StaticBoxNames)
        EXPECT_FALSE(manager.ExistsObject(box.mid(9))) << box.toStdString();
    EXPECT_TRUE(TickedBoxes(fx).isEmpty());
    for (TModernButtonsList *family : manager.Families())
        EXPECT_TRUE(family->Element().isEmpty()) << family->Name().toStdString();
    EXPECT_TRUE(manager.CL()->Elements().isEmpty());
    // The window's image falls back to none.png, and the margins fall back to 5, 20, 5 and 5, the
    // values a new skin starts with.
    EXPECT_EQ(manager.Window()->GetParametrsStruct().FileName, QStringLiteral("none.png"));
    EXPECT_EQ(manager.LeftFreeSpace(), 5);
    EXPECT_EQ(manager.TopFreeSpace(), 20);
    EXPECT_EQ(manager.RightFreeSpace(), 5);
    EXPECT_EQ(manager.BottomFreeSpace(), 5);
    auto *tree = fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 17);
    // Every one of the 17 groups must be empty, not only those the loaded skin used.
    for (int group = 0; group < 17; ++group)
        EXPECT_TRUE(GroupChildren(tree, group).isEmpty()) << group;
    EXPECT_TRUE(QDir(fx.WorkDir()).exists());
    EXPECT_TRUE(QDir(fx.WorkDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The next skin works in the emptied work folder itself.
    EXPECT_EQ(manager.QelWorkDir(), fx.WorkDir());
    // The description fields keep their texts.
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit1"))->text(), QStringLiteral("Blue"));
}

TEST(UiWizard, ReturnOnTheTooltipEditorStartsAFreshTooltipSkin)
{
    MainFormFixture fx;
    const QString skin = testsupport::WriteSampleTipperSkin(fx.Path("Tips"));
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.TipperLoadSkin(skin));
    // Values read from the tooltip skin file: padding 4, sidebar 30, opacity 60. After Return the
    // manager and spins show the new skin's 0, 100 and 40 instead.
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("sSpinEdit2"))->value(), 4);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("sSpinEdit6"))->value(), 30);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("sSpinEdit10"))->value(), 60);
    EXPECT_EQ(fx.Find<QLineEdit>(QStringLiteral("Edit3"))->text(), QStringLiteral("Bob"));

    fx.Click(QStringLiteral("ReturnButton"));

    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("WelcomPage"));
    ASSERT_NE(form.TipperManager(), nullptr);
    EXPECT_EQ(form.TipperManager()->GeneralPadding(), 0);
    EXPECT_EQ(form.TipperManager()->Opacity(), 100);
    EXPECT_EQ(fx.Find<QSpinBox>(QStringLiteral("sSpinEdit6"))->value(), 40);
    // Discarding the tooltip skin also empties the work folder.
    EXPECT_TRUE(QDir(fx.WorkDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(UiWizard, StaticElementBoxesCreateAndDestroyTheirObjects)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    ChooseModernSkin(fx);
    auto *thumb = fx.Find<QCheckBox>(QStringLiteral("CheckBox_ScrollBarTUMB"));
    // A click ticks the box, creates the object, adds it to group 15 and selects it in the tree.
    thumb->click();
    EXPECT_TRUE(thumb->isChecked());
    EXPECT_TRUE(form.ModernManager()->ExistsObject(QStringLiteral("ScrollBarTUMB")));
    auto *tree = fx.Find<QTreeWidget>(QStringLiteral("ObjectTree"));
    EXPECT_EQ(GroupChildren(tree, 15), QStringList{"ScrollBarTUMB"});
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("ScrollBarTUMB"));

    // The second click removes the object and its row, and the selection falls back to the window
    // object.
    thumb->click();
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_FALSE(form.ModernManager()->ExistsObject(QStringLiteral("ScrollBarTUMB")));
    EXPECT_TRUE(GroupChildren(tree, 15).isEmpty());
    EXPECT_EQ(fx.Find<QLabel>(QStringLiteral("ObjectName"))->text(), QStringLiteral("Window"));
}

TEST(UiWizard, MarginSpinsWriteThroughToTheManager)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    // setValue emits valueChanged, so the manager takes the margin at once, with no save step in
    // between.
    fx.Find<QSpinBox>(QStringLiteral("TopFreeSpace"))->setValue(33);
    fx.Find<QSpinBox>(QStringLiteral("RightFreeSpace"))->setValue(12);
    EXPECT_EQ(form.ModernManager()->TopFreeSpace(), 33);
    EXPECT_EQ(form.ModernManager()->RightFreeSpace(), 12);
}

TEST(UiWizard, TooltipSpinsWriteThroughToTheManager)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    const struct
    {
        const char *Spin;
        int Value;
        // Captureless lambdas convert to plain function pointers, which lets one table hold a
        // getter for each spin box. Opacity is read through int() so that it fits the same
        // signature.
        int (*Read)(const TTypperSkinManager &);
    } cases[] = {
        {"sSpinEdit2", 11, [](const TTypperSkinManager &m) { return m.GeneralPadding(); }},
        {"sSpinEdit3", 12, [](const TTypperSkinManager &m) { return m.TitleIndent(); }},
        {"sSpinEdit4", 13, [](const TTypperSkinManager &m) { return m.TextIndent(); }},
        {"sSpinEdit5", 14, [](const TTypperSkinManager &m) { return m.ValueIndent(); }},
        {"sSpinEdit6", 55, [](const TTypperSkinManager &m) { return m.GetSidebarWidth(); }},
        {"sSpinEdit7", 6, [](const TTypperSkinManager &m) { return m.OuterAvatarPadding(); }},
        {"sSpinEdit8", 7, [](const TTypperSkinManager &m) { return m.InnerAvatarPadding(); }},
        {"sSpinEdit9", 8, [](const TTypperSkinManager &m) { return m.TextPadding(); }},
        {"sSpinEdit10", 70, [](const TTypperSkinManager &m) { return int(m.Opacity()); }},
    };
    for (const auto &c : cases) {
        fx.Find<QSpinBox>(QLatin1String(c.Spin))->setValue(c.Value);
        EXPECT_EQ(c.Read(*form.TipperManager()), c.Value) << c.Spin;
    }
}

TEST(UiWizard, ACommandLineFileOpensByItsExtension)
{
    // Each file holds a readable skin of the kind its name suggests, so only
    // the extension decides whether it opens.
    const struct
    {
        const char *Name;
        bool Tooltip;
        const char *Page;
    } cases[] = {
        {"Blue.MsF", false, "DevPage"},
        {"Tip.Tsf", true, "TipperDev"},
        {"Blue.msf.bak", false, "WelcomPage"},
        {"Blue", false, "WelcomPage"},
    };
    // Each case has its own fixture and folder, so a file opened in one case cannot affect the
    // next.
    for (const auto &c : cases) {
        MainFormFixture fx;
        const QString source = c.Tooltip
                                   ? testsupport::WriteSampleTipperSkin(fx.Path("Source"))
                                   : testsupport::WriteSampleModernSkin(fx.Path("Source"));
        const QString named = fx.Path("Source/") + QLatin1String(c.Name);
        // The sample is copied under the case's name unless the paths already match; QFile::copy
        // fails if the target exists.
        if (named != source)
            ASSERT_TRUE(QFile::copy(source, named));
        TMainForm &form = fx.Start();
        // The extension is compared without regard to case: .MsF and .Tsf open their editors,
        // while .msf.bak and a name with no extension stay on the welcome page.
        form.OpenSkinFile(named);
        EXPECT_EQ(form.CurrentPageName(), QLatin1String(c.Page)) << c.Name;
    }
}

TEST(UiWizard, TheBugButtonOpensTheSupportForum)
{
    MainFormFixture fx;
    fx.Start();
    fx.Click(QStringLiteral("BugButton"));
    // The fixture's browser records each address it is asked to open; exactly one, the support
    // address, is expected.
    EXPECT_EQ(fx.Browser().Opened(), QStringList{SupportAddress()});
}

TEST(UiWizard, CloseWritesTheSettingsFile)
{
    MainFormFixture fx;
    fx.Start();
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());

    // With no browser the address shows, to be opened by hand.
    fx.Browser().RefuseAll();
    // With every browser call refused, one box shows the no-browser message and, on the next line,
    // the address to open by hand.
    fx.Click(QStringLiteral("BugButton"));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgNoBrowser + u'\n' + SupportAddress());
    fx.Click(QStringLiteral("CloseButton"));
    EXPECT_TRUE(fx.Form().Closed());
    // After closing, the form holds no contact-list manager. The settings written on close carry
    // the defaults checked below.
    EXPECT_EQ(fx.Form().ModernManager(), nullptr);
    const TProgramSettings written = ReadProgramSettings(fx.SettingsFile());
    EXPECT_TRUE(QFile::exists(fx.SettingsFile()));
    EXPECT_EQ(written.SkinName, QStringLiteral("Standart QEL"));
    EXPECT_TRUE(written.QCPV);
    EXPECT_EQ(written.AvatarSize, 64);
}

// A first start speaks the system's language: English on an English system,
// with the welcome text naming the two start buttons as they show.
TEST(UiWizard, AFirstStartSpeaksTheSystemsLanguageAndNamesTheStartButtons)
{
    const struct
    {
        const char *System;
        QString Language;
        QString Welcome;
        QString Create;
        QString Load;
        QString MenuEntry;
    } cases[] = {
        { "en-US",
          u"English"_s,
          u"Welcome to Tavrelle!"_s,
          u"Create!"_s,
          u"Load!"_s,
          u"Modern Contact List Skin"_s },
        { "ru-RU",
          u"Русский"_s,
          u"Добро пожаловать в Tavrelle!"_s,
          u"Создать!"_s,
          u"Загрузить!"_s,
          u"Скин Modern Contact List"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.System);
        // The system languages are set before the fixture, so the start sees them when it picks a
        // language.
        SetSystemUiLanguages({ QLatin1String(c.System) });
        MainFormFixture fx;
        // The Lang folder is made first because QFile::copy does not create missing folders.
        QDir().mkpath(fx.ProgramDir() + u"Lang"_s);
        for (const QString &file : { u"English.txt"_s, u"Russian.txt"_s })
            ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/Lang/"_s + file,
                                    fx.ProgramDir() + u"Lang/"_s + file));
        fx.Start();
        fx.Options().ApplyStartLanguage();
        EXPECT_EQ(CurrentLanguage, c.Language);
        EXPECT_EQ(fx.Find<QLabel>(u"WelcomeLabel"_s)->text(), c.Welcome);
        const QString master = fx.Find<QLabel>(u"MasterLabel"_s)->text();
        const struct
        {
            const char *Name;
            QString Caption;
        } buttons[] = { { "CreateSkinButton", c.Create }, { "LoadSkinButton", c.Load } };
        for (const auto &b : buttons) {
            auto *button = fx.Find<QToolButton>(QLatin1String(b.Name));
            EXPECT_EQ(button->text(), b.Caption);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            // Each button is at least as wide as its size hint, so the caption beside the icon is
            // not cut.
            EXPECT_GE(button->width(), button->sizeHint().width());
            // The welcome text names each button by its caption in double quotes, so it has to
            // change together with the buttons.
            EXPECT_TRUE(master.contains(u'"' + b.Caption + u'"')) << master.toStdString();
        }
        EXPECT_EQ(fx.Find<QAction>(u"ModernContactList1"_s)->text(), c.MenuEntry);
        // The language globals are reset by hand so the next case starts from the built-in
        // language, not from this case's choice.
        ResetLangMessages();
        CurrentLangFile.clear();
        CurrentLanguage = BuiltInLanguageName();
    }
    // After the loop the system language goes back to ru-RU for the tests that follow.
    SetSystemUiLanguages({ u"ru-RU"_s });
}
