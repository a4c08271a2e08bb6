// The two custom element creators, driven offscreen: the descriptor lines
// they build, the objects they add to the contact-list skin (in the tree,
// selected, undoable), and the values they refuse.

#include "MainFormFixture.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSkinManager.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"
#include "ui/CLElementCreaterForm.h"
#include "ui/ModernEditorPage.h"
#include "ui/ModernObjectTree.h"
#include "ui/ModernSelection.h"
#include "ui/UserButtonCreaterForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

using testsupport::ChooseSkin;
using testsupport::MainFormFixture;

namespace {

// One group of default fields, as a creator writes it for each picture slot it was given nothing
// for; Times repeats it so whole descriptors can be compared as single strings.
const QString Empty = QStringLiteral("StretchBoth,none.png,0,0,0,0,255");

// Joins count copies with commas and no trailing comma: Times(3) is Empty,Empty,Empty, and
// Times(0) is an empty string.
QString Times(int count)
{
    return QStringList(count, Empty).join(u',');
}

// The real main window on a new contact-list skin.
struct Creators
{
    // Start runs first so that ChooseSkin acts on a running main window; after this the editor
    // page shows the chosen contact-list skin.
    Creators()
    {
        fx.Start();
        ChooseSkin(fx, "ModernContactList1");
    }
    // These accessors dereference what the form and tree return without checking for null, so they
    // only make sense once the constructor has chosen the skin.
    TModernSkinManager &M() { return *fx.Form().ModernManager(); }
    ModernObjectTree &Tree() { return fx.Form().ModernPage()->Tree(); }
    TUserButtonCreaterForm &UserButton() { return *Tree().UserButtonCreater(); }
    TCLElementCreaterForm &Row() { return *Tree().CLElementCreater(); }
    // Reads the texts of the children of one group node under the tree's first top-level item. The
    // group is a child index: the tests use 13 for user buttons and 16 for row elements. An index
    // out of range is not checked.
    QStringList Nodes(int group)
    {
        QStringList names;
        const QTreeWidgetItem *node = Tree().Tree()->topLevelItem(0)->child(group);
        for (int i = 0; i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    // The name the editor page's selection reports, which the tests compare with the newly created
    // object's name.
    QString Selected() { return fx.Form().ModernPage()->Selection().CurrentName(); }

    // Owns the main window; every helper above reaches the window through it.
    MainFormFixture fx;
};

// Looks the control up by object name among the window's descendants. A miss records a non-fatal
// failure that names the control and returns nullptr.
template<class T> T *Control(QWidget &window, const char *name)
{
    T *control = window.findChild<T *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Picks an entry by its exact visible text. The assertion only leaves this helper, not the test,
// so after a miss the test goes on with the box unchanged.
void Choose(QWidget &window, const char *list, const QString &entry)
{
    auto *box = Control<QComboBox>(window, list);
    // findText gives -1 when no entry has that text.
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << list << " " << entry.toStdString();
    box->setCurrentIndex(index);
}

} // namespace

TEST(UiCreators, TheRowElementDescriptorFollowsTheConditions)
{
    Creators c;
    TCLElementCreaterForm &row = c.Row();
    // Every row descriptor begins the same way: the type tag, six default slot groups and a comma,
    // followed by the conditions.
    const QString head = "ClElement:Cl," + Times(6) + ",";
    QString descriptor;

    // Parametrs writes the descriptor into its reference argument. With the lists at their
    // defaults, only the element type is written.
    row.Parametrs(descriptor);
    EXPECT_EQ(descriptor, head + "Type=Contact");
    // The indent spin stays disabled until its comparison list (sComboBox3) gets an operator, as
    // the MetaContact case below shows.
    EXPECT_FALSE(Control<QSpinBox>(row, "sSpinEdit1")->isEnabled());

    // "Used - True" yields Odd=True, and "=" in sComboBox7 together with AWAY in sComboBox11
    // yields Status=AWAY. The conditions come out in the code's fixed order, whatever order they
    // were chosen in.
    Choose(row, "sComboBox2", "Used - True");
    Choose(row, "sComboBox7", "=");
    Choose(row, "sComboBox11", "AWAY");
    row.Parametrs(descriptor);
    EXPECT_EQ(descriptor, head + "Type=Contact,Odd=True,Status=AWAY");
    // The status value list is enabled once its comparison list holds an operator.
    EXPECT_TRUE(Control<QComboBox>(row, "sComboBox11")->isEnabled());

    // Turning the odd and status lists back to not-used drops their conditions. The new ones come
    // out as Indent^3, Name=Bob, HasAvatar=False and GroupPos^Last, each operator taken from its
    // own comparison list.
    Choose(row, "sComboBox1", "MetaContact");
    Choose(row, "sComboBox2", "Not Used");
    Choose(row, "sComboBox7", "Not used");
    Choose(row, "sComboBox3", "^");
    Control<QSpinBox>(row, "sSpinEdit1")->setValue(3);
    Choose(row, "sComboBox5", "=");
    Control<QLineEdit>(row, "sEdit1")->setText("Bob");
    Choose(row, "sComboBox8", "False");
    Choose(row, "sComboBox10", "^");
    Choose(row, "sComboBox12", "Last");
    row.Parametrs(descriptor);
    EXPECT_EQ(descriptor,
              head + "Type=MetaContact,Indent^3,Name=Bob,HasAvatar=False,GroupPos^Last");
    EXPECT_TRUE(Control<QSpinBox>(row, "sSpinEdit1")->isEnabled());

    // A group takes none of the old-type conditions.
    Choose(row, "sComboBox1", "Group");
    // sComboBox6 is the protocol comparison: the row creator test below gets Protocol=JABBER from
    // it. For a group it writes nothing, while Indent and Name stay.
    Choose(row, "sComboBox6", "=");
    row.Parametrs(descriptor);
    EXPECT_EQ(descriptor, head + "Type=Group,Indent^3,Name=Bob");
    EXPECT_FALSE(descriptor.contains("Protocol"));
}

TEST(UiCreators, UserButtonDescriptors)
{
    // A push button writes sPush and a single command, then its fields and three default slot
    // groups.
    EXPECT_EQ(TUserButtonCreaterForm::Descriptor(false, "CLIST/HK/CloseMiranda", QString()),
              "$BTNUser:MButton,ID=User,sPush,CLIST/HK/CloseMiranda,0,0,0,0,-----,0,0,,"
                  + Times(3));
    // A switch writes sSwitch, both commands and b1, then six default slot groups where a push
    // button has three.
    EXPECT_EQ(TUserButtonCreaterForm::Descriptor(true, "A/On", "A/State"),
              "$BTNUser:MButton,ID=User,sSwitch,A/On,A/State,b1,0,0,0,0,-----,0,0,," + Times(6));
}

TEST(UiCreators, TheUserButtonCreatorAddsASelectedUndoableButton)
{
    Creators c;
    // The tool-bar button that opens the user-button dialog.
    auto *bar = c.fx.Find<QToolButton>("Dynamics_UserButton");
    ASSERT_TRUE(bar->isEnabled());
    // The bar's button shows the dialog modally; the user fills it in.
    bool seen = false;
    // The click below runs the dialog modally and does not return until the dialog closes. This
    // zero-delay timer is queued first, so it fires inside the modal loop and plays the user's
    // part there.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TUserButtonCreaterForm *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        // If no modal creator dialog is active, the tree's own dialog is rejected so that the
        // click returns instead of waiting.
        if (!dialog) {
            c.UserButton().reject();
            return;
        }
        Choose(*dialog, "sComboBox1", "Switch Button");
        Control<QLineEdit>(*dialog, "sEdit1")->setText("A/On");
        Control<QLineEdit>(*dialog, "sEdit2")->setText("A/State");
        // sSpeedButton1 is the dialog's Create button, as the language test reads its caption.
        Control<QPushButton>(*dialog, "sSpeedButton1")->click();
    });
    bar->click();
    // seen is set only inside the modal loop, so this proves the dialog was shown modally.
    ASSERT_TRUE(seen);

