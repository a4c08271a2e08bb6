// Undo and redo of contact-list skin edits in the library: every command
// kind gives the skin back exactly (the file it would write and the places
// of its frame buttons), runs of edits merge, and images of destroyed objects
// stay until the save purges them.

#include "MainFormFixture.h"
#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperSkinCommands.h"
#include "tooltip/TypperSkinManager.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A fixed time, so SkinFileLines writes the same trailing line every time State is taken and the
// before and after texts differ only by what the command did.
const QDateTime When(QDate(2026, 1, 2), QTime(3, 4, 5));

// The skin as a user sees it: the file it writes, its objects and where its
// frame buttons and rows are in the preview (one text, for readable failures).
std::string State(const TModernSkinManager &m)
{
    // Every State call passes false, so all compared texts are written the same way; the object
    // names, button geometry and row positions follow the file lines.
    QStringList state = m.SkinFileLines(false, When);
    for (const TModernSkinObjectInfo &object : m.SkinObjects())
        state << object.Name;
    // Each frame button is recorded as name, left,top and widthxheight. Moving a button, or
    // renumbering the rest after BTNClose2 is destroyed between two others, shows up even when the
    // written file alone would look the same.
    for (const TModernButtonsList *family : m.Families())
        for (const TQelButton *b : family->Element())
            state << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(b->Name())
                         .arg(b->X())
                         .arg(b->Y())
                         .arg(b->Width())
                         .arg(b->Height());
    // Rows are listed with their Y in the preview, so a create or destroy that shifts the
    // remaining rows has to be undone as well.
    for (const TQelButton *row : m.CL()->Elements())
        state << QStringLiteral("%1 at %2").arg(row->Name()).arg(row->Y());
    // One newline-joined std::string lets gtest print both states line by line when an EXPECT_EQ
    // on them fails.
    return state.join(u'\n').toStdString();
}

// The sample skin loaded (window, tool-bar background, up arrow, two close
// buttons, a row, all with pictures), with a third close button, a switch,
// the tool bar, a view-mode button and a selection added.
void LoadRichSkin(ModernSkinFixture &fx)
{
    TModernSkinManager &m = fx.Manager();
    // On failure, ASSERT_TRUE returns only from this helper; the test that called it keeps running
    // against whatever skin was loaded.
    ASSERT_TRUE(m.LoadSkin(WriteSampleModernSkin(fx.Path(QStringLiteral("Skins")))));
    // The picture is written into the work folder before any record names it. The destroy test
    // later expects third.png to be held there for undo and deleted only by the save.
    WriteImage(m.QelWorkDir(), QStringLiteral("third.png"));
    // An empty type makes a push close button, and the generated name is returned. The sample skin
    // already has two, so the table below refers to this one as BTNClose3.
    const QString third = m.CreateObject(eiCloseButton, QString());
    // Gives the third button a picture in its state 2 record, so destroying it has an image to
    // hold back.
    m.CloseButtons()->SetParametrsStruct(third, 2, ImageState(QStringLiteral("third.png")));
    // The switch, tool bar, view-mode button and selection added here are the targets of the
    // matching destroy cases; without them those commands would change nothing and fail EXPECT_NE.
    m.CreateObject(eiGroupsButton, QStringLiteral("sSwitch"));
    m.CreateObject(eiToolBarButtons, QString());
    m.CreateObject(eiViewModeCurrent, QString());
    m.CreateObject(eiSelectedObject, QString());
}

using TMake = std::function<QUndoCommand *(TModernSkinManager &)>;

// A named factory. The command is built against the manager of its own loop pass, so no command
// refers to another case's skin.
struct TCase
{
    const char *Name;
    TMake Make;
};

QUndoCommand *Destroy(TModernSkinManager &m, const char *name)
{
    return new TModernDestroyObjectCommand(m, QLatin1String(name));
}

