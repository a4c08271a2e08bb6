/*
 * Builds the wizard's save page and keeps it in step with the skin managers and the save folder.
 * Each description field's change becomes an undo command on a skin manager through PushModern or
 * PushTipper, and RefreshFromSkin writes the managers' values back only where a field differs. The
 * folder lives in m_folder, which only SetFolder assigns; it also updates the path box and the
 * tree. ShowFolderInTree selects the folder again as the background model reads folders.
 * m_showingFolder keeps the tree's own currentChanged from coming back as a new choice, and
 * m_followFolder stops the following once the user handles the tree.
 */
#include "SavePage.h"

#include "NamedControls.h"

#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperSkinCommands.h"
#include "tooltip/TypperSkinManager.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A fixed pixel layout: the three groups share this top, just under the 24-pixel path box.
constexpr int DescriptionTop = 28;
constexpr int DescriptionHeight = 172;
// The description group's width beside the other two groups; ShowFieldsFor widens it to 748 when
// those groups are hidden.
constexpr int NarrowDescriptionWidth = 248;
constexpr int WideDescriptionWidth = 748;

} // namespace

TSavePage::TSavePage(TWizardState &state, TSkinManagers &managers, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_managers(managers)
{
    setObjectName(QStringLiteral("SavePage"));
    // Must come before SetFolder at the end, which uses the combo box, the model and the tree
    // built here.
    BuildFolderChooser();

    QWidget *description = BuildDescriptionGroup();
    description->setGeometry(0, DescriptionTop, NarrowDescriptionWidth, DescriptionHeight);
    // The group is as tall as its title, frame and a whole line edit need.
    QWidget *resources = BuildResourceFolderGroup();
    // At least 56 pixels; with 56 the info button below spans 92 to 120, inside the 200-pixel
    // description band that ends at 28 + 172.
    const int resourcesHeight = std::max(56, resources->sizeHint().height());
    resources->setGeometry(256, DescriptionTop, 248, resourcesHeight);
    SkinInfoButton = new QPushButton(QStringLiteral("Пример информационного окна"), this);
    SkinInfoButton->setObjectName(QStringLiteral("SkinInfoButton"));
    SkinInfoButton->setGeometry(256, DescriptionTop + resourcesHeight + 8, 248, 28);
    connect(SkinInfoButton, &QPushButton::clicked, this, &TSavePage::SkinInfoButtonClick);
    BuildNoteGroup()->setGeometry(512, DescriptionTop, 252, DescriptionHeight);

    // Starts at the home folder, so m_folder is set from construction on; this also fills the path
    // box and starts the tree reading.
    SetFolder(QDir::homePath());
}

QLineEdit *TSavePage::CentredEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    // Its text is part of the skin: Ctrl+Z undoes the skin's edits here too.
    edit->setProperty("SkinField", true);
    return edit;
}

