#pragma once

#include "WizardState.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QSpinBox;
class TClickLabel;
struct TTipperStruct;

// The tooltip editor page ("TipperDev"): the preview panel `TipperWorkSpace`
// that shows the tooltip manager's preview, the paddings, indents and
// opacity that write through to the manager, the two picture slots and the
// font-slot list.
class TTipperEditorPage : public QWidget
{
    Q_OBJECT
public:
    TTipperEditorPage(TSkinManagers &managers, QWidget *parent = nullptr);

    // The panel the tooltip manager draws its preview into (400 x 250).
    QWidget *TipperWorkSpace() const { return m_workSpace; }

    // Shows a freshly loaded skin: the spin boxes (each writes its value
    // back, which changes nothing) and the two picture slots.
    void ShowLoadedSkin();
    // The controls of a new skin: paddings and indents 0, sidebar width 40,
    // opacity 100, empty pictures, the first font slot.
    void ResetControls();

    // Shows a slot's image from the work folder in a page picture.
    void Tipper_FillPics(TClickLabel *picture, const TTipperStruct &slot);

    void sSpinEdit2Change();
    void sSpinEdit3Change();
    void sSpinEdit4Change();
    void sSpinEdit5Change();
    void sSpinEdit6Change();
    void sSpinEdit7Change();
    void sSpinEdit8Change();
    void sSpinEdit9Change();
    void sSpinEdit10Change();

private:
    QGroupBox *BuildIndentsGroup();
    QGroupBox *BuildAvatarGroup();
    QGroupBox *BuildGraphicsGroup();
    QGroupBox *BuildFontGroup();
    QSpinBox *
    Spin(const QString &name, int maximum, int value, void (TTipperEditorPage::*handler)());
    TClickLabel *
    PictureSlot(const QString &name, const QString &frameName, QWidget *parent, QWidget **frame);

    TSkinManagers &m_managers;

    QWidget *m_workSpace = nullptr;
    QSpinBox *sSpinEdit2 = nullptr;
    QSpinBox *sSpinEdit3 = nullptr;
    QSpinBox *sSpinEdit4 = nullptr;
    QSpinBox *sSpinEdit5 = nullptr;
    QSpinBox *sSpinEdit6 = nullptr;
    QSpinBox *sSpinEdit7 = nullptr;
    QSpinBox *sSpinEdit8 = nullptr;
    QSpinBox *sSpinEdit9 = nullptr;
    QSpinBox *sSpinEdit10 = nullptr;
    TClickLabel *Picture7 = nullptr;
    TClickLabel *Picture8 = nullptr;
    QComboBox *TipperFontCaser = nullptr;
};
