// The keys of every translated place of the interface, in translation order.
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"

namespace {

using T = TLangTarget;

// Builds a key whose text becomes the caption, title or text of a control. Window and control
// names are read as Latin-1 and the key as UTF-8, so a non-ASCII key such as the stretch dialog's
// "290х210" checkbox reaches the map intact. Index keeps its default of -1.
TInterfaceKey Text(const char *window, const char *control, const char *key)
{
    return {QLatin1StringView(window), QLatin1StringView(control), QString::fromUtf8(key), T::Text};
}

// Same as Text, but the target is Hint, so the translated text goes into the control's tool tip
// rather than its caption. Index stays -1.
TInterfaceKey Hint(const char *window, const char *control, const char *key)
{
    return {QLatin1StringView(window), QLatin1StringView(control), QString::fromUtf8(key), T::Hint};
}

// Leaves Control empty, which is what marks the window itself. The Form target puts the text into
// the window title with no "\n" replacement.
TInterfaceKey Form(const char *window, const char *key)
{
    return {QLatin1StringView(window), QString(), QString::fromUtf8(key), T::Form};
}

// The only helper that sets Index. It is needed wherever one control holds several keyed entries,
// such as a list, a band or a tree, and the index picks the entry.
TInterfaceKey Entry(const char *window, const char *control, int index, const char *key)
{
    return {QLatin1StringView(window),
            QLatin1StringView(control),
            QString::fromUtf8(key),
            T::Entry,
            index};
}

// Window class strings stored in TInterfaceKey::Window. Many object names such as "sLabel1" or
// "sSpeedButton1" repeat across windows, so a key is only identified by its window and control
// together.
constexpr const char *Main = "TMainForm";
constexpr const char *CLECF = "TCLElementCreaterForm";
constexpr const char *UBCF = "TUserButtonCreaterForm";
constexpr const char *Strech = "TStrechForm";
constexpr const char *RND = "TRenameForm";
constexpr const char *Options = "TOptionsForm";
constexpr const char *PredP = "TPrevEdit";
constexpr const char *About = "THelpWindow";

// Order of appending here is the translation order. In the C++ literal, "\\n" is the two
// characters backslash and n, which is what the language file's key line holds. LangLineBreaks
// turns them into breaks only for targets that replace "\n".
void AddMainWindowPages(QList<TInterfaceKey> &keys)
{
    keys << Text(Main, "WelcomeLabel", "Welcome to Tavrelle!")
         << Text(Main,
                 "MasterLabel",
                 "Step by Step visual wizard will help you to create \\n a full value skin for "
                 "Miranda IM (CLModern, Tipper)\\n\\nTo create a new skin click \"Create!\"..."
                 "\\n\\nTo edit an already created skin, click \"Load!\"...")
         << Hint(Main, "SettingsButton", "Settings") << Hint(Main, "AboutButton", "About...")
         << Hint(Main, "BugButton", "Bug report...") << Hint(Main, "CreateSkinButton", "Create!")
         << Hint(Main, "LoadSkinButton", "Load!") << Hint(Main, "CloseButton", "Close")
         << Text(Main, "SaveSkinFileNameLabel", "File name:")
         << Hint(Main, "ReturnButton", "Previous step...")
         << Hint(Main, "SaveButton", "Save Skin...") << Hint(Main, "NextButton", "Next step...")
         << Text(Main, "DescriptionGroupBox", "Description:")
         << Text(Main, "NewSkinNameLabel", "Skin name:")
         << Text(Main, "NewSkinStyleLabel", "Style:")
         << Text(Main, "NewSkinAuthorLabel", "Author:")
         << Text(Main, "ResourceFolderGroupBox", "Folder with skin resources:")
         << Text(Main, "SkinInfoButton", "Example of information window")
         << Text(Main, "NoteGroupBox", "Note:") << Text(Main, "AddObjectLabel", "Add object:")
         << Text(Main, "PreviewDesignButton", "Design")
         << Text(Main, "PreviewMirandaButton", "Miranda")
         << Hint(Main, "PreviewRosterButton",
                 "Show a contact list of your own (a roster file, see the README)")
         << Text(Main, "StaticUnitsGroupBox", "Static units:")
         << Text(Main, "CheckBox_StatusBarBG", "BG of status panel")
         << Text(Main, "CheckBox_FrameBG", "BG of frames")
         << Text(Main, "ScrollComponentsGroupBox", "Scrollbar:")
         << Text(Main, "CheckBox_EventAreaBG", "BG of events panel")
         << Text(Main, "CheckBox_ToolBarBG", "BG of toolbar")
         << Text(Main, "CheckBox_ToolBarButtons", "Tool bar buttons")
         << Text(Main, "CheckBox_ScrollBarBTNup", "Scroll arrow to top")
         << Text(Main, "CheckBox_ScrollBar", "Scrollbar background")
         << Text(Main, "CheckBox_ScrollBarTUMB", "Scroll box")
         << Text(Main, "CheckBox_ScrollBarBTNdown", "Scroll arrow to bottom")
         << Text(Main, "CheckBox_CLBackground", "Contacts list BG")
         << Text(Main, "CheckBox_SelectedObject", "Selected object")
         << Text(Main, "CheckBox_ViewModeBG", "BG of View mode frame")
         << Text(Main, "CheckBox_ViewModeCurrent", "Current mode button")
         << Text(Main, "CheckBox_ViewModeSetup", "Setup mode button")
         << Text(Main, "CheckBox_ViewModeReset", "Reset mode button")
         << Text(Main, "CLSpaceGroupBox", "Space of contact list:")
         << Text(Main, "ShowGrid", "Editing grid") << Text(Main, "AboveLabel", "Indent from above:")
         << Text(Main, "LeftLabel", "Indent at the left:")
         << Text(Main, "RightLabel", "Indent on the right:")
         << Text(Main, "BelowLabel", "Indent from below:");
    // The two bands of the editor's left panel.
    keys << Text(Main, "acScrollPanelBand1", "Panels")
         << Text(Main, "acScrollPanelBand2", "Units of CL");
    // The contact-list editor's object-handling controls follow the two bands. They are kept in
    // this exact sequence so that translation order stays stable.
    keys << Text(Main, "BTNCreateCLElement", "Create CL element")
         << Hint(Main, "ShowHideObjectButton", "Show/Hide object")
         << Text(Main, "ViewModeComponentsGroupBox", "View mode:")
         << Text(Main, "ObjectEditorGroupBox", "Object editor:")
         << Text(Main, "ObjectNameLabel", "Object name:") << Text(Main, "ObjectHintLabel", "Hint:");
}

// The seventeen child keys take entry indexes 0 to 16 in array order. A single "\\" in the C++
// source yields one backslash. For example, "Hide\\Show" becomes "Hide\Show", which is not a
// line-break marker because the next character is "S".
void AddObjectTree(QList<TInterfaceKey> &keys)
{
    static const char *const children[] = {
        "Close buttons",
        "Minimize buttons",
        "Main menu buttons",
        "Status menu buttons",
        "Hide\\Show offline contacts buttons",
        "Disable\\Enable groups buttons",
        "Disable\\Enable sounds buttons",
        "Disable\\Enable PopUps buttons",
        "Find\\Add contacts buttons",
        "Settings buttons",
        "My details buttons",
        "DB++ buttons",
        "About buttons",
        "User buttons",
        "Panels[objecttree]",
        "Units of CL[objecttree]",
        "Groups and contacts",
    };
    // The root node is added first with index -1, so the root is always translated before its
    // children.
    keys << Entry(Main, "ObjectTree", -1, "Background");
    // Post-increment hands out 0 to the first child ("Close buttons") and 16 to the last ("Groups
    // and contacts"). Inserting a name in the array shifts the index of every name after it, so
    // the array order must follow the tree's node order.
    int index = 0;
    for (const char *child : children)
        keys << Entry(Main, "ObjectTree", index++, child);
}

// "Information:[cl_objects]" and the plain "Information:" of InformationGroupBox are two separate
// keys. The tag lets a language file give the same English text two different translations.
void AddObjectEditor(QList<TInterfaceKey> &keys)
{
    keys << Text(Main, "ObjectInformation", "Information:[cl_objects]")
         << Text(Main, "PosAndDimGroupBox", "Position and object dimensions:")
         << Text(Main, "BindingGroupBox", "Binding:") << Text(Main, "MenuStyleCheckBox", "Service")
         << Text(Main, "DrawingGroupBox", "Drawing:")
         << Text(Main, "InformationGroupBox", "Information:")
         << Text(Main, "SpacesGroupBox", "Spaces:")
         << Text(Main, "DrawingTypeLabel", "Drawing type:")
         << Text(Main, "StretchTypeLabel", "Stretch type:")
         << Text(Main, "AlphaValueLabel", "Alpha:") << Text(Main, "ColorLabel", "Color:")
         << Hint(Main, "Dynamics_BTNClose", "Close button")
         << Hint(Main, "Dynamics_BTNMinimize", "Minimize button")
         << Hint(Main, "Dynamics_BTNMainMenu", "Main menu button")
         << Hint(Main, "Dynamics_BTNStatusMenu", "Status menu button")
         << Hint(Main, "Dynamics_BTNOnlineOffline", "Hide\\Show offline contacts button")
         << Hint(Main, "Dynamics_BTNGroups", "Disable\\Enable groups button")
         << Hint(Main, "Dynamics_BTNSound", "Disable\\Enable sounds button")
         << Hint(Main, "Dynamics_BTNPopUps", "Disable\\Enable PopUps button")
         << Hint(Main, "Dynamics_BTNContactSerch", "Find\\Add contacts button")
         << Hint(Main, "Dynamics_BTNSettings", "Settings button")
         << Hint(Main, "Dynamics_BTNMyDetails", "My details button")
         << Hint(Main, "Dynamics_BTNDBEditor", "DB++ button")
         << Hint(Main, "Dynamics_BTNAbout", "About button")
         << Hint(Main, "Dynamics_UserButton", "User button");
}

// Entries 0 to 4 of the font-slot list are keyed one by one. Their index, not their place in this
// sequence, decides which list row each text replaces.
void AddTooltipPage(QList<TInterfaceKey> &keys)
{
    keys << Text(Main, "TipperLabelsSettings", "Indents")
         << Text(Main, "TipperGeneralPaddingLabel", "General:")
         << Text(Main, "TipperTitleIndentLabel", "Headers:")
         << Text(Main, "TipperTextIndentLabel", "Labels:")
         << Text(Main, "TipperValueIndentLabel", "Label values:")
         << Text(Main, "TipperSidebarWidthLabel", "Sidebar width:")
         << Text(Main, "TipperTextPaddingLabel", "Between lines:")
         << Text(Main, "TipperAvatarSettings", "Avatar indents")
         << Text(Main, "TipperOuterAvatarPaddingLabel", "Outer Padding:")
         << Text(Main, "TipperInnerAvatarPaddingLabel", "Inner Padding:")
         << Text(Main, "TipperGraphics", "Graphics[Tipper]")
         << Text(Main, "TipperFontColor", "Font color:")
         << Text(Main, "TipperFontSize", "Font size:")
         << Text(Main, "TipperFontFamily", "Family:")
         << Text(Main, "TipperFontEffects", "Effects")
         << Entry(Main, "TipperFontCaser", 0, "Title[Tipper]")
         << Entry(Main, "TipperFontCaser", 1, "Tray Title[Tipper]")
         << Entry(Main, "TipperFontCaser", 2, "Label[Tipper]")
         << Entry(Main, "TipperFontCaser", 3, "Label Value[Tipper]")
         << Entry(Main, "TipperFontCaser", 4, "Separator[Tipper]");
}

// Both creator dialogs tag every key with the window's short name. This keeps "Create" and
// "Cancel" here distinct from other buttons with the same English text.
void AddCreators(QList<TInterfaceKey> &keys)
{
    keys << Text(CLECF, "OldTypeParametrsLabel", "Old type parametrs[CLECF]")
         << Text(CLECF, "CreateButton", "Create[CLECF]")
         << Text(CLECF, "CancelButton", "Cancel[CLECF]");
    keys << Text(UBCF, "sLabel1", "Button type:[UBCF]")
         << Text(UBCF, "sLabel2", "Command #1[UBCF]") << Text(UBCF, "sLabel3", "Command #2[UBCF]")
         << Text(UBCF, "sSpeedButton1", "Create[UBCF]")
         << Text(UBCF, "sSpeedButton2", "Cancel[UBCF]");
}

// The window title comes first as a Form key. Every key of this dialog carries "[Strech]", which
// UntaggedKey strips when no translation exists.
void AddStretchDialog(QList<TInterfaceKey> &keys)
{
    keys << Form(Strech, "Tuning of graphic parametres of element of object...[Strech]")
         << Text(Strech, "sGroupBox1", "Properties:[Strech]")
         << Text(Strech,
                 "sGroupBox2",
                 "Example of the image after applying new parametres:[Strech]")
         << Text(Strech, "sLabel4", "Drawing type:[Strech]")
         << Text(Strech, "sSpeedButton1", "Apply[Strech]")
         << Text(Strech, "sLabel6", "Color:[Strech]") << Text(Strech, "sLabel7", "Alpha:[Strech]")
         << Text(Strech, "sLabel5", "Image:[Strech]") << Text(Strech, "sLabel1", "Method:[Strech]")
         << Text(Strech, "sLabel2", "Increase by vertical on:[Strech]")
         << Text(Strech, "sLabel3", "Increase by horizontal on:[Strech]")
         // The "x" of "290x210" is the Cyrillic letter kha (UTF-8 D1 85).
         << Text(Strech, "sCheckBox1", "Stretch to 290\xD1\x85" "210 (Example)[Strech]")
         << Text(Strech, "UndoChangesButton", "Undo all changes[Strech]");
}

// Keys for the TRenameForm window. "Width x Height:" is the one key here without the "[RND]" tag,
// so its lookup uses that exact untagged text.
void AddImageImportDialog(QList<TInterfaceKey> &keys)
{
    keys << Form(RND, "Rename...[RND]") << Text(RND, "sLabel1", "Current file name:[RND]")
         << Text(RND, "sLabel3", "New file name:[RND]")
         << Text(RND,
                 "sLabel4",
                 "This file is already in a working folder, you wish you can change it name, if "
                 "you leave the field with a new name empty, the file name will not be "
                 "changed.[RND]")
         << Text(RND, "sLabel5", "Working folder:[RND]")
         << Text(RND, "sLabel6", "File size:[RND]") << Text(RND, "sLabel7", "Width x Height:")
         << Text(RND, "ShowThisDialogCheckBox", "Do not show this window any more[RND]")
         << Text(RND, "OpenWorkDirButton", "Open working folder[RND]")
         << Text(RND, "OkButton", "Ok[RND]");
}

// The quality list is keyed with entry 1 before entry 0. Each text still lands on the entry named
// by its Index, and the order only decides which entry is translated first.
void AddOptionsDialog(QList<TInterfaceKey> &keys)
{
    keys << Form(Options, "Settings[Settings]")
         << Text(Options, "sGroupBox1", "Graphic editor:[Settings]")
         << Text(Options,
                 "ShowPropertiesDialog",
                 "Show options window after choosing a file[Settings]")
         << Text(Options,
                 "sCheckBox1",
                 "Suggest to create skin preview image before saving[Settings]")
         << Text(Options, "ShowGroupsIcons", "Draw icons[Settings]")
         << Text(Options, "sLabel1", "Design:[Settings]")
         << Text(Options, "sGroupBox2", "Language:[Settings]")
         << Text(Options, "sSpeedButton1", "Associate with (*.msf;*.tsm)[Settings]")
         << Text(Options, "sSpeedButton2", "Remove association[Settings]")
         << Text(Options, "sTabSheet1", "Global settings[Settings]")
         << Text(Options, "sTabSheet2", "Modern settings[Settings]")
         << Text(Options, "sTabSheet3", "Tipper YM settings[Settings]")
         << Text(Options, "sGroupBox3", "Avatar size:[Settings]")
         << Text(Options, "sLabel5", "Width, height:[Settings]")
         << Text(Options, "sCheckBox2", "Display status and protocols icons[Settings]")
         << Entry(Options, "sComboBox2", 1, "Tavrelle (Maximum quality)[Settings]")
         << Entry(Options, "sComboBox2", 0, "Miranda IM (Maximum fast)[Settings]")
         << Text(Options, "sLabel3", "Quality graphics output[Settings]")
         << Text(Options, "sGroupBox4", "Contact list:[Settings]")
         << Text(Options, "sGroupBox5", "Use icons lybrary for toolbar buttons:[Settings]")
         << Text(Options, "sLabel7", "Icons:[Settings]");
}

// Preview editor keys: its title, the information group and the size note.
void AddPreviewEditor(QList<TInterfaceKey> &keys)
{
    keys << Form(PredP, "Adding preview[PredP]")
         << Text(PredP, "sGroupBox1", "Information:[PredP]")
         << Text(PredP, "sLabel1", "Name:[PredP]")
         << Text(PredP, "sLabel5", "Preview images should be sized 148x270[PredP]");
}

// The six items N5 to N10 all use the single key "Proportionally[POPUP]". AllLanguageKeys lists it
// once, so a language file needs only one translation for all six.
void AddPopupMenus(QList<TInterfaceKey> &keys)
{
    for (const char *item : {"N5", "N6", "N7", "N8", "N9", "N10"})
        keys << Text(Main, item, "Proportionally[POPUP]");
    keys << Text(Main, "N1", "Edit[POPUP]") << Text(Main, "N2", "Reset[POPUP]")
         << Text(Main, "N3", "Delete object[POPUP]") << Text(Main, "N4", "Show\\Hide[POPUP]");
    // The odd-numbered MenuItems share "Edit[POPUP]", the same key as N1. The even-numbered ones
    // below share "Reset[POPUP]" with N2.
    for (const char *item : {"MenuItem1", "MenuItem3", "MenuItem5", "MenuItem7", "MenuItem9"})
        keys << Text(Main, item, "Edit[POPUP]");
    for (const char *item : {"MenuItem2", "MenuItem4", "MenuItem6", "MenuItem8", "MenuItem10"})
        keys << Text(Main, item, "Reset[POPUP]");
    keys << Text(Main, "ipperYM1", "Tipper YM Skin[POPUP]")
         << Text(Main, "ModernContactList1", "Modern Contact List Skin[POPUP]");
}

// Texts that were fixed before: the options dialog's buttons, the tooltip
// page's picture captions, the About window and the preview editor's buttons.
void AddFormerlyFixedTexts(QList<TInterfaceKey> &keys)
{
    // Four of the options dialog's buttons only get tool tips (Hint), while the OK button and the
    // built-in image group get captions. The "%" inside "(*%.tga)" is part of the key text.
    keys << Hint(Options, "sSpeedButton3", "Default graphic editor[Settings]")
         << Hint(Options, "sSpeedButton4", "Choose a graphic editor...[Settings]")
         << Hint(Options, "sSpeedButton8", "Standard icons[Settings]")
         << Hint(Options, "sSpeedButton9", "Choose an icon library...[Settings]")
         << Text(Options, "sSpeedButton5", "OK[Settings]")
         << Text(Options, "sGroupBox6", "Built-in image of the plug-in (*%.tga):[Settings]")
         << Hint(Options, "BuiltinImageButton", "Choose the built-in image...[Settings]")
         << Hint(Options, "BuiltinImageClearButton", "No built-in image[Settings]");
    // Captions of the tooltip page's graphics areas, appended after the options dialog's keys.
    keys << Text(Main, "TipperSidebarLabel", "Sidebar[Tipper]")
         << Text(Main, "TipperBackgroundLabel", "Background[Tipper]")
         << Text(Main, "TipperAlphaLabel", "Alpha:[Tipper]")
         << Text(Main, "TipperFonts", "Fonts[Tipper]");
    // "Support[About]" is used for both sLabel5 and sGroupBox1. Both controls get the same
    // translation, and the key appears once in AllLanguageKeys.
    keys << Form(About, "About...[About]") << Text(About, "sLabel3", "Author[About]")
         << Text(About, "sLabel7", "The Tavrelle developers[About]")
         << Text(About, "sLabel8", "The skin makers of the Miranda community[About]")
         << Text(About, "sLabel4", "Special thanks[About]")
         << Text(About, "sLabel9", "The authors of Modern Contact List and Tipper YM[About]")
         << Text(About, "sLabel5", "Support[About]")
         << Text(About, "sLabel10", "Everyone who reported a fault[About]")
         << Text(About, "sGroupBox1", "Support[About]")
         << Text(About, "sLabel11", "Questions and fault reports:[About]")
         << Text(About, "sButton2", "About[About]")
         << Text(About, "sButton3", "Change log[About]") << Text(About, "sButton1", "Ok[About]");
    // The preview editor's three buttons are appended here, after its other keys, so they come
    // late in the translation order.
    keys << Text(PredP, "sSpeedButton2", "Browse...[PredP]")
         << Text(PredP, "sSpeedButton3", "Record and quit[PredP]")
         << Text(PredP, "sSpeedButton1", "Quit without recording[PredP]");
}

// Contact-list editor: the object editor's and geometry groups' buttons and
// the position labels.
void AddEditorTools(QList<TInterfaceKey> &keys)
{
    // The delete button's hint reuses "Delete object[POPUP]" from popup item N3. Because of this,
    // one translation covers both the menu item and the tool tip.
    keys << Hint(Main, "DeleteObjectButton", "Delete object[POPUP]")
         << Hint(Main, "sSpeedButton2", "Calculator")
         << Text(Main, "LeftPosLabel", "Left:[position]")
         << Text(Main, "TopPosLabel", "Top:[position]")
         << Text(Main, "WidthSizeLabel", "Width:[position]")
         << Text(Main, "HeightSizeLabel", "Height:[position]");
    // Seven help buttons of the main window all receive the same "Help...[MB]" tool tip.
    for (const char *help : { "InfoButton1",
                              "InfoButton2",
                              "sSpeedButton1",
                              "sSpeedButton3",
                              "sSpeedButton4",
                              "sSpeedButton5",
                              "sSpeedButton6" })
        keys << Hint(Main, help, "Help...[MB]");
}

// Stretch editor: the controls beyond the design's (zoom, preview
// background, margins group, image buttons, the state list's caption).
void AddStretchEditorExtras(QList<TInterfaceKey> &keys)
{
    // The stretch editor's extra controls. The preview-background list gets entries 0 to 2 as
    // Entry keys, and the zoom buttons get hints.
    keys << Hint(Strech, "ZoomInButton", "Zoom in (Ctrl+wheel)[Strech]")
         << Hint(Strech, "ZoomOutButton", "Zoom out (Ctrl+wheel)[Strech]")
         << Text(Strech, "sLabel8", "Edited graphics:[Strech]")
         << Text(Strech, "ChangeAllButton", "Choose...[Strech]")
         << Text(Strech, "ResetButton", "Remove[Strech]")
         << Text(Strech, "MarginsGroupBox", "Margins:[Strech]")
         << Hint(Strech, "LeftFreeSpace", "Left margin[Strech]")
         << Hint(Strech, "TopFreeSpace", "Top margin[Strech]")
         << Hint(Strech, "RightFreeSpace", "Right margin[Strech]")
         << Hint(Strech, "BottomFreeSpace", "Bottom margin[Strech]")
         << Text(Strech, "PreviewBackgroundLabel", "Background:[Strech]")
         << Entry(Strech, "PreviewBackground", 0, "Design picture[Strech]")
         << Entry(Strech, "PreviewBackground", 1, "Checkerboard[Strech]")
         << Entry(Strech, "PreviewBackground", 2, "One colour[Strech]")
         << Hint(Strech, "PreviewBackgroundColor", "Background colour[Strech]")
         << Text(Strech, "ZoomFitButton", "Fit[Strech]")
         << Text(Strech, "FragmentGroupBox", "Fragment:[Strech]");
}

// The call order sets the final translation order. AddEditorTools runs right after the object
// editor, ahead of the tooltip page, so moving a call changes where its keys stand in
// AllInterfaceKeys and in AllLanguageKeys.
QList<TInterfaceKey> BuildInterfaceKeys()
{
    QList<TInterfaceKey> keys;
    AddMainWindowPages(keys);
    AddObjectTree(keys);
    AddObjectEditor(keys);
    AddEditorTools(keys);
    AddTooltipPage(keys);
    AddCreators(keys);
    AddStretchDialog(keys);
    AddImageImportDialog(keys);
    AddOptionsDialog(keys);
    AddPreviewEditor(keys);
    AddPopupMenus(keys);
    AddFormerlyFixedTexts(keys);
    AddStretchEditorExtras(keys);
    return keys;
}

} // namespace

