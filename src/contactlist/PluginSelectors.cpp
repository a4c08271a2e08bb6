/*
 * Turns condition names into small integers shared by the whole program, parses selector mask text
 * into ordered conditions, writes masks back as text, and decides whether a mask meets a request.
 * Name numbers come from one process-wide table behind a mutex; numbers are never removed, so an
 * id stays valid for the program's life. A selector list collects "@N" lines by key, replacing a
 * repeated key in place. Sort then orders the selectors by number, so Find returns the first one
 * whose mask matches. Every Add must come before Sort, because Sort clears the key index.
 */
#include "contactlist/PluginSelectors.h"

#include "contactlist/SelectorConditions.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <algorithm>

namespace {

// Condition names seen so far, each under one number. Matching a few hundred
// selectors against every row is then a matter of integer comparisons.
class TNameTable
{
public:
    // Returns the known number or appends the name, so numbers are dense indexes into m_names:
    // "Module" first gives 0, "ID" next gives 1, and "Module" again gives 0.
    int Id(QStringView name)
    {
        const QMutexLocker lock(&m_mutex);
        const QString key = name.toString();
        const auto found = m_ids.constFind(key);
        if (found != m_ids.constEnd())
            return *found;
        m_names << key;
        m_ids.insert(key, int(m_names.size() - 1));
        return int(m_names.size() - 1);
    }

    // A number never handed out, whether negative or past the end, gives an empty string instead
    // of failing.
    QString Text(int id)
    {
        const QMutexLocker lock(&m_mutex);
        return id >= 0 && id < m_names.size() ? m_names.at(id) : QString();
    }

private:
    QMutex m_mutex;
    QHash<QString, int> m_ids;
    QStringList m_names;
};

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe, so masks parsed while other files' statics are being built still find the table.
TNameTable &Names()
{
    static TNameTable table;
    return table;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs are dropped, unlike QString::trimmed, which also removes newlines and other
// whitespace: "  ID\t" becomes "ID".
QStringView TrimBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Decided once at parse time, so Accepts does not scan the value for every request.
bool HasWildcard(QStringView value)
{
    return value.contains(u'*') || value.contains(u'?');
}

// A function, not a constant: other files' static objects may parse masks first.
int ModuleName()
{
    static const int id = PluginName(u"Module");
    return id;
}

} // namespace

int PluginName(QStringView name)
{
    return Names().Id(name);
}

QString PluginNameText(int name)
{
    return Names().Text(name);
}

// Example: "CL, Type ^ *Contact," gives Module=CL, then Type with NotEqual and Wildcard set and
// value "*Contact". The trailing comma leaves start equal to the size, so the loop ends without
// adding anything. An empty text gives no conditions, and an empty piece between two commas
// becomes Module with an empty value.
TPluginMask TPluginMask::Parse(QStringView text)
{
    TPluginMask mask;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u',', start);
        if (end < 0)
            end = text.size();
        const QStringView part = text.mid(start, end - start);
        start = end + 1;
        qsizetype op = 0;
        // Only the first "=" or "^" splits the piece, so "A=b=c" has the name A and the value
        // "b=c".
        while (op < part.size() && part[op] != u'=' && part[op] != u'^')
            ++op;
        TPluginCondition condition;
        if (op == part.size()) {
            // An unnamed value is the module: "CL" means "Module=CL".
            condition.Name = ModuleName();
            condition.Value = TrimBlanks(part).toString();
        } else {
            condition.Name = PluginName(TrimBlanks(part.left(op)));
            condition.NotEqual = part[op] == u'^';
            condition.Value = TrimBlanks(part.mid(op + 1)).toString();
        }
        condition.Wildcard = HasWildcard(condition.Value);
        mask.m_conditions << condition;
    }
    return mask;
}

void TPluginMask::Add(QStringView name, const QString &value)
{
    Add(PluginName(name), value);
}

void TPluginMask::Add(int name, const QString &value)
{
    // Conditions added here never have NotEqual or Wildcard set, so a "*" in their value is
    // compared as plain text.
    m_conditions << TPluginCondition { name, value, false, false };
}

// A linear scan, so when a name appears twice the first one wins and MatchMask never sees the
// later one.
const TPluginCondition *TPluginMask::Find(int name) const
{
    for (const TPluginCondition &condition : m_conditions)
        if (condition.Name == name)
            return &condition;
    return nullptr;
}

QString TPluginMask::Value(QStringView name) const
{
    const TPluginCondition *condition = Find(PluginName(name));
    return condition ? condition->Value : QString();
}

