// The options dialog driven offscreen by the names of its controls: each
// setting takes effect at once, the language change re-translates the open
// windows, the graphic editor, the icon packs and the file associations.

#include "MainFormFixture.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/HelpWindow.h"
#include "ui/OptionsForm.h"
#include "ui/Themes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::MainFormFixture;
using testsupport::ProgramStateReset;

namespace {

// A language file in UTF-8, with the byte-order mark that says so.
void WriteLang(MainFormFixture &fx, const QString &file, const QString &text)
{
    // Builds the path in the Lang folder under the fixture's program folder and puts the three
    // mark bytes before the UTF-8 text. An ASSERT inside a void helper returns only from the
    // helper, so a failed write records a fatal failure but the calling test keeps running.
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.ProgramDir() + "Lang/" + file,
                                            "\xEF\xBB\xBF" + text.toUtf8()));
}

// Looks a control up by object name anywhere below the dialog. A missing name is recorded as a
// non-fatal failure that carries the name, and null is still returned. Callers dereference the
// result directly, so every name these tests pass must exist in the dialog.
template<class T>
T *Control(TOptionsForm &options, const char *name)
{
    T *control = options.findChild<T *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// click() emits the button's clicked signal synchronously. Whatever the slot does, such as hiding
// the dialog or asking the fixture's scripted file dialog for a path, is finished when this
// returns.
void Press(TOptionsForm &options, const char *button)
{
    Control<QToolButton>(options, button)->click();
}

// For n = 10 this reads the label named Icon10 and reports whether it holds a non-null pixmap. The
// name is converted to Latin-1 bytes because Control takes a C string.
bool ShowsIcon(TOptionsForm &options, int n)
{
    const QByteArray name = QStringLiteral("Icon%1").arg(n).toLatin1();
    return !Control<QLabel>(options, name.constData())->pixmap().isNull();
}

} // namespace

// Each change is made in code on the shown dialog and checked at once against the global or
// manager it drives, with no OK step. Stopping the fixture afterwards checks the same values in
// the written settings file.
TEST(UiOptions, EveryControlTakesEffectAtOnce)
{
    // Declared before the fixture, so by reverse destruction order it is destroyed after the
    // fixture has shut the program down.
    ProgramStateReset reset;
    MainFormFixture fx;
    // Start returns the main form, and Options returns the dialog the fixture owns. Showing the
    // dialog is what loads its controls from the current program state, as the next test checks.
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    options.show();

    Control<QCheckBox>(options, "sCheckBox1")->setChecked(false);
    EXPECT_FALSE(OfferPreview);
    Control<QCheckBox>(options, "ShowPropertiesDialog")->setChecked(false);
    EXPECT_FALSE(ShowPropsDialog);
    Control<QCheckBox>(options, "ShowGroupsIcons")->setChecked(true);
    EXPECT_TRUE(form.ModernManager()->CL()->DrawIcon());
    Control<QCheckBox>(options, "sCheckBox2")->setChecked(false);
    EXPECT_FALSE(form.TipperManager()->ShowIcons());
    Control<QSpinBox>(options, "sSpinEdit1")->setValue(33);
    EXPECT_EQ(form.TipperManager()->GetAvatarSize(), 33);

    // Entry 0 is the fast sampling of the plug-in, entry 1 the best quality;
    // both previews follow.
    auto *quality = Control<QComboBox>(options, "sComboBox2");
    // One combo box drives both managers. Index 0 sets HighRender to true on the contact-list
    // manager and the tooltip manager, and index 1 sets it to false on both.
    quality->setCurrentIndex(0);
    EXPECT_TRUE(form.ModernManager()->HighRender());
    EXPECT_TRUE(form.TipperManager()->HighRender());
    quality->setCurrentIndex(1);
    EXPECT_FALSE(form.ModernManager()->HighRender());
    EXPECT_FALSE(form.TipperManager()->HighRender());

    // setCurrentText picks the entry whose text matches, and CurrentThemeName must then return
    // that same text. So the list entries are the theme names themselves.
    Control<QComboBox>(options, "sComboBox1")->setCurrentText(QStringLiteral("Office 2007"));
    EXPECT_EQ(CurrentThemeName(), QStringLiteral("Office 2007"));

    // sSpeedButton5 only hides the dialog. Values already written through stay in effect, and the
    // fixture's Stop writes them out below.
    Press(options, "sSpeedButton5");
    EXPECT_FALSE(options.isVisible());

    // Closing writes what the dialog set.
    fx.Stop();
    // The fields of the written settings differ in name from the globals. QCPV follows the first
    // check box (OfferPreview), ShowPD follows ShowPropsDialog, RenderIcons follows the
    // group-icons box and ShowIcons follows the tooltip-icons box.
    const TProgramSettings written = ReadProgramSettings(fx.SettingsFile());
    EXPECT_FALSE(written.QCPV);
    EXPECT_FALSE(written.ShowPD);
    EXPECT_TRUE(written.RenderIcons);
    EXPECT_FALSE(written.ShowIcons);
    EXPECT_EQ(written.AvatarSize, 33);
    EXPECT_EQ(written.SkinName, QStringLiteral("Office 2007"));
}

