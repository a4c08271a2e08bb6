#pragma once

#include "contactlist/Parametrs.h"
#include "core/QelAnyKernelPlatform.h"
#include "core/QelItem.h"
#include "core/TextCodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <stdexcept>

class QWidget;
class TModernSimpleObject;
class TModernHardObject;
class TToolBarButtons;
class TModernCLObjects;
class TModernButtonsList;
class TModernSkinDocument;
class TModernSkinReader;
struct TWrittenObject;
struct TSkinFileValues;

// Object kind codes, as GetMainObject answers them.
enum TModernObjectKind {
    okNone = 0, // no such object
    okFrameButton = 1, // a button of one of the fourteen families
    okSimpleObject = 2, // a single-state object (window, bars, scroll-bar parts...)
    okHardObject = 3, // a view-mode button or the tool bar
    okRowElement = 4, // a contact-list row element
};

// Element indices of CreateObject.
enum TModernElementIndex {
    eiCloseButton = 0,
    eiMinimizeButton = 1,
    eiMainMenuButton = 2,
    eiStatusMenuButton = 3,
    eiOnlineButton = 4,
    eiGroupsButton = 5,
    eiSoundButton = 6,
    eiPopUpsButton = 7,
    eiContactSerchButton = 8,
    eiSettingsButton = 9,
    eiMyDetailsButton = 10,
    eiDBEditorButton = 11,
    eiAboutButton = 12,
    eiUserButton = 13,
    eiToolBarBG = 14,
    eiCLBackground = 15,
    eiScrollBarBTNup = 16,
    eiScrollBar = 17,
    eiScrollBarTUMB = 18,
    eiScrollBarBTNdown = 19,
    eiViewModeBG = 20,
    eiFrameBG = 21,
    eiStatusBarBG = 22,
    eiEventAreaBG = 23,
    eiSelectedObject = 24,
    eiToolBarButtons = 25,
    eiViewModeCurrent = 26,
    eiViewModeSetup = 27,
    eiViewModeReset = 28,
    eiRowElement = 29,
};

// One object of the skin, in the order in which the writer walks them.
struct TModernSkinObjectInfo
{
    QString Name; // as the editor's tree shows it ("ToolBarButtons" for the tool bar)
    int Kind = 0; // TModernObjectKind
    QString Command; // the object's command line (the tool bar's first button's)
};

// One object as the skin holds it, enough to put it back as it was: its
// command line and, for frame buttons and rows, its place among its family's
// buttons or among the rows (0-based).
struct TModernObjectSnapshot
{
    QString Name;
    int Kind = 0; // TModernObjectKind; okNone: nothing to put back
    int Index = -1;
    QString CommandLine;
    bool SelectionOnTop = false; // a selection read from a skin file
    // For an object read from a skin file: where its lines stand, so that the
    // object put back writes them again instead of new ones.
    QVariant Origin;
};

// A skin that could not be saved. The old file and resource folder, if any,
// are left as they were.
class ESkinWriteError : public std::runtime_error
{
public:
    explicit ESkinWriteError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// The contact-list skin being edited: its description, its four client
// margins, every skin object with its preview items, and the work folder that
// holds the skin's images under bare file names. Builds the default new skin,
// creates and destroys objects for the editor, lays the 230 x 460 preview
// window out, and reads and writes *.msf files with their resource folders.
//
// Every work folder path carries a trailing "/".
class TModernSkinManager : public TQelAnyKernelPlatform
{
public:
    static constexpr int WindowWidth = 230;
    static constexpr int WindowHeight = 460;
    static constexpr int FamilyCount = 14;

    // On the editor's preview panel; `workDir` is the initial work folder.
    TModernSkinManager(QWidget *parentObject, const QString &workDir);
    // Without a window: a 230 x 460 scene that renders to images (tool, tests).
    explicit TModernSkinManager(const QString &workDir);
    ~TModernSkinManager() override;

    // Objects -----------------------------------------------------------------

