#pragma once

#include "WizardState.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class QFrame;
class QGroupBox;
class QSpinBox;
class QWidget;
class TClickLabel;
struct TTipperStruct;

// The tooltip page's graphics group: the two picture slots, `Picture7` in
// frame `Select7` (the sidebar) and `Picture8` in frame `Select8` (the
// background), and the opacity box beside them. A first click on a slot
// highlights it; a click on the highlighted slot opens the stretch dialog
// for its picture through OpenStretch.
class TTipperPicturesPanel : public QObject
{
    Q_OBJECT
public:
    // Opens the stretch dialog on "TipperSidebar" or "TipperBackground".
    using TStretchOpener = std::function<void(const QString &target)>;

    // `alphaBox` (owned by the layout panel) is shown in the group.
    TTipperPicturesPanel(TSkinManagers &managers, QWidget *page, QSpinBox *alphaBox);

    QGroupBox *Group() const { return m_group; }
    void SetStretchOpener(TStretchOpener opener) { m_openStretch = std::move(opener); }

    // The highlighted slot's frame name ("Select7", "Select8"), empty when none.
    QString HighlightedSlot() const { return m_highlighted; }
    void ClearHighlight();

    // The one click handler of both pictures.
    void Picture7Click(TClickLabel *sender);
    // Shows a slot's image from the work folder in a page picture (empty
    // when the slot names no file that exists there).
    void Tipper_FillPics(TClickLabel *picture, const TTipperStruct &slot);

    // Shows both slots' pictures from the skin again (those whose file
    // changed, or all after ForgetShown: a new or newly loaded skin).
    void RefreshFromSkin();
    void ForgetShown();

private:
    TClickLabel *PictureSlot(const char *name, const char *frameName, int tag);
    void Highlight(const QString &slot);

    // What a picture shows, so that it is read again only when that changes.
    struct TShownPicture
    {
        QString FileName;
        QDateTime Modified;
        bool Valid = false;
    };

    TSkinManagers &m_managers;
    TStretchOpener m_openStretch;
    TShownPicture m_shown[2]; // sidebar, background
    QString m_highlighted;

    QGroupBox *m_group = nullptr;
    QFrame *Select7 = nullptr;
    QFrame *Select8 = nullptr;
    TClickLabel *Picture7 = nullptr;
    TClickLabel *Picture8 = nullptr;
};