    // Group 13 holds the user buttons; numbering starts at 1.
    EXPECT_EQ(c.Nodes(13), QStringList({ "BTNUser1" }));
    EXPECT_EQ(c.Selected(), "BTNUser1");
    TModernButtonsList *users = c.M().UserButtons();
    // The stored type and both commands come from the dialog's switch choice and its two edits.
    EXPECT_EQ(users->GetType("BTNUser1"), "sSwitch");
    EXPECT_EQ(users->GetFirstCommand("BTNUser1"), "A/On");
    EXPECT_EQ(users->GetSecondCommand("BTNUser1"), "A/State");

    // A single undo removes both the button and its tree node, so the creation was one command.
    c.fx.Click("UndoButton");
    EXPECT_FALSE(c.M().ExistsObject("BTNUser1"));
    EXPECT_TRUE(c.Nodes(13).isEmpty());

    // Shown again, the dialog starts over as a push button.
    TUserButtonCreaterForm &dialog = c.UserButton();
    // Shown without exec, so the test goes on while the dialog is open.
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(dialog, "sComboBox1")->currentIndex(), 0);
    EXPECT_TRUE(Control<QLineEdit>(dialog, "sEdit1")->text().isEmpty());
    // The second command edit is disabled while the type is the first entry, a push button.
    EXPECT_FALSE(Control<QLineEdit>(dialog, "sEdit2")->isEnabled());
    dialog.reject();
}

