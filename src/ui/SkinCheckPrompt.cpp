/*
 * Runs the skin checks before a save and asks the user whether to save anyway when they find
 * anything. Each entry point builds the skin file's lines, hands them to its kind's checker, and
 * passes the findings to Confirm. Confirm lays out up to two blocks, objects left out and then the
 * check's findings, and returns true at once when both are empty, without a dialog.
 */
#include "SkinCheckPrompt.h"

#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/PicturelessObjects.h"
#include "core/MessageBoxes.h"
#include "core/SkinIssue.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperSkinCheck.h"
#include "tooltip/TypperSkinManager.h"

#include <QDateTime>

namespace {

// A box holds this many findings of each kind; the rest are counted.
constexpr int ShownIssues = 15;

// Appends a heading and its lines, at most ShownIssues of them.
void AppendBlock(QStringList &text, const QString &heading, const QStringList &lines)
{
    // An empty list adds no heading; a blank line separates it from an earlier block.
    if (lines.isEmpty())
        return;
    if (!text.isEmpty())
        text << QString();
    text << heading;
    for (int i = 0; i < lines.size() && i < ShownIssues; ++i)
        text << lines[i];
    // With 20 lines, 15 are shown and then "… (+5)".
    if (lines.size() > ShownIssues)
        text << QStringLiteral("… (+%1)").arg(lines.size() - ShownIssues);
}

bool Confirm(const QList<TSkinIssue> &issues, const QStringList &pictureless = {})
{
    QStringList issueLines;
    for (const TSkinIssue &issue : issues)
        issueLines << SkinIssueText(issue);
    QStringList text;
    AppendBlock(text, MsgPicturelessObjects, pictureless);
    AppendBlock(text, MsgCheckFoundBeforeSave, issueLines);
    if (text.isEmpty())
        return true;
    // Only Yes, labelled to save anyway, lets the save go on; any other answer returns false.
    return MyMessageDialog(text.join(u'\n'), mtWarning, mbYes | mbNo, { MsgSaveAnyway, MsgCancel })
        == mrYes;
}

// The objects (and object states) the save leaves out, one line each.
QStringList PicturelessLines(const TModernSkinManager &manager)
{
    QStringList lines;
    for (const TPicturelessObject &object : PicturelessObjects(manager)) {
        // A whole object gives its name and each listed state gives its own line, so one object
        // can add several lines.
        if (object.Whole())
            lines << object.Name;
        for (const int state : object.States)
            lines << MsgPicturelessState.arg(object.Name).arg(state);
    }
    return lines;
}

} // namespace

bool ConfirmModernSkinChecks(const TModernSkinManager &manager, bool creation)
{
    TModernCheckOptions options;
    // The checker is given the manager's work folder and built-in image for the image lookups.
    options.ImageFolder = manager.QelWorkDir();
    options.BuiltinImage = manager.BuiltinImage();
    // The lines come from SkinFileLines with the creation flag and the current time.
    return Confirm(
        CheckModernSkin(manager.SkinFileLines(creation, QDateTime::currentDateTime()), options),
        PicturelessLines(manager));
}

bool ConfirmTipperSkinChecks(const TTypperSkinManager &manager, const QString &fileName)
{
    // A tooltip skin has no block of objects left out, only the check's findings.
    return Confirm(CheckTipperSkin(manager.SkinFileLines(fileName), manager.QelWorkDir()));
}
