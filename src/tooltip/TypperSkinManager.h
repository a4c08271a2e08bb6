#pragma once

#include "core/QelAnyKernelPlatform.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class QWidget;
class TIniFile;
class TQelItem;
class TQelImage;
class TQELText;
class TQelLine;

// One of the four font slots of a tooltip skin.
struct TTipperFont
{
    QString Name; // "Title", "Label", "Value" or "TrayTitle"
    QString Face; // font family
    QString Color; // colour text, "R G B"
    quint8 Size = 12;
    bool BOLD = false;
    bool ITALIC = false;
    bool UNDERLINE = false;

    bool operator==(const TTipperFont &) const = default;
};

// One of the two picture slots of a tooltip skin.
struct TTipperStruct
{
    QString Name; // "Sidebar" or "Background"
    QString FileName; // bare name inside the work folder; empty: no picture
    QString StrethMethod = QStringLiteral("TM_NONE"); // one of the eight "TM_" modes
    int L = 0;
    int T = 0;
    int R = 0;
    int B = 0;

    bool operator==(const TTipperStruct &) const = default;
};

// A default picture beside the program.
struct TTipperResource
{
    bool Avalible = false;
    QString FilePath; // full path; empty when the file does not exist
};

// The tooltip skin of the Tipper YM plug-in being edited (*.tsf), with its
// live preview: every property write that changes the picture redraws it.
//
// Colour texts ("R G B") that cannot be parsed: the setters that take one
// (the four font setters and SetDividerColor) store the value, finish the
// preview with the item's previous colour and then raise EConvertError.
// LoadSkin reads every value of the file first and raises EConvertError at
// the end when one of its colour texts is bad; the skin is loaded by then.
// Nothing else raises.
class TTypperSkinManager : public TQelAnyKernelPlatform
{
public:
    // The tooltip's size: the preview panel and the headless scene.
    static constexpr int TipWidth = 400;
    static constexpr int TipHeight = 250;

    // Font slots and picture slots by index.
    enum { TitleSlot = 0, LabelSlot = 1, ValueSlot = 2, TrayTitleSlot = 3 };
    enum { SidebarSlot = 0, BackgroundSlot = 1 };

    // The eleven sample texts, in their drawing order.
    enum TTipperText {
        ttSimpleTitle,
        ttSimpleTrayTitle,
        ttUinLabel,
        ttStatusLabel,
        ttXStatusLabel,
        ttClientLabel,
        ttExras,
        ttUinValue,
        ttStatusValue,
        ttXStatusValue,
        ttClientValue,
        TipperTextCount
    };
    static constexpr int IconCount = 5;
    static constexpr int ExrasCount = 14;
    static constexpr int LineCount = 3;
    static constexpr int ResourceCount = 7;

    // The preview shown in a host panel (the editor page's 400 x 250 panel).
    // workDir carries a trailing "/".
    TTypperSkinManager(QWidget *parentObject, const QString &workDir);
    // A headless preview of the given size (command-line tool, tests).
    TTypperSkinManager(int width, int height, const QString &workDir);
    ~TTypperSkinManager() override;

    // Reads a *.tsf file into the current values (callers use a fresh
    // manager). False, with nothing changed, when the file has fewer than two
    // sections. Images named by the file are copied from the file's folder
    // into the work folder, with their subfolder when they name one inside
    // the skin's folder; other names ("..", absolute paths) are never copied
    // (their slots keep the name and draw nothing). The coloring choice comes
    // from "Enable-coloring", the key the plug-in reads. The file's lines are
    // kept for the save.
    bool LoadSkin(const QString &fileName);
    // Why the last LoadSkin() refused the file, when it could not be read.
    QString LoadError() const { return m_loadError; }

    // What a *.tsf file says, read from its lines alone: no picture is looked
    // at and nothing is drawn. LoadSkin reads through it.
    struct TSkinValues
    {
        QString Author;
        QString Preview;
        QString Contact;
        QString URL;
        std::array<TTipperStruct, 2> Images; // by picture slot
        std::array<TTipperFont, 4> Fonts; // by font slot
        QString DividerColor;
        // [Appearance]: the paddings and indents, the sidebar width and the
        // opacity, in the order of its keys.
        std::array<int, 9> Appearance {};
        bool Coloring = false;
        // What is wrong with the first colour text that is no colour; empty
        // when all are colours.
        QString ColorProblem;
    };
    // The values of the manager now.
    TSkinValues SkinValues() const;
    // The file's values over `values`: what the file leaves out stays.
    static TSkinValues ReadSkinValues(const TIniFile &ini, TSkinValues values);

