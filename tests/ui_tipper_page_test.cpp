// The tooltip editor page driven offscreen through the real main window: the
// font slots and their controls, the divider colour, the picture slots, the
// layout boxes, loading a skin into the page, undo of its edits, and the save
// page's description fields following the current skin.

#include "MainFormFixture.h"

#include "contactlist/ModernSkinManager.h"
#include "core/FontFamilies.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/ClickLabel.h"
#include "ui/StrechForm.h"
#include "ui/TipperEditorPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <gtest/gtest.h>

using testsupport::ChooseSkin;
using testsupport::MainFormFixture;

namespace {

// The missing-font test asserts that this family is not installed before it relies on the name, so
// a machine that had the family would fail at that check.
const QString MissingFamily = QStringLiteral("Tavrelle Missing Face");

// A control of the tooltip page by name (other windows reuse these names).
template<class T> T *Tip(MainFormFixture &fx, const char *name)
{
    // The lookup is scoped to the TipperDev page because other windows reuse these names. A
    // missing page or control records a non-fatal failure carrying the name and still returns
    // null.
    auto *page = fx.Find<QWidget>(QStringLiteral("TipperDev"));
    T *control = page ? page->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A new tooltip skin on the tooltip page.
TTypperSkinManager &NewTipperSkin(MainFormFixture &fx)
{
    // Starts the main window, chooses the ipperYM1 entry and returns the manager the form holds;
    // the reference is only valid while fx lives.
    fx.Start();
    ChooseSkin(fx, "ipperYM1");
    return *fx.Form().TipperManager();
}

// A tooltip skin file written as its authors write them.
QString WriteTipperFile(const QString &folder, const QString &fonts, int opacity)
{
    // The folder is created first because QFile does not make parent directories. The caller's
    // font lines are written between a fixed Fonts header and a divider colour line, so each must
    // end in CRLF itself. The Appearance section always sets general padding 15 and the given
    // opacity.
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("Fonts.tsf"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(("[About]\r\nAuthor = Dora\r\n\r\n[Fonts]\r\n" + fonts
               + "Divider-color = 75 75 75\r\n\r\n[Appearance]\r\nGeneral-padding = 15\r\n"
                 "Opacity = "
               + QString::number(opacity) + "\r\n")
                  .toLatin1());
    return file;
}

// Reads the colour the button shows through its Color property, not the skin, so tests can compare
// what the panel shows with what the manager holds.
QColor PanelColor(MainFormFixture &fx)
{
    return Tip<QToolButton>(fx, "TipperColor")->property("Color").value<QColor>();
}

} // namespace

TEST(UiTipperPage, TheDividerEntryDisablesTheFontControlsAndWritesOnlyTheDividerColour)
{
    MainFormFixture fx;
    TTypperSkinManager &manager = NewTipperSkin(fx);
    // A known divider colour is set first, so the panel check below can only pass if the colour
    // was read from the skin.
    manager.SetDividerColor(QStringLiteral("10 20 30"));
    const TTipperFont title = manager.GetTitleFont();

    // Entry 4 is the divider, which has no face, size or style, so those controls are disabled
    // while the colour button shows the divider colour.
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(4);
    for (const char *name :
         { "sFontComboBox1", "sSpinEdit1", "sCheckBox1", "sCheckBox2", "sCheckBox3" })
        EXPECT_FALSE(Tip<QWidget>(fx, name)->isEnabled()) << name;
    EXPECT_EQ(PanelColor(fx), QColor(10, 20, 30));

    // The answer is queued before the click. It reaches the divider as a space-separated R G B
    // string, leaves the title font alone and makes exactly one undo command.
    fx.Dialogs().AnswerColor(QColor(200, 100, 0));
    Tip<QToolButton>(fx, "TipperColor")->click();
    EXPECT_EQ(manager.DividerColor(), QStringLiteral("200 100 0"));
    EXPECT_EQ(manager.GetTitleFont(), title);
    EXPECT_EQ(manager.UndoStack()->count(), 1);

    // Returning to entry 0 enables the font controls again.
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(0);
    EXPECT_TRUE(Tip<QWidget>(fx, "sFontComboBox1")->isEnabled());
}

TEST(UiTipperPage, SwitchingFontSlotsShowsEachSlotAndWritesNothing)
{
    MainFormFixture fx;
    TTypperSkinManager &manager = NewTipperSkin(fx);
    // The label slot gets size 20, italic and colour 1 2 3, values a new skin lacks, so controls
    // showing them can only have read this slot.
    TTipperFont label = manager.GetLabelFont();
    label.Size = 20;
    label.ITALIC = true;
    label.Color = QStringLiteral("1 2 3");
    manager.SetLabelFont(label);
    const TTipperFont title = manager.GetTitleFont();

    auto *caser = Tip<QComboBox>(fx, "TipperFontCaser");
    // Cycling through every entry and ending on 2 must only load controls. The label slot then
    // shows size 20, sCheckBox2 checked for italic and colour 1 2 3, no slot changes and no
    // command is pushed.
    for (int entry : { 2, 1, 3, 4, 0, 2 })
        caser->setCurrentIndex(entry);

    EXPECT_EQ(Tip<QSpinBox>(fx, "sSpinEdit1")->value(), 20);
    EXPECT_TRUE(Tip<QCheckBox>(fx, "sCheckBox2")->isChecked());
    EXPECT_EQ(PanelColor(fx), QColor(1, 2, 3));
    EXPECT_EQ(manager.GetLabelFont(), label);
    EXPECT_EQ(manager.GetTitleFont(), title);
    EXPECT_EQ(manager.UndoStack()->count(), 0);
}

TEST(UiTipperPage, FontControlsWriteTheSelectedSlotAndCancellingTheColourDialogStillWritesThem)
{
    MainFormFixture fx;
    TTypperSkinManager &manager = NewTipperSkin(fx);
    // Entry 3 is the value slot, and the size and bold controls write into it at once.
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(3);
    Tip<QSpinBox>(fx, "sSpinEdit1")->setValue(15);
    Tip<QCheckBox>(fx, "sCheckBox1")->setChecked(true);
    EXPECT_EQ(manager.GetValueFont().Size, 15);
    EXPECT_TRUE(manager.GetValueFont().BOLD);
    EXPECT_EQ(manager.GetValueFont().Name, QStringLiteral("Value")); // the file's key stays

    // The skin changed behind the controls: a cancelled colour dialog puts
    // the controls' values back into the slot.
    TTipperFont changed = manager.GetValueFont();
    // The manager is changed directly, bypassing the controls, so they still hold size 15 and
    // colour 0 0 0.
    changed.Size = 30;
    changed.Color = QStringLiteral("9 9 9");
    manager.SetValueFont(changed);
    // No answer is queued, so the dialog is shown once and cancelled, yet the slot is rewritten
    // from the controls.
    Tip<QToolButton>(fx, "TipperColor")->click();
    EXPECT_EQ(fx.Dialogs().ColorDialogsShown(), 1);
    EXPECT_EQ(manager.GetValueFont().Size, 15);
    EXPECT_EQ(manager.GetValueFont().Color, QStringLiteral("0 0 0"));

    // With an answer queued, the chosen colour reaches both the slot and the button.
    fx.Dialogs().AnswerColor(QColor(0, 128, 255));
    Tip<QToolButton>(fx, "TipperColor")->click();
    EXPECT_EQ(manager.GetValueFont().Color, QStringLiteral("0 128 255"));
    EXPECT_EQ(PanelColor(fx), QColor(0, 128, 255));
}

TEST(UiTipperPage, ALoadedSkinShowsItsValuesAndIsDrawnAtItsOpacity)
{
    MainFormFixture fx;
    // The file sets only title values and opacity 40; padding comes from the fixed Appearance line
    // as 15.
    const QString skin
        = WriteTipperFile(fx.Path("Tips"),
                          "Title-face = Arial\r\nTitle-size = 14\r\nTitle-color = 100 0 0\r\n"
                          "Title-effect = FONT_BOLD\r\n",
                          40);
    TMainForm &form = fx.Start();
    // Entry 2 is chosen before loading, so the later check shows that loading moves the list back
    // to the title entry.
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(2);
    ASSERT_TRUE(form.TipperLoadSkin(skin));

    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("TipperDev"));
    // sSpinEdit10 shows the opacity and sSpinEdit2 the general padding.
    EXPECT_EQ(Tip<QSpinBox>(fx, "sSpinEdit10")->value(), 40);
    EXPECT_EQ(Tip<QSpinBox>(fx, "sSpinEdit2")->value(), 15);
    // Both spin boxes must sit directly inside the TipperAvatarSettings box.
    for (const char *spin : { "sSpinEdit7", "sSpinEdit8" })
        EXPECT_EQ(Tip<QSpinBox>(fx, spin)->parentWidget()->objectName(), "TipperAvatarSettings");
    // Opacity is kept as a percentage and drawn as a fraction: 40 / 100 = 0.4.
    EXPECT_EQ(form.TipperManager()->Opacity(), 40);
    EXPECT_DOUBLE_EQ(form.TipperManager()->Background()->Opacity(), 0.4);
    // The title font, with the list showing that it is the title's.
    EXPECT_EQ(Tip<QComboBox>(fx, "TipperFontCaser")->currentIndex(), 0);
    EXPECT_EQ(Tip<QSpinBox>(fx, "sSpinEdit1")->value(), 14);
    EXPECT_TRUE(Tip<QCheckBox>(fx, "sCheckBox1")->isChecked());
    EXPECT_EQ(PanelColor(fx), QColor(100, 0, 0));
    // Edit3 is found across the whole window, not the tooltip page, and shows the About author.
    EXPECT_EQ(fx.Find<QLineEdit>("Edit3")->text(), QStringLiteral("Dora"));
    // Loading is not an edit, so the stack stays empty.
    EXPECT_EQ(form.TipperManager()->UndoStack()->count(), 0);
}

TEST(UiTipperPage, AFontFamilyThisMachineLacksSurvivesLoadingEditingAndSaving)
{
    // If the family were installed, the test would prove nothing.
    ASSERT_FALSE(QFontDatabase::families().contains(MissingFamily));
    MainFormFixture fx;
    const QString skin = WriteTipperFile(
        fx.Path("Tips"), "Title-face = " + MissingFamily + "\r\nTitle-size = 12\r\n", 100);
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.TipperLoadSkin(skin));
    auto *family = Tip<QComboBox>(fx, "sFontComboBox1");
    // The combo shows the unknown family even though the font database lacks it.
    EXPECT_EQ(family->currentText(), MissingFamily);

