// The stretch editor driven offscreen through the entry points that the
// graphics slots call: write-back and undo, guides and boxes, choosing and
// removing images, hints and live reload.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedMessageBoxes.h"
#include "SkinCommands.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ModernStrechApply.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TipperStrechApply.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/DragSnap.h"
#include "ui/RenameForm.h"
#include "ui/StrechForm.h"
#include "ui/StrechImageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ImageState;
using testsupport::WaitFor;
using testsupport::WriteImage;
using TGuide = TStrechImageView::TGuide;

namespace {

// Builds one synthetic mouse event at a point in the widget's own coordinates, with the global
// position mapped from it, and delivers it synchronously with sendEvent, so the widget's handler
// has finished when this returns. `button` is the button that changed and `buttons` is what is
// held afterwards. A press passes LeftButton for both, a move passes NoButton with LeftButton
// held, and a release passes LeftButton with nothing held.
void Mouse(
    QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(
        type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Sends a press, a move to the midpoint, a move to the target and a release, so the view sees a
// drag in progress before it ends. The midpoint uses integer division: from (25, 15) to (-500, 15)
// it is (-237, 15). Targets far outside the view, such as -500 or 9999, are sent as they are, so
// clamping is left to the view.
void Drag(QWidget *widget, QPoint from, QPoint to)
{
    Mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Sends only a key press and no release, straight to the widget. Arrow keys reach the view this
// way without focus; the Tab checks further down first give the view real focus.
void Key(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// Each test gets a new skin fixture, stack and form. Members are built in declaration order:
// `showProps` captures the global before SetUp changes it, and `m` and `workDir` are read from
// `fx` after it exists. The form is declared last, so it is destroyed before the stack it pushes
// commands onto.
class StrechFormTest : public ::testing::Test
{
protected:
    // Turning the global off keeps choosing a picture from opening the rename dialog. Every test
    // then starts with a 20 x 10 a.png in the work folder, which is where the limits of 20 and 10
    // in the guide tests come from.
    void SetUp() override
    {
        ShowPropsDialog = false;
        WriteImage(workDir, u"a.png"_s, 20, 10);
    }
    // Restores the global even when a test set it on itself, as the rename test does.
    void TearDown() override { ShowPropsDialog = showProps; }

    // Looks up a child of the form by object name. A missing name gives null, and the tests
    // dereference the result directly.
    template<class T> T *Find(const QString &name) { return form.findChild<T *>(name); }
    void Click(const QString &name) { Find<QToolButton>(name)->click(); }

    // Runs `actions` once the modal dialog is up; it is closed afterwards in
    // any case, so that a failing test never blocks.
    void WhileOpen(std::function<void()> actions)
    {
        // A zero-delay single shot runs only when an event loop spins, so WhileOpen must be called
        // before the call that opens the dialog, and `actions` then runs inside that dialog's
        // loop. Because the form is the context object, the call is dropped if the form is gone.
        // Rejecting afterwards returns control to the test even when `actions` failed before it
        // reached Apply.
        QTimer::singleShot(0, &form, [this, actions] {
            actions();
            if (form.isVisible())
                form.reject();
        });
    }

    // Uses the guide's enumerator value as an index into the view's margins. `Box` relies on the
    // same order: Left, Top, Right, Bottom.
    int Margin(TGuide guide) { return form.ImageView()->Margins()[guide]; }
    // The object names follow the same index order as `Margin`, so `Box(guide)` and
    // `Margin(guide)` refer to the same side.
    QSpinBox *Box(TGuide guide)
    {
        static const char *names[]
            = { "LeftFreeSpace", "TopFreeSpace", "RightFreeSpace", "BottomFreeSpace" };
        return Find<QSpinBox>(QLatin1String(names[guide]));
    }

    bool showProps = ShowPropsDialog;
    testsupport::ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    QString workDir = fx.WorkDir();
    testsupport::ScriptedMessageBoxes boxes;
    testsupport::ScriptedFileDialogs dialogs;
    QUndoStack stack;
    TStrechForm form;
};

} // namespace

// Every object kind and state of the table: a change goes to the object as
// one undo step, no change hands nothing on, and undo brings the record back.
TEST_F(StrechFormTest, ApplyHandsAChangedStateToTheObjectAndUndoBringsItBack)
{
    // `Index` and `Type` are passed to CreateObject as they are. `States` is how many states that
    // object is expected to have, so slots past it must report no change.
    struct Case
    {
        int Index;
        QString Type;
        int States;
    };
    // Six slots are tried for every object, so cases with fewer states also check that editing a
    // state the object lacks pushes nothing.
    const Case cases[] = {
        { 0, u"sPush"_s, 3 }, { 13, u"sSwitch"_s, 6 },
        { 14, QString(), 1 }, { 26, QString(), 3 },
        { 25, QString(), 3 }, { 29, testsupport::RowElementCommand(u"Type=Contact"_s), 6 },
    };
    // Collects every record the form announces through StateApplied, including Apply calls that
    // change nothing.
    QList<TParametrs> shown;
    QObject::connect(&form,
                     &TStrechForm::StateApplied,
                     &form,
                     [&](const QString &, int, const TParametrs &record) { shown << record; });
    for (const Case &c : cases) {
        const QString name = m.CreateObject(c.Index, c.Type);
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(name.toStdString() + " state " + std::to_string(n));
            // The record is taken before the dialog opens so that the single undo below can be
            // compared against it.
            const auto before = TModernStrechApply::CurrentRecord(m, name, n);
            // Queued first so it runs once EditModernState opens the dialog. Index 1 of GraphType
            // is the solid-colour layout, and the button clicked is Apply.
            WhileOpen([&] {
                Find<QComboBox>(u"GraphType"_s)->setCurrentIndex(1); // solid colour
                form.SetSolidColor(QColor(10, 20, 30));
                Click(u"sSpeedButton1"_s);
            });
            // Uses `index()` rather than `count()` because undo moves the index without removing
            // commands.
            const int steps = stack.index();
            // For n above `States`, the expected result is false and the stack index stays at
            // `steps`. For example, the sPush case has 3 states, so slots 4 to 6 must push
            // nothing.
            const bool changed = form.EditModernState(m, name, n, &stack);
            EXPECT_EQ(changed, n <= c.States);
            EXPECT_EQ(stack.index(), steps + (changed ? 1 : 0));
            if (n <= c.States) {
                const TParametrs now = *TModernStrechApply::CurrentRecord(m, name, n);
                EXPECT_TRUE(now.ColorSolid);
                EXPECT_EQ(now.Color, MakeColor(10, 20, 30));
                // The form reports the state's slot frame by the same "Select<n>" name that the
                // page gives its slot frames.
                EXPECT_EQ(form.StrechSlot(), u"Select%1"_s.arg(n));

                // Opened again and applied as it is: nothing is handed on,
                // but the information panel still hears of it.
                shown.clear();
                // Applying the record unchanged must return false and push nothing, while
                // StateApplied still fires exactly once with the stored record, so the information
                // panel stays current.
                WhileOpen([&] { Click(u"sSpeedButton1"_s); });
                EXPECT_FALSE(form.EditModernState(m, name, n, &stack));
                EXPECT_EQ(stack.index(), steps + 1);
                ASSERT_EQ(shown.size(), 1);
                EXPECT_TRUE(SameParametrs(shown[0], now));

                // Undoes only the one step pushed for this state. The next iteration starts from
                // the undone stack, which is why the checks use `steps` relative to `index()`.
                stack.undo();
                EXPECT_TRUE(SameParametrs(*TModernStrechApply::CurrentRecord(m, name, n), *before));
            }
        }
    }
}

// PrepareModern fills the dialog without opening it, so its controls can be read directly. State
// numbers are 1-based and combo rows are 0-based: state 3 selects row 2, "Pressed".
TEST_F(StrechFormTest, TheStateListShowsTheObjectsStatesWithTheEditedOneSelected)
{
    const QString button = m.CreateObject(13, u"sSwitch"_s);
    form.PrepareModern(m, button, 3, &stack);
    auto *states = Find<QComboBox>(u"sComboBox1"_s);
    EXPECT_EQ(states->count(), 6);
    EXPECT_EQ(states->currentText(), u"Pressed"_s);
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    EXPECT_EQ(states->count(), 1);
    // StateNames is static and returns the names in row order, so `value(3)` is the fourth state's
    // name, with an empty string if there are fewer.
    EXPECT_EQ(TStrechForm::StateNames(
                  m, m.CreateObject(29, testsupport::RowElementCommand(u"Type=Contact"_s)))
                  .value(3),
              u"Overlay Normal"_s);
}

// Image pixel p lies at view coordinate Border + p * zoom. At every zoom the margins are first
// reset to 2 so that each pass starts from the same guides.
TEST_F(StrechFormTest, GuidesStayWithinTheirLimitsAndAgreeWithTheBoxesAtEveryZoom)
{
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s)); // 20 x 10
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    TStrechImageView *view = form.ImageView();
    const int B = TStrechImageView::Border;
    for (int zoom : { 1, 3, 8, 16 }) {
        SCOPED_TRACE(zoom);
        form.SetZoom(zoom);
        ASSERT_EQ(view->Zoom(), zoom);
        for (TGuide guide : { TStrechImageView::LeftGuide,
                              TStrechImageView::TopGuide,
                              TStrechImageView::RightGuide,
                              TStrechImageView::BottomGuide })
            Box(guide)->setValue(2);
        // The middle row and column of the 20 x 10 picture, so the drags run across the picture,
        // away from its corners.
        const int midY = B + 5 * zoom;
        const int midX = B + 10 * zoom;

        // Beyond the picture the left guide stops at its ends.
        Drag(view, { view->GuidePosition(TStrechImageView::LeftGuide), midY }, { -500, midY });
        EXPECT_EQ(Margin(TStrechImageView::LeftGuide), 0);
        EXPECT_EQ(Box(TStrechImageView::LeftGuide)->value(), 0);
        Drag(view, { view->GuidePosition(TStrechImageView::LeftGuide), midY }, { 5000, midY });
        EXPECT_EQ(Box(TStrechImageView::LeftGuide)->value(), 20);
        EXPECT_EQ(form.StrechEdit().L, 20);
        // Within it, to the nearest pixel boundary, a little off the line.
        Drag(view,
             { view->GuidePosition(TStrechImageView::LeftGuide), midY },
             { B + 7 * zoom + zoom / 3, midY });
        EXPECT_EQ(Box(TStrechImageView::LeftGuide)->value(), 7);

        // The right guide is grabbed 2 units off its line. It is dropped at picture column 15, so
        // the right margin, counted from the right edge, is 20 − 15 = 5.
        Drag(view,
             { view->GuidePosition(TStrechImageView::RightGuide) + 2, midY },
             { B + 15 * zoom, midY });
        EXPECT_EQ(Box(TStrechImageView::RightGuide)->value(), 5);
        // A drop far below the picture puts the bottom guide on the bottom edge, giving a bottom
        // margin of 0.
        Drag(
            view, { midX, view->GuidePosition(TStrechImageView::BottomGuide) - 2 }, { midX, 9999 });
        EXPECT_EQ(Box(TStrechImageView::BottomGuide)->value(), 0);
        Drag(view,
             { midX, view->GuidePosition(TStrechImageView::TopGuide) },
             { midX, B + 4 * zoom });
        EXPECT_EQ(Box(TStrechImageView::TopGuide)->value(), 4);
        EXPECT_EQ(form.StrechEdit().T, 4);

        // A box moves its guide.
        Box(TStrechImageView::BottomGuide)->setValue(3);
        EXPECT_EQ(view->GuidePosition(TStrechImageView::BottomGuide), B + 7 * zoom);
        EXPECT_EQ(form.StrechEdit().B, 3);
        // Boxes stop at the picture's size.
        EXPECT_EQ(Box(TStrechImageView::LeftGuide)->maximum(), 20);
        EXPECT_EQ(Box(TStrechImageView::TopGuide)->maximum(), 10);
    }
    // After the last pass the zoom is 16 and the vertical guides sit at Border + 112 and Border +
    // 240. A point just over PickTolerance past Border + 48, on the top row, is near neither of
    // them nor any horizontal guide.
    EXPECT_EQ(view->GuideAt({ B + 3 * 16 + TStrechImageView::PickTolerance + 1, 0 }),
              TStrechImageView::NoGuide);

    // Over a guide the pointer shows which way it moves.
    form.SetZoom(4);
    Mouse(view,
          QEvent::MouseMove,
          { view->GuidePosition(TStrechImageView::LeftGuide) + 2, B + 20 },
          Qt::NoButton,
          Qt::NoButton);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);
    Mouse(view,
          QEvent::MouseMove,
          { B + 40, view->GuidePosition(TStrechImageView::BottomGuide) - 3 },
          Qt::NoButton,
          Qt::NoButton);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeVerCursor);
}

