#pragma once

#include "contactlist/Parametrs.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// `count` default state descriptors joined by commas.
inline QString DefaultStates(int count)
{
    return QStringList(count, DefaultDescriptor).join(u',');
}

// The command the row creator dialog passes for a contact-list row with these
// conditions: the type-and-ID, six default states, then the conditions.
inline QString RowElementCommand(const QString &conditions)
{
    return QStringLiteral("ClElement:Cl,") + DefaultStates(6) + u',' + conditions;
}

} // namespace testsupport