TEST(UiCreators, TheRowElementCreatorAddsASelectedRow)
{
    Creators c;
    // The page's create button must be enabled on a new contact-list skin before its dialog is
    // used.
    ASSERT_TRUE(c.fx.Find<QPushButton>("BTNCreateCLElement")->isEnabled());
    TCLElementCreaterForm &row = c.Row();
    // show instead of exec keeps the dialog modeless, so the click below returns.
    row.show();
    Choose(row, "sComboBox6", "=");
    Control<QLineEdit>(row, "sEdit2")->setText("JABBER");
    Control<QPushButton>(row, "CreateButton")->click();

    // A valid create closes the dialog.
    EXPECT_FALSE(row.isVisible());
    EXPECT_EQ(c.Nodes(16), QStringList({ "CLElement1" }));
    EXPECT_EQ(c.Selected(), "CLElement1");
    EXPECT_TRUE(
        c.M().CL()->Elements().value(0)->TagString().endsWith(",Type=Contact,Protocol=JABBER"));
    // Creating the row is one undoable command.
    EXPECT_EQ(c.M().UndoStack()->count(), 1);
}

TEST(UiCreators, MissingCommandsCreateNothingAndCommasAreRefusedWithAMessage)
{
    Creators c;
    TUserButtonCreaterForm &user = c.UserButton();
    user.show();
    Choose(user, "sComboBox1", "Switch Button");
    Control<QLineEdit>(user, "sEdit1")->setText("A/On");
    Control<QPushButton>(user, "sSpeedButton1")->click(); // no second command
    // With the second command empty, nothing is created, no message box appears and the dialog
    // stays open.
    EXPECT_TRUE(user.isVisible());
    EXPECT_TRUE(c.fx.Boxes().Calls().isEmpty());

    // The descriptor is comma-separated, so a comma inside a command would split it into an extra
    // field. The dialog refuses it with a message instead.
    Control<QLineEdit>(user, "sEdit2")->setText("A/State,1");
    Control<QPushButton>(user, "sSpeedButton1")->click();
    EXPECT_TRUE(user.isVisible());
    // Exactly one message box: the empty-command click above showed none.
    ASSERT_EQ(c.fx.Boxes().Calls().size(), 1);
    EXPECT_EQ(c.fx.Boxes().Last().Message, MsgCommaRefused);
    user.reject();

    TCLElementCreaterForm &row = c.Row();
    row.show();
    // Each pass turns on only one of the three comparison lists. Every edit holds a comma, so the
    // refusal can only come from the one condition in use.
    for (const char *list : { "sComboBox5", "sComboBox6", "sComboBox9" }) {
        SCOPED_TRACE(list);
        Choose(row, "sComboBox5", "Not used");
        Choose(row, "sComboBox6", "Not used");
        Choose(row, "sComboBox9", "Not used");
        Choose(row, list, "=");
        for (const char *edit : { "sEdit1", "sEdit2", "sEdit3" })
            Control<QLineEdit>(row, edit)->setText("a,b");
        // Cleared so that Last() refers to this click's message.
        c.fx.Boxes().Clear();
        Control<QPushButton>(row, "CreateButton")->click();
        EXPECT_TRUE(row.isVisible());
        EXPECT_EQ(c.fx.Boxes().Last().Message, MsgCommaRefused);
    }
    // A group writes no protocol, so a comma there is no harm.
    Choose(row, "sComboBox1", "Group");
    // Turns off the list the last pass left on, so that only the protocol comparison is in use.
    // Its edit still holds "a,b".
    Choose(row, "sComboBox9", "Not used");
    Choose(row, "sComboBox6", "=");
    Control<QPushButton>(row, "CreateButton")->click();
    EXPECT_FALSE(row.isVisible());
    // The rejected user dialog and the refused rows added nothing, so the group is the only
    // command.
    EXPECT_EQ(c.M().UndoStack()->count(), 1);
    EXPECT_EQ(c.Nodes(16).size(), 1);
}