    // Writes the skin: a loaded skin as its own file's lines with only the
    // changed values replaced in place (keys the file did not have are added
    // only when their value changed; an existing "-effect" key without
    // effects stays as "0", which tells the plug-in to reset the style); a
    // new skin into the target file (keeping its other sections and keys) in
    // the usual layout. Colour texts are written with single spaces, the
    // opacity at most 100. The file and its two pictures (copied from the
    // work folder into the file's folder) go in together: on any failure (a
    // full disk, a copy that fails, a picture that is missing, a folder in
    // the file's place) the old file and folder stay as they were and it
    // returns false, with the reason in `error` when given. `creation` is
    // not used.
    bool SaveSkin(const QString &fileName, bool creation = false, QString *error = nullptr);
    // The lines SaveSkin would write into `fileName`.
    QStringList SkinFileLines(const QString &fileName) const;

    // The work-folder path of an image named by the skin: a file name or a
    // path inside the skin's folder ("images\\back.png" or "images/back.png");
    // empty for an empty name and for one that would lead elsewhere.
    QString WorkPath(const QString &name) const;
    // The same relative path with "/" separators; empty when it is unsafe.
    static QString SkinRelativePath(const QString &name);

    // Applies the font slots to the text items.
    void Realign();
    // Realign, then lays out every item of the preview.
    void TipperRendeText();

    // Description.
    QString Author() const { return FAuthor; }
    void SetAuthor(const QString &value) { FAuthor = value; }
    QString Contact() const { return FContact; }
    void SetContact(const QString &value) { FContact = value; }
    QString URL() const { return FURL; }
    void SetURL(const QString &value) { FURL = value; }
    QString Preview() const { return FPreview; }
    void SetPreview(const QString &value) { FPreview = value; }

    // Layout values in pixels; each write lays the preview out again.
    int GeneralPadding() const { return FGeneralPadding; }
    void SetGeneralPadding(int value);
    int TitleIndent() const { return FTitleIndent; }
    void SetTitleIndent(int value);
    int TextIndent() const { return FTextIndent; }
    void SetTextIndent(int value);
    int ValueIndent() const { return FValueIndent; }
    void SetValueIndent(int value);
    int TextPadding() const { return FTextPadding; }
    void SetTextPadding(int value);
    int OuterAvatarPadding() const { return FOuterAvatarPadding; }
    void SetOuterAvatarPadding(int value);
    int InnerAvatarPadding() const { return FInnerAvatarPadding; }
    void SetInnerAvatarPadding(int value);

    // The sidebar's width as set (a file's value comes back unchanged); the
    // sidebar item takes it bounded. A write redraws the sidebar picture.
    int GetSidebarWidth() const;
    void SetSidebarWidth(int value);

    // Opacity of the tooltip in percent.
    quint8 Opacity() const { return FOpacity; }
    void SetOpacity(quint8 value);

    // Colour text of the three divider lines.
    QString DividerColor() const { return FDividerColor; }
    void SetDividerColor(const QString &value);

    // Written to the file as "Coloring"; never read from it.
    bool Coloring() const { return FColoring; }
    void SetColoring(bool value) { FColoring = value; }

    // Font slots; a write lays the preview out again.
    TTipperFont GetTitleFont() const { return FFonts[TitleSlot]; }
    void SetTitleFont(const TTipperFont &value);
    TTipperFont GetLabelFont() const { return FFonts[LabelSlot]; }
    void SetLabelFont(const TTipperFont &value);
    TTipperFont GetValueFont() const { return FFonts[ValueSlot]; }
    void SetValueFont(const TTipperFont &value);
    TTipperFont GetTrayTitleFont() const { return FFonts[TrayTitleSlot]; }
    void SetTrayTitleFont(const TTipperFont &value);

    // Picture slots; a write redraws that picture. The slot keeps its own
    // name ("Sidebar", "Background") whatever the record says.
    TTipperStruct GetSidebarStruct() const { return FImages[SidebarSlot]; }
    void SetSidebarStruct(const TTipperStruct &value);
    TTipperStruct GetBackgroundStruct() const { return FImages[BackgroundSlot]; }
    void SetBackgroundStruct(const TTipperStruct &value);

    QString QelWorkDir() const { return FQELWorkDir; }

