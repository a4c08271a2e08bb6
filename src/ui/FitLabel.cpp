#include "FitLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Below this the digits of a rectangle are no longer read at a glance.
constexpr double LeastPointSize = 6.0;

} // namespace

TFitLabel::TFitLabel(QWidget *parent)
    : QLabel(parent)
{
}

QFont TFitLabel::FittedFont() const
{
    QFont fitted = font();
    const double room = contentsRect().width();
    while (QFontMetricsF(fitted).horizontalAdvance(text()) > room
           && fitted.pointSizeF() - 0.5 >= LeastPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

QSize TFitLabel::minimumSizeHint() const
{
    // The layout may give it any width: the text fits itself to it.
    return QSize(1, QLabel::minimumSizeHint().height());
}

void TFitLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont fitted = FittedFont();
    painter.setFont(fitted);
    painter.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect();
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, room.width());
    painter.drawText(room, int(alignment()) | Qt::TextSingleLine, shown);
}
