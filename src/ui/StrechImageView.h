#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <array>

// The source image of the stretch dialog with the four margin guides: the
// picture at an integer zoom (1 to 16, nearest neighbour) on a checkerboard,
// and a guide on each margin boundary that the mouse drags and the keyboard
// moves. Guides are drawn dark and light side by side so that they show on
// any colour; the focused one is highlighted. Outlined areas mark the bad
// patches the dialog found.
//
// Margins are in image pixels. The left guide stands at x = L, the right one
// at x = W - R, the top one at y = T and the bottom one at y = H - B; each
// margin stays within 0 and the image's width (left, right) or height (top,
// bottom). With an area (a fragment of the picture) the same holds inside
// the area.
class TStrechImageView : public QWidget
{
    Q_OBJECT
public:
    enum TGuide { LeftGuide = 0, TopGuide = 1, RightGuide = 2, BottomGuide = 3, NoGuide = -1 };
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 16;
    // Screen pixels around the picture, so that guides at its edges show.
    static constexpr int Border = 6;
    // How far from a guide (in screen pixels) a press still picks it.
    static constexpr int PickTolerance = 4;
    // The side of a fragment handle's square, in screen pixels.
    static constexpr int AreaHandleSize = 7;
    // The canvas shown without a picture.
    static constexpr QSize EmptySize { 250, 500 };

    explicit TStrechImageView(QWidget *parent = nullptr);

    // The picture (a null image shows an empty canvas of EmptySize).
    void SetImage(const QImage &image);
    const QImage &Image() const { return m_image; }
    // The picture's size, or EmptySize without one.
    QSize ImageSize() const;

    // The part of the picture whose margins the guides mark (image pixels):
    // a fragment's rectangle, outlined over the picture, or the whole
    // picture (an empty rectangle, the default). Kept within the picture.
    void SetArea(const QRect &area);
    QRect Area() const;
    // Whether the user may move the fragment (a drag inside it) and resize
    // it (its eight handles); the guides keep their margins inside it.
    void SetAreaEditable(bool editable);
    // The edges a press at a widget point would move: all four inside the
    // fragment, one or two on a handle, none elsewhere (or near a guide).
    Qt::Edges AreaGripAt(const QPoint &point) const;
    // The handles' squares on the fragment's outline, in widget pixels.
    QList<QPair<QRect, Qt::Edges>> AreaHandles() const;
    // The fragment's outline in widget pixels.
    QRect AreaOnScreen() const;

    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);

    // L, T, R, B; each is kept within its limit.
    std::array<int, 4> Margins() const { return m_margins; }
    void SetMargins(int L, int T, int R, int B);
    // The upper limit of a guide's margin: the area's width or height.
    int Limit(TGuide guide) const;

    // Where a guide stands, in widget coordinates (x for the left and right
    // guides, y for the others).
    int GuidePosition(TGuide guide) const;
    // The guide within the pick tolerance of a widget point, the nearest one
    // when several are.
    TGuide GuideAt(const QPoint &point) const;

    TGuide FocusedGuide() const { return m_focused; }
    void SetFocusedGuide(TGuide guide);

    // Areas of the picture to outline (image pixels).
    void SetHintAreas(const QList<QRect> &areas);

    QSize sizeHint() const override;

signals:
    // A guide was moved by the mouse or the keyboard; `margin` is its new value.
    void GuideMoved(int guide, int margin);
    // The mouse let a dragged guide go.
    void GuideReleased();
    // The mouse moved or resized the fragment to `area` (image pixels).
    void AreaMoved(const QRect &area);
    // The mouse let the fragment go.
    void AreaReleased();
    // Ctrl + wheel: one step in (+1) or out (-1) around a widget point.
    void ZoomRequested(int steps, const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QRect PictureRect() const;
    // The margin a guide gets when it is moved to a widget coordinate.
    int MarginAt(TGuide guide, int position) const;
    void MoveGuide(TGuide guide, int margin);
    void DragArea(const QPoint &point);
    void UpdateCursor(const QPoint &point);
    void PaintGuide(QPainter &painter, TGuide guide) const;

    QImage m_image;
    QRect m_area; // empty: the whole picture
    bool m_areaEditable = false;
    Qt::Edges m_areaDrag; // what a fragment drag moves; none: no drag
    QPoint m_areaPress; // where the fragment drag began (widget pixels)
    QRect m_areaStart; // the fragment when its drag began
    int m_zoom = 1;
    std::array<int, 4> m_margins {};
    TGuide m_focused = LeftGuide;
    TGuide m_dragged = NoGuide;
    QList<QRect> m_hintAreas;
};
