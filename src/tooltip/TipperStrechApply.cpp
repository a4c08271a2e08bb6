/*
 * Applies one stretch-dialog record to the tooltip skin's background or sidebar as a single undo
 * step. The constructor copies the slot's current picture as the before state and builds the after
 * state from the record. Redo and undo each write one of the two states whole through the
 * manager's slot setter, then pass true or false to MarkFiles. CurrentRecord works the other way,
 * turning a slot's picture into a dialog record.
 */
#include "tooltip/TipperStrechApply.h"

#include "i18n/LangConsts.h"

#include <algorithm>

// m_before is copied during construction. Undo therefore restores the slot as it was when the
// command was built, not as it is when redo first runs.
TTipperStrechApply::TTipperStrechApply(TTypperSkinManager &manager,
                                       const QString &target,
                                       const TParametrs &record,
                                       const QString &droppedFile,
                                       const QString &importedFile,
                                       QUndoCommand *parent)
    : TStrechApplyCommand(droppedFile, importedFile, parent)
    , m_manager(manager)
    , m_background(IsBackground(target))
    , m_before(m_background ? manager.GetBackgroundStruct() : manager.GetSidebarStruct())
{
    // The after state takes only the file name, the mode and the four margins from the record; its
    // name comes from the slot.
    m_after.Name = m_background ? QStringLiteral("Background") : QStringLiteral("Sidebar");
    m_after.FileName = record.FileName;
    m_after.StrethMethod = record.StrethMethod;
    m_after.L = record.L;
    m_after.T = record.T;
    m_after.R = record.R;
    m_after.B = record.B;
    setText(MsgStrechApplyCommand.arg(target).arg(1));
}

bool TTipperStrechApply::IsBackground(const QString &target)
{
    return target == QLatin1String("TipperBackground");
}

TParametrs TTipperStrechApply::CurrentRecord(const TTypperSkinManager &manager,
                                             const QString &target)
{
    const TTipperStruct picture
        = IsBackground(target) ? manager.GetBackgroundStruct() : manager.GetSidebarStruct();
    TParametrs record;
    record.FileName = picture.FileName;
    record.StrethMethod = picture.StrethMethod;
    // The record holds 16-bit margins, so -5 becomes 0 and 70000 becomes 65535.
    record.L = quint16(std::clamp(picture.L, 0, 0xFFFF));
    record.T = quint16(std::clamp(picture.T, 0, 0xFFFF));
    record.R = quint16(std::clamp(picture.R, 0, 0xFFFF));
    record.B = quint16(std::clamp(picture.B, 0, 0xFFFF));
    return record;
}

void TTipperStrechApply::redo()
{
    Write(m_after);
    MarkFiles(m_manager, true);
}

void TTipperStrechApply::undo()
{
    Write(m_before);
    MarkFiles(m_manager, false);
}

void TTipperStrechApply::Write(const TTipperStruct &picture)
{
    if (m_background)
        m_manager.SetBackgroundStruct(picture);
    else
        m_manager.SetSidebarStruct(picture);
}
