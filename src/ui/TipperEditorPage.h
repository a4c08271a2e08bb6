#pragma once

#include "WizardState.h"

#include <QWidget>
#include <functional>

class TTipperFontPanel;
class TTipperLayoutPanel;
class TTipperPicturesPanel;

// The tooltip editor page ("TipperDev"): the preview panel `TipperWorkSpace`
// that shows the tooltip manager's preview, and the panels around it: the
// paddings, indents and opacity (TTipperLayoutPanel), the two picture slots
// (TTipperPicturesPanel) and the fonts with the divider colour
// (TTipperFontPanel). Every edit is a command on the tooltip skin's undo
// stack; the page has the panels read the skin again whenever that stack
// changes.
class TTipperEditorPage : public QWidget
{
    Q_OBJECT
public:
    TTipperEditorPage(TWizardState &state, TSkinManagers &managers, QWidget *parent = nullptr);

    // The panel the tooltip manager draws its preview into (400 x 250).
    QWidget *TipperWorkSpace() const { return m_workSpace; }
    TTipperLayoutPanel &Layout() const { return *m_layout; }
    TTipperFontPanel &Fonts() const { return *m_fonts; }
    TTipperPicturesPanel &Pictures() const { return *m_pictures; }

    // Follows a new tooltip manager: its undo stack, and its values shown in
    // every control.
    void AttachManager();
    // Shows a freshly loaded skin: every value, the title font in the font
    // controls, the two pictures.
    void ShowLoadedSkin();
    // A fresh skin: the first font slot, no slot highlighted, the skin's
    // values in every control.
    void ResetControls();
    // Every panel reads the skin again.
    void RefreshFromSkin();

    // How the second click on a picture slot opens the stretch dialog
    // ("TipperSidebar" or "TipperBackground").
    void SetStretchOpener(std::function<void(const QString &target)> opener);

private:
    TSkinManagers &m_managers;
    QWidget *m_workSpace = nullptr;
    TTipperLayoutPanel *m_layout = nullptr;
    TTipperFontPanel *m_fonts = nullptr;
    TTipperPicturesPanel *m_pictures = nullptr;
};