    // Another control of the slot changes: the family is written back as it was.
    Tip<QCheckBox>(fx, "sCheckBox3")->setChecked(true);
    // UNDERLINE being set shows the slot was rewritten, not left untouched.
    EXPECT_EQ(form.TipperManager()->GetTitleFont().Face, MissingFamily);
    EXPECT_TRUE(form.TipperManager()->GetTitleFont().UNDERLINE);

    // The saved file is read back as an ini file to show the missing family reaches disk
    // unchanged.
    form.TipperManager()->SaveSkin(fx.Path("Out/Saved.tsf"));
    TIniFile saved(fx.Path("Out/Saved.tsf"));
    EXPECT_EQ(saved.ReadString("Fonts", "Title-face", QString()), MissingFamily);

    // Another slot with an installed family, then back: the entry follows.
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(2);
    // Leaving the slot drops the extra entry from the list, and returning to the slot restores it.
    EXPECT_EQ(family->findText(MissingFamily), -1);
    Tip<QComboBox>(fx, "TipperFontCaser")->setCurrentIndex(0);
    EXPECT_EQ(family->currentText(), MissingFamily);

    // The list offers family names as the plug-in finds them, without the
    // foundry Qt adds in brackets ("Nimbus Sans [urw]").
    for (int i = 0; i < family->count(); ++i)
        EXPECT_FALSE(HasFoundrySuffix(family->itemText(i))) << family->itemText(i).toStdString();
    // Picking an installed family replaces it.
    const QString installed = SkinFontFamilies().value(0);
    // The pick below needs at least one installed family, hence the assert.
    ASSERT_FALSE(installed.isEmpty());
    family->setCurrentIndex(family->findText(installed));
    EXPECT_EQ(form.TipperManager()->GetTitleFont().Face, installed);
    // Once replaced, the missing family's entry leaves the list.
    EXPECT_EQ(family->findText(MissingFamily), -1);
}

