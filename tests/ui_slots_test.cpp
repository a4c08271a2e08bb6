// The graphics slots of the contact-list editor page, driven offscreen
// through the real main window: slots filled from the selection, the first
// and the second click, the stretch dialog's Apply through the page with
// undo and redo, the slot menus, live reload and the built-in image.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "ui/ClickLabel.h"
#include "ui/FitLabel.h"
#include "ui/GraphicsInfo.h"
#include "ui/ModernEditorPage.h"
#include "ui/ModernGraphicsSlots.h"
#include "ui/ModernSelection.h"
#include "ui/StrechForm.h"
#include "ui/StrechImageView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ImageState;
using testsupport::MainFormFixture;
using testsupport::WaitFor;
using testsupport::SolidState;

namespace {

// A picture of one colour written as PNG.
void WritePicture(const QString &path, int width, int height, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// The real main window on a new contact-list skin.
class Slots
{
public:
    Slots()
    {
        OfferPreview = false;
        fx.Start();
        ShowPropsDialog = false; // no rename dialog after choosing a picture
        fx.Click(u"CreateSkinButton"_s);
        fx.Find<QAction>(u"ModernContactList1"_s)->trigger();
    }
    ~Slots() { ShowPropsDialog = showProps; }

    TModernSkinManager &M() { return *fx.Form().ModernManager(); }
    ModernGraphicsSlots &Panel() { return fx.Form().ModernPage()->GraphicsSlots(); }
    ModernSelection &Selection() { return fx.Form().ModernPage()->Selection(); }
    QUndoStack &Stack() { return *M().UndoStack(); }
    TStrechForm &Dialog() { return *fx.Form().StrechForm(); }
    QString Work() { return M().QelWorkDir(); }
    TClickLabel *Picture(int k) { return fx.Find<TClickLabel>(u"Picture%1"_s.arg(k)); }
    QString Info(const char *label) { return fx.Find<QLabel>(QLatin1String(label))->text(); }

    // A mouse press on a slot picture, as the user's click.
    void Press(int k, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *picture = Picture(k);
        QMouseEvent event(QEvent::MouseButtonPress,
                          QPointF(10, 10),
                          picture->mapToGlobal(QPointF(10, 10)),
                          button,
                          button,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &event);
    }
    // Runs `actions` once the stretch dialog is up; it is closed afterwards
    // in any case, so that a failing test never blocks.
    void WhileOpen(std::function<void()> actions)
    {
        QTimer::singleShot(0, &Dialog(), [this, actions] {
            actions();
            if (Dialog().isVisible())
                Dialog().reject();
        });
    }
    template<class T> T *InDialog(const QString &name) { return Dialog().findChild<T *>(name); }

    // Selects an object as a click in the tree would.
    void Select(const QString &name) { Selection().ModernEditor_QELButtonClick(name); }
    QString AddCloseButton()
    {
        fx.Click(u"Dynamics_BTNClose"_s);
        return Selection().CurrentName();
    }
    TModernButtonsList &Family(const QString &name) { return *M().GetBLof(name); }

    bool showProps = ShowPropsDialog;
    MainFormFixture fx;
};

} // namespace

// What the selection shows: as many slots as the object has states, each
// drawn from its record; the information of slot 1; the proportional items
// only for frame buttons.
TEST(UiSlots, TheSlotsShowTheSelectedObjectsStates)
{
    Slots s;
    WritePicture(s.Work() + u"win.png"_s, 20, 10, Qt::red);
    s.M().Window()->SetParametrsStruct(ImageState(u"win.png"_s, u"TileBoth"_s, 200));
    s.Select(u"Window"_s);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(20, 10));
    EXPECT_TRUE(s.Picture(1)->isVisibleTo(&s.fx.Form()));
    EXPECT_FALSE(s.Picture(2)->isVisibleTo(&s.fx.Form()));
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphImage);
    // The method by its friendly name; the file's word is the hint.
    EXPECT_EQ(s.Info("StretchMethodLabel"), MethodText(u"TileBoth"_s));
    EXPECT_NE(s.Info("StretchMethodLabel"), u"TileBoth"_s);
    EXPECT_EQ(s.fx.Find<QLabel>(u"StretchMethodLabel"_s)->toolTip(), u"TileBoth"_s);
    EXPECT_EQ(s.Info("AlphaLabel"), u"200"_s);
    EXPECT_FALSE(s.fx.Find<QAction>(u"N5"_s)->isVisible());

    const QString button = s.AddCloseButton();
    s.Family(button).SetParametrsStruct(button, 2, SolidState(10, 20, 30, 128));
    s.Select(button);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(s.Picture(k)->isVisibleTo(&s.fx.Form()), k <= 3) << k;
    EXPECT_TRUE(s.fx.Find<QAction>(u"N5"_s)->isVisible());
    // A solid state is a square of its colour with its alpha.
    const QImage square = s.Picture(2)->Picture();
    ASSERT_FALSE(square.isNull());
    EXPECT_EQ(square.pixelColor(5, 5), QColor(10, 20, 30, 128));
    EXPECT_TRUE(s.Picture(1)->Picture().isNull());
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphNone);
}

