#pragma once

#include <QLabel>

// A one-line label whose text takes a smaller type when it is wider than the
// label, down to a readable least size, and only then ends in "…". The whole
// text stays in text() for the hint and for whoever reads the label.
class TFitLabel : public QLabel
{
public:
    explicit TFitLabel(QWidget *parent = nullptr);

    // The type the text is drawn in at the label's present width.
    QFont FittedFont() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
