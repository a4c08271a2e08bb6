/*
 * Computes the order in which new-skin selectors are numbered. Each selector gets a TSortKey: type
 * and bucket numbers by first appearance, a flag for a missing literal ID, and counts of
 * conditions and wildcards. Sorting the keys gives the order. OrderSelectorsForWriting applies
 * that order to the strings.
 */
#include "contactlist/SelectorOrder.h"

#include "contactlist/PluginSelectors.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

struct TSortKey
{
    int Type = 0; // first appearance of the element type
    int WithoutID = 0; // 1 when the selector names no ID without wildcards
    int Bucket = 0; // first appearance of its type and ID
    int Conditions = 0; // more first
    int Wildcards = 0; // fewer first
    int Index = 0;

    bool operator<(const TSortKey &o) const
    {
        // Conditions is compared with the operands swapped, so more conditions sort first. Index
        // comes last, so ties keep the given order.
        return std::tie(Type, WithoutID, Bucket, o.Conditions, Wildcards, Index)
            < std::tie(o.Type, o.WithoutID, o.Bucket, Conditions, o.Wildcards, o.Index);
    }
};

} // namespace

QList<int> SelectorWritingOrder(const QStringList &selectors)
{
    static const int module = PluginName(u"Module");
    static const int id = PluginName(u"ID");
    QHash<QString, int> types;
    QHash<QString, int> buckets;
    std::vector<TSortKey> keys;
    keys.reserve(size_t(selectors.size()));
    for (int i = 0; i < selectors.size(); ++i) {
        const QString &value = selectors[i];
        const TPluginMask mask
            = TPluginMask::Parse(QStringView(value).mid(value.indexOf(u':') + 1));
        const TPluginCondition *type = mask.Find(module);
        const TPluginCondition *ident = mask.Find(id);
        const QString typeText = type ? type->Value : QString();
        // Only an "=" ID without wildcards forms its own bucket. Any other ID falls into the
        // type's empty-ID bucket and sorts after.
        const bool literalID = ident && !ident->NotEqual && !ident->Wildcard;
        const QString bucket = typeText + u'|' + (literalID ? ident->Value : QString());
        TSortKey key;
        // Keeps the existing number or assigns the next one. Types "Main", "CL", "Main" get 0, 1,
        // 0.
        key.Type = int(types.insert(typeText, types.value(typeText, int(types.size()))).value());
        key.WithoutID = literalID ? 0 : 1;
        key.Bucket
            = int(buckets.insert(bucket, buckets.value(bucket, int(buckets.size()))).value());
        key.Conditions = int(mask.Conditions().size());
        key.Wildcards = int(std::count_if(mask.Conditions().begin(),
                                          mask.Conditions().end(),
                                          [](const TPluginCondition &c) { return c.Wildcard; }));
        key.Index = i;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    QList<int> order;
    order.reserve(selectors.size());
    for (const TSortKey &key : keys)
        order << key.Index;
    return order;
}

QStringList OrderSelectorsForWriting(const QStringList &selectors)
{
    QStringList ordered;
    ordered.reserve(selectors.size());
    for (const int i : SelectorWritingOrder(selectors))
        ordered << selectors[i];
    return ordered;
}