// The first click on a slot only makes it active; the second opens the
// stretch dialog on that state, with the object kind's state list.
TEST(UiSlots, TheFirstClickActivatesAndTheSecondOpensTheDialog)
{
    Slots s;
    const QString button = s.AddCloseButton();
    s.Family(button).SetPosAndSize(button, 0, 0, 500, 300);
    s.Family(button).SetParametrsStruct(button, 3, SolidState(1, 2, 3));
    s.Select(button);
    ASSERT_EQ(s.Panel().ActiveSlot(), 1);

    const int steps = s.Stack().count();
    s.Press(3);
    EXPECT_FALSE(s.Dialog().isVisible());
    EXPECT_EQ(s.Panel().ActiveSlot(), 3);
    EXPECT_TRUE(s.fx.Find<QFrame>(u"Select3"_s)->property("Active").toBool());
    EXPECT_FALSE(s.fx.Find<QFrame>(u"Select1"_s)->property("Active").toBool());
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphSolidColor);

    QStringList states;
    int current = -1;
    int width = 0;
    int height = 0;
    s.WhileOpen([&] {
        auto *list = s.InDialog<QComboBox>(u"sComboBox1"_s);
        for (int i = 0; i < list->count(); ++i)
            states << list->itemText(i);
        current = list->currentIndex();
        width = s.InDialog<QSpinBox>(u"sSpinEdit1"_s)->value();
        height = s.InDialog<QSpinBox>(u"sSpinEdit2"_s)->value();
    });
    s.Press(3);
    EXPECT_EQ(states.size(), 3);
    EXPECT_EQ(current, 2); // "Pressed"
    EXPECT_EQ(width, 290);
    EXPECT_EQ(height, 210);
    EXPECT_EQ(s.Stack().count(), steps); // closed without Apply
}

