/*
 * Draws the ten tool-bar icons with QPainter and saves each one as a PNG file under the resource
 * folder. Each glyph is a function that paints into an antialiased 22 x 24 transparent image. The
 * Glyphs table puts these functions in button order, and MakeToolbarIcons runs them one by one,
 * naming each file by its table position. Shared helpers give every glyph the same dark outline
 * pen and a vertical light-to-dark fill, and Person draws the figure that two glyphs reuse. The
 * toolbarIcons object hands MakeToolbarIcons to the PictureSet registry when it is constructed.
 */
#include "Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

// The ten standard tool-bar icons, "Icons/Icon1.png" ... "Icon10.png": 22 x 24
// pictures (the size of a tool-bar button) on a transparent ground, the glyph
// inside the 16 x 16 square at (3, 4). In button order: main menu, status
// menu, options, find/add contacts, show/hide offline contacts, groups,
// sounds, my details, database editor, about.

namespace {

constexpr int IconWidth = 22;
constexpr int IconHeight = 24;

// Used by every outline pen, and directly by the thicker strokes in FindAdd and MyDetails.
const QColor Outline(40, 48, 60);

QPen OutlinePen(qreal width = 1.0)
{
    return QPen(Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A gentle top-to-bottom shade of one colour.
QLinearGradient Shade(const QColor &colour, qreal top, qreal bottom)
{
    // The gradient runs in painter coordinates from y = top to y = bottom, so callers pass the
    // glyph's own vertical extent; outside that span the end colours continue.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(115));
    return gradient;
}

// Draws a figure 10 wide and 13 tall with its top-left corner at (x, y). The body's curve peaks at
// y + 8.5, because both control points sit at y + 7, and it closes along y + 13. The head, 5 wide
// and centred on x + 5, is drawn last so it overlaps the shoulders.
void Person(QPainter &p, qreal x, qreal y, const QColor &colour)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(colour, y + 6, y + 13));
    QPainterPath body;
    body.moveTo(x, y + 13);
    body.cubicTo(x, y + 7, x + 10, y + 7, x + 10, y + 13);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Shade(QColor(240, 200, 160), y, y + 6));
    p.drawEllipse(QRectF(x + 2.5, y, 5, 5.5));
}

void MainMenu(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(60, 120, 210), 4, 20));
    // Half-pixel coordinates put the 1-pixel outline on pixel centres, so 3.5 to 18.5 covers
    // pixels 3 to 18, which is exactly the 16 x 16 glyph square at (3, 4).
    p.drawRoundedRect(QRectF(3.5, 4.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Three bars at y = 8.5, 12 and 15.5, centred on the box's middle at 12.
    for (int row = 0; row < 3; ++row)
        p.drawLine(QPointF(7, 8.5 + row * 3.5), QPointF(15, 8.5 + row * 3.5));
}

void StatusMenu(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(60, 190, 70), 4, 20));
    p.drawEllipse(QRectF(3.5, 4.5, 15, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10, 15), QPointF(15, 9)}));
}

void Options(QPainter &p)
{
    const QPointF centre(11, 12);
    QPainterPath gear;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth * 2; ++i) {
        // Each tooth: two points on the outer circle, then two on the inner one.
        const qreal radius = (i % 2 == 0) ? 7.5 : 5.5;
        for (int side = 0; side < 2; ++side) {
            // Each i spans pi / 8 (22.5 degrees), and the two points sit at 0.2 and 0.8 of that
            // span. For example, i = 0 gives 4.5 and 18 degrees on the outer radius, and i = 1
            // gives 27 and 40.5 degrees on the inner one, so the 16 spans alternate tooth top and
            // gap.
            const qreal angle = (i + side * 0.6 + 0.2) * M_PI / Teeth;
            const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            if (i == 0 && side == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    // QPainterPath fills with the odd-even rule by default, so this circle becomes a hole in the
    // gear.
    gear.addEllipse(centre, 2.5, 2.5);
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(150, 155, 165), 4, 20));
    p.drawPath(gear);
}