// The function-local static is built on the first call only, and C++ guarantees a single
// initialisation even if first calls happen at the same time. Every later call returns a reference
// to that same list.
const QList<TInterfaceKey> &AllInterfaceKeys()
{
    static const QList<TInterfaceKey> keys = BuildInterfaceKeys();
    return keys;
}

// Entry position is the stretch method: 0 is "Stretch to both sides" and 3 is "Tile both sides".
// These keys carry no tag, so the untagged fallback leaves them unchanged.
const QStringList &ModernStretchMethodKeys()
{
    static const QStringList keys = {
        QStringLiteral("Stretch to both sides"),
        QStringLiteral("Stretch by vert.,tile horiz."),
        QStringLiteral("Tile vert., stretch horiz."),
        QStringLiteral("Tile both sides"),
    };
    return keys;
}

// The keys must match the language file's key lines character for character, including the
// "Strech" spelling. A single differing letter makes Find give nothing.
const QStringList &TipperStretchMethodKeys()
{
    static const QStringList keys = {
        QStringLiteral("TM None"),
        QStringLiteral("TM Center"),
        QStringLiteral("TM Strech All"),
        QStringLiteral("TM Strech Horizontal"),
        QStringLiteral("TM Strech Vertical"),
        QStringLiteral("TM Tile All"),
        QStringLiteral("TM Tile Horizontal"),
        QStringLiteral("TM Tile Vertical"),
    };
    return keys;
}

