// Reading a *.msf file into the skin manager: the description and margins,
// the resource folder, the object lines (analysed by TModernSkinReader), the
// work folder, and finally the objects themselves.
#include "contactlist/ModernSkinManager.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ModernSkinFile.h"
#include "contactlist/ModernSkinReader.h"
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "core/MessageBoxes.h"
#include "core/SaveJournal.h"
#include "core/SkinSaveTransaction.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// "While loading the skin: NAME" and the reason, as every load message reads.
void ShowLoadError(const QString &fileName, const QString &reason)
{
    QelDlg(MsgError,
           MsgWhiloLoadingSkin + QFileInfo(fileName).fileName() + QStringLiteral("\n\r\n\r")
               + reason,
           mtError);
}

// Whether a glyph names the plug-in's built-in image ("back%.tga"): such a
// skin needs no resource folder of its own.
bool NamesBuiltinImage(const TModernSkinLines &lines)
{
    for (const QString &glyph : lines.Glyphs) {
        // Only a line that holds such a name needs taking apart.
        if (!glyph.contains(QLatin1String("%.tga"), Qt::CaseInsensitive))
            continue;
        const TVMStruct parts = SplitCommand(QStringLiteral("get ") + glyph);
        const QString &kind = parts.Parametrs[1];
        if ((UpperCaseIs(kind, QLatin1String("IMAGE"))
             || UpperCaseIs(kind, QLatin1String("FRAGMENT")))
            && IsBuiltinImageName(parts.Parametrs[2]))
            return true;
    }
    return false;
}

bool ReadSkinFile(const QString &fileName, TModernSkinFile &skin, QString &error)
{
    QString text;
    TTextEncoding encoding;
    QString reason;
    if (!ReadTextFile(fileName, text, encoding, &reason)) {
        error = MsgSkinFileCannotBeRead + u'\n' + reason;
        return false;
    }
    skin.Layout = TTextLayout::Of(text, encoding);
    return ReadModernSkinText(text, skin, error);
}

QString CanonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return IncludeTrailingPathDelimiter(
        canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical);
}

} // namespace

// Copies the files of one folder into another, overwriting, without ever
// copying a folder into itself: when the target lies inside the source, the
// source is copied to a temporary folder first. Links that lead out of the
// source are not copied; a warning names them.
bool TModernSkinManager::CopySkinFolder(const QString &source, const QString &target)
{
    // A resource folder that is itself a link could lead anywhere.
    if (QFileInfo(QDir::cleanPath(source)).isSymLink()) {
        WarnSkippedLinks({ QDir::cleanPath(source) });
        return false;
    }
    const QString from = CanonicalFolder(source);
    QDir().mkpath(target);
    const QString to = CanonicalFolder(target);
    if (from == to)
        return true;
    QStringList links;
    bool copied;
    if (to.startsWith(from)) {
        QTemporaryDir staging;
        if (!staging.isValid())
            return false;
        ::CopyDir(from, staging.path(), false, true, &links);
        // The staging copy holds the target's own files too; leave those.
        FullRemoveDir(
            IncludeTrailingPathDelimiter(staging.path()) + to.mid(from.size()), true, false, true);
        copied = CopyDir(staging.path(), to, false, true);
    } else {
        copied = ::CopyDir(from, to, false, true, &links);
    }
    WarnSkippedLinks(links);
    return copied;
}

