/*
 * Renders a preview of the contact-list window from a skin and a roster, and maps mouse positions
 * back to what was drawn. SetSkin and SetRoster feed ApplySettings, which lays the roster's
 * settings over the skin's, rebuilds the visible rows and caches the 24 list fonts, colours and
 * line heights that every drawing uses. Render lays out the frames top and bottom, asks m_painter
 * for each glyph through DrawRequest and notes each request as an element. ElementAt and the
 * hover, press and release handlers search the elements of the last Render. Hot, pressed and
 * selected state are kept as row indices and button names, which the next Render turns into
 * request keys.
 */
#include "contactlist/MirandaView.h"

#include "core/ColorRef.h"
#include "core/QelImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Sizes the plug-in takes from the system at 96 dpi.
constexpr int IconSize = 16;
constexpr int IconSlot = 20; // an icon's slot; the text starts 2 px after it
constexpr int ItemGap = 2;
constexpr int StatusBarHeight = IconSize + 2;
constexpr int ViewModeBarHeight = 18;
constexpr int ToolBarHeight = 22;
constexpr int TitleBarHeight = 18; // a frame's caption bar
constexpr int MenuBarHeight = 20;
constexpr int EventLineHeight = IconSize + 2;
constexpr int ToolButtonSize = 20;
constexpr int ToolButtonCount = 6;
constexpr int ScrollBarWidth = 16;
constexpr int ListFontCount = 24; // CLC fonts 0 to 23

// "ExStyle" flags of the list.
constexpr int TrackSelect = 0x08;
// DrawRowItems reads ExStyle with a default of 0xDA, which sets both these bits and TrackSelect;
// HoverAt reads it without that default.
constexpr int ShowGroupCounts = 0x10;
constexpr int HideCountsWhenEmpty = 0x40;

const QString CList = QStringLiteral("CList");
const QString CLC = QStringLiteral("CLC");
const QString CLUI = QStringLiteral("CLUI");

// The list font N as the settings give it: face, size (negative: pixel
// character height; positive: points), style bits.
QFont ListFont(const TPluginSettings &s, int n)
{
    const QString prefix = QStringLiteral("Font%1").arg(n);
    QFont font(s.Text(CLC, prefix + QStringLiteral("Name"), QStringLiteral("Arial")));
    // Stored as a signed byte: a setting of 245 wraps to -11 and so means an 11 px character
    // height.
    const int size = qint8(s.Int(CLC, prefix + QStringLiteral("Size"), -11));
    // Points become pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12 px; a size of 0 is held to 1
    // px.
    font.setPixelSize(qMax(1, size < 0 ? -size : size * 96 / 72));
    const int style = s.Int(CLC, prefix + QStringLiteral("Sty"));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return font;
}

// The height of a line of text as the plug-in measures it: the font's cell
// height. Windows fonts are about 1.1 to 1.25 times their character height
// (Arial 11 px: 13 px); substitutes on other systems may report much taller
// cells (16 px for the same size), so the cell is held to that ratio.
int LineHeight(const QFont &font)
{
    const int cell = QFontMetrics(font).height();
    // The cap is five quarters of the pixel size, rounded up: for 11 px it is (55 + 3) / 4 = 14,
    // so a 16 px cell becomes 14 while a 13 px cell stays 13. A font without a pixel size keeps
    // its cell.
    return font.pixelSize() > 0 ? std::min(cell, (font.pixelSize() * 5 + 3) / 4) : cell;
}

QColor ListColour(const TPluginSettings &s, int n)
{
    return FromColorRef(s.Int(CLC, QStringLiteral("Font%1Col").arg(n)));
}

int ContactFont(const QString &status)
{
    static const QHash<QString, int> fonts
        = { { QStringLiteral("AWAY"), 10 },     { QStringLiteral("DND"), 11 },
            { QStringLiteral("NA"), 12 },       { QStringLiteral("OCCUPIED"), 13 },
            { QStringLiteral("FREECHAT"), 14 }, { QStringLiteral("INVISIBLE"), 15 },
            { QStringLiteral("OFFLINE"), 2 } };
    // ONLINE and IDLE have no entry and use font 0; an unknown status word becomes OFFLINE first
    // and so uses font 2.
    return fonts.value(RequestStatus(status), 0);
}

// The second and third lines of a contact, each when shown and not empty,
// with its list font and the space above it.
struct TExtraLine
{
    QString Text;
    int Font;
    int Space;
};

QList<TExtraLine> ExtraLines(const TPluginSettings &s, const TRosterRow &row)
{
    QList<TExtraLine> extra;
    // Only Contact, MetaContact and SubContact rows have extra lines. Each line is added only when
    // its Show setting is on and the item's text is not empty, so a row may get the third line
    // without the second.
    if (!row.Type.endsWith(QLatin1String("Contact")))
        return extra;
    const TRosterItem &item = *row.Item;
    // Second lines use list font 8 and third lines font 9; the space above each defaults to 2 px.
    if (s.Int(CList, QStringLiteral("SecondLineShow")) && !item.SecondLine.isEmpty())
        extra << TExtraLine { item.SecondLine,
                              8,
                              s.Int(CList, QStringLiteral("SecondLineTopSpace"), 2) };
    if (s.Int(CList, QStringLiteral("ThirdLineShow")) && !item.ThirdLine.isEmpty())
        extra << TExtraLine { item.ThirdLine,
                              9,
                              s.Int(CList, QStringLiteral("ThirdLineTopSpace"), 2) };
    return extra;
}

int FontOfRow(const TRosterRow &row)
{
    // Open groups use font 4 and closed ones 19; contact kinds, sub-contacts included, take their
    // font from their status.
    if (row.Type == QLatin1String("Group"))
        return row.Item->Open ? 4 : 19;
    if (row.Type == QLatin1String("Divider"))
        return 6;
    if (row.Type == QLatin1String("Info"))
        return 0;
    return ContactFont(row.Item->Status);
}

int Luminance(const QColor &c)
{
    // Integer weights of 30, 59 and 11 out of 100: pure white gives 255, pure blue 28.
    return (30 * c.red() + 59 * c.green() + 11 * c.blue()) / 100;
}

