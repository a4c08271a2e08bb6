// The stretch dialog's Apply as an undo step: which object state receives
// the record for every object kind and state number, and what undo restores.

#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernStrechApply.h"
#include "contactlist/ToolBarButtons.h"
#include "tooltip/TipperStrechApply.h"
#include "tooltip/TypperSkinManager.h"

#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::WriteImage;

namespace {

// Every state's record of an object, states 1 to 6 (none where it has no such state).
std::array<std::optional<TParametrs>, 6> States(const TModernSkinManager &m, const QString &name)
{
    // The array index is the state number minus one; CurrentRecord gives nullopt for a state the
    // object does not have.
    std::array<std::optional<TParametrs>, 6> states;
    for (int n = 1; n <= 6; ++n)
        states[n - 1] = TModernStrechApply::CurrentRecord(m, name, n);
    return states;
}

bool Same(const std::optional<TParametrs> &a, const std::optional<TParametrs> &b)
{
    // Two empty optionals count as equal and an empty one never equals a filled one; only two
    // filled records go to SameParametrs.
    return a.has_value() == b.has_value() && (!a || SameParametrs(*a, *b));
}

} // namespace

// The table of the dialog: per object kind, the states that take the record.
TEST(StrechApply, EveryKindAndStateHandsTheRecordOnAsTheTableSays)
{
    struct Case
    {
        int Index;
        QString Type;
        // For example, a push button has States 3, so applying to state 4, 5 or 6 changes none of
        // its six records.
        int States; // states 1..States take the record, the others nothing
    };
    const Case cases[] = {
        { 0, u"sPush"_s, 3 }, // push frame button
        { 13, u"sSwitch"_s, 6 }, // switch frame button
        { 14, QString(), 1 }, // single-state object (tool-bar background)
        { 26, QString(), 3 }, // three-state object (view-mode button)
        { 25, QString(), 3 }, // the tool bar
        { 29, testsupport::RowElementCommand(u"Type=Contact"_s), 6 }, // row element
    };
    // One fixture serves every case. Each case makes a new object, and every state's record is
    // read just before the apply, so earlier cases cannot affect the comparison.
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    // The record's image must exist in the work folder, 12 by 7 here, for the apply to use it.
    WriteImage(fx.WorkDir(), u"a.png"_s, 12, 7);
    const TParametrs record = ImageState(u"a.png"_s, u"TileBoth"_s, 200);
    for (const Case &c : cases) {
        const QString name = m.CreateObject(c.Index, c.Type);
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(name.toStdString() + " state " + std::to_string(n));
            const auto before = States(m, name);
            // A fresh stack for each state number; the undo below restores the object before the
            // next state is tried.
            QUndoStack stack;
            stack.push(new TModernStrechApply(m, name, n, record));
            const auto after = States(m, name);
            for (int s = 1; s <= 6; ++s) {
                // State s takes the record only when it is the state applied to and the kind has
                // that many states; every other state must be left unchanged.
                if (s == n && n <= c.States)
                    EXPECT_TRUE(Same(after[s - 1], record)) << "state " << s;
                else
                    EXPECT_TRUE(Same(after[s - 1], before[s - 1])) << "state " << s;
            }
            stack.undo();
            const auto undone = States(m, name);
            for (int s = 1; s <= 6; ++s)
                EXPECT_TRUE(Same(undone[s - 1], before[s - 1])) << "state " << s;
        }
    }
}

TEST(StrechApply, TheWholeToolBarTakesTheState)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    m.CreateObject(25, QString());
    WriteImage(fx.WorkDir(), u"a.png"_s);
    TModernStrechApply apply(m, u"ToolBarButtons"_s, 2, ImageState(u"a.png"_s));
    // redo is called directly, with no stack. State 2 goes to every button of the tool bar, not to
    // one of them.
    apply.redo();
    for (const TModernHardObject *button : m.ToolBarButtons()->Elements())
        EXPECT_EQ(button->GetParametrsStruct(2).FileName, u"a.png"_s);
}

TEST(StrechApply, AFrameButtonTakesTheSizeOfItsNormalPictureAndUndoGivesItsOwnBack)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    const QString name = m.CreateObject(0, u"sPush"_s);
    TModernButtonsList *family = m.GetBLof(name);
    family->SetPosAndSize(name, 30, 40, 20, 20);
    WriteImage(fx.WorkDir(), u"wide.png"_s, 33, 11);

    QUndoStack stack;
    // State 1 with an image file sets the button's size to the picture, 33 by 11, while left 30
    // and top 40 stay the same.
    stack.push(new TModernStrechApply(m, name, 1, ImageState(u"wide.png"_s)));
    EXPECT_EQ(family->GetWidth(name), 33);
    EXPECT_EQ(family->GetHeight(name), 11);
    EXPECT_EQ(family->GetLeft(name), 30);
    EXPECT_EQ(family->GetTop(name), 40);
    stack.undo();
    EXPECT_EQ(family->GetWidth(name), 20);
    EXPECT_EQ(family->GetHeight(name), 20);

    // Other states and pictures without a file keep the size.
    stack.push(new TModernStrechApply(m, name, 2, ImageState(u"wide.png"_s)));
    stack.push(new TModernStrechApply(m, name, 1, testsupport::SolidState(1, 2, 3)));
    EXPECT_EQ(family->GetWidth(name), 20);
}

