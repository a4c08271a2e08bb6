#pragma once

#include <QString>

// The two kinds of skin the wizard edits, as SkinKind holds them.
inline const QString SkinKindModern = QStringLiteral("Modern Contact List");
inline const QString SkinKindTipper = QStringLiteral("Tipper YM");

// The wizard's state, shared by the main window and its pages.
struct TWizardState
{
    QString SkinKind;       // SkinKindModern, SkinKindTipper, or empty before the first choice
    bool IsNewSkin = false; // begun with "Create!" rather than loaded
    bool Loading = false;   // a contact-list skin is being put into the editor
    // Edits of one value within one run merge into one undo command; a new
    // run begins whenever the focus or the selection moves.
    int EditRun = 0;
};

class TModernSkinManager;
class TTypperSkinManager;

// The two skin managers of the run. The main window owns them; the tooltip
// manager is replaced whenever the wizard discards a tooltip skin, so pages
// look the managers up here rather than keeping their own pointers.
struct TSkinManagers
{
    TModernSkinManager *Modern = nullptr;
    TTypperSkinManager *Tipper = nullptr;
};
