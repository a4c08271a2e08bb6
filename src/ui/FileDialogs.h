#pragma once

#include <QString>

class QColor;
class QWidget;

// The file dialogs of the editor's windows. The editor shows the platform's
// dialogs; tests install answers in advance so that no dialog ever opens.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    // Full path of the chosen file, empty when the user cancelled. `filter`
    // is written as "Description|*.ext|Description|*.ext"; the dialog opens
    // in `folder` (empty: where the platform likes).
    virtual QString GetOpenFileName(QWidget *parent,
                                    const QString &caption,
                                    const QString &filter,
                                    const QString &folder = QString())
        = 0;
    // The colour dialog, starting at `colour`: true with the chosen colour
    // in `colour` when the user confirmed it, false (and `colour` unchanged)
    // when the user cancelled.
    virtual bool GetColor(QWidget *parent, QColor &colour);
};

// The installed dialogs (the platform's until something else is installed).
IFileDialogs &FileDialogs();
// Installs `dialogs` (not owned); nullptr restores the platform's dialogs.
void SetFileDialogs(IFileDialogs *dialogs);

// "Modern Skin File|*.msf|Tipper Skin File|*.tsf" ->
// "Modern Skin File (*.msf);;Tipper Skin File (*.tsf)".
QString FilterToQt(const QString &filter);
