#include "ModernEditorPage.h"

#include "NamedControls.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/Parametrs.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelImage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The static elements that a check box adds and removes. The object name is
// the box name without "CheckBox_"; Tag is the creation index of the
// manager, Group the tree group a created object goes into.
struct TStaticElement
{
    const char *Name;
    const char *Caption;
    int Tag;
    int Group;
};

// In the order of the boxes on the page: five panels, the view-mode boxes,
// the scroll-bar boxes, then the list background and the selection.
const TStaticElement StaticElements[] = {
    {"StatusBarBG", "Фон статус панели", eiStatusBarBG, 14},
    {"FrameBG", "Фон Frame`а", eiFrameBG, 14},
    {"EventAreaBG", "Фон панели событий", eiEventAreaBG, 14},
    {"ToolBarBG", "Фон панели инструментов", eiToolBarBG, 14},
    {"ToolBarButtons", "Кнопки п. инструментов", eiToolBarButtons, 14},
    {"ViewModeBG", "Фон фрейма Режим вида", eiViewModeBG, 15},
    {"ViewModeCurrent", "Кнопка Текущий режим", eiViewModeCurrent, 15},
    {"ViewModeSetup", "Кнопка Настройки режима", eiViewModeSetup, 15},
    {"ViewModeReset", "Кнопка Сброс режима", eiViewModeReset, 15},
    {"ScrollBarBTNup", "Кнопка прокрутки в верх", eiScrollBarBTNup, 15},
    {"ScrollBar", "Фон полосы прокрутки", eiScrollBar, 15},
    {"ScrollBarTUMB", "Ползунок", eiScrollBarTUMB, 15},
    {"ScrollBarBTNdown", "Кнопка прокрутки в низ", eiScrollBarBTNdown, 15},
    {"CLBackground", "Фон списка контактов", eiCLBackground, 15},
    {"SelectedObject", "Выделенный объект", eiSelectedObject, 15},
};
constexpr int StaticElementCount = int(std::size(StaticElements));

const char *const GroupTexts[TModernEditorPage::GroupCount] = {
    "Кнопки закрытия",
    "Кнопки минимизации",
    "Кнопки главного меню",
    "Кнопки меню статуса",
    "Кнопки Online\\Offline",
    "Кнопки Вкл.\\Выкл. Группы",
    "Кнопки Вкл.\\Выкл. Звуки",
    "Кнопки Вкл.\\Выкл. всплывающие окна",
    "Кнопки поиска контактов",
    "Кнопки настроек",
    "Кнопки личные данные",
    "Кнопки DB++",
    "Кнопки \"О программе...\"",
    "Пользовательские кнопки",
    "Панельки",
    "Элементы списка контактов",
    "Группы и контакты",
};

// The frame-button family shown in tree group `group` (0 to 13).
TModernButtonsList *FamilyOfGroup(const TModernSkinManager &manager, int group)
{
    switch (group) {
    case 0: return manager.CloseButtons();
    case 1: return manager.MinimizeButtons();
    case 2: return manager.MainMenuButtons();
    case 3: return manager.StatusMenuButtons();
    case 4: return manager.OnlineButtons();
    case 5: return manager.GroupsButtons();
    case 6: return manager.SoundButtons();
    case 7: return manager.PopUpsButtons();
    case 8: return manager.ContactSerchButtons();
    case 9: return manager.SettingsButtons();
    case 10: return manager.MyDetailsButtons();
    case 11: return manager.DBEditorButtons();
    case 12: return manager.AboutButtons();
    case 13: return manager.UserButtons();
    default: return nullptr;
    }
}

QStringList NamesOf(const TQelButtonArray &items)
{
    QStringList names;
    for (const TQelButton *item : items)
        names << item->Name();
    return names;
}

// The objects of group `group` in the manager's order: a family's buttons
// or the row elements.
QStringList GroupObjectNames(const TModernSkinManager &manager, int group)
{
    if (group == TModernEditorPage::RowsGroup)
        return NamesOf(manager.CL()->Elements());
    if (TModernButtonsList *family = FamilyOfGroup(manager, group))
        return NamesOf(family->Element());
    return {};
}

} // namespace

