#include "MainForm.h"

#include "Browser.h"
#include "CLElementCreaterForm.h"
#include "FileDialogs.h"
#include "HelpWindow.h"
#include "ModalReturn.h"
#include "ModernEditorPage.h"
#include "ModernObjectTree.h"
#include "PrevEdit.h"
#include "QtTranslations.h"
#include "RenameForm.h"
#include "SavePage.h"
#include "SkinCheckPrompt.h"
#include "StrechForm.h"
#include "TavrelleApplication.h"
#include "Themes.h"
#include "TipperEditorPage.h"
#include "TranslateControl.h"
#include "UserButtonCreaterForm.h"
#include "WelcomePage.h"
#include "core/AppPaths.h"

#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSkinManager.h"
#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "core/OrvMM.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/SkinCommand.h"
#include "core/WorkFolderLease.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace {

const QString PreviewFileName = QStringLiteral("preview.png");
const QString DefaultSaveName = QStringLiteral("My New Skin");

// A Yes/No question with the two buttons relabelled.
int Ask(const QString &message, const QString &yes, const QString &no)
{
    return MyMessageDialog(message, mtConfirmation, mbYes | mbNo, {yes, no});
}

// Deletes the work folder's copy of an earlier preview picture when it has
// another name than "preview.png". Only a bare file name is deleted: the name
// comes from a skin file and must not reach outside the work folder.
void DeleteOldPreview(const QString &workDir, const QString &oldName)
{
    if (oldName.compare(PreviewFileName, Qt::CaseInsensitive) == 0 || !IsBareFileName(oldName))
        return;
    const QString path = workDir + oldName;
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}

// Saves the whole preview scene as "preview.png" in the work folder.
bool SavePreviewPicture(const TQelAnyKernelPlatform &manager, const QString &workDir)
{
    QDir().mkpath(workDir);
    return manager.MRender()->RenderToImage().save(workDir + PreviewFileName, "PNG");
}

void ReportCurrentException()
{
    AppExceptionFilter(std::current_exception());
}

} // namespace