// index is one of the ei object kinds. type is empty for most kinds, sSwitch for switch buttons,
// or a row command string for row elements.
QUndoCommand *Create(TModernSkinManager &m, int index, const QString &type = QString())
{
    return new TModernCreateObjectCommand(m, index, type);
}

} // namespace

// Each case gets a fresh fixture and the rich skin, then runs push, undo, redo, undo. Comparing
// with both the state before and the state right after the push shows that redo reproduces the
// first run exactly.
TEST(SkinUndo, EveryCommandKindIsUndoneAndRedoneExactly)
{
    const TCase cases[] = {
        { "create push button", [](auto &m) { return Create(m, eiCloseButton); } },
        { "create switch", [](auto &m) { return Create(m, eiSoundButton, "sSwitch"); } },
        { "create user switch", [](auto &m) { return Create(m, eiUserButton, "sSwitch"); } },
        { "create thumb", [](auto &m) { return Create(m, eiScrollBarTUMB); } },
        { "create list background", [](auto &m) { return Create(m, eiCLBackground); } },
        { "create view-mode button", [](auto &m) { return Create(m, eiViewModeReset); } },
        { "create row",
          [](auto &m) { return Create(m, eiRowElement, RowElementCommand("Type=Group")); } },
        { "destroy middle button", [](auto &m) { return Destroy(m, "BTNClose2"); } },
        { "destroy first button", [](auto &m) { return Destroy(m, "BTNClose1"); } },
        { "destroy switch", [](auto &m) { return Destroy(m, "BTNGroups1"); } },
        { "destroy row", [](auto &m) { return Destroy(m, "CLElement1"); } },
        { "destroy tool-bar background", [](auto &m) { return Destroy(m, "ToolBarBG"); } },
        { "destroy up arrow", [](auto &m) { return Destroy(m, "ScrollBarBTNup"); } },
        { "destroy tool bar", [](auto &m) { return Destroy(m, "ToolBarButtons"); } },
        { "destroy view-mode button", [](auto &m) { return Destroy(m, "ViewModeCurrent"); } },
        { "destroy selection", [](auto &m) { return Destroy(m, "SelectedObject"); } },
        { "position",
          [](auto &m) { return NewModernPositionCommand(m, "BTNClose2", 50, 60, 30, 21, 1); } },
        { "binding", [](auto &m) { return NewModernBindingCommand(m, "BTNClose1", 3, true); } },
        { "hint", [](auto &m) { return NewModernHintCommand(m, "BTNClose3", "Bye, Miranda", 1); } },
        { "top margin",
          [](auto &m) { return NewModernMarginCommand(m, TModernMargin::Top, 40, 1); } },
        { "left margin",
          [](auto &m) { return NewModernMarginCommand(m, TModernMargin::Left, 9, 1); } },
        { "right margin",
          [](auto &m) { return NewModernMarginCommand(m, TModernMargin::Right, 1, 1); } },
        { "bottom margin",
          [](auto &m) { return NewModernMarginCommand(m, TModernMargin::Bottom, 30, 1); } },
        { "name",
          [](auto &m) {
              // Description edits take merge id 1 like the other value edits; each case has its
              // own stack, so nothing merges across cases.
              return NewModernDescriptionCommand(m, TModernDescription::Name, "Red", 1);
          } },
        { "note",
          [](auto &m) { return NewModernDescriptionCommand(m, TModernDescription::Note, "", 1); } },
        { "folder",
          [](auto &m) {
              return NewModernDescriptionCommand(m, TModernDescription::Folder, "Res", 1);
          } },
        { "graphics of a row",
          [](auto &m) {
              // A general one-object command: the lambda is the edit and MsgCommandHint its text.
              // Undo has to bring back the row's state 4 record that the lambda overwrote, from a
              // state captured before the lambda ran.
              return new TModernObjectCommand(
                  m, "CLElement1", &MsgCommandHint, [](TModernSkinManager &s) {
                      s.CL()->SetParametrsStruct("CLElement1", 4, SolidState(1, 2, 3, 100));
                  });
          } },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ModernSkinFixture fx;
        LoadRichSkin(fx);
        TModernSkinManager &m = fx.Manager();
        QUndoStack &stack = *m.UndoStack();
        const std::string before = State(m);

        // count 1 shows the command was kept and not dropped as a no-op; merging cannot happen on
        // an empty stack.
        PushSkinCommand(&stack, c.Make(m));
        ASSERT_EQ(stack.count(), 1);
        const std::string after = State(m);
        // Without this check, a case whose command changed nothing would pass the round trip
        // trivially.
        EXPECT_NE(after, before);

        // Undo twice with a redo between them catches commands whose first undo works but whose
        // redo leaves something that the second undo cannot reverse.
        stack.undo();
        EXPECT_EQ(State(m), before);
        stack.redo();
        EXPECT_EQ(State(m), after);
        stack.undo();
        EXPECT_EQ(State(m), before);
    }
}

