#include "SkinCheckPrompt.h"

#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "core/SkinIssue.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperSkinCheck.h"
#include "tooltip/TypperSkinManager.h"

#include <QDateTime>

namespace {

// A box holds this many findings; the rest are counted.
constexpr int ShownIssues = 15;

bool Confirm(const QList<TSkinIssue> &issues)
{
    if (issues.isEmpty())
        return true;
    QStringList lines { MsgCheckFoundBeforeSave };
    for (int i = 0; i < issues.size() && i < ShownIssues; ++i)
        lines << SkinIssueText(issues[i]);
    if (issues.size() > ShownIssues)
        lines << QStringLiteral("… (+%1)").arg(issues.size() - ShownIssues);
    return MyMessageDialog(lines.join(u'\n'), mtWarning, mbYes | mbNo, { MsgSaveAnyway, MsgCancel })
        == mrYes;
}

} // namespace

bool ConfirmModernSkinChecks(const TModernSkinManager &manager, bool creation)
{
    TModernCheckOptions options;
    options.ImageFolder = manager.QelWorkDir();
    options.BuiltinImage = manager.BuiltinImage();
    return Confirm(
        CheckModernSkin(manager.SkinFileLines(creation, QDateTime::currentDateTime()), options));
}

bool ConfirmTipperSkinChecks(const TTypperSkinManager &manager, const QString &fileName)
{
    return Confirm(CheckTipperSkin(manager.SkinFileLines(fileName), manager.QelWorkDir()));
}
