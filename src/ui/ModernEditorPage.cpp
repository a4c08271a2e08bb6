#include "ModernEditorPage.h"

#include "DesignDrag.h"
#include "ModernGeometryPanel.h"
#include "ModernGraphicsSlots.h"
#include "ModernObjectTree.h"
#include "ModernSelection.h"
#include "PreviewSwitch.h"
#include "SelectionFrame.h"
#include "WorkFolderWatcher.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/Parametrs.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/SkinCommand.h"

#include <QDir>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// The object a preview item stands for: the ten tool-bar buttons are one
// object, the rows picture stands for the window.
QString ObjectNameOfItem(const TQelItem *item)
{
    const QString name = item->Name();
    if (name.contains(QLatin1String("ToolBarButton")))
        return QStringLiteral("ToolBarButtons");
    if (name == QLatin1String("CLBGMAINOBJECT"))
        return QStringLiteral("Window");
    return name;
}

// Static objects in the order a discarded skin loses them.
const char *const DiscardOrder[] = {
    "ToolBarBG",        "CLBackground",   "ScrollBarBTNup",  "ScrollBar",     "ScrollBarTUMB",
    "ScrollBarBTNdown", "ViewModeBG",     "FrameBG",         "StatusBarBG",   "EventAreaBG",
    "SelectedObject",   "ToolBarButtons", "ViewModeCurrent", "ViewModeSetup", "ViewModeReset",
};

// The Design/Miranda switch, at the right of the add-object bar.
const QRect PreviewSwitchPlace(600, 2, 164, 24);

} // namespace

