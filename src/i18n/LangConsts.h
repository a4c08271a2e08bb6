#pragma once

#include <QString>
#include <QList>

// The program-wide message texts. Each starts with its built-in Russian text;
// a language change replaces it with the text of the language file found
// under its key. Every message the program shows is taken from here.
struct TLangMessage
{
    QString Key;      // the English key of the language files
    QString BuiltIn;  // the built-in Russian text
    QString *Text;    // the program-wide value shown to the user
};

// The messages. Where a key shows "\n", the text holds a line break.
extern QString MsgWhiloLoadingSkin;          // "Whilo loading skin[MB]"
extern QString MsgResourceFolderNotFound;    // "Resource folder not found!\n..."
extern QString MsgSkinFileHoldsNoLine;       // "The skin file holds no line.[MB]"
extern QString MsgClientMarginNotNumber;     // "Client margin is not a number:[MB]" (key=value follows)
extern QString MsgSkinFileCannotBeRead;      // "The skin file cannot be read.[MB]"
extern QString MsgCreatePreviewQuestion;     // "Would you like to create a skin preview image?[MB]"
extern QString MsgSkinSavedCreatePreview;    // new skin saved, no preview yet: add one?
extern QString MsgModifiedSkinSavedChangePreview; // loaded skin saved, has a preview: change it?
extern QString MsgModifiedSkinSavedCreatePreview; // loaded skin saved, no preview: add one?
extern QString MsgHelpElementPlacement;      // help on placing elements (the fixed ones follow)
extern QString MsgHelpBinding;               // help on binding an element to an edge
extern QString MsgHelpPictureSlotsMenu;      // help on the picture slots' right-click menu
extern QString MsgCurrentElement;            // "Current element for editing[MB]"
extern QString MsgHintShownInMiranda;        // help on the hint line
extern QString MsgSwitchButtonsExample;      // "Example of field filling for switch buttons:\n[MB]"
extern QString MsgFileNotFound;              // "File not found![MB]"
extern QString MsgHelpPictureSlotsClick;     // help on clicking the picture slots
extern QString MsgSkinSavedChangePreview;    // new skin saved, has a preview: change it?
extern QString MsgStepSkinCreation;          // "Step: skin creation / loading..."
extern QString MsgStepDesignCreation;        // "Step: design creation..."
extern QString MsgStepSkinSaving;            // "Step: skin saving..."
extern QString MsgError;                     // "Error![MB]"
extern QString MsgHelp;                      // "Help...[MB]"
extern QString MsgYes;                       // "Yes[MB]"
extern QString MsgNo;                        // "No[MB]"
extern QString MsgExit;                      // "Exit[MB]"
extern QString MsgAdd;                       // "Add[MB]"
extern QString MsgChange;                    // "Change[MB]"

// Stretch editor and image import.
extern QString MsgStrechApplyCommand;        // the undo step: "%1" object, "%2" state
extern QString MsgBadFileName;               // a new file name that cannot be one
extern QString MsgReplaceExistingFile;       // the name is taken in the work folder: replace?
extern QString MsgPictureUndecodable;        // the file name follows on its own line
extern QString MsgFileNotCopied;             // the file name follows on its own line
extern QString MsgHintStretchedBand;         // a stretched band is not uniform along the stretch
extern QString MsgHintTiledSeam;             // a tiled band's ends differ
extern QString MsgHintMarginsTooWide;        // left + right exceed the image width
extern QString MsgHintMarginsTooHigh;        // top + bottom exceed the image height

// Every message with its key, in the order of the language files. Keys are
// the language files' own: "\n" in a key is the two characters '\' and 'n'.
const QList<TLangMessage> &LangMessages();
// Puts the built-in texts back.
void ResetLangMessages();