QWidget *TSavePage::BuildDescriptionGroup()
{
    DescriptionGroupBox = new QGroupBox(QStringLiteral("Описание:"), this);
    DescriptionGroupBox->setObjectName(QStringLiteral("DescriptionGroupBox"));
    NewSkinNameLabel = NamedLabel(
        DescriptionGroupBox, QStringLiteral("NewSkinNameLabel"), QStringLiteral("Имя скина:"));
    NewSkinStyleLabel = NamedLabel(
        DescriptionGroupBox, QStringLiteral("NewSkinStyleLabel"), QStringLiteral("Стиль:"));
    NewSkinAuthorLabel = NamedLabel(
        DescriptionGroupBox, QStringLiteral("NewSkinAuthorLabel"), QStringLiteral("Автор:"));
    // The five edits hold name, sub-style, author, e-mail and URL, in that order; Edit1 and Edit2
    // are shown only for a contact-list skin.
    Edit1 = CentredEdit(QStringLiteral("Edit1"), DescriptionGroupBox);
    Edit2 = CentredEdit(QStringLiteral("Edit2"), DescriptionGroupBox);
    Edit3 = CentredEdit(QStringLiteral("Edit3"), DescriptionGroupBox);
    Edit4 = CentredEdit(QStringLiteral("Edit4"), DescriptionGroupBox);
    Edit5 = CentredEdit(QStringLiteral("Edit5"), DescriptionGroupBox);
    // textChanged also fires for setText from Fill and RefreshFromSkin, not only for typing.
    connect(Edit1, &QLineEdit::textChanged, this, &TSavePage::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TSavePage::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TSavePage::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TSavePage::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &TSavePage::Edit5Change);

    // ShowFieldsFor finds the Edit1 and Edit2 rows through this layout with qobject_cast, so it
    // has to stay a QFormLayout.
    auto *form = new QFormLayout(DescriptionGroupBox);
    form->addRow(NewSkinNameLabel, Edit1);
    form->addRow(NewSkinStyleLabel, Edit2);
    form->addRow(NewSkinAuthorLabel, Edit3);
    form->addRow(
        NamedLabel(DescriptionGroupBox, QStringLiteral("EmailLabel"), QStringLiteral("Email:")),
        Edit4);
    form->addRow(
        NamedLabel(DescriptionGroupBox, QStringLiteral("URLLabel"), QStringLiteral("URL:")), Edit5);
    return DescriptionGroupBox;
}

QWidget *TSavePage::BuildResourceFolderGroup()
{
    ResourceFolderGroupBox = new QGroupBox(QStringLiteral("Имя папки с ресурсами скина:"), this);
    ResourceFolderGroupBox->setObjectName(QStringLiteral("ResourceFolderGroupBox"));
    SkinFolderPach = CentredEdit(QStringLiteral("SkinFolderPach"), ResourceFolderGroupBox);
    connect(SkinFolderPach, &QLineEdit::textChanged, this, &TSavePage::SkinFolderPachChange);
    auto *layout = new QVBoxLayout(ResourceFolderGroupBox);
    layout->addWidget(SkinFolderPach);
    return ResourceFolderGroupBox;
}

QWidget *TSavePage::BuildNoteGroup()
{
    NoteGroupBox = new QGroupBox(QStringLiteral("Примечание:"), this);
    NoteGroupBox->setObjectName(QStringLiteral("NoteGroupBox"));
    Memo1 = new QPlainTextEdit(NoteGroupBox);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setProperty("SkinField", true);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TSavePage::Memo1Change);
    auto *layout = new QVBoxLayout(NoteGroupBox);
    layout->addWidget(Memo1);
    return NoteGroupBox;
}

void TSavePage::BuildFolderChooser()
{
    sShellComboBox1 = new QComboBox(this);
    sShellComboBox1->setObjectName(QStringLiteral("sShellComboBox1"));
    // Editable with NoInsert: the combo box adds nothing itself when text is entered; SetFolder
    // puts paths into the list.
    sShellComboBox1->setEditable(true);
    sShellComboBox1->setInsertPolicy(QComboBox::NoInsert);
    sShellComboBox1->setGeometry(0, 0, 764, 24);
    connect(sShellComboBox1->lineEdit(),
            &QLineEdit::returnPressed,
            this,
            &TSavePage::sShellComboBox1Change);
    // Picking an earlier path from the list runs the same handler as Enter in the box.
    connect(sShellComboBox1, &QComboBox::activated, this, &TSavePage::sShellComboBox1Change);

    m_folderModel = new QFileSystemModel(this);
    // Folders and drives only, without the dot entries; an empty root path lets the model cover
    // the file system from its top.
    m_folderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QString());

    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(m_folderModel);
    // Only the name column stays; the other columns and the header are hidden.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->header()->hide();
    // The tree takes the rest of the 496-pixel page: from 206 down, 290 pixels tall.
    ShellTreeView1->setGeometry(0,
                                DescriptionTop + DescriptionHeight + 6,
                                764,
                                496 - DescriptionTop - DescriptionHeight - 6);
    connect(ShellTreeView1->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            &TSavePage::ShellTreeView1Change);
    // The model reads folders in the background: the chosen folder's row
    // exists only once its parents are read, and rows read later or sorted
    // afterwards (a big folder above it) push it down, so the tree follows
    // it as the model changes.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, &TSavePage::FollowFolder);
    // Queued, so FollowFolder runs once control is back in the event loop, after the model has
    // finished the insertion or re-sorting that emitted the signal.
    connect(m_folderModel,
            &QAbstractItemModel::rowsInserted,
            this,
            &TSavePage::FollowFolder,
            Qt::QueuedConnection);
    connect(m_folderModel,
            &QAbstractItemModel::layoutChanged,
            this,
            &TSavePage::FollowFolder,
            Qt::QueuedConnection);
    // The viewport gets the mouse presses and wheel turns over the rows, and the scroll bar counts
    // too, so dragging it also ends the following.
    for (QObject *part : std::initializer_list<QObject *> {
             ShellTreeView1, ShellTreeView1->viewport(), ShellTreeView1->verticalScrollBar() })
        part->installEventFilter(this);
}