bool TModernSkinManager::LoadSkin(const QString &fileName)
{
    // What a save that was cut off left is finished first, so that the skin
    // is read whole.
    QString error;
    if (!RecoverSkinBeforeLoad(fileName, &error))
        QelDlg(MsgError, error, mtWarning);
    // Everything is read and checked first: a refused skin changes nothing.
    TModernSkinFile skin;
    if (!ReadSkinFile(fileName, skin, error)) {
        ShowLoadError(fileName, error);
        return false;
    }
    const QFileInfo file(fileName);
    const QString saveDefaultName = file.completeBaseName();
    const QString folderName = skin.SkinFolder.isEmpty() ? saveDefaultName : skin.SkinFolder;
    const QString resFolder = IncludeTrailingPathDelimiter(file.absolutePath()) + folderName + u'/';
    const bool folderFound = QFileInfo(resFolder).isDir();
    if (!IsBareFileName(folderName) || (!folderFound && !NamesBuiltinImage(skin.Lines))) {
        ShowLoadError(fileName, MsgResourceFolderNotFound + resFolder);
        return false;
    }

    m_skinName = skin.Name;
    m_skinSubStyle = skin.SubStyle;
    m_skinAuthor = skin.Author;
    m_skinContact = skin.Contact;
    m_skinURL = skin.URL;
    m_skinPreview = skin.Preview;
    m_skinFolder = skin.SkinFolder;
    m_skinDescription = skin.Description;
    SetTopFreeSpace(skin.Top);
    SetLeftFreeSpace(skin.Left);
    SetRightFreeSpace(skin.Right);
    SetBottomFreeSpace(skin.Bottom);
    m_skinSaveDefaultName = saveDefaultName;
    m_skinResFolder = resFolder;
    m_skinPreViewImage = IsBareFileName(skin.Preview) ? resFolder + skin.Preview : QString();

    TModernSkinReader reader(resFolder);
    reader.Analyse(skin.Lines);

    SetQelWorkDir(m_workRoot + folderName + u'/');
    // Messages about the working copies name the skin's own files.
    SetMessagePathAlias(m_qelWorkDir, resFolder);
    if (folderFound) {
        CopySkinFolder(resFolder, m_qelWorkDir);
        DropOldStagingFolders(m_qelWorkDir);
    } else
        QDir().mkpath(m_qelWorkDir);

    m_document = std::make_unique<TModernSkinDocument>(skin.FileLines);
    m_fileLayout = skin.Layout;
    m_loadedNamesBuiltinImage = NamesBuiltinImage(skin.Lines);
    BuildLoadedObjects(reader);
    ApplyHandlers();
    RaiseFrameButtons();
    ChangeCLFreeSpace();
    const QList<TWrittenObject> objects = WrittenObjects();
    m_document->TakeSnapshot(objects);
    // A file that this writer's own layout gives back line for line is
    // written in that layout after an edit too. Such a file ends with the
    // writer's date line; others need not be compared.
    if (TModernSkinDocument::IsDateLine(skin.FileLines.last())) {
        const QStringList design
            = DesignSkinFileLines(objects, FileValues(false, QDateTime::currentDateTime()));
        m_document->SetDesignLayout(
            design.size() == skin.FileLines.size()
            && std::equal(design.begin(), design.end() - 1, skin.FileLines.begin()));
    }
    return true;
}

// Pass 5: the commands become objects, their images now in the work folder.
// The families and the contact list already draw at the manager's quality.
void TModernSkinManager::BuildLoadedObjects(const TModernSkinReader &reader)
{
    const QStringList &rowCommands = reader.RowCommands();
    for (int i = 0; i < rowCommands.size(); ++i) {
        try {
            m_document->Attach(m_cl->Add(rowCommands[i]), reader.RowOrigins().value(i));
        } catch (const EConvertError &) {
            // A row whose numbers cannot be read is left out.
        }
    }
    const QStringList &objectCommands = reader.ObjectCommands();
    for (int i = 0; i < objectCommands.size(); ++i) {
        try {
            m_document->Attach(BuildLoadedObject(objectCommands[i]),
                               reader.ObjectOrigins().value(i));
        } catch (const EConvertError &) {
            // The object constructors leave nothing behind; the skin goes on.
        }
    }
}

namespace {

// Frame-button services and the family that runs each (index into the
// manager's family order).
struct TServiceFamily
{
    const char *Service;
    int Family;
    bool Push;
};

constexpr TServiceFamily ServiceFamilies[] = {
    { "CLIST/SHOWMAINMENU", 2, true },
    { "CLIST/SHOWSTATUSMENU", 3, true },
    { "CLIST/HK/CLOSEMIRANDA", 0, true },
    { "CLIST/SHOWHIDE", 1, true },
    { "OPTIONS/OPTIONSCOMMAND", 4, true },
    { "FINDADD/FINDADDCOMMAND", 5, true },
    { "HELP/ABOUTCOMMAND", 8, true },
    { "DBEDITORPP/MENUCOMMAND", 7, true },
    { "USERINFO/SHOWDIALOG", 6, true },
    { "CLIST/TOGGLEHIDEOFFLINE", 10, false },
    { "CLISTMENUSGROUP/USEGROUPSHELPER", 9, false },
    { "CLIST/TOGGLESOUND", 11, false },
    { "POPUP/ENABLEDISABLEMENUCOMMAND", 12, false },
};

constexpr int UserFamily = 13;

} // namespace

