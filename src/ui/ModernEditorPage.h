#pragma once

#include "WizardState.h"
#include "core/QelItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolBox;
class QTreeWidget;
class QTreeWidgetItem;

// The contact-list editor page ("DevPage"): the preview panel `Desktop` that
// shows the contact-list manager's scene, the object tree, the static-element
// check boxes and the four margins of the contact list.
class TModernEditorPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int GroupCount = 17;
    // Tree groups of the panel-like objects, of the contact-list objects and
    // of the row elements.
    static constexpr int PanelsGroup = 14;
    static constexpr int CLUnitsGroup = 15;
    static constexpr int RowsGroup = 16;

    TModernEditorPage(TWizardState &state, TSkinManagers &managers, QWidget *parent = nullptr);

    // The panel the contact-list manager draws its preview into (230 x 460).
    QWidget *Desktop() const { return m_desktop; }
    QTreeWidget *ObjectTree() const { return m_objectTree; }
    TQelItem *CurrentItem() const { return m_currentItem; }

    // Puts a freshly loaded skin into the page: the margins, the tree, the
    // check boxes of the objects it has, and "Window" selected.
    void ShowLoadedSkin();
    // Takes the skin apart back to the empty default skin: the window loses
    // its graphic, every static object, row element and frame button is
    // destroyed, the tree is emptied and the margins are 5, 20, 5, 5.
    void DiscardSkin();

    // Selects the object whose preview item bears `name`.
    void ModernEditor_QELButtonClick(const QString &name);
    // Adds a node `name` as the last child of tree group `i`.
    void ModernEditor_ObjectTreeAdd(const QString &name, int i);
    // Selects the tree node that bears `componetName` (in every group when
    // `all`, else in group `current`).
    void
    ModernEditor_SetFocusTo(const QString &componetName, bool all, bool isVisible, int current);
    // Removes the node `name` and selects a neighbour.
    void ObjectTree_DeleteObject(const QString &name);
    // Renames the nodes of a group after the manager renumbered its objects.
    void ObjectTree_UpdateLst(int index);
    // The shared click handler of the fifteen static-element check boxes.
    void CheckBox_StatusBarBGClick(QCheckBox *sender);

    // A click in the preview on a single-state or three-state object, on the
    // rows picture of the contact list, or on a frame button.
    void ObjectMouseDown(TQelItem *sender);
    void BTNMouseDown(TQelItem *sender);

    void TopFreeSpaceChange();
    void LeftFreeSpaceChange();
    void RightFreeSpaceChange();
    void BottomFreeSpaceChange();

private:
    QWidget *BuildStaticUnits();
    QGroupBox *BuildCLSpaceGroup();
    QGroupBox *BuildObjectEditorGroup();
    QCheckBox *StaticBox(int index, QWidget *parent);
    QSpinBox *
    MarginSpin(const QString &name, int maximum, int value, void (TModernEditorPage::*handler)());
    void SelectRoot();
    void SelectWithNode(const QString &name);
    QTreeWidgetItem *Group(int i) const;
    QCheckBox *BoxOf(const QString &objectName) const;
    TModernSkinManager *Manager() const { return m_managers.Modern; }

    TWizardState &m_state;
    TSkinManagers &m_managers;
    QPointer<TQelItem> m_currentItem;
    bool m_boxBusy = false;

    QWidget *m_desktop = nullptr;
    QToolBox *acScrollPanel1 = nullptr;
    QTreeWidget *m_objectTree = nullptr;
    QGroupBox *ObjectEditorGroupBox = nullptr;
    QLabel *ObjectNameLabel = nullptr;
    QLabel *ObjectName = nullptr;
    QList<QCheckBox *> m_staticBoxes;
    QSpinBox *TopFreeSpace = nullptr;
    QSpinBox *LeftFreeSpace = nullptr;
    QSpinBox *RightFreeSpace = nullptr;
    QSpinBox *BottomFreeSpace = nullptr;
};