void TSavePage::FollowFolder()
{
    if (m_followFolder)
        ShowFolderInTree();
}

bool TSavePage::eventFilter(QObject *watched, QEvent *event)
{
    // Once the user clicks, scrolls or types in the tree, it stays where
    // they put it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_followFolder = false;
        break;
    default:
        break;
    }
    // The event is never consumed here: the tree still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void TSavePage::ShowFolderInTree()
{
    // The view hears of the change (it repaints the rows), this page does
    // not: the folder is already chosen. A folder the tree has no row for
    // (not read yet, or not there) leaves no other row highlighted.
    const QModelIndex index = m_folderModel->index(m_folder);
    m_showingFolder = true;
    // Comparing first means an unchanged row does not emit currentChanged again.
    if (ShellTreeView1->currentIndex() != index) {
        if (index.isValid())
            ShellTreeView1->setCurrentIndex(index);
        else
            ShellTreeView1->selectionModel()->clear();
    }
    m_showingFolder = false;
    // Scrolls even when the row was already current, so each follow centres a row that later
    // insertions pushed down.
    if (index.isValid())
        ShellTreeView1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TSavePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the page appears the tree follows the folder again, even if the user had taken it
    // in hand before.
    m_followFolder = true;
    ShowFolderInTree();
}

void TSavePage::SetFolder(const QString &folder)
{
    // cleanPath drops repeated separators and ".." parts: "/home/u/skins/../out/" becomes
    // "/home/u/out". Empty input changes nothing.
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (clean.isEmpty())
        return;
    m_folder = clean;
    const QString shown = QDir::toNativeSeparators(clean);
    // A path not in the list yet goes to its top; one already there stays in its place.
    if (sShellComboBox1->findText(shown) < 0)
        sShellComboBox1->insertItem(0, shown);
    sShellComboBox1->setCurrentText(shown);
    // Asking the model for the folder starts reading its parents.
    m_folderModel->index(clean);
    // A newly set folder starts the following again, even if the user had scrolled the tree.
    m_followFolder = true;
    ShowFolderInTree();
}

void TSavePage::ShellTreeView1Change()
{
    const QModelIndex index = ShellTreeView1->currentIndex();
    // Ignores rows set by ShowFolderInTree and a cleared selection (an invalid index).
    if (m_showingFolder || !index.isValid())
        return;
    SetFolder(m_folderModel->filePath(index));
    m_followFolder = false; // the user's own pick: the tree stays where they are
}

void TSavePage::sShellComboBox1Change()
{
    // A folder that is not there yet is kept as typed: the save asks to
    // create it.
    const QString typed = ShownFolder();
    if (!typed.isEmpty())
        SetFolder(typed);
}

