#pragma once

#include "core/SkinIssue.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the tooltip plug-in would misread in a *.tsf file, line by line: a
// colour text that is not three numbers with single spaces (the plug-in
// crashes on a colour without a space), an opacity above 100, an image or
// preview picture that is missing from the skin's folder or cannot be read.
QList<TSkinIssue> CheckTipperSkin(const QStringList &lines, const QString &skinFolder);
