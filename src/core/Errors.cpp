#include "core/Errors.h"

std::optional<int> TryStrToInt(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Only plain decimal digits with an optional sign count as a number.
    bool digitsOnly = !trimmed.isEmpty();
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (i == 0 && (c == u'-' || c == u'+') && trimmed.size() > 1)
            continue;
        if (c < u'0' || c > u'9') {
            digitsOnly = false;
            break;
        }
    }
    const int value = digitsOnly ? trimmed.toInt(&ok, 10) : 0;
    if (!ok)
        return std::nullopt;
    return value;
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
