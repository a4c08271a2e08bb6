#pragma once

#include "DragSnap.h"
#include "WizardState.h"

#include <QGraphicsView>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class ModernGeometryPanel;
class ModernSelection;
class QMouseEvent;
class TSelectionFrame;

// The mouse in the design view, as in any drawing program: a plain drag
// moves the selected frame button (Ctrl+drag too), the handles of the
// selection frame resize it, and the margin guides are taken within a few
// pixels. While a button is dragged its edges and centre snap to the
// window's edges and margins and to the other frame buttons' edges and
// centres, with thin lines showing what it lines up with; Alt held drags
// freely. The whole drag is one command on the skin's undo stack (its steps
// merge), and the button keeps its binding.
//
// It watches the preview view's viewport; presses that it does not take go
// on to the preview's items, which select what they show.
class TDesignDrag : public QObject
{
    Q_OBJECT
public:
    // How near, in screen pixels, an edge snaps and a guide is taken.
    static constexpr int SnapDistance = 5;
    // How far, in screen pixels, the pointer goes before a press drags.
    static constexpr int DragThreshold = 3;

    TDesignDrag(TSkinManagers &managers,
                TWizardState &state,
                ModernSelection &selection,
                TSelectionFrame &frame,
                ModernGeometryPanel &geometry,
                QObject *parent = nullptr);

    void SetView(QGraphicsView *view);
    // The lines the frame buttons and the window offer, in window pixels,
    // leaving out the button `except`.
    TSnapLines LinesFor(const QString &except) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class TMode { None, Pending, Move, Resize, Guide };

    bool Press(QMouseEvent *event);
    bool Move(QMouseEvent *event);
    bool Release();
    void Hover(const QPoint &at);
    // The panel point and the scene point of a viewport point.
    QPoint ToPanel(const QPoint &at) const;
    QPointF ToScene(const QPoint &at) const;
    // The selected frame button's rectangle (window pixels), or an empty one.
    QRect SelectedButtonRect() const;
    void Begin(TMode mode, Qt::Edges edges, const QPoint &at);
    void DragTo(const QPoint &at, bool free);
    int SceneTolerance() const;

    TSkinManagers &m_managers;
    TWizardState &m_state;
    ModernSelection &m_selection;
    TSelectionFrame &m_frame;
    ModernGeometryPanel &m_geometry;
    QPointer<QGraphicsView> m_view;

    TMode m_mode = TMode::None;
    Qt::Edges m_edges;
    int m_guide = -1;
    QPoint m_pressAt; // viewport point of the press
    QRect m_startRect; // the button's rectangle when the drag began
    QString m_name; // the dragged button
    TSnapLines m_lines; // what it may snap to, gathered when the drag began
};
