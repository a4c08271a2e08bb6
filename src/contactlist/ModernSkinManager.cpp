/*
 * Holds every object of the modern skin preview: the window background, the contact-list rows,
 * eleven single-state images, the tool bar, three view-mode buttons and fourteen frame-button
 * families. It creates, finds, destroys and lays them out. The default command of each kind comes
 * from the constant tables below, which are indexed by the element index minus the first index of
 * that kind. Each object lives in a field of its own, and creating one frees whatever that field
 * held. After a creation or deletion, ChangeCLFreeSpace places and redraws everything from the
 * four margins, and ApplyHandlers puts the stored mouse handlers onto the new items.
 */
#include "contactlist/ModernSkinManager.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ToolBarButtons.h"
#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/QelHardObject.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/SizeBounds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// The window's default background picture, taken from the data folder.
QString BackgroundPicture()
{
    return DataDir() + QStringLiteral("Resource/Qel_Modern_BG.jpg");
}

// Returns count copies of DefaultDescriptor joined by commas. Count 3 gives "D,D,D" for the three
// states of a push button, and count 6 gives six descriptors for a switch.
QString Descriptors(int count)
{
    QStringList states;
    for (int i = 0; i < count; ++i)
        states << DefaultDescriptor;
    return states.join(u',');
}

// The fourteen frame-button families, in field order.
struct TFamilyDefaults
{
    // The family's name, handed to its button list; GetBLof later finds the family of a button by
    // looking for this name inside the button's name.
    const char *Name;
    const char *TypeAndID;
    // Push and Switch choose which default commands the family gets; a kind it does not take gets
    // an empty default.
    bool Push;
    bool Switch;
    const char *Command;
    // The status setting a switch button reflects; it is empty for push-only families.
    const char *Status;
    const char *Hint;
};

// clang-format off
constexpr TFamilyDefaults FamilyDefaults[TModernSkinManager::FamilyCount] = {
    {"BTNClose", ":MButton,ID=Close", true, false, "CLIST/HK/CloseMiranda", "", "Close Miranda"},
    {"BTNMinimize", ":MButton,ID=Minimize", true, false, "CList/ShowHide", "", "Hide Window"},
    {"BTNMainMenu", ":MButton,ID=MainMenu", true, false, "CList/ShowMainMenu", "", "Main Menu"},
    {"BTNStatusMenu", ":MButton,ID=StatusMenu", true, false, "CList/ShowStatusMenu", "",
     "Show Status Menu"},
    {"BTNSettings", ":MButton,ID=OptionsDialog", true, false, "Options/OptionsCommand", "",
     "Show Options"},
    {"BTNContactSerch", ":MButton,ID=FindAddDialog", true, false, "FindAdd/FindAddCommand", "",
     "Find/Add Contacts"},
    {"BTNMyDetails", ":MButton,ID=DetailsDialog", true, false, "UserInfo/ShowDialog", "",
     "View/Change My Details"},
    {"BTNDBEditorMenu", ":MButton,ID=DBEditorDialog", true, false, "DBEditorpp/MenuCommand", "",
     "Database Editor++"},
    {"BTNAbout", ":MButton,ID=AboutDialog", true, false, "Help/AboutCommand", "",
     "Miranda About"},
    {"BTNGroups", ":MButton,ID=GroupsOnOff", false, true, "CLISTMENUSGroup/UseGroupsHelper",
     "CList/UseGroups", "Hide groups"},
    {"BTNOnlineOffLine", ":MButton,ID=OnOffLine", false, true, "CList/ToggleHideOffline",
     "CList/HideOffline", "Show/Hide offline Users"},
    {"BTNSound", ":MButton,ID=SoundOnOff", false, true, "CList/ToggleSound", "Skin/UseSound",
     "Enable/disable sounds"},
    {"BTNPopups", ":MButton,ID=PopUp", false, true, "PopUp/EnableDisableMenuCommand",
     "PopUp/ModuleIsEnabled", "Popups On/Off"},
    {"BTNUser", ":MButton,ID=User", true, true, "", "", ""},
};
// clang-format on

QString PushDefault(const TFamilyDefaults &family)
{
    // For BTNSettings this gives "Options/OptionsCommand,0,0,0,0,-----,0,0,Show Options," followed
    // by three descriptors.
    return QString::fromLatin1(family.Command) + QStringLiteral(",0,0,0,0,-----,0,0,")
        + QString::fromLatin1(family.Hint) + u',' + Descriptors(3);
}

QString SwitchDefault(const TFamilyDefaults &family)
{
    // A switch default has the status setting and "b1" between the command and the zero fields,
    // and six descriptors where a push default has three.
    return QString::fromLatin1(family.Command) + u',' + QString::fromLatin1(family.Status)
        + QStringLiteral(",b1,0,0,0,0,-----,0,0,") + QString::fromLatin1(family.Hint) + u','
        + Descriptors(6);
}

// Element index -> family index, for indices 0 to 13.
constexpr int FamilyOfIndex[14] = { 0, 1, 2, 3, 10, 9, 11, 12, 5, 4, 6, 7, 8, 13 };

// Whether the element index lets the caller choose push or switch.
bool TakesButtonType(int index)
{
    // Only these buttons let the caller pick SPUSH or SSWITCH; CreateObject makes every other
    // frame button a push button.
    return (index >= eiOnlineButton && index <= eiPopUpsButton) || index == eiUserButton;
}

// The single-state objects that CreateObject makes, indices 14 to 24.
struct TSimpleDefaults
{
    // The name of the manager's field for this object (as SimpleField spells it) and its
    // type-and-ID text for the file.
    const char *Name;
    const char *TypeAndID;
    int FirstPart; // 2 for a two-part type-and-ID, 3 for a three-part one
    // The default bounds. CLBackground's zero width and height are replaced in CreateSimpleObject
    // with a size taken from the render area.
    int L, T, W, H;
};

