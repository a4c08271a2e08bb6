// The Design/Miranda switch of the contact-list editor, driven offscreen
// through the real main window: the Miranda view follows edits and undo,
// the mouse hovers and selects rows, and the window's edge resizes it.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "core/ProgramSettings.h"
#include "core/SkinCommand.h"
#include "i18n/LangConsts.h"
#include "ui/MirandaPreview.h"
#include "ui/ModernEditorPage.h"
#include "ui/PreviewSwitch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QToolButton>
#include <QUndoStack>
#include <gtest/gtest.h>

using testsupport::MainFormFixture;
using testsupport::SolidState;

namespace {

class MirandaSwitch : public ::testing::Test
{
protected:
    MainFormFixture fx;

    void SetUp() override
    {
        OfferPreview = false;
        fx.Start();
        fx.Click(QStringLiteral("CreateSkinButton"));
        fx.Find<QAction>(QStringLiteral("ModernContactList1"))->trigger();
    }

    // Dereferences the manager without a check, so it is only usable after SetUp has created the
    // modern skin.
    TModernSkinManager &M() { return *fx.Form().ModernManager(); }
    TMirandaCanvas *Canvas() { return fx.Find<TMirandaCanvas>(QStringLiteral("MirandaCanvas")); }
    // The canvas is rendered offscreen into an image and converted to ARGB32, so pixel() reads
    // every grab in the same format before colours are compared.
    QImage Picture() { return Canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // The canvas is given a real mouse event: the changing button is Left for press and release
    // and none for moves, while buttons is the held state. Callers pass LeftButton on the move
    // between a press and a release so the canvas sees a drag.
    void SendMouse(QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(
            type, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        // sendEvent delivers synchronously, so the view's state can be checked on the very next
        // line.
        QApplication::sendEvent(Canvas(), &event);
    }

    // Edits the window's colour through a command on the manager's undo stack rather than
    // directly, so the stack's undo can revert it. The lambda captures the colour by value because
    // it runs later, when the command is applied.
    void PaintWindow(int r, int g, int b)
    {
        PushSkinCommand(
            M().UndoStack(),
            new TModernObjectCommand(
                M(), QStringLiteral("Window"), &MsgCommandHint, [=](TModernSkinManager &s) {
                    s.Window()->SetParametrsStruct(SolidState(r, g, b));
                }));
    }
};

} // namespace

TEST_F(MirandaSwitch, ShowsThePluginsDrawingAndFollowsEditsAndUndo)
{
    ASSERT_TRUE(fx.Shown(QStringLiteral("PreviewDesignButton")));
    ASSERT_TRUE(fx.Shown(QStringLiteral("PreviewMirandaButton")));
    EXPECT_FALSE(fx.Shown(QStringLiteral("MirandaPreview")));
    // Only the Miranda preview is hidden at first; the switch swaps it with the Desktop view.
    fx.Click(QStringLiteral("PreviewMirandaButton"));
    EXPECT_TRUE(fx.Shown(QStringLiteral("MirandaPreview")));
    EXPECT_FALSE(fx.Shown(QStringLiteral("Desktop")));

    PaintWindow(200, 10, 10);
    // The pixel is read straight after the push, with no event-loop turn between, so the view must
    // already show the pushed colour.
    EXPECT_EQ(QColor(Picture().pixel(115, 2)), QColor(200, 10, 10));
    PaintWindow(10, 200, 10);
    EXPECT_EQ(QColor(Picture().pixel(115, 2)), QColor(10, 200, 10));
    // One undo over two pushes brings back the first colour, not the skin's original one.
    M().UndoStack()->undo();
    EXPECT_EQ(QColor(Picture().pixel(115, 2)), QColor(200, 10, 10)) << "undo shows at once";

    fx.Click(QStringLiteral("PreviewDesignButton"));
    EXPECT_TRUE(fx.Shown(QStringLiteral("Desktop")));
    EXPECT_FALSE(fx.Shown(QStringLiteral("MirandaPreview")));
}

TEST_F(MirandaSwitch, TheMouseHoversSelectsAndResizes)
{
    fx.Click(QStringLiteral("PreviewMirandaButton"));
    TMirandaView &view = Canvas()->View();
    const TMirandaElement *row = nullptr;
    // The loop keeps the last element that is a list row with Row 1; the test fails below if none
    // exists.
    for (const TMirandaElement &element : view.Elements())
        if (element.Kind == TMirandaElement::ListRow && element.Row == 1)
            row = &element;
    ASSERT_NE(row, nullptr);
    // The row's centre lies inside the row, so a move there must make it the hot row without any
    // click.
    const QPoint at = row->Rect.center();
    SendMouse(QEvent::MouseMove, at);
    EXPECT_EQ(view.HotRow(), 1);
    // The hint says what was asked and which selector answered.
    EXPECT_TRUE(Canvas()->toolTip().contains(QStringLiteral("CL,ID=Row,Type=Contact")))
        << Canvas()->toolTip().toStdString();
    EXPECT_TRUE(Canvas()->toolTip().contains(QStringLiteral("nothing matches")));
    // A press and release at the same point select the row under it.
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(view.SelectedRow(), 1);

    // Dragging the bottom-right corner makes the window larger.
    const QPoint corner(229, 459);
    SendMouse(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, QPoint(300, 520), Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPoint(300, 520));
    // The new size equals the release point, so the view's top-left sits at the canvas origin.
    EXPECT_EQ(view.Size(), QSize(300, 520));
    // The canvas widget takes the new size too, not only the view model.
    EXPECT_EQ(Canvas()->grab().size(), QSize(300, 520));
    // Never beyond four times the design size.
    SendMouse(QEvent::MouseButtonPress, QPoint(299, 519), Qt::LeftButton);
    SendMouse(QEvent::MouseMove, QPoint(5000, 5000), Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPoint(5000, 5000));
    EXPECT_EQ(view.Size(), TMirandaView::MaximumSize());
}

// The roster button shows a contact list of the user's own in the Miranda
// view; a file that is no roster is refused by name and the list stays.
TEST_F(MirandaSwitch, ARosterFileReplacesTheSampleList)
{
    const QString good = fx.Path(QStringLiteral("Rosters/mine.json"));
    const QString bad = fx.Path(QStringLiteral("Rosters/broken.json"));
    // The folder is created first because QFile::open does not create missing folders.
    QDir().mkpath(fx.Path(QStringLiteral("Rosters")));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid roster holding two contacts; the first must become the view's first item.
    file.write(R"({"list": [{"contact": "Zoe"}, {"contact": "Yan"}]})");
    file.close();
    QFile broken(bad);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();

    // The scripted dialog returns this path to the next file choice the button makes.
    fx.Dialogs().Answer(good);
    fx.Click(QStringLiteral("PreviewRosterButton"));
    EXPECT_TRUE(fx.Shown(QStringLiteral("MirandaPreview")));
    EXPECT_TRUE(fx.Dialogs().Filters().last().endsWith(QStringLiteral("|*.json")));
    const TRoster &shown = Canvas()->View().Roster();
    ASSERT_EQ(shown.Items.size(), 2);
    EXPECT_EQ(shown.Items.first().Name, QStringLiteral("Zoe"));
    // A roster that loads brings up no message box.
    EXPECT_TRUE(fx.Boxes().Calls().isEmpty());

    fx.Dialogs().Answer(bad);
    fx.Click(QStringLiteral("PreviewRosterButton"));
    // Exactly one box for the refused file, whose message begins with the refusal text and names
    // the file.
    ASSERT_EQ(fx.Boxes().Calls().size(), 1);
    EXPECT_TRUE(fx.Boxes().Last().Message.startsWith(MsgRosterRefused));
    EXPECT_TRUE(fx.Boxes().Last().Message.contains(QStringLiteral("broken.json")));
    // The first item is still the one from the earlier good roster.
    EXPECT_EQ(Canvas()->View().Roster().Items.first().Name, QStringLiteral("Zoe"));
    // The next choice starts where the last roster was.
    EXPECT_EQ(QDir(fx.Dialogs().Folders().last()), QDir(fx.Path(QStringLiteral("Rosters"))));
}
