#pragma once

#include "contactlist/MirandaView.h"

#include <QScrollArea>
#include <QWidget>

class TModernSkinManager;

// The drawing of the Miranda view: the window as the plug-in draws it, with
// the mouse hovering and pressing rows and buttons, and the window's right
// and bottom edges to drag for another size.
class TMirandaCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit TMirandaCanvas(QWidget *parent = nullptr);

    TMirandaView &View() { return m_view; }
    // Draws the view again (after a change of skin, roster or size).
    void Redraw();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum TEdge { NoEdge = 0, RightEdge = 1, BottomEdge = 2 };
    int EdgeAt(const QPoint &point) const;
    void ShowElementHint(const QPoint &point);

    TMirandaView m_view;
    QImage m_picture;
    int m_dragging = NoEdge;
};

// The Miranda view of the contact-list page: the canvas in a scroll area of
// the preview's size, drawn again from the skin whenever the skin changes.
class TMirandaPreview : public QScrollArea
{
    Q_OBJECT

public:
    explicit TMirandaPreview(QWidget *parent = nullptr);

    TMirandaCanvas *Canvas() const { return m_canvas; }
    // Reads the skin the manager holds (what a save would write) and draws it.
    void ShowSkin(const TModernSkinManager &manager);

private:
    TMirandaCanvas *m_canvas;
};
