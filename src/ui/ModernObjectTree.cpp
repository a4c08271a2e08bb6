/*
 * Builds the object side of the contact-list editor page. It has a bar whose buttons create
 * frame-button objects, check boxes that add and remove static elements, and an editor with the
 * object's name, its hint and a tree of objects in fixed groups. Edits become commands on the skin
 * manager's undo stack; the tree does not change itself when clicked, but SyncWithSkin later
 * rebuilds each group from the skin. The flags m_treeBusy, m_boxBusy and m_hintBusy are set around
 * changes made by code, so the tree, box and hint handlers skip them. ModernSelection holds the
 * current object: tree clicks call ModernEditor_QELButtonClick, and ShowSelection and
 * RefreshSelection show its state here.
 */
#include "ModernObjectTree.h"

#include "CLElementCreaterForm.h"
#include "EditorIcons.h"
#include "ModernSelection.h"
#include "NamedControls.h"
#include "PicturelessMarks.h"
#include "UserButtonCreaterForm.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernObjectKinds.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/MessageBoxes.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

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
    { "StatusBarBG", "Фон статус панели", eiStatusBarBG, 14 },
    { "FrameBG", "Фон Frame`а", eiFrameBG, 14 },
    { "EventAreaBG", "Фон панели событий", eiEventAreaBG, 14 },
    { "ToolBarBG", "Фон панели инструментов", eiToolBarBG, 14 },
    { "ToolBarButtons", "Кнопки п. инструментов", eiToolBarButtons, 14 },
    { "ViewModeBG", "Фон фрейма Режим вида", eiViewModeBG, 15 },
    { "ViewModeCurrent", "Кнопка Текущий режим", eiViewModeCurrent, 15 },
    { "ViewModeSetup", "Кнопка Настройки режима", eiViewModeSetup, 15 },
    { "ViewModeReset", "Кнопка Сброс режима", eiViewModeReset, 15 },
    { "ScrollBarBTNup", "Кнопка прокрутки в верх", eiScrollBarBTNup, 15 },
    { "ScrollBar", "Фон полосы прокрутки", eiScrollBar, 15 },
    { "ScrollBarTUMB", "Ползунок", eiScrollBarTUMB, 15 },
    { "ScrollBarBTNdown", "Кнопка прокрутки в низ", eiScrollBarBTNdown, 15 },
    { "CLBackground", "Фон списка контактов", eiCLBackground, 15 },
    { "SelectedObject", "Выделенный объект", eiSelectedObject, 15 },
};
// BuildStaticUnits places boxes by index ranges (0–4, 5–8, 9–12, then 13 to this count), so the
// table order must match those ranges.
constexpr int StaticElementCount = int(std::size(StaticElements));

// The static objects in the order a loaded skin adds their nodes, with the
// group it files them in.
const struct
{
    const char *Name;
    // These groups can differ from the box table: ViewModeBG is 14 here and 15 there.
    // ShowLoadedSkin stores these in m_staticGroups, where they win over a box's group.
    int Group;
} LoadedStatics[] = {
    { "ToolBarBG", 14 },     { "ViewModeBG", 14 },     { "FrameBG", 14 },
    { "StatusBarBG", 14 },   { "EventAreaBG", 14 },    { "ViewModeCurrent", 14 },
    { "ViewModeSetup", 14 }, { "ViewModeReset", 14 },  { "ScrollBarBTNup", 15 },
    { "ScrollBar", 15 },     { "ScrollBarTUMB", 15 },  { "ScrollBarBTNdown", 15 },
    { "CLBackground", 15 },  { "SelectedObject", 15 }, { "ToolBarButtons", 14 },
};