TEST(UiTipperPage, EditsAreUndoneAndRedoneWithTheControlsFollowing)
{
    MainFormFixture fx;
    TTypperSkinManager &manager = NewTipperSkin(fx);
    auto *general = Tip<QSpinBox>(fx, "sSpinEdit2");
    auto *bold = Tip<QCheckBox>(fx, "sCheckBox1");
    // Two edits make two commands: padding first, then bold on the title slot, which is the entry
    // shown after start.
    general->setValue(7);
    bold->setChecked(true);
    ASSERT_EQ(manager.GeneralPadding(), 7);
    ASSERT_TRUE(manager.GetTitleFont().BOLD);

    // Undo takes the newest command first, and each undo also moves its control back.
    fx.Click(QStringLiteral("UndoButton"));
    EXPECT_FALSE(manager.GetTitleFont().BOLD);
    EXPECT_FALSE(bold->isChecked());
    fx.Click(QStringLiteral("UndoButton"));
    // 0 is the new skin's padding.
    EXPECT_EQ(manager.GeneralPadding(), 0);
    EXPECT_EQ(general->value(), 0);

    fx.Click(QStringLiteral("RedoButton"));
    EXPECT_EQ(manager.GeneralPadding(), 7);
    EXPECT_EQ(general->value(), 7);
    // Redo moves back up the stack without removing commands, so the count stays 2.
    EXPECT_EQ(manager.UndoStack()->count(), 2);
}

