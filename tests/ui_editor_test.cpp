// The contact-list editor page driven offscreen through the real main
// window: selection from the preview and the tree, the tree's neighbour
// rules, margins and guides, moving frame buttons by spins, keys and drags,
// and undo and redo of every edit through the bar.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"
#include "ui/Calculator.h"
#include "ui/DragSnap.h"
#include "ui/ModernEditorPage.h"
#include "ui/ModernSelection.h"
#include "ui/SelectionFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

using testsupport::MainFormFixture;

namespace {

// A fixed time given to SkinFileLines, so that two snapshots of the skin differ only by their
// content and never by the clock.
const QDateTime When(QDate(2026, 1, 2), QTime(3, 4, 5));

// The real main window on a new contact-list skin, with helpers that act as
// a user would: clicks on named controls, mouse and keys on the preview.
class Editor
{
public:
    // OfferPreview is a global and is set before Start so that the window starts with it already
    // off. The skin is then made as a user would, through the create button and the menu action
    // named after the skin.
    Editor()
    {
        OfferPreview = false;
        fx.Start();
        fx.Click(QStringLiteral("CreateSkinButton"));
        fx.Find<QAction>(QStringLiteral("ModernContactList1"))->trigger();
    }

    TModernSkinManager &M() { return *fx.Form().ModernManager(); }
    TModernEditorPage &Page() { return *fx.Form().ModernPage(); }
    ModernSelection &Selection() { return Page().Selection(); }
    QUndoStack &Stack() { return *M().UndoStack(); }
    QSpinBox *Spin(const char *name) { return fx.Find<QSpinBox>(QLatin1String(name)); }
    QTreeWidget *Tree() { return fx.Find<QTreeWidget>(QStringLiteral("ObjectTree")); }
    QString Selected() { return fx.Find<QLabel>(QStringLiteral("ObjectName"))->text(); }
    QString CurrentNode()
    {
        return Tree()->currentItem() ? Tree()->currentItem()->text(0) : QString();
    }
    // The view that the skin's render draws the preview in; the mouse and key helpers send their
    // events to it.
    QGraphicsView *View() { return M().MRender()->View(); }
    void Click(const char *name) { fx.Click(QLatin1String(name)); }
    // What the skin writes, which objects it has and where its buttons are.
    QStringList Skin()
    {
        QStringList lines = M().SkinFileLines(false, When);
        for (const TModernSkinObjectInfo &object : M().SkinObjects())
            lines << object.Name;
        for (TModernButtonsList *family : M().Families())
            for (const TQelButton *b : family->Element())
                lines << QStringLiteral("%1 %2 %3").arg(b->X()).arg(b->Y()).arg(b->Height());
        return lines;
    }

    // Same walk as the creators test: child texts of one group under the root node, with the group
    // given as a child index.
    QStringList GroupChildren(int group)
    {
        QStringList names;
        QTreeWidgetItem *node = Tree()->topLevelItem(0)->child(group);
        for (int k = 0; k < node->childCount(); ++k)
            names << node->child(k)->text(0);
        return names;
    }
    // Finds the first node with exactly this text anywhere in the tree and makes it current, which
    // drives the selection the way a click in the tree does. A missing node fails the assertion
    // and leaves only this helper.
    void ClickNode(const QString &text)
    {
        const QList<QTreeWidgetItem *> found
            = Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        Tree()->setCurrentItem(found.first());
    }
    // Linear search over all families; returns nullptr when no button has the name.
    TQelButton *Button(const QString &name)
    {
        for (TModernButtonsList *family : M().Families())
            for (TQelButton *button : family->Element())
                if (button->Name() == name)
                    return button;
        return nullptr;
    }