TEST(SkinUndo, ADestroyedObjectComesBackWithItsImagesUntilTheSaveRemovesThem)
{
    ModernSkinFixture fx;
    LoadRichSkin(fx);
    TModernSkinManager &m = fx.Manager();
    const QString work = m.QelWorkDir();
    // Destroying BTNClose3 and then CLElement1 marks third.png and row.png for removal, in that
    // order, but deletes neither.
    PushSkinCommand(m.UndoStack(), Destroy(m, "BTNClose3"));
    PushSkinCommand(m.UndoStack(), Destroy(m, "CLElement1"));
    // Both pictures stay in the work folder for an undo.
    EXPECT_TRUE(QFileInfo::exists(work + "third.png"));
    EXPECT_TRUE(QFileInfo::exists(work + "row.png"));
    EXPECT_EQ(m.DeferredRemovals(), (QStringList { "third.png", "row.png" }));

    // Undo takes back only the last command, the row's destruction. Its state 1 record names
    // row.png again and row.png leaves the removal list, while third.png stays listed.
    m.UndoStack()->undo();
    EXPECT_EQ(m.CL()->GetParametrsStruct("CLElement1", 1).FileName, "row.png");
    EXPECT_EQ(m.DeferredRemovals(), QStringList { "third.png" });

    // The save carries only what the skin names.
    const QString saved = fx.Path("Out/Rich.msf");
    // With SkinFolder set to RichRes, the save copies the images into Out/RichRes beside the skin
    // file.
    m.SetSkinFolder("RichRes");
    m.SaveSkin(saved, false);
    // The save purges the marked file from the work folder and does not copy it. row.png and
    // close.png, which the skin still names, are copied.
    EXPECT_FALSE(QFileInfo::exists(work + "third.png"));
    EXPECT_FALSE(QFileInfo::exists(fx.Path("Out/RichRes/third.png")));
    EXPECT_TRUE(QFileInfo::exists(fx.Path("Out/RichRes/row.png")));
    EXPECT_TRUE(QFileInfo::exists(fx.Path("Out/RichRes/close.png")));
}

TEST(SkinUndo, ARunOfEditsOfOneValueIsOneCommand)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    QUndoStack &stack = *m.UndoStack();
    const QString button = m.CreateObject(eiCloseButton, QString());
    m.CloseButtons()->SetPosAndSize(button, 10, 10, 20, 20);

    // Five position commands sharing merge id 7 merge into one undo step that ends at left 15.
    for (int x = 11; x <= 15; ++x)
        PushSkinCommand(&stack, NewModernPositionCommand(m, button, x, 10, 20, 20, 7));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(m.CloseButtons()->GetLeft(button), 15);
    // Another run of the same value is another command.
    PushSkinCommand(&stack, NewModernPositionCommand(m, button, 16, 10, 20, 20, 8));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    stack.undo();
    EXPECT_EQ(m.CloseButtons()->GetLeft(button), 10);

    // A run that ends where it began leaves nothing to undo, and a command
    // that changes nothing is not pushed: the redo history stays.
    for (int top : { 25, 30, 20 })
        PushSkinCommand(&stack, NewModernMarginCommand(m, TModernMargin::Top, top, 9));
    EXPECT_EQ(stack.index(), 0);
    EXPECT_EQ(stack.count(), 0);
    // The left margin goes from the default 5 to 8. After the undo it is 5 again, so the push with
    // 5 is a no-op, is not pushed, and leaves the left-8 command redoable.
    PushSkinCommand(&stack, NewModernMarginCommand(m, TModernMargin::Left, 8, 10));
    stack.undo();
    PushSkinCommand(&stack, NewModernMarginCommand(m, TModernMargin::Left, 5, 11));
    EXPECT_TRUE(stack.canRedo());
}

