#pragma once

#include "core/QelItem.h"

#include <QColor>
#include <QFont>

// A one-line text item aligned to its top-left, without word wrap. With
// clipping on, the text is cut at the item's rectangle.
class TQELText : public TQelItem
{
    Q_OBJECT
public:
    explicit TQELText(TQelItem *parent = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString &text);

    QString FontFamily() const { return m_font.family(); }
    void SetFontFamily(const QString &family);
    double FontSize() const { return m_font.pointSizeF(); }
    void SetFontSize(double size);
    bool Bold() const { return m_font.bold(); }
    bool Italic() const { return m_font.italic(); }
    bool Underline() const { return m_font.underline(); }
    void SetFontStyle(bool bold, bool italic, bool underline);
    const QFont &Font() const { return m_font; }

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

    bool ClipText() const { return m_clip; }
    void SetClipText(bool value);

    // While on, the item's size follows its text.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    // Sizes the item to its text once.
    void FitToText();

    // The size of a text in this item's font.
    QSizeF MeasureText(const QString &text) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void TextChanged();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    bool m_clip = true;
    bool m_autoSize = false;
};

// A horizontal line across the item's width, at its top.
class TQelLine : public TQelItem
{
    Q_OBJECT
public:
    explicit TQelLine(TQelItem *parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    double Thickness() const { return m_thickness; }
    void SetThickness(double value);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_color = Qt::black;
    double m_thickness = 1;
};