// Indexed by tree group number. The array size is GroupCount, so each group needs a text, and
// BuildTree makes one group node per entry in this order.
const char *const GroupTexts[ModernObjectTree::GroupCount] = {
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

// The image of a group and of its objects' nodes.
int GroupImage(int group)
{
    // Groups 13 and 16 take other images; every other group's image number is the group number
    // itself, e.g. 16 → 15 but 4 → 4.
    switch (group) {
    case 13:
        return 16;
    case 16:
        return 15;
    default:
        return group;
    }
}

// The buttons of the add-object bar; Tag is the family number and tree group.
struct TAddButton
{
    const char *Name;
    // Tag is both the CreateObject index and the image group. Switch buttons create "sSwitch"
    // objects; the rest create "sPush".
    int Tag;
    const char *Hint;
    bool Switch;
};

const TAddButton AddButtons[] = {
    { "Dynamics_BTNClose", 0, "Кнопка закрытия миранды", false },
    { "Dynamics_BTNMinimize", 1, "Кнопка минимизации", false },
    { "Dynamics_BTNMainMenu", 2, "Кнопка главного меню", false },
    { "Dynamics_BTNStatusMenu", 3, "Кнопка меню статуса", false },
    { "Dynamics_BTNOnlineOffline", 4, "Кнопка Вкл.\\Выкл. контакты не в сети", true },
    { "Dynamics_BTNGroups", 5, "Кнопка Вкл./Выкл. группы", true },
    { "Dynamics_BTNSound", 6, "Кнопка Вкл./Выкл. звук", true },
    { "Dynamics_BTNPopUps", 7, "Кнопка Вкл./Выкл. PopUp`s", true },
    { "Dynamics_BTNContactSerch", 8, "Кнопка поиска\\добавления контакта", false },
    { "Dynamics_BTNSettings", 9, "Кнопка настройки", false },
    { "Dynamics_BTNMyDetails", 10, "Кнопка личные данные", false },
    { "Dynamics_BTNDBEditor", 11, "Кнопка редактор базы", false },
    { "Dynamics_BTNAbout", 12, "Кнопка \"О программе...\"", false },
};

// The frame-button family shown in tree group `group` (0 to 13).
TModernButtonsList *FamilyOfGroup(const TModernSkinManager &manager, int group)
{
    // Only groups 0 to 13 have a family. Any other number gives nullptr, and GroupEntries then
    // treats the group as the rows group or as a static group.
    switch (group) {
    case 0:
        return manager.CloseButtons();
    case 1:
        return manager.MinimizeButtons();
    case 2:
        return manager.MainMenuButtons();
    case 3:
        return manager.StatusMenuButtons();
    case 4:
        return manager.OnlineButtons();
    case 5:
        return manager.GroupsButtons();
    case 6:
        return manager.SoundButtons();
    case 7:
        return manager.PopUpsButtons();
    case 8:
        return manager.ContactSerchButtons();
    case 9:
        return manager.SettingsButtons();
    case 10:
        return manager.MyDetailsButtons();
    case 11:
        return manager.DBEditorButtons();
    case 12:
        return manager.AboutButtons();
    case 13:
        return manager.UserButtons();
    default:
        return nullptr;
    }
}

// A tree node of an object: it knows the object's preview item, so that it
// follows the object through renumbering and notices when it is gone.
class TObjectNode : public QTreeWidgetItem
{
public:
    // The custom type lets AsObjectNode tell object nodes from the root and group nodes, which are
    // plain items.
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    TObjectNode(const QString &name, TQelItem *item, const QIcon &icon)
        : QTreeWidgetItem(QStringList { name }, NodeType)
        , Item(item)
    {
        setIcon(0, icon);
    }

    // QPointer turns null when the item is destroyed, so SyncGroup drops the node even if an
    // object of the same name comes back.
    QPointer<TQelItem> Item;
};

TObjectNode *AsObjectNode(QTreeWidgetItem *node)
{
    // Null and nodes of any other type both give nullptr.
    return node && node->type() == TObjectNode::NodeType ? static_cast<TObjectNode *>(node)
                                                         : nullptr;
}

// The search starts at from; -1 means no node holds the item. SyncGroup uses a hit to move an
// existing node rather than build a new one.
int ChildWithItem(const QTreeWidgetItem *group, const TQelItem *item, int from)
{
    for (int k = from; k < group->childCount(); ++k) {
        const TObjectNode *node = AsObjectNode(group->child(k));
        if (node && node->Item == item)
            return k;
    }
    return -1;
}

QToolButton *HelpButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    button->setToolTip(MsgHelp);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ModernObjectTree::ModernObjectTree(TSkinManagers &managers,
                                   TWizardState &state,
                                   ModernSelection &selection,
                                   QWidget *page)
    : QObject(page)
    , m_managers(managers)
    , m_state(state)
    , m_selection(selection)
{
    // The order matters: BuildObjectEditor builds the tree and m_marks, which the sync and lookup
    // methods need.
    BuildAddObjectBar(page);
    BuildStaticUnits(page);
    BuildObjectEditor(page);
}

QWidget *ModernObjectTree::StaticUnits() const
{
    return acScrollPanel1;
}

ModernObjectTree::~ModernObjectTree() = default;

QWidget *ModernObjectTree::ObjectEditor() const
{
    return ObjectEditorGroupBox;
}

// Building ---------------------------------------------------------------------------

void ModernObjectTree::BuildAddObjectBar(QWidget *page)
{
    m_addObjectBar = new QWidget(page);
    m_addObjectBar->setObjectName(QStringLiteral("AddObjectBar"));
    auto *layout = new QHBoxLayout(m_addObjectBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(NamedLabel(
        m_addObjectBar, QStringLiteral("AddObjectLabel"), QStringLiteral("Добавить обьект:")));
    // Each button keeps its Tag, which the click handlers read back to pick the family to create.
    auto addButton = [this, layout](const char *name, int tag, const char *hint) {
        auto *button = new QToolButton(m_addObjectBar);
        button->setObjectName(QLatin1String(name));
        button->setProperty("Tag", tag);
        button->setToolTip(QString::fromUtf8(hint));
        button->setIcon(ObjectTreeIcon(GroupImage(tag)));
        button->setAutoRaise(true);
        layout->addWidget(button);
        return button;
    };
    for (const TAddButton &add : AddButtons) {
        QToolButton *button = addButton(add.Name, add.Tag, add.Hint);
        // Both handlers get the button itself, so its Tag chooses the family; Switch chooses the
        // object type.
        if (add.Switch)
            connect(button, &QToolButton::clicked, this, [this, button] {
                Dynamics_BTNOnlineOfflineClick(button);
            });
        else
            connect(button, &QToolButton::clicked, this, [this, button] {
                Dynamics_BTNCloseClick(button);
            });
    }
    // The user-button and row-element creators are dialogs of their own.
    m_userButtonCreater = std::make_unique<TUserButtonCreaterForm>(m_managers, page);
    m_clElementCreater = std::make_unique<TCLElementCreaterForm>(m_managers, page);
    // Tag 13 only chooses this button's icon; a click opens the dialog instead of calling
    // CreateObject.
    QToolButton *userButton = addButton("Dynamics_UserButton", 13, "Пользовательская кнопка");
    connect(userButton, &QToolButton::clicked, this, &ModernObjectTree::Dynamics_UserButtonClick);
    auto *createRow = new QPushButton(QStringLiteral("Создать элемент CL"), m_addObjectBar);
    createRow->setObjectName(QStringLiteral("BTNCreateCLElement"));
    connect(createRow, &QPushButton::clicked, this, &ModernObjectTree::BTNCreateCLElementClick);
    layout->addSpacing(6);
    layout->addWidget(createRow);
    layout->addStretch();
}

QCheckBox *ModernObjectTree::StaticBox(int index, QWidget *parent)
{
    const TStaticElement &element = StaticElements[index];
    auto *box = new QCheckBox(QString::fromUtf8(element.Caption), parent);
    // The "CheckBox_" prefix is stripped later to get the object name, so the box name must stay
    // prefix + Name.
    box->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(element.Name));
    box->setProperty("Tag", element.Tag);
    // HelpContext carries the box's tree group, which StaticGroup uses when m_staticGroups has no
    // entry.
    box->setProperty("HelpContext", element.Group);
    // toggled also fires for setChecked calls made by code; the handler's m_boxBusy and Loading
    // checks stop those.
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox_StatusBarBGClick(box); });
    // m_staticBoxes keeps the table order, which SyncBoxes and BoxOf walk.
    m_staticBoxes << box;
    return box;
}

