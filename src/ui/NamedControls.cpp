/*
 * Creates a label or spin box owned by the given parent and sets its object name, so the control
 * can be found by that name later.
 */
#include "NamedControls.h"

#include <QLabel>
#include <QSpinBox>

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QSpinBox *NamedSpin(QWidget *parent, const QString &name, int maximum, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    spin->setValue(value);
    return spin;
}