// Red on the left half and blue on the right, so moving the left margin from 0 to 10 changes what
// the stretched part of the preview shows.
TEST_F(StrechFormTest, ThePreviewFollowsADraggedGuideBeforeItIsLetGo)
{
    WriteImage(workDir, u"b.png"_s, 20, 10);
    QImage split(20, 10, QImage::Format_ARGB32);
    split.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            split.setPixel(x, y, qRgb(0, 0, 255));
    // The split picture replaces the one written just above under the same name before the record
    // refers to it.
    testsupport::WritePng(workDir, u"b.png"_s, split);
    m.Window()->SetParametrsStruct(ImageState(u"b.png"_s));
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    TStrechImageView *view = form.ImageView();
    form.SetZoom(1);
    const QImage before = form.Processor()->Picture();
    // At zoom 1 this is picture row 5, the middle of the 10 rows.
    const int y = TStrechImageView::Border + 5;
    Mouse(view,
          QEvent::MouseButtonPress,
          { view->GuidePosition(TStrechImageView::LeftGuide), y },
          Qt::LeftButton,
          Qt::LeftButton);
    Mouse(view,
          QEvent::MouseMove,
          { TStrechImageView::Border + 10, y },
          Qt::NoButton,
          Qt::LeftButton);
    // Checked between the move and the release: the margin and the preview must already follow the
    // guide while the button is still held.
    EXPECT_EQ(form.StrechEdit().L, 10);
    EXPECT_NE(form.Processor()->Picture(), before);
    // The release ends the drag so the view is not left holding the guide.
    Mouse(view,
          QEvent::MouseButtonRelease,
          { TStrechImageView::Border + 10, y },
          Qt::LeftButton,
          Qt::NoButton);
}