TQelItem *TModernSkinManager::BuildLoadedObject(const QString &command)
{
    TQelItem *item = nullptr;
    // Parts 0 to 3 and the count tell the object; the object reads the rest.
    const TVMStruct parts = SplitCommandHead(QStringLiteral("Get ") + command, 3);
    const TUpperCaseText p1(parts.Parametrs[1]);
    const TUpperCaseText p2(parts.Parametrs[2]);
    const TUpperCaseText p3(parts.Parametrs[3]);
    // The element type: part 0 after its colon ("$Name:Main").
    const QString &part0 = parts.Parametrs[0];
    const TUpperCaseText type(QStringView(part0).mid(part0.indexOf(u':') + 1).trimmed());
    const int count = parts.PCount + 1;
    // Parts and words compare in upper case.
    auto is = [](const TUpperCaseText &a, const char *b) { return a.Is(QLatin1String(b)); };

    if (is(p1, "ID=BACKGROUND") && is(type, "MAIN") && count == 9) {
        m_window->ProcessNewCommand(command);
        item = m_window->Element();
    }
    if (is(p1, "ID=BACKGROUND") && is(type, "CL") && count == 9)
        item = CreateLoadedSimpleObject(eiCLBackground, command);
    if (is(p1, "ID=BACKGROUND") && is(type, "VIEWMODE") && count == 9)
        item = CreateLoadedSimpleObject(eiViewModeBG, command);
    if (is(p1, "ID=STATUSBAR") && count == 9)
        item = CreateLoadedSimpleObject(eiStatusBarBG, command);
    if (is(p1, "ID=FRAMECAPTION") && count == 9)
        item = CreateLoadedSimpleObject(eiFrameBG, command);
    if (is(p1, "ID=EVENTAREA") && count == 9)
        item = CreateLoadedSimpleObject(eiEventAreaBG, command);
    if (is(p1, "ID=SELECTION") && is(type, "CL") && count == 9)
        item = CreateLoadedSimpleObject(eiSelectedObject, command);
    if (is(p1, "ID=SCROLLBAR") && count == 10) {
        if (is(p2, "PART=BACK"))
            item = CreateLoadedSimpleObject(eiScrollBar, command);
        if (is(p2, "PART=UPLINEBUTTON"))
            item = CreateLoadedSimpleObject(eiScrollBarBTNup, command);
        if (is(p2, "PART=DOWNLINEBUTTON"))
            item = CreateLoadedSimpleObject(eiScrollBarBTNdown, command);
        if (is(p2, "PART=THUMB"))
            item = CreateLoadedSimpleObject(eiScrollBarTUMB, command);
    }
    if (is(p1, "ID=TOOLBAR") && is(p2, "PART=BACKGROUND") && count == 10)
        item = CreateLoadedSimpleObject(eiToolBarBG, command);
    if (is(type, "BUTTON") && count == 23) {
        if (is(p1, "ID=VIEWMODE.SELECT"))
            item = CreateLoadedHardObject(eiViewModeCurrent, command);
        if (is(p1, "ID=VIEWMODE.SETUP"))
            item = CreateLoadedHardObject(eiViewModeSetup, command);
        if (is(p1, "ID=VIEWMODE.CLEAR"))
            item = CreateLoadedHardObject(eiViewModeReset, command);
    }
    if (is(type, "BUTTON") && count == 22) {
        CreateToolBar(command);
        item = m_toolBarButtons->Elements()[0]->Element();
    }

    const bool push = is(p2, "SPUSH") && count == 33;
    const bool isSwitch = is(p2, "SSWITCH") && count == 56;
    if (push || isSwitch) {
        int family = UserFamily;
        for (const TServiceFamily &service : ServiceFamilies)
            if (is(p3, service.Service) && service.Push == push)
                family = service.Family;
        item = m_families[family]->Add(push ? QStringLiteral("SPUSH") : QStringLiteral("SSWITCH"),
                                       command);
    }
    return item;
}

TQelItem *TModernSkinManager::CreateLoadedSimpleObject(int index, const QString &command)
{
    TModernSimpleObject *object = CreateSimpleObject(index, command);
    TQelImage *item = object->Element();
    TQelImage *rows = m_cl->BGMainObject();
    if (index == eiCLBackground) {
        // On the rows item, sized like the list area; the layout keeps it so.
        item->SetBounds(0, 0, m_cl->MCLOList()->Width(), m_cl->MCLOList()->Height());
        object->PreRender();
    } else if (index == eiSelectedObject) {
        // At the top of the rows item, as wide as it; the rows follow below.
        m_selectionOnTop = true;
        item->SetBounds(0, 0, rows->Width(), 20);
        object->PreRender();
        item->BringToFront();
    }
    return item;
}

TQelItem *TModernSkinManager::CreateLoadedHardObject(int index, const QString &command)
{
    TModernHardObject *button = CreateHardObject(index, command);
    if (m_viewModeBG)
        button->Element()->BringToFront();
    return button->Element();
}
