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

// Options dialog, file associations, the About window and the wizard's
// save and preview steps.
extern QString MsgReplaceSkinFile;           // "This skin file already exists. Replace it?[MB]"
extern QString MsgWorkFolderMissing;         // the skin's images are gone: nothing was saved
extern QString MsgPreviewNotSaved;           // "The preview picture could not be saved:[MB]"
extern QString MsgPreviewNotRecorded;        // the preview editor could not write the skin
extern QString MsgSkinInformation;           // "Skin information[MB]" (caption)
extern QString MsgAuthors;                   // "Author(s):[MB]"
extern QString MsgCannotReadFile;            // "Cannot read the file[MB]" ("NAME" follows)
extern QString MsgProfileFileHasNoName;      // "The profile file has no name.[MB]"
extern QString MsgUnknownError;              // "Unknown error.[MB]"
extern QString MsgAssociationsRegistered;    // the file types now open in Tavrelle
extern QString MsgAssociationsRemoved;       // the file types no longer open in Tavrelle
extern QString MsgAssociationsFailed;        // "The file associations could not be changed:[MB]"
extern QString MsgTooFewIcons;               // an icon library with fewer than ten icons
extern QString MsgNotAProgram;               // the chosen graphic editor cannot be run
extern QString MsgDesktopImageApplication;   // the desktop's default image application
extern QString MsgTesters;                   // "Testers[About]" (the version follows)
extern QString MsgChangeLog;                 // the About window's change log
// Undo and redo of skin edits.
extern QString MsgUndo; // "Undo[undo]": hint of the bar's undo button
extern QString MsgRedo; // "Redo[undo]": hint of the bar's redo button
extern QString MsgCommandAddObject; // names of the commands, shown in those hints
extern QString MsgCommandDeleteObject;
extern QString MsgCommandPosition;
extern QString MsgCommandBinding;
extern QString MsgCommandHint;
extern QString MsgCommandMargin;
extern QString MsgCommandDescription;
extern QString MsgUnsavedChangesQuestion; // asked before Return discards an edited skin
// Saving safely. A message that names something is followed by that name.
extern QString MsgSkinNotSaved;       // the save failed and changed nothing (the reason follows)
extern QString MsgCannotWriteFile;    // "Cannot write the file:[MB]"
extern QString MsgCannotReplaceFile;  // "Cannot replace the file:[MB]"
extern QString MsgCannotCreateFolder; // "Cannot create the folder:[MB]"
extern QString MsgCannotCopyImage;    // "Cannot copy the image:[MB]"
extern QString MsgImageMissing;       // "The skin names an image that is missing:[MB]"
extern QString MsgLinksNotCopied;     // symbolic links left out of a copy (their paths follow)
extern QString MsgSkinBeingSaved;     // another program holds the skin's save lock (the file follows)
extern QString MsgInterruptedSaveNotFinished; // a save's journal could not be carried out
extern QString MsgNotARegularFile;    // a device, pipe or folder given as a text file
extern QString MsgFileTooLarge;       // %1: the limit in KB
extern QString MsgLanguageFileRefused; // the language file was refused; English stays
extern QString MsgSettingsFileRefused; // Settings.ops was refused; defaults, file kept
// Real skins: the image loader, the skin checks and the save's guards.
extern QString MsgImageNotLoaded; // "The image was not loaded:" (path and reason follow)
extern QString MsgImageCannotBeOpened; // the file cannot be opened
extern QString MsgImageTooLarge; // refused from its header (the limit follows)
extern QString MsgImageCannotBeDecoded; // broken or unknown picture data
extern QString MsgCheckLine; // "Line " in front of a finding's line number
extern QString MsgCheckSelectorWithoutGlyph; // a selector whose glyph no line defines
extern QString MsgCheckUnusedGlyph; // a glyph that no selector names
extern QString MsgCheckMissingImage; // an image missing from the resource folder
extern QString MsgCheckUnreadableImage; // an image that cannot be read
extern QString MsgCheckFragmentOutside; // a fragment rectangle outside its image
extern QString MsgCheckShadowedSelector; // a selector an earlier, more general one shadows
extern QString MsgCheckLongLine; // a line over 511 bytes
extern QString MsgCheckUnclosedSection; // a line starting with "[" without "]"
extern QString MsgCheckOutsideByte; // a margin or alpha outside 0-255
extern QString MsgCheckBadColour; // a colour text that is not "R G B"
extern QString MsgCheckOpacityAbove100; // a tooltip opacity above 100
extern QString MsgCheckFoundBeforeSave; // heading of the findings shown before a save
extern QString MsgSaveAnyway; // button: save all the same
extern QString MsgCancel; // button: do not save
extern QString MsgBuiltinImageNeeded; // a loaded skin names "*%.tga" and none is chosen
// How the contact-list plug-in reads a skin.
extern QString MsgCheckObjectNotCreated; // a selector's object exists only in another letter case or is no glyph
extern QString MsgCheckTextAlpha; // a text object's colour with another alpha
extern QString MsgCheckTextColourCut; // an eight-digit 0x colour
extern QString MsgCheckTextWithoutFont; // a text object's font is not defined
extern QString MsgCheckNotEqualMissingKey; // a ^ condition on a key a request may lack
extern QString MsgCheckWildcardMissingKey; // a wildcard condition on a key a request may lack
extern QString MsgCheckGlyphFields; // a glyph line with extra or missing fields
extern QString MsgCheckFontFoundry; // a font face like "Nimbus Sans [urw]"
extern QString MsgFilterRoster; // the Miranda view's roster file
extern QString MsgRosterRefused; // followed by the file and the reason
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
extern QString MsgFilterPictures; // the image chooser's entry for every picture format
extern QString MsgFilterModernSkin; // file dialogs: contact-list skin files
extern QString MsgFilterTipperSkin; // file dialogs: tooltip skin files
extern QString MsgFilterPng; // file dialogs: PNG pictures
extern QString MsgNoBrowser; // no browser opened it: the address follows
// The tooltip editor page and the custom element creators.
extern QString MsgCommandTipperIndent;       // paddings and indents of the tooltip
extern QString MsgCommandTipperOpacity;
extern QString MsgCommandTipperFont;
extern QString MsgCommandTipperDividerColor;
extern QString MsgTipperSkinRefused;         // a *.tsf file the tooltip manager refuses
extern QString MsgFontNotInstalled;          // hint of a skin's font family this machine lacks
extern QString MsgCommaRefused;              // a creator's value that holds a comma
// The graphics slots of the contact-list editor.
extern QString MsgGraphNone;                 // "none.": no graphic
extern QString MsgGraphSolidColor;           // "solid color."
extern QString MsgGraphImage;                // "image." of the work folder
extern QString MsgGraphBuiltin;              // "built-in.": a "*%.tga" name
extern QString MsgGraphFragment;             // a fragment: "%1, %2" its place, "%3 x %4" its size

// Work is never lost: the quit question, the save page's refusals and the
// objects a save leaves out for want of a picture.
extern QString MsgQuitUnsavedQuestion;       // asked when quitting with unsaved changes
extern QString MsgSave;                      // button: save the changes
extern QString MsgDiscard;                   // button: quit without saving
extern QString MsgCreateFolderQuestion;      // the typed folder is missing (its path follows)
extern QString MsgSaveNameNotAName;          // a file name holding a folder, a drive or ".."
extern QString MsgPicturelessObjects;        // heading of the objects a save leaves out
extern QString MsgPicturelessState;          // "%1, state %2": one state left out
extern QString MsgPicturelessHint;           // the object tree's hint on such an object

// Every message with its key, in the order of the language files. Keys are
// the language files' own: "\n" in a key is the two characters '\' and 'n'.
const QList<TLangMessage> &LangMessages();
// Puts the built-in texts back.
void ResetLangMessages();
