#include "Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdio>

// The row-type icons drawn at the left of the contact-list preview rows:
// "Icons/Contact.png", "MetaContact.png", "SubContact.png" and "Group.png",
// 21 x 20 pictures (the rectangle a row gives its icon) on a transparent
// ground, the glyph centred in the row's height.

namespace {

constexpr int IconWidth = 21;
constexpr int IconHeight = 20;

const QColor Outline(40, 48, 60);

QPen OutlinePen()
{
    return QPen(Outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient Shade(const QColor &colour, qreal top, qreal bottom)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(115));
    return gradient;
}

// Head and shoulders, `size` pixels high, with its top-left corner at (x, y).
void Person(QPainter &p, qreal x, qreal y, qreal size, const QColor &colour)
{
    const qreal width = size * 0.8;
    p.setPen(OutlinePen());
    p.setBrush(Shade(colour, y + size * 0.45, y + size));
    QPainterPath body;
    body.moveTo(x, y + size);
    body.cubicTo(x, y + size * 0.45, x + width, y + size * 0.45, x + width, y + size);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Shade(QColor(240, 200, 160), y, y + size * 0.45));
    p.drawEllipse(QRectF(x + width * 0.25, y, width * 0.5, size * 0.45));
}

void Contact(QPainter &p)
{
    Person(p, 5.5, 2.5, 15, QColor(60, 120, 210));
}

// A contact that joins several: two people, one behind the other.
void MetaContact(QPainter &p)
{
    Person(p, 9.5, 2.5, 12, QColor(230, 150, 40));
    Person(p, 3.5, 5.5, 12, QColor(150, 80, 200));
}

// One of a meta-contact's members: a smaller person hanging off a branch.
void SubContact(QPainter &p)
{
    p.setPen(QPen(QColor(110, 110, 110), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3.5, 2.5), QPointF(3.5, 13.5), QPointF(8, 13.5)}));
    Person(p, 9.5, 6.5, 11, QColor(60, 170, 70));
}

// A folder.
void Group(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(225, 180, 60), 4, 17));
    QPainterPath back;
    back.moveTo(2.5, 16.5);
    back.lineTo(2.5, 4.5);
    back.lineTo(8, 4.5);
    back.lineTo(10, 6.5);
    back.lineTo(18.5, 6.5);
    back.lineTo(18.5, 16.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Shade(QColor(245, 205, 90), 8, 17));
    p.drawRect(QRectF(2.5, 8.5, 16, 8));
}

struct TRowIcon
{
    const char *File;
    void (*Draw)(QPainter &);
};

constexpr std::array<TRowIcon, 4> Icons{{
    {"Icons/Contact.png", Contact},
    {"Icons/MetaContact.png", MetaContact},
    {"Icons/SubContact.png", SubContact},
    {"Icons/Group.png", Group},
}};

void MakeRowIcons(const QDir &resource)
{
    if (!resource.mkpath(QStringLiteral("Icons"))) {
        std::fputs("cannot create the Icons folder\n", stderr);
        return;
    }
    for (const TRowIcon &icon : Icons) {
        QImage image(IconWidth, IconHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        icon.Draw(painter);
        painter.end();
        if (!image.save(resource.filePath(QLatin1String(icon.File)), "PNG"))
            std::fprintf(stderr, "cannot write %s\n", icon.File);
    }
}

const PictureSet rowIcons("contact-list row icons", MakeRowIcons);

} // namespace