TModernEditorPage::TModernEditorPage(TWizardState &state, TSkinManagers &managers,
                                     QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_managers(managers)
{
    setObjectName(QStringLiteral("DevPage"));

    // The strip from the top edge down to the preview (0..30) is kept for the
    // bar of buttons that add frame buttons.
    // The left column is narrow for its long captions: a smaller type keeps
    // them readable without a horizontal scroll bar.
    QWidget *staticUnits = BuildStaticUnits();
    QWidget *space = BuildCLSpaceGroup();
    for (QWidget *column : {staticUnits, space}) {
        QFont small = column->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        column->setFont(small);
    }
    staticUnits->setGeometry(0, 32, 180, 300);
    space->setGeometry(0, 336, 180, 150);

    m_desktop = new QWidget(this);
    m_desktop->setObjectName(QStringLiteral("Desktop"));
    m_desktop->setGeometry(184, 32, TModernSkinManager::WindowWidth,
                           TModernSkinManager::WindowHeight);

    // Right of the preview: the object editor on top; the room below it
    // (y 290..496) is kept for the position, binding and graphics groups.
    BuildObjectEditorGroup()->setGeometry(420, 32, 344, 254);
}

QCheckBox *TModernEditorPage::StaticBox(int index, QWidget *parent)
{
    const TStaticElement &element = StaticElements[index];
    auto *box = new QCheckBox(QString::fromUtf8(element.Caption), parent);
    box->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(element.Name));
    box->setProperty("Tag", element.Tag);
    box->setProperty("HelpContext", element.Group);
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox_StatusBarBGClick(box); });
    m_staticBoxes << box;
    return box;
}

QWidget *TModernEditorPage::BuildStaticUnits()
{
    acScrollPanel1 = new QToolBox(this);
    acScrollPanel1->setObjectName(QStringLiteral("acScrollPanel1"));

    auto *panels = new QWidget;
    panels->setObjectName(QStringLiteral("acScrollPanelBand1"));
    auto *panelsLayout = new QVBoxLayout(panels);
    panelsLayout->setContentsMargins(0, 0, 0, 0);
    panelsLayout->setSpacing(2);
    auto *staticUnits = new QGroupBox(QStringLiteral("Статические элементы:"), panels);
    staticUnits->setObjectName(QStringLiteral("StaticUnitsGroupBox"));
    auto *staticLayout = new QVBoxLayout(staticUnits);
    staticLayout->setContentsMargins(4, 2, 2, 2);
    staticLayout->setSpacing(1);
    for (int i = 0; i < 5; ++i)
        staticLayout->addWidget(StaticBox(i, staticUnits));
    auto *viewMode = new QGroupBox(QStringLiteral("Режим вида:"), panels);
    viewMode->setObjectName(QStringLiteral("ViewModeComponentsGroupBox"));
    auto *viewModeLayout = new QVBoxLayout(viewMode);
    viewModeLayout->setContentsMargins(4, 2, 2, 2);
    viewModeLayout->setSpacing(1);
    for (int i = 5; i < 9; ++i)
        viewModeLayout->addWidget(StaticBox(i, viewMode));
    panelsLayout->addWidget(staticUnits);
    panelsLayout->addWidget(viewMode);
    panelsLayout->addStretch();

    auto *units = new QWidget;
    units->setObjectName(QStringLiteral("acScrollPanelBand2"));
    auto *unitsLayout = new QVBoxLayout(units);
    unitsLayout->setContentsMargins(0, 0, 0, 0);
    unitsLayout->setSpacing(2);
    auto *scroll = new QGroupBox(QStringLiteral("Полоса прокрутки:"), units);
    scroll->setObjectName(QStringLiteral("ScrollComponentsGroupBox"));
    auto *scrollLayout = new QVBoxLayout(scroll);
    scrollLayout->setContentsMargins(4, 2, 2, 2);
    scrollLayout->setSpacing(1);
    for (int i = 9; i < 13; ++i)
        scrollLayout->addWidget(StaticBox(i, scroll));
    unitsLayout->addWidget(scroll);
    for (int i = 13; i < StaticElementCount; ++i)
        unitsLayout->addWidget(StaticBox(i, units));
    unitsLayout->addStretch();

    acScrollPanel1->addItem(panels, QStringLiteral("Панельки"));
    acScrollPanel1->addItem(units, QStringLiteral("Элементы КЛ"));
    return acScrollPanel1;
}

QSpinBox *TModernEditorPage::MarginSpin(const QString &name, int maximum, int value,
                                        void (TModernEditorPage::*handler)())
{
    QSpinBox *spin = NamedSpin(this, name, maximum, value);
    connect(spin, &QSpinBox::valueChanged, this, handler);
    return spin;
}