// clang-format off
constexpr TSimpleDefaults SimpleDefaultsTable[] = {
    {"ToolBarBG", ":Bar,ID=ToolBar,Part=Background", 3, 5, 20, 220, 28},
    {"CLBackground", ":CL,ID=Background", 2, 5, 40, 0, 0}, // sized from the scene
    {"ScrollBarBTNup", ":Main,ID=ScrollBar,Part=UpLineButton", 3, 209, 40, 17, 17},
    {"ScrollBar", ":Main,ID=ScrollBar,Part=Back", 3, 209, 56, 17, 303},
    {"ScrollBarTUMB", ":Main,ID=ScrollBar,Part=Thumb", 3, 209, 180, 17, 89},
    {"ScrollBarBTNdown", ":Main,ID=ScrollBar,Part=DownLineButton", 3, 209, 359, 17, 17},
    {"ViewModeBG", ":ViewMode,ID=Background", 2, 5, 375, 220, 20},
    {"FrameBG", ":Main,ID=FrameCaption", 2, 5, 395, 220, 20},
    {"StatusBarBG", ":Main,ID=StatusBar", 2, 5, 415, 220, 20},
    {"EventAreaBG", ":Main,ID=EventArea", 2, 5, 435, 220, 20},
    {"SelectedObject", ":CL,ID=Selection", 2, 5, 120, 205, 20},
};
// clang-format on

const TSimpleDefaults &SimpleDefaults(int index)
{
    // Row k belongs to element index eiToolBarBG + k, so the table's order must follow the element
    // indices; callers pass only indices from eiToolBarBG to eiSelectedObject.
    return SimpleDefaultsTable[index - eiToolBarBG];
}

// The view-mode buttons, indices 26 to 28.
struct THardDefaults
{
    // Indexed the same way from eiViewModeCurrent; the three rows sit side by side on one 20-pixel
    // row, at x 5, 185 and 205.
    const char *Name;
    const char *TypeAndID;
    int L, T, W, H;
};

// clang-format off
constexpr THardDefaults HardDefaults[] = {
    {"ViewModeCurrent", ":Button,ID=ViewMode.Select", 5, 375, 180, 20},
    {"ViewModeSetup", ":Button,ID=ViewMode.Setup", 185, 375, 20, 20},
    {"ViewModeReset", ":Button,ID=ViewMode.Clear", 205, 375, 20, 20},
};
// clang-format on

} // namespace

// Construction ------------------------------------------------------------------

TModernSkinManager::TModernSkinManager(QWidget *parentObject, const QString &workDir)
    : TQelAnyKernelPlatform(parentObject, BackgroundPicture())
{
    // Set before CreateDefaultSkin, because every object it builds is given m_qelWorkDir.
    m_qelWorkDir = workDir;
    CreateDefaultSkin();
}

// The same set-up without a parent widget, on a scene of WindowWidth by WindowHeight.
TModernSkinManager::TModernSkinManager(const QString &workDir)
    : TQelAnyKernelPlatform(WindowWidth, WindowHeight, BackgroundPicture())
{
    m_qelWorkDir = workDir;
    CreateDefaultSkin();
}

TModernSkinManager::~TModernSkinManager()
{
    // Frees every object and item the manager built.
    DestroyAllObjects();
}

void TModernSkinManager::CreateDefaultSkin()
{
    // The skin starts at normal quality. Objects made later are switched to high quality only when
    // this flag is set, or when a built-in image and a command are both present.
    m_highRender = false;
    m_toolBarIconsPack = TToolBarButtons::StandardIcons;
    m_workRoot = WorkFoldersRoot();
    // The window object covers the whole scene and draws on m_bg. It is built with the parameter
    // table of a two-part type-and-ID and has no command yet.
    m_window = new TModernSimpleObject(QStringLiteral("Window"),
                                       m_qelWorkDir,
                                       QStringLiteral(":Main,ID=Background"),
                                       QString(),
                                       m_bg,
                                       ParametrsTableFrom(2),
                                       0,
                                       0,
                                       WindowWidth,
                                       WindowHeight);
    // The rows object sits on the window item, at 5,20 and 225 by 455.
    m_cl = new TModernCLObjects(m_qelWorkDir, m_window->Element(), 5, 20, 225, 455);
    // All the families are built here once. Loading and CreateObject only add buttons to them, so
    // m_families holds no null entry until DestroyAllObjects runs.
    CreateFamilies();
}

void TModernSkinManager::CreateFamilies()
{
    for (int i = 0; i < FamilyCount; ++i) {
        const TFamilyDefaults &family = FamilyDefaults[i];
        // A family that takes only one kind of button gets an empty default for the other kind.
        m_families[i] = new TModernButtonsList(QString::fromLatin1(family.Name),
                                               m_qelWorkDir,
                                               QString::fromLatin1(family.TypeAndID),
                                               family.Push ? PushDefault(family) : QString(),
                                               family.Switch ? SwitchDefault(family) : QString(),
                                               m_window->Element());
    }
}

void TModernSkinManager::DestroyAllObjects()
{
    // Field order; the objects' items go before the objects.
    FreeSimpleObject(m_toolBarBG);
    FreeSimpleObject(m_clBackground);
    FreeSimpleObject(m_scrollBarBTNup);
    FreeSimpleObject(m_scrollBar);
    FreeSimpleObject(m_scrollBarTUMB);
    FreeSimpleObject(m_scrollBarBTNdown);
    FreeSimpleObject(m_viewModeBG);
    FreeSimpleObject(m_frameBG);
    FreeSimpleObject(m_statusBarBG);
    FreeSimpleObject(m_eventAreaBG);
    FreeSimpleObject(m_selectedObject);
    FreeToolBar();
    FreeHardObject(m_viewModeCurrent);
    FreeHardObject(m_viewModeSetup);
    FreeHardObject(m_viewModeReset);
    // Each family is deleted and its slot cleared, so a later look-up over m_families finds no
    // dangling pointer.
    for (TModernButtonsList *&family : m_families) {
        delete family;
        family = nullptr;
    }
    // The rows object and the window go last, after everything built on the window item.
    delete m_cl;
    m_cl = nullptr;
    FreeSimpleObject(m_window);
}

