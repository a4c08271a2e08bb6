#pragma once

#include <QString>
#include <QStringList>

// The two looks of the editor's own windows. Both use Qt's Fusion style:
// "Standart QEL" is a light grey look, "Office 2007" a light blue one with
// darker blue frames and tabs.

// "Standart QEL", "Office 2007".
QStringList ThemeNames();
// The theme in force ("Standart QEL" until one is applied).
QString CurrentThemeName();
// Applies the theme to the whole application (every window, at once). An
// unknown name applies "Standart QEL". Returns the name applied.
QString ApplyTheme(const QString &name);
