#include "core/Errors.h"

#include <algorithm>
#include <limits>

std::optional<int> TryStrToInt(const QString &text)
{
    // Only plain decimal digits with an optional sign count as a number, and
    // only within the range of int. Skin files hold tens of thousands of
    // numbers, so the digits are read here, without a trimmed copy.
    const QStringView trimmed = QStringView(text).trimmed();
    qsizetype i = 0;
    if (trimmed.size() > 1 && (trimmed[0] == u'-' || trimmed[0] == u'+'))
        i = 1;
    if (i == trimmed.size())
        return std::nullopt;
    const bool negative = trimmed[0] == u'-';
    constexpr qint64 Beyond = qint64(std::numeric_limits<int>::max()) + 2;
    qint64 value = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Leading zeros may come in any number; the value stops growing
        // once it is out of range.
        value = std::min(value * 10 + (c - u'0'), Beyond);
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int StrToInt(const QString &text)
{
    const std::optional<int> value = TryStrToInt(text);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return *value;
}

int StrToIntDef(const QString &text, int fallback)
{
    return TryStrToInt(text).value_or(fallback);
}
