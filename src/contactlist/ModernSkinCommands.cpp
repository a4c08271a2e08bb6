/*
 * Builds the undo commands of the modern skin editor. Edits to one object go through
 * TModernObjectCommand. On its first redo it snapshots the named object, runs a change closure,
 * and snapshots it again; after that it only restores those snapshots. Creating and deleting an
 * object keep one snapshot each, used to rebuild or remove the object. Margins and description
 * texts map an enum to a manager getter/setter pair and a merge key, and are wrapped in
 * TValueCommand. The frame-button factories check beforehand whether the new value differs from
 * the current one and pass that as changesSkin.
 */
#include "contactlist/ModernSkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/Parametrs.h"
#include "i18n/LangConsts.h"

namespace {

// Pairs "name/value" with run, e.g. ("Btn/hint", 4), so that edits of one property of one object
// carry the same key within a run.
TMergeKey Key(const QString &name, const char *value, int run)
{
    return { name + u'/' + QLatin1String(value), run };
}

} // namespace

// One object ---------------------------------------------------------------------

TModernObjectCommand::TModernObjectCommand(TModernSkinManager &manager,
                                           const QString &name,
                                           const QString *commandName,
                                           TChange change,
                                           const TMergeKey &key,
                                           bool changesSkin)
    : TSkinCommand(commandName, name, key)
    , m_manager(manager)
    , m_name(name)
    , m_change(std::move(change))
    , m_changesSkin(changesSkin)
{
    SetSubject(name);
}

void TModernObjectCommand::redo()
{
    // Later redos replay the recorded after-state rather than running m_change again, so redo
    // always lands exactly where undo started from.
    if (m_done) {
        m_manager.RestoreObjectState(m_after);
        return;
    }
    // Snapshots are taken only around the first run; m_before is what every undo restores.
    m_before = m_manager.SnapshotObject(m_name);
    m_change(m_manager);
    m_after = m_manager.SnapshotObject(m_name);
    m_done = true;
}

void TModernObjectCommand::undo()
{
    m_manager.RestoreObjectState(m_before);
}

bool TModernObjectCommand::mergeWith(const QUndoCommand *other)
{
    if (!SameRun(other))
        return false;
    // Merging keeps this command's before-state and takes the newer command's after-state, so one
    // undo reverts the whole run.
    m_after = static_cast<const TModernObjectCommand *>(other)->m_after;
    // If the merged run ends on the command line it started from, the command is marked obsolete,
    // and QUndoStack drops it instead of keeping a step that does nothing.
    setObsolete(m_after.CommandLine == m_before.CommandLine);
    return true;
}

// Creating and destroying -----------------------------------------------------------

TModernCreateObjectCommand::TModernCreateObjectCommand(TModernSkinManager &manager,
                                                       int index,
                                                       const QString &elementType,
                                                       const QString &command)
    : TSkinCommand(&MsgCommandAddObject)
    , m_manager(manager)
    , m_index(index)
    , m_elementType(elementType)
    , m_command(command)
{
}

bool TModernCreateObjectCommand::ChangesSkin() const
{
    // A non-empty singleton name means only one object of this kind may exist. Creating it counts
    // as a skin change only while that object is absent; an empty name always counts.
    const QString singleton = TModernSkinManager::SingletonName(m_index);
    return singleton.isEmpty() || !m_manager.ExistsObject(singleton);
}

void TModernCreateObjectCommand::redo()
{
    if (m_done) {
        m_manager.RecreateObject(m_snapshot);
        return;
    }
    // The first redo creates the object and records its snapshot, including the name the manager
    // chose. Redo after undo rebuilds from that snapshot, so the same name returns.
    const QString name = m_manager.CreateObject(m_index, m_elementType, m_command);
    m_snapshot = m_manager.SnapshotObject(name);
    m_done = true;
    SetObject(name);
}

void TModernCreateObjectCommand::undo()
{
    // Undo removes the object by the name recorded at creation, not by index.
    m_manager.DestroyObject(m_snapshot.Name);
}

TModernDestroyObjectCommand::TModernDestroyObjectCommand(TModernSkinManager &manager,
                                                         const QString &name)
    : TSkinCommand(&MsgCommandDeleteObject, name)
    , m_manager(manager)
    , m_name(name)
{
}

bool TModernDestroyObjectCommand::ChangesSkin() const
{
    // Deleting "Window", or an object that no longer exists, is reported as no skin change.
    return m_name != QLatin1String("Window") && m_manager.ExistsObject(m_name);
}

void TModernDestroyObjectCommand::redo()
{
    // The snapshot is taken only once, before the first deletion. Undo recreates from it, and
    // later redos delete by the snapshot's name.
    if (!m_done) {
        m_snapshot = m_manager.SnapshotObject(m_name);
        m_done = true;
    }
    m_manager.DestroyObject(m_snapshot.Name);
}

void TModernDestroyObjectCommand::undo()
{
    m_manager.RecreateObject(m_snapshot);
}

// Margins and description -------------------------------------------------------------