    // Creates one object or frame button by element index (TModernElementIndex)
    // and returns its name; an index outside 0..29 creates nothing and gives "".
    // `elementType` is the button type ("sPush"/"sSwitch") for the switch and
    // user families and the row's command line for index 29. A frame button
    // given a `command` (a whole descriptor line, as the user-button creator
    // builds it) takes its fields from there, as a button read from a file.
    QString CreateObject(int index, const QString &elementType, const QString &command = QString());
    // Deletes the named object and its preview items, and marks its image
    // files for removal at the next save (DeferRemoval), so that an undo can
    // bring the object back with its pictures. The window is never destroyed.
    void DestroyObject(const QString &name);
    bool ExistsObject(const QString &name) const;
    // TModernObjectKind of the name.
    int GetMainObject(const QString &name) const;
    TModernSimpleObject *GetSOof(const QString &name) const;
    // The view-mode buttons by name, or the tool bar's first button for any
    // name that contains "ToolBarButton".
    TModernHardObject *GetHOof(const QString &name) const;
    // The family whose name the given name contains (the last in family order).
    TModernButtonsList *GetBLof(const QString &name) const;
    // How many objects (and object states) name the image file.
    int MekeDeleteResource(const QString &fileName) const;
    static bool Same(const TParametrs &a, const TParametrs &b);
    // A w x h picture filled with one colour, as PNG when translucent and as
    // JPEG (quality 100) when opaque: the thumbnail of a solid graphic.
    void
    CreateSolidImage(QByteArray &ms, int w, int h, quint8 r, quint8 g, quint8 b, quint8 a) const;

    // The families in field order: close, minimize, main menu, status menu,
    // settings, contact search, my details, database editor, about, groups,
    // online/offline, sound, pop-ups, user.
    std::array<TModernButtonsList *, FamilyCount> Families() const { return m_families; }
    // Every object that is part of the skin, in the writer's walk order.
    QList<TModernSkinObjectInfo> SkinObjects() const;

    // The name of the one object an element index from 14 to 28 creates
    // ("ToolBarBG" ... "ViewModeReset"); empty for other indices.
    static QString SingletonName(int index);

    // Undo support (ModernSkinRestore.cpp). SnapshotObject reads an object's
    // state; RestoreObjectState gives an existing object back a state it had;
    // RecreateObject puts a destroyed object back in its place, with its name,
    // and keeps its image files from removal.
    TModernObjectSnapshot SnapshotObject(const QString &name) const;
    void RestoreObjectState(const TModernObjectSnapshot &snapshot);
    void RecreateObject(const TModernObjectSnapshot &snapshot);
    // The preview item of an object (its identity to the kept file lines).
    TQelItem *ObjectItem(const QString &name) const;
    // The image files an object's states name (an unreadable state none).
    QStringList ObjectFiles(const QString &name) const;

    // Layout of the preview window from the margins and the present objects.
    void ChangeCLFreeSpace();
    // Every object draws its states again from their files (an image of the
    // work folder changed on disk), and the preview is laid out again.
    void RedrawAll();

    // Skin files --------------------------------------------------------------

    // Sets the work folder to "Temp/" under the work root and creates it.
    void CreateSkin();
    // Reads a *.msf file and its resource folder. False, with a message, when
    // the skin is refused; the current skin is then left as it was. A skin
    // whose resource folder is missing loads when it names the plug-in's
    // built-in image ("*%.tga"), as the plug-in's own default skins do.
    // The file's lines are kept, so that saving writes them back with only
    // the edits changed (see TModernSkinDocument).
    bool LoadSkin(const QString &fileName);
    // Writes the skin file and fills its resource folder from the work folder.
    // The file and every image it names go in together: on any failure (a
    // full disk, an image that cannot be copied or is missing) the old file
    // and resource folder stay as they were and ESkinWriteError says why.
    // Client margins outside 0-255 (bytes to the plug-in) are first clamped,
    // with a warning.
    void SaveSkin(const QString &fileName, bool creation);
    // The lines SaveSkin writes, with `when` on the closing comment line: a
    // new skin (and a loaded file in the layout this writer makes) in the
    // writer's own layout, any other loaded file with its own lines.
    QStringList SkinFileLines(bool creation, const QDateTime &when) const;
    // The encoding and line ends SaveSkin writes those lines in: the loaded
    // file's own.
    const TTextLayout &FileLayout() const { return m_fileLayout; }
    // The lines of a new skin in the writer's own layout.
    QStringList DesignSkinFileLines(bool creation, const QDateTime &when) const;
    QStringList DesignSkinFileLines(const QList<TWrittenObject> &objects,
                                    const TSkinFileValues &values) const;
    // Every object as the writer sees it, in the writer's walk order.
    QList<TWrittenObject> WrittenObjects() const;
    // Drops the kept lines of a loaded file: what is saved next is a new skin.
    void ForgetLoadedFile();
    // The lines of the loaded file that are kept; null for a new skin.
    const TModernSkinDocument *LoadedFile() const { return m_document.get(); }
    // Whether a glyph of the loaded file names the plug-in's built-in image.
    bool LoadedFileNamesBuiltinImage() const { return m_document && m_loadedNamesBuiltinImage; }

