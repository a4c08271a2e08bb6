#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

// A JSON value whose object members print in the order they were given, so
// that `info` prints its keys in a fixed, documented order (QJsonObject
// sorts them).
class TJson
{
public:
    TJson(const QString &text) : m_leaf(text) {}
    TJson(int number) : m_leaf(number) {}
    TJson(bool flag) : m_leaf(flag) {}

    static TJson Object(std::initializer_list<std::pair<QString, TJson>> members);
    static TJson Array(const QList<TJson> &items);

    // Compact text, one line.
    QByteArray ToText() const;

private:
    enum class Kind { Leaf, Object, Array };
    TJson() = default;

    Kind m_kind = Kind::Leaf;
    QJsonValue m_leaf;
    QList<std::pair<QString, TJson>> m_members;
    QList<TJson> m_items;
};