    // The mouse on the preview, at a point of an item in its own coordinates.
    QPoint At(const TQelItem *item, QPointF local)
    {
        return View()->mapFromScene(item->mapToScene(local));
    }
    // Builds a mouse event on the viewport. A press carries the given button, a move carries none
    // but reports the left button as held, and a release holds nothing. This is the set of button
    // states a real left drag produces.
    void Mouse(QEvent::Type type,
               QPoint pos,
               Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *viewport = View()->viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
            : type == QEvent::MouseMove                                  ? Qt::LeftButton
                                                                         : button;
        QMouseEvent event(type,
                          QPointF(pos),
                          viewport->mapToGlobal(QPointF(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button,
                          held,
                          modifiers);
        // Sent straight to the viewport, with no event queue in between, so the handling has
        // finished when this returns.
        QApplication::sendEvent(viewport, &event);
    }
    // Press and release at the item's middle with no move between them, so no drag can start.
    void ClickItem(const TQelItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint pos = At(item, QPointF(item->Width() / 2, item->Height() / 2));
        Mouse(QEvent::MouseButtonPress, pos, button);
        Mouse(QEvent::MouseButtonRelease, pos, button);
    }
    // Only a press is sent, to the view.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(View(), &press);
    }
    // A new close button placed by the spins.
    QString AddCloseButtonAt(int x, int y)
    {
        Click("Dynamics_BTNClose");
        const QString name = Selected();
        Spin("LeftPos")->setValue(x);
        Spin("TopPos")->setValue(y);
        Spin("WidthSize")->setValue(20);
        Spin("HeightSize")->setValue(20);
        ++fx.Form().Wizard().EditRun;
        return name;
    }

    MainFormFixture fx;
};

// Guides by name: the guide panel and the picture that takes the mouse.
QWidget *Guide(Editor &e, const char *name)
{
    return e.fx.Find<QWidget>(QLatin1String(name));
}

// A left drag on a guide's picture: pressed at `from`, then the pointer at
// each of `moves` in turn (in the picture's coordinates as each move finds
// it), released at the last.
void DragGuide(Editor &e, const char *picture, QPoint from, const QList<QPoint> &moves)
{
    QWidget *image = Guide(e, picture);
    auto send = [image](QEvent::Type type, QPoint pos) {
        QMouseEvent event(type,
                          QPointF(pos),
                          image->mapToGlobal(QPointF(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    };
    send(QEvent::MouseButtonPress, from);
    for (QPoint to : moves)
        send(QEvent::MouseMove, to);
    send(QEvent::MouseButtonRelease, moves.last());
}

void DragGuide(Editor &e, const char *picture, QPoint from, QPoint to)
{
    // A one-move drag.
    DragGuide(e, picture, from, QList<QPoint> { to });
}

} // namespace

// Selection ------------------------------------------------------------------------------

TEST(UiEditor, ThePreviewSelectsObjectsAsDesigned)
{
    Editor e;
    // Ticking the box adds the tool-bar background, so it can be clicked in the preview.
    e.Click("CheckBox_ToolBarBG");
    TQelItem *toolBarBG = e.M().ToolBarBG()->Element();

    e.ClickItem(toolBarBG);
    EXPECT_EQ(e.Selected(), "ToolBarBG");
    EXPECT_EQ(e.CurrentNode(), "ToolBarBG");
    // The same item again changes nothing: no new selection.
    const int run = e.fx.Form().Wizard().EditRun;
    int selections = 0;
    // Connected only after the first selection, so only a repeat would be counted.
    QObject::connect(&e.Selection(), &ModernSelection::Selected, [&] { ++selections; });
    e.ClickItem(toolBarBG);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(e.fx.Form().Wizard().EditRun, run);

    // Any of the ten tool-bar buttons is the one tool bar.
    e.Click("CheckBox_ToolBarButtons");
    // Index 6 is used as one of the ten buttons; any of them selects the whole tool bar, which
    // shows three slots.
    e.ClickItem(e.M().ToolBarButtons()->Elements()[6]->Element());
    EXPECT_EQ(e.Selected(), "ToolBarButtons");
    EXPECT_EQ(e.CurrentNode(), "ToolBarButtons");
    EXPECT_EQ(e.Selection().ShownSlots(), 3);

    // The empty rows area stands for the window.
    TQelImage *rows = e.M().CL()->BGMainObject();
    // A point 100 pixels in and 30 above the bottom of the rows picture, where no row is drawn.
    const QPoint empty = e.At(rows, QPointF(100, rows->Height() - 30));
    e.Mouse(QEvent::MouseButtonPress, empty);
    e.Mouse(QEvent::MouseButtonRelease, empty);
    EXPECT_EQ(e.Selected(), "Window");
    EXPECT_EQ(e.Tree()->currentItem(), e.Tree()->topLevelItem(0));
    // The window has a single slot and no geometry, so the position spin is disabled.
    EXPECT_EQ(e.Selection().ShownSlots(), 1);
    EXPECT_FALSE(e.Spin("LeftPos")->isEnabled());
}

TEST(UiEditor, TheTreeSelectsObjectsAndGroupNodesOpenNoMenu)
{
    Editor e;
    // A push button at 30, 40, and then a switch, which is the first of its family and so gets the
    // number 1.
    const QString push = e.AddCloseButtonAt(30, 40);
    e.Click("Dynamics_BTNSound");
    const QString toggle = e.Selected();
    EXPECT_EQ(toggle, "BTNSound1");
    EXPECT_EQ(e.CurrentNode(), toggle);

    // A switch shows six graphics slots, a push button three, and both
    // enable the geometry; a single-state object shows one slot.
    EXPECT_EQ(e.Selection().ShownSlots(), 6);
    e.ClickNode(push);
    EXPECT_EQ(e.Selected(), push);
    EXPECT_EQ(e.Selection().ShownSlots(), 3);
    EXPECT_TRUE(e.Spin("LeftPos")->isEnabled());
    EXPECT_EQ(e.Spin("LeftPos")->value(), 30);
    EXPECT_EQ(e.Spin("TopPos")->value(), 40);
    EXPECT_TRUE(e.fx.Find<QWidget>("BindingSelector")->isEnabled());
    // A new close button starts with its family's default hint.
    EXPECT_EQ(e.fx.Find<QLineEdit>("ObjectHint")->text(), "Close Miranda");
    // A frame around it in the preview shows where the picture-less button is.
    const QRect framed = e.fx.Find<TSelectionFrame>("SelectionFrame")->FramedRect();
    // The frame encloses the 20 x 20 button and is at most 23 wide, so it adds no more than three
    // pixels across.
    EXPECT_TRUE(framed.contains(QRect(30, 40, 20, 20)));
    EXPECT_LE(framed.width(), 23);
    // Clicking the root node by its text selects the window, whose hint field is disabled.
    e.ClickNode(e.Tree()->topLevelItem(0)->text(0));
    EXPECT_EQ(e.Selected(), "Window");
    EXPECT_EQ(e.Selection().ShownSlots(), 1);
    EXPECT_FALSE(e.fx.Find<QWidget>("ObjectHint")->isEnabled());

    // Right-clicking a group node selects it and opens no menu; on an
    // object it opens the tree's menu.
    auto *menu = e.fx.Find<QMenu>("ObjectTreeMenu");
    // Group 6 holds the sound switches: its first child is the switch added above.
    QTreeWidgetItem *group = e.Tree()->topLevelItem(0)->child(6);
    // Emitting the signal at the item's middle runs the tree's menu slot as a right click there
    // would, without a real mouse.
    emit e.Tree()->customContextMenuRequested(e.Tree()->visualItemRect(group).center());
    EXPECT_EQ(e.Tree()->currentItem(), group);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(e.Selected(), "Window");
    QTreeWidgetItem *node = group->child(0);
    emit e.Tree()->customContextMenuRequested(e.Tree()->visualItemRect(node).center());
    EXPECT_EQ(e.Selected(), toggle);
    EXPECT_TRUE(menu->isVisible());
    // Hidden so the popup does not stay open after the test.
    menu->hide();
}

TEST(UiEditor, ARowElementShowsItsConditionsAndSixSlots)
{
    Editor e;
    // The sample skin contains CLElement1.
    ASSERT_TRUE(e.fx.Form().ModernLoadSkin(testsupport::WriteSampleModernSkin(e.fx.Path("S"))));
    e.ClickNode("CLElement1");
    EXPECT_EQ(e.Selection().ShownSlots(), 6);
    EXPECT_TRUE(e.fx.Shown("ObjectInformation"));
    EXPECT_FALSE(e.fx.Shown("BindingGroupBox"));
    // The information panel takes the place of the binding box for a row element and shows its
    // conditions.
    EXPECT_EQ(e.Selection().InformationText(), "Type=Contact");
    e.ClickNode("ToolBarBG");
    EXPECT_FALSE(e.fx.Shown("ObjectInformation"));
    EXPECT_TRUE(e.fx.Shown("BindingGroupBox"));
}

// The tree follows deletions ----------------------------------------------------------------

TEST(UiEditor, DeletingSelectsTheNeighbourAfterRenumbering)
{
    Editor e;
    for (int i = 0; i < 3; ++i)
        e.Click("Dynamics_BTNClose");
    // The pointers follow the objects themselves, which lets the test see them renamed.
    const TQelButton *first = e.Button("BTNClose1");
    const TQelButton *third = e.Button("BTNClose3");

    // The second of three: the first is selected, the third is renumbered.
    e.ClickNode("BTNClose2");
    e.Click("DeleteObjectButton");
    EXPECT_EQ(e.Selected(), "BTNClose1");
    EXPECT_EQ(e.Selection().CurrentItem(), first);
    EXPECT_EQ(e.GroupChildren(0), (QStringList { "BTNClose1", "BTNClose2" }));
    EXPECT_EQ(third->Name(), "BTNClose2");

    // The first: the group's new first, under its new name.
    e.Click("DeleteObjectButton");
    EXPECT_EQ(e.Selected(), "BTNClose1");
    EXPECT_EQ(e.CurrentNode(), "BTNClose1");
    EXPECT_EQ(e.Selection().CurrentItem(), third);

    // The only one: the window and the root.
    e.Click("DeleteObjectButton");
    EXPECT_EQ(e.Selected(), "Window");
    EXPECT_EQ(e.Tree()->currentItem(), e.Tree()->topLevelItem(0));
    EXPECT_TRUE(e.GroupChildren(0).isEmpty());

    // The window itself cannot be deleted.
    const int commands = e.Stack().count();
    e.Click("DeleteObjectButton");
    EXPECT_EQ(e.Stack().count(), commands);
}

TEST(UiEditor, StaticElementsComeAndGoWithTheirBoxesAndTheUndo)
{
    Editor e;
    auto *thumb = e.fx.Find<QCheckBox>("CheckBox_ScrollBarTUMB");
    thumb->click();
    // Group 15 holds the scroll-bar objects.
    EXPECT_EQ(e.GroupChildren(15), QStringList { "ScrollBarTUMB" });
    EXPECT_EQ(e.Selected(), "ScrollBarTUMB");
    // Delete unticks the box.
    e.Click("DeleteObjectButton");
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_FALSE(e.M().ExistsObject("ScrollBarTUMB"));
    EXPECT_TRUE(e.GroupChildren(15).isEmpty());
    EXPECT_EQ(e.Selected(), "Window");

    // The undo brings object, node and tick back, and selects it.
    e.Click("UndoButton");
    EXPECT_TRUE(thumb->isChecked());
    EXPECT_EQ(e.GroupChildren(15), QStringList { "ScrollBarTUMB" });
    EXPECT_EQ(e.Selected(), "ScrollBarTUMB");
    EXPECT_EQ(e.CurrentNode(), "ScrollBarTUMB");
    // Undoing the creation takes them away again.
    e.Click("UndoButton");
    EXPECT_FALSE(thumb->isChecked());
    EXPECT_TRUE(e.GroupChildren(15).isEmpty());
    EXPECT_EQ(e.Selected(), "Window");
    e.Click("RedoButton");
    EXPECT_TRUE(thumb->isChecked());
    EXPECT_EQ(e.Selected(), "ScrollBarTUMB");
}

// Margins and guides ----------------------------------------------------------------------------

TEST(UiEditor, MarginSpinsKeepTheGuidesFromCrossing)
{
    Editor e;
    // Each case types a value into one margin spin and gives the value the spin should then show
    // and where its guide should end up.
    const struct
    {
        const char *Spin;
        int Typed;
        int Shown;
        const char *Guide;
        int Place; // left of a vertical guide, top of a horizontal one
    } cases[] = {
        { "TopFreeSpace", 460, 451, "Panel6", 451 },
        { "LeftFreeSpace", 230, 221, "Panel1", 221 },
        { "BottomFreeSpace", 460, 0, "Panel7", 453 }, // stops at the top guide: 460 - 453 - 2 = 5
        { "RightFreeSpace", -7, 0, "Panel4", 228 },
    };
    // Each case uses a fresh editor, so the limits are measured from the default margins and do
    // not affect each other; e stays untouched until the end.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Spin);
        // With the default margins of 5, the right guide sits at 230 - 5 - 2 = 223, so the left
        // one stops at 221; likewise the bottom guide at 453 stops the top one at 451.
        Editor fresh;
        fresh.Spin(c.Spin)->setValue(c.Typed);
        QWidget *guide = Guide(fresh, c.Guide);
        // Vertical guides are two pixels wide, and their left edge is their place; horizontal ones
        // use their top.
        const bool vertical = guide->width() == 2;
        // The bottom margin is checked here rather than from its table row.
        if (QLatin1String(c.Spin) == QLatin1String("BottomFreeSpace")) {
            // The top guide sits at 20: the bottom guide meets it at 22.
            EXPECT_EQ(guide->y(), 22);
            // The expression reads the margin as 460 minus the guide's top 22 minus its two-pixel
            // thickness, which gives the 436 checked next.
            EXPECT_EQ(fresh.Spin(c.Spin)->value(), 460 - 22 - 2);
            EXPECT_EQ(fresh.M().BottomFreeSpace(), 436);
            continue;
        }
        EXPECT_EQ(fresh.Spin(c.Spin)->value(), c.Shown);
        // RightFreeSpace below zero is raised to 0, and its guide goes to 230 - 0 - 2 = 228.
        EXPECT_EQ(vertical ? guide->x() : guide->y(), c.Place);
    }
    // The first editor still has its default top margin of 20.
    EXPECT_EQ(e.M().TopFreeSpace(), 20);

    // With the grid off the spins still move the hidden guides.
    e.Spin("LeftFreeSpace")->setValue(30);
    EXPECT_FALSE(e.fx.Shown("Panel1"));
    // A spin moves a hidden guide too; showing the grid only makes it visible.
    EXPECT_EQ(Guide(e, "Panel1")->x(), 30);
    e.fx.Find<QCheckBox>("ShowGrid")->click();
    EXPECT_TRUE(e.fx.Shown("Panel1"));
}

TEST(UiEditor, AGuideDragIsOneCommandAndStopsAtTheOtherGuide)
{
    Editor e;
    // A button is placed before the drags begin.
    const QString button = e.AddCloseButtonAt(150, 300);
    // The grid is shown so that the guides are visible and take the mouse.
    e.fx.Find<QCheckBox>("ShowGrid")->click();
    QWidget *left = Guide(e, "Panel1");
    const int before = e.Stack().count();

    // The pointer goes 40 to the right of where it was pressed, so the left guide moves from its
    // default 5 to 45. The spin and the skin follow.
    DragGuide(e, "Image25", QPoint(1, 100), QPoint(41, 100));
    EXPECT_EQ(left->x(), 45);
    EXPECT_EQ(e.Spin("LeftFreeSpace")->value(), 45);
    EXPECT_EQ(e.M().LeftFreeSpace(), 45);
    EXPECT_EQ(e.Stack().count(), before + 1);

    // A jump beyond the window leaves it where it was.
    DragGuide(e, "Image25", QPoint(1, 100), QPoint(400, 100));
    EXPECT_EQ(left->x(), 45);
    // Dragged on to the right it stops where it meets the right guide
    // (223 - 2), however far the pointer goes.
    DragGuide(
        e,
        "Image25",
        QPoint(1, 100),
        { QPoint(61, 100), QPoint(61, 100), QPoint(61, 100), QPoint(41, 100), QPoint(21, 100) });
    EXPECT_EQ(left->x(), 221);
    EXPECT_EQ(e.M().LeftFreeSpace(), 221);
    // Back to the left it moves again.
    DragGuide(e, "Image25", QPoint(1, 100), QPoint(-99, 100));
    EXPECT_EQ(left->x(), 121);
    EXPECT_EQ(e.M().LeftFreeSpace(), 121);

    // Each drag undoes as one step.
    e.Click("UndoButton");
    EXPECT_EQ(e.M().LeftFreeSpace(), 221);
    EXPECT_EQ(left->x(), 221);
    e.Click("UndoButton");
    e.Click("UndoButton");
    EXPECT_EQ(e.M().LeftFreeSpace(), 5);
    EXPECT_EQ(e.Spin("LeftFreeSpace")->value(), 5);
    EXPECT_EQ(left->x(), 5);
}

// Moving frame buttons ----------------------------------------------------------------------------

TEST(UiEditor, SpinsMoveTheSelectedButtonOnly)
{
    Editor e;
    // Two buttons, so the test can check that editing one leaves the other's place alone.
    const QString a = e.AddCloseButtonAt(10, 10);
    const QString b = e.AddCloseButtonAt(50, 60);
    EXPECT_EQ(e.Button(b)->X(), 50);
    EXPECT_EQ(e.M().CloseButtons()->GetTop(b), 60);
    // Selecting a loads its place into the spins. Setting the spins to a's values does not move b.
    e.ClickNode(a);
    EXPECT_EQ(e.Spin("LeftPos")->value(), 10);
    EXPECT_EQ(e.Button(b)->X(), 50);
    // The width goes both to the stored list and to the preview item.
    e.Spin("WidthSize")->setValue(33);
    EXPECT_EQ(e.M().CloseButtons()->GetWidth(a), 33);
    EXPECT_EQ(e.Button(a)->Width(), 33);
    // The binding list's index is stored as the binding type, and the left position is unchanged.
    e.fx.Find<QComboBox>("BindingSelector")->setCurrentIndex(3);
    EXPECT_EQ(e.M().CloseButtons()->GetBindingType(a), 3);
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(a), 10);
}

TEST(UiEditor, ArrowKeysMoveTheButtonAsOneCommandPerRun)
{
    Editor e;
    const QString name = e.AddCloseButtonAt(40, 40);
    const int commands = e.Stack().count();
    // Three right presses give 43. Shift+Down moves by ten, 40 to 50, and Up takes one back,
    // giving 49.
    for (int i = 0; i < 3; ++i)
        e.Key(Qt::Key_Right);
    e.Key(Qt::Key_Down, Qt::ShiftModifier);
    e.Key(Qt::Key_Up);
    EXPECT_EQ(e.Spin("LeftPos")->value(), 43);
    EXPECT_EQ(e.Spin("TopPos")->value(), 49);
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(name), 43);
    EXPECT_EQ(e.Button(name)->Y(), 49);
    // The whole run of keys is one command, so a single undo restores 40, 40.
    EXPECT_EQ(e.Stack().count(), commands + 1);
    e.Click("UndoButton");
    EXPECT_EQ(e.Button(name)->X(), 40);
    EXPECT_EQ(e.Spin("TopPos")->value(), 40);