QGroupBox *TModernEditorPage::BuildCLSpaceGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Пространство списка контактов:"), this);
    group->setObjectName(QStringLiteral("CLSpaceGroupBox"));
    TopFreeSpace = MarginSpin(QStringLiteral("TopFreeSpace"), TModernSkinManager::WindowHeight,
                              20, &TModernEditorPage::TopFreeSpaceChange);
    LeftFreeSpace = MarginSpin(QStringLiteral("LeftFreeSpace"), TModernSkinManager::WindowWidth,
                               5, &TModernEditorPage::LeftFreeSpaceChange);
    RightFreeSpace = MarginSpin(QStringLiteral("RightFreeSpace"),
                                TModernSkinManager::WindowWidth, 5,
                                &TModernEditorPage::RightFreeSpaceChange);
    BottomFreeSpace = MarginSpin(QStringLiteral("BottomFreeSpace"),
                                 TModernSkinManager::WindowHeight, 5,
                                 &TModernEditorPage::BottomFreeSpaceChange);
    auto label = [group](const char *name, const char *text) {
        return NamedLabel(group, QLatin1String(name), QString::fromUtf8(text));
    };
    auto *form = new QFormLayout(group);
    form->addRow(label("AboveLabel", "Отступ сверху:"), TopFreeSpace);
    form->addRow(label("LeftLabel", "Отступ слева:"), LeftFreeSpace);
    form->addRow(label("RightLabel", "Отступ справа:"), RightFreeSpace);
    form->addRow(label("BelowLabel", "Отступ снизу:"), BottomFreeSpace);
    for (QSpinBox *spin : {TopFreeSpace, LeftFreeSpace, RightFreeSpace, BottomFreeSpace})
        spin->setParent(group);
    return group;
}

QGroupBox *TModernEditorPage::BuildObjectEditorGroup()
{
    ObjectEditorGroupBox = new QGroupBox(QStringLiteral("Редактор объекта:"), this);
    ObjectEditorGroupBox->setObjectName(QStringLiteral("ObjectEditorGroupBox"));
    ObjectNameLabel = new QLabel(QStringLiteral("Имя объекта:"), ObjectEditorGroupBox);
    ObjectNameLabel->setObjectName(QStringLiteral("ObjectNameLabel"));
    ObjectName = new QLabel(ObjectEditorGroupBox);
    ObjectName->setObjectName(QStringLiteral("ObjectName"));
    QFont bold = ObjectName->font();
    bold.setBold(true);
    ObjectName->setFont(bold);

    m_objectTree = new QTreeWidget(ObjectEditorGroupBox);
    m_objectTree->setObjectName(QStringLiteral("ObjectTree"));
    m_objectTree->setHeaderHidden(true);
    m_objectTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *root = new QTreeWidgetItem(m_objectTree, {QStringLiteral("Задний фон")});
    for (const char *text : GroupTexts)
        new QTreeWidgetItem(root, {QString::fromUtf8(text)});
    root->setExpanded(true);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(ObjectNameLabel);
    nameRow->addWidget(ObjectName, 1);
    auto *layout = new QVBoxLayout(ObjectEditorGroupBox);
    layout->addLayout(nameRow);
    layout->addWidget(m_objectTree, 1);
    return ObjectEditorGroupBox;
}

QTreeWidgetItem *TModernEditorPage::Group(int i) const
{
    QTreeWidgetItem *root = m_objectTree->topLevelItem(0);
    return root ? root->child(i) : nullptr;
}

QCheckBox *TModernEditorPage::BoxOf(const QString &objectName) const
{
    for (QCheckBox *box : m_staticBoxes) {
        if (box->objectName() == QStringLiteral("CheckBox_") + objectName)
            return box;
    }
    return nullptr;
}

void TModernEditorPage::SelectRoot()
{
    m_objectTree->setCurrentItem(m_objectTree->topLevelItem(0));
}

void TModernEditorPage::ModernEditor_ObjectTreeAdd(const QString &name, int i)
{
    if (QTreeWidgetItem *group = Group(i)) {
        new QTreeWidgetItem(group, {name});
        group->setExpanded(true);
    }
}

void TModernEditorPage::ModernEditor_SetFocusTo(const QString &componetName, bool all,
                                                bool isVisible, int current)
{
    for (int g = 0; g < GroupCount; ++g) {
        if (!all && g != current)
            continue;
        QTreeWidgetItem *group = Group(g);
        for (int k = group->childCount() - 1; k >= 0; --k) {
            if (group->child(k)->text(0) == componetName && isVisible)
                m_objectTree->setCurrentItem(group->child(k));
        }
    }
}

