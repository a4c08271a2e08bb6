#pragma once

#include "WizardState.h"

#include <QWidget>

class ModernGeometryPanel;
class ModernGraphicsSlots;
class ModernObjectTree;
class ModernSelection;
class QTreeWidget;
class TLangFile;
class TPreviewSwitch;
class TDesignDrag;
class TSelectionFrame;
class TQelItem;
class TStrechForm;
class TWorkFolderWatcher;

// The contact-list editor page ("DevPage"): the preview panel `Desktop` that
// shows the contact-list manager's scene, and the panels around it that
// share one selection: the object tree with the static elements and the
// add-object bar (ModernObjectTree), and the geometry, binding and margins
// (ModernGeometryPanel), and the six graphics slots with their information
// (ModernGraphicsSlots). The page places the panels, hands the preview's
// mouse and keys to them, and has them read the skin again whenever the
// skin's undo stack changes or an image of the work folder changes on disk.
class TModernEditorPage : public QWidget
{
    Q_OBJECT
public:
    TModernEditorPage(TWizardState &state, TSkinManagers &managers, QWidget *parent = nullptr);

    // The panel the contact-list manager draws its preview into (230 x 460).
    QWidget *Desktop() const { return m_desktop; }
    ModernSelection &Selection() const { return *m_selection; }
    ModernObjectTree &Tree() const { return *m_tree; }
    ModernGeometryPanel &Geometry() const { return *m_geometry; }
    ModernGraphicsSlots &GraphicsSlots() const { return *m_slots; }
    TPreviewSwitch &PreviewSwitch() const { return *m_previewSwitch; }
    // The stretch dialog that the graphics slots open.
    void SetStrechForm(TStrechForm *form);
    QTreeWidget *ObjectTree() const;
    TQelItem *CurrentItem() const;

    // Wires the new contact-list manager's preview to the page and follows
    // its undo stack.
    void AttachManager();

    // Puts a freshly loaded skin into the page: the margins, the tree, the
    // check boxes of the objects it has, and "Window" selected.
    void ShowLoadedSkin();
    // Takes the skin apart back to the empty default skin: the window loses
    // its graphic, every static object, row element and frame button is
    // destroyed, the tree is emptied and the margins are 5, 20, 5, 5. Not an
    // edit: the caller clears the undo stack.
    void DiscardSkin();
    // Translates what the language keys do not reach by object name.
    void RetranslateLists(const TLangFile &lang);

    // The preview's mouse: a click on a single-state or three-state object,
    // on the rows picture of the contact list, or on a frame button.
    void ObjectMouseDown(TQelItem *sender);
    void BTNMouseDown(TQelItem *sender);

protected:
    // The arrow keys on the focused preview.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StackIndexChanged(int index);
    // The panels read the skin again; `subject` is the object the command
    // that ran wants shown (empty: keep the selection while it exists).
    void RefreshFromSkin(const QString &subject);
    void ShowSelection(const QString &name, int kind);
    // Watches the work folder's files that the skin names.
    void WatchSkinFiles();
    // Images changed on disk: the preview and the slots draw them again.
    void ImagesChanged();

    TWizardState &m_state;
    TSkinManagers &m_managers;
    ModernSelection *m_selection = nullptr;
    ModernObjectTree *m_tree = nullptr;
    ModernGeometryPanel *m_geometry = nullptr;
    ModernGraphicsSlots *m_slots = nullptr;
    TWorkFolderWatcher *m_watcher = nullptr;
    QWidget *m_desktop = nullptr;
    TSelectionFrame *m_frame = nullptr;
    TPreviewSwitch *m_previewSwitch = nullptr;
    TDesignDrag *m_drag = nullptr;
    int m_lastIndex = 0;
    int m_lastCount = 0;
};