void ModernObjectTree::BuildStaticUnits(QWidget *page)
{
    acScrollPanel1 = new QToolBox(page);
    acScrollPanel1->setObjectName(QStringLiteral("acScrollPanel1"));

    auto group = [](QWidget *parent, const char *name, const char *title) {
        auto *box = new QGroupBox(QString::fromUtf8(title), parent);
        box->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(4, 2, 2, 2);
        layout->setSpacing(1);
        return box;
    };
    auto band = [](const char *name) {
        auto *widget = new QWidget;
        widget->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        return widget;
    };

    QWidget *panels = band("acScrollPanelBand1");
    QGroupBox *staticUnits = group(panels, "StaticUnitsGroupBox", "Статические элементы:");
    // Indices 0–4 are the panels, 5–8 the view-mode boxes, 9–12 the scroll-bar boxes; the rest go
    // straight onto the second page.
    for (int i = 0; i < 5; ++i)
        staticUnits->layout()->addWidget(StaticBox(i, staticUnits));
    QGroupBox *viewMode = group(panels, "ViewModeComponentsGroupBox", "Режим вида:");
    for (int i = 5; i < 9; ++i)
        viewMode->layout()->addWidget(StaticBox(i, viewMode));
    auto *panelsLayout = static_cast<QVBoxLayout *>(panels->layout());
    panelsLayout->addWidget(staticUnits);
    panelsLayout->addWidget(viewMode);
    panelsLayout->addStretch();

    QWidget *units = band("acScrollPanelBand2");
    QGroupBox *scroll = group(units, "ScrollComponentsGroupBox", "Полоса прокрутки:");
    for (int i = 9; i < 13; ++i)
        scroll->layout()->addWidget(StaticBox(i, scroll));
    auto *unitsLayout = static_cast<QVBoxLayout *>(units->layout());
    unitsLayout->addWidget(scroll);
    for (int i = 13; i < StaticElementCount; ++i)
        unitsLayout->addWidget(StaticBox(i, units));
    unitsLayout->addStretch();

    acScrollPanel1->addItem(panels, QStringLiteral("Панельки"));
    acScrollPanel1->addItem(units, QStringLiteral("Элементы КЛ"));
    // The column is narrow: the pages never scroll sideways.
    for (QScrollArea *area : acScrollPanel1->findChildren<QScrollArea *>())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ModernObjectTree::FitStaticCaptions()
{
    // A caption longer than the column takes a smaller type rather than
    // being cut (the column cannot grow: the preview stands beside it).
    const int room = acScrollPanel1->width() - 28;
    for (QCheckBox *box : std::as_const(m_staticBoxes)) {
        // Each pass restarts from the panel's full font, so a wider column gives larger captions
        // back on the next call.
        QFont font = acScrollPanel1->font();
        box->setFont(font);
        // The font drops 0.5 pt at a time until the caption fits or the size reaches 6.0, e.g. 9 →
        // 8.5 → … → 6.0 at most. A font sized in pixels reports pointSizeF() as -1, so the loop
        // does not run for it.
        while (box->sizeHint().width() > room && font.pointSizeF() > 6.0) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            box->setFont(font);
        }
    }
}