    // Nearest-neighbour sampling of the picture slots; a write redraws both.
    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool value);

    // The avatar's width and height.
    int GetAvatarSize() const;
    void SetAvatarSize(int value);

    // Whether the five icons are shown.
    bool ShowIcons() const { return FShowIcons; }
    void SetShowIcons(bool value);

    // The preview's items, for the editor page and tests.
    TQelImage *Background() const { return FBackground; }
    TQelImage *Sidebar() const { return FSidebar; }
    TQelImage *Avatar() const { return FAvatar; }
    TQelImage *Icon(int index) const { return FIcons.at(index); }
    TQELText *TextItem(TTipperText which) const { return FTexts.at(which); }
    TQELText *ExrasValue(int index) const { return FTipperExrasValue.at(index); }
    TQelLine *Line(int index) const { return FTipperLine.at(index); }
    // The preview item of that name, or nullptr.
    TQelItem *FindItem(const QString &name) const;
    // Right edge of the avatar column.
    int Sl() const { return FSl; }
    const TTipperResource &Res(int index) const { return FRes.at(index); }

    // The default picture names, in the order of Res().
    static QString ResourceName(int index);

    // The two picture slots and the preview name files.
    bool NamesFile(const QString &fileName) const override;

protected:
    // Files marked for removal live in the work folder.
    QString RemovalFolder() const override { return FQELWorkDir; }

private:
    using TResources = std::array<TTipperResource, ResourceCount>;
    // Looks up the default pictures in the program's "Resource" folder.
    static TResources FindResources();
    void InitDefaults(const QString &workDir);

    // Preview (TypperSkinPreview.cpp).
    void CreatePreview();
    void ApplyFont(TQELText *item, const TTipperFont &font);
    void ApplyDividerColor();
    void RedrawSlot(const TTipperStruct &slot);
    int ItemHeight(const TQELText *item) const;
    int LabelWidth(const TQELText *item) const;
    void PlaceItems();

    // Model helpers (TypperSkinManager.cpp).
    void TakeSkinValues(const TSkinValues &values);
    void SetFontSlot(int slot, const TTipperFont &value);
    void SetPictureSlot(int slot, const TTipperStruct &value);
    void CopyIntoWorkDir(const QString &skinDir, const QString &name) const;

    // One key as the writer writes it; Written false: the usual layout leaves
    // it out (an empty description value, a font without effects).
    struct TTipperKey
    {
        QString Section;
        QString Key;
        QString Value;
        bool Written = true;
    };
    QList<TTipperKey> WrittenKeys() const;
    void WriteNewSkinKeys(TIniFile &ini) const;
    void WriteLoadedSkinKeys(TIniFile &ini) const;
    // The file SaveSkin writes; false when an existing file cannot be read.
    bool BuildSkinFile(const QString &fileName, TIniFile &ini, QString *error) const;

    bool FHighRender = false;
    bool FShowIcons = true;
    QString FQELWorkDir;
    TQelImage *FBackground = nullptr;
    TQelImage *FSidebar = nullptr;
    TQelImage *FAvatar = nullptr;
    std::array<TQelImage *, IconCount> FIcons {};
    TResources FRes;
    int FSl = 336;
    // FTipperSimpleTitle ... FTipperClientValueLabel, indexed by TTipperText.
    std::array<TQELText *, TipperTextCount> FTexts {};
    std::array<TQELText *, ExrasCount> FTipperExrasValue {};
    std::array<TQelLine *, LineCount> FTipperLine {};
    QString FAuthor;
    QString FContact;
    QString FURL;
    QString FPreview;
    int FGeneralPadding = 0;
    int FTitleIndent = 0;
    int FTextIndent = 0;
    int FValueIndent = 0;
    int FTextPadding = 0;
    int FOuterAvatarPadding = 0;
    int FInnerAvatarPadding = 0;
    int FSidebarWidth = 0; // as set; the sidebar item takes it bounded
    quint8 FOpacity = 100;
    bool FColoring = false;
    QString FDividerColor;
    std::array<TTipperFont, 4> FFonts;
    std::array<TTipperStruct, 2> FImages;
    // The loaded file as read, and what the writer wrote for it right after
    // the load ("Section|Key" in lower case); null for a new skin.
    std::unique_ptr<TIniFile> m_loadedFile;
    QString m_loadError;
    QHash<QString, TTipperKey> m_loadedKeys;
};
