#pragma once

#include "WizardState.h"

#include <QColor>
#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class QToolButton;
class QWidget;
struct TTipperFont;

// The tooltip page's fonts: the font-slot list `TipperFontCaser` (the four
// font slots and, last, the divider colour) and the controls of the slot it
// selects: the colour panel `TipperColor`, the family list `sFontComboBox1`,
// the size box `sSpinEdit1` and the three effects. Every change of a control
// writes the whole slot (TipperUpdateParametrs) as one command on the
// tooltip skin's undo stack; RefreshFromSkin fills the controls from the
// skin again.
//
// A family the skin names that this machine does not have is shown as an
// entry of its own at the top of the family list, so that the slot keeps it
// until the user picks another family.
class TTipperFontPanel : public QObject
{
    Q_OBJECT
public:
    // The entry of the font-slot list that edits the divider colour.
    static constexpr int DividerEntry = 4;

    TTipperFontPanel(TWizardState &state, TSkinManagers &managers, QWidget *page);

    QGroupBox *Group() const { return m_group; }
    // Selects an entry of the font-slot list (and shows that slot).
    void SelectSlot(int entry);

    // The font-slot list's change: fills the controls from the selected slot
    // without writing anything back.
    void TipperFontCaserChange();
    // Writes the controls into the selected slot.
    void TipperUpdateParametrs();
    // The colour panel's click: the colour dialog, then TipperUpdateParametrs
    // whether the user confirmed it or not.
    void TipperColorClick();

    void RefreshFromSkin() { TipperFontCaserChange(); }

    // True while the controls are being filled from the skin.
    bool TipperRefreshGuard() const { return m_guard; }

private:
    void ShowFont(const TTipperFont &font);
    void ShowFamily(const QString &family);
    void ShowColor(const QString &colorText);
    void SetPanelColor(const QColor &color);
    void SetFontControlsEnabled(bool enabled);
    void ControlChange();

    TWizardState &m_state;
    TSkinManagers &m_managers;
    bool m_guard = false;
    QColor m_color = Qt::black;

    QGroupBox *m_group = nullptr;
    QComboBox *TipperFontCaser = nullptr;
    QToolButton *TipperColor = nullptr;
    QComboBox *sFontComboBox1 = nullptr;
    QSpinBox *sSpinEdit1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QCheckBox *sCheckBox3 = nullptr;
};
