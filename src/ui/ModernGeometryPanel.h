#pragma once

#include "WizardState.h"

#include "contactlist/ModernSkinCommands.h"

#include <QObject>
#include <array>

class ModernSelection;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;
class TLangFile;
class TQelItem;

// Where a frame button sits and how it is bound to the window's edges, and
// the four margins of the contact list inside the preview window: the
// position and size spins, the binding list with the service flag, the row
// information, the margin spins with the four red guides over the preview,
// the grid box, the help buttons and the calculator button.
//
// Every change goes to the skin's undo stack; a guide drag and a frame-button
// drag are one command each, a run of spin steps (or arrow keys) one merged
// command.
class ModernGeometryPanel : public QObject
{
    Q_OBJECT
public:
    // Widgets on `page`; the guides on `desktop`, the preview panel.
    ModernGeometryPanel(TSkinManagers &managers,
                        TWizardState &state,
                        ModernSelection &selection,
                        QWidget *page,
                        QWidget *desktop);

    QWidget *PositionGroup() const;
    QWidget *BindingGroup() const;
    // Shown instead of the binding group for row elements.
    QWidget *InformationGroup() const;
    QWidget *CLSpaceGroup() const;
    // The graphics group's three help buttons, in a column.
    QWidget *GraphicsHelp() const { return m_graphicsHelp; }

    void ModernEditor_EnableSpins(bool value, bool parms);
    // Fills the controls for a new selection.
    void ShowSelection(int kind);
    // Sets the controls to the skin's values where they differ (after an
    // edit, an undo or a redo of the selected object or the margins).
    void RefreshSelection();
    // The margin spins (and guides) from the skin, or back to a new skin's
    // 20, 5, 5, 5; neither is an edit.
    void ShowMargins();
    void ResetMargins();
    // The guides stand above the preview.
    void RaiseGuides();
    // Moves the selected frame button through the position spins.
    void MoveSelectedBy(int dx, int dy);
    // Translates the binding list.
    void RetranslateLists(const TLangFile &lang);

    // Guides are easier to take than their two pixels: a press within
    // `tolerance` pixels of a shown guide (a point of the preview panel)
    // takes it. The index of that guide (the nearest), or -1.
    int GuideNear(const QPoint &point, int tolerance) const;
    // The resize cursor of a guide.
    static Qt::CursorShape GuideCursor(int guide);
    // A drag of guide `guide` with the pointer at `point` (the preview
    // panel's coordinates), as if it were pressed on the guide itself.
    void PressGuide(int guide, const QPoint &point);
    void DragGuide(int guide, const QPoint &point);
    void ReleaseGuide(int guide);

    // Handlers.
    void LeftPosChange();
    void BindingSelectorChange();
    void TopFreeSpaceChange();
    void LeftFreeSpaceChange();
    void RightFreeSpaceChange();
    void BottomFreeSpaceChange();
    void ShowGridClick();
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton3Click();
    void sSpeedButton4Click();
    void sSpeedButton5Click();
    void sSpeedButton6Click();

protected:
    // The guide pictures' mouse events.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The four guides: Panel1 (left), Panel4 (right), Panel6 (top), Panel7 (bottom).
    enum TGuideIndex { LeftGuide, RightGuide, TopGuide, BottomGuide, GuideCount };
    struct TGuide
    {
        QWidget *Panel = nullptr;
        QWidget *Picture = nullptr;
        TModernMargin Margin;
    };

    void BuildPositionGroup(QWidget *page);
    void BuildBindingGroup(QWidget *page);
    void BuildCLSpaceGroup(QWidget *page);
    void BuildGuides(QWidget *desktop);
    void BuildGraphicsHelp(QWidget *page);
    QSpinBox *PositionSpin(const char *name);
    void ShowValues(int kind);
    void ShowInformation();
    void ApplyMargin(TModernMargin margin, int value);
    int MarginValue(TModernMargin margin) const;
    void GuideMouseDown(TGuideIndex guide, Qt::MouseButton button, const QPoint &pos);
    void GuideMouseMove(TGuideIndex guide, const QPoint &pos);
    void GuideMouseUp(TGuideIndex guide);
    TModernSkinManager *Manager() const { return m_managers.Modern; }

    TSkinManagers &m_managers;
    TWizardState &m_state;
    ModernSelection &m_selection;
    // True while the panel itself sets its controls from the skin.
    bool m_filling = false;
    bool m_guideDragging = false;
    int m_guideDragStart = 0; // the margin when the guide drag began
    int m_dragOriginX = 0;
    int m_dragOriginY = 0;

    QGroupBox *PosAndDimGroupBox = nullptr;
    QSpinBox *LeftPos = nullptr;
    QSpinBox *TopPos = nullptr;
    QSpinBox *WidthSize = nullptr;
    QSpinBox *HeightSize = nullptr;
    QToolButton *sSpeedButton2 = nullptr;
    QGroupBox *BindingGroupBox = nullptr;
    QComboBox *BindingSelector = nullptr;
    QCheckBox *MenuStyleCheckBox = nullptr;
    QGroupBox *ObjectInformation = nullptr;
    QLabel *ObjectInformationText = nullptr;
    QGroupBox *CLSpaceGroupBox = nullptr;
    QSpinBox *TopFreeSpace = nullptr;
    QSpinBox *LeftFreeSpace = nullptr;
    QSpinBox *RightFreeSpace = nullptr;
    QSpinBox *BottomFreeSpace = nullptr;
    QCheckBox *ShowGrid = nullptr;
    QWidget *m_graphicsHelp = nullptr;
    std::array<TGuide, GuideCount> m_guides {};
};