TModernEditorPage::TModernEditorPage(TWizardState &state, TSkinManagers &managers, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_managers(managers)
{
    setObjectName(QStringLiteral("DevPage"));
    m_desktop = new QWidget(this);
    m_desktop->setObjectName(QStringLiteral("Desktop"));
    m_desktop->setGeometry(
        184, 32, TModernSkinManager::WindowWidth, TModernSkinManager::WindowHeight);

    m_selection = new ModernSelection(managers, state, this);
    m_tree = new ModernObjectTree(managers, state, *m_selection, this);
    m_geometry = new ModernGeometryPanel(managers, state, *m_selection, this, m_desktop);
    m_slots = new ModernGraphicsSlots(managers, state, *m_selection, this);
    m_watcher = new TWorkFolderWatcher(this);
    connect(m_watcher, &TWorkFolderWatcher::FilesChanged, this, &TModernEditorPage::ImagesChanged);
    m_frame = new TSelectionFrame(m_desktop);
    m_drag = new TDesignDrag(managers, state, *m_selection, *m_frame, *m_geometry, this);
    connect(m_selection, &ModernSelection::Selected, this, &TModernEditorPage::ShowSelection);

    // The add-object bar along the top; left of the preview the static
    // elements and the margins, right of it the object editor, the position
    // and binding groups, and below them the graphics slots with their
    // information and help buttons.
    m_tree->AddObjectBar()->setGeometry(0, 0, 764, 28);
    QWidget *staticUnits = m_tree->StaticUnits();
    QWidget *space = m_geometry->CLSpaceGroup();
    // The left column is narrow for its long captions: a smaller type keeps
    // them readable without a horizontal scroll bar.
    for (QWidget *column : {staticUnits, space}) {
        QFont small = column->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        column->setFont(small);
    }
    staticUnits->setGeometry(0, 32, 180, 300);
    m_tree->FitStaticCaptions();
    space->setGeometry(0, 336, 180, 160);
    m_tree->ObjectEditor()->setGeometry(420, 32, 344, 190);
    m_geometry->PositionGroup()->setGeometry(420, 224, 344, 76);
    m_geometry->BindingGroup()->setGeometry(420, 302, 344, 52);
    m_geometry->InformationGroup()->setGeometry(420, 302, 344, 52);
    m_slots->DrawingGroup()->setGeometry(420, 356, 318, 74);
    QWidget *information = m_slots->InformationGroup();
    QFont small = information->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    information->setFont(small);
    // The help buttons stand beside the slots only, so the information
    // below them takes the whole width (a fragment's rectangle is long).
    m_geometry->GraphicsHelp()->setGeometry(740, 358, 24, 72);
    information->setGeometry(420, 432, 344, 64);
    m_previewSwitch = new TPreviewSwitch(managers, m_desktop, this);
    m_previewSwitch->setGeometry(PreviewSwitchPlace);
}

void TModernEditorPage::SetStrechForm(TStrechForm *form)
{
    m_slots->SetStrechForm(form);
}

QTreeWidget *TModernEditorPage::ObjectTree() const
{
    return m_tree->Tree();
}

TQelItem *TModernEditorPage::CurrentItem() const
{
    return m_selection->CurrentItem();
}

void TModernEditorPage::AttachManager()
{
    TModernSkinManager *manager = m_managers.Modern;
    const TQelMouseEvent objectDown
        = [this](TQelItem *sender, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
              ObjectMouseDown(sender);
          };
    manager->SetObjectMouseDown(objectDown);
    manager->CL()->BGMainObject()->OnMouseDown = objectDown;
    // A press selects the button; the design view's drag moves it.
    manager->SetBTNMouseDown(
        [this](TQelItem *sender, Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
            BTNMouseDown(sender);
        });
    if (QGraphicsView *view = manager->MRender()->View()) {
        view->setFocusPolicy(Qt::StrongFocus);
        view->installEventFilter(this);
        m_frame->SetView(view);
        m_drag->SetView(view);
    }
    connect(manager->UndoStack(),
            &QUndoStack::indexChanged,
            this,
            &TModernEditorPage::StackIndexChanged);
    m_lastIndex = 0;
    m_lastCount = 0;
    m_geometry->RaiseGuides();
    WatchSkinFiles();
}

// Loading and discarding ----------------------------------------------------------------

void TModernEditorPage::ShowLoadedSkin()
{
    m_geometry->ShowMargins();
    m_geometry->RaiseGuides();
    m_tree->ShowLoadedSkin();
    m_tree->SelectWithNode(QStringLiteral("Window"));
    WatchSkinFiles();
    m_previewSwitch->SkinChanged();
}

void TModernEditorPage::DiscardSkin()
{
    TModernSkinManager &manager = *m_managers.Modern;
    manager.Window()->SetParametrsStruct(EmptyParametrs);
    for (const char *name : DiscardOrder) {
        if (manager.ExistsObject(QLatin1String(name)))
            manager.DestroyObject(QLatin1String(name));
    }
    const TQelButtonArray rows = manager.CL()->Elements();
    for (int k = rows.size() - 1; k >= 0; --k)
        manager.DestroyObject(rows[k]->Name());
    for (TModernButtonsList *family : manager.Families()) {
        const TQelButtonArray buttons = family->Element();
        for (int k = buttons.size() - 1; k >= 0; --k)
            manager.DestroyObject(buttons[k]->Name());
    }
    // The caller empties the work folder: nothing is left to remove later.
    manager.DropDeferredRemovals();
    m_tree->Clear();
    m_selection->SetCurrentItem(nullptr);
    m_selection->ModernEditor_ClearElements();
    m_selection->ModernEditor_EnablePanels(0);
    m_frame->Follow({});
    m_geometry->ModernEditor_EnableSpins(false, false);
    m_geometry->ResetMargins();
    WatchSkinFiles();
    m_previewSwitch->SkinChanged();
}

void TModernEditorPage::RetranslateLists(const TLangFile &lang)
{
    m_geometry->RetranslateLists(lang);
    m_tree->FitStaticCaptions();
    m_slots->Retranslate();
}

// Selection and the undo stack -------------------------------------------------------------

void TModernEditorPage::ShowSelection(const QString &name, int kind)
{
    m_tree->ShowSelection(name, kind);
    m_geometry->ShowSelection(kind);
    // The whole tool bar is framed, not only the button that stands for it.
    QList<TQelItem *> framed { m_selection->CurrentItem() };
    if (const TToolBarButtons *toolBar = m_managers.Modern->ToolBarButtons();
        toolBar && name == QLatin1String("ToolBarButtons")) {
        framed.clear();
        for (TModernHardObject *button : toolBar->Elements())
            framed << button->Element();
    }
    m_frame->Follow(framed);
    m_frame->SetResizable(kind == okFrameButton);
    WatchSkinFiles();
}

void TModernEditorPage::StackIndexChanged(int index)
{
    const QUndoStack *stack = m_managers.Modern->UndoStack();
    const int count = stack->count();
    // Which command ran, and which way: an undo keeps the commands, a merge
    // that ended where its run began removes one (and names nothing).
    const bool undone = index < m_lastIndex && count == m_lastCount;
    const bool removed = index < m_lastIndex && count < m_lastCount;
    const QUndoCommand *ran = nullptr;
    if (undone)
        ran = stack->command(index);
    else if (!removed && index > 0)
        ran = stack->command(index - 1);
    m_lastIndex = index;
    m_lastCount = count;
    // A cleared stack follows a load or a discard, which show the skin
    // themselves (or the skin's end, when nothing is left to show).
    if (count == 0)
        return;
    WatchSkinFiles();
    m_previewSwitch->SkinChanged();
    const auto *command = dynamic_cast<const TSkinCommand *>(ran);
    RefreshFromSkin(command ? (undone ? command->SubjectAfterUndo() : command->SubjectAfterRedo())
                            : QString());
}

void TModernEditorPage::RefreshFromSkin(const QString &subject)
{
    TModernSkinManager *manager = m_managers.Modern;
    const bool movedToNeighbour = m_tree->SyncWithSkin();
    m_geometry->ShowMargins();

    QString target = manager->ExistsObject(subject) ? subject : QString();
    if (target.isEmpty() && !movedToNeighbour) {
        if (const TQelItem *item = m_selection->CurrentItem())
            target = ObjectNameOfItem(item); // renumbered, perhaps
        else if (!m_selection->CurrentName().isEmpty())
            target = QStringLiteral("Window"); // its object went
    }
    if (target.isEmpty())
        return;
    const TQelItem *item = m_selection->CurrentItem();
    if (item && target == m_selection->CurrentName() && ObjectNameOfItem(item) == target) {
        m_tree->RefreshSelection();
        m_geometry->RefreshSelection();
        m_slots->RefreshSelection();
    } else {
        m_tree->SelectWithNode(target);
    }
}

// Images changed on disk ---------------------------------------------------------------------

void TModernEditorPage::WatchSkinFiles()
{
    const TModernSkinManager *manager = m_managers.Modern;
    if (!manager)
        return;
    const QString folder = manager->QelWorkDir();
    QStringList named;
    const QStringList files
        = folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Files);
    for (const QString &file : files)
        if (manager->NamesFile(file))
            named << file;
    m_watcher->Watch(folder, named);
}