// Deletes the object's item and then the object, and clears the field. A null field does nothing,
// so replacing or deleting an object that is absent is harmless.
void TModernSkinManager::FreeSimpleObject(TModernSimpleObject *&field)
{
    if (!field)
        return;
    delete field->Element();
    delete field;
    field = nullptr;
}

// The same for a view-mode button: the item, then the object, then the field.
void TModernSkinManager::FreeHardObject(TModernHardObject *&field)
{
    if (!field)
        return;
    delete field->Element();
    delete field;
    field = nullptr;
}

// The tool bar is deleted whole; its buttons' items are not deleted one by one here.
void TModernSkinManager::FreeToolBar()
{
    delete m_toolBarButtons;
    m_toolBarButtons = nullptr;
}

// Creating objects -------------------------------------------------------------

TModernSimpleObject **TModernSkinManager::SimpleField(const QString &name)
{
    // clang-format off
    TModernSimpleObject **fields[] = {&m_window,        &m_toolBarBG,        &m_clBackground,
                                      &m_scrollBarBTNup, &m_scrollBar,        &m_scrollBarTUMB,
                                      &m_scrollBarBTNdown, &m_viewModeBG,     &m_frameBG,
                                      &m_statusBarBG,    &m_eventAreaBG,      &m_selectedObject};
    // Listed in the same order as fields, so entry i of one pairs with entry i of the other.
    // Twelve entries: the window and the eleven single-state objects.
    static const char *names[] = {"Window",        "ToolBarBG",        "CLBackground",
                                  "ScrollBarBTNup", "ScrollBar",        "ScrollBarTUMB",
                                  "ScrollBarBTNdown", "ViewModeBG",     "FrameBG",
                                  "StatusBarBG",    "EventAreaBG",      "SelectedObject"};
    // clang-format on
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(names[i]))
            return fields[i];
    // A name that is no single-state object gives null. DestroyObject dereferences the result only
    // after GetMainObject has found a single-state object of that name.
    return nullptr;
}

// Only the three view-mode buttons; the tool bar buttons are handled apart, by their name.
TModernHardObject **TModernSkinManager::HardField(const QString &name)
{
    if (name == QLatin1String("ViewModeCurrent"))
        return &m_viewModeCurrent;
    if (name == QLatin1String("ViewModeSetup"))
        return &m_viewModeSetup;
    if (name == QLatin1String("ViewModeReset"))
        return &m_viewModeReset;
    return nullptr;
}

QList<TModernSimpleObject *> TModernSkinManager::SimpleObjects() const
{
    QList<TModernSimpleObject *> objects;
    // Only the objects that exist, in field order with the window first; LayoutRedraw,
    // SetHighRender and the handler setters walk this list.
    for (TModernSimpleObject *object : { m_window,
                                         m_toolBarBG,
                                         m_clBackground,
                                         m_scrollBarBTNup,
                                         m_scrollBar,
                                         m_scrollBarTUMB,
                                         m_scrollBarBTNdown,
                                         m_viewModeBG,
                                         m_frameBG,
                                         m_statusBarBG,
                                         m_eventAreaBG,
                                         m_selectedObject })
        if (object)
            objects << object;
    return objects;
}

QList<TModernHardObject *> TModernSkinManager::ViewModeButtons() const
{
    QList<TModernHardObject *> buttons;
    // The view-mode buttons that exist, in the order current, setup, reset.
    for (TModernHardObject *button : { m_viewModeCurrent, m_viewModeSetup, m_viewModeReset })
        if (button)
            buttons << button;
    return buttons;
}

TModernSimpleObject *TModernSkinManager::CreateSimpleObject(int index, const QString &parametrs)
{
    const TSimpleDefaults &defaults = SimpleDefaults(index);
    const QString name = QString::fromLatin1(defaults.Name);
    TModernSimpleObject **field = SimpleField(name);
    // The list background and the selection are drawn on the rows item, so they scroll with the
    // rows; every other object sits on the window item.
    const bool onRows = index == eiCLBackground || index == eiSelectedObject;
    TQelItem *owner = onRows ? static_cast<TQelItem *>(m_cl->BGMainObject()) : m_window->Element();
    int w = defaults.W;
    int h = defaults.H;
    if (index == eiCLBackground) {
        // The list background is sized from the render area: a 250 by 500 area gives 229 by 415.
        w = m_mRender->Width() - 21;
        h = m_mRender->Height() - 85;
    }
    // Built before the old object goes, so that a bad command keeps the old one.
    auto *object = new TModernSimpleObject(name,
                                           m_qelWorkDir,
                                           QString::fromLatin1(defaults.TypeAndID),
                                           parametrs,
                                           owner,
                                           ParametrsTableFrom(defaults.FirstPart),
                                           defaults.L,
                                           defaults.T,
                                           w,
                                           h);
    // The old object of the same name is freed only once the new one has been built.
    FreeSimpleObject(*field);
    *field = object;
    object->SetBuiltinImage(m_builtinImage);
    // A new object gets the manager's quality when that is high. It is also set, to the manager's
    // value, when a built-in image and a command are both given.
    if (m_highRender || (!m_builtinImage.isEmpty() && !parametrs.isEmpty()))
        object->SetHighRender(m_highRender);
    // A selection made here stays at its default bounds. CreateLoadedSimpleObject sets the flag
    // again afterwards, and LayoutRows then pins the selection to the top of the rows.
    if (index == eiSelectedObject)
        m_selectionOnTop = false;

    switch (index) {
    case eiCLBackground:
        // A new list background is added above what is already on the rows item, so the selection
        // and then the rows are raised over it.
        if (m_selectedObject)
            m_selectedObject->Element()->BringToFront();
        m_cl->BringToFront();
        break;
    case eiScrollBar:
        // The back of the scroll bar would cover the thumb.
        if (m_scrollBarTUMB)
            m_scrollBarTUMB->Element()->BringToFront();
        break;
    case eiViewModeBG:
        // The view-mode background would cover its buttons.
        for (TModernHardObject *button : ViewModeButtons())
            button->Element()->BringToFront();
        break;
    default:
        break;
    }
    return object;
}