QString TSavePage::ShownFolder() const
{
    // Relative text is taken from the chosen folder: with m_folder "/home/u", "sub" gives
    // "/home/u/sub" and "../x" gives "/home/x".
    const QString typed = QDir::fromNativeSeparators(sShellComboBox1->currentText().trimmed());
    if (typed.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(typed));
}

bool TSavePage::PrepareFolder()
{
    const QString shown = ShownFolder();
    // Typed text counts even without Enter; an equal path skips SetFolder, so the tree's following
    // is not restarted.
    if (!shown.isEmpty() && shown != m_folder)
        SetFolder(shown);
    // After SetFolder m_folder holds the shown path, so this checks the folder the save will use.
    const QFileInfo folder(m_folder);
    if (folder.isDir())
        return true;
    const QString path = QDir::toNativeSeparators(m_folder);
    // Only a path with nothing at it is offered for creation; an existing file goes straight to
    // the error message.
    if (!folder.exists()) {
        if (MyMessageDialog(MsgCreateFolderQuestion + QStringLiteral("\n\n") + path,
                            mtConfirmation,
                            mbYes | mbNo,
                            { MsgYes, MsgNo })
            != mrYes)
            return false;
        // mkpath also makes any missing parent folders.
        if (QDir().mkpath(m_folder)) {
            SetFolder(m_folder); // the tree shows the new folder
            return true;
        }
    }
    // A file in its place, or a folder that cannot be made.
    QelDlg(MsgError, MsgCannotCreateFolder + path, mtError);
    return false;
}

void TSavePage::ShowFieldsFor(const QString &skinKind)
{
    // Any kind other than the contact-list kind, an unknown one included, gets the tooltip layout.
    const bool modern = skinKind == SkinKindModern;
    // setRowVisible hides a row's label together with its edit.
    if (auto *form = qobject_cast<QFormLayout *>(DescriptionGroupBox->layout())) {
        form->setRowVisible(Edit1, modern);
        form->setRowVisible(Edit2, modern);
    }
    ResourceFolderGroupBox->setVisible(modern);
    NoteGroupBox->setVisible(modern);
    SkinInfoButton->setVisible(modern);
    // For a tooltip skin the group also takes the room of the hidden resource and note groups.
    DescriptionGroupBox->resize(modern ? NarrowDescriptionWidth : WideDescriptionWidth,
                                DescriptionGroupBox->height());
}