TEST(SkinUndo, CommandsWithoutAStackRunAtOnce)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // With a null stack, PushSkinCommand applies the command at once and records nothing, as count
    // 0 on the manager's own stack shows.
    PushSkinCommand(nullptr, NewModernMarginCommand(m, TModernMargin::Right, 12, 1));
    EXPECT_EQ(m.RightFreeSpace(), 12);
    PushSkinCommand(nullptr, Create(m, eiFrameBG));
    EXPECT_TRUE(m.ExistsObject("FrameBG"));
    EXPECT_EQ(m.UndoStack()->count(), 0);
}

TEST(SkinUndo, CreateAndDestroyNameTheObjectToShow)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // SubjectAfterRedo and SubjectAfterUndo name the object to show after each direction; empty
    // means there is none. A create names its new object after redo, and a destroy names it after
    // undo.
    auto *create = new TModernCreateObjectCommand(m, eiMinimizeButton, QString());
    PushSkinCommand(m.UndoStack(), create);
    EXPECT_EQ(create->SubjectAfterRedo(), "BTNMinimize1");
    EXPECT_TRUE(create->SubjectAfterUndo().isEmpty());
    auto *destroy = new TModernDestroyObjectCommand(m, "BTNMinimize1");
    EXPECT_TRUE(destroy->ChangesSkin());
    PushSkinCommand(m.UndoStack(), destroy);
    EXPECT_EQ(destroy->SubjectAfterUndo(), "BTNMinimize1");
    EXPECT_TRUE(destroy->SubjectAfterRedo().isEmpty());
    // The window is never destroyed; a singleton that exists is not made again.
    TModernDestroyObjectCommand window(m, "Window");
    EXPECT_FALSE(window.ChangesSkin());
    m.CreateObject(eiFrameBG, QString());
    // FrameBG exists already, so creating it again would be a no-op; EventAreaBG does not exist
    // yet.
    EXPECT_FALSE(TModernCreateObjectCommand(m, eiFrameBG, QString()).ChangesSkin());
    EXPECT_TRUE(TModernCreateObjectCommand(m, eiEventAreaBG, QString()).ChangesSkin());
}

TEST(SkinUndo, TheTooltipSkinHasItsOwnStack)
{
    ModernSkinFixture fx;
    // The tooltip manager is built with the standard tip size and the fixture's work folder, but
    // it has an undo stack separate from the contact-list manager's.
    TTypperSkinManager tipper(
        TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight, fx.WorkDir());
    ASSERT_NE(tipper.UndoStack(), fx.Manager().UndoStack());
    PushSkinCommand(tipper.UndoStack(),
                    NewTipperDescriptionCommand(tipper, TTipperDescription::Contact, "a@b", 1));
    PushSkinCommand(tipper.UndoStack(),
                    NewTipperDescriptionCommand(tipper, TTipperDescription::Contact, "a@bc", 1));
    // Both Contact edits use merge id 1, so they merge into one command; undoing it goes back to
    // the empty contact, past both edits.
    EXPECT_EQ(tipper.UndoStack()->count(), 1);
    tipper.UndoStack()->undo();
    EXPECT_TRUE(tipper.Contact().isEmpty());
    tipper.UndoStack()->redo();
    EXPECT_EQ(tipper.Contact(), "a@bc");
}