TEST(UiCreators, BothCreatorsFollowTheInterfaceLanguage)
{
    // Declared before the fixture, so it is destroyed after it.
    testsupport::ProgramStateReset reset;
    MainFormFixture fx;
    // The language files are copied into the fixture's program folder before Start, so the new
    // window finds them there.
    for (const char *file : { "Russian.txt", "English.txt" })
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/Lang/" + file,
                                fx.ProgramDir() + "Lang/" + file));
    TMainForm &form = fx.Start();
    ModernObjectTree &tree = form.ModernPage()->Tree();
    // Switching the language retitles the creator dialogs that already exist; they are not
    // rebuilt.
    form.ChangeLanguage(QStringLiteral("English"));
    EXPECT_EQ(Control<QPushButton>(*tree.UserButtonCreater(), "sSpeedButton1")->text(), "Create");
    EXPECT_EQ(Control<QLabel>(*tree.UserButtonCreater(), "sLabel2")->text(), "Command #1:");
    EXPECT_EQ(Control<QPushButton>(*tree.CLElementCreater(), "CancelButton")->text(), "Cancel");
    EXPECT_EQ(Control<QLabel>(*tree.CLElementCreater(), "OldTypeParametrsLabel")->text(),
              "Old type parameters:");
    form.ChangeLanguage(QStringLiteral("Русский"));
    EXPECT_EQ(Control<QPushButton>(*tree.UserButtonCreater(), "sSpeedButton1")->text(), "Создать");
    EXPECT_EQ(Control<QLabel>(*tree.CLElementCreater(), "OldTypeParametrsLabel")->text(),
              "Параметры старого типа:");
}

// A new user button is seen at once: 16 x 16 in the window's top area, on
// a place no other frame button takes, selected.
TEST(UiCreators, ANewUserButtonIsVisibleInTheTopAreaAndSelected)
{
    Creators c;
    QList<QRect> places;
    // Three buttons in a row, each checked against the places of the ones before it.
    for (int k = 0; k < 3; ++k) {
        TUserButtonCreaterForm &dialog = c.UserButton();
        dialog.show();
        // A push button needs only the first command.
        Control<QLineEdit>(dialog, "sEdit1")->setText("A/On");
        Control<QPushButton>(dialog, "sSpeedButton1")->click();
        const QString name = QStringLiteral("BTNUser%1").arg(k + 1);
        EXPECT_EQ(c.Selected(), name);
        TModernButtonsList *users = c.M().UserButtons();
        const QRect place(users->GetLeft(name),
                          users->GetTop(name),
                          users->GetWidth(name),
                          users->GetHeight(name));
        // The new button has NewButtonSize, 16 x 16 by the comment above.
        EXPECT_EQ(place.size(), TUserButtonCreaterForm::NewButtonSize);
        // It lies in the top area: right of the left margin, and with its last row (QRect::bottom,
        // top + height - 1) at or above the top margin.
        EXPECT_GE(place.left(), c.M().LeftFreeSpace());
        EXPECT_LE(place.bottom(), c.M().TopFreeSpace());
        for (const QRect &before : std::as_const(places))
            EXPECT_FALSE(before.intersects(place)) << k;
        places << place;
    }
    // A full top area sends the next one further down, still free.
    const QRect below = TUserButtonCreaterForm::FreePlace(c.M(), QSize(230, 16));
    // With the top margin at its default of 20, the place must start below y 4, that is, further
    // down than a 16-high row in the top area would start.
    EXPECT_GT(below.top(), c.M().TopFreeSpace() - 16);
    for (const QRect &taken : std::as_const(places))
        EXPECT_FALSE(taken.intersects(below));
}