TModernHardObject *TModernSkinManager::CreateHardObject(int index, const QString &parametrs)
{
    const THardDefaults &defaults = HardDefaults[index - eiViewModeCurrent];
    const QString name = QString::fromLatin1(defaults.Name);
    // The three state tables start at parts 2, 9 and 16, seven parts apart; 16 + 7 = 23, the part
    // count BuildLoadedObject requires of a view-mode button.
    auto *object = new TModernHardObject(name,
                                         m_qelWorkDir,
                                         QString::fromLatin1(defaults.TypeAndID),
                                         parametrs,
                                         m_window->Element(),
                                         ParametrsTableFrom(2),
                                         ParametrsTableFrom(9),
                                         ParametrsTableFrom(16),
                                         defaults.L,
                                         defaults.T,
                                         defaults.W,
                                         defaults.H);
    // The field is looked up only after the new button has been built, so the old one is still
    // there if construction throws.
    TModernHardObject **field = HardField(name);
    FreeHardObject(*field);
    *field = object;
    object->SetBuiltinImage(m_builtinImage);
    if (m_highRender || (!m_builtinImage.isEmpty() && !parametrs.isEmpty()))
        object->SetHighRender(m_highRender);
    return object;
}

void TModernSkinManager::CreateToolBar(const QString &parametrs)
{
    // The new tool bar is built at 5,20 before the old one is freed; ChangeCLFreeSpace places it
    // later.
    auto *toolBar = new TToolBarButtons(m_qelWorkDir, parametrs, m_window->Element(), 5, 20);
    FreeToolBar();
    m_toolBarButtons = toolBar;
    toolBar->SetBuiltinImage(m_builtinImage);
    if (m_highRender || (!m_builtinImage.isEmpty() && !parametrs.isEmpty())) {
        // The tool bar has no quality switch of its own, so each of its buttons is set.
        for (TModernHardObject *button : toolBar->Elements())
            button->SetHighRender(m_highRender);
    }
    // Raised over the tool bar background, and it takes the manager's current icon pack.
    toolBar->BringToFront();
    toolBar->SetIconPack(m_toolBarIconsPack);
}

// Returns the name of the object that was made or that already stood. The result is empty when a
// family or the rows refuse the command, or when the index falls in no range.
QString
TModernSkinManager::CreateObject(int index, const QString &elementType, const QString &command)
{
    QString name;
    if (index >= eiCloseButton && index <= eiUserButton) {
        TModernButtonsList *family = m_families[FamilyOfIndex[index]];
        // Buttons that cannot choose their type are always made as push buttons.
        const QString type = TakesButtonType(index) ? elementType : QStringLiteral("SPUSH");
        if (TQelButton *button = family->Add(type, command))
            name = button->Name();
        // A new button takes high quality from its family, which is switched as a whole; at normal
        // quality nothing is switched.
        if (m_highRender)
            family->SetHighRender(true);
    } else if (index >= eiToolBarBG && index <= eiSelectedObject) {
        const QString wanted = QString::fromLatin1(SimpleDefaults(index).Name);
        // A singleton that exists already is kept with its graphic.
        name = ExistsObject(wanted) ? wanted : CreateSimpleObject(index, QString())->Name();
    } else if (index == eiToolBarButtons) {
        // There is at most one tool bar. A second request returns its fixed name and leaves it
        // untouched.
        if (!m_toolBarButtons)
            CreateToolBar(QString());
        name = QStringLiteral("ToolBarButtons");
    } else if (index >= eiViewModeCurrent && index <= eiViewModeReset) {
        const QString wanted = QString::fromLatin1(HardDefaults[index - eiViewModeCurrent].Name);
        name = ExistsObject(wanted) ? wanted : CreateHardObject(index, QString())->Name();
    } else if (index == eiRowElement) {
        // A new row of the given element type.
        if (TQelButton *row = m_cl->Add(elementType))
            name = row->Name();
        if (m_highRender)
            m_cl->SetHighRender(true);
    }
    // Every path ends here: handlers for the new items, frame buttons back on top, and a fresh
    // layout.
    ApplyHandlers();
    RaiseFrameButtons();
    ChangeCLFreeSpace();
    return name;
}

// Frame buttons stay above every other item. This is called after objects are made, so a new
// background cannot hide them.
void TModernSkinManager::RaiseFrameButtons()
{
    for (TModernButtonsList *family : m_families)
        for (TQelButton *button : family->Element())
            button->BringToFront();
}

// The fixed name of an object that exists at most once. Frame buttons, rows and unknown indices
// give an empty name.
QString TModernSkinManager::SingletonName(int index)
{
    if (index >= eiToolBarBG && index <= eiSelectedObject)
        return QString::fromLatin1(SimpleDefaults(index).Name);
    if (index == eiToolBarButtons)
        return QStringLiteral("ToolBarButtons");
    if (index >= eiViewModeCurrent && index <= eiViewModeReset)
        return QString::fromLatin1(HardDefaults[index - eiViewModeCurrent].Name);
    return QString();
}

