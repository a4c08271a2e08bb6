#include "ModernSelection.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "core/Errors.h"
#include "core/QelImage.h"

#include <cmath>

namespace {

TQelItem *NamedItem(const TQelButtonArray &items, const QString &name)
{
    for (TQelButton *item : items)
        if (item->Name() == name)
            return item;
    return nullptr;
}

// A state that cannot be read shows as no graphic.
template<typename Read> TParametrs ReadOrEmpty(Read read)
{
    try {
        return read();
    } catch (const EConvertError &) {
        return EmptyParametrs;
    }
}

} // namespace

ModernSelection::ModernSelection(TSkinManagers &managers, TWizardState &state, QObject *parent)
    : QObject(parent)
    , m_managers(managers)
    , m_state(state)
{
    ModernEditor_ClearElements();
}

int ModernSelection::CurrentKind() const
{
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
    HideInformation();
    const int kind = manager->ExistsObject(name) ? manager->GetMainObject(name) : okNone;
    TQelItem *item = nullptr;
    switch (kind) {
    case okFrameButton:
        item = NamedItem(manager->GetBLof(name)->Element(), name);
        m_proportionalShown = true;
        break;
    case okSimpleObject:
        item = manager->GetSOof(name)->Element();
        break;
    case okHardObject:
        item = manager->GetHOof(name)->Element();
        break;
    case okRowElement:
        item = NamedItem(manager->CL()->Elements(), name);
        m_informationShown = true;
        m_informationText = manager->CL()->GetOldParametrs(name);
        break;
    default:
        // A group node or a stale name changes nothing else.
        emit InformationChanged();
        return;
    }
    m_currentItem = item;
    m_currentName = name;
    // Edits after a new selection never merge with edits before it.
    ++m_state.EditRun;
    ReadSlots(name, kind);

    m_selectionBusy = true;
    emit InformationChanged();
    emit Selected(name, kind);
    switch (kind) {
    case okFrameButton:
        ModernEditor_EnablePanels(
            manager->GetBLof(name)->GetType(name).toUpper() == QLatin1String("SPUSH") ? 3 : 6);
        break;
    case okSimpleObject:
        ModernEditor_EnablePanels(1);
        break;
    case okHardObject:
        ModernEditor_EnablePanels(3);
        break;
    default:
        ModernEditor_EnablePanels(6);
        break;
    }
    m_selectionBusy = false;
}

void ModernSelection::ReadSlots(const QString &name, int kind)
{
    const TModernSkinManager &manager = *m_managers.Modern;
    for (int k = 1; k <= SlotCount; ++k) {
        TParametrs &slot = m_slotParametrs[k - 1];
        switch (kind) {
        case okFrameButton:
            slot = ReadOrEmpty([&] { return manager.GetBLof(name)->GetParametrsStruct(name, k); });
            break;
        case okSimpleObject:
            slot = k == 1 ? ReadOrEmpty([&] { return manager.GetSOof(name)->GetParametrsStruct(); })
                          : EmptyParametrs;
            break;
        case okHardObject:
            slot = k <= 3
                ? ReadOrEmpty([&] { return manager.GetHOof(name)->GetParametrsStruct(k); })
                : EmptyParametrs;
            break;
        case okRowElement:
            slot = ReadOrEmpty([&] { return manager.CL()->GetParametrsStruct(name, k); });
            break;
        default:
            slot = EmptyParametrs;
            break;
        }
    }
}

void ModernSelection::RefreshSlots()
{
    const int kind = CurrentKind();
    if (kind != okNone && m_managers.Modern->ExistsObject(m_currentName))
        ReadSlots(m_currentName, kind);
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

void ModernSelection::BeginDrag(Qt::MouseButton button, double x, double y)
{
    m_dragging = button == Qt::LeftButton;
    m_dragMoved = false;
    if (!m_dragging)
        return;
    m_dragOriginX = static_cast<int>(std::lround(x));
    m_dragOriginY = static_cast<int>(std::lround(y));
    m_grabPoint = QPointF(x, y);
}

void ModernSelection::DragTo(TQelItem *sender, Qt::KeyboardModifiers shift, double x, double y)
{
    if (!m_dragging || !(shift & Qt::ControlModifier) || !sender || sender != m_currentItem)
        return;
    // The pointer in the coordinates of the item's parent, wherever the view
    // scales the scene: the grabbed point goes under it, on whole pixels.
    const QPointF pointer = sender->mapToParent(QPointF(x, y));
    const QPointF place(std::round(pointer.x() - m_grabPoint.x()),
                        std::round(pointer.y() - m_grabPoint.y()));
    if (place == sender->pos())
        return;
    sender->setPos(place);
    // The scene maps the next pointer position into the item with the
    // item's cached scene transform, which is otherwise brought up to date
    // only when the preview is painted: several moves between two paints
    // would each count from the old place and the button would run away
    // from the pointer.
    sender->sceneTransform();
    m_dragMoved = true;
    emit Dragged(sender);
}

void ModernSelection::EndDrag()
{
    const bool moved = m_dragging && m_dragMoved;
    m_dragging = false;
    m_dragMoved = false;
    if (moved && m_currentItem)
        emit DragEnded(m_currentItem);
}
