#pragma once

#include "core/AppPaths.h"

#include <QString>
#include <QStringList>

// Program-wide state shared by the main window, the options dialog and the
// image dialogs; one instance each for the whole run.

// Root work folder (with a trailing "/"): the skin managers keep the images of
// the skin being edited in it or in a sub-folder. Set at start-up from
// DecideSettingsLocations.
extern QString WorkDir;
// Full path of the external graphic editor (set at start-up from the settings).
extern QString GraphEditorPath;
// Name of the interface language ("Русский" at start).
extern QString CurrentLanguage;
// Show the image properties dialog after an image file has been chosen.
extern bool ShowPropsDialog;
// Offer to capture the preview as the skin's preview picture before saving.
extern bool OfferPreview;

// The built-in language's name.
QString BuiltInLanguageName();

// The language a first start speaks, before the user has picked one: the
// built-in Russian for a Russian system, English for any other.
QString FirstStartLanguage();
// The system's interface languages, most wanted first ("ru-RU", "en-GB"):
// the system locale's, unless set (tests set them; an empty list goes back
// to the system's).
QStringList SystemUiLanguages();
void SetSystemUiLanguages(const QStringList &languages);

// The running program's folder with a trailing "/".
QString ProgramDir();

// The system's paint program: the system folder + "\mspaint.exe" on Windows;
// elsewhere empty, which stands for the desktop's default application for
// pictures (the editor pages open images with it).
QString DefaultGraphEditorPath();

// The value of the settings key "Graphic Editor" as a path: exactly "MSPAINT"
// (with regard to case) means DefaultGraphEditorPath(), anything else is the
// editor's full path.
QString GraphEditorPathFromSetting(const QString &value);

// Every value of "Settings.ops", with its default.
struct TProgramSettings
{
    // Why a settings file that exists was refused (too large, not a regular
    // file): the values are then the defaults. Empty otherwise.
    QString ReadError;

    // [Main]
    QString GraphicEditor = QStringLiteral("MSPAINT");
    QString SkinName = QStringLiteral("Standart QEL"); // the editor's visual theme
    QString Language = BuiltInLanguageName();
    bool HighRender = false;       // read for the contact-list manager
    bool TipperHighRender = false; // the same key, read again for the tooltip manager
    bool ShowPD = true;            // ShowPropsDialog
    bool QCPV = true;              // OfferPreview
    // [Modern]
    bool RenderIcons = false;
    QString ToolBarIconsPack = QStringLiteral("QEL Standart icons");
    // [Modern] "Built-in Image": the picture that contact-list glyphs naming
    // "*%.tga" (the plug-in's built-in image) are drawn from; empty: none.
    QString BuiltinImage;
    // [Tipper]
    int AvatarSize = 64;
    bool ShowIcons = true;
};

// Reads the file key by key in the order "Graphic Editor", "AvatarSize",
// "ShowIcons", "Skin name", "Show P.D.", "Render Icons", "Tool Bar Icons
// Pack", "High Render" (contact list), "High Render" (tooltip), "QCPV",
// "Language" (apply them in this order). A Boolean or integer key holds a
// decimal integer, any non-zero value is true; a missing file, a missing key
// or a value that is not an integer gives the key's default.
TProgramSettings ReadProgramSettings(const QString &fileName);

// Writes every key in the order [Main] "Graphic Editor", "Skin name",
// "Language", "High Render", "Show P.D."; [Modern] "Render Icons", "Tool Bar
// Icons Pack"; [Main] "QCPV"; [Tipper] "AvatarSize", "ShowIcons", keeping the
// other lines of an existing file. Booleans are "1"/"0". "High Render" is
// written from HighRender. [Modern] "Built-in Image" is written when it is
// set or the file has it already. False on failure, with the reason in `error`.
bool WriteProgramSettings(const QString &fileName, const TProgramSettings &settings,
                          QString *error = nullptr);

// Copies the values that are program-wide state (GraphEditorPath,
// CurrentLanguage, ShowPropsDialog, OfferPreview) from the settings.
void ApplySettingsToProgramState(const TProgramSettings &settings);
// Settings holding the program-wide state (GraphicEditor = GraphEditorPath,
// Language, ShowPD, QCPV) and defaults for the values the caller takes from
// the managers and the theme.
TProgramSettings SettingsFromProgramState();

// True when a file can be created in the folder (tried, then removed).
bool IsFolderWritable(const QString &folder);

// A path that may be removed recursively as a work folder: not empty, not a
// file-system root, not the user's home folder.
bool IsSafeWorkDir(const QString &workDir);

// Removes the work folder with everything in it (going on past entries that
// cannot be removed) and creates it again, with missing parents. False when
// the folder does not exist afterwards or the path is not IsSafeWorkDir.
bool PrepareWorkDir(const QString &workDir);
// Removes the work folder with everything in it; false when something stayed.
bool RemoveWorkDir(const QString &workDir);

// The loader that a command-line argument asks for: the extension of its
// file name (from the last "." of the name, the dot included), compared in
// upper case: ".MSF" contact-list skin, ".TSF" tooltip skin, anything else
// none.
enum class TSkinFileKind { None, Modern, Tipper };
TSkinFileKind SkinKindOfArgument(const QString &argument);