// The element index of a single-state object's name, or -1 when no row of the table has that name.
int TModernSkinManager::SimpleIndexOf(const QString &name)
{
    for (int i = 0; i < int(std::size(SimpleDefaultsTable)); ++i)
        if (name == QLatin1String(SimpleDefaultsTable[i].Name))
            return eiToolBarBG + i;
    return -1;
}

// The element index of a view-mode button's name, or -1.
int TModernSkinManager::HardIndexOf(const QString &name)
{
    for (int i = 0; i < int(std::size(HardDefaults)); ++i)
        if (name == QLatin1String(HardDefaults[i].Name))
            return eiViewModeCurrent + i;
    return -1;
}

// Destroying objects -----------------------------------------------------------

namespace {

// The file of every state an object reports; a state that cannot be read
// names no file.
template<typename Read> QStringList StateFiles(int count, Read read)
{
    // Reads states 1 to count. A state that throws EConvertError adds nothing.
    QStringList files;
    for (int state = 1; state <= count; ++state) {
        try {
            files << read(state).FileName;
        } catch (const EConvertError &) {
        }
    }
    // A picture shared by several states is listed once.
    files.removeDuplicates();
    return files;
}

} // namespace

QStringList TModernSkinManager::ObjectFiles(const QString &name) const
{
    // Frame buttons and rows are read over six states, single-state objects over one and view-mode
    // buttons over three. A tool bar name is read through its first button's three states.
    switch (GetMainObject(name)) {
    case okFrameButton: {
        const TModernButtonsList *family = GetBLof(name);
        return StateFiles(6, [&](int s) { return family->GetParametrsStruct(name, s); });
    }
    case okSimpleObject: {
        const TModernSimpleObject *object = GetSOof(name);
        return StateFiles(1, [&](int) { return object->GetParametrsStruct(); });
    }
    case okHardObject: {
        const TModernHardObject *object = GetHOof(name);
        return StateFiles(3, [&](int s) { return object->GetParametrsStruct(s); });
    }
    case okRowElement:
        return StateFiles(6, [&](int s) { return m_cl->GetParametrsStruct(name, s); });
    default:
        return {};
    }
}

bool TModernSkinManager::NamesFile(const QString &fileName) const
{
    // True while any object still uses the file, or when it is the skin's preview picture.
    return MekeDeleteResource(fileName) > 0 || fileName == m_skinPreview;
}

void TModernSkinManager::DestroyObject(const QString &name)
{
    const int kind = GetMainObject(name);
    // The window lives as long as the manager.
    const QStringList files = name == QLatin1String("Window") ? QStringList() : ObjectFiles(name);
    switch (kind) {
    case okFrameButton:
        GetBLof(name)->Delete(name);
        break;
    case okSimpleObject:
        if (name == QLatin1String("Window"))
            break;
        // The rows are raised before the list background under them is freed.
        if (name == QLatin1String("CLBackground"))
            m_cl->BringToFront();
        FreeSimpleObject(*SimpleField(name));
        break;
    case okHardObject:
        // Any name that contains "ToolBarButton" frees the whole tool bar.
        if (name.contains(QLatin1String("ToolBarButton")))
            FreeToolBar();
        else
            FreeHardObject(*HardField(name));
        break;
    case okRowElement:
        m_cl->Delete(name);
        break;
    default:
        break;
    }
    // The work folder holds one copy per file name, which other objects may
    // still name and an undo may need again: the save removes what is unused.
    // A built-in name ("*%.tga") is no file of the folder.
    for (const QString &file : files)
        if (!IsBuiltinImageName(file))
            DeferRemoval(file);
    // The layout closes the gap the object leaves.
    ChangeCLFreeSpace();
}

// Finding objects --------------------------------------------------------------

TModernSimpleObject *TModernSkinManager::GetSOof(const QString &name) const
{
    // SimpleField is not const, so the cast lets this const look-up reuse it. An unknown name
    // gives null, and so does a known field that holds nothing.
    TModernSimpleObject **field = const_cast<TModernSkinManager *>(this)->SimpleField(name);
    return field ? *field : nullptr;
}

TModernHardObject *TModernSkinManager::GetHOof(const QString &name) const
{
    // The tool bar is represented by its first button.
    if (name.contains(QLatin1String("ToolBarButton")))
        return m_toolBarButtons ? m_toolBarButtons->Elements()[0] : nullptr;
    TModernHardObject **field = const_cast<TModernSkinManager *>(this)->HardField(name);
    return field ? *field : nullptr;
}

TModernButtonsList *TModernSkinManager::GetBLof(const QString &name) const
{
    // Matches by substring, so a family is returned even when it has no button of this exact name;
    // GetMainObject checks that too.
    TModernButtonsList *found = nullptr;
    for (TModernButtonsList *family : m_families)
        if (name.contains(family->Name()))
            found = family; // the last family whose name is contained wins
    return found;
}

namespace {

bool HasItemNamed(const TQelButtonArray &items, const QString &name)
{
    // Null entries are skipped; only an exact name match counts.
    for (const TQelButton *item : items)
        if (item && item->Name() == name)
            return true;
    return false;
}

} // namespace

// The checks run in this order: frame button (only within the family GetBLof picked), single-state
// object, view-mode button or tool bar, then row. Nothing matching gives okNone.
int TModernSkinManager::GetMainObject(const QString &name) const
{
    if (const TModernButtonsList *family = GetBLof(name))
        if (HasItemNamed(family->Element(), name))
            return okFrameButton;
    if (GetSOof(name))
        return okSimpleObject;
    if (GetHOof(name))
        return okHardObject;
    if (HasItemNamed(m_cl->Elements(), name))
        return okRowElement;
    return okNone;
}