    // The folder under which CreateSkin and LoadSkin make work folders:
    // "WorkDir/" beside the program unless set otherwise (trailing "/").
    QString WorkRoot() const { return m_workRoot; }
    void SetWorkRoot(const QString &value);

    // Properties --------------------------------------------------------------

    bool HighRender() const { return m_highRender; }
    void SetHighRender(bool value);

    QString SkinName() const { return m_skinName; }
    void SetSkinName(const QString &value) { m_skinName = value; }
    QString SkinSubStyle() const { return m_skinSubStyle; }
    void SetSkinSubStyle(const QString &value) { m_skinSubStyle = value; }
    QString SkinAuthor() const { return m_skinAuthor; }
    void SetSkinAuthor(const QString &value) { m_skinAuthor = value; }
    QString SkinContact() const { return m_skinContact; }
    void SetSkinContact(const QString &value) { m_skinContact = value; }
    QString SkinURL() const { return m_skinURL; }
    void SetSkinURL(const QString &value) { m_skinURL = value; }
    QString SkinPreview() const { return m_skinPreview; }
    void SetSkinPreview(const QString &value) { m_skinPreview = value; }
    QString SkinDescription() const { return m_skinDescription; }
    void SetSkinDescription(const QString &value) { m_skinDescription = value; }
    QString SkinFolder() const { return m_skinFolder; }
    void SetSkinFolder(const QString &value) { m_skinFolder = value; }
    QString SkinSaveDefaultName() const { return m_skinSaveDefaultName; }
    void SetSkinSaveDefaultName(const QString &value) { m_skinSaveDefaultName = value; }
    QString SkinResFolder() const { return m_skinResFolder; }
    void SetSkinResFolder(const QString &value) { m_skinResFolder = value; }
    QString SkinPreViewImage() const { return m_skinPreViewImage; }
    void SetSkinPreViewImage(const QString &value) { m_skinPreViewImage = value; }

    QString QelWorkDir() const { return m_qelWorkDir; }
    void SetQelWorkDir(const QString &value);

    int TopFreeSpace() const { return m_topFreeSpace; }
    int LeftFreeSpace() const { return m_leftFreeSpace; }
    int RightFreeSpace() const { return m_rightFreeSpace; }
    int BottomFreeSpace() const { return m_bottomFreeSpace; }
    void SetTopFreeSpace(int value);
    void SetLeftFreeSpace(int value);
    void SetRightFreeSpace(int value);
    void SetBottomFreeSpace(int value);

    QString ToolBarIconsPack() const { return m_toolBarIconsPack; }
    void SetToolBarIconsPack(const QString &value);

    // The picture file that glyphs naming "*%.tga" (the plug-in's built-in
    // image) are drawn from; empty (the default) draws such glyphs as
    // nothing. Nothing is ever copied for such names. Redraws the skin.
    QString BuiltinImage() const { return m_builtinImage; }
    void SetBuiltinImage(const QString &path);