// The hot-tracking text colour, brought near the row's own text colour.
QColor GammaCorrected(const QColor &hot, const QColor &normal)
{
    const int l = Luminance(normal);
    const int lh = Luminance(hot);
    // The hot colour is kept when it is black or lies less than 20 above the normal text.
    // Otherwise it is scaled down towards l + 20 when far lighter, or up to l when darker.
    if (lh == 0 || (lh < l + 20 && lh > l))
        return hot;
    // Example: black text (l = 0) and a pure blue hot colour (lh = 28) give scale = 20 / 28, so
    // blue drops to 182 and the result is (0, 0, 182).
    const double scale = lh >= l + 20 ? double(l + 20) / lh : double(l) / lh;
    int c[3] = { int(hot.red() * scale), int(hot.green() * scale), int(hot.blue() * scale) };
    // What goes over 255 is spread over the other channels.
    int spill = 0;
    // Example: white text (l = 255) and a hot colour (200, 100, 0) with lh = 119 scale by 255 /
    // 119 to (428, 214, 0). Red gives up 173 and is held at 255, and half of that, 86, goes to
    // each other channel: (255, 255, 86).
    for (int &v : c)
        if (v > 255) {
            spill += v - 255;
            v = 255;
        }
    for (int &v : c)
        if (v < 255)
            v = std::min(255, v + spill / 2);
    return QColor(c[0], c[1], c[2]);
}

QColor StatusColour(const QString &status)
{
    static const QHash<QString, QColor> colours
        = { { QStringLiteral("ONLINE"), QColor(0x2E, 0xB8, 0x2E) },
            { QStringLiteral("AWAY"), QColor(0xF0, 0xB4, 0x1E) },
            { QStringLiteral("DND"), QColor(0xD8, 0x2A, 0x2A) },
            { QStringLiteral("NA"), QColor(0xE0, 0x78, 0x1E) },
            { QStringLiteral("OCCUPIED"), QColor(0xA0, 0x20, 0x20) },
            { QStringLiteral("FREECHAT"), QColor(0x7C, 0xE0, 0x5A) },
            { QStringLiteral("INVISIBLE"), QColor(0x9A, 0xB4, 0xD8) },
            { QStringLiteral("IDLE"), QColor(0x9C, 0xC8, 0x9C) } };
    return colours.value(RequestStatus(status), QColor(0xA0, 0xA0, 0xA0));
}

// The sample's status icon: a dot in the status's colour.
void DrawStatusIcon(QPainter &painter, const QRect &rect, const QString &status, bool meta)
{
    // Saved and restored around the drawing, so its antialiasing, pen and brush do not carry over
    // to the text drawn next; a meta-contact's dot gets a white plus.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(StatusColour(status).darker(150));
    painter.setBrush(StatusColour(status));
    painter.drawEllipse(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5));
    if (meta) {
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawLine(QPointF(rect.center().x() + 0.5, rect.top() + 5.5),
                         QPointF(rect.center().x() + 0.5, rect.bottom() - 4.5));
        painter.drawLine(QPointF(rect.left() + 5.5, rect.center().y() + 0.5),
                         QPointF(rect.right() - 4.5, rect.center().y() + 0.5));
    }
    painter.restore();
}

// The sample's group icon: a folder, open or closed.
void DrawGroupIcon(QPainter &painter, const QRect &rect, bool open)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xA0, 0x78, 0x20));
    painter.setBrush(QColor(0xF2, 0xC8, 0x5A));
    painter.drawRect(QRectF(rect).adjusted(1.5, 4.5, -1.5, -2.5));
    if (open) {
        painter.setBrush(QColor(0xF8, 0xDC, 0x8C));
        QPainterPath flap;
        flap.moveTo(rect.left() + 3.5, rect.top() + 7.5);
        flap.lineTo(rect.right() - 0.5, rect.top() + 7.5);
        flap.lineTo(rect.right() - 2.5, rect.bottom() - 2.5);
        flap.lineTo(rect.left() + 1.5, rect.bottom() - 2.5);
        flap.closeSubpath();
        painter.drawPath(flap);
    }
    painter.restore();
}

// A Windows system face at a pixel size; where it is missing, a sans face
// of about its width stands in.
QFont SystemFont(const QString &face, int pixelSize)
{
    QFont font(face);
    // The fallback faces are tried in order when the first is not installed.
    font.setFamilies({ face,
                       QStringLiteral("Tahoma"),
                       QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Sans Serif") });
    font.setPixelSize(pixelSize);
    return font;
}

// The sample's icon of an unread message: an envelope.
void DrawMessageIcon(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF envelope = QRectF(rect).adjusted(1.5, 3.5, -1.5, -3.5);
    painter.setPen(QColor(0x50, 0x60, 0x90));
    painter.setBrush(QColor(0xFF, 0xF4, 0xC8));
    painter.drawRect(envelope);
    painter.drawPolyline(QPolygonF({ envelope.topLeft(),
                                     QPointF(envelope.center().x(), envelope.center().y() + 1),
                                     envelope.topRight() }));
    painter.restore();
}

void DrawAvatar(QPainter &painter, const QRect &rect, const QString &name)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue is the name's hash modulo 360, so equal names get equal colours, and the avatar
    // shows the name's first letter in capitals.
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 90, 200);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(qMax(6, rect.height() * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, name.left(1).toUpper());
    painter.restore();
}

} // namespace

TMirandaView::TMirandaView()
{
    // m_skin is a member, so the pointer given here stays valid for the view's whole life.
    // ApplySettings must run before ResetStates, which looks for hot and selected items among the
    // rows that ApplySettings builds.
    m_painter.SetSkin(&m_skin, QString(), QString());
    m_roster = TRoster::Sample();
    ApplySettings();
    ResetStates();
}

void TMirandaView::SetSkin(const QStringList &lines,
                           const QString &imageFolder,
                           const QString &builtinImage)
{
    // Hover and selection are kept: the roster is unchanged, so each row keeps its index when
    // ApplySettings rebuilds the rows.
    m_skin = TPluginSkin::Read(lines);
    m_painter.SetSkin(&m_skin, imageFolder, builtinImage);
    ApplySettings();
}

void TMirandaView::SetRoster(const TRoster &roster)
{
    // A new roster resets the hot and selected rows to its own Hot and Selected items, since old
    // indices would name other rows.
    m_roster = roster;
    ApplySettings();
    ResetStates();
}