// Program state is changed before the dialog is shown. Each control must then read it back: the
// preview box off, group icons on, quality index 0 because HighRender is true, and the spin box at
// 20.
TEST(UiOptions, ShowingTheDialogRefreshesItFromTheProgram)
{
    ProgramStateReset reset;
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    OfferPreview = false;
    form.ModernManager()->SetHighRender(true);
    form.ModernManager()->CL()->SetDrawIcon(true);
    form.TipperManager()->SetAvatarSize(20);
    TOptionsForm &options = fx.Options();
    options.show();
    EXPECT_FALSE(Control<QCheckBox>(options, "sCheckBox1")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(options, "ShowGroupsIcons")->isChecked());
    EXPECT_EQ(Control<QComboBox>(options, "sComboBox2")->currentIndex(), 0);
    EXPECT_EQ(Control<QSpinBox>(options, "sSpinEdit1")->value(), 20);
    // With no pack file chosen, the toolbar icon field shows the standard pack's caption rather
    // than a path.
    EXPECT_EQ(Control<QLineEdit>(options, "ModernToolBarIconsEdit")->text(),
              QStringLiteral("QEL Standart icons"));
    // Refreshing changed nothing in the program.
    EXPECT_FALSE(OfferPreview);
    // These same controls write through whenever they change, so the program values are read again
    // after show. This confirms that loading the controls left the program values as they were.
    EXPECT_TRUE(form.ModernManager()->HighRender());
    EXPECT_EQ(form.TipperManager()->GetAvatarSize(), 20);
}

