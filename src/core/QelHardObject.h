#pragma once

#include "core/QelItem.h"

// A vertically scrolling container. Its children live in a content item that
// moves up and down under the container's clipped rectangle; the mouse wheel
// scrolls it.
class TQelHardObject : public TQelItem
{
    Q_OBJECT
public:
    explicit TQelHardObject(TQelItem *parent = nullptr);

    // The item that holds the scrolled children.
    QGraphicsItem *Content() const { return m_content; }

    // How far the content is scrolled up, in pixels (0 = top).
    double ScrollPos() const { return m_scrollPos; }
    void SetScrollPos(double value);
    // Height of the children's union, the scrollable range's base.
    double ContentHeight() const;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void SizeChanged() override;

private:
    QGraphicsItem *m_content;
    double m_scrollPos = 0;
};
