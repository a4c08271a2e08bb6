/*
 * Prints JSON with object members in insertion order. Object and Array build trees of TJson, and
 * ToText walks them recursively, printing each leaf and each key through QJsonDocument so that
 * strings get Qt's quoting and escaping.
 */
#include "cli/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Qt only prints whole documents; a one-element array carries a lone value.
QByteArray LeafText(const QJsonValue &value)
{
    // For the number 5 the array prints as "[5]", three bytes, and mid(1, 1) keeps "5"; a string a
    // gives ["a"], trimmed to "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

TJson TJson::Object(std::initializer_list<std::pair<QString, TJson>> members)
{
    TJson json;
    json.m_kind = Kind::Object;
    json.m_members = QList<std::pair<QString, TJson>>(members);
    return json;
}

TJson TJson::Array(const QList<TJson> &items)
{
    TJson json;
    json.m_kind = Kind::Array;
    json.m_items = items;
    return json;
}

QByteArray TJson::ToText() const
{
    QByteArray text;
    switch (m_kind) {
    case Kind::Leaf:
        return LeafText(m_leaf);
    case Kind::Object:
        text += '{';
        for (qsizetype i = 0; i < m_members.size(); ++i) {
            if (i > 0)
                text += ',';
            // Keys go through LeafText as well, so they are quoted and escaped like string values;
            // duplicate keys are all printed.
            text += LeafText(m_members[i].first) + ':' + m_members[i].second.ToText();
        }
        return text + '}';
    case Kind::Array:
        text += '[';
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                text += ',';
            text += m_items[i].ToText();
        }
        return text + ']';
    }
    return text;
}