bool TModernSkinManager::ExistsObject(const QString &name) const
{
    // Buttons and rows are found by their items, so finding one means it exists. Single-state and
    // hard objects must also still have an item.
    switch (GetMainObject(name)) {
    case okFrameButton:
    case okRowElement:
        return true;
    case okSimpleObject:
        return GetSOof(name)->Element() != nullptr;
    case okHardObject:
        return GetHOof(name)->Element() != nullptr;
    default:
        return false;
    }
}

// Counts the users of a file. Each single-state object adds at most one. The other holders add
// whatever their IsUsedResource returns, so a family with two buttons on one picture can add more
// than one.
int TModernSkinManager::MekeDeleteResource(const QString &fileName) const
{
    int count = 0;
    for (const TModernSimpleObject *object : SimpleObjects())
        if (object->IsUsedResource(fileName))
            ++count;
    if (m_toolBarButtons)
        count += m_toolBarButtons->IsUsedResource(fileName);
    for (const TModernHardObject *button : ViewModeButtons())
        count += button->IsUsedResource(fileName);
    count += m_cl->IsUsedResource(fileName);
    for (TModernButtonsList *family : m_families)
        count += family->IsUsedResource(fileName);
    return count;
}

bool TModernSkinManager::Same(const TParametrs &a, const TParametrs &b)
{
    return SameParametrs(a, b);
}

void TModernSkinManager::CreateSolidImage(
    QByteArray &ms, int w, int h, quint8 r, quint8 g, quint8 b, quint8 a) const
{
    // A zero or negative size still gives a 1 by 1 picture.
    QImage picture(qMax(1, w), qMax(1, h), QImage::Format_ARGB32);
    picture.fill(qRgba(r, g, b, a));
    ms.clear();
    QBuffer buffer(&ms);
    buffer.open(QIODevice::WriteOnly);
    // A translucent colour is saved as PNG so that its alpha is kept. An opaque colour is saved as
    // JPEG at quality 100 after its alpha channel is dropped.
    if (a < 255)
        picture.save(&buffer, "PNG");
    else
        picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 100);
}

QList<TModernSkinObjectInfo> TModernSkinManager::SkinObjects() const
{
    QList<TModernSkinObjectInfo> objects;
    // In order: single-state objects, then the tool bar (by its first button's command), view-mode
    // buttons, rows and frame buttons. Rows and frame buttons report their tag strings.
    for (const TModernSimpleObject *object : SimpleObjects())
        objects << TModernSkinObjectInfo { object->Name(), okSimpleObject, object->CommandLine() };
    if (m_toolBarButtons)
        objects << TModernSkinObjectInfo { QStringLiteral("ToolBarButtons"),
                                           okHardObject,
                                           m_toolBarButtons->Elements()[0]->CommandLine() };
    for (const TModernHardObject *button : ViewModeButtons())
        objects << TModernSkinObjectInfo { button->Name(), okHardObject, button->CommandLine() };
    for (const TQelButton *row : m_cl->Elements())
        objects << TModernSkinObjectInfo { row->Name(), okRowElement, row->TagString() };
    for (const TModernButtonsList *family : m_families)
        for (const TQelButton *button : family->Element())
            objects << TModernSkinObjectInfo { button->Name(), okFrameButton, button->TagString() };
    return objects;
}

// Layout ------------------------------------------------------------------------

void TModernSkinManager::ChangeCLFreeSpace()
{
    // Margins from a file may be anything; the layout takes them bounded.
    const int L = BoundedOffset(m_leftFreeSpace);
    // Each margin is passed through BoundedOffset before use.
    const int T = BoundedOffset(m_topFreeSpace);
    const int R = BoundedOffset(m_rightFreeSpace);
    // W is the inner width. The list takes W minus 17 when any scroll-bar part exists; the bars
    // take the whole of W.
    const int W = WindowWidth - R - L;
    const int bottom = WindowHeight - BoundedOffset(m_bottomFreeSpace);
    const bool anyScroll = m_scrollBarBTNup || m_scrollBar || m_scrollBarTUMB || m_scrollBarBTNdown;
    const int scrollW = anyScroll ? 17 : 0;
    // The view-mode row needs 20 pixels once its background or any of its buttons exists.
    int reserved
        = (m_viewModeBG || m_viewModeCurrent || m_viewModeSetup || m_viewModeReset) ? 20 : 0;
    // The bottom bars are stacked upwards from the bottom edge.
    int cursor = bottom;
    const bool toolBar = m_toolBarBG || m_toolBarButtons;
    TQelHardObject *list = m_cl->MCLOList();

    // Tool bar on top, the list under it.
    if (m_toolBarBG)
        m_toolBarBG->Element()->SetY(T);
    // With a tool bar background or tool bar, the list starts 28 pixels below the top margin.
    list->SetY(toolBar ? T + 28 : T);
    list->SetX(L);
    list->SetWidth(W - scrollW);

    // Bottom bars, stacked upwards.
    for (TModernSimpleObject *bar : { m_eventAreaBG, m_statusBarBG, m_frameBG }) {
        if (!bar)
            continue;
        TQelImage *item = bar->Element();
        item->SetX(L);
        item->SetWidth(W);
        item->SetY(cursor - 20);
        cursor -= 20;
        reserved += 20;
    }

    // The view-mode row directly above the bars.
    const int rowY = cursor - 20;
    if (m_viewModeBG) {
        m_viewModeBG->Element()->SetX(L);
        m_viewModeBG->Element()->SetY(rowY);
        m_viewModeBG->Element()->SetWidth(W);
    }
    if (m_viewModeReset) {
        TQelButton *item = m_viewModeReset->Element();
        item->SetY(rowY);
        // The reset button is pushed against the right margin, and the setup button stands just
        // left of it.
        item->SetX(WindowWidth - R - item->Width());
    }
    if (m_viewModeSetup) {
        TQelButton *item = m_viewModeSetup->Element();
        item->SetY(rowY);
        const double resetW = m_viewModeReset ? m_viewModeReset->Element()->Width() : 0;
        item->SetX(WindowWidth - R - item->Width() - resetW);
    }
    if (m_viewModeCurrent) {
        TQelButton *item = m_viewModeCurrent->Element();
        item->SetX(L);
        item->SetY(rowY);
        const int sideButtons = (m_viewModeSetup ? 1 : 0) + (m_viewModeReset ? 1 : 0);
        // The current-mode button fills the rest of the row, less 20 pixels for each side button
        // present.
        item->SetWidth(W - 20 * sideButtons);
    }

    // With T of 20, a tool bar, three bars and a view-mode row (80 reserved), a bottom of 455
    // gives 455 - 20 - 80 - 28 = 327.
    const int listH = bottom - T - reserved - (toolBar ? 28 : 0);
    list->SetHeight(listH);

    // The scroll bar along the list's right edge.
    const double listX = list->X();
    const double listY = list->Y();
    // The scroll bar runs down the list's right edge, in the 17 pixels kept free for it.
    const double scrollX = listX + list->Width();
    if (m_scrollBarBTNup)
        m_scrollBarBTNup->Element()->SetBounds(scrollX, listY, 17, 17);
    // The down button sits at the foot of the list.
    if (m_scrollBarBTNdown)
        m_scrollBarBTNdown->Element()->SetBounds(scrollX, listY + listH - 17, 17, 17);
    if (m_scrollBar) {
        TQelImage *item = m_scrollBar->Element();
        item->SetX(scrollX);
        // The back loses 17 pixels when either button exists, and starts below the up button when
        // that one exists.
        item->SetHeight((m_scrollBarBTNup || m_scrollBarBTNdown) ? listH - 17 : listH);
        item->SetY(m_scrollBarBTNup ? listY + 17 : listY);
    }
    // Only the thumb's x is set here; its y is not changed by the layout.
    if (m_scrollBarTUMB)
        m_scrollBarTUMB->Element()->SetX(scrollX);

    if (m_toolBarBG) {
        m_toolBarBG->Element()->SetX(L);
        m_toolBarBG->Element()->SetY(T);
        // The tool bar background takes the full inner width and keeps its own height.
        m_toolBarBG->ChangeSize(W, static_cast<int>(m_toolBarBG->Element()->Height()));
    }
    if (m_toolBarButtons)
        m_toolBarButtons->SetPosition(L, T, WindowWidth - R);

    // Everything is redrawn at its new size. The rows are laid out last, since they depend on the
    // list's final width and height.
    LayoutRedraw();
    LayoutRows(list->Width(), listH);
}

