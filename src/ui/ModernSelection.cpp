/*
 * Carries out the editor page's shared selection. Selecting resets the information flags, stores
 * the object's preview item and name, and reads its state graphics into the six slots. It then
 * emits the signals with the busy flag raised and shows as many slots as the object has states.
 * The constructor starts with empty slots.
 */
#include "ModernSelection.h"

#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernObjectKinds.h"
#include "contactlist/ModernSkinManager.h"

ModernSelection::ModernSelection(TSkinManagers &managers, TWizardState &state, QObject *parent)
    : QObject(parent)
    , m_managers(managers)
    , m_state(state)
{
    ModernEditor_ClearElements();
}

int ModernSelection::CurrentKind() const
{
    // okNone also when no skin manager is present.
    if (!m_managers.Modern || m_currentName.isEmpty())
        return okNone;
    return m_managers.Modern->GetMainObject(m_currentName);
}

void ModernSelection::HideInformation()
{
    m_proportionalShown = false;
    m_informationShown = false;
    m_informationText.clear();
}

void ModernSelection::ModernEditor_QELButtonClick(const QString &name)
{
    TModernSkinManager *manager = m_managers.Modern;
    if (name.isEmpty() || !manager)
        return;
    // Reset before the lookup, so an unknown name still clears the previous object's information.
    HideInformation();
    const TModernKindInfo *info = ModernKindOf(*manager, name);
    if (!info) {
        // A group node or a stale name changes nothing else.
        emit InformationChanged();
        return;
    }
    const int kind = info->Kind;
    m_proportionalShown = kind == okFrameButton;
    if (kind == okRowElement) {
        m_informationShown = true;
        m_informationText = manager->CL()->GetOldParametrs(name);
    }
    // Stored in a QPointer, so it reads as null once the preview item is destroyed.
    m_currentItem = info->Item(*manager, name);
    m_currentName = name;
    // Edits after a new selection never merge with edits before it.
    ++m_state.EditRun;
    ReadSlots(name);

    // The flag also spans ModernEditor_EnablePanels, so handlers it triggers see SelectionBusy
    // too.
    m_selectionBusy = true;
    emit InformationChanged();
    emit Selected(name, kind);
    ModernEditor_EnablePanels(info->StateCount(*manager, name));
    m_selectionBusy = false;
}

// Slot k-1 holds state k. Any state with no value gets EmptyParametrs: with three states, slots 0
// to 2 are read and 3 to 5 are emptied.
void ModernSelection::ReadSlots(const QString &name)
{
    // The states the object has; the other slots show no graphic.
    for (int k = 1; k <= SlotCount; ++k)
        m_slotParametrs[k - 1]
            = ReadModernState(*m_managers.Modern, name, k).value_or(EmptyParametrs);
}

void ModernSelection::RefreshSlots()
{
    // The name stays set after its object is deleted, hence the existence check.
    if (CurrentKind() != okNone && m_managers.Modern->ExistsObject(m_currentName))
        ReadSlots(m_currentName);
}

void ModernSelection::ModernEditor_ClearElements()
{
    m_slotParametrs.fill(EmptyParametrs);
    emit ElementsCleared();
}

void ModernSelection::ModernEditor_EnablePanels(int i)
{
    if (i != 0 && i != 1 && i != 3 && i != 6)
        return;
    m_shownSlots = i;
    emit PanelsEnabled(i);
}
