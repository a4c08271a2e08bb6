/*
 * Walks a skin file's lines once and takes the current section from the last "[...]" header. It
 * checks the value of each key it knows: colour texts, font faces, the opacity and the picture
 * names. Each finding carries the skin file's 1-based line number and a message made of a
 * LangConsts text and the offending value.
 */
#include "tooltip/TipperSkinCheck.h"

#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/FontFamilies.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperColor.h"
#include "tooltip/TypperSkinManager.h"

namespace {

bool SameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool IsColorKey(const QString &section, const QString &key)
{
    return SameName(section, "Fonts")
        && (key.endsWith(QLatin1String("-color"), Qt::CaseInsensitive)
            || SameName(key, "Divider-color"));
}

bool IsImageKey(const QString &section, const QString &key)
{
    return ((SameName(section, "Background") || SameName(section, "Sidebar"))
            && SameName(key, "Image"))
        || (SameName(section, "About") && SameName(key, "Preview"));
}

} // namespace

QList<TSkinIssue> CheckTipperSkin(const QStringList &lines, const QString &skinFolder)
{
    QList<TSkinIssue> issues;
    const QString folder = IncludeTrailingPathDelimiter(skinFolder);
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'[') && line.contains(u']')) {
            // The section is the text between the first brackets, trimmed, so "[ Fonts ] ; x"
            // gives "Fonts". Keys before any header have an empty section and match no check.
            section = line.mid(1, line.indexOf(u']') - 1).trimmed();
            continue;
        }
        const int eq = line.indexOf(u'=');
        // Comment lines and lines without "=" carry no value and are skipped.
        if (line.startsWith(u';') || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (IsColorKey(section, key)) {
            try {
                ColorTextToColor(value);
            } catch (const EConvertError &) {
                issues << TSkinIssue { i + 1, MsgCheckBadColour + key + u'=' + value };
            }
        } else if (SameName(section, "Fonts")
                   && key.endsWith(QLatin1String("-face"), Qt::CaseInsensitive)
                   && HasFoundrySuffix(value)) {
            issues << TSkinIssue { i + 1, MsgCheckFontFoundry + value };
        } else if (SameName(section, "Appearance") && SameName(key, "Opacity")) {
            bool ok = false;
            // A text that is not a whole number sets ok to false and is not reported.
            if (value.toInt(&ok) > 100 && ok)
                issues << TSkinIssue { i + 1, MsgCheckOpacityAbove100 + value };
        } else if (IsImageKey(section, key) && !value.isEmpty()) {
            const QString relative = TTypperSkinManager::SkinRelativePath(value);
            // An empty result means SkinRelativePath turned the name down, for example a name
            // leading out of the skin folder. It is reported as a missing image, like a file that
            // is absent.
            if (relative.isEmpty())
                issues << TSkinIssue { i + 1, MsgCheckMissingImage + value };
            else
                CheckSkinImage(folder + relative, value, i + 1, issues);
        }
    }
    return issues;
}