void TMirandaView::ApplySettings()
{
    // Starts again from the skin's settings each time, so m_settings holds the skin's values with
    // only the current roster's values over them. The rows are rebuilt here because they point
    // into m_roster.
    m_settings = m_skin.Settings;
    for (const auto &[name, typed] : std::as_const(m_roster.Settings)) {
        const qsizetype slash = name.indexOf(u'/');
        m_settings.SetTyped(name.left(slash), name.mid(slash + 1), typed);
    }
    m_painter.SetProfile(m_roster.Profile);
    m_rows = VisibleRows(m_roster);
    // The list fonts, read once: every row of every drawing uses them.
    m_fonts.clear();
    m_colours.clear();
    m_lineHeights.clear();
    for (int n = 0; n < ListFontCount; ++n) {
        m_fonts << ListFont(m_settings, n);
        m_colours << ListColour(m_settings, n);
        m_lineHeights << LineHeight(m_fonts.last());
    }
}

void TMirandaView::ResetStates()
{
    // Only visible rows are searched, so a Hot or Selected item inside a closed group or closed
    // meta-contact yields no such row; with several, the first from the top wins.
    m_hotRow = m_selectedRow = -1;
    for (const TRosterRow &row : std::as_const(m_rows)) {
        if (row.Item->Hot && m_hotRow < 0)
            m_hotRow = row.Index;
        if (row.Item->Selected && m_selectedRow < 0)
            m_selectedRow = row.Index;
    }
    m_hotButton.clear();
    m_pressedButton.clear();
    m_pressedRow = -1;
}

void TMirandaView::SetSize(const QSize &size)
{
    // Held between MinimumSize and MaximumSize: raised to the first, then lowered to the second.
    m_size = size.expandedTo(MinimumSize()).boundedTo(MaximumSize());
}

const TMirandaElement *TMirandaView::ElementAt(const QPoint &point) const
{
    // Searches back to front, so the element drawn last, and so on top, wins. List rows and
    // buttons are sought first, so elements of other kinds noted later at the same point do not
    // hide them; only where neither matches may any element match.
    for (auto it = m_elements.crbegin(); it != m_elements.crend(); ++it)
        if ((it->Kind == TMirandaElement::ListRow || it->Kind == TMirandaElement::Button)
            && it->Rect.contains(point))
            return &*it;
    for (auto it = m_elements.crbegin(); it != m_elements.crend(); ++it)
        if (it->Rect.contains(point))
            return &*it;
    return nullptr;
}

bool TMirandaView::HoverAt(const QPoint &point)
{
    const TMirandaElement *element = ElementAt(point);
    // A row becomes hot only when the track-select bit of ExStyle is on, while buttons are hot
    // regardless. The result is true only when the hot row or hot button changed, which is when
    // the picture needs drawing again.
    const bool tracking = m_settings.Int(CLC, QStringLiteral("ExStyle")) & TrackSelect;
    const int hotRow
        = element && element->Kind == TMirandaElement::ListRow && tracking ? element->Row : -1;
    const QString hotButton
        = element && element->Kind == TMirandaElement::Button ? element->ButtonId : QString();
    const bool changed = hotRow != m_hotRow || hotButton != m_hotButton;
    m_hotRow = hotRow;
    m_hotButton = hotButton;
    return changed;
}

bool TMirandaView::PressAt(const QPoint &point)
{
    const TMirandaElement *element = ElementAt(point);
    // A pressed row is remembered for ReleaseAt but not drawn differently, so only a change of
    // pressed button counts as a change.
    m_pressedRow = element && element->Kind == TMirandaElement::ListRow ? element->Row : -1;
    const QString pressed
        = element && element->Kind == TMirandaElement::Button ? element->ButtonId : QString();
    const bool changed = pressed != m_pressedButton;
    m_pressedButton = pressed;
    return changed;
}

bool TMirandaView::ReleaseAt(const QPoint &point)
{
    const TMirandaElement *element = ElementAt(point);
    // Releasing always clears the pressed button, which counts as a change when one was pressed. A
    // row counts as clicked only when press and release fall on the same row index.
    bool changed = !m_pressedButton.isEmpty();
    m_pressedButton.clear();
    const int row = element && element->Kind == TMirandaElement::ListRow ? element->Row : -1;
    if (row >= 0 && row == m_pressedRow && row < m_rows.size()) {
        const TRosterRow &clicked = m_rows[row];
        if (clicked.Type != QLatin1String("Divider"))
            m_selectedRow = row;
        // A click opens or closes a group (and a meta-contact's sub-contacts).
        if (clicked.Type == QLatin1String("Group")
            || clicked.Type == QLatin1String("MetaContact")) {
            // The item is found again by path in m_roster because the row's own pointer is const.
            // The rows are rebuilt because their number and the indices after the toggled row
            // change. The clicked row keeps its index, since only rows after it change, so
            // m_selectedRow still names it.
            TRosterItem *item = FindRosterItem(m_roster, clicked.Path);
            if (item)
                item->Open = !item->Open;
            m_rows = VisibleRows(m_roster);
        }
        changed = true;
    }
    m_pressedRow = -1;
    return changed;
}

bool TMirandaView::Leave()
{
    // Buttons lose hover and press, and the hot row falls back to the first visible item marked
    // Hot in the roster. The result is true when the hot row moved or a button had been hot;
    // clearing a pressed button alone does not count.
    const int hot = m_hotRow;
    const QString button = m_hotButton;
    m_hotButton.clear();
    m_pressedButton.clear();
    // Back to the roster's own hovered row, so that the picture shows one.
    m_hotRow = -1;
    for (const TRosterRow &row : std::as_const(m_rows))
        if (row.Item->Hot) {
            m_hotRow = row.Index;
            break;
        }
    return hot != m_hotRow || !button.isEmpty();
}

void TMirandaView::Note(TMirandaElement::TKind kind,
                        const QRect &rect,
                        const TPluginMask &request,
                        int winner,
                        int row,
                        const QString &button)
{
    TMirandaElement element;
    element.Kind = kind;
    element.Rect = rect;
    // The request's text and what m_skin.WinnerLabel gives for the winner index are stored, so the
    // element found under the mouse tells what was asked and which selector answered.
    element.Request = request.Text();
    element.Winner = m_skin.WinnerLabel(winner);
    element.Row = row;
    element.ButtonId = button;
    m_elements << element;
}

