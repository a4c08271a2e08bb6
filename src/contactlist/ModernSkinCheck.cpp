#include "contactlist/ModernSkinCheck.h"

#include "contactlist/ModernSkinReader.h"
#include "contactlist/Parametrs.h"
#include "contactlist/PluginViewCheck.h"
#include "contactlist/SelectorConditions.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

struct TSelectorLine
{
    int Line = 0; // from 1
    int Number = 0;
    TParsedSelector Parsed;
};

bool OutsideByte(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok && (value < 0 || value > 255);
}

// The ID value of a selector when it names one without wildcards, else "".
QString LiteralID(const TParsedSelector &selector)
{
    for (const TSelectorCondition &condition : selector.Conditions)
        if (condition.Key.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
            && condition.Op == u'=' && !condition.Value.contains(u'*')
            && !condition.Value.contains(u'?'))
            return condition.Value;
    return QString();
}

// The distinct condition keys of a selector, lower case and sorted.
QStringList ConditionKeys(const TParsedSelector &selector)
{
    QStringList keys;
    for (const TSelectorCondition &condition : selector.Conditions)
        keys << condition.Key.toLower();
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

// The conditions as one text: selectors with the same one match alike.
QString Signature(const TParsedSelector &selector)
{
    QStringList conditions;
    for (const TSelectorCondition &condition : selector.Conditions)
        conditions << condition.Key.toLower() + condition.Op + condition.Value;
    conditions.sort();
    return selector.Type.toLower() + u'|' + conditions.join(u',');
}

// Whether every key of `some` is one of `all` (both sorted, without repeats).
bool KeysWithin(const QStringList &some, const QStringList &all)
{
    return std::includes(all.cbegin(), all.cend(), some.cbegin(), some.cend());
}

// Finds, for each selector, the earliest one before it (by number) that
// matches everything it matches: the plug-in then never uses it.
//
// An earlier selector can shadow a later one only when it has the same type,
// its condition keys are some of the later one's keys, and its literal ID (if
// any) is the later one's. Earlier selectors are kept once per distinct set
// of conditions, in buckets of type, literal ID and keys, so that a selector
// is compared with the few buckets of its own type and ID whose keys it has,
// never with every selector before it.
class TShadowIndex
{
public:
    // The earliest selector before that shadows `later`, or -1; then adds it.
    int Add(const TSelectorLine &later, int index)
    {
        const QStringList keys = ConditionKeys(later.Parsed);
        const QString type = later.Parsed.Type.toLower();
        const QString id = LiteralID(later.Parsed);
        int shadowing = -1;
        const auto consider = [&](const QList<Bucket> &buckets) {
            for (const Bucket &bucket : buckets) {
                if (!KeysWithin(bucket.Keys, keys))
                    continue;
                for (const Group &group : bucket.Groups)
                    if ((shadowing < 0 || group.First < shadowing)
                        && Shadows(group.Parsed, later.Parsed))
                        shadowing = group.First;
            }
        };
        const QHash<QString, QList<Bucket>> &byID = m_types[type];
        consider(byID.value(QString()));
        if (!id.isEmpty())
            consider(byID.value(id));

        const QString signature = Signature(later.Parsed);
        if (!m_signatures.contains(signature)) {
            m_signatures.insert(signature);
            QList<Bucket> &buckets = m_types[type][id];
            auto bucket = std::find_if(buckets.begin(), buckets.end(),
                                       [&](const Bucket &b) { return b.Keys == keys; });
            if (bucket == buckets.end())
                bucket = buckets.insert(buckets.end(), Bucket { keys, {} });
            bucket->Groups << Group { later.Parsed, index };
        }
        return shadowing;
    }

private:
    struct Group
    {
        TParsedSelector Parsed;
        int First; // the earliest selector with these conditions
    };
    struct Bucket
    {
        QStringList Keys;
        QList<Group> Groups;
    };

    QSet<QString> m_signatures;
    // lower-case type -> literal ID ("" for none) -> buckets by keys
    QHash<QString, QHash<QString, QList<Bucket>>> m_types;
};

void CheckShadowed(QList<TSelectorLine> selectors, QList<TSkinIssue> &issues)
{
    std::stable_sort(
        selectors.begin(), selectors.end(), [](const TSelectorLine &a, const TSelectorLine &b) {
            return a.Number < b.Number;
        });
    TShadowIndex index;
    for (int i = 0; i < selectors.size(); ++i) {
        const int j = index.Add(selectors[i], i);
        if (j < 0)
            continue;
        issues << TSkinIssue { selectors[i].Line,
                               MsgCheckShadowedSelector + u'@' + QString::number(selectors[j].Number)
                                   + QStringLiteral(" (") + MsgCheckLine
                                   + QString::number(selectors[j].Line) + u')' };
    }
}

// Looks up the skin's images once each.
class TImageChecks
{
public:
    explicit TImageChecks(const TModernCheckOptions &options)
        : m_folder(IncludeTrailingPathDelimiter(options.ImageFolder))
        , m_builtin(options.BuiltinImage)
    {
        if (!m_folder.isEmpty())
            for (const QString &entry : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
                m_files.insert(entry.toLower(), entry);
    }

    // The picture's size; invalid when it is missing, unreadable or a
    // built-in one with no picture given (then nothing is reported).
    QSize Check(const QString &name, int line, QList<TSkinIssue> &issues)
    {
        QString path;
        if (IsBuiltinImageName(name)) {
            if (m_builtin.isEmpty())
                return QSize();
            path = m_builtin;
        } else if (IsBareFileName(name) && m_files.contains(name.toLower())) {
            path = m_folder + m_files.value(name.toLower());
        } else {
            issues << TSkinIssue { line, MsgCheckMissingImage + name };
            return QSize();
        }
        const auto known = m_sizes.constFind(path);
        if (known != m_sizes.constEnd()) {
            // The same picture again: the same finding on this line.
            if (!known->first.isValid() && !known->second.isEmpty())
                issues << TSkinIssue { line, known->second };
            return known->first;
        }
        QList<TSkinIssue> found;
        const QSize size = CheckSkinImage(path, name, line, found);
        m_sizes.insert(path, { size, found.isEmpty() ? QString() : found.first().Text });
        issues += found;
        return size;
    }

private:
    QString m_folder;
    QString m_builtin;
    QHash<QString, QString> m_files; // lower-case name -> name
    QHash<QString, std::pair<QSize, QString>> m_sizes;
};

void CheckGlyph(const QString &glyph, int line, TImageChecks &images, QList<TSkinIssue> &issues)
{
    const TVMStruct parts = SplitCommand(QStringLiteral("get ") + glyph);
    const auto &p = parts.Parametrs;
    const QString kind = p[1].trimmed().toUpper();
    QList<int> byteFields;
    if (kind == QLatin1String("IMAGE") && parts.PCount >= 8) {
        images.Check(p[2].trimmed(), line, issues);
        byteFields = { 8 };
    } else if (kind == QLatin1String("FRAGMENT") && parts.PCount >= 12) {
        const QSize size = images.Check(p[2].trimmed(), line, issues);
        const QRect rect(p[3].toInt(), p[4].toInt(), p[5].toInt(), p[6].toInt());
        if (size.isValid() && !QRect(QPoint(0, 0), size).contains(rect))
            issues << TSkinIssue { line,
                                   MsgCheckFragmentOutside
                                       + QStringLiteral("%1,%2,%3,%4 (%5 x %6)")
                                             .arg(rect.x())
                                             .arg(rect.y())
                                             .arg(rect.width())
                                             .arg(rect.height())
                                             .arg(size.width())
                                             .arg(size.height()) };
        byteFields = { 12 };
    } else if (kind == QLatin1String("SOLID") && parts.PCount >= 5) {
        byteFields = { 2, 3, 4, 5 };
    }
    for (const int field : byteFields)
        if (OutsideByte(p[field]))
            issues << TSkinIssue { line, MsgCheckOutsideByte + p[field].trimmed() };
}

} // namespace

QList<TSkinIssue> CheckModernSkin(const QStringList &lines, const TModernCheckOptions &options)
{
    QList<TSkinIssue> issues;
    CheckSkinLines(lines, issues);

    QList<std::pair<int, QString>> glyphs; // line from 1, read form
    QSet<QString> defined; // lower-case glyph names
    QSet<QString> named; // glyph names selectors or texts name
    QList<TSelectorLine> selectors;
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = TModernSkinReader::TrimLine(lines[i]);
        if (line.startsWith(u'[') && line.contains(u']')) {
            section = line.mid(1, line.indexOf(u']') - 1).trimmed().toLower();
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const QString read = TModernSkinReader::NormalizeObjectLine(line);
        const int eq = read.indexOf(u'=');
        const QString key = eq < 0 ? read : read.left(eq);
        const QString value = read.mid(eq + 1);
        if (section == QLatin1String("clui") && options.ClientMargins
            && key.endsWith(QLatin1String("ClientMargin"), Qt::CaseInsensitive)
            && OutsideByte(value.mid(1)))
            issues << TSkinIssue { i + 1, MsgCheckOutsideByte + key + u'=' + value };
        if (line.startsWith(u'$')) {
            glyphs << std::pair { i + 1, read };
            defined.insert(key.toLower());
        } else if (line.startsWith(u'@')) {
            const TParsedSelector parsed = TParsedSelector::Parse(value);
            selectors << TSelectorLine { i + 1, TModernSkinReader::SelectorNumber(read), parsed };
            named.insert(parsed.Glyph.toLower());
        } else if (line.startsWith(u't') && value.startsWith(QLatin1String("s$"))) {
            // A text object draws over a glyph: that glyph is in use.
            named.insert(value.section(u',', 0, 0).mid(1).toLower());
        }
    }

    for (const TSelectorLine &selector : selectors)
        if (!defined.contains(selector.Parsed.Glyph.toLower()))
            issues << TSkinIssue { selector.Line,
                                   MsgCheckSelectorWithoutGlyph + selector.Parsed.Glyph };
    TImageChecks images(options);
    for (const auto &[line, glyph] : glyphs) {
        const QString key = glyph.left(glyph.indexOf(u'='));
        if (!named.contains(key.toLower()))
            issues << TSkinIssue { line, MsgCheckUnusedGlyph + key };
        CheckGlyph(glyph, line, images, issues);
    }
    CheckShadowed(selectors, issues);
    CheckPluginView(lines, issues);

    std::stable_sort(issues.begin(), issues.end(), [](const TSkinIssue &a, const TSkinIssue &b) {
        return a.Line < b.Line;
    });
    return issues;
}

QString ModernSkinResourceFolder(const QString &fileName, const QStringList &lines)
{
    TIniFile ini;
    ini.LoadFromText(lines.join(u'\n'));
    const QString folder = ini.ReadString(
        QStringLiteral("Skin_Description_Section"), QStringLiteral("SkinFolder"), QString());
    const QFileInfo file(fileName);
    const QString name = IsBareFileName(folder) ? folder : file.completeBaseName();
    return IncludeTrailingPathDelimiter(file.absolutePath()) + name + u'/';
}