// Only the first condition with that name changes, and it keeps its NotEqual and Wildcard flags
// even when the new value would read differently.
void TPluginMask::Set(QStringView name, const QString &value)
{
    const int id = PluginName(name);
    for (TPluginCondition &condition : m_conditions)
        if (condition.Name == id) {
            condition.Value = value;
            return;
        }
    Add(id, value);
}

QString TPluginMask::Text() const
{
    QStringList parts;
    for (const TPluginCondition &condition : m_conditions) {
        // Only a plain Module condition loses its name; "Module^X" is written in full. Wildcard is
        // not written, because Parse works it out again from the value.
        if (condition.Name == ModuleName() && !condition.NotEqual)
            parts << condition.Value;
        else
            parts << PluginNameText(condition.Name) + (condition.NotEqual ? u'^' : u'=')
                    + condition.Value;
    }
    return parts.join(u',');
}

bool TPluginCondition::Accepts(const QString &value) const
{
    return Wildcard ? WildcardMatch(Value, value) : Value == value;
}

// Walks the mask's conditions in order and looks each one up by name in the request. If a name is
// missing, the result depends on the condition. A wildcard condition marks UndefinedRead and
// fails. A plain "=" condition fails. A "^" condition matches and ends the walk at once. A mask
// with no conditions matches any request. Example: the mask "Type^Group" against a request with
// Type=Contact does not accept the value, NotEqual is true, the two differ, and the mask matches.
TMaskMatch MatchMask(const TPluginMask &mask, const TPluginMask &request)
{
    TMaskMatch result;
    for (const TPluginCondition &wanted : mask.Conditions()) {
        const TPluginCondition *given = request.Find(wanted.Name);
        if (!given) {
            if (wanted.Wildcard) {
                result.UndefinedRead = true;
                return result;
            }
            if (!wanted.NotEqual)
                return result;
            // The plug-in's loop stops on the failed search and counts the
            // selector as matched, whatever conditions follow.
            result.SkippedRest = true;
            result.Matched = true;
            return result;
        }
        // Equal means the test failed: an "=" condition that did not accept the value (false,
        // false), or a "^" condition that did (true, true).
        if (wanted.Accepts(given->Value) == wanted.NotEqual)
            return result;
    }
    result.Matched = true;
    return result;
}

// Skips only spaces and tabs, reads one sign, then reads digits. Traces: "12abc" gives 12, "x"
// gives 0, "-2147483648" gives INT_MIN, "99999999999" gives INT_MAX.
int PluginAtoI(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
        // The cap at INT_MAX+1 keeps a long run of digits from overflowing qint64, and it still
        // lets a negative value reach exactly INT_MIN.
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(INT_MAX) + 1);
        ++i;
    }
    return int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
}

int TPluginSelectorList::NumberOf(QStringView key)
{
    // Drops a single leading "@": "@05" gives 5, "@x" gives 0.
    return PluginAtoI(key.startsWith(u'@') ? key.mid(1) : key);
}

// The value is split at its first colon, so the object name never holds a colon but the mask may:
// "$$Window:CL,ID=Row" gives Object "$$Window" and mask "CL,ID=Row". A repeated key keeps its
// first slot but takes the later line's contents and line number.
bool TPluginSelectorList::Add(const QString &key, const QString &value, int line)
{
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return false;
    TPluginSelector selector;
    selector.Key = key;
    selector.Number = NumberOf(key);
    selector.Object = value.left(colon);
    selector.MaskText = value.mid(colon + 1);
    selector.Mask = TPluginMask::Parse(selector.MaskText);
    selector.Line = line;
    // A later line of the same key replaces the earlier one (one setting).
    const auto known = m_byKey.constFind(key);
    if (known != m_byKey.constEnd()) {
        m_selectors[*known] = selector;
        return true;
    }
    m_byKey.insert(key, int(m_selectors.size()));
    m_selectors << selector;
    return true;
}

void TPluginSelectorList::Sort()
{
    // Indexes stop being valid once the selectors move, so the key index is cleared; a repeated
    // key added after this is appended as a new selector. The stable sort keeps equal numbers in
    // the order their keys first appeared.
    m_byKey.clear();
    std::stable_sort(
        m_selectors.begin(),
        m_selectors.end(),
        [](const TPluginSelector &a, const TPluginSelector &b) { return a.Number < b.Number; });
}

int TPluginSelectorList::Find(const TPluginMask &request) const
{
    // The first match in list order wins, so the plug-in's order holds only after Sort has run.
    for (int i = 0; i < m_selectors.size(); ++i)
        if (MatchMask(m_selectors[i].Mask, request).Matched)
            return i;
    return -1;
}