TEST(UiTipperPage, TheFirstClickOnAPictureSlotHighlightsItTheSecondOpensTheStretchDialog)
{
    MainFormFixture fx;
    NewTipperSkin(fx);
    TTipperEditorPage *page = fx.Form().TipperPage();
    QStringList opened;
    // The opener is replaced so targets are recorded instead of a dialog opening.
    page->SetStretchOpener([&opened](const QString &target) { opened << target; });
    auto *sidebar = Tip<QWidget>(fx, "Picture7");
    auto *background = Tip<QWidget>(fx, "Picture8");
    // invokeMethod emits the clicked signal directly, with no mouse event.
    auto click = [](QWidget *picture) { QMetaObject::invokeMethod(picture, "clicked"); };

    // A first click only highlights Select8, and nothing opens.
    click(background);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Tip<QWidget>(fx, "Select8")->property("Highlighted").toBool());
    EXPECT_FALSE(Tip<QWidget>(fx, "Select7")->property("Highlighted").toBool());
    // The second click on the highlighted background opens it. Clicking the sidebar then only
    // moves the highlight to Select7, and its second click opens it, giving both targets in that
    // order.
    click(background);
    click(sidebar);
    EXPECT_TRUE(Tip<QWidget>(fx, "Select7")->property("Highlighted").toBool());
    EXPECT_FALSE(Tip<QWidget>(fx, "Select8")->property("Highlighted").toBool());
    click(sidebar);
    EXPECT_EQ(opened, QStringList({ "TipperBackground", "TipperSidebar" }));
}