TEST_F(StrechFormTest, ArrowKeysMoveTheFocusedGuideAndTabWalksTheGuides)
{
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    TStrechImageView *view = form.ImageView();
    // These expectations amount to arrows moving the left guide one pixel and Shift+arrow ten
    // pixels from a zero margin: 10 + 1 − 1 + 1 = 11. Down is ignored for a vertical guide.
    // Another Shift step would give 21, which is held at the width of 20.
    view->SetFocusedGuide(TStrechImageView::LeftGuide);
    Key(view, Qt::Key_Right, Qt::ShiftModifier);
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Left);
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Down); // not this guide's direction
    EXPECT_EQ(Box(TStrechImageView::LeftGuide)->value(), 11);
    Key(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Box(TStrechImageView::LeftGuide)->value(), 20); // the picture's width
    view->SetFocusedGuide(TStrechImageView::RightGuide);
    // Moving the right guide left widens the right margin, so Shift+Left makes R equal to 10.
    Key(view, Qt::Key_Left, Qt::ShiftModifier); // the right guide moves left: R grows
    EXPECT_EQ(Box(TStrechImageView::RightGuide)->value(), 10);
    EXPECT_EQ(form.StrechEdit().R, 10);

    // The Tab checks run with the view really focused: the form is shown and activated, and
    // WaitFor spins the event loop until focus arrives.
    form.show();
    QApplication::setActiveWindow(&form);
    view->setFocus();
    ASSERT_TRUE(WaitFor([&] { return view->hasFocus(); }));
    view->SetFocusedGuide(TStrechImageView::LeftGuide);
    Key(view, Qt::Key_Tab);
    EXPECT_EQ(view->FocusedGuide(), TStrechImageView::TopGuide);
    // After Tab the top guide is focused, and Down moves it one pixel down, so T goes from 0 to 1.
    Key(view, Qt::Key_Down);
    EXPECT_EQ(Box(TStrechImageView::TopGuide)->value(), 1);
    Key(view, Qt::Key_Backtab);
    EXPECT_EQ(view->FocusedGuide(), TStrechImageView::LeftGuide);
    // Closes the form that was shown, because nothing else closes it.
    form.reject();
}

TEST_F(StrechFormTest, CtrlWheelAndTheButtonsZoomInWholeStepsFromOneToSixteen)
{
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    TStrechImageView *view = form.ImageView();
    form.SetZoom(2);
    // One notch is a delta of 120. With Control held it changes the zoom by one step; without
    // Control the view scrolls and the zoom stays the same.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10),
                          QPointF(view->mapToGlobal(QPoint(10, 10))),
                          QPoint(),
                          QPoint(0, delta),
                          Qt::NoButton,
                          modifiers,
                          Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(view, &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 3);
    wheel(120, Qt::NoModifier); // scrolls, no zoom
    EXPECT_EQ(view->Zoom(), 3);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 2);
    // Twenty clicks are more than enough to reach the limit. The zoom stops at 16 and the button
    // is disabled there.
    for (int i = 0; i < 20; ++i)
        Click(u"ZoomInButton"_s);
    EXPECT_EQ(view->Zoom(), 16);
    EXPECT_FALSE(Find<QToolButton>(u"ZoomInButton"_s)->isEnabled());
    EXPECT_EQ(Find<QLabel>(u"ZoomLabel"_s)->text(), u"16x"_s);
    // The view's size is the picture scaled by the zoom plus a border on each side: (20·16 +
    // 2·Border) x (10·16 + 2·Border).
    EXPECT_EQ(view->size(),
              QSize(20 * 16, 10 * 16)
                  + 2 * QSize(TStrechImageView::Border, TStrechImageView::Border));
    for (int i = 0; i < 20; ++i)
        Click(u"ZoomOutButton"_s);
    EXPECT_EQ(view->Zoom(), 1);
}

TEST_F(StrechFormTest, ChoosingAnImageCopiesItAndUndoAllChangesTakesItOutAgain)
{
    WriteImage(fx.Path(u"outside"_s), u"new.png"_s, 33, 17);
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    // The dialog checks refer to the work folder under its own name.
    const QString folder = workDir;
    WhileOpen([&] {
        dialogs.Answer(fx.Path(u"outside/new.png"_s));
        Click(u"ChangeAllButton"_s);
        EXPECT_EQ(form.StrechEdit().FileName, u"new.png"_s);
        EXPECT_TRUE(QFile::exists(folder + u"new.png"_s));
        EXPECT_EQ(Find<QLabel>(u"FileName"_s)->text(), u"new.png"_s);
        // The box limits and the size boxes follow the chosen 33 x 17 picture at once.
        EXPECT_EQ(Box(TStrechImageView::RightGuide)->maximum(), 33);
        EXPECT_EQ(Box(TStrechImageView::BottomGuide)->maximum(), 17);
        EXPECT_EQ(Find<QSpinBox>(u"sSpinEdit1"_s)->value(), 33);
        EXPECT_EQ(Find<QSpinBox>(u"sSpinEdit2"_s)->value(), 17);
        // Undo all changes inside the dialog both restores the record and removes the copied file,
        // so EditModernState reports no change and the stack stays empty.
        Click(u"UndoChangesButton"_s);
    });
    EXPECT_FALSE(form.EditModernState(m, u"Window"_s, 1, &stack));
    EXPECT_FALSE(QFile::exists(workDir + u"new.png"_s));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"a.png"_s);
    EXPECT_EQ(stack.count(), 0);

    // Applied, the file stays and the command names it as brought in.
    WhileOpen([&] {
        dialogs.Answer(fx.Path(u"outside/new.png"_s));
        Click(u"ChangeAllButton"_s);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditModernState(m, u"Window"_s, 1, &stack));
    EXPECT_TRUE(QFile::exists(workDir + u"new.png"_s));
    // The pushed command records both sides of the exchange: the file it brought in and the file
    // the record no longer names.
    const auto *apply = dynamic_cast<const TModernStrechApply *>(stack.command(0));
    ASSERT_TRUE(apply);
    EXPECT_EQ(apply->ImportedFile(), u"new.png"_s);
    EXPECT_EQ(apply->DroppedFile(), u"a.png"_s);
    // Apply only records a.png as dropped. The file itself stays in the work folder.
    EXPECT_TRUE(QFile::exists(workDir + u"a.png"_s)); // never deleted by Apply
    stack.undo();
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"a.png"_s);
}

