/*
 * A label that emits clicked on a left press and shows a kept picture, scaled down to fit; every
 * resize rescales from the kept original rather than from an earlier scaled copy.
 */
#include "ClickLabel.h"

#include <QMouseEvent>
#include <QPixmap>

TClickLabel::TClickLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TClickLabel::SetPicture(const QImage &image)
{
    m_picture = image;
    ShowScaled();
}

void TClickLabel::ShowScaled()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    QImage shown = m_picture;
    // Only pictures larger than the label are scaled down; small ones stay sharp.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
}

void TClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The press still reaches QLabel after the signal.
    QLabel::mousePressEvent(event);
}

void TClickLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    ShowScaled();
}
