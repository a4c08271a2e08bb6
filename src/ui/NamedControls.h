#pragma once

#include <QString>

class QLabel;
class QSpinBox;
class QWidget;

// Controls are found by their object names (translation, tests), so the
// editor's windows create them named.

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text);
// A spin box from 0 to `maximum` showing `value`.
QSpinBox *NamedSpin(QWidget *parent, const QString &name, int maximum, int value);
