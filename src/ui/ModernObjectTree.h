#pragma once

#include "WizardState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <memory>

class ModernSelection;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QToolBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCLElementCreaterForm;
class TPicturelessMarks;
class TQelItem;
class TUserButtonCreaterForm;

// The objects of the contact-list skin on the editor page: the object tree
// with its 17 groups, the fifteen static-element check boxes, the bar of
// buttons that add frame buttons, and the object editor group (the selected
// object's name, show/hide, delete, hint and the help buttons).
//
// Every change goes to the skin's undo stack as a command; the tree and the
// boxes then follow the skin (SyncWithSkin), whether the change was made
// here, undone or redone.
class ModernObjectTree : public QObject
{
    Q_OBJECT
public:
    static constexpr int GroupCount = 17;
    // Tree groups of the panel-like objects, of the contact-list objects and
    // of the row elements.
    static constexpr int PanelsGroup = 14;
    static constexpr int CLUnitsGroup = 15;
    static constexpr int RowsGroup = 16;

    // The widgets are made on `page`, which places the three blocks.
    ModernObjectTree(TSkinManagers &managers,
                     TWizardState &state,
                     ModernSelection &selection,
                     QWidget *page);
    ~ModernObjectTree() override;

    QWidget *AddObjectBar() const { return m_addObjectBar; }
    // Shrinks the type of static-element captions that would not fit the
    // column (after building and after a language change).
    void FitStaticCaptions();
    QWidget *StaticUnits() const;
    QWidget *ObjectEditor() const;
    QTreeWidget *Tree() const { return ObjectTree; }
    // The two creators of the add-object bar's last buttons.
    TUserButtonCreaterForm *UserButtonCreater() const { return m_userButtonCreater.get(); }
    TCLElementCreaterForm *CLElementCreater() const { return m_clElementCreater.get(); }

    // Selects an object and its tree node ("Window": the root).
    void SelectWithNode(const QString &name);
    void SelectRoot();

    // The designed tree operations.
    void
    ModernEditor_SetFocusTo(const QString &componetName, bool all, bool isVisible, int current);
    void ObjectTree_UpdateLst(int index);
    void ModernEditor_EnableHint(bool enable, const QString &text);

    // Handlers.
    void CheckBox_StatusBarBGClick(QCheckBox *sender);
    void Dynamics_BTNCloseClick(QToolButton *sender);
    void Dynamics_BTNOnlineOfflineClick(QToolButton *sender);
    // The creators, shown modally.
    void Dynamics_UserButtonClick();
    void BTNCreateCLElementClick();
    void ShowHideObjectButtonClick();
    void DeleteObjectButtonClick();
    void ObjectHintChange();
    void InfoButton1Click();
    void InfoButton2Click();
    void ObjectTreeClick();
    void ObjectTreeMouseDown(const QPoint &pos);

    // A loaded skin: its objects' nodes (its view-mode objects among the
    // panels) and ticked boxes.
    void ShowLoadedSkin();
    // Empties every group and unticks every box; the skin is not touched.
    void Clear();
    // Follows the skin: nodes of objects that went are removed, nodes of
    // objects that came are added (frame buttons and rows in their skin
    // order), renumbered nodes take their new names, each box is ticked
    // exactly when its object exists. When the selected object's node went,
    // its neighbour is selected (the node before it, else the group's first,
    // else the window) and true is returned.
    bool SyncWithSkin();
    // Puts the selection's name and hint into the object editor; `reset`
    // also when they are unchanged (a new selection).
    void ShowSelection(const QString &name, int kind);
    void RefreshSelection();

private:
    struct TEntry
    {
        QString Name;
        TQelItem *Item;
    };

    void BuildTree(QWidget *parent);
    void BuildStaticUnits(QWidget *page);
    void BuildAddObjectBar(QWidget *page);
    void BuildObjectEditor(QWidget *page);
    QCheckBox *StaticBox(int index, QWidget *parent);
    QTreeWidgetItem *Group(int i) const;
    QCheckBox *BoxOf(const QString &objectName) const;
    TQelItem *ItemOfObject(const QString &name) const;
    int StaticGroup(const QString &name) const;
    QList<TEntry> GroupEntries(int group) const;
    void SyncGroup(int group, QTreeWidgetItem *current, int &removedGroup, int &removedAt);
    void SyncBoxes();
    void SelectNeighbour(int group, int position);
    void SetCurrentNode(QTreeWidgetItem *node);
    void CreateObject(int index, const QString &elementType);
    void DestroyObject(const QString &name);

    TSkinManagers &m_managers;
    TWizardState &m_state;
    ModernSelection &m_selection;
    // The group each static object's node is in, where it differs from its
    // box's group (a loaded skin files its view-mode objects with the panels).
    QHash<QString, int> m_staticGroups;
    bool m_boxBusy = false;
    bool m_treeBusy = false;
    bool m_hintBusy = false;

    QWidget *m_addObjectBar = nullptr;
    std::unique_ptr<TUserButtonCreaterForm> m_userButtonCreater;
    std::unique_ptr<TCLElementCreaterForm> m_clElementCreater;
    QToolBox *acScrollPanel1 = nullptr;
    QList<QCheckBox *> m_staticBoxes;
    QGroupBox *ObjectEditorGroupBox = nullptr;
    QLabel *ObjectName = nullptr;
    QToolButton *ShowHideObjectButton = nullptr;
    QToolButton *DeleteObjectButton = nullptr;
    QLabel *ObjectHintLabel = nullptr;
    QLineEdit *ObjectHint = nullptr;
    QTreeWidget *ObjectTree = nullptr;
    QMenu *ObjectTreeMenu = nullptr;
    // Objects that a save would leave out for want of a picture.
    TPicturelessMarks *m_marks = nullptr;
};