TEST_F(StrechFormTest, AFileOfTheSameNameIsReplacedOnlyAfterAskingAndComesBackOnUndoAllChanges)
{
    WriteImage(fx.Path(u"outside"_s), u"a.png"_s, 5, 5); // another picture named a.png
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    // The bytes of the work folder's own a.png, used later to show it is restored.
    const QByteArray old = testsupport::ReadFileBytes(workDir + u"a.png"_s);
    // The first answer, No, is queued before the dialog opens, so the first replacement is
    // refused.
    boxes.Answer(mrNo);
    WhileOpen([&] {
        dialogs.Answer(fx.Path(u"outside/a.png"_s));
        Click(u"ChangeAllButton"_s);
        // The question is MsgReplaceExistingFile followed by a newline and the file name.
        EXPECT_EQ(boxes.Last().Message, MsgReplaceExistingFile + u"\na.png"_s);
        EXPECT_EQ(testsupport::ReadFileBytes(workDir + u"a.png"_s), old);
        EXPECT_EQ(form.ImageView()->Image().size(), QSize(20, 10));

        // A second pick of the same file, answered Yes, replaces the shown picture with the 5 x 5
        // one.
        boxes.Answer(mrYes);
        dialogs.Answer(fx.Path(u"outside/a.png"_s));
        Click(u"ChangeAllButton"_s);
        EXPECT_EQ(form.ImageView()->Image().size(), QSize(5, 5));
        Click(u"UndoChangesButton"_s);
    });
    // The return value is not checked here; what matters is that Undo all changes put the original
    // bytes back.
    form.EditModernState(m, u"Window"_s, 1, &stack);
    EXPECT_EQ(testsupport::ReadFileBytes(workDir + u"a.png"_s), old);
}

TEST_F(StrechFormTest, APictureThatCannotBeDecodedIsReportedOnceAndChangesNothing)
{
    // These bytes are not any picture format, so loading them fails.
    ASSERT_TRUE(testsupport::WriteFileBytes(fx.Path(u"outside/broken.png"_s), "no picture"));
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    WhileOpen([&] {
        dialogs.Answer(fx.Path(u"outside/broken.png"_s));
        Click(u"ChangeAllButton"_s);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_FALSE(form.EditModernState(m, u"Window"_s, 1, &stack));
    // Exactly one message box, even though Apply was clicked after the failed pick, and nothing is
    // copied or changed.
    ASSERT_EQ(boxes.Calls().size(), 1);
    EXPECT_EQ(boxes.Last().Message, MsgPictureUndecodable + u"\nbroken.png"_s);
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"a.png"_s);
    EXPECT_FALSE(QFile::exists(workDir + u"broken.png"_s));
}

// The deletion mark follows the design: a contact-list file is marked only
// when the skin names it (use count above 0); Apply records it in the
// command and never deletes it.
TEST_F(StrechFormTest, RemoveMarksTheFileOnlyWhenTheSkinNamesIt)
{
    // Reset drops a.png because the Window names it. The record's file becomes none.png, and Apply
    // lists a.png in the command while leaving it on disk.
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s)); // use count 1
    WhileOpen([&] {
        Click(u"ResetButton"_s);
        EXPECT_EQ(form.StrechDropFile(), u"a.png"_s);
        EXPECT_EQ(form.StrechEdit().FileName, u"none.png"_s);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditModernState(m, u"Window"_s, 1, &stack));
    EXPECT_EQ(dynamic_cast<const TModernStrechApply *>(stack.command(0))->DroppedFile(),
              u"a.png"_s);
    EXPECT_TRUE(QFile::exists(workDir + u"a.png"_s));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"none.png"_s);

    // A picture of the work folder that no object names (use count 0).
    WriteImage(workDir, u"stray.png"_s);
    WhileOpen([&] {
        Find<QComboBox>(u"GraphType"_s)->setCurrentIndex(2); // image
        dialogs.Answer(workDir + u"stray.png"_s);
        Click(u"ChangeAllButton"_s);
        ASSERT_EQ(form.StrechEdit().FileName, u"stray.png"_s);
        Click(u"ResetButton"_s);
        EXPECT_EQ(form.StrechEdit().FileName, u"none.png"_s);
        EXPECT_TRUE(form.StrechDropFile().isEmpty());
        // Changing alpha makes the record differ from the stored one, so Apply has a change to
        // push and `command(1)` exists.
        Find<QSpinBox>(u"Alpha"_s)->setValue(100);
        Click(u"sSpeedButton1"_s);
    });
    form.EditModernState(m, u"Window"_s, 1, &stack);
    EXPECT_TRUE(
        dynamic_cast<const TModernStrechApply *>(stack.command(1))->DroppedFile().isEmpty());
    EXPECT_TRUE(QFile::exists(workDir + u"stray.png"_s));

    // Choosing the removed file again clears the mark.
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    WhileOpen([&] {
        Click(u"ResetButton"_s);
        dialogs.Answer(workDir + u"a.png"_s);
        Click(u"ChangeAllButton"_s);
        EXPECT_TRUE(form.StrechDropFile().isEmpty());
    });
    form.EditModernState(m, u"Window"_s, 1, &stack);
}

