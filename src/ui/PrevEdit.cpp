/*
 * Builds the preview dialog, with the picture on the left and, on the right, the picture's name, a
 * size hint and three buttons. Choosing a file stores its full path and its bare name, then shows
 * both. Confirming first copies the picture into the resource folder, then rewrites the Preview
 * value in the skin file. If either step fails, the window stays open behind an error box. Every
 * way out, whether a button or the window's close button, passes through done, which runs
 * OnFinished once.
 */
#include "PrevEdit.h"

#include "ClickLabel.h"
#include "FileDialogs.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "core/MessageBoxes.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each button widens with its column but keeps a fixed height, and is never smaller than 54x28.
QToolButton *SpeedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMinimumSize(54, 28);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// Copies a picture over `target` so that a failed copy leaves the old file.
bool ReplaceFile(const QString &source, const QString &target, QString &error)
{
    // The copy first lands beside the target under a ".part" name, so only a complete copy ever
    // replaces it. Any stale ".part" from an earlier attempt is removed first, because QFile::copy
    // will not overwrite an existing file.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        error = QDir::toNativeSeparators(target);
        return false;
    }
    // QFile::rename will not overwrite either, so the old target is removed just before the
    // rename. If the rename still fails, the part file is removed and the error names the target.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        error = QDir::toNativeSeparators(target);
        return false;
    }
    return true;
}

// Canonical paths resolve symbolic links and "..", so "/a/b/../c.png" and "/a/c.png" match. A
// missing file has an empty canonical path, so it never matches anything.
bool SameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

TPrevEdit::TPrevEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrevEdit"));
    setWindowTitle(QStringLiteral("Добавление пред. просмотра"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The picture label's 148x270 is the size that sLabel5 asks for in a preview image.
    setFixedSize(352, 284);

    Image1 = new TClickLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(148, 270);
    Image1->setFrameShape(QFrame::StyledPanel);

    sGroupBox1 = new QGroupBox(QStringLiteral("Информация:"), this);
    sGroupBox1->setObjectName(QStringLiteral("sGroupBox1"));
    sLabel1 = new QLabel(QStringLiteral("Имя:"), sGroupBox1);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel2 = new QLabel(sGroupBox1);
    sLabel2->setObjectName(QStringLiteral("sLabel2"));
    sLabel5 = new QLabel(
        QStringLiteral("Изображение для пред. просмотра должно быть размером 148х270"), sGroupBox1);
    sLabel5->setObjectName(QStringLiteral("sLabel5"));
    sLabel5->setWordWrap(true);
    auto *info = new QVBoxLayout(sGroupBox1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(sLabel1);
    nameRow->addWidget(sLabel2, 1);
    info->addLayout(nameRow);
    info->addWidget(sLabel5);
    info->addStretch();

    sSpeedButton2 = SpeedButton(QStringLiteral("sSpeedButton2"), QStringLiteral("Обзор..."), this);
    sSpeedButton3
        = SpeedButton(QStringLiteral("sSpeedButton3"), QStringLiteral("Записать и выйти"), this);
    sSpeedButton1
        = SpeedButton(QStringLiteral("sSpeedButton1"), QStringLiteral("Выйти без записи"), this);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TPrevEdit::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TPrevEdit::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TPrevEdit::sSpeedButton3Click);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(sSpeedButton2);
    buttons->addWidget(sSpeedButton3);
    buttons->addWidget(sSpeedButton1);

    auto *right = new QVBoxLayout;
    right->addWidget(sGroupBox1, 1);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Image1);
    layout->addLayout(right, 1);

    // The window is centred in the primary screen's free area. With no screen it stays where the
    // toolkit puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The name label always shows SkinPreview rather than `path`, so a caller sets SkinPreview before
// loading for the two to agree.
void TPrevEdit::LoadPicture(const QString &path)
{
    Image1->SetPicture(TQelBitmap::FromFile(path));
    ShowName();
}

QImage TPrevEdit::Picture() const
{
    return Image1->Picture();
}

void TPrevEdit::ShowName()
{
    sLabel2->setText(SkinPreview);
}

void TPrevEdit::sSpeedButton1Click()
{
    reject();
}

void TPrevEdit::sSpeedButton2Click()
{
    // A cancelled dialog returns an empty name, which leaves the picture, the name and both paths
    // as they were.
    const QString fileName = FileDialogs().GetOpenFileName(
        this, windowTitle(), MsgFilterPng + QStringLiteral("|*.png"));
    if (fileName.isEmpty())
        return;
    // The full path is kept only as the copy's source; the bare name is what the skin file records
    // and what the copy is called.
    SkinPreViewImage = fileName;
    SkinPreview = QFileInfo(fileName).fileName();
    LoadPicture(fileName);
}

void TPrevEdit::sSpeedButton3Click()
{
    QString error;
    if (!RecordPreview(&error)) {
        // Nothing is lost yet: the user may try again, pick another picture
        // or quit.
        QelDlg(MsgError, MsgPreviewNotRecorded + u'\n' + error, mtError);
        return;
    }
    accept();
}

// When the name is not bare, or the chosen file no longer exists, the copy is skipped but the name
// is still recorded. A picture already sitting in the resource folder is likewise not copied onto
// itself; only the skin file is written.
bool TPrevEdit::RecordPreview(QString *error)
{
    QString reason;
    // The picture goes into the resource folder under its own bare name only:
    // a name taken from a loaded skin file must not lead outside that folder.
    // It goes first, so that the skin never names a picture its folder lacks.
    if (IsBareFileName(SkinPreview) && QFileInfo::exists(SkinPreViewImage)) {
        // PreviewResFolder ends with "/", so the folder "/skins/x/" and the name "p.png" give
        // "/skins/x/p.png".
        const QString target = PreviewResFolder + SkinPreview;
        if (!SameFile(SkinPreViewImage, target) && !ReplaceFile(SkinPreViewImage, target, reason)) {
            if (error)
                *error = reason;
            return false;
        }
    }

    TIniFile skin(PreviewSkinFile);
    // Only the value changes: the line keeps its blanks and the file its look.
    skin.ReplaceValue(
        QStringLiteral("Skin_Description_Section"), QStringLiteral("Preview"), SkinPreview);
    if (!skin.Save(&reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

// QDialog::done is the common exit for accept, reject and the window's close button, so the hook
// here sees each of them. m_finished stops OnFinished from running a second time if done is called
// again.
void TPrevEdit::done(int result)
{
    QDialog::done(result);
    // Every way out of this window ends the program.
    if (!m_finished) {
        m_finished = true;
        if (OnFinished)
            OnFinished();
    }
}
