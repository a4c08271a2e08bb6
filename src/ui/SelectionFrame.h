#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QGraphicsView;
class TQelItem;

// A dashed frame around the selected object in the preview, so that an
// object without a picture yet (a new frame button) can be seen and grabbed.
// It lies over the preview panel and lets the mouse through; it is never
// part of the scene, so a captured preview picture does not show it.
class TSelectionFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TSelectionFrame(QWidget *desktop);

    void SetView(QGraphicsView *view);
    // Frames these items (none: no frame).
    void Follow(const QList<TQelItem *> &items);
    // The framed rectangle in the panel's coordinates (empty: none shown).
    QRect FramedRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QGraphicsView> m_view;
    QList<QPointer<TQelItem>> m_items;
};
