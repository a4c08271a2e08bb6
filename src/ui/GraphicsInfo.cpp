/*
 * Turns an object state's file name, solid-colour flag, stretch method and fragment rectangle into
 * user-facing texts, using the interface language's message constants.
 */
#include "GraphicsInfo.h"

#include "contactlist/Parametrs.h"
#include "core/StrechProcessor.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"

QString GraphTypeText(const TParametrs &p)
{
    const bool noFile = p.FileName == NoImageFile;
    if (noFile && !p.ColorSolid && p.StrethMethod == QLatin1String("StretchBoth"))
        return MsgGraphNone;
    if (p.ColorSolid && p.StrethMethod == QLatin1String("Solid"))
        return MsgGraphSolidColor;
    // Any other mix of a missing file, a colour or the Solid method matches none of the kinds, so
    // the text is empty.
    if (noFile || p.ColorSolid || p.StrethMethod == QLatin1String("Solid"))
        return QString();
    const QString kind = IsBuiltinImageName(p.FileName) ? MsgGraphBuiltin : MsgGraphImage;
    return p.Fragment ? kind + u' ' + FragmentText(p) : kind;
}

QString FragmentText(const TParametrs &p)
{
    if (!p.Fragment || p.ColorSolid)
        return QString();
    return MsgGraphFragment.arg(p.FragmentX).arg(p.FragmentY).arg(p.FragmentW).arg(p.FragmentH);
}

QString MethodText(const QString &method)
{
    const int index = TQELRealTimeStrechProcessor::MethodNames(QEL_Modern).indexOf(method);
    // An unknown method gives index -1 and is shown as written.
    return index < 0 ? method : LangTextOrUntagged(ModernStretchMethodKeys().value(index));
}
