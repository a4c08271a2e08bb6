#pragma once

#include <QLabel>

// A label that reports clicks: the picture controls of the editor's windows
// (preview pictures, graphics slots, the About window's picture).
class TClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TClickLabel(QWidget *parent = nullptr);

    // Shows `image` scaled proportionally and centred in the label; a null
    // image empties the label.
    void SetPicture(const QImage &image);
    // The picture last given to SetPicture (null when empty).
    QImage Picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowScaled();

    QImage m_picture;
};