// Apply through the page is one step of the skin's stack: undo and redo
// bring each record back into the object and the slot, and the dropped
// file stays in the work folder until the save, which removes it.
TEST(UiSlots, ApplyThroughThePageIsUndoneAndTheDroppedFileWaitsForTheSave)
{
    Slots s;
    WritePicture(s.Work() + u"old.png"_s, 20, 10, Qt::red);
    WritePicture(s.fx.Path(u"pick/new.png"_s), 7, 9, Qt::blue);
    s.M().Window()->SetParametrsStruct(ImageState(u"old.png"_s));
    s.Select(u"Window"_s);

    s.WhileOpen([&] {
        s.fx.Dialogs().Answer(s.fx.Path(u"pick/new.png"_s));
        s.InDialog<QToolButton>(u"ChangeAllButton"_s)->click();
        s.InDialog<QToolButton>(u"sSpeedButton1"_s)->click();
    });
    s.Press(1);
    ASSERT_EQ(s.Stack().count(), 1);
    EXPECT_EQ(s.M().Window()->GetParametrsStruct().FileName, u"new.png"_s);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(7, 9));
    EXPECT_TRUE(s.M().DeferredRemovals().contains(u"old.png"_s));

    s.fx.Click(u"UndoButton"_s);
    EXPECT_EQ(s.M().Window()->GetParametrsStruct().FileName, u"old.png"_s);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(20, 10));
    EXPECT_EQ(s.Selection().SlotParametrs(1).FileName, u"old.png"_s);
    EXPECT_FALSE(s.M().DeferredRemovals().contains(u"old.png"_s));
    EXPECT_TRUE(s.M().DeferredRemovals().contains(u"new.png"_s));

    s.fx.Click(u"RedoButton"_s);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(7, 9));
    EXPECT_TRUE(QFile::exists(s.Work() + u"old.png"_s)); // kept until the save

    const QString skin = s.fx.Path(u"Saved/skin.msf"_s);
    QDir().mkpath(s.fx.Path(u"Saved"_s));
    s.M().SaveSkin(skin, true);
    EXPECT_FALSE(QFile::exists(s.Work() + u"old.png"_s));
    QStringList saved;
    for (QDirIterator it(s.fx.Path(u"Saved"_s), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        saved << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(saved.contains(u"new.png"_s));
    EXPECT_FALSE(saved.contains(u"old.png"_s));
}

// Reset empties the state as one command and marks its file as dropped; the
// save removes a dropped file only when no other state names it then.
TEST(UiSlots, ResetKeepsAFileThatAnotherStateNames)
{
    Slots s;
    WritePicture(s.Work() + u"shared.png"_s, 8, 8, Qt::green);
    WritePicture(s.Work() + u"own.png"_s, 8, 8, Qt::green);
    const QString button = s.AddCloseButton();
    s.Family(button).SetParametrsStruct(button, 1, ImageState(u"shared.png"_s));
    s.Family(button).SetParametrsStruct(button, 2, ImageState(u"shared.png"_s));
    s.Family(button).SetParametrsStruct(button, 3, ImageState(u"own.png"_s));
    s.Select(button);
    const int steps = s.Stack().count();

    s.fx.Find<QAction>(u"N2"_s)->trigger(); // reset of slot 1
    EXPECT_EQ(s.Family(button).GetParametrsStruct(button, 1).FileName, NoImageFile);
    EXPECT_TRUE(s.Picture(1)->Picture().isNull());
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphNone);

    s.Press(3);
    s.fx.Find<QAction>(u"MenuItem4"_s)->trigger(); // reset of slot 3
    EXPECT_EQ(s.Family(button).GetParametrsStruct(button, 3).FileName, NoImageFile);
    EXPECT_TRUE(s.M().DeferredRemovals().contains(u"own.png"_s));
    EXPECT_TRUE(QFile::exists(s.Work() + u"own.png"_s));
    EXPECT_EQ(s.Panel().ActiveSlot(), 3);
    EXPECT_EQ(s.Stack().count(), steps + 2);

    // Nothing to reset: no step.
    s.fx.Find<QAction>(u"MenuItem4"_s)->trigger();
    EXPECT_EQ(s.Stack().count(), steps + 2);

    s.fx.Click(u"UndoButton"_s);
    EXPECT_EQ(s.Family(button).GetParametrsStruct(button, 3).FileName, u"own.png"_s);
    EXPECT_FALSE(s.M().DeferredRemovals().contains(u"own.png"_s));
    EXPECT_EQ(s.Picture(3)->Picture().size(), QSize(8, 8));

    // Slot 2 still names the shared file: the save keeps it.
    QDir().mkpath(s.fx.Path(u"Saved"_s));
    s.M().SaveSkin(s.fx.Path(u"Saved/skin.msf"_s), true);
    ASSERT_TRUE(QFile::exists(s.fx.Path(u"Saved/skin.msf"_s)));
    EXPECT_TRUE(QFile::exists(s.Work() + u"shared.png"_s));
    EXPECT_TRUE(QFile::exists(s.Work() + u"own.png"_s));
}

// The right button opens the menu of the active slot just below it; the
// items size the button to its picture and open the graphic editor.
TEST(UiSlots, TheSlotMenusSizeTheButtonAndOpenTheGraphicEditor)
{
    Slots s;
    WritePicture(s.Work() + u"b.png"_s, 30, 12, Qt::red);
    const QString button = s.AddCloseButton();
    s.Family(button).SetParametrsStruct(button, 1, ImageState(u"b.png"_s));
    s.Select(button);

    s.Press(2, Qt::RightButton); // not the active slot
    EXPECT_FALSE(s.Panel().PopupMenu(2)->isVisible());
    s.Press(1, Qt::RightButton);
    QMenu *menu = s.Panel().PopupMenu(1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), s.Picture(1)->mapToGlobal(QPoint(0, s.Picture(1)->height())));
    menu->hide();

    const int before = s.Stack().count();
    s.fx.Find<QAction>(u"N6"_s)->trigger(); // slot 2 has no picture: nothing
    EXPECT_EQ(s.Stack().count(), before);
    s.fx.Find<QAction>(u"N5"_s)->trigger();
    EXPECT_EQ(s.Stack().count(), before + 1);
    EXPECT_EQ(s.Family(button).GetWidth(button), 30);
    EXPECT_EQ(s.Family(button).GetHeight(button), 12);
    EXPECT_EQ(s.fx.Find<QSpinBox>(u"WidthSize"_s)->value(), 30);

    QStringList opened;
    s.Panel().SetEditorLauncher([&](const QString &editor, const QString &image) {
        opened << editor << image;
        return true;
    });
    s.fx.Find<QAction>(u"MenuItem1"_s)->trigger(); // slot 2: no picture
    EXPECT_TRUE(opened.isEmpty());
    s.fx.Find<QAction>(u"N1"_s)->trigger();
    EXPECT_EQ(opened, (QStringList { GraphEditorPath, s.Work() + u"b.png"_s }));
}

