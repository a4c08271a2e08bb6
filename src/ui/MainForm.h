#pragma once

#include "WizardState.h"

#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;
class QUndoGroup;
class QUndoStack;
class TOrvMM;
class TWorkFolderLease;
class THelpWindow;
class TModernEditorPage;
class TPrevEdit;
class TSavePage;
class TStrechForm;
class TTipperEditorPage;
class TWelcomePage;

// Where the main window keeps its files. Empty fields take the program's own
// places (beside the program, or the per-user folders of an installed one).
struct TMainFormOptions
{
    QString ProgramDir;   // the data folder holding "Lang/"; trailing "/"
    QString SettingsFile; // "Settings.ops"
    QString WorkDir;      // the root of the work folders; trailing "/"
    bool StartMemoryTrim = true; // start the working-set trim thread
};

// The main window: a wizard of four pages (welcome, the contact-list and the
// tooltip editors, save) above a bar of buttons. It owns both skin managers
// and coordinates the pages: which page shows, which buttons the bar shows,
// loading, discarding and saving a skin, and the translation of the whole
// interface.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const TMainFormOptions &options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    TWizardState &Wizard() { return m_wizard; }
    TModernSkinManager *ModernManager() const { return m_managers.Modern; }
    TTypperSkinManager *TipperManager() const { return m_managers.Tipper; }
    // This editor's own work folder below the root (see TWorkFolderLease).
    QString WorkFolder() const { return m_workFolder; }
    QString SettingsFile() const { return m_options.SettingsFile; }
    // The visual theme named by the settings file.
    QString ThemeName() const { return m_themeName; }
    // The name of the page shown ("WelcomPage", "DevPage", "TipperDev", "SavePage").
    QString CurrentPageName() const;
    // True once the window has closed (settings written, managers gone).
    bool Closed() const { return m_closed; }

    TModernEditorPage *ModernPage() const { return m_devPage; }
    TTipperEditorPage *TipperPage() const { return m_tipperPage; }
    TSavePage *SavePageWidget() const { return m_savePage; }
    TPrevEdit *PrevEdit() const { return m_prevEdit.get(); }
    THelpWindow *HelpWindow() const { return m_helpWindow; }
    // The stretch editor that the graphics slots open.
    TStrechForm *StrechForm() const { return m_strechForm; }

    // The options dialog that the settings button shows (not owned).
    void SetOptionsDialog(QDialog *dialog) { m_optionsDialog = dialog; }
    // Another window that TranslateTo translates, by its class name in the
    // language keys ("TStrechForm", "TOptionsForm", ...).
    void AddTranslatedWindow(QWidget *window, const QString &windowClass);

    // Opens a skin file by the extension of its name: ".msf" in the
    // contact-list editor, ".tsf" in the tooltip editor, anything else not.
    void OpenSkinFile(const QString &fileName);
    // Loads a contact-list skin into the editor; false when it was refused.
    bool ModernLoadSkin(const QString &fileName);
    // Loads a tooltip skin into the editor; false when it was refused.
    bool TipperLoadSkin(const QString &fileName);

    // Switches the interface to the language of that name (an entry of
    // LanguageList); with no such language CurrentLanguage becomes empty.
    // Does nothing when there are no language files.
    void ChangeLanguage(const QString &language);
    // Retranslates every window, list entry, tree node and message.
    void TranslateTo();

    void CreateSkinButtonClick();
    void ModernContactList1Click();
    void ipperYM1Click();
    void LoadSkinButtonClick();
    void NextButtonClick();
    void ReturnButtonClick();
    void SaveButtonClick();
    void CloseButtonClick();
    void SettingsButtonClick();
    void AboutButtonClick();
    void BugButtonClick();
    void Notebook1PageChanged();

    // Undo and redo of the current skin's edits (the bar's two buttons,
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y).
    void UndoButtonClick();
    void RedoButtonClick();
    // The stack of the skin being edited (none before the first choice).
    QUndoStack *CurrentUndoStack() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Keeps Ctrl+Z and Ctrl+Y for the skin's stack while a spin box or a
    // skin's text field has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void CreateModernManager();
    void CreateTipperManager();
    void ReportRefusedLanguageFiles();
    void ReadSettings();
    void WriteSettings();
    void BuildPages();
    void BuildBottomBar();
    // The welcome page's text names the create and load buttons: there
    // they show their captions beside their icons, right-aligned before the
    // close button.
    void ShowStartButtonCaptions();
    QToolButton *BarButton(const QString &name, int left, const QString &hint, int icon);
    void SetPage(QWidget *page);

    bool CaptureModernPreview();
    bool CaptureTipperPreview();
    bool ReportPreviewNotSaved(const QString &workDir);
    // The file the save page shows, with the extension; empty, after a
    // message or the user's No, when the work folder is gone, the name is
    // not a bare file name or the folder is missing and not made.
    QString SkinFileToSave(const QString &workDir, const QString &extension);
    // Asks before an existing skin file is replaced.
    bool MayReplace(const QString &skinFile);
    void DiscardModernSkin();
    void DiscardTipperSkin();
    void SaveModernSkin(const QString &skinFile);
    void SaveTipperSkin(const QString &skinFile);
    void ShowPreviewEditor(const QString &skinFile);
    void RestoreWorkDir();

    // Undo and redo (MainFormUndo.cpp).
    void BuildUndoButtons();
    // Follows a new manager's stack: the bar's buttons and the save page.
    void WatchUndoStack(QUndoStack *stack);
    // Makes the stack of SkinKind the one the bar's buttons work on.
    void ActivateSkinStack();
    // A new, loaded or discarded skin starts with an empty stack.
    static void ClearUndoStack(QUndoStack *stack);
    void UpdateUndoHints();
    // Whether the edited skin may be discarded: asks when its stack holds
    // unsaved changes.
    bool MayDiscard(QUndoStack *stack);
    // Whether the program may end: with unsaved changes in either skin it
    // asks to save, discard or cancel. "Save" starts the save flow (after
    // the close was refused) and keeps the program open.
    bool MayQuit();
    // The kind of skin whose stack holds unsaved changes, the current kind
    // first; empty when both are clean.
    QString UnsavedSkinKind() const;
    // The save flow for the unsaved skin: on the save page the save itself,
    // on an editor page the way to the save page (Next).
    void SaveBeforeQuit();

    TMainFormOptions m_options;
    std::unique_ptr<TWorkFolderLease> m_workLease;
    bool m_settingsRefused = false; // Settings.ops was not read: never written over
    QString m_workFolder; // trailing "/"
    TWizardState m_wizard;
    TSkinManagers m_managers;
    QPointer<TOrvMM> m_orvMM;
    QString m_themeName;
    QString m_settingsLanguage; // the language the settings file named
    bool m_closed = false;

    QStackedWidget *Notebook1 = nullptr;
    TWelcomePage *m_welcomePage = nullptr;
    TModernEditorPage *m_devPage = nullptr;
    TTipperEditorPage *m_tipperPage = nullptr;
    TSavePage *m_savePage = nullptr;

    QWidget *sPanel1 = nullptr;
    QToolButton *BugButton = nullptr;
    QToolButton *SettingsButton = nullptr;
    QToolButton *AboutButton = nullptr;
    QLabel *StatusLabel = nullptr;
    QLabel *SaveSkinFileNameLabel = nullptr;
    QLineEdit *SaveSkinName = nullptr;
    QToolButton *ReturnButton = nullptr;
    QToolButton *CreateSkinButton = nullptr;
    QToolButton *NextButton = nullptr;
    QToolButton *LoadSkinButton = nullptr;
    QToolButton *SaveButton = nullptr;
    QToolButton *CloseButton = nullptr;
    QMenu *PopupMenu7 = nullptr;
    QToolButton *UndoButton = nullptr;
    QToolButton *RedoButton = nullptr;
    QUndoGroup *m_undoGroup = nullptr;

    THelpWindow *m_helpWindow = nullptr;
    TStrechForm *m_strechForm = nullptr;
    std::unique_ptr<TPrevEdit> m_prevEdit;
    QPointer<QDialog> m_optionsDialog;
    QList<QPair<QPointer<QWidget>, QString>> m_translatedWindows;
};
