/*
 * Shows a file that is already in the working folder, with its name, folder, file size and pixel
 * size, and takes an optional new name for it. Prepare sets the name and the folder and resets the
 * replace answer. Each show, and each Prepare while the dialog is visible, clears the field and
 * refills the facts through FormShow. On OK, a name without an extension gets ".png" and is
 * checked for portability. If another file already has that name, the user is asked before it is
 * taken. The dialog closes only on an accepted name, after which FileName gives the chosen name
 * and ShowPropsDialog reflects the checkbox.
 */
#include "RenameForm.h"

#include "NamedControls.h"
#include "core/FileServices.h"
#include "core/ImageImport.h"
#include "core/MessageBoxes.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

TRenameForm::TRenameForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameForm"));
    setWindowTitle(QStringLiteral("Переименовать..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    sLabel1 = NamedLabel(this, QStringLiteral("sLabel1"), QStringLiteral("Текущее имя файла:"));
    FileNameLabel = NamedLabel(this, QStringLiteral("FileNameLabel"), QStringLiteral("File Name"));
    FileNameLabel->setAlignment(Qt::AlignCenter);
    FileNameLabel->setFrameShape(QFrame::StyledPanel);
    sLabel3 = NamedLabel(this, QStringLiteral("sLabel3"), QStringLiteral("Новое имя файла:"));
    NewElementNameEdit = new QLineEdit(this);
    NewElementNameEdit->setObjectName(QStringLiteral("NewElementNameEdit"));
    // The filter turns Enter in this field into a click on OK.
    NewElementNameEdit->installEventFilter(this);
    sLabel4 = NamedLabel(this,
                         QStringLiteral("sLabel4"),
                         QStringLiteral("Данный файл уже находится в рабочей папке, при желании вы "
                                        "можете изменить его имя, если вы оставите поле с новым "
                                        "именем пустым, то имя файла не будет изменено."));
    sLabel4->setWordWrap(true);
    sLabel5 = NamedLabel(this, QStringLiteral("sLabel5"), QStringLiteral("Рабочая папка:"));
    WorkDirLabel = NamedLabel(this, QStringLiteral("WorkDirLabel"), QStringLiteral("WorkDir"));
    WorkDirLabel->setMinimumWidth(120);
    sLabel6 = NamedLabel(this, QStringLiteral("sLabel6"), QStringLiteral("Размер файла:"));
    FileSizeLabel = NamedLabel(this, QStringLiteral("FileSizeLabel"), QStringLiteral("File size"));
    sLabel7 = NamedLabel(this, QStringLiteral("sLabel7"), QStringLiteral("Ширина х Высота:"));
    SizeLabel = NamedLabel(this, QStringLiteral("SizeLabel"), QStringLiteral("Width x Hegth"));
    // A checked box means the dialog should not be shown again, so ShowPropsDialog is its inverse.
    ShowThisDialogCheckBox = new QCheckBox(QStringLiteral("Не показывать больше это окно"), this);
    ShowThisDialogCheckBox->setObjectName(QStringLiteral("ShowThisDialogCheckBox"));
    OpenWorkDirButton = new QToolButton(this);
    OpenWorkDirButton->setObjectName(QStringLiteral("OpenWorkDirButton"));
    OpenWorkDirButton->setText(QStringLiteral("Открыть рабочую папку"));
    OkButton = new QToolButton(this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setText(QStringLiteral("Ok"));
    OkButton->setMinimumWidth(70);

    connect(OkButton, &QToolButton::clicked, this, &TRenameForm::OkButtonClick);
    connect(OpenWorkDirButton, &QToolButton::clicked, this, &TRenameForm::OpenWorkDirButtonClick);
    connect(ShowThisDialogCheckBox,
            &QCheckBox::clicked,
            this,
            &TRenameForm::ShowThisDialogCheckBoxClick);

    auto *names = new QGridLayout;
    names->addWidget(sLabel1, 0, 0);
    names->addWidget(FileNameLabel, 0, 1);
    names->addWidget(sLabel3, 1, 0);
    names->addWidget(NewElementNameEdit, 1, 1);
    names->setColumnStretch(1, 1);

    auto *facts = new QGridLayout;
    facts->addWidget(sLabel5, 0, 0);
    facts->addWidget(WorkDirLabel, 0, 1, 1, 3);
    facts->addWidget(sLabel6, 1, 0);
    facts->addWidget(FileSizeLabel, 1, 1);
    facts->addWidget(sLabel7, 1, 2);
    facts->addWidget(SizeLabel, 1, 3);
    facts->setColumnStretch(1, 1);
    facts->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OpenWorkDirButton);
    buttons->addWidget(OkButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(names);
    layout->addWidget(sLabel4);
    layout->addLayout(facts);
    layout->addStretch();
    layout->addWidget(ShowThisDialogCheckBox);
    layout->addLayout(buttons);
    // As wide as the design's window; as high as its texts need.
    setFixedWidth(441);
    // The height comes from the finished layout's size hint, so the wrapped notice sets it.
    setFixedHeight(sizeHint().height());
}

void TRenameForm::Prepare(const QString &fileName, const QString &workDir)
{
    FileNameLabel->setText(fileName);
    m_workDir = workDir;
    m_replaceConfirmed = false;
    if (isVisible())
        FormShow();
}

QString TRenameForm::FileName() const
{
    return FileNameLabel->text();
}

QString TRenameForm::FilePath() const
{
    // m_workDir is expected to end with a separator: "/w/" and "a.png" give "/w/a.png".
    return m_workDir + FileNameLabel->text();
}

QString TRenameForm::FileSizeText(qint64 bytes)
{
    // Negative sizes count as 0 bytes. 1536 bytes is 1.5 kb, which rounds to ~2 kb. 2560 bytes is
    // 2.5 kb, which nearbyint under the default rounding mode takes to the even ~2 kb.
    const double kilobytes = std::nearbyint(double(std::max<qint64>(bytes, 0)) / 1024.0);
    return QStringLiteral("~%1 kb").arg(qint64(kilobytes));
}

QString TRenameForm::ShortenPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Keep the root with the first folder and the last folder; drop inner
    // ones from the left.
    const bool trailing = path.endsWith(u'/') || path.endsWith(u'\\');
    // A backslash is used only when the path has backslashes and no forward slash.
    const QChar separator = path.contains(u'\\') && !path.contains(u'/') ? u'\\' : u'/';
    // For "/home/user/skins/work/", the parts after dropping the trailing empty one are "",
    // "home", "user", "skins" and "work". Two are kept at the head, giving "/home/.../skins/work/"
    // and then "/home/.../work/". The last folder is never dropped.
    QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    if (trailing)
        parts.removeLast();
    // A leading empty part marks a root "/", so it is kept together with the first folder.
    // Otherwise only the first part, such as a drive, stays.
    const int head = parts.value(0).isEmpty() ? 2 : 1; // "/home" or "C:"
    const QString ellipsis = QStringLiteral("...");
    QString shortened = path;
    for (int drop = 1; head + drop < parts.size(); ++drop) {
        QStringList kept = parts.mid(0, head);
        kept << ellipsis << parts.mid(head + drop);
        shortened = kept.join(separator) + (trailing ? QString(separator) : QString());
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    // When even the shortest form is too wide, its middle is elided. If the path had too few parts
    // to shorten, the whole path is elided instead.
    return metrics.elidedText(shortened, Qt::ElideMiddle, width);
}

void TRenameForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs after showEvent, so the folder label already has its laid-out width to shorten against. The
// tooltip keeps the full path.
void TRenameForm::FormShow()
{
    NewElementNameEdit->clear();
    NewElementNameEdit->setFocus();
    WorkDirLabel->setText(ShortenPath(
        QDir::toNativeSeparators(m_workDir), WorkDirLabel->fontMetrics(), WorkDirLabel->width()));
    WorkDirLabel->setToolTip(QDir::toNativeSeparators(m_workDir));
    FileSizeLabel->setText(FileSizeText(FileSizeOf(FilePath())));
    // Both start at zero and show as they are if GetPngSize leaves them unset.
    quint16 width = 0;
    quint16 height = 0;
    GetPngSize(FilePath(), width, height);
    SizeLabel->setText(QStringLiteral("%1 x %2").arg(width).arg(height));
}

bool TRenameForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name field presses OK.
    if (watched == NewElementNameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// "skin" becomes "skin.png", while "skin.bmp" and "skin." stay as typed. The completed name is
// written back into the field so the user sees what will be used.
QString TRenameForm::CompletedNewName()
{
    QString name = NewElementNameEdit->text();
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !name.endsWith(u'.')) {
        name += QStringLiteral(".png");
        NewElementNameEdit->setText(name);
    }
    return name;
}

// A name that matches the file's current name is no conflict. The answer to the replace question
// is kept in m_replaceConfirmed, which Prepare resets.
bool TRenameForm::MayTake(const QString &name)
{
    if (!IsPortableFileName(name)) {
        QelDlg(MsgError, MsgBadFileName, mtError);
        ReturnToName();
        return false;
    }
    // Another file of that name may belong to another object.
    const QString existing = TImageImport(m_workDir).ExistingName(name);
    if (existing.isEmpty() || existing == FileNameLabel->text())
        return true;
    const int answer = MyMessageDialog(
        MsgReplaceExistingFile + u'\n' + existing, mtConfirmation, mbYes | mbNo, { MsgYes, MsgNo });
    m_replaceConfirmed = answer == mrYes;
    if (!m_replaceConfirmed)
        ReturnToName();
    return m_replaceConfirmed;
}

void TRenameForm::ReturnToName()
{
    NewElementNameEdit->setFocus();
    NewElementNameEdit->selectAll();
}

// An empty field keeps the current name, but only if that name is portable; otherwise a new one is
// demanded. ShowPropsDialog is read again here from the checkbox, so it is right however the box
// was set.
void TRenameForm::OkButtonClick()
{
    const QString name = CompletedNewName();
    if (name.isEmpty() && !IsPortableFileName(FileNameLabel->text())) {
        // The file's own name cannot stay: a new one is needed.
        QelDlg(MsgError, MsgBadFileName, mtError);
        ReturnToName();
        return;
    }
    if (!name.isEmpty()) {
        if (!MayTake(name))
            return; // stays open
        FileNameLabel->setText(name);
    }
    ShowPropsDialog = !ShowThisDialogCheckBox->isChecked();
    accept();
}

void TRenameForm::ShowThisDialogCheckBoxClick()
{
    ShowPropsDialog = !ShowThisDialogCheckBox->isChecked();
}

// The folder is shown through the file's full path, which is built from m_workDir and the current
// name.
void TRenameForm::OpenWorkDirButtonClick()
{
    if (!ShowInExplorer(FilePath()))
        QelDlg(MsgFileNotFound, MsgError, mtError);
}