// A picture rewritten on disk (as the graphic editor saves it) is drawn
// again in its slot and in the preview.
TEST(UiSlots, ARewrittenPictureIsDrawnAgainInTheSlotAndThePreview)
{
    Slots s;
    WritePicture(s.Work() + u"live.png"_s, 20, 10, Qt::red);
    s.M().Window()->SetParametrsStruct(ImageState(u"live.png"_s));
    s.Select(u"Window"_s);
    const auto previewColour
        = [&] { return QColor(s.M().Window()->Element()->Bitmap().pixel(100, 100)); };
    ASSERT_EQ(previewColour(), QColor(Qt::red));

    WritePicture(s.Work() + u"live.png"_s, 12, 34, Qt::blue);
    EXPECT_TRUE(WaitFor([&] { return s.Picture(1)->Picture().size() == QSize(12, 34); }));
    EXPECT_TRUE(WaitFor([&] { return previewColour() == QColor(Qt::blue); }));

    // Written anew under the same name (removed, then created).
    QFile::remove(s.Work() + u"live.png"_s);
    WritePicture(s.Work() + u"live.png"_s, 5, 6, Qt::green);
    EXPECT_TRUE(WaitFor([&] { return s.Picture(1)->Picture().size() == QSize(5, 6); }));
    EXPECT_TRUE(WaitFor([&] { return previewColour() == QColor(Qt::green); }));
}

// A "*%.tga" name shows as built-in, drawn from the built-in picture; a
// fragment shows its rectangle, and the stretch dialog outlines it over the
// picture and keeps it.
TEST(UiSlots, BuiltInPicturesAndFragmentsAreNamedAndKept)
{
    Slots s;
    const QString builtin = s.fx.Path(u"builtin/back.png"_s);
    WritePicture(builtin, 40, 30, Qt::red);
    s.M().SetBuiltinImage(builtin);
    TParametrs state = ImageState(u"%.tga"_s);
    s.M().Window()->SetParametrsStruct(state);
    s.Select(u"Window"_s);
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphBuiltin);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(40, 30));

    const auto showFragment = [&](int x, int y, int w, int h) {
        state.Fragment = true;
        state.FragmentX = x;
        state.FragmentY = y;
        state.FragmentW = w;
        state.FragmentH = h;
        s.M().Window()->SetParametrsStruct(state);
        s.Select(u"Window"_s);
    };
    showFragment(2, 3, 14, 5);
    EXPECT_EQ(s.Info("GraphTypeLabel"), MsgGraphBuiltin + u' ' + FragmentText(state));
    EXPECT_EQ(FragmentText(state), MsgGraphFragment.arg(2).arg(3).arg(14).arg(5));
    // A rectangle that does not fit takes a smaller type rather than being
    // cut, and the hint holds the whole text.
    s.fx.Form().show();
    auto *type = dynamic_cast<TFitLabel *>(s.fx.Find<QLabel>(u"GraphTypeLabel"_s));
    ASSERT_NE(type, nullptr);
    EXPECT_LE(QFontMetricsF(type->FittedFont()).horizontalAdvance(type->text()),
              type->contentsRect().width());
    showFragment(120, 340, 100, 100);
    EXPECT_LT(type->FittedFont().pointSizeF(), type->font().pointSizeF());
    EXPECT_EQ(type->toolTip(), type->text());
    // The margins' digits lie inside their group, apart from one another.
    const auto *spaces = s.fx.Find<QGroupBox>(u"SpacesGroupBox"_s);
    QRect taken;
    for (const char *name :
         { "StrechTopLabel", "StrechBottomLabel", "StrechLeftLabel", "StrechRightLabel" }) {
        const QRect digits = s.fx.Find<QLabel>(QLatin1String(name))->geometry();
        EXPECT_TRUE(spaces->contentsRect().contains(digits)) << name;
        EXPECT_FALSE(taken.intersects(digits)) << name;
        taken |= digits;
    }
    s.fx.Form().hide();
    showFragment(2, 3, 14, 5);
    EXPECT_EQ(s.Picture(1)->Picture().size(), QSize(14, 5));

    QRect area;
    QString label;
    int rightLimit = 0;
    s.WhileOpen([&] {
        area = s.Dialog().ImageView()->Area();
        label = s.InDialog<QLabel>(u"FragmentLabel"_s)->text();
        rightLimit = s.InDialog<QSpinBox>(u"RightFreeSpace"_s)->maximum();
        s.InDialog<QSpinBox>(u"Alpha"_s)->setValue(99);
        s.InDialog<QToolButton>(u"sSpeedButton1"_s)->click();
    });
    s.Press(1);
    EXPECT_EQ(area, QRect(2, 3, 14, 5));
    EXPECT_EQ(label, FragmentText(state));
    EXPECT_EQ(rightLimit, 14);
    const TParametrs applied = s.M().Window()->GetParametrsStruct();
    EXPECT_EQ(applied.Alpha, 99);
    EXPECT_TRUE(applied.Fragment);
    EXPECT_EQ(QRect(applied.FragmentX, applied.FragmentY, applied.FragmentW, applied.FragmentH),
              QRect(2, 3, 14, 5));
    EXPECT_EQ(applied.FileName, u"%.tga"_s);
    // The preview draws the fragment of the built-in picture.
    EXPECT_GE(s.Dialog().Processor()->Picture().pixelColor(10, 10).red(), 250);
}