    TModernSimpleObject *Window() const { return m_window; }
    TModernSimpleObject *ToolBarBG() const { return m_toolBarBG; }
    TModernSimpleObject *CLBackground() const { return m_clBackground; }
    TModernSimpleObject *ScrollBarBTNup() const { return m_scrollBarBTNup; }
    TModernSimpleObject *ScrollBar() const { return m_scrollBar; }
    TModernSimpleObject *ScrollBarTUMB() const { return m_scrollBarTUMB; }
    TModernSimpleObject *ScrollBarBTNdown() const { return m_scrollBarBTNdown; }
    TModernSimpleObject *ViewModeBG() const { return m_viewModeBG; }
    TModernSimpleObject *FrameBG() const { return m_frameBG; }
    TModernSimpleObject *StatusBarBG() const { return m_statusBarBG; }
    TModernSimpleObject *EventAreaBG() const { return m_eventAreaBG; }
    TModernSimpleObject *SelectedObject() const { return m_selectedObject; }
    TToolBarButtons *ToolBarButtons() const { return m_toolBarButtons; }
    TModernHardObject *ViewModeCurrent() const { return m_viewModeCurrent; }
    TModernHardObject *ViewModeSetup() const { return m_viewModeSetup; }
    TModernHardObject *ViewModeReset() const { return m_viewModeReset; }
    TModernCLObjects *CL() const { return m_cl; }

    TModernButtonsList *CloseButtons() const { return m_families[0]; }
    TModernButtonsList *MinimizeButtons() const { return m_families[1]; }
    TModernButtonsList *MainMenuButtons() const { return m_families[2]; }
    TModernButtonsList *StatusMenuButtons() const { return m_families[3]; }
    TModernButtonsList *SettingsButtons() const { return m_families[4]; }
    TModernButtonsList *ContactSerchButtons() const { return m_families[5]; }
    TModernButtonsList *MyDetailsButtons() const { return m_families[6]; }
    TModernButtonsList *DBEditorButtons() const { return m_families[7]; }
    TModernButtonsList *AboutButtons() const { return m_families[8]; }
    TModernButtonsList *GroupsButtons() const { return m_families[9]; }
    TModernButtonsList *OnlineButtons() const { return m_families[10]; }
    TModernButtonsList *SoundButtons() const { return m_families[11]; }
    TModernButtonsList *PopUpsButtons() const { return m_families[12]; }
    TModernButtonsList *UserButtons() const { return m_families[13]; }

    // Editor handlers: the five frame-button handlers go to every family, the
    // object handler to every other preview item.
    TQelMouseEvent BTNMouseUp() const { return m_btnMouseUp; }
    TQelMouseEvent BTNMouseDown() const { return m_btnMouseDown; }
    TQelMouseMoveEvent BTNMouseMove() const { return m_btnMouseMove; }
    TQelNotifyEvent BTNMouseLeave() const { return m_btnMouseLeave; }
    TQelNotifyEvent BTNMouseEnter() const { return m_btnMouseEnter; }
    TQelMouseEvent ObjectMouseDown() const { return m_objectMouseDown; }
    void SetBTNMouseUp(const TQelMouseEvent &handler);
    void SetBTNMouseDown(const TQelMouseEvent &handler);
    void SetBTNMouseMove(const TQelMouseMoveEvent &handler);
    void SetBTNMouseLeave(const TQelNotifyEvent &handler);
    void SetBTNMouseEnter(const TQelNotifyEvent &handler);
    void SetObjectMouseDown(const TQelMouseEvent &handler);

    bool NamesFile(const QString &fileName) const override;

protected:
    QString RemovalFolder() const override { return m_qelWorkDir; }

private:
    void CreateDefaultSkin();
    void CreateFamilies();
    void DestroyAllObjects();

    // The field of a single-state object by its name, null for other names.
    TModernSimpleObject **SimpleField(const QString &name);
    TModernHardObject **HardField(const QString &name);
    // The single-state objects that exist, the window first, and the view-mode
    // buttons that exist, each in the order of their fields.
    QList<TModernSimpleObject *> SimpleObjects() const;
    QList<TModernHardObject *> ViewModeButtons() const;
    // Creates (or replaces) a single-state object by its element index, with
    // an initial command line (empty for the default descriptor).
    TModernSimpleObject *CreateSimpleObject(int index, const QString &parametrs);
    TModernHardObject *CreateHardObject(int index, const QString &parametrs);
    void CreateToolBar(const QString &parametrs);
    void FreeSimpleObject(TModernSimpleObject *&field);
    void FreeHardObject(TModernHardObject *&field);
    void FreeToolBar();
    void ApplyHandlers();
    // Frame buttons lie on the window above the bars and backgrounds, as in
    // the plug-in, whatever was created after them.
    void RaiseFrameButtons();

