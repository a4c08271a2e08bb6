/*
 * Parses selector values into a glyph, an element type and "=" or "^" conditions, and matches "*"
 * and "?" patterns. Shadows compares two parsed selectors condition by condition. A condition of
 * the earlier selector counts only when Follows finds a condition of the later one that implies
 * it.
 */
#include "contactlist/SelectorConditions.h"

TParsedSelector TParsedSelector::Parse(const QString &value)
{
    TParsedSelector parsed;
    const QStringList fields = value.split(u',');
    QString head = fields.first().trimmed();
    // Drops the "s" type letter of the value. A name starting with "$" is left alone.
    if (head.startsWith(u's', Qt::CaseInsensitive))
        head = head.mid(1);
    const int colon = head.indexOf(u':');
    parsed.Glyph = (colon < 0 ? head : head.left(colon)).trimmed();
    parsed.Type = colon < 0 ? QString() : head.mid(colon + 1).trimmed();
    for (int i = 1; i < fields.size(); ++i) {
        const QString text = fields[i].trimmed();
        const int eq = text.indexOf(u'=');
        const int ne = text.indexOf(u'^');
        // The first of "=" and "^" splits the field. "Indent^0" gives key Indent, operator ^,
        // value "0". "ID=a^b" splits at "=".
        const int op = eq < 0 ? ne : (ne < 0 ? eq : qMin(eq, ne));
        if (text.isEmpty())
            continue;
        if (op < 0) {
            // A field with no operator becomes an "=" condition whose key is the whole text and
            // whose value is empty.
            parsed.Conditions << TSelectorCondition { text, u'=', QString() };
            continue;
        }
        parsed.Conditions << TSelectorCondition { text.left(op).trimmed(),
                                                  text.at(op),
                                                  text.mid(op + 1).trimmed() };
    }
    return parsed;
}

bool WildcardMatch(QStringView pattern, QStringView text)
{
    // Iterative matching with one back-track point for the last "*".
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    // On a mismatch after a "*", the star takes one more character (mark) and matching restarts
    // after the star. Only the latest star is retried.
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "Row*" matches "Row".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

namespace {

bool HasWildcard(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

// Whether every object that meets `given` meets `wanted` too.
bool Follows(const TSelectorCondition &wanted, const TSelectorCondition &given)
{
    if (wanted.Key.compare(given.Key, Qt::CaseInsensitive) != 0)
        return false;
    // For example, wanted "Type=*Contact" follows from given "Type=MetaContact". Wanted "Indent^0"
    // follows from given "Indent=2", since "0" does not match "2".
    if (wanted.Op == given.Op && wanted.Value == given.Value)
        return true;
    if (HasWildcard(given.Value))
        return false; // a pattern says too little to conclude anything
    if (wanted.Op == u'=' && given.Op == u'=')
        return WildcardMatch(wanted.Value, given.Value);
    if (wanted.Op == u'^' && given.Op == u'=')
        return !WildcardMatch(wanted.Value, given.Value);
    return false;
}

} // namespace

bool Shadows(const TParsedSelector &earlier, const TParsedSelector &later)
{
    if (earlier.Type.compare(later.Type, Qt::CaseInsensitive) != 0)
        return false;
    // An earlier selector without conditions shadows every later one of the same type.
    for (const TSelectorCondition &wanted : earlier.Conditions) {
        bool follows = false;
        for (const TSelectorCondition &given : later.Conditions)
            if ((follows = Follows(wanted, given)))
                break;
        if (!follows)
            return false;
    }
    return true;
}
