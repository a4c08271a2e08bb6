#pragma once

#include "WizardState.h"

#include "contactlist/Parametrs.h"
#include "core/QelItem.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <array>

// The selection of the contact-list editor page, shared by its panels: the
// selected object (its preview item and name), the guard that stops the
// panels' handlers from writing back while the selection fills them, and
// the graphics shown in the six graphics slots.
//
// ModernEditor_QELButtonClick is the one way to select: it reads the object
// and announces it (Selected); each panel then fills its own controls from
// the selection and the skin.
class ModernSelection : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 6;

    ModernSelection(TSkinManagers &managers, TWizardState &state, QObject *parent = nullptr);

    // The preview item of the selected object (none before the first
    // selection or after its object is gone) and the object's name.
    TQelItem *CurrentItem() const { return m_currentItem; }
    void SetCurrentItem(TQelItem *item) { m_currentItem = item; }
    QString CurrentName() const { return m_currentName; }
    // GetMainObject of the current name (okNone when nothing is selected).
    int CurrentKind() const;

    // True while ModernEditor_QELButtonClick fills the controls.
    bool SelectionBusy() const { return m_selectionBusy; }
    // The graphics shown in slot k (1 to 6).
    const TParametrs &SlotParametrs(int k) const { return m_slotParametrs.at(k - 1); }
    // How many graphics slots the selection shows (0, 1, 3 or 6).
    int ShownSlots() const { return m_shownSlots; }
    // Whether the slots' "proportionally" menu items are shown (frame buttons).
    bool ProportionalItemsShown() const { return m_proportionalShown; }
    // The row element's conditions shown in the information group ("" and
    // hidden for other objects).
    bool InformationShown() const { return m_informationShown; }
    QString InformationText() const { return m_informationText; }

    // Selects the object whose preview item bears `name`; an empty name
    // does nothing, a name of no object only hides the row information and
    // the proportional menu items.
    void ModernEditor_QELButtonClick(const QString &name);
    // Reads the graphics of the selected object's states again (after an
    // edit, an undo or a redo); nothing when no object is selected.
    void RefreshSlots();
    // Empties the six slots (file "none.png", no colour, alpha 255).
    void ModernEditor_ClearElements();
    // Shows 0, 1, 3 or 6 graphics slots; other values change nothing.
    void ModernEditor_EnablePanels(int i);

signals:
    // The selection changed to `name` (of kind `kind`); SelectionBusy is true
    // while the signal is delivered.
    void Selected(const QString &name, int kind);
    // The information group and the proportional menu items were shown or hidden.
    void InformationChanged();
    void PanelsEnabled(int count);
    void ElementsCleared();

private:
    void ReadSlots(const QString &name);
    void HideInformation();

    TSkinManagers &m_managers;
    TWizardState &m_state;
    QPointer<TQelItem> m_currentItem;
    QString m_currentName;
    bool m_selectionBusy = false;
    std::array<TParametrs, SlotCount> m_slotParametrs;
    int m_shownSlots = 0;
    bool m_proportionalShown = false;
    bool m_informationShown = false;
    QString m_informationText;
};