TEST(StrechApply, TheCommandNamesTheFilesItDroppedAndBroughtAndDeletesNone)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), u"old.png"_s);
    WriteImage(fx.WorkDir(), u"new.png"_s);
    m.Window()->SetParametrsStruct(ImageState(u"old.png"_s));
    QUndoStack stack;
    auto *apply = new TModernStrechApply(
        m, u"Window"_s, 1, ImageState(u"new.png"_s), u"old.png"_s, u"new.png"_s);
    stack.push(apply);
    EXPECT_EQ(apply->DroppedFile(), u"old.png"_s);
    EXPECT_EQ(apply->ImportedFile(), u"new.png"_s);
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + u"old.png"_s));
    stack.undo();
    EXPECT_EQ(m.Window()->GetParametrsStruct().FileName, u"old.png"_s);
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + u"old.png"_s));
    EXPECT_FALSE(apply->text().isEmpty());
}

// Done, the command marks the file it dropped for the save and keeps the one
// it brought; undone, the other way round; and the save removes a marked file
// only when nothing names it. The same for both skin kinds.
TEST(StrechApply, TheDroppedFileWaitsForTheSaveAndUndoTakesTheMarkBack)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), u"old.png"_s);
    WriteImage(fx.WorkDir(), u"new.png"_s);
    m.Window()->SetParametrsStruct(ImageState(u"old.png"_s));
    QUndoStack stack;
    stack.push(new TModernStrechApply(
        m, u"Window"_s, 1, ImageState(u"new.png"_s), u"old.png"_s, u"new.png"_s));
    // Done, the dropped old.png waits for the save; undone, the brought new.png does instead.
    EXPECT_EQ(m.DeferredRemovals(), QStringList { u"old.png"_s });
    stack.undo();
    EXPECT_EQ(m.DeferredRemovals(), QStringList { u"new.png"_s });
    stack.redo();
    EXPECT_EQ(m.DeferredRemovals(), QStringList { u"old.png"_s });
    // The purge deletes only the marked old.png; new.png, which the window names, stays.
    m.PurgeDeferredRemovals();
    EXPECT_FALSE(QFileInfo::exists(fx.WorkDir() + u"old.png"_s));
    EXPECT_TRUE(QFileInfo::exists(fx.WorkDir() + u"new.png"_s));

    QTemporaryDir dir;
    const QString workDir = dir.path() + u'/';
    WriteImage(workDir, u"a.png"_s);
    WriteImage(workDir, u"b.png"_s);
    TTypperSkinManager tipper(400, 250, workDir);
    // The first tooltip apply drops nothing and brings a.png. The second drops a.png, so only
    // a.png is marked, and undoing the second marks b.png instead.
    stack.push(new TTipperStrechApply(tipper,
                                      u"TipperBackground"_s,
                                      ImageState(u"a.png"_s, u"TM_NONE"_s),
                                      QString(),
                                      u"a.png"_s));
    stack.push(new TTipperStrechApply(tipper,
                                      u"TipperBackground"_s,
                                      ImageState(u"b.png"_s, u"TM_NONE"_s),
                                      u"a.png"_s,
                                      u"b.png"_s));
    EXPECT_EQ(tipper.DeferredRemovals(), QStringList { u"a.png"_s });
    stack.undo();
    EXPECT_EQ(tipper.DeferredRemovals(), QStringList { u"b.png"_s });
}

TEST(StrechApply, TooltipSlotsTakeFileModeAndMarginsAndUndoBringsThemBack)
{
    QTemporaryDir dir;
    const QString workDir = dir.path() + u'/';
    WriteImage(workDir, u"bg.png"_s, 20, 20);
    TTypperSkinManager m(400, 250, workDir);
    const TTipperStruct background = m.GetBackgroundStruct();
    const TTipperStruct sidebar = m.GetSidebarStruct();

    TParametrs record = ImageState(u"bg.png"_s, u"TM_TILE_ALL"_s, 10);
    // L, T, R and B carry the slot's margins; the test reads them back as 1, 2, 3, 4.
    record.L = 1;
    record.T = 2;
    record.R = 3;
    record.B = 4;
    QUndoStack stack;
    stack.push(new TTipperStrechApply(m, u"TipperBackground"_s, record));
    // The background slot keeps its own Name while taking the file, mode and margins; the sidebar
    // is untouched and the bitmap is loaded.
    const TTipperStruct written = m.GetBackgroundStruct();
    EXPECT_EQ(written.Name, u"Background"_s);
    EXPECT_EQ(written.FileName, u"bg.png"_s);
    EXPECT_EQ(written.StrethMethod, u"TM_TILE_ALL"_s);
    EXPECT_EQ(QList<int>({ written.L, written.T, written.R, written.B }),
              QList<int>({ 1, 2, 3, 4 }));
    EXPECT_EQ(m.GetSidebarStruct(), sidebar);
    EXPECT_FALSE(m.Background()->Bitmap().isNull());

    record.StrethMethod = u"TM_CENTRE"_s;
    stack.push(new TTipperStrechApply(m, u"TipperSidebar"_s, record));
    EXPECT_EQ(m.GetSidebarStruct().Name, u"Sidebar"_s);
    EXPECT_EQ(m.GetSidebarStruct().StrethMethod, u"TM_CENTRE"_s);
    // CurrentRecord reads the slot back as a record, so the sidebar's left margin of 1 shows the
    // margins reached that slot too.
    EXPECT_EQ(TTipperStrechApply::CurrentRecord(m, u"TipperSidebar"_s).L, 1);

    // Two undos go back past both applies, restoring each slot's whole struct as it was before.
    stack.undo();
    stack.undo();
    EXPECT_EQ(m.GetBackgroundStruct(), background);
    EXPECT_EQ(m.GetSidebarStruct(), sidebar);
}
