#pragma once

#include "WizardState.h"

#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

// The wizard's save page ("SavePage"): the skin's description, which each
// field writes through to the manager of the current skin kind, and the
// folder the skin is saved into (a folder tree with a path box above it).
class TSavePage : public QWidget
{
    Q_OBJECT
public:
    TSavePage(TWizardState &state, TSkinManagers &managers, QWidget *parent = nullptr);

    // The folder the skin goes into (the tree's selection), without a
    // trailing separator unless it is a root such as "/" or "C:/".
    QString SelectedFolder() const { return m_folder; }
    // Selects a folder in the tree and shows it in the path box. A folder
    // that does not exist (yet) is shown in the box with no tree row
    // selected.
    void SetFolder(const QString &folder);
    // The folder the path box shows, typed or chosen, as a clean absolute
    // path (a relative one is taken from the chosen folder); empty when the
    // box is empty.
    QString ShownFolder() const;
    // Before a save: takes the folder the path box shows as the chosen one
    // (typed text counts without Enter, so the save goes where the page
    // shows) and makes sure it is there, creating a missing one after
    // asking. False when there is no folder to save into: the user said no,
    // or a message said why it cannot be made.
    bool PrepareFolder();

    // Shows the fields of the current skin kind: all of them for a
    // contact-list skin, only author, e-mail and address for a tooltip skin.
    void ShowFieldsFor(const QString &skinKind);

    // Fills the fields from a loaded contact-list skin.
    void FillFromModern(const TModernSkinManager &manager);
    // Fills author, e-mail and address from a loaded tooltip skin.
    void FillFromTipper(const TTypperSkinManager &manager);
    // Shows the skins' description again where a field differs from it
    // (after an undo or a redo); the contact-list fields from the
    // contact-list skin, author, e-mail and address from the current kind's.
    void RefreshFromSkin();

    // The information-window example's text for the current fields.
    QString SkinInfoText() const;

    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void SkinFolderPachChange();
    void Memo1Change();
    void SkinInfoButtonClick();
    void ShellTreeView1Change();
    void sShellComboBox1Change();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selects the chosen folder in the tree and scrolls to it, as far as the
    // tree has read the folders so far.
    void ShowFolderInTree();
    // Shows the chosen folder again while the tree is still reading and
    // sorting the folders around it, until the user takes the tree in hand.
    void FollowFolder();
    QWidget *BuildDescriptionGroup();
    QWidget *BuildResourceFolderGroup();
    QWidget *BuildNoteGroup();
    void BuildFolderChooser();
    QLineEdit *CentredEdit(const QString &name, QWidget *parent);
    // Each field's change is a command on the skin's undo stack.
    void PushModern(int field, const QString &text);
    void PushTipper(int field, const QString &text);

    TWizardState &m_state;
    TSkinManagers &m_managers;
    QString m_folder;
    bool m_followFolder = true;
    bool m_showingFolder = false; // the tree's row is being set from m_folder

    QComboBox *sShellComboBox1 = nullptr;
    QTreeView *ShellTreeView1 = nullptr;
    QFileSystemModel *m_folderModel = nullptr;
    QGroupBox *DescriptionGroupBox = nullptr;
    QLabel *NewSkinNameLabel = nullptr;
    QLabel *NewSkinStyleLabel = nullptr;
    QLabel *NewSkinAuthorLabel = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QGroupBox *ResourceFolderGroupBox = nullptr;
    QLineEdit *SkinFolderPach = nullptr;
    QGroupBox *NoteGroupBox = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SkinInfoButton = nullptr;
};
