/*
 * Builds the tooltip page's graphics group: two 50×50 frames for the sidebar and background
 * pictures, with the opacity box taken from the layout panel. Both pictures share one click
 * handler. It rebuilds the frame name from the label's Tag and compares it with m_highlighted. The
 * first click highlights a slot, and a second click on the same slot asks the stretch opener for
 * that picture. RefreshFromSkin reloads a picture from disk only when its file name or
 * modification time differs from the m_shown record. ForgetShown clears those records so the next
 * refresh reloads both pictures.
 */
#include "TipperPicturesPanel.h"

#include "ClickLabel.h"
#include "NamedControls.h"

#include "core/QelImage.h"
#include "tooltip/TypperSkinManager.h"

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TTipperPicturesPanel::TTipperPicturesPanel(TSkinManagers &managers,
                                           QWidget *page,
                                           QSpinBox *alphaBox)
    : QObject(page)
    , m_managers(managers)
{
    m_group = new QGroupBox(QStringLiteral("Графика"), page);
    m_group->setObjectName(QStringLiteral("TipperGraphics"));
    Picture7 = PictureSlot("Picture7", "Select7", 7);
    // PictureSlot parents each label to its frame, which makes this cast of parentWidget valid.
    Select7 = static_cast<QFrame *>(Picture7->parentWidget());
    Picture8 = PictureSlot("Picture8", "Select8", 8);
    Select8 = static_cast<QFrame *>(Picture8->parentWidget());
    // The box is reparented into this group so it sits in the column beside the slots.
    alphaBox->setParent(m_group);

    auto slotColumn = [this](QWidget *select, const char *name, const char *caption) {
        auto *column = new QVBoxLayout;
        column->addWidget(select, 0, Qt::AlignHCenter);
        column->addWidget(
            NamedLabel(m_group, QLatin1String(name), QLatin1String(caption)), 0, Qt::AlignHCenter);
        return column;
    };
    auto *alpha = new QVBoxLayout;
    alpha->addWidget(
        NamedLabel(m_group, QStringLiteral("TipperAlphaLabel"), QStringLiteral("Alpha:")));
    alpha->addWidget(alphaBox);
    alpha->addStretch();
    auto *layout = new QHBoxLayout(m_group);
    layout->addLayout(slotColumn(Select7, "TipperSidebarLabel", "Sidebar"));
    layout->addLayout(slotColumn(Select8, "TipperBackgroundLabel", "Background"));
    layout->addStretch();
    layout->addLayout(alpha);
    // The panel starts with nothing highlighted: an empty name matches neither frame, so both get
    // the plain box look.
    Highlight(QString());
}

TClickLabel *TTipperPicturesPanel::PictureSlot(const char *name, const char *frameName, int tag)
{
    auto *select = new QFrame(m_group);
    select->setObjectName(QLatin1String(frameName));
    select->setFixedSize(50, 50);
    auto *picture = new TClickLabel(select);
    picture->setObjectName(QLatin1String(name));
    // A Tag of 7 or 8 lets Picture7Click rebuild the frame name "Select7" or "Select8".
    picture->setProperty("Tag", tag);
    // The 2-pixel inset inside the 50×50 frame keeps the frame's border visible around the 46×46
    // picture.
    picture->setGeometry(2, 2, 46, 46);
    connect(picture, &TClickLabel::clicked, this, [this, picture] { Picture7Click(picture); });
    return picture;
}

// `slot` is compared with the frames' object names; any other string, empty included, leaves both
// frames unhighlighted.
void TTipperPicturesPanel::Highlight(const QString &slot)
{
    m_highlighted = slot;
    for (QFrame *frame : { Select7, Select8 }) {
        const bool on = frame->objectName() == slot;
        // The chosen slot is a filled box, the other a plain frame.
        frame->setFrameShape(on ? QFrame::Panel : QFrame::Box);
        frame->setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
        frame->setBackgroundRole(on ? QPalette::Highlight : QPalette::Window);
        frame->setAutoFillBackground(on);
        frame->setProperty("Highlighted", on);
    }
}

void TTipperPicturesPanel::ClearHighlight()
{
    Highlight(QString());
}

void TTipperPicturesPanel::Picture7Click(TClickLabel *sender)
{
    // For example, Picture8 has Tag 8, which gives "Select8".
    const QString slot
        = QStringLiteral("Select") + QString::number(sender->property("Tag").toInt());
    // A click on a slot that is not highlighted only moves the highlight; it opens nothing.
    if (slot != m_highlighted) {
        Highlight(slot);
        return;
    }
    // The opener is called only when one has been set and a tooltip manager exists. "Select8" maps
    // to the background target and anything else to the sidebar.
    if (m_openStretch && m_managers.Tipper)
        m_openStretch(slot == QLatin1String("Select8") ? QStringLiteral("TipperBackground")
                                                       : QStringLiteral("TipperSidebar"));
}

void TTipperPicturesPanel::Tipper_FillPics(TClickLabel *picture, const TTipperStruct &slot)
{
    // WorkPath keeps a name from a skin file inside the work folder.
    const QString path = m_managers.Tipper->WorkPath(slot.FileName);
    // This reads m_managers.Tipper with no null check, so callers need a tooltip manager. An empty
    // work path gives an empty QImage, which clears the picture.
    picture->SetPicture(path.isEmpty() ? QImage() : TQelBitmap::FromFile(path));
}

void TTipperPicturesPanel::ForgetShown()
{
    // Resetting Valid to false makes the next RefreshFromSkin reload both slots even if their
    // names and times match.
    for (TShownPicture &shown : m_shown)
        shown = TShownPicture();
}

void TTipperPicturesPanel::RefreshFromSkin()
{
    const TTypperSkinManager *manager = m_managers.Tipper;
    if (!manager)
        return;
    // Most edits leave the pictures alone: a slot is read from disk again
    // only when it names another file or its file changed.
    auto refresh = [this, manager](
                       TClickLabel *picture, const TTipperStruct &slot, TShownPicture &shown) {
        const QString path = manager->WorkPath(slot.FileName);
        // A slot with no work path is stamped with a null QDateTime.
        const TShownPicture now { slot.FileName,
                                  path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified() };
        // The file name, the time and Valid must all match to skip the reload. Without the Valid
        // check, an initial record with an empty name and a null time would match an empty slot
        // and never be filled.
        if (now.FileName == shown.FileName && now.Modified == shown.Modified && shown.Valid)
            return;
        shown = now;
        shown.Valid = true;
        Tipper_FillPics(picture, slot);
    };
    // m_shown[1] holds the background and m_shown[0] the sidebar, in the order declared in the
    // header.
    refresh(Picture8, manager->GetBackgroundStruct(), m_shown[1]);
    refresh(Picture7, manager->GetSidebarStruct(), m_shown[0]);
}
