/*
 * Applies one stretch record to one state of a contact-list object as an undo-stack command, going
 * through the skin manager. The constructor reads the state's current record as the value undo
 * restores, falling back to EmptyParametrs when there is none. Redo writes the new record and
 * marks the files. For a frame button's state 1 that names an image, redo also resizes the button
 * to the image while keeping its top-left corner. Undo writes the old record back, unmarks the
 * files and restores the geometry that redo saved, so redo must run first.
 */
#include "contactlist/ModernStrechApply.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernObjectKinds.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"

#include <QImageReader>
#include <cmath>

namespace {

// Returns the family member whose name equals the given name, skipping null entries; nullptr when
// none matches.
TQelButton *FrameButton(const TModernButtonsList &family, const QString &name)
{
    for (TQelButton *button : family.Element())
        if (button && button->Name() == name)
            return button;
    return nullptr;
}

} // namespace

TModernStrechApply::TModernStrechApply(TModernSkinManager &manager,
                                       const QString &target,
                                       int state,
                                       const TParametrs &record,
                                       const QString &droppedFile,
                                       const QString &importedFile,
                                       QUndoCommand *parent)
    : TStrechApplyCommand(droppedFile, importedFile, parent)
    , m_manager(manager)
    , m_target(target)
    , m_state(state)
    , m_before(CurrentRecord(manager, target, state).value_or(EmptyParametrs))
    , m_after(record)
{
    setText(MsgStrechApplyCommand.arg(target).arg(state));
}

std::optional<TParametrs> TModernStrechApply::CurrentRecord(const TModernSkinManager &manager,
                                                            const QString &target,
                                                            int state)
{
    return ReadModernState(manager, target, state);
}

void TModernStrechApply::redo()
{
    // Saved before the write so that undo can put the button back where it was. It stays none for
    // any object that is not a frame button, which turns off the resizing below and the restore in
    // undo.
    m_geometryBefore = ButtonGeometry();
    Write(m_after);
    MarkFiles(m_manager, true);
    // A frame button takes the size of its normal picture.
    if (m_geometryBefore && m_state == 1 && m_after.FileName != NoImageFile) {
        // Only the image header is read to learn its size. A missing or unreadable file gives an
        // invalid size, and the button is then left as it is.
        const QSize size = QImageReader(m_manager.QelWorkDir() + m_after.FileName).size();
        if (size.isValid())
            SetButtonGeometry(QRect(m_geometryBefore->topLeft(), size));
    }
}

void TModernStrechApply::undo()
{
    Write(m_before);
    MarkFiles(m_manager, false);
    // Resets only when the button's place or size differs from the saved one, for example after
    // redo gave it the image's size.
    if (m_geometryBefore && ButtonGeometry() != m_geometryBefore)
        SetButtonGeometry(*m_geometryBefore);
}

void TModernStrechApply::Write(const TParametrs &record)
{
    WriteModernState(m_manager, m_target, m_state, record);
}

std::optional<QRect> TModernStrechApply::ButtonGeometry() const
{
    if (m_manager.GetMainObject(m_target) != okFrameButton)
        return std::nullopt;
    const TQelButton *button = FrameButton(*m_manager.GetBLof(m_target), m_target);
    if (!button)
        return std::nullopt;
    // X and Y are rounded to the nearest whole number, so 12.5 becomes 13 and 12.4 becomes 12.
    return QRect(int(std::lround(button->X())),
                 int(std::lround(button->Y())),
                 button->PixelWidth(),
                 button->PixelHeight());
}

void TModernStrechApply::SetButtonGeometry(const QRect &geometry)
{
    m_manager.GetBLof(m_target)->SetPosAndSize(
        m_target, geometry.x(), geometry.y(), geometry.width(), geometry.height());
}
