#include "contactlist/ModernStrechApply.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"

#include <QImageReader>
#include <cmath>

namespace {

bool IsToolBar(const QString &target)
{
    return target.contains(QLatin1String("ToolBarButton"));
}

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
    try {
        switch (manager.GetMainObject(target)) {
        case okFrameButton: {
            // Push buttons have three states, switches six.
            const TModernButtonsList *family = manager.GetBLof(target);
            const bool isSwitch = family->GetType(target).toUpper() == QLatin1String("SSWITCH");
            if (state >= 1 && state <= (isSwitch ? 6 : 3))
                return family->GetParametrsStruct(target, state);
            break;
        }
        case okSimpleObject:
            if (state == 1)
                return manager.GetSOof(target)->GetParametrsStruct();
            break;
        case okHardObject:
            // The tool bar's ten buttons share their states: the first speaks for all.
            if (state >= 1 && state <= 3)
                return manager.GetHOof(target)->GetParametrsStruct(state);
            break;
        case okRowElement:
            if (state >= 1 && state <= TModernCLObjects::StateCount)
                return manager.CL()->GetParametrsStruct(target, state);
            break;
        default:
            break;
        }
    } catch (const EConvertError &) {
        return EmptyParametrs;
    }
    return std::nullopt;
}

void TModernStrechApply::redo()
{
    m_geometryBefore = ButtonGeometry();
    Write(m_after);
    MarkFiles(m_manager, true);
    // A frame button takes the size of its normal picture.
    if (m_geometryBefore && m_state == 1 && m_after.FileName != NoImageFile) {
        const QSize size = QImageReader(m_manager.QelWorkDir() + m_after.FileName).size();
        if (size.isValid())
            SetButtonGeometry(QRect(m_geometryBefore->topLeft(), size));
    }
}

void TModernStrechApply::undo()
{
    Write(m_before);
    MarkFiles(m_manager, false);
    if (m_geometryBefore && ButtonGeometry() != m_geometryBefore)
        SetButtonGeometry(*m_geometryBefore);
}

void TModernStrechApply::Write(const TParametrs &record)
{
    const int n = m_state;
    switch (m_manager.GetMainObject(m_target)) {
    case okFrameButton:
        m_manager.GetBLof(m_target)->SetParametrsStruct(m_target, n, record);
        break;
    case okSimpleObject:
        if (n == 1)
            m_manager.GetSOof(m_target)->SetParametrsStruct(record);
        break;
    case okHardObject:
        if (n > 3)
            break;
        if (IsToolBar(m_target) && m_manager.ToolBarButtons())
            m_manager.ToolBarButtons()->SetParametrsStruct(n, record);
        else if (TModernHardObject *object = m_manager.GetHOof(m_target))
            object->SetParametrsStruct(n, record);
        break;
    case okRowElement:
        m_manager.CL()->SetParametrsStruct(m_target, n, record);
        break;
    default:
        break;
    }
}

std::optional<QRect> TModernStrechApply::ButtonGeometry() const
{
    if (m_manager.GetMainObject(m_target) != okFrameButton)
        return std::nullopt;
    const TQelButton *button = FrameButton(*m_manager.GetBLof(m_target), m_target);
    if (!button)
        return std::nullopt;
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