void ModernObjectTree::BuildTree(QWidget *parent)
{
    ObjectTree = new QTreeWidget(parent);
    ObjectTree->setObjectName(QStringLiteral("ObjectTree"));
    ObjectTree->setHeaderHidden(true);
    ObjectTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ObjectTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_marks = new TPicturelessMarks(ObjectTree, m_managers);
    // There is one root, and the groups are its children in GroupTexts order, so Group(i) is
    // root->child(i).
    auto *root = new QTreeWidgetItem(ObjectTree, { QStringLiteral("Задний фон") });
    root->setIcon(0, ObjectTreeIcon(13));
    for (int g = 0; g < GroupCount; ++g) {
        auto *group = new QTreeWidgetItem(root, { QString::fromUtf8(GroupTexts[g]) });
        group->setIcon(0, ObjectTreeIcon(GroupImage(g)));
    }
    root->setExpanded(true);
    // setCurrentItem also emits currentItemChanged; m_treeBusy stops code-made changes from
    // selecting again.
    connect(ObjectTree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_treeBusy)
            ObjectTreeClick();
    });
    // With the custom policy, a right click sends viewport coordinates to ObjectTreeMouseDown,
    // which is what itemAt expects.
    connect(ObjectTree,
            &QTreeWidget::customContextMenuRequested,
            this,
            &ModernObjectTree::ObjectTreeMouseDown);

    ObjectTreeMenu = new QMenu(ObjectTree);
    ObjectTreeMenu->setObjectName(QStringLiteral("ObjectTreeMenu"));
    // The menu items run the same handlers as the two tool buttons.
    QAction *showHide = ObjectTreeMenu->addAction(QStringLiteral("Показать\\Спрятать"));
    showHide->setObjectName(QStringLiteral("N4"));
    QAction *remove = ObjectTreeMenu->addAction(QStringLiteral("Удалить объект"));
    remove->setObjectName(QStringLiteral("N3"));
    connect(showHide, &QAction::triggered, this, &ModernObjectTree::ShowHideObjectButtonClick);
    connect(remove, &QAction::triggered, this, &ModernObjectTree::DeleteObjectButtonClick);
}