void FindAdd(QPainter &p)
{
    // The handle is drawn before the lens, so the lens is painted over it.
    p.setPen(QPen(Outline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 14), QPointF(17.5, 18.5));
    p.setPen(OutlinePen(1.2));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(QRectF(3.5, 4.5, 10, 10));
    p.setPen(QPen(QColor(30, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    // A plus sign centred on (16, 8), above the handle's end.
    p.drawLine(QPointF(16, 5), QPointF(16, 11));
    p.drawLine(QPointF(13, 8), QPointF(19, 8));
}

void ShowHideOffline(QPainter &p)
{
    // The grey figure is drawn first, so the green one, lower and to the left, overlaps it.
    Person(p, 8.5, 5.5, QColor(150, 150, 150));
    Person(p, 3.5, 7.5, QColor(60, 170, 70));
}

void Groups(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(230, 180, 50), 6, 19));
    QPainterPath folder;
    folder.moveTo(3.5, 7);
    folder.lineTo(8, 7);
    folder.lineTo(9.5, 8.5);
    folder.lineTo(18.5, 8.5);
    folder.lineTo(18.5, 18.5);
    folder.lineTo(3.5, 18.5);
    folder.closeSubpath();
    p.drawPath(folder);
    // The lighter front panel is painted over the lower part of the folder, leaving only the tab
    // and a strip of the back visible.
    p.setBrush(Shade(QColor(250, 210, 90), 10, 19));
    p.drawRect(QRectF(3.5, 10.5, 15, 8));
}

void Sound(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(90, 100, 120), 7, 17));
    p.drawPolygon(QPolygonF({QPointF(3.5, 9.5), QPointF(6.5, 9.5), QPointF(10.5, 5.5),
                             QPointF(10.5, 18.5), QPointF(6.5, 14.5), QPointF(3.5, 14.5)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 110, 210), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: each arc starts at -60 degrees and sweeps 120, giving
    // the right-hand side of its ellipse, as two waves of growing size.
    p.drawArc(QRectF(8, 8, 6, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7, 5.5, 11, 13), -60 * 16, 120 * 16);
}

void MyDetails(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(235, 235, 225), 5, 19));
    p.drawRoundedRect(QRectF(3.5, 5.5, 15, 13), 2, 2);
    Person(p, 5, 7.5, QColor(60, 120, 210));
    p.setPen(QPen(Outline, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 10), QPointF(16.5, 10));
    p.drawLine(QPointF(13, 13), QPointF(16.5, 13));
    p.drawLine(QPointF(13, 16), QPointF(16.5, 16));
}

void DatabaseEditor(QPainter &p)
{
    const QColor colour(200, 90, 60);
    p.setPen(OutlinePen());
    p.setBrush(Shade(colour, 5, 20));
    QPainterPath body;
    body.moveTo(4.5, 7);
    body.lineTo(4.5, 17);
    // arcTo takes whole degrees. Starting at 180 and sweeping 180, it passes through the bottom
    // from (4.5, 17) to (17.5, 17), continuing the left side. The path stays open, and drawPath
    // fills it as if closed.
    body.arcTo(QRectF(4.5, 14.5, 13, 5), 180, 180);
    body.lineTo(17.5, 7);
    p.drawPath(body);
    p.setBrush(colour.lighter(150));
    // The lid is drawn after the body so it covers the body's open top edge.
    p.drawEllipse(QRectF(4.5, 4.5, 13, 5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 9.5, 13, 5), 180 * 16, 180 * 16);
}

void About(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shade(QColor(40, 110, 210), 4, 20));
    p.drawEllipse(QRectF(3.5, 4.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9.8, 7, 2.4, 2.4));
    // The dot and the bar are both centred on x = 11, the circle's centre.
    p.drawRoundedRect(QRectF(9.9, 10.5, 2.2, 6.5), 1, 1);
}

// Table position gives the file number: index i is saved as Icon(i + 1).png, so this order must
// match the tool-bar buttons.
const std::array<std::function<void(QPainter &)>, 10> Glyphs{
    MainMenu, StatusMenu, Options, FindAdd, ShowHideOffline,
    Groups, Sound, MyDetails, DatabaseEditor, About};

void MakeToolbarIcons(const QDir &resource)
{
    // mkpath also succeeds when the folder already exists; if it fails, no icon is drawn.
    if (!resource.mkpath(QStringLiteral("Icons"))) {
        std::fputs("cannot create the Icons folder\n", stderr);
        return;
    }
    for (std::size_t i = 0; i < Glyphs.size(); ++i) {
        QImage icon(IconWidth, IconHeight, QImage::Format_ARGB32);
        // A new ARGB32 image has undefined pixels, so it is filled with transparent to give a
        // clear ground.
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing, true);
        Glyphs[i](painter);
        // The painter is ended before saving, so the image is no longer being painted on when it
        // is written.
        painter.end();
        const QString name = QStringLiteral("Icons/Icon%1.png").arg(i + 1);
        // A failed save is reported, and the remaining icons are still drawn.
        if (!icon.save(resource.filePath(name), "PNG"))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    }
}

// Constructed during static initialisation, so this set is registered before main runs.
const PictureSet toolbarIcons("tool-bar icons", MakeToolbarIcons);

} // namespace