bool TMirandaView::DrawRequest(QPainter &painter,
                               const TPluginMask &request,
                               const QRect &rect,
                               TMirandaElement::TKind kind,
                               int row,
                               const QString &button)
{
    int winner = -1;
    // The element is noted even when nothing was drawn, so an area with no matching glyph can
    // still be found under the mouse.
    const bool drawn = m_painter.Draw(painter, request, rect, &winner);
    Note(kind, rect, request, winner, row, button);
    return drawn;
}

bool TMirandaView::ShowsToolBar() const
{
    // The tool bar appears only when the skin has a selector for a tool-bar button request or for
    // the tool-bar background; otherwise its 22 px go to the list.
    return m_skin.Selectors.Find(
               ButtonRequest(QStringLiteral("Button"), QStringLiteral("Toolbar.MissingID"), false))
        >= 0
        || m_skin.Selectors.Find(TPluginMask::Parse(u"Bar,ID=ToolBar,Part=Background")) >= 0;
}

QImage TMirandaView::Render()
{
    // Elements are rebuilt on every Render, so ElementAt and the mouse handlers always work on the
    // picture drawn last.
    m_elements.clear();
    QImage picture = TQelBitmap::Blank(m_size.width(), m_size.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect window(QPoint(0, 0), m_size);

    // 1. The window glyph with its text objects.
    TPluginMask background = TPluginMask::Parse(u"Main,ID=Background");
    // With layering off (the setting defaults to 1, on), a light grey background is filled first
    // and the window request gains Opt=Non-Layered, so a selector can match that case.
    if (!m_settings.Int(QStringLiteral("ModernData"), QStringLiteral("EnableLayering"), 1)) {
        painter.fillRect(window, QColor(0xF0, 0xF0, 0xF0));
        background.Add(u"Opt", QStringLiteral("Non-Layered"));
    }
    DrawRequest(painter, background, window, TMirandaElement::Window);

    // 2. The frames in the client area, top to bottom: the menu bar when the
    // roster turns it on, tool bar, the list (under its caption bar when it
    // has one), view-mode bar, event area, status bar.
    QRect client = window.adjusted(m_settings.Int(CLUI, QStringLiteral("LeftClientMargin")),
                                   m_settings.Int(CLUI, QStringLiteral("TopClientMargin")),
                                   -m_settings.Int(CLUI, QStringLiteral("RightClientMargin")),
                                   -m_settings.Int(CLUI, QStringLiteral("BottomClientMargin")));
    // The gap separates frames: the tool bar adds it below itself, the menu bar does not.
    const int gap
        = m_settings.Int(QStringLiteral("CLUIFrames"), QStringLiteral("GapBetweenFrames"), 1);
    if (m_roster.MenuBar && client.height() > MenuBarHeight) {
        DrawMenuBar(painter, QRect(client.left(), client.top(), client.width(), MenuBarHeight));
        client.setTop(client.top() + MenuBarHeight);
    }
    // Each top frame is placed only while the client area is taller than it; a window too small
    // for it drops it rather than overlapping.
    if (ShowsToolBar() && client.height() > ToolBarHeight) {
        DrawToolBar(painter, QRect(client.left(), client.top(), client.width(), ToolBarHeight));
        client.setTop(client.top() + ToolBarHeight + gap);
    }
    // From the bottom up: status bar, event area, view-mode bar; each takes
    // its place only while the list keeps some room.
    const auto takeBottom = [&](int height) {
        // Example: a client area from y 0 to 299 with a 1 px gap gives an 18 px status bar from
        // 282 to 299 and leaves the client ending at 280. A frame as tall as the remaining area or
        // taller gets an empty rect and is not drawn.
        if (client.height() <= height)
            return QRect();
        const QRect frame(client.left(), client.bottom() - height + 1, client.width(), height);
        client.setBottom(frame.top() - 1 - gap);
        return frame;
    };
    // The status bar is asked for only when ShowSBar (default 1) is on; the view-mode bar is asked
    // for in every case.
    const QRect statusBar = m_settings.Int(CLUI, QStringLiteral("ShowSBar"), 1)
        ? takeBottom(StatusBarHeight)
        : QRect();
    // One 18 px line per event, so the sample, which has no events, has no event area.
    const QRect eventArea
        = ShowsEventArea() ? takeBottom(EventLineHeight * int(m_roster.Events.size())) : QRect();
    const QRect viewModeBar = takeBottom(ViewModeBarHeight);
    // The list's caption bar, when it has one, sits above it.
    if (!m_roster.ListCaption.isEmpty() && client.height() > TitleBarHeight) {
        DrawFrameCaption(painter,
                         QRect(client.left(), client.top(), client.width(), TitleBarHeight),
                         m_roster.ListCaption);
        // The caption bar is followed by its own gap setting instead of GapBetweenFrames.
        client.setTop(client.top() + TitleBarHeight
                      + m_settings.Int(
                          QStringLiteral("CLUIFrames"), QStringLiteral("GapBetweenTitleBar"), 1));
    }
    if (!client.isEmpty())
        DrawList(painter, client);
    if (!viewModeBar.isEmpty())
        DrawViewModeBar(painter, viewModeBar);
    if (!eventArea.isEmpty())
        DrawEventArea(painter, eventArea);
    if (!statusBar.isEmpty())
        DrawStatusBar(painter, statusBar);

    // 3. The "#" buttons, on top of everything.
    DrawButtons(painter);
    return picture;
}

int TMirandaView::RowHeight(const TRosterRow &row) const
{
    // Example with the default font 0 and a 13 px line: an ONLINE contact without extra lines or
    // avatar gets 13, raised to the 16 px icon, plus twice the 1 px border, 18; a MinRowHeight of
    // 16 leaves it at 18. An avatar raises the content height to AvatarsSize (24 by default)
    // before the border is added.
    int height = m_lineHeights[FontOfRow(row)];
    for (const TExtraLine &line : ExtraLines(m_settings, row))
        height += line.Space + m_lineHeights[line.Font];
    const bool contact = row.Type.endsWith(QLatin1String("Contact"));
    if (contact && row.Item->Avatar && m_settings.Int(CList, QStringLiteral("AvatarsShow")))
        height = std::max(height, m_settings.Int(CList, QStringLiteral("AvatarsSize"), 24));
    if (contact || row.Type == QLatin1String("Group"))
        height = std::max(height, IconSize);
    height += 2 * m_settings.Int(CList, QStringLiteral("RowBorder"), 1);
    return std::max(height, m_settings.Int(CList, QStringLiteral("MinRowHeight"), 16));
}

void TMirandaView::DrawList(QPainter &painter, const QRect &frame)
{
    // The CL background fills the whole frame, margins included, while rows use the narrower list
    // rect.
    QRect list = frame.adjusted(0,
                                m_settings.Int(CLC, QStringLiteral("TopMargin")),
                                0,
                                -m_settings.Int(CLC, QStringLiteral("BottomMargin")));
    DrawRequest(painter, TPluginMask::Parse(u"CL,ID=Background"), frame);
    if (list.isEmpty())
        return;
    // All row heights are summed first because both whether there is a scroll bar and the size of
    // its thumb depend on the total.
    QList<int> heights;
    int content = 0;
    for (const TRosterRow &row : std::as_const(m_rows)) {
        heights << RowHeight(row);
        content += heights.last();
    }
    // A list longer than its frame gets the frame's scroll bar.
    QRect bar;
    // The bar takes the list's right 16 px but spans the whole frame height, margins included; a
    // list no wider than 32 px gets no bar.
    if (content > list.height() && list.width() > 2 * ScrollBarWidth) {
        bar = QRect(list.right() - ScrollBarWidth + 1, frame.top(), ScrollBarWidth, frame.height());
        list.setRight(bar.left() - 1);
    }
    painter.save();
    painter.setClipRect(list);
    int y = list.top();
    // Rows start at the list's top with no offset and are drawn until one would start below the
    // list; the clip cuts the last one that is partly shown.
    for (int i = 0; i < m_rows.size() && y <= list.bottom(); ++i) {
        DrawRow(painter, m_rows[i], QRect(list.left(), y, list.width(), heights[i]), list);
        y += heights[i];
    }
    painter.restore();
    if (!bar.isEmpty())
        DrawScrollBar(painter, bar, content, list.height());
}

void TMirandaView::DrawRow(QPainter &painter,
                           const TRosterRow &row,
                           const QRect &rect,
                           const QRect &list)
{
    const bool divider = row.Type == QLatin1String("Divider");
    const bool selected = row.Index == m_selectedRow && !divider;
    const bool hot = row.Index == m_hotRow && !divider;
    painter.save();
    painter.setClipRect(rect.intersected(list));
    // A top-level group below the first row starts its glyphs lower.
    QRect glyphRect = rect;
    // SpaceBeforeGroup is held to the row's height, and only the glyphs start lower, while icons
    // and text still use the full row: 4 px on an 18 px row leaves a 14 px glyph rect.
    if (row.Type == QLatin1String("Group") && row.Indent == 0 && row.Index > 0)
        glyphRect.setTop(rect.top()
                         + std::min(m_settings.Int(QStringLiteral("ModernSkin"),
                                                   QStringLiteral("SpaceBeforeGroup")),
                                    rect.height()));
    // Inside a row the row glyph comes first, then the Selection and HotTracking glyphs when
    // HiLightMode is 1 or 2, then icons and text, and last the Ovl request over everything. Only
    // the row glyph is noted as a ListRow element carrying the row index.
    DrawRequest(painter,
                RowRequest(row, m_settings, selected, hot),
                glyphRect,
                TMirandaElement::ListRow,
                row.Index);
    const int hiLight = m_settings.Int(CLC, QStringLiteral("HiLightMode"), 1);
    if (hiLight == 1 || hiLight == 2) {
        if (selected)
            DrawRequest(painter, TPluginMask::Parse(u"CL,ID=Selection"), glyphRect);
        if (hot)
            DrawRequest(painter, TPluginMask::Parse(u"CL,ID=HotTracking"), glyphRect);
    }
    const int border = m_settings.Int(CList, QStringLiteral("RowBorder"), 1);
    // Example: a sub-contact at indent 1 with LeftMargin 0, GroupIndent 5 and SubIndent 5 starts
    // its items at rect.left() + 10.
    int left = rect.left() + m_settings.Int(CLC, QStringLiteral("LeftMargin"))
        + row.Indent * m_settings.Int(CLC, QStringLiteral("GroupIndent"), 5);
    if (row.Type == QLatin1String("SubContact"))
        left += m_settings.Int(CLC, QStringLiteral("SubIndent"), 5);
    // RightMargin (default 2) is taken off the right, and RowBorder off the top and bottom.
    const QRect inner(
        QPoint(left, rect.top() + border),
        QPoint(rect.right() + 1 - m_settings.Int(CLC, QStringLiteral("RightMargin"), 2) - 1,
               rect.bottom() - border));
    DrawRowItems(painter, row, inner, selected, hot);
    DrawRequest(
        painter, RowRequest(row, m_settings, selected, hot, QStringLiteral("Ovl")), glyphRect);
    painter.restore();
}

void TMirandaView::DrawRowItems(
    QPainter &painter, const TRosterRow &row, const QRect &inner, bool selected, bool hot)
{
    const TRosterItem &item = *row.Item;
    const bool group = row.Type == QLatin1String("Group");
    const bool contact = row.Type.endsWith(QLatin1String("Contact"));
    int x = inner.left();
    if (contact && item.Avatar && m_settings.Int(CList, QStringLiteral("AvatarsShow"))) {
        const int size = m_settings.Int(CList, QStringLiteral("AvatarsSize"), 24);
        // The avatar is held to the inner height, so a 24 px avatar in a 16 px inner rect shrinks
        // to 16.
        const int side = std::min(size, inner.height());
        DrawAvatar(
            painter, QRect(x, inner.top() + (inner.height() - side) / 2, side, side), item.Name);
        x += side + ItemGap;
    }
    // Contacts always get a status icon and groups a folder unless HideGroupsIcon is set; dividers
    // and info rows get none, so their text starts at the inner left.
    const QRect icon(x, inner.top() + (inner.height() - IconSize) / 2, IconSize, IconSize);
    if (contact) {
        DrawStatusIcon(painter, icon, item.Status, row.Type == QLatin1String("MetaContact"));
        x += IconSlot + ItemGap;
    } else if (group && !m_settings.Int(CList, QStringLiteral("HideGroupsIcon"))) {
        DrawGroupIcon(painter, icon, item.Open);
        x += IconSlot + ItemGap;
    }

    const int fontIndex = FontOfRow(row);
    const QFont font = m_fonts[fontIndex];
    const QColor normal = m_colours[fontIndex];
    QColor colour = normal;
    // Selection wins over hot tracking; with GammaCorrect on (the default), the hot colour is
    // brought near the font's own colour.
    if (selected)
        colour = FromColorRef(m_settings.Int(CLC, QStringLiteral("SelTextColour")));
    else if (hot)
        colour = m_settings.Int(CLC, QStringLiteral("GammaCorrect"), 1)
            ? GammaCorrected(FromColorRef(m_settings.Int(CLC, QStringLiteral("HotTextColour"))),
                             normal)
            : FromColorRef(m_settings.Int(CLC, QStringLiteral("HotTextColour")));
    const QFontMetrics metrics(font);
    // At least 20 px, even where the icons leave less, so text may run past the inner rect and is
    // cut only by the row's clip.
    const int width = std::max(20, inner.right() + 1 - x);

    const QList<TExtraLine> extra = ExtraLines(m_settings, row);
    const int lineHeight = m_lineHeights[fontIndex];
    int block = lineHeight;
    for (const TExtraLine &line : std::as_const(extra))
        block += line.Space + m_lineHeights[line.Font];
    // The name and the extra lines form one block centred in the inner rect: a 13 px name plus a 2
    // px space and a 13 px second line is 28 px tall and starts (height - 28) / 2 below the inner
    // top.
    const int top = inner.top() + (inner.height() - block) / 2;
    const QRect nameBox(x, top, width, lineHeight);

    // HiLightMode 0 puts the selection or hot glyph around the name instead of the whole row. The
    // box grows 6 px up, down and to the right, then is held to the inner rect's right edge and to
    // one pixel above and below it.
    if (m_settings.Int(CLC, QStringLiteral("HiLightMode"), 1) == 0 && (selected || hot)) {
        const QRect area
            = nameBox.adjusted(0, -6, 6, 6).intersected(inner.adjusted(-inner.left(), -1, 0, 1));
        DrawRequest(
            painter,
            TPluginMask::Parse(selected ? u"Contact List/Selection" : u"Contact List/HotTracking"),
            area);
    }
    painter.setFont(font);
    painter.setPen(colour);
    // A divider shows its name centred with an etched line on each side, a grey line with a white
    // one just below, kept 3 px clear of the text; a side with no room is skipped. No extra lines
    // or counter follow.
    if (row.Type == QLatin1String("Divider")) {
        const int textWidth = metrics.horizontalAdvance(item.Name);
        const QRect all(inner.left(), top, inner.width(), lineHeight);
        painter.drawText(all, Qt::AlignCenter | Qt::TextSingleLine, item.Name);
        const int mid = inner.top() + inner.height() / 2;
        const int textLeft = all.center().x() - textWidth / 2 - 3;
        const int textRight = all.center().x() + textWidth / 2 + 3;
        for (const auto &[from, to] :
             { std::pair { inner.left(), textLeft }, std::pair { textRight, inner.right() } }) {
            if (to <= from)
                continue;
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawLine(from, mid - 1, to, mid - 1);
            painter.setPen(Qt::white);
            painter.drawLine(from, mid, to, mid);
        }
        return;
    }
    const bool trim = m_settings.Int(CList, QStringLiteral("TrimText"), 1);
    QString counter;
    // The counter "(online/total)", e.g. "(5/6)" for the sample's Friends, shows when
    // ShowGroupCounts is set, except for groups with no one online when HideCountsWhenEmpty is set
    // too.
    const int exStyle = m_settings.Int(CLC, QStringLiteral("ExStyle"), 0xDA);
    if (group && (exStyle & ShowGroupCounts)
        && !(row.Online == 0 && (exStyle & HideCountsWhenEmpty)))
        counter = QStringLiteral("(%1/%2)").arg(row.Online).arg(row.Total);
    // Counters of open groups use list font 5 and those of closed groups font 20; a selected or
    // hot row keeps its highlight colour for them.
    const QFont counterFont = m_fonts[item.Open ? 5 : 20];
    const QFontMetrics counterMetrics(counterFont);
    const int counterWidth
        = counter.isEmpty() ? 0 : counterMetrics.horizontalAdvance(u' ' + counter) + 1;
    // The name is elided to leave room for the counter, so the counter stays whole while the name
    // shrinks.
    const int nameSpace = std::max(0, width - counterWidth);
    const QString name
        = trim ? metrics.elidedText(item.Name, Qt::ElideRight, nameSpace) : item.Name;
    painter.drawText(QRect(x, top, nameSpace, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     name);
    if (!counter.isEmpty()) {
        painter.setFont(counterFont);
        if (!selected && !hot)
            painter.setPen(m_colours[item.Open ? 5 : 20]);
        // The counter follows the name as drawn, elided or not, so it sits right after the text
        // rather than at the end of the name's space.
        const int after = x + metrics.horizontalAdvance(name);
        painter.drawText(QRect(after, top, counterWidth, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         u' ' + counter);
    }
    // Extra lines start below the name, each with its own space, font and colour, and are elided
    // to the full text width.
    int y = top + lineHeight;
    for (const TExtraLine &line : std::as_const(extra)) {
        y += line.Space;
        painter.setFont(m_fonts[line.Font]);
        if (!selected && !hot)
            painter.setPen(m_colours[line.Font]);
        const QFontMetrics lineMetrics(m_fonts[line.Font]);
        painter.drawText(QRect(x, y, width, m_lineHeights[line.Font]),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         trim ? lineMetrics.elidedText(line.Text, Qt::ElideRight, width)
                              : line.Text);
        y += m_lineHeights[line.Font];
    }
}

void TMirandaView::DrawScrollBar(QPainter &painter, const QRect &bar, int content, int visible)
{
    const QString frame = QStringLiteral("My contacts");
    const auto request = [&frame](const QString &part) {
        TPluginMask mask = TPluginMask::Parse(u"Main,ID=ScrollBar");
        mask.Add(u"Frame", frame);
        mask.Add(u"Part", part);
        return mask;
    };
    // The arrow buttons are 16 px tall unless the bar is shorter than 48 px, when each takes a
    // third of it.
    const int button = std::min(ScrollBarWidth, bar.height() / 3);
    const QRect track = bar.adjusted(0, button, 0, -button);
    // The thumb is the track's share of what shows: a 200 px track with 300 px visible of 600 px
    // content gives 100 px. It is at least 8 px, at most the track, and is always drawn at the
    // top.
    const int thumbHeight = std::max(8, track.height() * visible / std::max(1, content));
    DrawRequest(painter, request(QStringLiteral("Back")), bar);
    DrawRequest(
        painter,
        request(QStringLiteral("Thumb")),
        QRect(track.left(), track.top(), track.width(), std::min(thumbHeight, track.height())));
    DrawRequest(painter,
                request(QStringLiteral("UpLineButton")),
                QRect(bar.left(), bar.top(), bar.width(), button));
    DrawRequest(painter,
                request(QStringLiteral("DownLineButton")),
                QRect(bar.left(), bar.bottom() - button + 1, bar.width(), button));
}

TPluginMask
TMirandaView::ButtonRequest(const QString &module, const QString &id, bool mbutton) const
{
    // Skin buttons are named with a leading "#", so a skin button and another button with the same
    // ID keep separate hover and press states.
    const QString name = (mbutton ? QStringLiteral("#") : QString()) + id;
    const bool pressed = m_pressedButton == name;
    const bool hovered = m_hotButton == name;
    TPluginMask request;
    request.Add(u"Module", module);
    request.Add(u"ID", id);
    // Skin buttons write their states as "1"/"0", other buttons as "True"/"False"; focus is always
    // off.
    if (mbutton) {
        request.Add(u"Down", pressed ? QStringLiteral("1") : QStringLiteral("0"));
        request.Add(u"Focused", QStringLiteral("0"));
        request.Add(u"Hovered", hovered ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        request.Add(u"Hovered", PluginTruth(hovered));
        request.Add(u"Pressed", PluginTruth(pressed));
        request.Add(u"Focused", PluginTruth(false));
    }
    return request;
}

void TMirandaView::DrawToolBar(QPainter &painter, const QRect &frame)
{
    DrawRequest(painter, TPluginMask::Parse(u"Bar,ID=ToolBar,Part=Background"), frame);
    const QString icons
        = QCoreApplication::applicationDirPath() + QStringLiteral("/Resource/Icons/");
    for (int i = 0; i < ToolButtonCount; ++i) {
        // Buttons are 20 px squares 1 px apart, starting 1 px in; the first one that would cross
        // the frame's right edge, and every one after it, is left out.
        const QRect rect(frame.left() + 1 + i * (ToolButtonSize + 1),
                         frame.top() + 1,
                         ToolButtonSize,
                         ToolButtonSize);
        if (rect.right() > frame.right())
            break;
        // Every tool-bar button asks with the same ID.
        const QString name = QStringLiteral("Toolbar.%1").arg(i + 1);
        // The states are overwritten from this button's own name, because the shared ID alone
        // would make every button hot or pressed together.
        TPluginMask request
            = ButtonRequest(QStringLiteral("Button"), QStringLiteral("Toolbar.MissingID"), false);
        request.Set(u"Hovered", PluginTruth(m_hotButton == name));
        request.Set(u"Pressed", PluginTruth(m_pressedButton == name));
        DrawRequest(painter, request, rect, TMirandaElement::Button, -1, name);
        // Icons are loaded from Resource/Icons beside the executable on every drawing; a missing
        // file leaves the button without an icon.
        const QImage icon(icons + QStringLiteral("Icon%1.png").arg(i + 1));
        if (!icon.isNull())
            painter.drawImage(QRect(rect.left() + 2, rect.top() + 2, IconSize, IconSize), icon);
    }
}

void TMirandaView::DrawViewModeBar(QPainter &painter, const QRect &frame)
{
    DrawRequest(painter, TPluginMask::Parse(u"ViewMode,ID=Background"), frame);
    const int side = frame.height();
    // The select button takes the width left after two square buttons as tall as the bar: a 200 by
    // 18 bar gives select 0 to 163, setup 164 to 181 and clear 182 to 199, counted from the bar's
    // left.
    const QRect select(frame.left(), frame.top(), std::max(0, frame.width() - 2 * side), side);
    const QRect setup(select.right() + 1, frame.top(), side, side);
    const QRect clear(setup.right() + 1, frame.top(), side, side);
    for (const auto &[id, rect] : { std::pair { QStringLiteral("ViewMode.Select"), select },
                                    std::pair { QStringLiteral("ViewMode.Setup"), setup },
                                    std::pair { QStringLiteral("ViewMode.Clear"), clear } })
        DrawRequest(painter,
                    ButtonRequest(QStringLiteral("Button"), id, false),
                    rect,
                    TMirandaElement::Button,
                    -1,
                    id);
    painter.setFont(m_fonts[23]);
    painter.setPen(m_colours[23]);
    painter.drawText(select.adjusted(12, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("All contacts"));
    // The setup and clear buttons' own icons.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.5));
    const QPointF c = QRectF(setup).center();
    painter.drawEllipse(c, 3.5, 3.5);
    const QPointF d = QRectF(clear).center();
    painter.drawLine(d + QPointF(-3, -3), d + QPointF(3, 3));
    painter.drawLine(d + QPointF(-3, 3), d + QPointF(3, -3));
    painter.restore();
}

void TMirandaView::DrawStatusBar(QPainter &painter, const QRect &frame)
{
    DrawRequest(painter, TPluginMask::Parse(u"Main,ID=StatusBar"), frame);
    const QFont font = m_fonts[21];
    const QFontMetrics metrics(font);
    // Bit 2 of SBarShow adds account names; without it each account is an icon only.
    const int show = m_settings.Int(CLUI, QStringLiteral("SBarShow"), 3);
    QList<int> widths;
    int total = 0;
    for (const TRosterAccount &account : std::as_const(m_roster.Accounts)) {
        // Each account takes the 16 px icon and a 2 px gap, plus its name's width and 4 px when
        // names show: a 20 px name gives 42 px.
        const int width
            = IconSize + ItemGap + ((show & 2) ? metrics.horizontalAdvance(account.Name) + 4 : 0);
        widths << width;
        total += width;
    }
    const int align = m_settings.Int(CLUI, QStringLiteral("Align"));
    // Align 1 centres the accounts, 2 puts them at the right, and any other value at the left.
    int x = frame.left()
        + (align == 1       ? (frame.width() - total) / 2
               : align == 2 ? frame.width() - total
                            : 0);
    painter.setFont(font);
    painter.setPen(m_colours[21]);
    for (int i = 0; i < m_roster.Accounts.size(); ++i) {
        const TRosterAccount &account = m_roster.Accounts[i];
        const QRect icon(x + 2, frame.top() + (frame.height() - IconSize) / 2, IconSize, IconSize);
        DrawStatusIcon(painter, icon, account.Status, false);
        if (show & 2)
            painter.drawText(
                QRect(icon.right() + 1 + ItemGap, frame.top(), widths[i], frame.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                account.Name);
        x += widths[i];
    }
}

void TMirandaView::DrawMenuBar(QPainter &painter, const QRect &bar)
{
    DrawRequest(painter, TPluginMask::Parse(u"Main,ID=MenuBar"), bar);
    // The system's menu font: Segoe UI at 9 points (12 px).
    const QFont font = SystemFont(QStringLiteral("Segoe UI"), 12);
    const QFontMetrics metrics(font);
    int x = bar.left();
    for (const auto &[id, caption] :
         { std::pair { QStringLiteral("MainMenu"), QStringLiteral("Menu") },
           std::pair { QStringLiteral("StatusMenu"), QStringLiteral("Status") } }) {
        // Each item is its caption's width plus 16 px; the first item that would cross the bar's
        // right edge, and any after it, is dropped.
        const QRect item(x, bar.top(), metrics.horizontalAdvance(caption) + 16, bar.height());
        if (item.right() > bar.right())
            break;
        // The "Menu." prefix keeps these names apart from other buttons' hover and press state;
        // Selected mirrors the press.
        const QString name = QStringLiteral("Menu.") + id;
        TPluginMask request;
        request.Add(u"Module", QStringLiteral("Main"));
        request.Add(u"ID", id);
        request.Add(u"Selected", PluginTruth(m_pressedButton == name));
        request.Add(u"Hot", PluginTruth(m_hotButton == name));
        DrawRequest(painter, request, item, TMirandaElement::Button, -1, name);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(item, Qt::AlignCenter | Qt::TextSingleLine, caption);
        painter.restore();
        x = item.right() + 1;
    }
}

bool TMirandaView::ShowsEventArea() const
{
    // 0 hides it; otherwise it comes up while there are unread events.
    return m_settings.Int(CLUI, QStringLiteral("ShowEventArea"), 1) && !m_roster.Events.isEmpty();
}

void TMirandaView::DrawFrameCaption(QPainter &painter, const QRect &bar, const QString &caption)
{
    DrawRequest(painter, TPluginMask::Parse(u"Main,ID=FrameCaption"), bar);
    // The plug-in writes captions in MS Shell Dlg at 10 px.
    const QFont font = SystemFont(QStringLiteral("MS Shell Dlg"), 10);
    painter.save();
    painter.setFont(font);
    painter.setPen(FromColorRef(
        m_settings.Int(QStringLiteral("FrameTitleBar"), QStringLiteral("TextColour"))));
    // The collapse arrow at the right edge, or at the left when asked.
    const bool arrowLeft
        = m_settings.Int(QStringLiteral("FrameTitleBar"), QStringLiteral("AlignCOLLIconToLeft"));
    // The arrow sits 2 px from the left edge when AlignCOLLIconToLeft is set, otherwise 1 px from
    // the right, and the text rect leaves room on that side.
    const QRect arrow(arrowLeft ? bar.left() + 2 : bar.right() - IconSize - 1,
                      bar.top() + (bar.height() - IconSize) / 2,
                      IconSize,
                      IconSize);
    const QRect text
        = bar.adjusted(arrowLeft ? IconSize + 6 : 2, 2, arrowLeft ? -2 : -IconSize - 4, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.setRenderHint(QPainter::Antialiasing);
    // The arrow is filled in the caption's text colour and points down.
    painter.setBrush(painter.pen().color());
    const QPointF c = QRectF(arrow).center();
    painter.drawPolygon(
        QPolygonF({ c + QPointF(-3.5, -1.5), c + QPointF(3.5, -1.5), c + QPointF(0, 2.5) }));
    painter.restore();
}

void TMirandaView::DrawEventArea(QPainter &painter, const QRect &frame)
{
    DrawRequest(painter, TPluginMask::Parse(u"Main,ID=EventArea"), frame);
    painter.save();
    painter.setFont(m_fonts[22]);
    painter.setPen(m_colours[22]);
    for (int i = 0; i < m_roster.Events.size(); ++i) {
        // Lines are 18 px, the same EventLineHeight that Render used to size the area, so every
        // event has its line.
        const QRect line(
            frame.left(), frame.top() + i * EventLineHeight, frame.width(), EventLineHeight);
        const QRect icon(line.left() + 2, line.top() + 1, IconSize, IconSize);
        DrawMessageIcon(painter, icon);
        painter.drawText(line.adjusted(IconSlot + ItemGap, 0, -2, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_roster.Events[i]);
    }
    painter.restore();
}

void TMirandaView::DrawButtons(QPainter &painter)
{
    for (const TPluginButton &button : std::as_const(m_skin.Buttons)) {
        // Each button's place follows the current window size; a button with no room gets an empty
        // rect and is skipped, so it is never an element.
        const QRect rect = button.Place(m_size);
        if (rect.isEmpty())
            continue;
        TPluginMask request = ButtonRequest(QStringLiteral("MButton"), button.Id, true);
        if (button.Switch) {
            // The setting's current value: the skin's, else the line's default.
            const qsizetype slash = button.SettingKey.indexOf(u'/');
            const QString module = button.SettingKey.left(slash);
            const QString key = button.SettingKey.mid(slash + 1);
            // The first character of Default gives the value's type and the rest is the value:
            // "b1" gives "1". When the setting exists, an 's' type reads it as text and any other
            // type as a number.
            QString value = button.Default.mid(1);
            if (m_settings.Has(module, key))
                value = button.Default.startsWith(u's')
                    ? m_settings.Text(module, key)
                    : QString::number(m_settings.Int(module, key));
            request.Add(u"Value", value);
        }
        // Noted with the leading "#" that ButtonRequest uses, so hover and press reach this
        // button.
        DrawRequest(painter, request, rect, TMirandaElement::Button, -1, u'#' + button.Id);
    }
}