TEST(UiOptions, TheSettingsButtonOpensTheDialog)
{
    MainFormFixture fx;
    fx.Start();
    TOptionsForm &options = fx.Options();
    bool shown = false;
    // fx.Click returns only after the button's handler is done, so this check is queued with a
    // zero-delay timer. The timer fires from the event loop that the handler enters, records
    // whether the dialog is visible then, and presses the close button so the click can return.
    QTimer::singleShot(0, &options, [&] {
        shown = options.isVisible();
        Press(options, "sSpeedButton5");
    });
    fx.Click(QStringLiteral("SettingsButton"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(options.isVisible());
}

// Destroying the window after the dialog had the focus moves the focus while
// the window's own part is already gone: the window must no longer listen.
TEST(UiOptions, TheWindowHearsNoFocusChangeOnceItsOwnPartIsDestroyed)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    // The dialog is opened and closed once with the same zero-delay timer pattern, so the focus
    // has been on it before the main window is destroyed.
    QTimer::singleShot(0, &options, [&] { Press(options, "sSpeedButton5"); });
    fx.Click(QStringLiteral("SettingsButton"));

    const QPointer<QObject> window(&form); // cleared when its QObject part goes
    int changes = 0;
    bool stillListening = false;
    QObject probe;
    // probe is the context object, so this connection ends when probe goes out of scope.
    // metaObject() is virtual: while the TMainForm destructor has finished but base destructors
    // are still running, it returns a base class's meta-object and no longer TMainForm's.
    QObject::connect(qApp, &QApplication::focusChanged, &probe, [&] {
        // There are three cases. A null window means the object is fully gone, and TMainForm's
        // meta-object means the derived part still exists. Only the remaining case, where base
        // parts alone are left, is counted.
        if (!window || window->metaObject() == &TMainForm::staticMetaObject)
            return; // whole, or entirely gone
        ++changes;
        // With a null slot, disconnect removes every focusChanged connection whose receiver is the
        // window. It returns true only if such a connection existed, so a surviving handler sets
        // stillListening.
        stillListening |= QObject::disconnect(qApp, &QApplication::focusChanged, window, nullptr);
    });
    fx.Stop();
    // A count above zero proves the focus really moved during the half-destroyed phase; without
    // it, the second check would pass with nothing tested.
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(stillListening);
}

TEST(UiOptions, TheGraphicEditorIsAnyProgramAndTheDefaultComesBack)
{
    ProgramStateReset reset;
    MainFormFixture fx;
    fx.Start();
    TOptionsForm &options = fx.Options();
    auto *field = Control<QLineEdit>(options, "GraphEditorEdit");

    // A shell script with the owner's execute bit added counts as a runnable editor. The fixture's
    // scripted file dialog returns the path queued by Answer when the button asks for a file.
    const QString editor = fx.Path("Tools/painter");
    ASSERT_TRUE(testsupport::WriteFileBytes(editor, "#!/bin/sh\n"));
    QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);
    fx.Dialogs().Answer(editor);
    Press(options, "sSpeedButton4");
    EXPECT_EQ(GraphEditorPath, editor);
    options.show();
    // Once shown after the choice, the field displays the path in the platform's native
    // separators, not in the stored form.
    EXPECT_EQ(field->text(), QDir::toNativeSeparators(editor));

    // A file that cannot be run is refused and the editor stays.
    const QString text = fx.Path("Tools/notes.txt");
    ASSERT_TRUE(testsupport::WriteFileBytes(text, "notes"));
    fx.Dialogs().Answer(text);
    Press(options, "sSpeedButton4");
    EXPECT_EQ(GraphEditorPath, editor);
    // The refused file raised exactly one box, an error, and GraphEditorPath kept the earlier
    // script.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Type, mtError);

    // sSpeedButton3 sets the global to whatever DefaultGraphEditorPath returns. The field then
    // shows the caption from GraphEditorCaption in place of a path.
    Press(options, "sSpeedButton3");
    EXPECT_EQ(GraphEditorPath, DefaultGraphEditorPath());
    EXPECT_EQ(field->text(), TOptionsForm::GraphEditorCaption());
#ifdef Q_OS_WIN
    EXPECT_EQ(field->text(), QStringLiteral("Windows (MS Paint)"));
    EXPECT_EQ(fx.Dialogs().Filters().first(), QStringLiteral("EXE|*.exe"));
#else
    EXPECT_TRUE(field->text().startsWith(MsgDesktopImageApplication));
#endif
}