// The slots' captions, menus and hints follow the interface language.
TEST(UiSlots, TheSlotsTextsComeFromTheLanguageFiles)
{
    Slots s;
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/Lang/English.txt"_s,
                            s.fx.ProgramDir() + u"Lang/English.txt"_s));
    ScanLanguages(s.fx.ProgramDir());
    s.fx.Form().ChangeLanguage(u"English"_s);
    EXPECT_EQ(s.fx.Find<QGroupBox>(u"DrawingGroupBox"_s)->title(), u"Graphics:"_s);
    EXPECT_EQ(s.fx.Find<QGroupBox>(u"SpacesGroupBox"_s)->title(), u"Margins:"_s);
    EXPECT_EQ(s.fx.Find<QLabel>(u"StretchTypeLabel"_s)->text(), u"Stretch method:"_s);
    EXPECT_EQ(s.fx.Find<QAction>(u"N10"_s)->text(), u"Proportionally"_s);
    EXPECT_EQ(s.fx.Find<QAction>(u"MenuItem9"_s)->text(), u"Edit"_s);
    EXPECT_EQ(s.fx.Find<QAction>(u"MenuItem10"_s)->text(), u"Reset"_s);

    // The stretch method is named in the interface language.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/Lang/Russian.txt"_s,
                            s.fx.ProgramDir() + u"Lang/Russian.txt"_s));
    ScanLanguages(s.fx.ProgramDir());
    s.fx.Form().ChangeLanguage(u"Русский"_s);
    s.Select(u"Window"_s);
    EXPECT_EQ(s.Info("StretchMethodLabel"), u"Растянуть в обе стороны"_s);
    s.fx.Form().ChangeLanguage(u"English"_s);
    s.Select(u"Window"_s);
    EXPECT_EQ(s.Info("StretchMethodLabel"), u"Stretch to both sides"_s);

    // The kind of graphics shown follows a change of language at once.
    s.Select(u"Window"_s);
    testsupport::WriteSkinFile(s.fx.ProgramDir() + u"Lang/Test.txt"_s,
                               { u"Language=Test"_s, u"[none.[Slots]]"_s, u"nichts."_s });
    ScanLanguages(s.fx.ProgramDir());
    s.fx.Form().ChangeLanguage(u"Test"_s);
    EXPECT_EQ(s.Info("GraphTypeLabel"), u"nichts."_s);

    ResetLangMessages();
    CurrentLangFile.clear();
    CurrentLanguage = BuiltInLanguageName();
}