void TModernEditorPage::ModernEditor_QELButtonClick(const QString &name)
{
    TModernSkinManager *manager = Manager();
    if (name.isEmpty() || !manager)
        return;
    switch (manager->GetMainObject(name)) {
    case okFrameButton:
        for (TQelButton *button : manager->GetBLof(name)->Element()) {
            if (button->Name() == name)
                m_currentItem = button;
        }
        break;
    case okSimpleObject:
        m_currentItem = manager->GetSOof(name)->Element();
        break;
    case okHardObject:
        m_currentItem = manager->GetHOof(name)->Element();
        break;
    case okRowElement:
        for (TQelButton *row : manager->CL()->Elements()) {
            if (row->Name() == name)
                m_currentItem = row;
        }
        break;
    default:
        return;
    }
    ObjectName->setText(name);
}

void TModernEditorPage::SelectWithNode(const QString &name)
{
    ModernEditor_QELButtonClick(name);
    if (name == QStringLiteral("Window"))
        SelectRoot();
    else
        ModernEditor_SetFocusTo(name, true, true, 0);
}

void TModernEditorPage::ObjectMouseDown(TQelItem *sender)
{
    if (!sender || sender == m_currentItem)
        return;
    m_currentItem = sender;
    if (qobject_cast<TQelButton *>(sender)) {
        // The ten tool-bar buttons are one object.
        if (sender->Name().contains(QStringLiteral("ToolBarButton")))
            SelectWithNode(QStringLiteral("ToolBarButtons"));
        else
            SelectWithNode(sender->Name());
    } else if (sender->Name() == QStringLiteral("CLBGMAINOBJECT")) {
        // The empty rows area of the contact list stands for the window.
        SelectWithNode(QStringLiteral("Window"));
    } else {
        SelectWithNode(sender->Name());
    }
}

void TModernEditorPage::BTNMouseDown(TQelItem *sender)
{
    if (!sender || sender == m_currentItem)
        return;
    m_currentItem = sender;
    SelectWithNode(sender->Name());
}

void TModernEditorPage::ObjectTree_DeleteObject(const QString &name)
{
    int deletedGroup = 0;
    int deletedAt = 0;
    for (int g = 0; g < GroupCount; ++g) {
        QTreeWidgetItem *group = Group(g);
        for (int k = 0; k < group->childCount(); ++k) {
            if (group->child(k)->text(0) == name) {
                delete group->takeChild(k);
                deletedGroup = g;
                deletedAt = k;
                break;
            }
        }
    }
    QTreeWidgetItem *group = Group(deletedGroup);
    if (group->childCount() == 0) {
        ModernEditor_QELButtonClick(QStringLiteral("Window"));
        SelectRoot();
        return;
    }
    QTreeWidgetItem *next = group->child(deletedAt > 0 ? deletedAt - 1 : 0);
    ModernEditor_QELButtonClick(next->text(0));
    m_objectTree->setCurrentItem(next);
}

void TModernEditorPage::ObjectTree_UpdateLst(int index)
{
    if (!Manager() || index < 0 || index >= GroupCount)
        return;
    const QStringList names = GroupObjectNames(*Manager(), index);
    QTreeWidgetItem *group = Group(index);
    for (int k = 0; k < names.size() && k < group->childCount(); ++k)
        group->child(k)->setText(0, names[k]);
}

void TModernEditorPage::CheckBox_StatusBarBGClick(QCheckBox *sender)
{
    TModernSkinManager *manager = Manager();
    // Ticking a box from inside this handler, or while a loaded skin ticks
    // the boxes of its objects, must not create or destroy anything.
    if (m_state.Loading || m_boxBusy || !manager)
        return;
    m_boxBusy = true;
    const QString name = sender->objectName().mid(int(qstrlen("CheckBox_")));
    const int group = sender->property("HelpContext").toInt();
    if (manager->ExistsObject(name)) {
        ModernEditor_QELButtonClick(name);
        ModernEditor_SetFocusTo(name, true, true, 0);
        manager->DestroyObject(name);
        ObjectTree_DeleteObject(name);
        ObjectTree_UpdateLst(group);
        sender->setChecked(false);
    } else {
        manager->CreateObject(sender->property("Tag").toInt(), QStringLiteral("sPush"));
        ModernEditor_ObjectTreeAdd(name, group);
        ModernEditor_QELButtonClick(name);
        ModernEditor_SetFocusTo(name, true, true, 0);
        sender->setChecked(true);
    }
    m_boxBusy = false;
}