    // Keys move only frame buttons.
    e.ClickNode(e.Tree()->topLevelItem(0)->text(0));
    e.Key(Qt::Key_Right);
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(name), 40);
}

TEST(UiEditor, ADragWithOrWithoutCtrlMovesTheButtonAsOneCommand)
{
    Editor e;
    const QString name = e.AddCloseButtonAt(40, 50);
    TQelButton *button = e.Button(name);
    // The grab is 5, 5 inside the 20 x 20 button.
    const QPoint grab = e.At(button, QPointF(5, 5));

    // A plain drag moves it; the spins and the skin follow, and the whole
    // drag is one command.
    int commands = e.Stack().count();
    // Moves of 10, 6 and then 30, 20 from the grab: the preview item and the spins follow the
    // pointer to 40 + 30 and 50 + 20.
    e.Mouse(QEvent::MouseButtonPress, grab);
    e.Mouse(QEvent::MouseMove, grab + QPoint(10, 6));
    e.Mouse(QEvent::MouseMove, grab + QPoint(30, 20));
    EXPECT_EQ(button->X(), 70);
    EXPECT_EQ(e.Spin("LeftPos")->value(), 70);
    EXPECT_EQ(e.Spin("TopPos")->value(), 70);
    e.Mouse(QEvent::MouseButtonRelease, grab + QPoint(30, 20));
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(name), 70);
    EXPECT_EQ(e.Stack().count(), commands + 1);
    e.Click("UndoButton");
    EXPECT_EQ(button->X(), 40);
    EXPECT_EQ(button->Y(), 50);

    // A click that trembles by a pixel moves nothing.
    commands = e.Stack().index();
    e.Mouse(QEvent::MouseButtonPress, grab);
    // A one-pixel move stays below the drag threshold, so neither the position nor the stack
    // changes.
    e.Mouse(QEvent::MouseMove, grab + QPoint(1, 0));
    e.Mouse(QEvent::MouseButtonRelease, grab + QPoint(1, 0));
    EXPECT_EQ(button->X(), 40);
    EXPECT_EQ(e.Stack().index(), commands);

    // With Ctrl it moves the same way.
    e.Mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::ControlModifier);
    e.Mouse(QEvent::MouseMove, grab + QPoint(30, 20), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(button->X(), 70);
    EXPECT_EQ(e.Spin("LeftPos")->value(), 70);
    EXPECT_EQ(e.Spin("TopPos")->value(), 70);
    // Once the drag has started, a one-pixel step counts: 71, 72.
    e.Mouse(QEvent::MouseMove, grab + QPoint(31, 22), Qt::LeftButton, Qt::ControlModifier);
    e.Mouse(QEvent::MouseButtonRelease, grab + QPoint(31, 22), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(name), 71);
    EXPECT_EQ(e.M().CloseButtons()->GetTop(name), 72);
    // The new command replaces the undone drag, so index rises by one from where the undo left it.
    EXPECT_EQ(e.Stack().index(), commands + 1);

    // Selecting another object and this one again shows the stored place.
    e.ClickNode(e.Tree()->topLevelItem(0)->text(0));
    e.ClickNode(name);
    EXPECT_EQ(e.Spin("LeftPos")->value(), 71);
    EXPECT_EQ(e.Spin("TopPos")->value(), 72);
    e.Click("UndoButton");
    EXPECT_EQ(button->X(), 40);
    EXPECT_EQ(button->Y(), 50);
}