void TModernSkinManager::LayoutRedraw()
{
    // Objects whose size the layout may have changed are drawn again.
    for (TModernSimpleObject *object : { m_toolBarBG,
                                         m_scrollBarBTNup,
                                         m_scrollBar,
                                         m_scrollBarTUMB,
                                         m_scrollBarBTNdown,
                                         m_viewModeBG })
        if (object)
            object->PreRender();
    for (TModernHardObject *button : ViewModeButtons()) {
        // Each view-mode button is drawn again in all three of its states.
        for (int state = 1; state <= 3; ++state)
            button->PreRender(state, button->GetParametrsStruct(state));
    }
    for (TModernSimpleObject *object :
         { m_frameBG, m_statusBarBG, m_eventAreaBG, m_selectedObject })
        if (object)
            object->PreRender();
}

void TModernSkinManager::LayoutRows(double listWidth, double listHeight)
{
    // The rows item holds the selection and the rows; when they need more
    // room than the list shows, the list's own scroll bar takes 10 pixels.
    TQelImage *rowsItem = m_cl->BGMainObject();
    // The selection takes 20 pixels above the rows: with a selection and five rows this is 20 + 5
    // times RowHeight.
    const double rowsHeight
        = (m_selectedObject ? 20 : 0) + TModernCLObjects::RowHeight * m_cl->Elements().size();
    // The rows item is never shorter than the list. When the rows overflow it, its width leaves 10
    // pixels for the list's scroll bar.
    if (rowsHeight >= listHeight) {
        rowsItem->SetHeight(rowsHeight);
        rowsItem->SetWidth(listWidth - 10);
    } else {
        rowsItem->SetHeight(listHeight);
        rowsItem->SetWidth(listWidth);
    }
    // Only a selection loaded from a file is pinned to the top; the rows then start 20 pixels
    // down, one RowHeight apart.
    if (m_selectedObject && m_selectionOnTop) {
        m_selectedObject->Element()->SetBounds(0, 0, rowsItem->Width(), 20);
        m_selectedObject->PreRender();
        const TQelButtonArray &rows = m_cl->Elements();
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->SetY(20 + i * TModernCLObjects::RowHeight);
    }
    // The rows follow the rows item's width, so they are drawn after it is set.
    for (TQelButton *row : m_cl->Elements()) {
        const QString name = row->Name();
        for (int state = 1; state <= 3; ++state)
            m_cl->PreRender(name, state);
        m_cl->DrawIcons(row);
    }
    // The list background covers the whole rows item, including any part that is scrolled out of
    // view.
    if (m_clBackground) {
        m_clBackground->Element()->SetBounds(0, 0, rowsItem->Width(), rowsItem->Height());
        m_clBackground->PreRender();
    }
}

// Setters -----------------------------------------------------------------------

void TModernSkinManager::SetTopFreeSpace(int value)
{
    // Each margin setter lays the skin out again at once, so LoadSkin's four calls give four
    // layouts.
    m_topFreeSpace = value;
    ChangeCLFreeSpace();
}

void TModernSkinManager::SetLeftFreeSpace(int value)
{
    m_leftFreeSpace = value;
    ChangeCLFreeSpace();
}

void TModernSkinManager::SetRightFreeSpace(int value)
{
    m_rightFreeSpace = value;
    ChangeCLFreeSpace();
}