void ModernObjectTree::BuildObjectEditor(QWidget *page)
{
    ObjectEditorGroupBox = new QGroupBox(QStringLiteral("Редактор объекта:"), page);
    ObjectEditorGroupBox->setObjectName(QStringLiteral("ObjectEditorGroupBox"));
    QWidget *box = ObjectEditorGroupBox;
    QLabel *nameLabel
        = NamedLabel(box, QStringLiteral("ObjectNameLabel"), QStringLiteral("Имя объекта:"));
    ObjectName = NamedLabel(box, QStringLiteral("ObjectName"), QString());
    QFont bold = ObjectName->font();
    bold.setBold(true);
    ObjectName->setFont(bold);

    auto toolButton = [box](const char *name, const QString &hint, QStyle::StandardPixmap icon) {
        auto *button = new QToolButton(box);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setIcon(QApplication::style()->standardIcon(icon));
        button->setAutoRaise(true);
        return button;
    };
    ShowHideObjectButton = toolButton("ShowHideObjectButton",
                                      QStringLiteral("Показать/Спрятать объект"),
                                      QStyle::SP_TitleBarNormalButton);
    DeleteObjectButton
        = toolButton("DeleteObjectButton", QStringLiteral("Удалить объект"), QStyle::SP_TrashIcon);
    QToolButton *info1 = HelpButton(box, QStringLiteral("InfoButton1"));
    ObjectHintLabel
        = NamedLabel(box, QStringLiteral("ObjectHintLabel"), QStringLiteral("Подсказка:"));
    ObjectHint = new QLineEdit(box);
    ObjectHint->setObjectName(QStringLiteral("ObjectHint"));
    // Its text is part of the skin: Ctrl+Z undoes the skin's edits here too.
    ObjectHint->setProperty("SkinField", true);
    QToolButton *info2 = HelpButton(box, QStringLiteral("InfoButton2"));
    BuildTree(box);

    connect(ShowHideObjectButton,
            &QToolButton::clicked,
            this,
            &ModernObjectTree::ShowHideObjectButtonClick);
    connect(DeleteObjectButton,
            &QToolButton::clicked,
            this,
            &ModernObjectTree::DeleteObjectButtonClick);
    connect(info1, &QToolButton::clicked, this, &ModernObjectTree::InfoButton1Click);
    connect(info2, &QToolButton::clicked, this, &ModernObjectTree::InfoButton2Click);
    // textChanged also fires for setText; the handler's m_hintBusy check keeps code-made changes
    // from becoming commands.
    connect(ObjectHint, &QLineEdit::textChanged, this, &ModernObjectTree::ObjectHintChange);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(ObjectName, 1);
    nameRow->addWidget(ShowHideObjectButton);
    nameRow->addWidget(DeleteObjectButton);
    nameRow->addWidget(info1);
    auto *hintRow = new QHBoxLayout;
    hintRow->addWidget(ObjectHintLabel);
    hintRow->addWidget(ObjectHint, 1);
    hintRow->addWidget(info2);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    layout->addLayout(nameRow);
    layout->addLayout(hintRow);
    layout->addWidget(ObjectTree, 1);
    // The hint starts disabled and empty until a frame button is selected.
    ModernEditor_EnableHint(false, QString());
}

// Lookups ------------------------------------------------------------------------------

QTreeWidgetItem *ModernObjectTree::Group(int i) const
{
    QTreeWidgetItem *root = ObjectTree->topLevelItem(0);
    // A missing root gives nullptr; an index out of range also gives nullptr from child().
    return root ? root->child(i) : nullptr;
}

QCheckBox *ModernObjectTree::BoxOf(const QString &objectName) const
{
    for (QCheckBox *box : m_staticBoxes) {
        // The name must match exactly after the prefix; there is no partial match.
        if (box->objectName() == QStringLiteral("CheckBox_") + objectName)
            return box;
    }
    return nullptr;
}

TQelItem *ModernObjectTree::ItemOfObject(const QString &name) const
{
    return ModernObjectItem(*m_managers.Modern, name);
}

int ModernObjectTree::StaticGroup(const QString &name) const
{
    const QCheckBox *box = BoxOf(name);
    // m_staticGroups wins; then the box's HelpContext; then PanelsGroup for a name with no box.
    return m_staticGroups.value(name, box ? box->property("HelpContext").toInt() : PanelsGroup);
}

QList<ModernObjectTree::TEntry> ModernObjectTree::GroupEntries(int group) const
{
    QList<TEntry> entries;
    const TModernSkinManager &manager = *m_managers.Modern;
    const TModernButtonsList *family = FamilyOfGroup(manager, group);
    // Families and the rows group list their elements in the manager's order, under each item's
    // own name.
    if (family || group == RowsGroup) {
        const TQelButtonArray &items = family ? family->Element() : manager.CL()->Elements();
        for (TQelButton *item : items)
            entries.append({ item->Name(), item });
        return entries;
    }
    // Static objects keep the order of their nodes; new ones follow.
    QStringList names;
    const QTreeWidgetItem *node = Group(group);
    // Node order first, then table order; removeDuplicates keeps the first copy, so a static
    // object already in the tree keeps its place and a new one follows in table order.
    for (int k = 0; k < node->childCount(); ++k)
        names << node->child(k)->text(0);
    for (const auto &loaded : LoadedStatics)
        names << QLatin1String(loaded.Name);
    names.removeDuplicates();
    for (const QString &name : names) {
        TQelItem *item = ItemOfObject(name);
        // Names that do not exist now, or whose group is another one, are left out.
        if (item && StaticGroup(name) == group)
            entries.append({ name, item });
    }
    return entries;
}