// Six entries, matching binding-list positions 0 to 5. For example, entry 4 is "To centre and
// upper edge".
const QStringList &BindingKeys()
{
    static const QStringList keys = {
        QStringLiteral("To left and to upper edge"),
        QStringLiteral("To right and to upper edge"),
        QStringLiteral("To left and to bottom edge"),
        QStringLiteral("To right and to bottom edge"),
        QStringLiteral("To centre and upper edge"),
        QStringLiteral("To centre and bottom edge"),
    };
    return keys;
}

// Stretch dialog: the graphics-type list.
const QStringList &GraphicsTypeKeys()
{
    // The list position is the graphics type: 0 is none, 1 is solid colour and 2 is image. Without
    // a translation, LangTextOrUntagged shows "Image" for "Image[Strech]".
    static const QStringList keys = {
        QStringLiteral("None[Strech]"),
        QStringLiteral("Solid color[Strech]"),
        QStringLiteral("Image[Strech]"),
    };
    return keys;
}

// Stretch dialog: the state list, in state order of a switch button, then
// the overlays of a row element.
const QStringList &StateNameKeys()
{
    // Nine states in three groups of three, each ordered normal, focused, pressed. For example,
    // position 4 is "Switch Focused[Strech]" and position 6 is "Overlay Normal[Strech]".
    static const QStringList keys = {
        QStringLiteral("Normal[Strech]"),         QStringLiteral("Focused[Strech]"),
        QStringLiteral("Pressed[Strech]"),        QStringLiteral("Switch Normal[Strech]"),
        QStringLiteral("Switch Focused[Strech]"), QStringLiteral("Switch Pressed[Strech]"),
        QStringLiteral("Overlay Normal[Strech]"), QStringLiteral("Overlay Focused[Strech]"),
        QStringLiteral("Overlay Pressed[Strech]"),
    };
    return keys;
}

// Unlike the lists above, this list is rebuilt on every call and not cached. Its order is the
// interface keys, then the five fixed lists, then the message keys.
QStringList AllLanguageKeys()
{
    QStringList keys;
    for (const TInterfaceKey &entry : AllInterfaceKeys())
        keys.append(entry.Key);
    // Streaming one QStringList into another appends all of its items in order.
    keys << ModernStretchMethodKeys() << TipperStretchMethodKeys() << BindingKeys();
    keys << GraphicsTypeKeys() << StateNameKeys();
    // Message keys come last. A message key that equals an earlier key keeps only that earlier
    // position.
    for (const TLangMessage &message : LangMessages())
        keys.append(message.Key);
    // Keeps the first occurrence and compares texts exactly. So "Edit[POPUP]" stays at N1's place,
    // while "Information:" and "Information:[cl_objects]" both remain as separate keys.
    keys.removeDuplicates();
    return keys;
}