void TModernSkinManager::SetBottomFreeSpace(int value)
{
    m_bottomFreeSpace = value;
    ChangeCLFreeSpace();
}

void TModernSkinManager::SetHighRender(bool value)
{
    // The quality is pushed to every object that exists, and the stored flag is used for objects
    // made later.
    m_highRender = value;
    for (TModernSimpleObject *object : SimpleObjects())
        object->SetHighRender(value);
    for (TModernButtonsList *family : m_families)
        family->SetHighRender(value);
    if (m_toolBarButtons) {
        for (TModernHardObject *button : m_toolBarButtons->Elements())
            button->SetHighRender(value);
        // The tool bar's icons are drawn again at the new quality.
        m_toolBarButtons->RedrawIcons();
    }
    for (TModernHardObject *button : ViewModeButtons())
        button->SetHighRender(value);
    m_cl->SetHighRender(value);
}

void TModernSkinManager::SetToolBarIconsPack(const QString &value)
{
    m_toolBarIconsPack = value;
    // Kept for a tool bar made later; CreateToolBar applies it.
    if (m_toolBarButtons)
        m_toolBarButtons->SetIconPack(value);
}

void TModernSkinManager::SetQelWorkDir(const QString &value)
{
    // Marks name files of the folder being left.
    if (value != m_qelWorkDir)
        DropDeferredRemovals();
    m_qelWorkDir = value;
    // The rows and families hand the folder to the objects they make later.
    m_cl->SetWorkDir(value);
    for (TModernButtonsList *family : m_families)
        family->SetWorkDir(value);
    // The objects that exist now read their images from the new folder too.
    for (TModernSimpleObject *object : SimpleObjects())
        object->SetWorkDir(value);
    if (m_toolBarButtons)
        m_toolBarButtons->SetWorkDir(value);
    for (TModernHardObject *button : ViewModeButtons())
        button->SetWorkDir(value);
}

void TModernSkinManager::SetBuiltinImage(const QString &path)
{
    // Stored so that objects made later get the picture too (CreateSimpleObject, CreateHardObject,
    // CreateToolBar).
    m_builtinImage = path;
    m_cl->SetBuiltinImage(path);
    for (TModernButtonsList *family : m_families)
        family->SetBuiltinImage(path);
    for (TModernSimpleObject *object : SimpleObjects())
        object->SetBuiltinImage(path);
    if (m_toolBarButtons)
        m_toolBarButtons->SetBuiltinImage(path);
    for (TModernHardObject *button : ViewModeButtons())
        button->SetBuiltinImage(path);
    // Every object draws again, now from the new picture.
    RedrawAll();
}

void TModernSkinManager::RedrawAll()
{
    // Setting the current quality again makes every object draw anew; the layout then places and
    // draws the rest.
    SetHighRender(m_highRender);
    ChangeCLFreeSpace();
}

void TModernSkinManager::SetWorkRoot(const QString &value)
{
    // With the trailing delimiter, m_workRoot plus a folder name forms a path, as LoadSkin and
    // CreateSkin build them.
    m_workRoot = IncludeTrailingPathDelimiter(value);
}

void TModernSkinManager::CreateSkin()
{
    // A new skin works in the root's Temp folder, which is created if it is missing.
    SetQelWorkDir(m_workRoot + QStringLiteral("Temp/"));
    QDir().mkpath(m_qelWorkDir);
}

// Handlers ----------------------------------------------------------------------

void TModernSkinManager::SetBTNMouseUp(const TQelMouseEvent &handler)
{
    // Each handler is stored so that ApplyHandlers can put it on buttons made later.
    m_btnMouseUp = handler;
    for (TModernButtonsList *family : m_families)
        family->SetOnMouseUp(handler);
}

void TModernSkinManager::SetBTNMouseDown(const TQelMouseEvent &handler)
{
    m_btnMouseDown = handler;
    for (TModernButtonsList *family : m_families)
        family->SetOnMouseDown(handler);
}

void TModernSkinManager::SetBTNMouseMove(const TQelMouseMoveEvent &handler)
{
    m_btnMouseMove = handler;
    for (TModernButtonsList *family : m_families)
        family->SetOnMouseMove(handler);
}

void TModernSkinManager::SetBTNMouseLeave(const TQelNotifyEvent &handler)
{
    m_btnMouseLeave = handler;
    for (TModernButtonsList *family : m_families)
        family->SetOnMouseLeave(handler);
}

void TModernSkinManager::SetBTNMouseEnter(const TQelNotifyEvent &handler)
{
    m_btnMouseEnter = handler;
    for (TModernButtonsList *family : m_families)
        family->SetOnMouseEnter(handler);
}

void TModernSkinManager::SetObjectMouseDown(const TQelMouseEvent &handler)
{
    // This handler goes to the rows, the single-state objects, the tool bar buttons and the
    // view-mode buttons, but not to the frame buttons.
    m_objectMouseDown = handler;
    m_cl->SetOnMouseDown(handler);
    for (TModernSimpleObject *object : SimpleObjects())
        object->SetOnMouseDown(handler);
    if (m_toolBarButtons)
        for (TModernHardObject *button : m_toolBarButtons->Elements())
            button->SetOnMouseDown(handler);
    for (TModernHardObject *button : ViewModeButtons())
        button->SetOnMouseDown(handler);
}

void TModernSkinManager::ApplyHandlers()
{
    // Sets every stored handler again, so items built since the last call get them too.
    SetBTNMouseUp(m_btnMouseUp);
    SetBTNMouseDown(m_btnMouseDown);
    SetBTNMouseMove(m_btnMouseMove);
    SetBTNMouseLeave(m_btnMouseLeave);
    SetBTNMouseEnter(m_btnMouseEnter);
    SetObjectMouseDown(m_objectMouseDown);
}