// The stretch dialog edits the highlighted slot's picture; its Apply is one
// command on the tooltip skin's stack, and the slot's picture follows.
TEST(UiTipperPage, TheStretchDialogEditsTheBackgroundAsAnUndoableCommand)
{
    MainFormFixture fx;
    // The sample skin names bg.png as its background, so the slot shows a picture.
    const QString skin = testsupport::WriteSampleTipperSkin(fx.Path("Tips"));
    TMainForm &form = fx.Start();
    ASSERT_TRUE(form.TipperLoadSkin(skin));
    TTypperSkinManager &manager = *form.TipperManager();
    ASSERT_EQ(manager.GetBackgroundStruct().FileName, "bg.png");
    EXPECT_FALSE(Tip<TClickLabel>(fx, "Picture8")->Picture().isNull());

    QString target;
    // The modal dialog blocks inside the second click, so its steps are queued on a zero-delay
    // timer that runs in the dialog's event loop. If no TStrechForm is the active modal widget,
    // the form's dialog is rejected so the click returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TStrechForm *>(QApplication::activeModalWidget());
        if (!dialog) {
            form.StrechForm()->reject();
            return;
        }
        target = dialog->StrechTarget();
        // Sets the left free space to 3, then presses sSpeedButton1 to apply.
        dialog->findChild<QSpinBox *>("LeftFreeSpace")->setValue(3);
        dialog->findChild<QToolButton *>("sSpeedButton1")->click();
    });
    auto *background = Tip<QWidget>(fx, "Picture8");
    QMetaObject::invokeMethod(background, "clicked");
    QMetaObject::invokeMethod(background, "clicked");

    EXPECT_EQ(target, "TipperBackground");
    EXPECT_EQ(manager.GetBackgroundStruct().L, 3);
    // The apply is a single command, and undoing it puts L back to 0.
    EXPECT_EQ(manager.UndoStack()->count(), 1);
    fx.Click(QStringLiteral("UndoButton"));
    EXPECT_EQ(manager.GetBackgroundStruct().L, 0);
}

TEST(UiTipperPage, ARefusedTooltipSkinFileIsReportedAndThePageStays)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    const QString file = fx.Path("One.tsf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file has an About section but no Fonts or Appearance section, and loading refuses it.
    out.write("[About]\r\nAuthor = Eve\r\n");
    out.close();

    EXPECT_FALSE(form.TipperLoadSkin(file));
    // The refused load leaves the window on WelcomPage.
    EXPECT_EQ(form.CurrentPageName(), QStringLiteral("WelcomPage"));
    // Exactly one box is shown: an error that starts with MsgTipperSkinRefused and names the file.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgTipperSkinRefused));
    EXPECT_TRUE(fx.Boxes().Last().Message.contains(QStringLiteral("One.tsf")));
}

// The save page's description fields hold what the current skin holds, at
// every switch between skins.
TEST(UiTipperPage, TheSavePageDescriptionFollowsTheCurrentSkin)
{
    testsupport::ProgramStateReset reset;
    MainFormFixture fx;
    fx.Start();
    OfferPreview = false;
    ChooseSkin(fx, "ModernContactList1");
    // NextButton leads to the save page, where Edit3 writes the current skin's author.
    fx.Click(QStringLiteral("NextButton"));
    auto *author = fx.Find<QLineEdit>("Edit3");
    author->setText(QStringLiteral("Ann"));
    ASSERT_EQ(fx.Form().ModernManager()->SkinAuthor(), QStringLiteral("Ann"));

    fx.Boxes().Answer(mrYes); // discard the edited skin
    // Two returns lead back to skin choice, and the queued yes answers the question about
    // discarding the edited skin.
    fx.Click(QStringLiteral("ReturnButton"));
    fx.Click(QStringLiteral("ReturnButton"));
    ChooseSkin(fx, "ipperYM1");
    fx.Click(QStringLiteral("NextButton"));
    // The field now shows the tooltip skin's author, which is empty for a new skin, not Ann.
    EXPECT_EQ(author->text(), fx.Form().TipperManager()->Author());
    EXPECT_TRUE(author->text().isEmpty());

    author->setText(QStringLiteral("Bob"));
    // Typing writes straight into the tooltip manager.
    EXPECT_EQ(fx.Form().TipperManager()->Author(), QStringLiteral("Bob"));
    fx.Boxes().Answer(mrYes);
    fx.Click(QStringLiteral("ReturnButton"));
    fx.Click(QStringLiteral("ReturnButton"));
    ChooseSkin(fx, "ModernContactList1");
    fx.Click(QStringLiteral("NextButton"));
    // The discarded skin's author went with it.
    EXPECT_EQ(author->text(), fx.Form().ModernManager()->SkinAuthor());
    // Both edited skins were discarded, so the field is empty again.
    EXPECT_TRUE(author->text().isEmpty());
}
