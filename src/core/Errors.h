#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

// The two failure kinds that the application-wide exception filter drops
// silently: a text that is not a number, and a failure of the platform
// (file, image or system call). Every other exception reaches the user.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

class EExternalException : public std::runtime_error
{
public:
    explicit EExternalException(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// A decimal 32-bit signed integer with an optional sign; blanks around the
// digits are allowed. Anything else raises EConvertError.
int StrToInt(const QString &text);

// The same, with a fallback instead of an exception.
int StrToIntDef(const QString &text, int fallback);

// The same, empty for a text that is not such a number: for callers that
// only ask, where an exception would be the slow road.
std::optional<int> TryStrToInt(const QString &text);