// Tree operations ----------------------------------------------------------------------

void ModernObjectTree::SetCurrentNode(QTreeWidgetItem *node)
{
    m_treeBusy = true;
    ObjectTree->setCurrentItem(node);
    m_treeBusy = false;
}

void ModernObjectTree::SelectRoot()
{
    SetCurrentNode(ObjectTree->topLevelItem(0));
}

void ModernObjectTree::SelectWithNode(const QString &name)
{
    // The selection changes first; "Window" has no node of its own and maps to the root.
    m_selection.ModernEditor_QELButtonClick(name);
    if (name == QLatin1String("Window"))
        SelectRoot();
    else
        ModernEditor_SetFocusTo(name, true, true, 0);
}

void ModernObjectTree::ModernEditor_SetFocusTo(const QString &componetName,
                                               bool all,
                                               bool isVisible,
                                               int current)
{
    // With all set, every group is searched; otherwise only group current. With isVisible false,
    // nothing is selected.
    for (int g = 0; g < GroupCount; ++g) {
        if (!all && g != current)
            continue;
        QTreeWidgetItem *group = Group(g);
        // The scan runs from the last child back, so with matches at 5 and 2 the node at 2 ends
        // current; a match in a later group overrides an earlier one.
        for (int k = group->childCount() - 1; k >= 0; --k) {
            if (group->child(k)->text(0) == componetName && isVisible)
                SetCurrentNode(group->child(k));
        }
    }
}

void ModernObjectTree::ObjectTree_UpdateLst(int index)
{
    if (!m_managers.Modern || index < 0 || index >= GroupCount)
        return;
    const QList<TEntry> entries = GroupEntries(index);
    QTreeWidgetItem *group = Group(index);
    // Nodes are renamed by position, up to the shorter of the two lists; SyncGroup calls this only
    // after ordering the nodes, so positions line up.
    for (int k = 0; k < entries.size() && k < group->childCount(); ++k)
        group->child(k)->setText(0, entries[k].Name);
}

void ModernObjectTree::ModernEditor_EnableHint(bool enable, const QString &text)
{
    // The flag stops ObjectHintChange from pushing a command for this programmatic text.
    m_hintBusy = true;
    ObjectHint->setText(text);
    m_hintBusy = false;
    ObjectHint->setEnabled(enable);
    ObjectHintLabel->setEnabled(enable);
}

// Following the skin --------------------------------------------------------------------

void ModernObjectTree::SyncGroup(int g, QTreeWidgetItem *current, int &removedGroup, int &removedAt)
{
    const QList<TEntry> entries = GroupEntries(g);
    QTreeWidgetItem *group = Group(g);
    // The first pass removes dead nodes from the bottom up, so indices below k stay valid while
    // children are taken out.
    for (int k = group->childCount() - 1; k >= 0; --k) {
        const TObjectNode *node = AsObjectNode(group->child(k));
        // A node lives only while its item exists and is among this group's entries; a node whose
        // object moved groups counts as dead here and is rebuilt in its new group.
        const bool alive = node && node->Item
            && std::any_of(entries.begin(), entries.end(), [node](const TEntry &e) {
                               return e.Item == node->Item;
                           });
        if (alive)
            continue;
        // The removed current node's place is recorded so SyncWithSkin can select a neighbour.
        if (group->child(k) == current) {
            removedGroup = g;
            removedAt = k;
        }
        delete group->takeChild(k);
    }
    for (int i = 0; i < entries.size(); ++i) {
        const TObjectNode *node = AsObjectNode(group->child(i));
        // Example: entries A, B, C and children B, A. At i = 0, A is found at 1 and moved to 0,
        // giving A, B; at i = 1 B is in place; at i = 2 no node exists, so a node for C is made.
        if (!node || node->Item != entries[i].Item) {
            const int from = ChildWithItem(group, entries[i].Item, i + 1);
            group->insertChild(i,
                               from >= 0 ? group->takeChild(from)
                                         : new TObjectNode(entries[i].Name,
                                                           entries[i].Item,
                                                           ObjectTreeIcon(GroupImage(g))));
        }
    }
    ObjectTree_UpdateLst(g);
    // Groups that have nodes are expanded; empty ones are left as they are.
    if (group->childCount() > 0)
        group->setExpanded(true);
}