void TModernEditorPage::ImagesChanged()
{
    if (!m_managers.Modern)
        return;
    // The drawings kept for the layout are keyed by the files' size and
    // time: the changed ones are drawn anew, the others taken as they are.
    m_managers.Modern->RedrawAll();
    m_slots->RedrawPictures();
    m_previewSwitch->SkinChanged();
}

// The preview's mouse and keys ----------------------------------------------------------------

void TModernEditorPage::ObjectMouseDown(TQelItem *sender)
{
    if (!sender || sender == m_selection->CurrentItem())
        return;
    m_selection->SetCurrentItem(sender);
    if (sender->Name() == QLatin1String("CLBGMAINOBJECT"))
        m_selection->SetCurrentItem(m_managers.Modern->Window()->Element());
    m_tree->SelectWithNode(ObjectNameOfItem(sender));
}

void TModernEditorPage::BTNMouseDown(TQelItem *sender)
{
    if (!sender || sender == m_selection->CurrentItem())
        return;
    m_selection->SetCurrentItem(sender);
    m_tree->SelectWithNode(sender->Name());
}

bool TModernEditorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_selection->CurrentKind() != okFrameButton)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (key->key()) {
    case Qt::Key_Left:
        m_geometry->MoveSelectedBy(-step, 0);
        return true;
    case Qt::Key_Right:
        m_geometry->MoveSelectedBy(step, 0);
        return true;
    case Qt::Key_Up:
        m_geometry->MoveSelectedBy(0, -step);
        return true;
    case Qt::Key_Down:
        m_geometry->MoveSelectedBy(0, step);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