TEST(UiOptions, IconLibrariesOfTenIconsAreTakenAndSmallerOnesRefused)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    options.show();
    // Before any pack is chosen, each of Icon1 to Icon10 already shows a picture from the standard
    // set.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(ShowsIcon(options, n)) << "standard icon " << n;

    // Twelve distinct opaque colours: red rises by 20 and blue falls by 20 per step, so index 9 is
    // (180, 0, 75). The first ten make the accepted file and the first nine the refused one.
    QList<QRgb> colours;
    for (int i = 0; i < 12; ++i)
        colours << qRgba(20 * i, 0, 255 - 20 * i, 255);
    const QString ten = fx.Path("Icons/ten.ico");
    const QString nine = fx.Path("Icons/nine.ico");
    ASSERT_TRUE(testsupport::WriteFileBytes(ten, testsupport::IconFile(colours.mid(0, 10))));
    ASSERT_TRUE(testsupport::WriteFileBytes(nine, testsupport::IconFile(colours.mid(0, 9))));

    fx.Dialogs().Answer(ten);
    Press(options, "sSpeedButton9");
    EXPECT_EQ(form.ModernManager()->ToolBarIconsPack(), ten);
    EXPECT_EQ(Control<QLineEdit>(options, "ModernToolBarIconsEdit")->text(),
              QDir::toNativeSeparators(ten));
    // Each icon is drawn into the middle 16 x 16 of its 24 x 24 picture.
    const QImage tenth = Control<QLabel>(options, "Icon10")->pixmap().toImage();
    // A 16 x 16 square centred in 24 x 24 spans pixels 4 to 19. So (12, 12) must carry the tenth
    // colour, and (1, 1) in the border must be fully transparent.
    EXPECT_EQ(tenth.pixel(12, 12), colours[9]);
    EXPECT_EQ(qAlpha(tenth.pixel(1, 1)), 0);
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());

    fx.Dialogs().Answer(nine);
    Press(options, "sSpeedButton9");
    // The nine-icon file is refused, and the manager falls back to the standard pack rather than
    // keeping the ten-icon pack chosen just before. The field shows the standard name and one
    // too-few-icons message is raised.
    EXPECT_EQ(form.ModernManager()->ToolBarIconsPack(), TToolBarButtons::StandardIcons);
    EXPECT_EQ(Control<QLineEdit>(options, "ModernToolBarIconsEdit")->text(),
              TToolBarButtons::StandardIcons);
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgTooFewIcons);
#ifndef Q_OS_WIN
    EXPECT_EQ(fx.Dialogs().Filters().first(), QStringLiteral("ICO|*.ico"));
#endif

    // The pack chosen before survives a reopening of the dialog.
    fx.Dialogs().Answer(ten);
    Press(options, "sSpeedButton9");
    // Hiding and showing again reloads the controls. Icon1 must still show the first colour from
    // the chosen file, not a standard icon.
    options.hide();
    options.show();
    EXPECT_EQ(Control<QLabel>(options, "Icon1")->pixmap().toImage().pixel(12, 12), colours[0]);
    // sSpeedButton8 returns the manager to the standard pack.
    Press(options, "sSpeedButton8");
    EXPECT_EQ(form.ModernManager()->ToolBarIconsPack(), TToolBarButtons::StandardIcons);
}

