/*
 * Implements a one-line text item and a horizontal line item. Text and font setters go through
 * TextChanged, which refits the item's size when auto-size is on and then repaints, while color
 * and clip setters only repaint.
 */
#include "core/QelText.h"

#include <QFontMetricsF>
#include <QPainter>

TQELText::TQELText(TQelItem *parent)
    : TQelItem(parent)
{
    m_font.setStyleStrategy(QFont::PreferAntialias);
}

void TQELText::SetText(const QString &text)
{
    m_text = text;
    TextChanged();
}

void TQELText::SetFontFamily(const QString &family)
{
    m_font.setFamily(family);
    TextChanged();
}

void TQELText::SetFontSize(double size)
{
    // A size of zero or less keeps the old point size, though the item is still refitted and
    // repainted.
    if (size > 0)
        m_font.setPointSizeF(size);
    TextChanged();
}

void TQELText::SetFontStyle(bool bold, bool italic, bool underline)
{
    m_font.setBold(bold);
    m_font.setItalic(italic);
    m_font.setUnderline(underline);
    TextChanged();
}

void TQELText::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TQELText::SetClipText(bool value)
{
    m_clip = value;
    update();
}

void TQELText::SetAutoSize(bool value)
{
    m_autoSize = value;
    // Turning auto-size off keeps the size last fitted.
    if (value)
        FitToText();
}

void TQELText::FitToText()
{
    const QSizeF size = MeasureText(m_text);
    SetWidth(size.width());
    SetHeight(size.height());
}

QSizeF TQELText::MeasureText(const QString &text) const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void TQELText::TextChanged()
{
    if (m_autoSize)
        FitToText();
    update();
}

void TQELText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_text.isEmpty())
        return;
    painter->save();
    if (m_clip)
        painter->setClipRect(boundingRect());
    painter->setFont(m_font);
    painter->setPen(m_color);
    const QFontMetricsF metrics(m_font);
    // drawText takes a baseline point, so a y of the font's ascent puts the tops of the glyphs at
    // the item's top edge.
    painter->drawText(QPointF(0, metrics.ascent()), m_text);
    painter->restore();
}

TQelLine::TQelLine(TQelItem *parent)
    : TQelItem(parent)
{
    SetHeight(1);
}

void TQelLine::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TQelLine::SetThickness(double value)
{
    // Must come before the thickness changes, because boundingRect grows with it.
    prepareGeometryChange();
    m_thickness = value;
}

QRectF TQelLine::boundingRect() const
{
    // A line thicker than the item still gets fully repainted; e.g. height 1 and thickness 3 give
    // a rectangle 3 high.
    return QRectF(0, 0, Width(), std::max(Height(), m_thickness));
}

void TQelLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(QRectF(0, 0, Width(), m_thickness), m_color);
}