namespace {

struct TMarginAccess
{
    const char *Key;
    int (TModernSkinManager::*Get)() const;
    void (TModernSkinManager::*Set)(int);
};

TMarginAccess MarginAccess(TModernMargin margin)
{
    // Bottom, and any value not listed, falls through to the bottom entry, so a valid key and
    // accessor pair is always returned.
    switch (margin) {
    case TModernMargin::Top:
        return { "top", &TModernSkinManager::TopFreeSpace, &TModernSkinManager::SetTopFreeSpace };
    case TModernMargin::Left:
        return { "left",
                 &TModernSkinManager::LeftFreeSpace,
                 &TModernSkinManager::SetLeftFreeSpace };
    case TModernMargin::Right:
        return { "right",
                 &TModernSkinManager::RightFreeSpace,
                 &TModernSkinManager::SetRightFreeSpace };
    case TModernMargin::Bottom:
        break;
    }
    return { "bottom",
             &TModernSkinManager::BottomFreeSpace,
             &TModernSkinManager::SetBottomFreeSpace };
}

struct TTextAccess
{
    const char *Key;
    QString (TModernSkinManager::*Get)() const;
    void (TModernSkinManager::*Set)(const QString &);
};

TTextAccess TextAccess(TModernDescription field)
{
    using M = TModernSkinManager;
    // Note, and any unlisted field, falls through to the description entry.
    switch (field) {
    case TModernDescription::Name:
        return { "name", &M::SkinName, &M::SetSkinName };
    case TModernDescription::SubStyle:
        return { "style", &M::SkinSubStyle, &M::SetSkinSubStyle };
    case TModernDescription::Author:
        return { "author", &M::SkinAuthor, &M::SetSkinAuthor };
    case TModernDescription::Contact:
        return { "contact", &M::SkinContact, &M::SetSkinContact };
    case TModernDescription::URL:
        return { "url", &M::SkinURL, &M::SetSkinURL };
    case TModernDescription::Folder:
        return { "folder", &M::SkinFolder, &M::SetSkinFolder };
    case TModernDescription::Note:
        break;
    }
    return { "note", &M::SkinDescription, &M::SetSkinDescription };
}

using TIntCommand = TValueCommand<int>;

TIntCommand::TGetter MarginGetter(TModernSkinManager &manager, TModernMargin margin)
{
    // The lambdas hold the manager by reference, so the command must not outlive the manager.
    return [&manager, get = MarginAccess(margin).Get] { return (manager.*get)(); };
}

TIntCommand::TSetter MarginSetter(TModernSkinManager &manager, TModernMargin margin)
{
    return [&manager, set = MarginAccess(margin).Set](const int &value) { (manager.*set)(value); };
}

TMergeKey MarginKey(TModernMargin margin, int run)
{
    // E.g. TModernMargin::Left with run 2 gives ("margin/left", 2).
    return { QStringLiteral("margin/") + QLatin1String(MarginAccess(margin).Key), run };
}

} // namespace

TSkinCommand *
NewModernMarginCommand(TModernSkinManager &manager, TModernMargin margin, int value, int run)
{
    // Takes only the new value. The overload below also passes an explicit before-value to
    // TValueCommand.
    return new TIntCommand(&MsgCommandMargin,
                           MarginGetter(manager, margin),
                           MarginSetter(manager, margin),
                           value,
                           MarginKey(margin, run));
}

TSkinCommand *NewModernMarginCommand(
    TModernSkinManager &manager, TModernMargin margin, int before, int value, int run)
{
    return new TIntCommand(&MsgCommandMargin,
                           MarginGetter(manager, margin),
                           MarginSetter(manager, margin),
                           before,
                           value,
                           MarginKey(margin, run));
}

TSkinCommand *NewModernDescriptionCommand(TModernSkinManager &manager,
                                          TModernDescription field,
                                          const QString &text,
                                          int run)
{
    const TTextAccess access = TextAccess(field);
    // Same pattern as margins, with keys such as ("description/author", run).
    return new TValueCommand<QString>(
        &MsgCommandDescription,
        [&manager, get = access.Get] { return (manager.*get)(); },
        [&manager, set = access.Set](const QString &value) { (manager.*set)(value); },
        text,
        { QStringLiteral("description/") + QLatin1String(access.Key), run });
}

// Frame buttons ---------------------------------------------------------------------

TSkinCommand *NewModernPositionCommand(
    TModernSkinManager &manager, const QString &name, int x, int y, int w, int h, int run)
{
    const TModernButtonsList *family = manager.GetBLof(name);
    // changes is false when the name belongs to no buttons list, or when left, top, width and
    // height already equal x, y, w and h.
    const bool changes = family
        && (family->GetLeft(name) != x || family->GetTop(name) != y || family->GetWidth(name) != w
            || family->GetHeight(name) != h);
    // The closure looks the family up again when it runs, by the captured name, instead of keeping
    // the pointer read above.
    return new TModernObjectCommand(
        manager,
        name,
        &MsgCommandPosition,
        [=](TModernSkinManager &m) { m.GetBLof(name)->SetPosAndSize(name, x, y, w, h); },
        Key(name, "position", run),
        changes);
}

TSkinCommand *
NewModernBindingCommand(TModernSkinManager &manager, const QString &name, int type, bool service)
{
    const TModernButtonsList *family = manager.GetBLof(name);
    const bool changes = family
        && (family->GetBindingType(name) != type || family->GetServiceType(name) != service);
    // Binding edits pass an empty merge key, unlike position and hint, which carry the run.
    return new TModernObjectCommand(
        manager,
        name,
        &MsgCommandBinding,
        [=](TModernSkinManager &m) { m.GetBLof(name)->SetBindingType(name, type, service); },
        {},
        changes);
}

TSkinCommand *
NewModernHintCommand(TModernSkinManager &manager, const QString &name, const QString &hint, int run)
{
    const TModernButtonsList *family = manager.GetBLof(name);
    // The hint is compared after CommaFreeField, so a new hint that differs only in what that
    // function removes counts as no change.
    const bool changes = family && family->GetHint(name) != CommaFreeField(hint);
    return new TModernObjectCommand(
        manager,
        name,
        &MsgCommandHint,
        [=](TModernSkinManager &m) { m.GetBLof(name)->SetHint(name, hint); },
        Key(name, "hint", run),
        changes);
}
