#pragma once

#include "contactlist/Parametrs.h"

#include <QLatin1String>

// Where the fields of a frame button's command line sit once it is split
// after "Get " (see ModernButtonsList.h). Push and switch buttons differ by
// the two fields a switch has after its command, so everything from the
// position on is two parts further in a switch.
namespace ButtonFields {

constexpr int TypePart = 2;
constexpr int CommandPart = 3;
constexpr int StatusCommandPart = 4;

inline bool IsSwitch(const TVMStruct &parts)
{
    return UpperCaseIs(parts.Parametrs[TypePart], QLatin1String("SSWITCH"));
}

// X1; Y1, X2 and Y2 follow it.
inline int PositionPart(bool isSwitch)
{
    return isSwitch ? 6 : 4;
}

inline int BindingPart(bool isSwitch)
{
    return PositionPart(isSwitch) + 4;
}

inline int HintPart(bool isSwitch)
{
    return PositionPart(isSwitch) + 7;
}

inline int StateCount(bool isSwitch)
{
    return isSwitch ? 6 : 3;
}

// The matrix of state 1 to StateCount.
inline TParametrsTable StateMatrix(bool isSwitch, int state)
{
    return ParametrsTableFrom(PositionPart(isSwitch) + 8 + 7 * (state - 1));
}

} // namespace ButtonFields