namespace {

// A filled-in value longer than its field shows its beginning.
void Fill(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

// Sets all seven fields; Edit3 to Edit5 get the contact-list skin's author, contact and URL.
void TSavePage::FillFromModern(const TModernSkinManager &manager)
{
    Fill(Edit1, manager.SkinName());
    Fill(Edit2, manager.SkinSubStyle());
    Fill(Edit3, manager.SkinAuthor());
    Fill(Edit4, manager.SkinContact());
    Fill(Edit5, manager.SkinURL());
    Fill(SkinFolderPach, manager.SkinFolder());
    Memo1->setPlainText(manager.SkinDescription());
}

// Leaves name, sub-style, resource folder and note as they are; a tooltip skin hides them.
void TSavePage::FillFromTipper(const TTypperSkinManager &manager)
{
    Fill(Edit3, manager.Author());
    Fill(Edit4, manager.Contact());
    Fill(Edit5, manager.URL());
}

// Does nothing while there is no contact-list manager. The int is cast back to the description
// enum, and m_state.EditRun goes with each command.
void TSavePage::PushModern(int field, const QString &text)
{
    if (TModernSkinManager *manager = m_managers.Modern)
        PushSkinCommand(
            manager->UndoStack(),
            NewModernDescriptionCommand(
                *manager, static_cast<TModernDescription>(field), text, m_state.EditRun));
}

void TSavePage::PushTipper(int field, const QString &text)
{
    if (TTypperSkinManager *manager = m_managers.Tipper)
        PushSkinCommand(
            manager->UndoStack(),
            NewTipperDescriptionCommand(
                *manager, static_cast<TTipperDescription>(field), text, m_state.EditRun));
}

// Name and sub-style always go to the contact-list skin, whatever kind is current.
void TSavePage::Edit1Change()
{
    PushModern(int(TModernDescription::Name), Edit1->text());
}

void TSavePage::Edit2Change()
{
    PushModern(int(TModernDescription::SubStyle), Edit2->text());
}

// Author, contact and URL are shared fields: they go to the manager of the current skin kind, and
// nowhere for any other kind.
void TSavePage::Edit3Change()
{
    if (m_state.SkinKind == SkinKindModern)
        PushModern(int(TModernDescription::Author), Edit3->text());
    else if (m_state.SkinKind == SkinKindTipper)
        PushTipper(int(TTipperDescription::Author), Edit3->text());
}

void TSavePage::Edit4Change()
{
    if (m_state.SkinKind == SkinKindModern)
        PushModern(int(TModernDescription::Contact), Edit4->text());
    else if (m_state.SkinKind == SkinKindTipper)
        PushTipper(int(TTipperDescription::Contact), Edit4->text());
}

void TSavePage::Edit5Change()
{
    if (m_state.SkinKind == SkinKindModern)
        PushModern(int(TModernDescription::URL), Edit5->text());
    else if (m_state.SkinKind == SkinKindTipper)
        PushTipper(int(TTipperDescription::URL), Edit5->text());
}

// The resource folder and the note belong only to the contact-list skin.
void TSavePage::SkinFolderPachChange()
{
    PushModern(int(TModernDescription::Folder), SkinFolderPach->text());
}

void TSavePage::Memo1Change()
{
    PushModern(int(TModernDescription::Note), Memo1->toPlainText());
}

void TSavePage::RefreshFromSkin()
{
    // Only where the text differs, so that a field being typed in keeps its
    // cursor; setting a field to its skin's value pushes nothing.
    auto show = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    // The contact-list-only fields refresh whenever there is a contact-list manager; the shared
    // three come from it only while it is the current kind.
    if (const TModernSkinManager *modern = m_managers.Modern) {
        show(Edit1, modern->SkinName());
        show(Edit2, modern->SkinSubStyle());
        show(SkinFolderPach, modern->SkinFolder());
        // The note is compared in the same way as the line edits before it is set.
        if (Memo1->toPlainText() != modern->SkinDescription())
            Memo1->setPlainText(modern->SkinDescription());
        if (m_state.SkinKind == SkinKindModern) {
            show(Edit3, modern->SkinAuthor());
            show(Edit4, modern->SkinContact());
            show(Edit5, modern->SkinURL());
        }
    }
    // The shared fields come from the tooltip skin only while it is the current kind.
    if (const TTypperSkinManager *tipper = m_managers.Tipper;
        tipper && m_state.SkinKind == SkinKindTipper) {
        show(Edit3, tipper->Author());
        show(Edit4, tipper->Contact());
        show(Edit5, tipper->URL());
    }
}

QString TSavePage::SkinInfoText() const
{
    // Nine lines from the current fields, so text typed but not yet saved shows: name, blank,
    // note, blank, authors with padding, e-mail, URL, blank and a fixed closing line.
    const QStringList lines { Edit1->text(),
                              QString(),
                              Memo1->toPlainText(),
                              QString(),
                              MsgAuthors + QStringLiteral("       ") + Edit3->text(),
                              QStringLiteral("Email:") + Edit4->text(),
                              QStringLiteral("URL:") + Edit5->text(),
                              QString(),
                              QStringLiteral("File name") };
    return lines.join(QLatin1Char('\n'));
}

void TSavePage::SkinInfoButtonClick()
{
    // Only shows the text in an information box; nothing is written.
    QelDlg(MsgSkinInformation, SkinInfoText(), mtInformation);
}