    // Loading: the objects of the read commands, once the images are in the
    // work folder, each tied to where its lines stand in the file.
    void BuildLoadedObjects(const TModernSkinReader &reader);
    // The preview item of the object made (or changed), null when none.
    TQelItem *BuildLoadedObject(const QString &command);
    TQelItem *CreateLoadedSimpleObject(int index, const QString &command);
    TQelItem *CreateLoadedHardObject(int index, const QString &command);
    TSkinFileValues FileValues(bool creation, const QDateTime &when) const;
    // The element index of a single-state object or view-mode button by name.
    static int SimpleIndexOf(const QString &name);
    static int HardIndexOf(const QString &name);
    // Saving: the SkinFolder value that is written (a name that would lead
    // out of the skin's folder is not).
    QString WrittenSkinFolder() const;

    // Copies a folder's files into another, overwriting, never into itself.
    static bool CopySkinFolder(const QString &source, const QString &target);

    // The layout's steps.
    void LayoutRedraw();
    void LayoutRows(double listWidth, double listHeight);

    bool m_highRender = false;
    QString m_skinName;
    QString m_skinSubStyle;
    QString m_skinAuthor;
    QString m_skinContact;
    QString m_skinURL;
    QString m_skinPreview;
    QString m_skinDescription;
    QString m_skinFolder;
    QString m_skinSaveDefaultName;
    QString m_skinResFolder;
    QString m_skinPreViewImage;
    QString m_qelWorkDir;
    int m_topFreeSpace = 0;
    int m_leftFreeSpace = 0;
    int m_rightFreeSpace = 0;
    int m_bottomFreeSpace = 0;
    QString m_toolBarIconsPack;
    QString m_builtinImage;
    TModernSimpleObject *m_window = nullptr;
    TModernSimpleObject *m_toolBarBG = nullptr;
    TModernSimpleObject *m_clBackground = nullptr;
    TModernSimpleObject *m_scrollBarBTNup = nullptr;
    TModernSimpleObject *m_scrollBar = nullptr;
    TModernSimpleObject *m_scrollBarTUMB = nullptr;
    TModernSimpleObject *m_scrollBarBTNdown = nullptr;
    TModernSimpleObject *m_viewModeBG = nullptr;
    TModernSimpleObject *m_frameBG = nullptr;
    TModernSimpleObject *m_statusBarBG = nullptr;
    TModernSimpleObject *m_eventAreaBG = nullptr;
    TModernSimpleObject *m_selectedObject = nullptr;
    TToolBarButtons *m_toolBarButtons = nullptr;
    TModernHardObject *m_viewModeCurrent = nullptr;
    TModernHardObject *m_viewModeSetup = nullptr;
    TModernHardObject *m_viewModeReset = nullptr;
    TModernCLObjects *m_cl = nullptr;
    std::array<TModernButtonsList *, FamilyCount> m_families {};
    TQelMouseEvent m_btnMouseUp;
    TQelMouseEvent m_btnMouseDown;
    TQelMouseMoveEvent m_btnMouseMove;
    TQelNotifyEvent m_btnMouseLeave;
    TQelNotifyEvent m_btnMouseEnter;
    TQelMouseEvent m_objectMouseDown;

    QString m_workRoot;
    // A selection read from a skin file stands at the top of the rows item,
    // as wide as it, and the rows follow below it; one added in the editor
    // floats where it was put.
    bool m_selectionOnTop = false;
    // The lines of the loaded file; null for a new skin.
    std::unique_ptr<TModernSkinDocument> m_document;
    TTextLayout m_fileLayout; // the loaded file's encoding and line ends
    // Whether a glyph of that file names the built-in image (found by the load).
    bool m_loadedNamesBuiltinImage = false;
};