TEST_F(StrechFormTest, TheImportDialogRenamesTheCopiedFile)
{
    // Turns the rename dialog on for this test only; TearDown restores the global.
    ShowPropsDialog = true;
    WriteImage(fx.Path(u"outside"_s), u"new.png"_s, 8, 8);
    WhileOpen([&] {
        // Queued from inside the stretch dialog's loop, this runs inside the rename dialog's own
        // loop, which the ChangeAllButton click starts. The new name keeps the picked file's
        // extension.
        QTimer::singleShot(0, &form, [&] {
            TRenameForm *rename = form.RenameForm();
            ASSERT_TRUE(rename->isVisible());
            EXPECT_EQ(rename->FileName(), u"new.png"_s);
            rename->findChild<QLineEdit *>(u"NewElementNameEdit"_s)->setText(u"button"_s);
            rename->findChild<QToolButton *>(u"OkButton"_s)->click();
        });
        Find<QComboBox>(u"GraphType"_s)->setCurrentIndex(2);
        dialogs.Answer(fx.Path(u"outside/new.png"_s));
        Click(u"ChangeAllButton"_s);
        EXPECT_EQ(form.StrechEdit().FileName, u"button.png"_s);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditModernState(m, u"Window"_s, 1, &stack));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"button.png"_s);
    // Only the original and the renamed copy remain in the work folder: no new.png is left behind.
    EXPECT_EQ(testsupport::FilesIn(workDir), QStringList({ u"a.png"_s, u"button.png"_s }));
}

TEST_F(StrechFormTest, TheGraphicsTypeSwitchesLayoutsAndBuildsTheRecord)
{
    // The form is shown so that isVisible reflects the layout. GraphType rows are 0 for nothing, 1
    // for solid colour and 2 for an image.
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    form.show();
    auto *type = Find<QComboBox>(u"GraphType"_s);
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_FALSE(Find<QWidget>(u"ImagePanel"_s)->isVisible());
    EXPECT_FALSE(Find<QSpinBox>(u"Alpha"_s)->isEnabled());

    type->setCurrentIndex(1);
    EXPECT_TRUE(Find<QToolButton>(u"SolidColor"_s)->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(u"StretchMethod"_s)->isEnabled());
    // The record built from the controls carries the colour, the alpha of 7 and the "Solid"
    // method, and the preview's first pixel is that colour at that alpha.
    form.SetSolidColor(QColor(1, 2, 3));
    Find<QSpinBox>(u"Alpha"_s)->setValue(7);
    const TParametrs solid = form.StrechEdit();
    EXPECT_TRUE(solid.ColorSolid);
    EXPECT_EQ(solid.StrethMethod, u"Solid"_s);
    EXPECT_EQ(QList<int>({ solid.L, solid.T, solid.R, solid.B, solid.Alpha }),
              QList<int>({ 0, 1, 2, 3, 7 }));
    EXPECT_EQ(form.Processor()->Picture().pixel(0, 0), qRgba(1, 2, 3, 7));

    type->setCurrentIndex(2);
    EXPECT_TRUE(Find<QWidget>(u"ImagePanel"_s)->isVisible());
    EXPECT_FALSE(form.StrechEdit().ColorSolid);
    // Row 2 of StretchMethod produces the method name "TileVert" in the record.
    Find<QComboBox>(u"StretchMethod"_s)->setCurrentIndex(2);
    EXPECT_EQ(form.StrechEdit().StrethMethod, u"TileVert"_s);
    form.reject();
}

TEST_F(StrechFormTest, ThePreviewSizeComesFromTheBoxesOnlyWhenTheBoxIsOff)
{
    // The button is given a size of 500 x 300. The preview size boxes then start at 290 x 210 and
    // stay disabled while sCheckBox1 is off.
    const QString button = m.CreateObject(0, u"sPush"_s);
    m.GetBLof(button)->SetPosAndSize(button, 0, 0, 500, 300);
    form.PrepareModern(m, button, 1, &stack);
    auto *width = Find<QSpinBox>(u"sSpinEdit1"_s);
    auto *height = Find<QSpinBox>(u"sSpinEdit2"_s);
    EXPECT_EQ(width->value(), 290);
    EXPECT_EQ(height->value(), 210);
    EXPECT_FALSE(width->isEnabled());
    // A value typed into the disabled box is ignored, and the viewer keeps 290.
    width->setValue(40);
    EXPECT_EQ(form.Processor()->Viewer()->Width(), 290);

    // Ticking the box lets the boxes drive the viewer, so it takes 40 and then 25. Unticking
    // returns it to the derived 210.
    Find<QCheckBox>(u"sCheckBox1"_s)->click();
    EXPECT_TRUE(width->isEnabled());
    EXPECT_EQ(form.Processor()->Viewer()->Width(), 40);
    height->setValue(25);
    EXPECT_EQ(form.Processor()->Viewer()->Height(), 25);
    Find<QCheckBox>(u"sCheckBox1"_s)->click();
    EXPECT_EQ(form.Processor()->Viewer()->Height(), 210);

    // What stands behind the preview.
    auto *background = Find<QComboBox>(u"PreviewBackground"_s);
    // Row 1 of PreviewBackground is the checkerboard, which has no colour to pick. Row 2 is a
    // solid background, whose colour button is enabled.
    background->setCurrentIndex(1);
    EXPECT_EQ(form.Processor()->PreviewBackground(), TPreviewBackground::Checkerboard);
    EXPECT_FALSE(Find<QToolButton>(u"PreviewBackgroundColor"_s)->isEnabled());
    background->setCurrentIndex(2);
    EXPECT_EQ(form.Processor()->PreviewBackground(), TPreviewBackground::Solid);
    EXPECT_TRUE(Find<QToolButton>(u"PreviewBackgroundColor"_s)->isEnabled());
}

TEST_F(StrechFormTest, BadPatchesAreOutlinedWithAHint)
{
    // A 30 x 20 grey picture with a horizontal gradient in x 5..24, y 5..14, with values rising 8
    // per column from 40 to 192.
    QImage gradient(30, 20, QImage::Format_ARGB32);
    gradient.fill(qRgb(128, 128, 128));
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 25; ++x)
            gradient.setPixel(x, y, qRgb(8 * x, 8 * x, 8 * x));
    testsupport::WritePng(workDir, u"g.png"_s, gradient);
    TParametrs record = ImageState(u"g.png"_s);
    record.L = record.T = record.R = record.B = 5;
    m.Window()->SetParametrsStruct(record);
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    auto *hints = Find<QLabel>(u"HintsLabel"_s);
    // With all margins at 5, the stretched middle covers the gradient, so the stretched-band hint
    // shows.
    EXPECT_EQ(hints->text(), MsgHintStretchedBand);
    // Over the flat edge only: quiet.
    Box(TStrechImageView::LeftGuide)->setValue(26);
    Box(TStrechImageView::RightGuide)->setValue(0);
    EXPECT_TRUE(hints->text().isEmpty());
    Box(TStrechImageView::RightGuide)->setValue(10);
    EXPECT_EQ(hints->text(), MsgHintMarginsTooWide);
}