TEST(UiEditor, TheDragKeepsTheGrabbedPointUnderAScaledPointer)
{
    Editor e;
    const QString name = e.AddCloseButtonAt(20, 30);
    TQelButton *button = e.Button(name);
    // The preview drawn twice as large, as on a high-density screen.
    e.View()->setTransform(QTransform::fromScale(2, 2));
    // A point of the button in its own coordinates, off its whole-pixel grid.
    const QPointF grabbed(3.5, 6.5);
    const QPoint start = e.At(button, grabbed);
    e.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::ControlModifier);
    for (QPoint step : { QPoint(3, 1), QPoint(7, 5), QPoint(11, 9), QPoint(25, 17) }) {
        const QPoint pointer = start + step;
        e.Mouse(QEvent::MouseMove, pointer, Qt::LeftButton, Qt::ControlModifier);
        // After every move, the grabbed point must stay within half a preview pixel of the point
        // under the pointer, while the button's position stays a whole number.
        const QPointF under = e.View()->mapToScene(pointer);
        const QPointF held = button->mapToScene(grabbed);
        EXPECT_LE(std::abs(held.x() - under.x()), 0.5) << step.x();
        EXPECT_LE(std::abs(held.y() - under.y()), 0.5) << step.y();
        EXPECT_EQ(button->X(), std::round(button->X())); // whole pixels
    }
    e.Mouse(
        QEvent::MouseButtonRelease, start + QPoint(25, 17), Qt::LeftButton, Qt::ControlModifier);
    // 25 x 17 view pixels are 12.5 x 8.5 preview pixels: the grabbed point
    // (23.5, 36.5) goes to (36, 45), the button to (32.5, 38.5), rounded.
    EXPECT_EQ(e.M().CloseButtons()->GetLeft(name), 33);
    EXPECT_EQ(e.M().CloseButtons()->GetTop(name), 39);
}

// The selection frame of a frame button, its handles and its lines.
TSelectionFrame *Frame(Editor &e)
{
    return e.fx.Find<TSelectionFrame>(QStringLiteral("SelectionFrame"));
}

