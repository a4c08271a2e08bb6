#include "core/QelAnyKernelPlatform.h"

#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "core/QelImage.h"
#include "core/QelRender.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// Far below anything that items raise or lower among themselves.
constexpr qreal BackgroundZ = -1.0e6;

} // namespace

TQelAnyKernelPlatform::TQelAnyKernelPlatform(QWidget *parentObject, const QString &bgImg)
    : m_parentObject(parentObject)
    , m_mRender(new TQELRender(parentObject))
{
    CreateBackground(bgImg);
}

TQelAnyKernelPlatform::TQelAnyKernelPlatform(int width, int height, const QString &bgImg)
    : m_mRender(new TQELRender(width, height))
{
    CreateBackground(bgImg);
}

TQelAnyKernelPlatform::~TQelAnyKernelPlatform()
{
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
