#pragma once

#include "core/QelImage.h"

#include <QList>

// The button items of an object that has many, in order (element n is item n + 1).
using TQelButtonArray = QList<TQelButton *>;

// The picture of state 1 (Bitmap), 2 (BitmapHot) or 3 (BitmapDown) of a
// button item; a null image for any other number.
inline QImage StatePicture(const TQelButton *button, int picture)
{
    switch (picture) {
    case 1:
        return button->Bitmap();
    case 2:
        return button->BitmapHot();
    case 3:
        return button->BitmapDown();
    default:
        return QImage();
    }
}

// Replaces the picture of state 1, 2 or 3 and repaints the item.
inline void SetStatePicture(TQelButton *button, int picture, const QImage &image)
{
    switch (picture) {
    case 1:
        button->SetBitmap(image);
        break;
    case 2:
        button->SetBitmapHot(image);
        break;
    case 3:
        button->SetBitmapDown(image);
        break;
    default:
        break;
    }
}

// Stores an editor handler and hands it to the same event of every button,
// so that buttons added later and buttons that exist now behave alike.
template<typename Handler>
void ShareHandler(Handler &field, const TQelButtonArray &buttons, Handler TQelItem::*event,
                  const Handler &value)
{
    field = value;
    for (TQelButton *button : buttons)
        button->*event = value;
}