bool ModernObjectTree::SyncWithSkin()
{
    if (!m_managers.Modern)
        return false;
    // The whole sync runs under m_treeBusy, so deleting or moving the current node does not
    // trigger ObjectTreeClick.
    m_treeBusy = true;
    QTreeWidgetItem *current = ObjectTree->currentItem();
    int removedGroup = -1;
    int removedAt = -1;
    for (int g = 0; g < GroupCount; ++g)
        SyncGroup(g, current, removedGroup, removedAt);
    m_treeBusy = false;
    SyncBoxes();
    m_marks->Schedule();
    // true only when the current node was removed and a neighbour was selected.
    if (removedGroup < 0)
        return false;
    SelectNeighbour(removedGroup, removedAt);
    return true;
}

void ModernObjectTree::SyncBoxes()
{
    m_boxBusy = true;
    for (QCheckBox *box : m_staticBoxes)
        box->setChecked(m_managers.Modern->ExistsObject(box->objectName().mid(9)));
    m_boxBusy = false;
}

void ModernObjectTree::SelectNeighbour(int group, int position)
{
    // The node before the one that went, else the group's new first node;
    // in an emptied group the window.
    QTreeWidgetItem *node = Group(group);
    if (node->childCount() == 0) {
        SelectWithNode(QStringLiteral("Window"));
        return;
    }
    // Example: a node removed at position 3 selects child 2, while one removed at 0 selects the
    // new child 0.
    QTreeWidgetItem *next = node->child(position > 0 ? position - 1 : 0);
    m_selection.ModernEditor_QELButtonClick(next->text(0));
    SetCurrentNode(next);
}

void ModernObjectTree::ShowLoadedSkin()
{
    // The loaded-skin groups replace every earlier entry before the sync places the static
    // objects.
    m_staticGroups.clear();
    for (const auto &loaded : LoadedStatics)
        m_staticGroups.insert(QLatin1String(loaded.Name), loaded.Group);
    SyncWithSkin();
}

void ModernObjectTree::Clear()
{
    m_treeBusy = true;
    // Only object nodes go; the root and the group nodes stay.
    for (int g = 0; g < GroupCount; ++g)
        qDeleteAll(Group(g)->takeChildren());
    m_treeBusy = false;
    m_staticGroups.clear();
    // Unticking under m_boxBusy keeps the handler from destroying anything.
    m_boxBusy = true;
    for (QCheckBox *box : m_staticBoxes)
        box->setChecked(false);
    m_boxBusy = false;
    SelectRoot();
    ObjectName->clear();
    ModernEditor_EnableHint(false, QString());
    m_marks->Schedule();
}

void ModernObjectTree::ShowSelection(const QString &name, int kind)
{
    ObjectName->setText(name);
    // Only frame buttons carry a hint; every other kind shows an empty, disabled field.
    if (kind == okFrameButton)
        ModernEditor_EnableHint(true, m_managers.Modern->GetBLof(name)->GetHint(name));
    else
        ModernEditor_EnableHint(false, QString());
}

void ModernObjectTree::RefreshSelection()
{
    const QString name = m_selection.CurrentName();
    if (m_selection.CurrentKind() != okFrameButton)
        return;
    const QString hint = m_managers.Modern->GetBLof(name)->GetHint(name);
    // Equal text is left alone: setText would move the cursor to the end while the user types.
    if (ObjectHint->text() == hint)
        return;
    m_hintBusy = true;
    ObjectHint->setText(hint);
    m_hintBusy = false;
}

// Handlers -------------------------------------------------------------------------------

void ModernObjectTree::CreateObject(int index, const QString &elementType)
{
    TModernSkinManager *manager = m_managers.Modern;
    // Only the command is pushed; the tree follows when it syncs with the skin.
    PushSkinCommand(manager->UndoStack(),
                    new TModernCreateObjectCommand(*manager, index, elementType));
}

void ModernObjectTree::DestroyObject(const QString &name)
{
    TModernSkinManager *manager = m_managers.Modern;
    PushSkinCommand(manager->UndoStack(), new TModernDestroyObjectCommand(*manager, name));
}

void ModernObjectTree::CheckBox_StatusBarBGClick(QCheckBox *sender)
{
    TModernSkinManager *manager = m_managers.Modern;
    // While a loaded skin ticks its boxes, or the tree follows the skin,
    // a box change creates and destroys nothing.
    if (m_state.Loading || m_boxBusy || !manager)
        return;
    // The flag stays set while the command runs, so box toggles this causes are ignored.
    m_boxBusy = true;
    const QString name = sender->objectName().mid(int(qstrlen("CheckBox_")));
    // When the object exists, the box was just unticked. Its node is made current first, so when
    // the node goes, SyncWithSkin picks a neighbour.
    if (manager->ExistsObject(name)) {
        SelectWithNode(name);
        DestroyObject(name);
    } else {
        // A box files its object in its own group.
        m_staticGroups.remove(name);
        CreateObject(sender->property("Tag").toInt(), QStringLiteral("sPush"));
    }
    m_boxBusy = false;
    // The boxes are set from what exists afterwards, so a command that changed nothing puts this
    // box back.
    SyncBoxes();
}

