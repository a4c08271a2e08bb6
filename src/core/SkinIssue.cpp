/*
 * Turns problems in a skin file into numbered issues in the interface language: pictures the image
 * loader finds missing or cannot read, and lines a plug-in would misread.
 */
#include "core/SkinIssue.h"

#include "core/ImageLoader.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <algorithm>

namespace {

// The longest line, in bytes, that the plug-ins read whole.
constexpr int MaxLineBytes = 511;

} // namespace

QString SkinIssueText(const TSkinIssue &issue)
{
    return MsgCheckLine + QString::number(issue.Line) + QStringLiteral(": ") + issue.Text;
}

QSize CheckSkinImage(const QString &path, const QString &name, int line, QList<TSkinIssue> &issues)
{
    const TImageLoader::TResult result = TImageLoader::Read(path);
    switch (result.Problem) {
    case TImageLoader::NoProblem:
        return result.Image.size();
    case TImageLoader::Missing:
        issues << TSkinIssue { line, MsgCheckMissingImage + name };
        break;
    // Any loader problem other than a missing file counts as unreadable; the loader's detail
    // follows in brackets only when it is not empty.
    default:
        issues << TSkinIssue { line,
                               MsgCheckUnreadableImage + name
                                   + (result.Detail.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (") + result.Detail + u')') };
        break;
    }
    return QSize();
}

void CheckSkinLines(const QStringList &lines, QList<TSkinIssue> &issues)
{
    for (int i = 0; i < lines.size(); ++i) {
        // Length is counted in the bytes EncodeCp1251 makes of the line, not in characters: a line
        // that encodes to 512 bytes is reported, one of 511 is not.
        const qsizetype bytes = EncodeCp1251(lines[i]).size();
        if (bytes > MaxLineBytes)
            issues << TSkinIssue { i + 1, MsgCheckLongLine + QString::number(bytes) };
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(u'[') && !trimmed.contains(u']'))
            issues << TSkinIssue { i + 1, MsgCheckUnclosedSection };
    }
}