TEST_F(StrechFormTest, TheShownImageIsReadAgainWhenItChangesOnDisk)
{
    m.Window()->SetParametrsStruct(ImageState(u"a.png"_s));
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    ASSERT_EQ(form.ImageView()->Image().size(), QSize(20, 10));
    // WaitFor spins the event loop until the file watcher has reloaded the picture.
    WriteImage(workDir, u"a.png"_s, 12, 34); // as a graphic editor would save it
    EXPECT_TRUE(WaitFor([&] { return form.ImageView()->Image().size() == QSize(12, 34); }));
    EXPECT_EQ(form.Processor()->Picture().pixel(100, 100), qRgb(40, 120, 200));
    // Written anew under the same name (remove, then create).
    QFile::remove(workDir + u"a.png"_s);
    WriteImage(workDir, u"a.png"_s, 7, 7);
    EXPECT_TRUE(WaitFor([&] { return form.ImageView()->Image().size() == QSize(7, 7); }));
}

TEST_F(StrechFormTest, TooltipPicturesGoBackThroughTheManagerAndUndo)
{
    // The temporary folder and the tooltip pictures in it are removed when the test ends.
    QTemporaryDir dir;
    const QString tipperDir = dir.path() + u'/';
    WriteImage(tipperDir, u"bg.png"_s, 16, 16);
    TTypperSkinManager tipper(400, 250, tipperDir);
    const TTipperStruct before = tipper.GetBackgroundStruct();
    WhileOpen([&] {
        // For tooltip pictures the graphics type and alpha controls are disabled.
        EXPECT_FALSE(Find<QComboBox>(u"GraphType"_s)->isEnabled());
        EXPECT_FALSE(Find<QSpinBox>(u"Alpha"_s)->isEnabled());
        dialogs.Answer(tipperDir + u"bg.png"_s);
        Click(u"ChangeAllButton"_s);
        // In the tooltip method list, row 5 is written as "TM_TILE_ALL" into the tooltip record.
        Find<QComboBox>(u"StretchMethod"_s)->setCurrentIndex(5);
        Box(TStrechImageView::TopGuide)->setValue(3);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditTipperPicture(tipper, u"TipperBackground"_s, &stack));
    // Tooltip pictures report slot "Select8".
    EXPECT_EQ(form.StrechSlot(), u"Select8"_s);
    const TTipperStruct after = tipper.GetBackgroundStruct();
    EXPECT_EQ(after.FileName, u"bg.png"_s);
    EXPECT_EQ(after.StrethMethod, u"TM_TILE_ALL"_s);
    EXPECT_EQ(after.T, 3);
    stack.undo();
    EXPECT_EQ(tipper.GetBackgroundStruct(), before);

    // Remove on a tooltip picture always marks the file; the slot gets no file.
    stack.redo();
    WhileOpen([&] {
        Click(u"ResetButton"_s);
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditTipperPicture(tipper, u"TipperBackground"_s, &stack));
    // The tooltip record's file name becomes empty, where a contact-list state gets "none.png".
    EXPECT_TRUE(tipper.GetBackgroundStruct().FileName.isEmpty());
    EXPECT_EQ(dynamic_cast<const TTipperStrechApply *>(stack.command(1))->DroppedFile(),
              u"bg.png"_s);
}

TEST(StrechFormLanguage, TheMainWindowTranslatesTheStretchAndRenameDialogs)
{
    // The real main window is used so that a language change reaches the stretch and rename
    // dialogs it owns.
    testsupport::MainFormFixture fx;
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/Lang/English.txt"_s,
                            fx.ProgramDir() + u"Lang/English.txt"_s));
    TMainForm &main = fx.Start();
    main.ChangeLanguage(u"English"_s);
    TStrechForm *form = main.StrechForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QToolButton *>(u"sSpeedButton1"_s)->text(), u"Apply"_s);
    EXPECT_EQ(form->findChild<QComboBox *>(u"PreviewBackground"_s)->itemText(1), u"Checkerboard"_s);
    EXPECT_EQ(form->findChild<QSpinBox *>(u"TopFreeSpace"_s)->toolTip(), u"Top margin"_s);
    EXPECT_EQ(form->RenameForm()->windowTitle(), u"Rename..."_s);

    const QString button = main.ModernManager()->CreateObject(13, u"sSwitch"_s);
    // The stack is null because this only fills the controls and nothing is applied. State 4 is
    // row 3 of the switch's state list.
    form->PrepareModern(*main.ModernManager(), button, 4, nullptr);
    EXPECT_EQ(form->findChild<QComboBox *>(u"GraphType"_s)->itemText(1), u"Solid color"_s);
    EXPECT_EQ(form->findChild<QComboBox *>(u"sComboBox1"_s)->currentText(), u"Switched: normal"_s);
    EXPECT_EQ(form->findChild<QComboBox *>(u"StretchMethod"_s)->itemText(1),
              u"Stretch vertically, tile horizontally"_s);
    form->reject();

    // Puts the language globals back to the built-in language so that later tests see untranslated
    // texts.
    ResetLangMessages();
    CurrentLangFile.clear();
    CurrentLanguage = BuiltInLanguageName();
}

namespace {

// A small uncompressed 32-bit TGA picture, top row first.
QByteArray TgaPicture(int width, int height, QRgb colour)
{
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    // Width and height are little-endian 16-bit values: a width of 6 writes 6 and 0.
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // top-left origin, 8 alpha bits
    // Each pixel is written in blue, green, red, alpha order, the same colour for all width ×
    // height pixels.
    for (int i = 0; i < width * height; ++i)
        for (int channel : { qBlue(colour), qGreen(colour), qRed(colour), qAlpha(colour) })
            bytes.append(char(channel));
    return bytes;
}

// Also requires the five fragment fields to match, so the fragment cases fail if any part of the
// rectangle is lost.
bool SameRecord(const TParametrs &a, const TParametrs &b)
{
    return SameParametrs(a, b) && a.Fragment == b.Fragment && a.FragmentX == b.FragmentX
        && a.FragmentY == b.FragmentY && a.FragmentW == b.FragmentW && a.FragmentH == b.FragmentH;
}

} // namespace

