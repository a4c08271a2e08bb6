/*
 * Gives each kind of skin object (frame button, simple object, hard object, row element) one table
 * entry with four functions: how many states it has, its preview item, reading one state and
 * writing one state. Callers can then treat any named object alike. ModernKindOf picks the entry
 * from the manager's main-object kind for the name. The public functions check that the state lies
 * in 1 to the kind's count before calling through. Reading turns EConvertError into
 * EmptyParametrs, and a write outside the range does nothing.
 */
#include "contactlist/ModernObjectKinds.h"

#include "contactlist/ButtonFields.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/QelImage.h"

namespace {

// Returns the first item whose name matches exactly, skipping null entries, or nullptr when there
// is none.
TQelItem *Named(const TQelButtonArray &items, const QString &name)
{
    for (TQelButton *item : items)
        if (item && item->Name() == name)
            return item;
    return nullptr;
}

bool IsToolBar(const QString &name)
{
    // Case-sensitive substring test, so "ToolBarButton3" counts as a tool-bar name.
    return name.contains(QLatin1String("ToolBarButton"));
}

const TModernKindInfo Kinds[] = {
    {
        okFrameButton,
        [](const TModernSkinManager &m, const QString &name) {
            // The type is compared upper-cased, so "sswitch" or "SSwitch" also give the switch
            // state count.
            const bool isSwitch
                = m.GetBLof(name)->GetType(name).toUpper() == QLatin1String("SSWITCH");
            return ButtonFields::StateCount(isSwitch);
        },
        [](const TModernSkinManager &m, const QString &name) {
            return Named(m.GetBLof(name)->Element(), name);
        },
        [](const TModernSkinManager &m, const QString &name, int state) {
            return m.GetBLof(name)->GetParametrsStruct(name, state);
        },
        [](TModernSkinManager &m, const QString &name, int state, const TParametrs &record) {
            m.GetBLof(name)->SetParametrsStruct(name, state, record);
        },
    },
    {
        okSimpleObject,
        [](const TModernSkinManager &, const QString &) { return 1; },
        [](const TModernSkinManager &m, const QString &name) -> TQelItem * {
            return m.GetSOof(name)->Element();
        },
        [](const TModernSkinManager &m, const QString &name, int) {
            return m.GetSOof(name)->GetParametrsStruct();
        },
        [](TModernSkinManager &m, const QString &name, int, const TParametrs &record) {
            m.GetSOof(name)->SetParametrsStruct(record);
        },
    },
    {
        okHardObject,
        [](const TModernSkinManager &, const QString &) { return 3; },
        [](const TModernSkinManager &m, const QString &name) -> TQelItem * {
            return m.GetHOof(name)->Element();
        },
        // The tool bar's ten buttons share their states: the first speaks for all.
        [](const TModernSkinManager &m, const QString &name, int state) {
            return m.GetHOof(name)->GetParametrsStruct(state);
        },
        [](TModernSkinManager &m, const QString &name, int state, const TParametrs &record) {
            // A write to any tool-bar button goes to the shared ToolBarButtons set when the
            // manager has one. Otherwise it goes to the named hard object and is skipped when
            // GetHOof finds none.
            if (IsToolBar(name) && m.ToolBarButtons())
                m.ToolBarButtons()->SetParametrsStruct(state, record);
            else if (TModernHardObject *object = m.GetHOof(name))
                object->SetParametrsStruct(state, record);
        },
    },
    {
        okRowElement,
        [](const TModernSkinManager &, const QString &) { return TModernCLObjects::StateCount; },
        [](const TModernSkinManager &m, const QString &name) {
            return Named(m.CL()->Elements(), name);
        },
        [](const TModernSkinManager &m, const QString &name, int state) {
            return m.CL()->GetParametrsStruct(name, state);
        },
        [](TModernSkinManager &m, const QString &name, int state, const TParametrs &record) {
            m.CL()->SetParametrsStruct(name, state, record);
        },
    },
};

} // namespace

const TModernKindInfo *ModernKindOf(const TModernSkinManager &manager, const QString &name)
{
    // An empty or unknown name gives nullptr before the manager is asked for its kind.
    if (name.isEmpty() || !manager.ExistsObject(name))
        return nullptr;
    const int kind = manager.GetMainObject(name);
    // The first entry with a matching Kind wins; a kind with no entry also gives nullptr.
    for (const TModernKindInfo &info : Kinds)
        if (info.Kind == kind)
            return &info;
    return nullptr;
}

int ModernStateCount(const TModernSkinManager &manager, const QString &name)
{
    const TModernKindInfo *info = ModernKindOf(manager, name);
    // Unknown names report 0 states, so every range check below fails for them.
    return info ? info->StateCount(manager, name) : 0;
}

TQelItem *ModernObjectItem(const TModernSkinManager &manager, const QString &name)
{
    const TModernKindInfo *info = ModernKindOf(manager, name);
    return info ? info->Item(manager, name) : nullptr;
}

std::optional<TParametrs>
ReadModernState(const TModernSkinManager &manager, const QString &name, int state)
{
    const TModernKindInfo *info = ModernKindOf(manager, name);
    // nullopt means no such object or state, e.g. state 4 of a hard object, which has 3.
    if (!info || state < 1 || state > info->StateCount(manager, name))
        return std::nullopt;
    try {
        return info->Read(manager, name, state);
    } catch (const EConvertError &) {
        return EmptyParametrs;
    }
}

void WriteModernState(TModernSkinManager &manager,
                      const QString &name,
                      int state,
                      const TParametrs &record)
{
    const TModernKindInfo *info = ModernKindOf(manager, name);
    // A state outside the kind's range, or an unknown name, is ignored without an error.
    if (info && state >= 1 && state <= info->StateCount(manager, name))
        info->Write(manager, name, state, record);
}
