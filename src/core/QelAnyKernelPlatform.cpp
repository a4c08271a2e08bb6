#include "core/QelAnyKernelPlatform.h"

#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "core/QelImage.h"
#include "core/QelRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <QWidget>
#include <utility>

namespace {

// Far below anything that items raise or lower among themselves.
constexpr qreal BackgroundZ = -1.0e6;

} // namespace

TQelAnyKernelPlatform::TQelAnyKernelPlatform(QWidget *parentObject, const QString &bgImg)
    : m_parentObject(parentObject)
    , m_mRender(new TQELRender(parentObject))
    , m_undoStack(std::make_unique<QUndoStack>())
{
    CreateBackground(bgImg);
}

TQelAnyKernelPlatform::TQelAnyKernelPlatform(int width, int height, const QString &bgImg)
    : m_mRender(new TQELRender(width, height))
    , m_undoStack(std::make_unique<QUndoStack>())
{
    CreateBackground(bgImg);
}

TQelAnyKernelPlatform::~TQelAnyKernelPlatform()
{
    // The commands go before the model they change.
    m_undoStack->clear();
    // The items go first, then the scene (and its view); the host panel stays.
    m_mRender->DeleteAllItems();
    m_bg = nullptr;
    delete m_mRender;
    m_mRender = nullptr;
}

void TQelAnyKernelPlatform::CreateBackground(const QString &bgImg)
{
    m_bg = new TQelImage();
    m_bg->SetName(QStringLiteral("BG"));
    if (!bgImg.isEmpty() && QFileInfo(bgImg).isFile())
        m_bg->LoadBitmap(bgImg);
    m_mRender->AddItem(m_bg);
    m_bg->setZValue(BackgroundZ);
    m_bg->SetFillParent(true);
    // The background keeps filling the scene when the scene is resized.
    TQelImage *bg = m_bg;
    QObject::connect(m_mRender, &QGraphicsScene::sceneRectChanged, bg, [bg](const QRectF &rect) {
        bg->SetBounds(0, 0, rect.width(), rect.height());
    });
    m_bg->Repaint();
}

int TQelAnyKernelPlatform::QelDlg(const QString &caption, const QString &message, int dlgType) const
{
    return ::QelDlg(caption, message, static_cast<TMsgDlgType>(dlgType));
}

bool TQelAnyKernelPlatform::CopyDir(const QString &sourceDir,
                                    const QString &targetDir,
                                    bool stopIfNotAllCopied,
                                    bool overWriteFiles)
{
    return ::CopyDir(sourceDir, targetDir, stopIfNotAllCopied, overWriteFiles);
}

bool TQelAnyKernelPlatform::NamesFile(const QString &) const
{
    return true;
}

void TQelAnyKernelPlatform::DeferRemoval(const QString &fileName)
{
    // "none.png" stands for no image; other names must stay inside the folder.
    if (fileName.isEmpty() || fileName == QLatin1String("none.png") || !IsBareFileName(fileName)
        || m_deferredRemovals.contains(fileName))
        return;
    m_deferredRemovals.append(fileName);
}

void TQelAnyKernelPlatform::CancelRemoval(const QString &fileName)
{
    m_deferredRemovals.removeAll(fileName);
}

void TQelAnyKernelPlatform::PurgeDeferredRemovals()
{
    // The same road as a save that succeeds.
    TRemovalsAside(*this).Drop();
    m_deferredRemovals.clear();
}

TRemovalsAside::TRemovalsAside(TQelAnyKernelPlatform &platform)
    : m_platform(platform)
    , m_workFolder(platform.RemovalFolder())
{
    if (m_workFolder.isEmpty() || platform.m_deferredRemovals.isEmpty())
        return;
    // Beside the work folder, on the same disk: the files are renamed, never copied.
    m_aside = std::make_unique<QTemporaryDir>(QDir(m_workFolder).absolutePath()
                                              + QStringLiteral("-removed-XXXXXX"));
    if (!m_aside->isValid())
        return; // the files stay and go with the skin; nothing is lost
    const QStringList marked = std::exchange(platform.m_deferredRemovals, {});
    for (const QString &fileName : marked) {
        const QString path = m_workFolder + fileName;
        if (platform.NamesFile(fileName) || !QFileInfo(path).isFile())
            continue;
        if (QFile::rename(path, m_aside->filePath(fileName)))
            m_files << fileName;
        else
            platform.m_deferredRemovals << fileName;
    }
}

TRemovalsAside::~TRemovalsAside()
{
    for (const QString &fileName : std::as_const(m_files)) {
        QFile::rename(m_aside->filePath(fileName), m_workFolder + fileName);
        m_platform.DeferRemoval(fileName);
    }
}

void TRemovalsAside::Drop()
{
    m_files.clear(); // the folder goes with its files
}
