#pragma once

#include "contactlist/Parametrs.h"
#include "core/StrechApplyCommand.h"
#include "tooltip/TypperSkinManager.h"

#include <QString>

// The stretch dialog's Apply on one of the two picture slots of a tooltip
// skin, as one step of the skin's undo stack: redo writes the record (file,
// mode and margins) into the background ("TipperBackground") or the sidebar
// ("TipperSidebar"), undo puts the slot's previous picture back. No file is
// deleted (see TStrechApplyCommand).
class TTipperStrechApply : public TStrechApplyCommand
{
public:
    TTipperStrechApply(TTypperSkinManager &manager,
                       const QString &target,
                       const TParametrs &record,
                       const QString &droppedFile = QString(),
                       const QString &importedFile = QString(),
                       QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

    // The slot's picture as a record of the stretch dialog.
    static TParametrs CurrentRecord(const TTypperSkinManager &manager, const QString &target);
    // The slot a target names: the background for "TipperBackground", the
    // sidebar for anything else.
    static bool IsBackground(const QString &target);

    const TTipperStruct &Before() const { return m_before; }
    const TTipperStruct &After() const { return m_after; }

private:
    void Write(const TTipperStruct &picture);

    TTypperSkinManager &m_manager;
    bool m_background;
    TTipperStruct m_before;
    TTipperStruct m_after;
};