// Opening the dialog on a record shows exactly that record, reading the
// controls back gives it again, and applying it untouched changes nothing.
TEST_F(StrechFormTest, OpeningOnARecordShowsItAndReadsItBackUnchanged)
{
    // Builds an image record for a.png with the given method, margins and alpha.
    const auto image = [](const QString &method, int l, int t, int r, int b, int alpha) {
        TParametrs p = ImageState(u"a.png"_s);
        p.StrethMethod = method;
        p.L = quint16(l);
        p.T = quint16(t);
        p.R = quint16(r);
        p.B = quint16(b);
        p.Alpha = quint16(alpha);
        return p;
    };
    TParametrs solid;
    solid.ColorSolid = true;
    solid.StrethMethod = u"Solid"_s;
    solid.Color = MakeColor(10, 20, 30);
    solid.T = 10;
    solid.R = 20;
    solid.B = 30;
    solid.Alpha = 50;
    TParametrs fragment = image(u"TileVert"_s, 1, 1, 1, 1, 200);
    fragment.Fragment = true;
    fragment.FragmentX = 2;
    fragment.FragmentY = 1;
    fragment.FragmentW = 10;
    fragment.FragmentH = 8;
    // A record with only the "Skip" method is expected to open on row 0, like an empty record.
    TParametrs skip;
    skip.StrethMethod = u"Skip"_s;
    struct Case
    {
        const char *Name;
        TParametrs Record;
        int GraphType;
    };
    // `GraphType` is the expected row of the GraphType combo: 0 for nothing, 1 for solid colour, 2
    // for an image. Margins of 30 and 12 exceed the 20 x 10 picture and must still read back
    // unchanged.
    const Case cases[] = {
        { "image with margins and alpha", image(u"TileBoth"_s, 1, 2, 3, 4, 100), 2 },
        { "image tiled across", image(u"TileHorz"_s, 0, 0, 0, 0, 255), 2 },
        { "margins wider than the picture", image(u"StretchBoth"_s, 30, 0, 0, 12, 9), 2 },
        { "solid colour", solid, 1 },
        { "fragment", fragment, 2 },
        { "nothing", EmptyParametrs, 0 },
        { "skipped", skip, 0 },
    };
    const char *boxes[] = { "LeftFreeSpace", "TopFreeSpace", "RightFreeSpace", "BottomFreeSpace" };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        m.Window()->SetParametrsStruct(c.Record);
        // Every comparison uses the record as the object returns it, not the literal that was set.
        const TParametrs stored = m.Window()->GetParametrsStruct();
        form.PrepareModern(m, u"Window"_s, 1, &stack);
        EXPECT_TRUE(SameRecord(form.StrechEdit(), stored));
        EXPECT_TRUE(SameRecord(form.RecordFromControls(), stored));
        EXPECT_EQ(Find<QComboBox>(u"GraphType"_s)->currentIndex(), c.GraphType);
        EXPECT_EQ(Find<QLabel>(u"FileName"_s)->text(), stored.FileName);
        EXPECT_EQ(Find<QSpinBox>(u"Alpha"_s)->value(), stored.Alpha);
        // Only the image layout shows a method and margins. The method row is its position in the
        // contact-list method names.
        if (c.GraphType == 2) {
            EXPECT_EQ(
                Find<QComboBox>(u"StretchMethod"_s)->currentIndex(),
                TQELRealTimeStrechProcessor::MethodNames(QEL_Modern).indexOf(stored.StrethMethod));
            const int margins[] = { stored.L, stored.T, stored.R, stored.B };
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(Find<QSpinBox>(QLatin1String(boxes[k]))->value(), margins[k]) << k;
        }
        // A control moved away and back reads the same record again.
        if (c.GraphType != 0) {
            auto *alpha = Find<QSpinBox>(u"Alpha"_s);
            // Moving alpha by one must change the record; moving it back must make it equal again.
            // A zero alpha is moved up to 1 to stay in range.
            alpha->setValue(stored.Alpha == 0 ? 1 : stored.Alpha - 1);
            EXPECT_FALSE(SameRecord(form.StrechEdit(), stored));
            alpha->setValue(stored.Alpha);
            EXPECT_TRUE(SameRecord(form.StrechEdit(), stored));
        }
        const int commands = stack.count();
        // Applying the untouched record returns false, pushes no command and leaves the object's
        // record as it was.
        WhileOpen([&] { Click(u"sSpeedButton1"_s); });
        EXPECT_FALSE(form.EditModernState(m, u"Window"_s, 1, &stack));
        EXPECT_EQ(stack.count(), commands);
        EXPECT_TRUE(SameRecord(m.Window()->GetParametrsStruct(), stored));
    }
}

TEST_F(StrechFormTest, OpeningOnATooltipPictureShowsItsModeAndMargins)
{
    QTemporaryDir dir;
    const QString tipperDir = dir.path() + u'/';
    WriteImage(tipperDir, u"side.png"_s, 16, 30);
    TTypperSkinManager tipper(400, 250, tipperDir);
    const QStringList modes = TQELRealTimeStrechProcessor::MethodNames(QEL_Tipper);
    // Tries three tooltip modes: rows 3 and 6 and the last one. Each must show at its own row and
    // be read back under the same name.
    for (const QString &mode : { modes.value(3), modes.value(6), modes.last() }) {
        SCOPED_TRACE(mode.toStdString());
        TTipperStruct sidebar = tipper.GetSidebarStruct();
        sidebar.FileName = u"side.png"_s;
        sidebar.StrethMethod = mode;
        sidebar.L = 2;
        sidebar.T = 5;
        sidebar.R = 3;
        sidebar.B = 7;
        tipper.SetSidebarStruct(sidebar);
        form.PrepareTipper(tipper, u"TipperSidebar"_s, &stack);
        EXPECT_EQ(Find<QComboBox>(u"StretchMethod"_s)->currentIndex(), modes.indexOf(mode));
        EXPECT_EQ(Find<QLabel>(u"FileName"_s)->text(), u"side.png"_s);
        EXPECT_EQ(Box(TStrechImageView::TopGuide)->value(), 5);
        EXPECT_EQ(Box(TStrechImageView::BottomGuide)->value(), 7);
        EXPECT_EQ(form.RecordFromControls().StrethMethod, mode);
        EXPECT_EQ(form.ImageView()->Image().size(), QSize(16, 30));
        // As with contact-list states, applying without a change pushes nothing and leaves the
        // sidebar record equal.
        const int commands = stack.count();
        WhileOpen([&] { Click(u"sSpeedButton1"_s); });
        EXPECT_FALSE(form.EditTipperPicture(tipper, u"TipperSidebar"_s, &stack));
        EXPECT_EQ(stack.count(), commands);
        EXPECT_EQ(tipper.GetSidebarStruct(), sidebar);
    }
}

