#pragma once

#include "contactlist/MirandaGlyphPainter.h"
#include "contactlist/MirandaRoster.h"
#include "contactlist/PluginSkin.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

// One thing the Miranda view drew from a request: where, what was asked and
// which selector answered, so that the editor can say why it looks so.
struct TMirandaElement
{
    enum TKind { Window, ListRow, Button, Other };

    TKind Kind = Other;
    QRect Rect;
    QString Request; // as text
    QString Winner; // "@N $Object", or "nothing matches"
    int Row = -1; // ListRow: the row's index
    QString ButtonId; // Button: "#ID", "ViewMode.Select", "Toolbar.3"
};

// The contact-list window as the Modern Contact List plug-in draws it from a
// skin, layer by layer: the window glyph with its text objects, the menu bar
// when the roster turns it on, the tool bar, the list's caption bar when the
// roster gives it one, the list with its rows (glyphs, selection and
// hot-tracking, icons, names in their fonts and colours, counters, overlays),
// its scroll bar, the view-mode bar, the event area while there are events,
// the status bar with its accounts, and the "#" buttons on top. The mouse can
// hover and press rows and buttons and open groups.
class TMirandaView
{
public:
    static QSize DesignSize() { return { 230, 460 }; }
    // The smallest window the plug-in allows.
    static QSize MinimumSize() { return { 40, 40 }; }
    static QSize MaximumSize() { return DesignSize() * 4; }

    TMirandaView();
    // The glyph painter points at the view's own skin.
    TMirandaView(const TMirandaView &) = delete;
    TMirandaView &operator=(const TMirandaView &) = delete;

    // The skin's lines (as a *.msf file holds them), where its images are,
    // and the picture "*%.tga" names stand for.
    void SetSkin(const QStringList &lines, const QString &imageFolder, const QString &builtinImage);
    const TPluginSkin &Skin() const { return m_skin; }
    // The roster's settings are put over the skin's.
    void SetRoster(const TRoster &roster);
    const TRoster &Roster() const { return m_roster; }
    void SetSize(const QSize &size);
    QSize Size() const { return m_size; }
    void SetFast(bool fast) { m_painter.SetFast(fast); }

    // Mouse: each returns true when the picture changes.
    bool HoverAt(const QPoint &point);
    bool PressAt(const QPoint &point);
    bool ReleaseAt(const QPoint &point);
    bool Leave();

    int HotRow() const { return m_hotRow; }
    int SelectedRow() const { return m_selectedRow; }

    QImage Render();
    // What the last Render drew, in drawing order.
    const QList<TMirandaElement> &Elements() const { return m_elements; }
    // The topmost element at the point, or nullptr.
    const TMirandaElement *ElementAt(const QPoint &point) const;

private:
    void ApplySettings();
    void ResetStates();
    void Note(TMirandaElement::TKind kind,
              const QRect &rect,
              const TPluginMask &request,
              int winner,
              int row = -1,
              const QString &button = QString());
    bool DrawRequest(QPainter &painter,
                     const TPluginMask &request,
                     const QRect &rect,
                     TMirandaElement::TKind kind = TMirandaElement::Other,
                     int row = -1,
                     const QString &button = QString());

    void DrawList(QPainter &painter, const QRect &frame);
    int RowHeight(const TRosterRow &row) const;
    void DrawRow(QPainter &painter, const TRosterRow &row, const QRect &rect, const QRect &list);
    void DrawRowItems(
        QPainter &painter, const TRosterRow &row, const QRect &inner, bool selected, bool hot);
    void DrawScrollBar(QPainter &painter, const QRect &bar, int content, int visible);
    void DrawToolBar(QPainter &painter, const QRect &frame);
    void DrawViewModeBar(QPainter &painter, const QRect &frame);
    void DrawStatusBar(QPainter &painter, const QRect &frame);
    void DrawEventArea(QPainter &painter, const QRect &frame);
    void DrawMenuBar(QPainter &painter, const QRect &bar);
    void DrawFrameCaption(QPainter &painter, const QRect &bar, const QString &caption);
    bool ShowsEventArea() const;
    void DrawButtons(QPainter &painter);
    TPluginMask ButtonRequest(const QString &module, const QString &id, bool mbutton) const;
    bool ShowsToolBar() const;

    TPluginSkin m_skin;
    TPluginSettings m_settings; // the skin's, with the roster's on top
    TRoster m_roster;
    QList<QFont> m_fonts; // the list fonts by number, with their colours
    QList<QColor> m_colours;
    QList<int> m_lineHeights;
    QList<TRosterRow> m_rows;
    TMirandaGlyphPainter m_painter;
    QSize m_size = DesignSize();
    int m_hotRow = -1;
    int m_selectedRow = -1;
    QString m_hotButton;
    QString m_pressedButton;
    int m_pressedRow = -1;
    QList<TMirandaElement> m_elements;
};
