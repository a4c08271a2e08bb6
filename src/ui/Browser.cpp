#include "Browser.h"

#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class TDesktopBrowser : public IBrowser
{
public:
    bool OpenUrl(const QString &address) override
    {
        return QDesktopServices::openUrl(QUrl(address));
    }
};

TDesktopBrowser g_desktopBrowser;
IBrowser *g_installed = nullptr;

} // namespace

IBrowser &Browser()
{
    return g_installed ? *g_installed : g_desktopBrowser;
}

void SetBrowser(IBrowser *browser)
{
    g_installed = browser;
}

QString SupportAddress()
{
    // The Miranda community forum is where users of skin editors for its
    // plug-ins ask for help and report faults.
    return QStringLiteral("https://forum.miranda-ng.org/");
}

QString ProjectAddress()
{
    return QStringLiteral("https://www.miranda-ng.org/");
}

void OpenAddress(const QString &address)
{
    if (!Browser().OpenUrl(address))
        QelDlg(MsgHelp, MsgNoBrowser + u'\n' + address, mtInformation);
}