// A new picture starts whole and opaque; the chooser offers every format the
// loader reads and opens where the pictures are.
TEST_F(StrechFormTest, ANewPictureStartsOpaqueAndMayBeATgaFromTheSkinsFolder)
{
    const QString resources = fx.Path(u"skin/res/"_s);
    QDir().mkpath(resources);
    // Resources are set first so that the file chooser opens there.
    m.SetSkinResFolder(resources);
    QFile tga(resources + u"bar.tga"_s);
    ASSERT_TRUE(tga.open(QIODevice::WriteOnly));
    tga.write(TgaPicture(6, 4, qRgba(200, 100, 50, 255)));
    tga.close();
    TParametrs record = ImageState(u"a.png"_s);
    // Alpha of 80 and L of 3 on the old record: a new picture must start at alpha 255 with zero
    // margins.
    record.Alpha = 80;
    record.L = 3;
    m.Window()->SetParametrsStruct(record);

    WhileOpen([&] {
        dialogs.Answer(resources + u"bar.tga"_s);
        Click(u"ChangeAllButton"_s);
        EXPECT_EQ(form.StrechEdit().FileName, u"bar.tga"_s);
        EXPECT_EQ(form.StrechEdit().Alpha, 255);
        EXPECT_EQ(form.StrechEdit().L, 0);
        EXPECT_EQ(Find<QSpinBox>(u"Alpha"_s)->value(), 255);
        EXPECT_EQ(form.ImageView()->Image().size(), QSize(6, 4));
        Click(u"sSpeedButton1"_s);
    });
    EXPECT_TRUE(form.EditModernState(m, u"Window"_s, 1, &stack));
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"bar.tga"_s);
    EXPECT_EQ(m.Window()->GetParametrsStruct().Alpha, 255);
    // A single filter that lists every format the loader reads.
    ASSERT_EQ(dialogs.Filters().size(), 1);
    for (const char *pattern : { "*.png", "*.tga", "*.bmp", "*.jpg" })
        EXPECT_TRUE(dialogs.Filters().first().contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(QDir(dialogs.Folders().value(0)), QDir(resources));

    // The next choice opens where the last picture came from.
    const QString elsewhere = fx.Path(u"elsewhere/"_s);
    QDir().mkpath(elsewhere);
    WriteImage(elsewhere, u"c.png"_s, 4, 4);
    WhileOpen([&] {
        dialogs.Answer(elsewhere + u"c.png"_s);
        Click(u"ChangeAllButton"_s);
        // No answer is queued for the second pick, so the scripted chooser cancels it and the
        // record keeps c.png.
        Click(u"ChangeAllButton"_s); // cancelled
    });
    form.EditModernState(m, u"Window"_s, 1, &stack);
    // One chooser was opened in the first session and two in this one. The third opens in the
    // folder that c.png came from.
    ASSERT_EQ(dialogs.Folders().size(), 3);
    EXPECT_EQ(QDir(dialogs.Folders().value(2)), QDir(elsewhere));
}

// A fragment of a sprite sheet: the dialog opens zoomed to it with its
// rectangle in boxes; dragging it or its handles, or typing in the boxes,
// moves and resizes it with the margins inside; Apply keeps the rest.
TEST_F(StrechFormTest, AFragmentIsMovedAndResizedOnItsSheet)
{
    // A 60 x 40 sheet with the fragment at (10, 5) and size 12 x 8, plus a method, alpha and
    // margins that Apply must leave alone.
    WriteImage(workDir, u"sheet.png"_s, 60, 40);
    TParametrs record = ImageState(u"sheet.png"_s);
    record.StrethMethod = u"TileHorz"_s;
    record.Alpha = 120;
    record.L = record.R = 2;
    record.Fragment = true;
    record.FragmentX = 10;
    record.FragmentY = 5;
    record.FragmentW = 12;
    record.FragmentH = 8;
    m.Window()->SetParametrsStruct(record);
    form.PrepareModern(m, u"Window"_s, 1, &stack);
    TStrechImageView *view = form.ImageView();
    auto *boxes = Find<QGroupBox>(u"FragmentGroupBox"_s);
    ASSERT_TRUE(boxes);
    EXPECT_FALSE(boxes->isHidden());
    EXPECT_EQ(Find<QSpinBox>(u"FragmentX"_s)->value(), 10);
    EXPECT_EQ(Find<QSpinBox>(u"FragmentH"_s)->value(), 8);
    // Zoomed to the fragment, more than the whole sheet would allow.
    const int fragmentZoom = view->Zoom();
    EXPECT_GT(fragmentZoom, 4);

    // Dragged inside: it moves whole, the margins go with it.
    const int zoom = view->Zoom();
    // AllEdges at the centre means a drag there moves the whole rectangle. Moving 3 and 2 pixels
    // gives (13, 7), still 12 x 8, and the left margin stays 2.
    const QPoint inside = view->AreaOnScreen().center();
    ASSERT_EQ(view->AreaGripAt(inside), AllEdges);
    Drag(view, inside, inside + QPoint(3 * zoom, 2 * zoom));
    EXPECT_EQ(view->Area(), QRect(13, 7, 12, 8));
    EXPECT_EQ(Find<QSpinBox>(u"FragmentX"_s)->value(), 13);
    EXPECT_EQ(form.StrechEdit().FragmentY, 7);
    EXPECT_EQ(form.StrechEdit().L, 2);

    // Its bottom-right handle resizes it.
    QPoint corner;
    // Each handle is a pair of its rectangle on screen and the edges it moves. The bottom-right
    // one is dragged 4 pixels right and 2 up, so 12 x 8 becomes 16 x 6.
    for (const auto &handle : view->AreaHandles())
        if (handle.second == (Qt::BottomEdge | Qt::RightEdge))
            corner = handle.first.center();
    Drag(view, corner, corner + QPoint(4 * zoom, -2 * zoom));
    EXPECT_EQ(view->Area(), QRect(13, 7, 16, 6));
    EXPECT_EQ(form.StrechEdit().FragmentW, 16);

    // The boxes move it too; it stays on the sheet.
    Find<QSpinBox>(u"FragmentX"_s)->setValue(20);
    EXPECT_EQ(view->Area().x(), 20);
    EXPECT_EQ(form.StrechEdit().FragmentX, 20);

    // The fit step shows the whole fragment; on the whole sheet it is less.
    Click(u"ZoomFitButton"_s);
    EXPECT_GE(view->Zoom(), fragmentZoom);

    // Apply changes the rectangle and nothing else.
    Click(u"sSpeedButton1"_s);
    TParametrs expected = record;
    expected.FragmentX = 20;
    expected.FragmentY = 7;
    expected.FragmentW = 16;
    expected.FragmentH = 6;
    EXPECT_TRUE(SameRecord(m.Window()->GetParametrsStruct(), expected));
}
