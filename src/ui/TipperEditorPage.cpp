/*
 * Builds the tooltip page: a preview widget sized to the tooltip manager's tip, and the layout,
 * font and pictures panels, whose group boxes are placed at fixed page coordinates. The public
 * refresh methods fan out to all three panels, and AttachManager makes every change of the
 * manager's undo stack index run that refresh.
 */
#include "TipperEditorPage.h"

#include "TipperFontPanel.h"
#include "TipperLayoutPanel.h"
#include "TipperPicturesPanel.h"

#include "tooltip/TypperSkinManager.h"

#include <QGroupBox>
#include <QUndoStack>

TTipperEditorPage::TTipperEditorPage(TWizardState &state, TSkinManagers &managers, QWidget *parent)
    : QWidget(parent)
    , m_managers(managers)
{
    setObjectName(QStringLiteral("TipperDev"));

    m_workSpace = new QWidget(this);
    m_workSpace->setObjectName(QStringLiteral("TipperWorkSpace"));
    m_workSpace->setGeometry(8, 8, TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight);

    m_layout = new TTipperLayoutPanel(state, managers, this);
    m_fonts = new TTipperFontPanel(state, managers, this);
    // The pictures panel is given the layout panel's AlphaBox, so the layout panel must exist
    // first.
    m_pictures = new TTipperPicturesPanel(managers, this, m_layout->AlphaBox());

    // Right of the preview the layout values; below it the pictures and the
    // fonts.
    m_layout->IndentsGroup()->setGeometry(420, 8, 336, 214);
    m_layout->AvatarGroup()->setGeometry(420, 228, 336, 86);
    m_pictures->Group()->setGeometry(8, 266, 400, 120);
    m_fonts->Group()->setGeometry(420, 320, 336, 170);
}

void TTipperEditorPage::AttachManager()
{
    TTypperSkinManager *manager = m_managers.Tipper;
    // Without a tooltip manager nothing is connected and the controls keep what they show.
    if (!manager)
        return;
    connect(
        manager->UndoStack(), &QUndoStack::indexChanged, this, &TTipperEditorPage::RefreshFromSkin);
    m_pictures->ForgetShown();
    RefreshFromSkin();
}

void TTipperEditorPage::RefreshFromSkin()
{
    m_layout->RefreshFromSkin();
    m_fonts->RefreshFromSkin();
    m_pictures->RefreshFromSkin();
}

void TTipperEditorPage::ShowLoadedSkin()
{
    // The font controls show the title font, and the list says so: a change
    // of a control then writes the slot it shows.
    m_fonts->SelectSlot(0);
    m_pictures->ForgetShown();
    RefreshFromSkin();
}

void TTipperEditorPage::ResetControls()
{
    m_pictures->ClearHighlight();
    // SelectSlot already fills the font controls; the refresh below fills them again together with
    // the other panels.
    m_fonts->SelectSlot(0);
    RefreshFromSkin();
}

void TTipperEditorPage::SetStretchOpener(std::function<void(const QString &target)> opener)
{
    m_pictures->SetStretchOpener(std::move(opener));
}