TEST(UiOptions, ALanguageChangeRetranslatesTheOpenWindowsAndKeepsTheQuality)
{
    ProgramStateReset reset;
    MainFormFixture fx;
    // Each bracketed source text, some followed by a second bracketed name, has its translation on
    // the next line. The Language, Author and Date lines feed the language list and the two labels
    // checked at the end.
    WriteLang(fx, "English.txt",
              "Language=English\r\nAuthor=Ivan\r\nDate=01.02.2026\r\n"
              "[Welcome to Tavrelle!]\r\nWelcome!\r\n"
              "[Settings[Settings]]\r\nSettings\r\n"
              "[Miranda IM (Maximum fast)[Settings]]\r\nFast\r\n"
              "[Tavrelle (Maximum quality)[Settings]]\r\nBest\r\n"
              "[About...[About]]\r\nAbout...\r\n");
    WriteLang(fx, "Russian.txt", "Language=Русский\r\n[Welcome to Tavrelle!]\r\nПривет!\r\n");
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    auto *languages = Control<QComboBox>(options, "sComboBox3");
    // One entry per language file, so two here.
    EXPECT_EQ(languages->count(), 2);
    // After ApplyStartLanguage the welcome label carries the text from Russian.txt, so that file's
    // language is the one in effect at start.
    options.ApplyStartLanguage();
    EXPECT_EQ(fx.Find<QLabel>("WelcomeLabel")->text(), QStringLiteral("Привет!"));

    options.show();
    auto *quality = Control<QComboBox>(options, "sComboBox2");
    // Quality index 0 and font-case index 3 are set before the switch, to see which selections
    // retranslation keeps and which it resets.
    quality->setCurrentIndex(0);
    ASSERT_TRUE(form.ModernManager()->HighRender());
    fx.Find<QComboBox>("TipperFontCaser")->setCurrentIndex(3);

    languages->setCurrentText(QStringLiteral("English"));

    EXPECT_EQ(CurrentLanguage, QStringLiteral("English"));
    // The switch retranslates the main form, the dialog's title and the help window. The quality
    // entries are refilled with their new texts but keep index 0 and HighRender. The main form's
    // font-case box comes back at index 0, and the file's Author and Date lines fill sLabel4 and
    // sLabel2.
    EXPECT_EQ(fx.Find<QLabel>("WelcomeLabel")->text(), QStringLiteral("Welcome!"));
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(form.HelpWindow()->windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(quality->itemText(0), QStringLiteral("Fast"));
    EXPECT_EQ(quality->itemText(1), QStringLiteral("Best"));
    EXPECT_EQ(quality->currentIndex(), 0);
    EXPECT_TRUE(form.ModernManager()->HighRender());
    EXPECT_EQ(fx.Find<QComboBox>("TipperFontCaser")->currentIndex(), 0);
    EXPECT_EQ(Control<QLabel>(options, "sLabel4")->text(), QStringLiteral("Ivan"));
    EXPECT_EQ(Control<QLabel>(options, "sLabel2")->text(), QStringLiteral("01.02.2026"));
}

TEST(UiOptions, QtsOwnTextsFollowTheLanguage)
{
    // The test is skipped when Qt's Russian base catalog is not in Qt's translations folder.
    const QString catalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm";
    if (!QFile::exists(catalog))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    ProgramStateReset reset;
    MainFormFixture fx;
    WriteLang(fx, "English.txt", "Language=English\r\n");
    WriteLang(fx, "Russian.txt", "Language=Русский\r\n");
    TMainForm &form = fx.Start();
    // ChangeLanguage, given a language's display name, must also load Qt's own catalog, so a
    // QPlatformTheme string comes back translated. Switching to English must unload it so the
    // source text returns.
    form.ChangeLanguage(QStringLiteral("Русский"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    form.ChangeLanguage(QStringLiteral("English"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(UiOptions, AssociationsAreRegisteredAndRemovedForTheUser)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Windows keys are tested through the registry seam";
#endif
    // Outside Windows, the registration writes per-user files under XDG_DATA_HOME. Pointing it at
    // a temporary folder keeps the test out of the real user data, and the old value is restored
    // at the end, or unset if there was none.
    QTemporaryDir data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    MainFormFixture fx;
    fx.Start();
    TOptionsForm &options = fx.Options();

    Press(options, "sSpeedButton1");
    const QString desktop = data.path() + "/applications/tavrelle.desktop";
    ASSERT_TRUE(QFile::exists(desktop));
    // The Exec line must name the binary in the application's own directory, followed by %f, the
    // desktop-entry placeholder for a single file.
    EXPECT_TRUE(testsupport::ReadFileBytes(desktop).contains(
        "Exec=" + (QCoreApplication::applicationDirPath() + "/tavrelle").toUtf8() + " %f"));
    EXPECT_TRUE(QFile::exists(data.path() + "/mime/packages/tavrelle-mime.xml"));
    EXPECT_TRUE(QFile::exists(data.path() + "/thumbnailers/tavrelle.thumbnailer"));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgAssociationsRegistered);

    // sSpeedButton2 deletes all three files and reports with its own message.
    Press(options, "sSpeedButton2");
    EXPECT_FALSE(QFile::exists(desktop));
    EXPECT_FALSE(QFile::exists(data.path() + "/mime/packages/tavrelle-mime.xml"));
    EXPECT_FALSE(QFile::exists(data.path() + "/thumbnailers/tavrelle.thumbnailer"));
    EXPECT_EQ(fx.Boxes().Last().Message, MsgAssociationsRemoved);

    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

// The plug-in's built-in image: chosen, it draws "*%.tga" glyphs at once and
// is kept for the next start; a file that is no picture changes nothing.
TEST(UiOptions, TheBuiltInImageIsChosenAndCleared)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    TOptionsForm &options = fx.Options();
    options.show();
    // With nothing chosen yet, the field is empty and the clear button is disabled.
    EXPECT_TRUE(Control<QLineEdit>(options, "BuiltinImageEdit")->text().isEmpty());
    EXPECT_FALSE(Control<QToolButton>(options, "BuiltinImageClearButton")->isEnabled());

    const QString picture = fx.Path("Builtin/back.png");
    // The folder has to exist before QImage::save can write the 8 x 8 solid PNG into it.
    QDir().mkpath(fx.Path("Builtin"));
    ASSERT_TRUE(testsupport::SolidImage(8, 8, qRgb(1, 2, 3)).save(picture));
    fx.Dialogs().Answer(picture);
    Press(options, "BuiltinImageButton");
    EXPECT_EQ(form.ModernManager()->BuiltinImage(), picture);
    EXPECT_EQ(Control<QLineEdit>(options, "BuiltinImageEdit")->text(),
              QDir::toNativeSeparators(picture));
    EXPECT_TRUE(Control<QToolButton>(options, "BuiltinImageClearButton")->isEnabled());

    const QString text = fx.Path("Builtin/notes.tga");
    // The content decides, not the name: a .tga file holding plain text is refused, and the
    // earlier picture stays.
    ASSERT_TRUE(testsupport::WriteFileBytes(text, "no picture"));
    fx.Dialogs().Answer(text);
    Press(options, "BuiltinImageButton");
    EXPECT_EQ(form.ModernManager()->BuiltinImage(), picture);

    // Clearing empties both the manager's image and the field.
    Press(options, "BuiltinImageClearButton");
    EXPECT_TRUE(form.ModernManager()->BuiltinImage().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(options, "BuiltinImageEdit")->text().isEmpty());
}

// A skin that draws from the built-in image tells, when it is loaded, where
// that picture is chosen; once chosen, loading says nothing.
TEST(UiOptions, LoadingABuiltInSkinPointsToTheChoice)
{
    MainFormFixture fx;
    TMainForm &form = fx.Start();
    QDir().mkpath(fx.Path("Default"));
    const QString skin = fx.Path("Default/skin.msf");
    QFile file(skin);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal skin with one glyph object whose image is back%.tga and one object using it. This
    // is the kind of skin that draws from the built-in image.
    file.write("[ModernSkin]\r\n"
               "$$Window=sGlyph,Image,back%.tga,StretchBoth,0,0,0,0,255\r\n"
               "@0=s$$Window:Main,ID=Background\r\n");
    file.close();

    // The first load succeeds but raises exactly one box, the one pointing to where the image is
    // chosen.
    ASSERT_TRUE(form.ModernLoadSkin(skin));
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(fx.Boxes().Last().Message, MsgBuiltinImageNeeded);

    const QString picture = fx.Path("Default/back.png");
    ASSERT_TRUE(testsupport::SolidImage(8, 8, qRgb(1, 2, 3)).save(picture));
    // Once SetBuiltinImage has a picture, the second load adds no box, so the count stays at one.
    form.ModernManager()->SetBuiltinImage(picture);
    ASSERT_TRUE(form.ModernLoadSkin(skin));
    EXPECT_EQ(fx.Boxes().Calls().size(), 1);
}
