#pragma once

#include "core/QelItem.h"

#include <QRectF>

namespace testsupport {

// Where an item stands on its parent and how large it is.
inline QRectF ItemBounds(const TQelItem *item)
{
    return QRectF(item->X(), item->Y(), item->Width(), item->Height());
}

} // namespace testsupport
