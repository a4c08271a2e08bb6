// Undo support of the skin manager: an object's state read as a snapshot,
// given back to the object, or used to put a destroyed object back.
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"

namespace {

// Searches the items in order and returns the index of the first one named `name`, or -1 when none
// has that name.
int IndexOfItem(const TQelButtonArray &items, const QString &name)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->Name() == name)
            return i;
    return -1;
}

// The match is on a substring, so every name that contains "ToolBarButton" is handled as the
// single tool-bar object rather than as a hard object of its own.
bool IsToolBar(const QString &name)
{
    return name.contains(QLatin1String("ToolBarButton"));
}

} // namespace

TModernObjectSnapshot TModernSkinManager::SnapshotObject(const QString &name) const
{
    TModernObjectSnapshot snapshot;
    snapshot.Name = name;
    // A name that does not exist gets kind okNone, which leaves the command line empty and the
    // index at its default.
    snapshot.Kind = ExistsObject(name) ? GetMainObject(name) : okNone;
    switch (snapshot.Kind) {
    case okFrameButton: {
        const TQelButtonArray &buttons = GetBLof(name)->Element();
        snapshot.Index = IndexOfItem(buttons, name);
        snapshot.CommandLine = buttons[snapshot.Index]->TagString();
        break;
    }
    case okSimpleObject:
        snapshot.CommandLine = GetSOof(name)->CommandLine();
        // This is recorded only for "SelectedObject", and only while the selection is on top.
        // RecreateObject uses it to choose CreateLoadedSimpleObject over CreateSimpleObject.
        snapshot.SelectionOnTop = name == QLatin1String("SelectedObject") && m_selectionOnTop;
        break;
    case okHardObject:
        snapshot.CommandLine = GetHOof(name)->CommandLine();
        break;
    case okRowElement:
        snapshot.Index = IndexOfItem(m_cl->Elements(), name);
        snapshot.CommandLine = m_cl->Elements()[snapshot.Index]->TagString();
        break;
    default:
        break;
    }
    // The origin mark is taken from the object's item so that RecreateObject can put it back on
    // the new item.
    snapshot.Origin = TModernSkinDocument::OriginMark(ObjectItem(name));
    return snapshot;
}

// Returns the object's item, or null when the name does not exist or its family or row list has no
// item of that name.
TQelItem *TModernSkinManager::ObjectItem(const QString &name) const
{
    if (!ExistsObject(name))
        return nullptr;
    switch (GetMainObject(name)) {
    case okFrameButton: {
        const TQelButtonArray &buttons = GetBLof(name)->Element();
        const int index = IndexOfItem(buttons, name);
        return index >= 0 ? buttons[index] : nullptr;
    }
    case okSimpleObject:
        return GetSOof(name)->Element();
    case okHardObject:
        if (IsToolBar(name))
            return m_toolBarButtons ? m_toolBarButtons->Elements()[0]->Element() : nullptr;
        return GetHOof(name)->Element();
    case okRowElement: {
        const int index = IndexOfItem(m_cl->Elements(), name);
        return index >= 0 ? m_cl->Elements()[index] : nullptr;
    }
    default:
        return nullptr;
    }
}

void TModernSkinManager::RestoreObjectState(const TModernObjectSnapshot &snapshot)
{
    const QString &name = snapshot.Name;
    const QString &line = snapshot.CommandLine;
    // The state is given back only while the object still exists and is of the same kind as when
    // the snapshot was taken; otherwise nothing happens.
    if (!ExistsObject(name) || GetMainObject(name) != snapshot.Kind)
        return;
    switch (snapshot.Kind) {
    case okFrameButton:
        GetBLof(name)->RestoreCommandLine(name, line);
        break;
    case okSimpleObject:
        GetSOof(name)->ProcessNewCommand(line);
        break;
    case okHardObject:
        if (IsToolBar(name))
            m_toolBarButtons->ProcessNewCommand(line);
        else
            GetHOof(name)->ProcessNewCommand(line);
        break;
    case okRowElement:
        m_cl->RestoreCommandLine(name, line);
        break;
    default:
        break;
    }
    // Each object redrew itself; its place does not depend on its graphics.
}

void TModernSkinManager::RecreateObject(const TModernObjectSnapshot &snapshot)
{
    const QString &name = snapshot.Name;
    const QString &line = snapshot.CommandLine;
    switch (snapshot.Kind) {
    case okFrameButton:
        // Frame buttons and rows go back in at their recorded index, which keeps their order among
        // their siblings. High rendering is switched on again for the list that received the new
        // item.
        if (TModernButtonsList *family = GetBLof(name)) {
            family->InsertButton(snapshot.Index, line);
            if (m_highRender)
                family->SetHighRender(true);
        }
        break;
    case okSimpleObject:
        // The window is never recreated, and an object that already exists is left alone, so a
        // second recreate of the same snapshot does nothing.
        if (name == QLatin1String("Window") || ExistsObject(name))
            return;
        if (snapshot.SelectionOnTop)
            CreateLoadedSimpleObject(SimpleIndexOf(name), line);
        else
            CreateSimpleObject(SimpleIndexOf(name), line);
        break;
    case okHardObject:
        if (ExistsObject(name))
            return;
        if (IsToolBar(name))
            CreateToolBar(line);
        else
            CreateLoadedHardObject(HardIndexOf(name), line);
        break;
    case okRowElement:
        m_cl->InsertRow(snapshot.Index, line);
        if (m_highRender)
            m_cl->SetHighRender(true);
        break;
    default:
        // An unknown kind returns before the steps below, so it leaves no origin mark, cancels no
        // removals and applies no handlers.
        return;
    }
    // Read from the file, it writes its own lines again.
    TModernSkinDocument::SetOriginMark(ObjectItem(name), snapshot.Origin);
    // The object's files are taken off the removal list so that its images survive the next save.
    for (const QString &file : ObjectFiles(name))
        CancelRemoval(file);
    // The handlers are applied first, then the frame buttons are raised, then the contact list's
    // free space is recomputed.
    ApplyHandlers();
    RaiseFrameButtons();
    ChangeCLFreeSpace();
}
