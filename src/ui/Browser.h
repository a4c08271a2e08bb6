#pragma once

#include <QString>

// Opens web addresses in the user's default browser. Tests install a
// recorder so that no browser starts.
class IBrowser
{
public:
    virtual ~IBrowser() = default;
    // True when the address was handed to the browser.
    virtual bool OpenUrl(const QString &address) = 0;
};

// The installed opener (the desktop's default browser until something else
// is installed).
IBrowser &Browser();
// Installs `browser` (not owned); nullptr restores the desktop's browser.
void SetBrowser(IBrowser *browser);

// The support forum topic that the bug-report button opens.
QString SupportAddress();
// The project's web page that the About window's picture opens.
QString ProjectAddress();

// Opens `address` in the browser; when no browser takes it, a message shows
// the address so that the user can copy it.
void OpenAddress(const QString &address);
