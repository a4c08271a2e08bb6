#include "contactlist/ButtonBinding.h"

#include "core/Errors.h"

#include <array>

namespace {

struct TBindingCodes
{
    const char *Written;
    std::array<const char *, 2> Older; // other spellings read as the same type
};

// Indexed by binding type.
constexpr std::array<TBindingCodes, 6> BindingCodes{{
    {"----", {"L-L-", "LTLT"}},
    {"R-R-", {"RTRT", nullptr}},
    {"-B-B", {"LBLB", nullptr}},
    {"RBRB", {nullptr, nullptr}},
    {"C-C-", {"CTCT", nullptr}},
    {"CBCB", {nullptr, nullptr}},
}};

} // namespace

int BindingTypeOfCode(const QString &code)
{
    const QString upper = code.toUpper();
    for (int type = 0; type < int(BindingCodes.size()); ++type) {
        if (upper == QLatin1String(BindingCodes[type].Written))
            return type;
        for (const char *older : BindingCodes[type].Older) {
            if (older && upper == QLatin1String(older))
                return type;
        }
    }
    return 0;
}

QString WrittenBindingCode(int bindingType)
{
    if (bindingType < 0 || bindingType >= int(BindingCodes.size()))
        bindingType = 0;
    return QLatin1String(BindingCodes[bindingType].Written);
}

bool IsWrittenBindingCode(const QString &code)
{
    const QString upper = code.toUpper();
    for (const TBindingCodes &codes : BindingCodes) {
        if (upper == QLatin1String(codes.Written))
            return true;
    }
    return false;
}

QString AnchoredStart(QChar letter, int pos, int extent)
{
    switch (letter.toUpper().unicode()) {
    case u'R':
    case u'B':
        // Written as a minus sign before the distance to the far edge, so an
        // edge position keeps its "-0". Past the edge the distance would be
        // negative and "--n" unreadable: store the plain number instead.
        if (extent - pos >= 0)
            return u'-' + QString::number(extent - pos);
        return QString::number(pos - extent);
    case u'C':
        return QString::number(pos - extent / 2);
    default:
        return QString::number(pos);
    }
}

QString AnchoredEnd(QChar letter, int pos, int size, const QString &start)
{
    switch (letter.toUpper().unicode()) {
    case u'R':
    case u'C':
    case u'B':
        return QString::number(size + StrToInt(start));
    default:
        return QString::number(pos + size);
    }
}
