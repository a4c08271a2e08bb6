/*
 * Wraps the preview's QGraphicsScene. Given a host widget, it also creates a frameless view
 * without scroll bars, pinned to the host's top-left corner. It can paint the whole scene
 * rectangle into a picture.
 */
#include "core/QelRender.h"

#include "core/QelItem.h"

#include <QGraphicsView>
#include <QPainter>

TQELRender::TQELRender(QWidget *host)
    : TQELRender(host ? host->width() : 0, host ? host->height() : 0)
{
    if (!host)
        return;
    m_view = new QGraphicsView(this, host);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_view->setGeometry(0, 0, host->width(), host->height());
    m_view->setSceneRect(sceneRect());
    m_view->show();
}

TQELRender::TQELRender(int width, int height)
{
    setSceneRect(0, 0, width, height);
    // NoIndex skips the BSP tree, which suits scenes whose items move and resize often.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

TQELRender::~TQELRender()
{
    // The view belongs to the host widget; it must not outlive its scene.
    delete m_view;
    clear();
}

void TQELRender::SetSize(int width, int height)
{
    setSceneRect(0, 0, width, height);
    if (m_view) {
        // The view keeps its own scene rectangle, copied from the scene's in the constructor, so
        // it is updated here as well.
        m_view->setSceneRect(sceneRect());
        m_view->resize(width, height);
    }
}

void TQELRender::AddItem(TQelItem *item)
{
    addItem(item);
}

void TQELRender::DeleteAllItems()
{
    clear();
}

QImage TQELRender::RenderToImage() const
{
    QImage image(Width(), Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const_cast<TQELRender *>(this)->render(&painter, QRectF(image.rect()), sceneRect());
    painter.end();
    // The painting is done in premultiplied ARGB, and the result is converted back to straight
    // ARGB32, the format TQelBitmap uses.
    return image.convertToFormat(QImage::Format_ARGB32);
}