TMainForm::TMainForm(const TMainFormOptions &options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
{
    if (m_options.ProgramDir.isEmpty())
        m_options.ProgramDir = DataDir();
    if (m_options.SettingsFile.isEmpty())
        m_options.SettingsFile = SettingsFilePath();
    if (m_options.WorkDir.isEmpty())
        m_options.WorkDir = WorkFoldersRoot();
    m_options.WorkDir = IncludeTrailingPathDelimiter(m_options.WorkDir);
    // A folder of this editor's own: another editor started on the same
    // root never touches it, and one left by an editor that died goes now.
    m_workLease = std::make_unique<TWorkFolderLease>(m_options.WorkDir, QStringLiteral("editor-"));
    m_workFolder = m_workLease->IsValid() ? m_workLease->Path() : m_options.WorkDir;

    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tavrelle"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    setFixedSize(777, 540);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    BuildPages();
    BuildBottomBar();
    BuildUndoButtons();
    m_helpWindow = new THelpWindow(this);
    m_prevEdit = std::make_unique<TPrevEdit>();
    m_prevEdit->OnFinished = [this] { close(); };
    // The stretch editor, created once; the graphics slots open it.
    m_strechForm = new TStrechForm(this);
    AddTranslatedWindow(m_strechForm, QStringLiteral("TStrechForm"));
    AddTranslatedWindow(m_strechForm->RenameForm(), QStringLiteral("TRenameForm"));
    // The tooltip page's picture slots edit their picture there, as one
    // command on the tooltip skin's stack.
    m_tipperPage->SetStretchOpener([this](const QString &target) {
        if (TTypperSkinManager *manager = m_managers.Tipper)
            m_strechForm->EditTipperPicture(*manager, target, manager->UndoStack());
    });
    m_devPage->SetStrechForm(m_strechForm);
    // After every dialog and message box the keyboard is back here.
    new TModalReturn(this);

    FormCreate();
    SetPage(m_welcomePage);
}

TMainForm::~TMainForm()
{
    if (!m_closed)
        FormClose();
    // The application outlives the window: once this destructor is done, the
    // dialogs and pages still being destroyed move the focus, and nothing of
    // this class may hear of it any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------
// Building the window

void TMainForm::BuildPages()
{
    Notebook1 = new QStackedWidget(centralWidget());
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(8, 3, 764, 496);
    m_welcomePage = new TWelcomePage;
    m_devPage = new TModernEditorPage(m_wizard, m_managers);
    m_savePage = new TSavePage(m_wizard, m_managers);
    m_tipperPage = new TTipperEditorPage(m_wizard, m_managers);
    for (QWidget *page : {static_cast<QWidget *>(m_welcomePage),
                          static_cast<QWidget *>(m_devPage),
                          static_cast<QWidget *>(m_savePage),
                          static_cast<QWidget *>(m_tipperPage)})
        Notebook1->addWidget(page);
    connect(Notebook1, &QStackedWidget::currentChanged, this, &TMainForm::Notebook1PageChanged);
    AddTranslatedWindow(m_devPage->Tree().UserButtonCreater(),
                        QStringLiteral("TUserButtonCreaterForm"));
    AddTranslatedWindow(m_devPage->Tree().CLElementCreater(),
                        QStringLiteral("TCLElementCreaterForm"));
}

QToolButton *TMainForm::BarButton(const QString &name, int left, const QString &hint, int icon)
{
    auto *button = new QToolButton(sPanel1);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(hint);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setGeometry(left, 4, 26, 24);
    return button;
}

void TMainForm::ShowStartButtonCaptions()
{
    int right = CloseButton->x() - 4;
    for (QToolButton *button : { LoadSkinButton, CreateSkinButton }) {
        button->setText(button->toolTip());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int width = button->sizeHint().width();
        right -= width;
        button->setGeometry(right, 4, width, 24);
        right -= 4;
    }
}

void TMainForm::BuildBottomBar()
{
    sPanel1 = new QWidget(centralWidget());
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setGeometry(8, 505, 763, 30);

    BugButton = BarButton(QStringLiteral("BugButton"), 8, QStringLiteral("Сообщить об ошибке..."),
                          QStyle::SP_MessageBoxWarning);
    SettingsButton = BarButton(QStringLiteral("SettingsButton"), 44, QStringLiteral("Настройки"),
                               QStyle::SP_FileDialogDetailedView);
    AboutButton = BarButton(QStringLiteral("AboutButton"), 81, QStringLiteral("О программе..."),
                            QStyle::SP_MessageBoxInformation);
    StatusLabel = new QLabel(MsgStepSkinCreation, sPanel1);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setGeometry(118, 7, 443, 18);
    SaveSkinFileNameLabel = new QLabel(QStringLiteral("Имя файла:"), sPanel1);
    SaveSkinFileNameLabel->setObjectName(QStringLiteral("SaveSkinFileNameLabel"));
    // Right-aligned so that the caption ends just before the name field
    // whatever its length in the current language.
    SaveSkinFileNameLabel->setGeometry(369, 7, 122, 18);
    SaveSkinFileNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SaveSkinName = new QLineEdit(DefaultSaveName, sPanel1);
    SaveSkinName->setObjectName(QStringLiteral("SaveSkinName"));
    SaveSkinName->setGeometry(496, 4, 162, 22);
    ReturnButton = BarButton(QStringLiteral("ReturnButton"), 670,
                             QStringLiteral("Перейти к предыдущему шагу создания скина…"),
                             QStyle::SP_ArrowBack);
    CreateSkinButton = BarButton(QStringLiteral("CreateSkinButton"), 671,
                                 QStringLiteral("Создать!"), QStyle::SP_FileIcon);
    NextButton = BarButton(QStringLiteral("NextButton"), 698,
                           QStringLiteral("Перейти к следующему шагу создания скина…"),
                           QStyle::SP_ArrowForward);
    LoadSkinButton = BarButton(QStringLiteral("LoadSkinButton"), 698,
                               QStringLiteral("Загрузить!"), QStyle::SP_DialogOpenButton);
    SaveButton = BarButton(QStringLiteral("SaveButton"), 699, QStringLiteral("Сохранить скин…"),
                           QStyle::SP_DialogSaveButton);
    CloseButton = BarButton(QStringLiteral("CloseButton"), 732,
                            QStringLiteral("Выход из программы."), QStyle::SP_DialogCloseButton);

    PopupMenu7 = new QMenu(this);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    QAction *tipper = PopupMenu7->addAction(QStringLiteral("Скин Tipper YM"));
    tipper->setObjectName(QStringLiteral("ipperYM1"));
    QAction *modern = PopupMenu7->addAction(QStringLiteral("Скин Modern Contact List"));
    modern->setObjectName(QStringLiteral("ModernContactList1"));
    connect(tipper, &QAction::triggered, this, &TMainForm::ipperYM1Click);
    connect(modern, &QAction::triggered, this, &TMainForm::ModernContactList1Click);

    connect(BugButton, &QToolButton::clicked, this, &TMainForm::BugButtonClick);
    connect(SettingsButton, &QToolButton::clicked, this, &TMainForm::SettingsButtonClick);
    connect(AboutButton, &QToolButton::clicked, this, &TMainForm::AboutButtonClick);
    connect(ReturnButton, &QToolButton::clicked, this, &TMainForm::ReturnButtonClick);
    connect(CreateSkinButton, &QToolButton::clicked, this, &TMainForm::CreateSkinButtonClick);
    connect(NextButton, &QToolButton::clicked, this, &TMainForm::NextButtonClick);
    connect(LoadSkinButton, &QToolButton::clicked, this, &TMainForm::LoadSkinButtonClick);
    connect(SaveButton, &QToolButton::clicked, this, &TMainForm::SaveButtonClick);
    connect(CloseButton, &QToolButton::clicked, this, &TMainForm::CloseButtonClick);
}

// ---------------------------------------------------------------------------
// Start and close

void TMainForm::FormCreate()
{
    WorkDir = m_workFolder;
    PrepareWorkDir(WorkDir);
    CreateTipperManager();
    CreateModernManager();
    if (m_options.StartMemoryTrim)
        m_orvMM = new TOrvMM(true);
    GraphEditorPath = DefaultGraphEditorPath();
    ScanLanguages(m_options.ProgramDir);
    ReadSettings();
    ReportRefusedLanguageFiles();
}

void TMainForm::CreateTipperManager()
{
    m_managers.Tipper = new TTypperSkinManager(m_tipperPage->TipperWorkSpace(), WorkDir);
    WatchUndoStack(m_managers.Tipper->UndoStack());
    m_tipperPage->AttachManager();
}

void TMainForm::CreateModernManager()
{
    auto *manager = new TModernSkinManager(m_devPage->Desktop(), WorkDir);
    m_managers.Modern = manager;
    manager->SetWorkRoot(WorkDir);
    m_devPage->AttachManager();
    WatchUndoStack(manager->UndoStack());
    manager->SetLeftFreeSpace(5);
    manager->SetTopFreeSpace(20);
    manager->SetRightFreeSpace(5);
    manager->SetBottomFreeSpace(5);
    manager->ChangeCLFreeSpace();
}

// Language files that were not read are named once; when the chosen
// language was among them, the interface falls back to English.
void TMainForm::ReportRefusedLanguageFiles()
{
    if (RefusedLanguageFiles().isEmpty())
        return;
    QelDlg(MsgError, MsgLanguageFileRefused + u'\n' + RefusedLanguageFiles().join(u'\n'), mtWarning);
    const auto listed = [](const QString &language) {
        return std::any_of(LanguageList.cbegin(), LanguageList.cend(), [&](const QString &entry) {
            return LanguageNameOfEntry(entry) == language;
        });
    };
    const QString english = QStringLiteral("English");
    if (!listed(CurrentLanguage) && listed(english))
        CurrentLanguage = english;
}

void TMainForm::ReadSettings()
{
    const TProgramSettings settings = ReadProgramSettings(m_options.SettingsFile);
    // A refused file keeps its bytes: the program runs on the defaults and
    // does not write its own settings over it on exit.
    m_settingsRefused = !settings.ReadError.isEmpty();
    if (m_settingsRefused)
        QelDlg(MsgError, MsgSettingsFileRefused + u'\n' + settings.ReadError, mtWarning);
    ApplySettingsToProgramState(settings);
    m_settingsLanguage = settings.Language;
    m_managers.Tipper->SetAvatarSize(settings.AvatarSize);
    m_managers.Tipper->SetShowIcons(settings.ShowIcons);
    m_themeName = settings.SkinName;
    m_managers.Modern->CL()->SetDrawIcon(settings.RenderIcons);
    m_managers.Modern->SetToolBarIconsPack(settings.ToolBarIconsPack);
    if (!settings.BuiltinImage.isEmpty())
        m_managers.Modern->SetBuiltinImage(settings.BuiltinImage);
    m_managers.Modern->SetHighRender(settings.HighRender);
    m_managers.Tipper->SetHighRender(settings.TipperHighRender);
}

void TMainForm::WriteSettings()
{
    if (m_settingsRefused)
        return;
    TProgramSettings settings = SettingsFromProgramState();
    // A language that no language file offered this time keeps the stored
    // choice instead of writing an empty name over it.
    if (settings.Language.isEmpty())
        settings.Language = m_settingsLanguage.isEmpty() ? BuiltInLanguageName()
                                                         : m_settingsLanguage;
    settings.SkinName = CurrentThemeName();
    if (m_managers.Modern) {
        settings.HighRender = m_managers.Modern->HighRender();
        settings.RenderIcons = m_managers.Modern->CL()->DrawIcon();
        settings.ToolBarIconsPack = m_managers.Modern->ToolBarIconsPack();
        settings.BuiltinImage = m_managers.Modern->BuiltinImage();
    }
    if (m_managers.Tipper) {
        settings.AvatarSize = m_managers.Tipper->GetAvatarSize();
        settings.ShowIcons = m_managers.Tipper->ShowIcons();
    }
    // A settings file that cannot be written (a full disk) stays as it was;
    // the user is told that the settings were not kept.
    QString error;
    if (!WriteProgramSettings(m_options.SettingsFile, settings, &error))
        QelDlg(MsgError, error, mtError);
}

void TMainForm::FormClose()
{
    m_closed = true;
    WriteSettings();
    delete m_managers.Modern;
    m_managers.Modern = nullptr;
    // Out of the pages' reach first: a stack that goes away tells its
    // watchers, who must not read a skin half taken apart.
    delete std::exchange(m_managers.Tipper, nullptr);
    if (m_orvMM)
        m_orvMM->Stop();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !MayQuit()) {
        event->ignore();
        return;
    }
    if (!m_closed)
        FormClose();
    event->accept();
}

// ---------------------------------------------------------------------------
// Pages

QString TMainForm::CurrentPageName() const
{
    return Notebook1->currentWidget()->objectName();
}

void TMainForm::SetPage(QWidget *page)
{
    if (Notebook1->currentWidget() == page)
        Notebook1PageChanged();
    else
        Notebook1->setCurrentWidget(page);
}

void TMainForm::Notebook1PageChanged()
{
    for (QWidget *control : {static_cast<QWidget *>(SaveSkinName),
                             static_cast<QWidget *>(SaveSkinFileNameLabel),
                             static_cast<QWidget *>(LoadSkinButton),
                             static_cast<QWidget *>(CreateSkinButton),
                             static_cast<QWidget *>(SaveButton),
                             static_cast<QWidget *>(ReturnButton),
                             static_cast<QWidget *>(NextButton)})
        control->hide();

    QWidget *page = Notebook1->currentWidget();
    if (page == m_welcomePage) {
        StatusLabel->setText(MsgStepSkinCreation);
        ShowStartButtonCaptions();
        LoadSkinButton->show();
        CreateSkinButton->show();
    } else if (page == m_devPage || page == m_tipperPage) {
        StatusLabel->setText(MsgStepDesignCreation);
        ReturnButton->show();
        NextButton->show();
    } else if (page == m_savePage) {
        StatusLabel->setText(MsgStepSkinSaving);
        SaveSkinName->show();
        SaveSkinFileNameLabel->show();
        SaveButton->show();
        ReturnButton->show();
        m_savePage->ShowFieldsFor(m_wizard.SkinKind);
        // The description fields show what the current skin holds, whatever
        // an earlier skin left in them.
        m_savePage->RefreshFromSkin();
    }
}

// ---------------------------------------------------------------------------
// Choosing, loading and opening a skin

void TMainForm::CreateSkinButtonClick()
{
    m_wizard.IsNewSkin = true;
    PopupMenu7->popup(CreateSkinButton->mapToGlobal(QPoint(-1, CreateSkinButton->height())));
}

void TMainForm::ModernContactList1Click()
{
    m_wizard.SkinKind = SkinKindModern;
    ClearUndoStack(m_managers.Modern->UndoStack());
    ActivateSkinStack();
    SetPage(m_devPage);
}

void TMainForm::ipperYM1Click()
{
    m_wizard.SkinKind = SkinKindTipper;
    ClearUndoStack(m_managers.Tipper->UndoStack());
    ActivateSkinStack();
    SetPage(m_tipperPage);
}

void TMainForm::LoadSkinButtonClick()
{
    const QString fileName
        = FileDialogs().GetOpenFileName(this,
                                        QString(),
                                        MsgFilterModernSkin + QStringLiteral("|*.msf|")
                                            + MsgFilterTipperSkin + QStringLiteral("|*.tsf"));
    if (!fileName.isEmpty())
        OpenSkinFile(fileName);
}

void TMainForm::OpenSkinFile(const QString &fileName)
{
    switch (SkinKindOfArgument(fileName)) {
    case TSkinFileKind::Modern:
        ModernLoadSkin(fileName);
        break;
    case TSkinFileKind::Tipper:
        TipperLoadSkin(fileName);
        break;
    case TSkinFileKind::None:
        break;
    }
}

bool TMainForm::ModernLoadSkin(const QString &fileName)
{
    m_wizard.SkinKind = SkinKindModern;
    m_wizard.Loading = true;
    m_wizard.IsNewSkin = false;
    bool loaded = false;
    try {
        loaded = m_managers.Modern->LoadSkin(fileName);
    } catch (...) {
        ReportCurrentException();
    }
    if (!loaded) {
        m_wizard.Loading = false;
        return false;
    }
    m_devPage->ShowLoadedSkin();
    SetPage(m_devPage);
    m_savePage->FillFromModern(*m_managers.Modern);
    // A loaded skin is saved back beside its file unless the user picks
    // another folder.
    m_savePage->SetFolder(QFileInfo(fileName).absolutePath());
    SaveSkinName->setText(m_managers.Modern->SkinSaveDefaultName());
    ClearUndoStack(m_managers.Modern->UndoStack());
    ActivateSkinStack();
    m_wizard.Loading = false;
    // Such a skin shows next to nothing until the picture is chosen.
    if (m_managers.Modern->BuiltinImage().isEmpty()
        && m_managers.Modern->LoadedFileNamesBuiltinImage())
        QelDlg(MsgSkinInformation, MsgBuiltinImageNeeded, mtInformation);
    return true;
}

bool TMainForm::TipperLoadSkin(const QString &fileName)
{
    m_wizard.SkinKind = SkinKindTipper;
    m_wizard.Loading = true;
    m_wizard.IsNewSkin = false;
    bool loaded = false;
    try {
        loaded = m_managers.Tipper->LoadSkin(fileName);
        // A file the manager refuses is not left without an answer.
        if (!loaded)
            QelDlg(MsgError,
                   MsgTipperSkinRefused + u'\n' + QDir::toNativeSeparators(fileName)
                       + (m_managers.Tipper->LoadError().isEmpty()
                              ? QString()
                              : u'\n' + m_managers.Tipper->LoadError()),
                   mtError);
    } catch (const EConvertError &) {
        // A bad colour text is reported after the rest of the skin was read.
        loaded = true;
    } catch (...) {
        ReportCurrentException();
    }
    if (!loaded) {
        m_wizard.Loading = false;
        return false;
    }
    m_tipperPage->ShowLoadedSkin();
    m_savePage->FillFromTipper(*m_managers.Tipper);
    m_savePage->SetFolder(QFileInfo(fileName).absolutePath());
    SetPage(m_tipperPage);
    ClearUndoStack(m_managers.Tipper->UndoStack());
    ActivateSkinStack();
    m_wizard.Loading = false;
    return true;
}

// ---------------------------------------------------------------------------
// Next and Return

void TMainForm::NextButtonClick()
{
    QWidget *page = Notebook1->currentWidget();
    if (page != m_devPage && page != m_tipperPage)
        return;
    if (OfferPreview && Ask(MsgCreatePreviewQuestion, MsgYes, MsgNo) == mrYes) {
        const bool captured = page == m_devPage ? CaptureModernPreview() : CaptureTipperPreview();
        // A picture that could not be written is reported and the editor
        // stays, so that the user can decide again.
        if (!captured)
            return;
    }
    SetPage(m_savePage);
}

bool TMainForm::CaptureModernPreview()
{
    TModernSkinManager &manager = *m_managers.Modern;
    const QString workDir = manager.QelWorkDir();
    if (!SavePreviewPicture(manager, workDir))
        return ReportPreviewNotSaved(workDir);
    DeleteOldPreview(workDir, manager.SkinPreview());
    manager.SetSkinPreview(PreviewFileName);
    manager.SetSkinPreViewImage(workDir + PreviewFileName);
    return true;
}

bool TMainForm::CaptureTipperPreview()
{
    TTypperSkinManager &manager = *m_managers.Tipper;
    const QString workDir = manager.QelWorkDir();
    if (!SavePreviewPicture(manager, workDir))
        return ReportPreviewNotSaved(workDir);
    DeleteOldPreview(workDir, manager.Preview());
    manager.SetPreview(PreviewFileName);
    return true;
}

bool TMainForm::ReportPreviewNotSaved(const QString &workDir)
{
    QelDlg(MsgError,
           MsgPreviewNotSaved + u'\n' + QDir::toNativeSeparators(workDir + PreviewFileName),
           mtError);
    return false;
}

void TMainForm::ReturnButtonClick()
{
    QWidget *page = Notebook1->currentWidget();
    if (m_wizard.SkinKind == SkinKindModern) {
        if (page == m_savePage)
            SetPage(m_devPage);
        else if (page == m_devPage && MayDiscard(m_managers.Modern->UndoStack()))
            DiscardModernSkin();
    } else if (m_wizard.SkinKind == SkinKindTipper) {
        if (page == m_savePage)
            SetPage(m_tipperPage);
        else if (page == m_tipperPage && MayDiscard(m_managers.Tipper->UndoStack()))
            DiscardTipperSkin();
    }
}

void TMainForm::DiscardModernSkin()
{
    SetPage(m_welcomePage);
    m_devPage->DiscardSkin();
    RestoreWorkDir();
    // A loaded skin moved the manager into a subfolder of the work folder,
    // which is gone now: the next skin starts in the root again, without the
    // discarded skin's preview picture and folders.
    TModernSkinManager &manager = *m_managers.Modern;
    manager.ForgetLoadedFile();
    manager.SetQelWorkDir(WorkDir);
    manager.SetSkinPreview(QString());
    manager.SetSkinPreViewImage(QString());
    manager.SetSkinResFolder(QString());
    manager.SetSkinSaveDefaultName(QString());
    // Nor does the next skin inherit the discarded one's description.
    for (void (TModernSkinManager::*clear)(const QString &) :
         { &TModernSkinManager::SetSkinName,
           &TModernSkinManager::SetSkinSubStyle,
           &TModernSkinManager::SetSkinAuthor,
           &TModernSkinManager::SetSkinContact,
           &TModernSkinManager::SetSkinURL,
           &TModernSkinManager::SetSkinDescription,
           &TModernSkinManager::SetSkinFolder })
        (manager.*clear)(QString());
    ClearUndoStack(manager.UndoStack());
}

void TMainForm::DiscardTipperSkin()
{
    SetPage(m_welcomePage);
    // The fresh skin keeps the program's settings, which live in the manager.
    const TTypperSkinManager &old = *m_managers.Tipper;
    const int avatarSize = old.GetAvatarSize();
    const bool showIcons = old.ShowIcons();
    const bool highRender = old.HighRender();
    delete std::exchange(m_managers.Tipper, nullptr);
    CreateTipperManager();
    m_managers.Tipper->SetAvatarSize(avatarSize);
    m_managers.Tipper->SetShowIcons(showIcons);
    m_managers.Tipper->SetHighRender(highRender);
    m_tipperPage->ResetControls();
    RestoreWorkDir();
}

void TMainForm::RestoreWorkDir()
{
    PrepareWorkDir(WorkDir);
}

// ---------------------------------------------------------------------------
// Saving

void TMainForm::SaveButtonClick()
{
    if (SaveSkinName->text().isEmpty())
        SaveSkinName->setText(DefaultSaveName);
    const bool modern = m_wizard.SkinKind == SkinKindModern;
    if (!modern && m_wizard.SkinKind != SkinKindTipper)
        return;
    const QString workDir
        = modern ? m_managers.Modern->QelWorkDir() : m_managers.Tipper->QelWorkDir();
    const QString skinFile
        = SkinFileToSave(workDir, modern ? QStringLiteral(".msf") : QStringLiteral(".tsf"));
    if (skinFile.isEmpty() || !MayReplace(skinFile))
        return;
    if (modern)
        SaveModernSkin(skinFile);
    else
        SaveTipperSkin(skinFile);
}

QString TMainForm::SkinFileToSave(const QString &workDir, const QString &extension)
{
    // Without its work folder a skin would be written without its images.
    if (!QFileInfo(workDir).isDir()) {
        QelDlg(MsgError, MsgWorkFolderMissing, mtError);
        return QString();
    }
    // A file name is a name: a folder or ".." in it would take the skin,
    // and its images beside it, out of the folder the page shows.
    const QString name = SaveSkinName->text();
    if (!IsBareFileName(name)) {
        QelDlg(MsgError, MsgSaveNameNotAName + QStringLiteral("\n\n") + name, mtError);
        return QString();
    }
    if (!m_savePage->PrepareFolder())
        return QString();
    // A root folder ("/", "C:/") already ends with its separator.
    return IncludeTrailingPathDelimiter(m_savePage->SelectedFolder()) + name + extension;
}

bool TMainForm::MayReplace(const QString &skinFile)
{
    if (!QFileInfo::exists(skinFile))
        return true;
    return Ask(MsgReplaceSkinFile + QStringLiteral("\n\n") + QDir::toNativeSeparators(skinFile),
               MsgYes,
               MsgNo)
        == mrYes;
}

void TMainForm::SaveModernSkin(const QString &skinFile)
{
    TModernSkinManager &manager = *m_managers.Modern;
    if (!ConfirmModernSkinChecks(manager, m_wizard.IsNewSkin))
        return;
    try {
        manager.SaveSkin(skinFile, m_wizard.IsNewSkin);
    } catch (...) {
        // The wizard stays on the save page with the work folder intact, so
        // the user can choose another folder and save again.
        ReportCurrentException();
        return;
    }
    manager.UndoStack()->setClean();

    QString question;
    QString first = MsgAdd;
    if (m_wizard.IsNewSkin) {
        question = manager.SkinPreview().isEmpty() ? MsgSkinSavedCreatePreview
                                                   : MsgSkinSavedChangePreview;
    } else if (QFileInfo::exists(manager.SkinPreViewImage()) && !manager.SkinPreview().isEmpty()) {
        question = MsgModifiedSkinSavedChangePreview;
        first = MsgChange;
    } else {
        question = MsgModifiedSkinSavedCreatePreview;
    }

    // The work folder goes only when the program leaves the skin; with the
    // question closed otherwise the user stays on the save page and may save
    // again, images included.
    const int answer = Ask(question, first, MsgExit);
    if (answer == mrYes) {
        ShowPreviewEditor(skinFile);
        RemoveWorkDir(WorkDir);
    } else if (answer == mrNo) {
        close();
        RemoveWorkDir(WorkDir);
    }
}

void TMainForm::ShowPreviewEditor(const QString &skinFile)
{
    TModernSkinManager &manager = *m_managers.Modern;
    const QFileInfo file(skinFile);
    // The resource folder the writer filled: the skin's folder name when it
    // is a plain name, otherwise the file's base name.
    const QString folderName = IsBareFileName(manager.SkinFolder()) ? manager.SkinFolder()
                                                                    : file.completeBaseName();
    m_prevEdit->PreviewSkinFile = skinFile;
    m_prevEdit->PreviewResFolder
        = IncludeTrailingPathDelimiter(file.absolutePath()) + folderName + QLatin1Char('/');
    m_prevEdit->SkinPreview = manager.SkinPreview();
    m_prevEdit->SkinPreViewImage = manager.SkinPreViewImage();
    m_prevEdit->LoadPicture(manager.SkinPreViewImage());
    hide();
    m_prevEdit->exec();
}

void TMainForm::SaveTipperSkin(const QString &skinFile)
{
    if (!ConfirmTipperSkinChecks(*m_managers.Tipper, skinFile))
        return;
    QString error;
    if (!m_managers.Tipper->SaveSkin(skinFile, m_wizard.IsNewSkin, &error)) {
        QelDlg(MsgError, error, mtError);
        return;
    }
    m_managers.Tipper->UndoStack()->setClean();
    RemoveWorkDir(WorkDir);
    close();
}

// ---------------------------------------------------------------------------
// The other buttons

void TMainForm::CloseButtonClick()
{
    close();
}

void TMainForm::SettingsButtonClick()
{
    if (m_optionsDialog)
        m_optionsDialog->exec();
}

void TMainForm::AboutButtonClick()
{
    m_helpWindow->exec();
}

void TMainForm::BugButtonClick()
{
    OpenAddress(SupportAddress());
}

// ---------------------------------------------------------------------------
// Language

void TMainForm::AddTranslatedWindow(QWidget *window, const QString &windowClass)
{
    m_translatedWindows.append({window, windowClass});
}

void TMainForm::ChangeLanguage(const QString &language)
{
    if (LanguageList.isEmpty())
        return;
    // A copy: the caller may pass CurrentLanguage itself, which is cleared
    // next.
    const QString wanted = language;
    CurrentLanguage.clear();
    for (const QString &entry : LanguageList) {
        if (LanguageNameOfEntry(entry) == wanted)
            CurrentLanguage = wanted;
    }
    if (!CurrentLanguage.isEmpty())
        LoadQtTranslations(CurrentLanguage);
    for (const QString &entry : LanguageList) {
        if (LanguageNameOfEntry(entry) != CurrentLanguage)
            continue;
        CurrentLangFile = LangDir + LanguageFileOfEntry(entry);
        TranslateTo();
    }
}

void TMainForm::TranslateTo()
{
    ReloadCurrentLangFile();
    const TLangFile &lang = CurrentLangTexts();
    TranslateWindow(lang, this, QStringLiteral("TMainForm"));
    for (const auto &[window, windowClass] : m_translatedWindows) {
        if (window)
            TranslateWindow(lang, window, windowClass);
    }
    TranslateWindow(lang, m_prevEdit.get(), QStringLiteral("TPrevEdit"));
    TranslateWindow(lang, m_helpWindow, QStringLiteral("THelpWindow"));
    TranslateMessages(lang);
    m_devPage->RetranslateLists(lang);
    for (const TQelAnyKernelPlatform *manager :
         { static_cast<TQelAnyKernelPlatform *>(m_managers.Modern),
           static_cast<TQelAnyKernelPlatform *>(m_managers.Tipper) })
        if (manager)
            RetranslateCommands(manager->UndoStack());
    UpdateUndoHints();
    Notebook1PageChanged();
}