// The viewport point of the middle of the handle that moves `edges`.
QPoint HandlePoint(Editor &e, Qt::Edges edges)
{
    for (const auto &handle : Frame(e)->Handles())
        if (handle.second == edges)
            return e.View()->viewport()->mapFrom(Frame(e)->parentWidget(), handle.first.center());
    ADD_FAILURE() << "no handle";
    return QPoint();
}

// A move with no button held, which updates the cursor the view shows for that point.
void Hover(Editor &e, QPoint at)
{
    QWidget *viewport = e.View()->viewport();
    QMouseEvent event(QEvent::MouseMove,
                      QPointF(at),
                      viewport->mapToGlobal(QPointF(at)),
                      Qt::NoButton,
                      Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

TEST(UiEditor, HandlesResizeTheButtonAsOneCommandKeepingTheOtherEdges)
{
    Editor e;
    const QString name = e.AddCloseButtonAt(60, 80);
    TModernButtonsList *family = e.M().CloseButtons();
    // Eight handles: four corners and four sides.
    ASSERT_EQ(Frame(e)->Handles().size(), 8);
    struct Case
    {
        Qt::Edges Edges;
        QPoint Move;
        QRect Expected;
    };
    // Worked from 60, 80, 20 x 20. Bottom-right plus 11, 7 gives 31 x 27. Top-left minus 9, plus
    // 13 moves the corner to 51, 93 and leaves 29 x 7. A right handle moved only down changes
    // nothing. A left handle pushed 60 right stops at width 1, x 79 = 60 + 20 - 1.
    const Case cases[] = {
        { Qt::BottomEdge | Qt::RightEdge, { 11, 7 }, { 60, 80, 31, 27 } },
        { Qt::TopEdge | Qt::LeftEdge, { -9, 13 }, { 51, 93, 29, 7 } },
        { Qt::RightEdge, { 0, 40 }, { 60, 80, 20, 20 } }, // across: only x counts
        { Qt::LeftEdge, { 60, 0 }, { 79, 80, 1, 20 } }, // never below one pixel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Edges));
        const int before = e.Stack().index();
        const QPoint from = HandlePoint(e, c.Edges);
        Hover(e, from);
        // Over a handle the cursor is a resize cursor, not the arrow.
        EXPECT_NE(e.View()->viewport()->cursor().shape(), Qt::ArrowCursor);
        // Alt: no snapping, so the numbers are the pointer's.
        e.Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::AltModifier);
        // A half-way move and then the full one, so the result does not rest on a single step.
        e.Mouse(QEvent::MouseMove, from + c.Move / 2, Qt::LeftButton, Qt::AltModifier);
        e.Mouse(QEvent::MouseMove, from + c.Move, Qt::LeftButton, Qt::AltModifier);
        e.Mouse(QEvent::MouseButtonRelease, from + c.Move, Qt::LeftButton, Qt::AltModifier);
        EXPECT_EQ(QRect(family->GetLeft(name),
                        family->GetTop(name),
                        family->GetWidth(name),
                        family->GetHeight(name)),
                  c.Expected);
        // An unchanged rectangle pushes no command; every real resize pushes exactly one.
        EXPECT_EQ(e.Stack().index(), before + (c.Expected == QRect(60, 80, 20, 20) ? 0 : 1));
        EXPECT_EQ(e.Selected(), name);
        // Each resize is undone, so the next case starts from 20 x 20 again.
        if (e.Stack().index() > before)
            e.Click("UndoButton");
        EXPECT_EQ(family->GetWidth(name), 20);
    }
}

TEST(UiEditor, ADraggedButtonSnapsToOtherButtonsAndMarginsUnlessAltIsHeld)
{
    Editor e;
    const QString other = e.AddCloseButtonAt(100, 200);
    const QString name = e.AddCloseButtonAt(20, 60);
    TModernButtonsList *family = e.M().CloseButtons();
    // Right-bound: the binding stays through the drag.
    e.fx.Find<QComboBox>("BindingSelector")->setCurrentIndex(1);
    // Closes the binding edit's run, so each drag below is its own command.
    ++e.fx.Form().Wizard().EditRun;
    TQelButton *button = e.Button(name);
    const QPoint grab = e.At(button, QPointF(10, 10));

    struct Case
    {
        const char *What;
        QPoint Move; // preview pixels
        Qt::KeyboardModifiers Modifiers;
        QPoint Expected;
        int Lines;
    };
    // The grab is 10, 10 inside the button at 20, 60, so a move places its corner at 20 + dx, 60 +
    // dy. 97, 90 snaps left to 100. 102, 198 snaps both edges to 100, 200. 70, 23 snaps to the top
    // margin of 20. 3, 90 snaps to the left margin of 5. With Alt, 97, 198 stays.
    const Case cases[] = {
        { "left edge to the other's left, top free", { 77, 30 }, Qt::NoModifier, { 100, 90 }, 1 },
        { "edges to the other's edges, both axes", { 82, 138 }, Qt::NoModifier, { 100, 200 }, 2 },
        { "top to the top margin", { 50, -37 }, Qt::NoModifier, { 70, 20 }, 1 },
        { "left to the left margin", { -17, 30 }, Qt::NoModifier, { 5, 90 }, 1 },
        { "Alt: where the pointer is", { 77, 138 }, Qt::AltModifier, { 97, 198 }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const int before = e.Stack().index();
        e.Mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton, c.Modifiers);
        e.Mouse(QEvent::MouseMove, grab + c.Move, Qt::LeftButton, c.Modifiers);
        // Alignment lines are shown during the drag, one per snapped axis, and are cleared at
        // release.
        EXPECT_EQ(Frame(e)->AlignmentLines().size(), c.Lines);
        e.Mouse(QEvent::MouseButtonRelease, grab + c.Move, Qt::LeftButton, c.Modifiers);
        EXPECT_TRUE(Frame(e)->AlignmentLines().isEmpty());
        EXPECT_EQ(QPoint(family->GetLeft(name), family->GetTop(name)), c.Expected);
        EXPECT_EQ(family->GetWidth(name), 20);
        EXPECT_EQ(family->GetBindingType(name), 1);
        EXPECT_EQ(e.Stack().index(), before + 1);
        e.Click("UndoButton");
        EXPECT_EQ(QPoint(family->GetLeft(name), family->GetTop(name)), QPoint(20, 60));
    }
    // Snapping to the other button never moves it.
    EXPECT_EQ(QPoint(family->GetLeft(other), family->GetTop(other)), QPoint(100, 200));
}

TEST(UiEditor, TheMoveCursorShowsOverTheSelectedButtonOnly)
{
    Editor e;
    const QString name = e.AddCloseButtonAt(40, 50);
    TQelButton *button = e.Button(name);
    Hover(e, e.At(button, QPointF(10, 10)));
    EXPECT_EQ(e.View()->viewport()->cursor().shape(), Qt::SizeAllCursor);
    // 60, 60 in the button's coordinates is outside the 20 x 20 button.
    Hover(e, e.At(button, QPointF(60, 60)));
    EXPECT_EQ(e.View()->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST(UiEditor, MarginGuidesAreTakenWithinAFewPixelsOfThePreview)
{
    Editor e;
    const QString button = e.AddCloseButtonAt(150, 300);
    e.fx.Find<QCheckBox>("ShowGrid")->click();
    ASSERT_FALSE(Guide(e, "Panel1")->isHidden());
    QWidget *desktop = Guide(e, "Panel1")->parentWidget();
    QWidget *viewport = e.View()->viewport();
    // Three pixels right of the left guide (at x 5, two wide), on the preview.
    const QPoint near = viewport->mapFrom(desktop, QPoint(9, 200));
    Hover(e, near);
    EXPECT_EQ(viewport->cursor().shape(), Qt::SizeHorCursor);
    const int before = e.Stack().index();
    e.Mouse(QEvent::MouseButtonPress, near);
    // The drag takes the horizontal distance only: 20 moves the margin from 5 to 25, and the
    // 3-pixel vertical wobble does nothing.
    e.Mouse(QEvent::MouseMove, near + QPoint(10, 0));
    e.Mouse(QEvent::MouseMove, near + QPoint(20, 3));
    e.Mouse(QEvent::MouseButtonRelease, near + QPoint(20, 3));
    EXPECT_EQ(e.M().LeftFreeSpace(), 25);
    EXPECT_EQ(e.Spin("LeftFreeSpace")->value(), 25);
    EXPECT_EQ(e.Stack().index(), before + 1);
    // The press took the guide: the rows picture under it selected nothing.
    EXPECT_EQ(e.Selected(), button);

    // Far from any guide the preview selects as before.
    Hover(e, viewport->mapFrom(desktop, QPoint(120, 200)));
    EXPECT_NE(viewport->cursor().shape(), Qt::SizeHorCursor);
}

TEST(UiEditor, SnappingTakesTheNearestLineWithinTheToleranceOnEachAxis)
{
    // Vertical lines at 0, 100 and 230, horizontal ones at 20 and 50, with a tolerance of 5 for
    // every case.
    const TSnapLines lines { { 0, 100, 230 }, { 20, 50 } };
    const struct
    {
        const char *What;
        QRect Rect;
        Qt::Edges Moving;
        QRect Expected;
    } cases[] = {
        { "a move: the left edge", { 97, 30, 20, 10 }, AllEdges, { 100, 30, 20, 10 } },
        { "a move: the right edge", { 85, 30, 10, 10 }, AllEdges, { 90, 30, 10, 10 } },
        { "a move: the centre", { 93, 60, 10, 10 }, AllEdges, { 95, 60, 10, 10 } },
        { "a move: the nearer of two", { 97, 17, 6, 40 }, AllEdges, { 97, 20, 6, 40 } },
        { "just out of reach", { 106, 56, 10, 10 }, AllEdges, { 106, 56, 10, 10 } },
        { "a resize keeps the other edge", { 60, 30, 37, 10 }, Qt::RightEdge, { 60, 30, 40, 10 } },
        { "a resize snaps no centre", { 88, 30, 20, 10 }, Qt::LeftEdge, { 88, 30, 20, 10 } },
        { "the bottom edge alone", { 99, 48, 5, 1 }, Qt::BottomEdge, { 99, 48, 5, 2 } },
        { "nor across the fixed edge", { 99, 52, 5, 3 }, Qt::BottomEdge, { 99, 52, 5, 1 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(SnapRect(c.Rect, c.Moving, lines, 5).Rect, c.Expected);
    }
    // The centre is 100, 50, so both axes snap and X and Y report the lines taken.
    const TSnapped both = SnapRect(QRect(98, 48, 4, 4), AllEdges, lines, 5);
    EXPECT_TRUE(both.SnappedX && both.SnappedY);
    EXPECT_EQ(both.X, 100);
    EXPECT_EQ(both.Y, 50);
}

// The static elements' column never scrolls sideways, and every caption fits
// it whole (a long one in a smaller type).
TEST(UiEditor, TheStaticElementsFitTheirColumn)
{
    Editor e;
    auto *column = e.fx.Find<QWidget>(QStringLiteral("acScrollPanel1"));
    ASSERT_TRUE(column);
    // Each scroll area in the column has its horizontal bar turned off.
    for (const QScrollArea *area : column->findChildren<QScrollArea *>())
        EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QList<QCheckBox *> boxes = column->findChildren<QCheckBox *>();
    ASSERT_FALSE(boxes.isEmpty());
    for (const QCheckBox *box : boxes) {
        // Each check box needs no more than the column's width minus 28, and none has an empty
        // caption.
        EXPECT_LE(box->sizeHint().width(), column->width() - 28) << box->text().toStdString();
        EXPECT_FALSE(box->text().isEmpty());
    }
}

// Undo and redo through the bar -------------------------------------------------------------------

TEST(UiEditor, EveryEditIsUndoneAndRedoneThroughTheBar)
{
    const struct
    {
        const char *Name;
        void (*Edit)(Editor &);
    } cases[] = {
        { "add push button", [](Editor &e) { e.Click("Dynamics_BTNAbout"); } },
        { "add switch", [](Editor &e) { e.Click("Dynamics_BTNPopUps"); } },
        { "tick a box", [](Editor &e) { e.Click("CheckBox_ViewModeSetup"); } },
        { "untick a box", [](Editor &e) { e.Click("CheckBox_FrameBG"); } },
        { "delete a button",
          [](Editor &e) {
              e.ClickNode("BTNClose1");
              e.Click("DeleteObjectButton");
          } },
        { "position",
          [](Editor &e) {
              e.ClickNode("BTNClose1");
              e.Spin("HeightSize")->setValue(31);
          } },
        { "binding",
          [](Editor &e) {
              e.ClickNode("BTNClose1");
              e.fx.Find<QCheckBox>("MenuStyleCheckBox")->click();
          } },
        { "hint",
          [](Editor &e) {
              e.ClickNode("BTNClose1");
              e.fx.Find<QLineEdit>("ObjectHint")->setText("Quit");
          } },
        { "margin", [](Editor &e) { e.Spin("BottomFreeSpace")->setValue(12); } },
        { "guide", [](Editor &e) { DragGuide(e, "Image30", QPoint(10, 1), QPoint(10, 15)); } },
        { "description", [](Editor &e) { e.fx.Find<QLineEdit>("Edit2")->setText("Dark"); } },
        { "note", [](Editor &e) { e.fx.Find<QPlainTextEdit>("Memo1")->setPlainText("New note"); } },
    };
    // Each edit runs in a fresh editor set up the same way: a close button at 15, 25 with a
    // graphic, and the frame background ticked so that the untick case has something to take away.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e;
        const QString button = e.AddCloseButtonAt(15, 25);
        // A button with a graphic, so that the file holds its line.
        e.M().CloseButtons()->SetParametrsStruct(button, 1, testsupport::SolidState(9, 9, 9));
        e.Click("CheckBox_FrameBG");
        // The snapshot is taken after the setup, so it measures only the edit.
        const QStringList before = e.Skin();
        const int commands = e.Stack().count();
        c.Edit(e);
        const QStringList after = e.Skin();
        // Every edit must change the snapshot and push exactly one command. A new command leaves
        // nothing to redo.
        EXPECT_NE(after, before);
        EXPECT_EQ(e.Stack().count(), commands + 1);
        EXPECT_TRUE(e.fx.Find<QWidget>("UndoButton")->isEnabled());
        EXPECT_FALSE(e.fx.Find<QWidget>("RedoButton")->isEnabled());

        e.Click("UndoButton");
        EXPECT_EQ(e.Skin(), before);
        EXPECT_TRUE(e.fx.Find<QWidget>("RedoButton")->isEnabled());
        // Redo and undo are triggered again through the actions, so the bar's buttons and the
        // actions are both shown to reach the same stack.
        e.fx.Find<QAction>("RedoAction")->trigger();
        EXPECT_EQ(e.Skin(), after);
        e.fx.Find<QAction>("UndoAction")->trigger();
        EXPECT_EQ(e.Skin(), before);
    }
}

TEST(UiEditor, UndoneDeletionsSaveTheSameSkinAsBefore)
{
    Editor e;
    ASSERT_TRUE(e.fx.Form().ModernLoadSkin(testsupport::WriteSampleModernSkin(e.fx.Path("S"))));
    // Saves into its own folder and reads the lines back without the last one, so two saves
    // compare by content alone.
    auto save = [&e](const char *folder) {
        const QString file = e.fx.Path(QLatin1String(folder)) + "/Blue.msf";
        QDir().mkpath(e.fx.Path(QLatin1String(folder)));
        e.M().SaveSkin(file, false);
        QStringList lines = testsupport::ReadSkinFile(file);
        lines.removeLast(); // the line with the time of saving
        return lines;
    };
    const QStringList before = save("Before");

    e.ClickNode("BTNClose1");
    e.Click("DeleteObjectButton");
    e.ClickNode("CLElement1");
    e.Click("DeleteObjectButton");
    e.Click("CheckBox_ToolBarBG");
    // The two deletes and the untick are three commands, undone here in reverse order.
    ASSERT_EQ(e.Stack().count(), 3);
    for (int i = 0; i < 3; ++i)
        e.Click("UndoButton");

    EXPECT_EQ(save("After"), before);
    // The resource folders must match too, including the tool-bar picture the untick removed and
    // the undo brought back.
    EXPECT_EQ(testsupport::FilesIn(e.fx.Path("After/BlueRes")),
              testsupport::FilesIn(e.fx.Path("Before/BlueRes")));
    EXPECT_TRUE(testsupport::FilesIn(e.fx.Path("After/BlueRes")).contains("tb.png"));
}

TEST(UiEditor, UndoRefreshesTheControlsAndKeepsTheSelection)
{
    Editor e;
    // The commands build up in this order: a with its place, the hint, the author, the top margin,
    // b, and b's place.
    const QString a = e.AddCloseButtonAt(15, 25);
    e.fx.Find<QLineEdit>("ObjectHint")->setText("Bye");
    e.fx.Find<QLineEdit>("Edit3")->setText("Ann");
    e.Spin("TopFreeSpace")->setValue(33);
    const QString b = e.AddCloseButtonAt(60, 70);
    EXPECT_EQ(e.Selected(), b);

    // b goes as if deleted: its neighbour is selected.
    e.Click("UndoButton"); // b's place
    EXPECT_EQ(e.Spin("LeftPos")->value(), e.M().CloseButtons()->GetLeft(b));
    // Undoing b's creation removes it as a deletion would, so its neighbour a is selected.
    e.Click("UndoButton"); // b
    EXPECT_EQ(e.Selected(), a);
    // The window is selected before the margin undo, to show that undoing a setting of the skin
    // itself keeps the selection.
    e.ClickNode(e.Tree()->topLevelItem(0)->text(0));
    e.Click("UndoButton"); // the margin: the selection stays
    EXPECT_EQ(e.Spin("TopFreeSpace")->value(), 20);
    EXPECT_EQ(Guide(e, "Panel6")->y(), 20);
    EXPECT_EQ(e.Selected(), "Window");
    e.Click("UndoButton"); // the author
    EXPECT_TRUE(e.fx.Find<QLineEdit>("Edit3")->text().isEmpty());
    // Undoing an edit of another object selects it and shows it as it was.
    e.Click("UndoButton"); // the hint
    EXPECT_EQ(e.Selected(), a);
    EXPECT_EQ(e.fx.Find<QLineEdit>("ObjectHint")->text(), "Close Miranda");
    e.Click("RedoButton");
    EXPECT_EQ(e.fx.Find<QLineEdit>("ObjectHint")->text(), "Bye");
    // The hints name what the buttons would undo and redo.
    EXPECT_TRUE(e.fx.Find<QWidget>("UndoButton")->toolTip().startsWith(MsgUndo + ": "));
    EXPECT_TRUE(e.fx.Find<QWidget>("RedoButton")->toolTip().startsWith(MsgRedo + ": "));
}

TEST(UiEditor, CtrlZInASpinBoxIsTheSkinsUndo)
{
    Editor e;
    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y both redo.
    EXPECT_EQ(e.fx.Find<QAction>("UndoAction")->shortcuts(),
              QList<QKeySequence> { QKeySequence(Qt::CTRL | Qt::Key_Z) });
    EXPECT_EQ(e.fx.Find<QAction>("RedoAction")->shortcuts(),
              (QList<QKeySequence> { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                     QKeySequence(Qt::CTRL | Qt::Key_Y) }));
    // A spin box and the skin's text fields leave the keys to the window's
    // shortcuts; the file name field keeps its own undo.
    auto overridden = [](QWidget *widget, Qt::KeyboardModifiers modifiers, int key) {
        // A widget that accepts ShortcutOverride keeps the key for itself. One that ignores it
        // lets the window's undo and redo shortcuts fire.
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(overridden(e.Spin("TopFreeSpace"), Qt::ControlModifier, Qt::Key_Z));
    EXPECT_FALSE(overridden(e.fx.Find<QWidget>("Edit1"), Qt::ControlModifier, Qt::Key_Y));
    EXPECT_FALSE(overridden(
        e.fx.Find<QWidget>("Memo1"), Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    // The file name field accepts Ctrl+Z and keeps its own text undo.
    EXPECT_TRUE(overridden(e.fx.Find<QWidget>("SaveSkinName"), Qt::ControlModifier, Qt::Key_Z));
}

TEST(UiEditor, ReturnAsksBeforeDiscardingUnsavedChanges)
{
    Editor e;
    // A skin without edits goes without a question.
    e.Click("ReturnButton");
    EXPECT_TRUE(e.fx.Boxes().Calls().isEmpty());
    EXPECT_EQ(e.fx.Form().CurrentPageName(), "WelcomPage");

    e.fx.Click("CreateSkinButton");
    e.fx.Find<QAction>("ModernContactList1")->trigger();
    e.Click("Dynamics_BTNClose");
    // The answer is queued before the click that asks. Answering no keeps the editor page open.
    e.fx.Boxes().Answer(mrNo);
    e.Click("ReturnButton");
    ASSERT_EQ(e.fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(e.fx.Boxes().Last().Message, MsgUnsavedChangesQuestion);
    // The question offers exactly two answers, yes and no.
    EXPECT_EQ(e.fx.Boxes().Last().Captions, (QStringList { MsgYes, MsgNo }));
    EXPECT_EQ(e.fx.Form().CurrentPageName(), "DevPage");
    EXPECT_EQ(e.M().CloseButtons()->Count(), 0);

    // Undone back to where it began, the skin is clean again.
    e.Click("UndoButton");
    e.Click("RedoButton");
    // Answering yes leaves the editor, and the stack is emptied, so the undo button is disabled.
    e.fx.Boxes().Answer(mrYes);
    e.Click("ReturnButton");
    EXPECT_EQ(e.fx.Boxes().Calls().size(), 2);
    EXPECT_EQ(e.fx.Form().CurrentPageName(), "WelcomPage");
    EXPECT_EQ(e.Stack().count(), 0);
    EXPECT_FALSE(e.fx.Find<QWidget>("UndoButton")->isEnabled());
    EXPECT_EQ(e.M().CloseButtons()->Count(), -1);
}

TEST(UiEditor, CreatingAndLoadingStartWithAnEmptyStack)
{
    Editor e;
    e.Click("Dynamics_BTNClose");
    e.fx.Boxes().Answer(mrYes);
    e.Click("ReturnButton");
    // The skin is loaded after returning to the welcome page.
    ASSERT_TRUE(e.fx.Form().ModernLoadSkin(testsupport::WriteSampleModernSkin(e.fx.Path("S"))));
    EXPECT_EQ(e.Stack().count(), 0);
    EXPECT_TRUE(e.Stack().isClean());
    e.Click("ReturnButton");
    // The only box is the one from the first return; the loaded skin goes back without a question.
    EXPECT_EQ(e.fx.Boxes().Calls().size(), 1); // no question for the loaded skin

    // The tooltip skin has a stack of its own, for its description.
    e.fx.Click("CreateSkinButton");
    // The tooltip skin is made through its own menu action, and the next button moves on to the
    // page with its author field.
    e.fx.Find<QAction>("ipperYM1")->trigger();
    e.fx.Click("NextButton");
    e.fx.Find<QLineEdit>("Edit3")->setText("Bob");
    EXPECT_EQ(e.fx.Form().TipperManager()->Author(), "Bob");
    // While the tooltip skin is edited, the window's current stack is that skin's, so the undo
    // button below undoes its author.
    EXPECT_EQ(e.fx.Form().CurrentUndoStack(), e.fx.Form().TipperManager()->UndoStack());
    e.Click("UndoButton");
    EXPECT_TRUE(e.fx.Form().TipperManager()->Author().isEmpty());
    EXPECT_TRUE(e.fx.Find<QLineEdit>("Edit3")->text().isEmpty());
}

// Help and tools --------------------------------------------------------------------------------

namespace {

// Registers itself as the program starter for its lifetime and removes itself when destroyed. It
// only records each program and reports success, so nothing is run. It must outlive any click that
// starts a program.
class RecordingStarter : public IProgramStarter
{
public:
    RecordingStarter() { SetProgramStarter(this); }
    ~RecordingStarter() override { SetProgramStarter(nullptr); }
    bool Start(const QString &program) override
    {
        Started << program;
        return true;
    }
    QStringList Started;
};

} // namespace

TEST(UiEditor, TheCalculatorIsTheFirstOneFoundOnThePath)
{
    MainFormFixture fx;
    const QString bin = fx.Path("bin");
    QDir().mkpath(bin);
    // An empty folder yields an empty result.
    EXPECT_TRUE(FindCalculator({ bin }).isEmpty());
    for (const char *name : { "xcalc", "kcalc" }) {
        QFile program(bin + "/" + name);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Owner read and execute is enough for the files to count as programs.
        program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    // With both files present, kcalc is the one returned.
    EXPECT_EQ(FindCalculator({ bin }), bin + "/kcalc");

    fx.Start();
    RecordingStarter starter;
    auto *button = fx.Find<QToolButton>("sSpeedButton2");
    // The calculator button is visible only when a calculator is found on the real search path,
    // and clicking it starts that one or nothing.
    EXPECT_EQ(button->isVisibleTo(&fx.Form()), !FindCalculator().isEmpty());
    button->click();
    EXPECT_EQ(starter.Started,
              FindCalculator().isEmpty() ? QStringList() : QStringList { FindCalculator() });
}

TEST(UiEditor, HelpButtonsShowTheirTexts)
{
    Editor e;
    const struct
    {
        const char *Button;
        QString Starts;
        QString Ends;
    } cases[] = {
        { "sSpeedButton3",
          MsgHelpElementPlacement + "Window\nStatusBarBG\n",
          "Contact\nToolBarBG" },
        { "sSpeedButton4", MsgHelpBinding, MsgHelpBinding },
        { "sSpeedButton6", MsgHelpPictureSlotsClick, MsgHelpPictureSlotsClick },
        { "sSpeedButton1", MsgHelpPictureSlotsMenu, MsgHelpPictureSlotsMenu },
        { "sSpeedButton5",
          MsgSwitchButtonsExample + "OnlineButton-ON-Normal.png\n",
          "\n\nCLElement-OVL-Normal.png\nCLElement-OVL-Focus.png\nCLElement-OVL-Pressed.png" },
        { "InfoButton1", MsgCurrentElement, MsgCurrentElement },
        { "InfoButton2", MsgHintShownInMiranda, MsgHintShownInMiranda },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Button);
        e.fx.Click(QLatin1String(c.Button));
        // Each button shows an information box captioned Help; the checks use the start and end of
        // its text.
        const auto shown = e.fx.Boxes().Last();
        EXPECT_EQ(shown.Caption, MsgHelp);
        EXPECT_EQ(shown.Type, mtInformation);
        EXPECT_TRUE(shown.Message.startsWith(c.Starts));
        EXPECT_TRUE(shown.Message.endsWith(c.Ends));
    }
    // The placement help lists the twenty objects that cannot be moved.
    e.fx.Click("sSpeedButton3");
    // The list begins right after the heading and ends with ToolBarBG and no trailing newline, so
    // splitting gives one piece per object.
    EXPECT_EQ(e.fx.Boxes().Last().Message.mid(MsgHelpElementPlacement.size()).split(u'\n').size(),
              20);
}

TEST(UiEditor, TheEditorsNewTextsComeFromTheLanguageFiles)
{
    Editor e;
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/Lang/English.txt",
                            e.fx.ProgramDir() + "Lang/English.txt"));
    // The languages folder is read again so that the copied file becomes known.
    ScanLanguages(e.fx.ProgramDir());
    // A close button is added first, so the undo button has a command to name in its tooltip.
    e.Click("Dynamics_BTNClose");
    e.fx.Form().ChangeLanguage("English");
    EXPECT_EQ(e.fx.Find<QComboBox>("BindingSelector")->itemText(3),
              "To the right and bottom edges");
    EXPECT_EQ(e.fx.Find<QLabel>("WidthSizeLabel")->text(), "Width:");
    EXPECT_EQ(e.fx.Find<QWidget>("UndoButton")->toolTip(), "Undo: Adding an object (BTNClose1)");
    EXPECT_EQ(e.fx.Find<QWidget>("InfoButton2")->toolTip(), "Help...");
    // The C string literal holds a single backslash.
    EXPECT_EQ(e.fx.Find<QWidget>("Dynamics_BTNSound")->toolTip(), "Disable\\Enable sounds button");

    // The language globals go back to the built-in language so that later tests do not see
    // English.
    ResetLangMessages();
    CurrentLangFile.clear();
    CurrentLanguage = BuiltInLanguageName();
}