void ModernObjectTree::Dynamics_BTNCloseClick(QToolButton *sender)
{
    if (m_managers.Modern)
        CreateObject(sender->property("Tag").toInt(), QStringLiteral("sPush"));
}

void ModernObjectTree::Dynamics_BTNOnlineOfflineClick(QToolButton *sender)
{
    if (m_managers.Modern)
        CreateObject(sender->property("Tag").toInt(), QStringLiteral("sSwitch"));
}

void ModernObjectTree::Dynamics_UserButtonClick()
{
    if (m_managers.Modern)
        m_userButtonCreater->exec();
}

void ModernObjectTree::BTNCreateCLElementClick()
{
    if (m_managers.Modern)
        m_clElementCreater->exec();
}

void ModernObjectTree::DeleteObjectButtonClick()
{
    const QString name = ObjectName->text();
    // The window cannot be deleted, and an empty name means nothing is selected.
    if (!m_managers.Modern || name.isEmpty() || name == QLatin1String("Window"))
        return;
    // A static object goes through its box, as if the user unticked it.
    if (QCheckBox *box = BoxOf(name)) {
        // Unticking fires toggled, which runs the box handler that destroys the object; a box
        // already unticked does nothing.
        if (box->isChecked())
            box->setChecked(false);
        return;
    }
    DestroyObject(name);
}

void ModernObjectTree::ShowHideObjectButtonClick()
{
    TQelItem *item = m_selection.CurrentItem();
    TModernSkinManager *manager = m_managers.Modern;
    if (!item || !manager)
        return;
    // Only the preview changes; the skin keeps its objects as they are.
    if (qobject_cast<TQelButton *>(item) && item->Name().contains(QLatin1String("ToolBarButton"))) {
        if (TToolBarButtons *toolBar = manager->ToolBarButtons()) {
            const bool visible = !toolBar->Visible();
            toolBar->SetVisible(visible);
            for (TModernHardObject *button : toolBar->Elements())
                button->Element()->SetVisible(visible);
            manager->ChangeCLFreeSpace();
        }
        return;
    }
    item->SetVisible(!item->Visible());
}

void ModernObjectTree::ObjectHintChange()
{
    TModernSkinManager *manager = m_managers.Modern;
    // Code-made text, a busy selection, no manager, or an object that is not a frame button pushes
    // nothing.
    if (m_hintBusy || m_selection.SelectionBusy() || !manager
        || m_selection.CurrentKind() != okFrameButton)
        return;
    PushSkinCommand(manager->UndoStack(),
                    NewModernHintCommand(
                        *manager, m_selection.CurrentName(), ObjectHint->text(), m_state.EditRun));
}

void ModernObjectTree::InfoButton1Click()
{
    QelDlg(MsgHelp, MsgCurrentElement, mtInformation);
}

void ModernObjectTree::InfoButton2Click()
{
    QelDlg(MsgHelp, MsgHintShownInMiranda, mtInformation);
}

void ModernObjectTree::ObjectTreeClick()
{
    const QTreeWidgetItem *node = ObjectTree->currentItem();
    const QTreeWidgetItem *root = ObjectTree->topLevelItem(0);
    if (!node)
        return;
    // The root selects "Window"; any other node whose text equals the root's is ignored.
    if (node == root)
        m_selection.ModernEditor_QELButtonClick(QStringLiteral("Window"));
    else if (node->text(0) != root->text(0))
        m_selection.ModernEditor_QELButtonClick(node->text(0));
}

void ModernObjectTree::ObjectTreeMouseDown(const QPoint &pos)
{
    QTreeWidgetItem *node = ObjectTree->itemAt(pos);
    if (!node)
        return;
    // Under m_treeBusy this only moves the current node; the selection changes below, once the
    // node is known to be an object.
    SetCurrentNode(node);
    // A group node is selected but offers no menu.
    for (int g = 0; g < GroupCount; ++g) {
        // Group nodes are recognized by text, so an object named like a group text also gets no
        // menu.
        if (node->text(0) == Group(g)->text(0))
            return;
    }
    ObjectTreeClick();
    // The position is in viewport coordinates, so it is mapped from the viewport, not the tree.
    ObjectTreeMenu->popup(ObjectTree->viewport()->mapToGlobal(pos));
}