void TModernEditorPage::TopFreeSpaceChange()
{
    if (Manager())
        Manager()->SetTopFreeSpace(TopFreeSpace->value());
}

void TModernEditorPage::LeftFreeSpaceChange()
{
    if (Manager())
        Manager()->SetLeftFreeSpace(LeftFreeSpace->value());
}

void TModernEditorPage::RightFreeSpaceChange()
{
    if (Manager())
        Manager()->SetRightFreeSpace(RightFreeSpace->value());
}

void TModernEditorPage::BottomFreeSpaceChange()
{
    if (Manager())
        Manager()->SetBottomFreeSpace(BottomFreeSpace->value());
}

void TModernEditorPage::ShowLoadedSkin()
{
    TModernSkinManager &manager = *Manager();
    LeftFreeSpace->setValue(manager.LeftFreeSpace());
    TopFreeSpace->setValue(manager.TopFreeSpace());
    RightFreeSpace->setValue(manager.RightFreeSpace());
    BottomFreeSpace->setValue(manager.BottomFreeSpace());

    for (int group = 0; group < TModernSkinManager::FamilyCount; ++group) {
        for (const QString &name : GroupObjectNames(manager, group))
            ModernEditor_ObjectTreeAdd(name, group);
    }

    // A loaded skin files its view-mode objects with the panels.
    const struct
    {
        const char *Name;
        int Group;
    } loadedStatics[] = {
        {"ToolBarBG", 14},      {"ViewModeBG", 14},       {"FrameBG", 14},
        {"StatusBarBG", 14},    {"EventAreaBG", 14},      {"ViewModeCurrent", 14},
        {"ViewModeSetup", 14},  {"ViewModeReset", 14},    {"ScrollBarBTNup", 15},
        {"ScrollBar", 15},      {"ScrollBarTUMB", 15},    {"ScrollBarBTNdown", 15},
        {"CLBackground", 15},   {"SelectedObject", 15},
    };
    for (const auto &element : loadedStatics) {
        const QString name = QLatin1String(element.Name);
        if (!manager.ExistsObject(name))
            continue;
        ModernEditor_ObjectTreeAdd(name, element.Group);
        BoxOf(name)->setChecked(true);
    }
    if (manager.ToolBarButtons()) {
        ModernEditor_ObjectTreeAdd(QStringLiteral("ToolBarButtons"), PanelsGroup);
        BoxOf(QStringLiteral("ToolBarButtons"))->setChecked(true);
    }

    for (const QString &name : GroupObjectNames(manager, RowsGroup))
        ModernEditor_ObjectTreeAdd(name, RowsGroup);

    ModernEditor_QELButtonClick(QStringLiteral("Window"));
}

void TModernEditorPage::DiscardSkin()
{
    TModernSkinManager &manager = *Manager();
    manager.Window()->SetParametrsStruct(EmptyParametrs);

    // Unticking a box destroys its object through the box's handler.
    const char *const untickOrder[] = {
        "ToolBarBG",    "CLBackground",   "ScrollBarBTNup",  "ScrollBar",
        "ScrollBarTUMB", "ScrollBarBTNdown", "ViewModeBG",   "FrameBG",
        "StatusBarBG",  "EventAreaBG",    "SelectedObject",  "ToolBarButtons",
        "ViewModeCurrent", "ViewModeSetup", "ViewModeReset",
    };
    for (const char *name : untickOrder) {
        QCheckBox *box = BoxOf(QLatin1String(name));
        if (box->isChecked())
            box->setChecked(false);
    }

    const QStringList rows = GroupObjectNames(manager, RowsGroup);
    for (int k = rows.size() - 1; k >= 0; --k)
        manager.DestroyObject(rows[k]);
    for (TModernButtonsList *family : manager.Families()) {
        const QStringList buttons = NamesOf(family->Element());
        for (int k = buttons.size() - 1; k >= 0; --k)
            manager.DestroyObject(buttons[k]);
    }

    for (int g = 0; g < GroupCount; ++g)
        qDeleteAll(Group(g)->takeChildren());
    SelectRoot();
    ObjectName->clear();

    TopFreeSpace->setValue(20);
    LeftFreeSpace->setValue(5);
    RightFreeSpace->setValue(5);
    BottomFreeSpace->setValue(5);
}
