#pragma once

#include "WizardState.h"

#include "contactlist/Parametrs.h"

#include <QObject>
#include <array>
#include <functional>

class ModernSelection;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QWidget;
class TClickLabel;
class TStrechForm;

// The six graphics slots of the contact-list editor page and the
// information panel under them. Slot k (1 to 6) shows the graphics of state
// k of the selected object (the selection's SlotParametrs) as a small
// picture `Picture`k in the frame `Select`k.
//
// A click on a slot makes it the active one and shows its record in the
// information panel; a click on the active slot opens the stretch dialog on
// that state, whose Apply is one command on the skin's undo stack. The right
// button on the active slot opens its menu: size the frame button to the
// picture, open the picture in the graphic editor, or reset the state (one
// command; the file is marked for removal at the save when no other state
// names it).
class ModernGraphicsSlots : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 6;
    // Starts the graphic editor on an image: (editor program, image path).
    using TEditorLauncher = std::function<bool(const QString &, const QString &)>;

    ModernGraphicsSlots(TSkinManagers &managers,
                        TWizardState &state,
                        ModernSelection &selection,
                        QWidget *page);

    // The group "Графика:" with the six slots, and "Информация:".
    QWidget *DrawingGroup() const;
    QWidget *InformationGroup() const;

    // The dialog the second click opens (created by the main window).
    void SetStrechForm(TStrechForm *form) { m_strechForm = form; }
    // Replaces the way the graphic editor is started (tests).
    void SetEditorLauncher(TEditorLauncher launcher) { m_launchEditor = std::move(launcher); }

    // The active slot (1 to 6).
    int ActiveSlot() const { return m_active; }
    TClickLabel *Picture(int k) const { return m_slots.at(k - 1).Picture; }
    QMenu *PopupMenu(int k) const { return m_slots.at(k - 1).Menu; }

    // Draws a record into a slot picture: a solid square of its colour and
    // alpha, or its picture (the fragment of it for a fragment state); a
    // picture that is missing leaves the slot empty.
    void ModernEditor_FillPics(TClickLabel *Img, const TParametrs &Parametrs);
    // Shows a record in the information panel.
    void ModernEditor_ShowInfoOf(const TParametrs &Element);
    // Reads the selected object's states again and redraws the slots,
    // keeping the active one (after an edit, an undo or a redo).
    void RefreshSelection();
    // Shows the active slot's information again in the new language.
    void Retranslate();
    // Draws the six slots again from their records (their files changed).
    void RedrawPictures();

    // Handlers, named after the controls of slot k.
    void PictureClick(int k);
    void PictureMouseDown(int k, Qt::MouseButton button);
    void N5Click(int k); // proportional size
    void EditClick(int k); // N1Click, MenuItem1Click, ... MenuItem9Click
    void N2Click(int k); // reset

protected:
    // The pictures' right button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TSlot
    {
        QFrame *Select = nullptr;
        TClickLabel *Picture = nullptr;
        QMenu *Menu = nullptr;
        QAction *Proportional = nullptr;
        QAction *Edit = nullptr;
        QAction *Reset = nullptr;
    };

    void BuildDrawingGroup(QWidget *page);
    void BuildInformationGroup(QWidget *page);
    void BuildMenu(int k);
    // Gives the frames their look: the active one filled, the others framed.
    void ShowActive(int k);
    // Shows the selection's slots: counts, pictures, slot 1 active.
    void ShowSelection();
    void ShowPanels(int count);
    void ShowProportionalItems();
    void OpenStrechForm(int k);
    TModernSkinManager *Manager() const { return m_managers.Modern; }

    TSkinManagers &m_managers;
    TWizardState &m_state;
    ModernSelection &m_selection;
    TStrechForm *m_strechForm = nullptr;
    TEditorLauncher m_launchEditor;
    int m_active = 1;

    QGroupBox *DrawingGroupBox = nullptr;
    std::array<TSlot, SlotCount> m_slots {};
    QGroupBox *InformationGroupBox = nullptr;
    QLabel *GraphTypeLabel = nullptr;
    QLabel *StretchMethodLabel = nullptr;
    QLabel *AlphaLabel = nullptr;
    QLabel *SolidColor = nullptr;
    QGroupBox *SpacesGroupBox = nullptr;
    QLabel *StrechLeftLabel = nullptr;
    QLabel *StrechTopLabel = nullptr;
    QLabel *StrechRightLabel = nullptr;
    QLabel *StrechBottomLabel = nullptr;
};
