#pragma once

#include <QGraphicsScene>
#include <QImage>
#include <QGraphicsView>
#include <QPointer>

class QWidget;
class TQelItem;

// The preview scene. With a host widget it is shown in a frameless view
// without scroll bars that fills the host; without one it still renders to
// an image, which is how the command-line tool and the tests draw previews.
class TQELRender : public QGraphicsScene
{
    Q_OBJECT
public:
    // A scene of the host's size shown inside the host.
    explicit TQELRender(QWidget *host);
    // A scene of the given size with no window.
    TQELRender(int width, int height);
    ~TQELRender() override;

    int Width() const { return static_cast<int>(sceneRect().width()); }
    int Height() const { return static_cast<int>(sceneRect().height()); }
    void SetSize(int width, int height);

    QGraphicsView *View() const { return m_view; }

    // Adds an item with no parent at the top of the tree.
    void AddItem(TQelItem *item);
    // Deletes every item of the scene.
    void DeleteAllItems();

    // Draws the whole scene into a new image of the scene's size.
    QImage RenderToImage() const;

private:
    QPointer<QGraphicsView> m_view;
};
