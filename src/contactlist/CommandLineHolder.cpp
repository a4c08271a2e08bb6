/*
 * The accessors use the preview item while it exists and otherwise fall back on the stored copies.
 * The setters write both, so the saved line matches the item's tag text. The explicit
 * instantiations at the end define the two classes that the header declares extern.
 */
#include "contactlist/CommandLineHolder.h"

template<class TItem> void TCommandLineHolder<TItem>::SetOnMouseDown(const TQelMouseEvent &Value)
{
    FOnMouseDown = Value;
    if (FElement)
        FElement->OnMouseDown = Value;
}

template<class TItem> QString TCommandLineHolder<TItem>::CommandLine() const
{
    // The item's tag text wins over the saved line whenever the item is still alive.
    return FElement ? FElement->TagString() : FCommandLine;
}

template<class TItem> int TCommandLineHolder<TItem>::GetParametrsCount() const
{
    return SplitLine().PCount;
}

template<class TItem> void TCommandLineHolder<TItem>::SetCommandLine(const QString &line)
{
    FCommandLine = line;
    if (FElement)
        FElement->SetTagString(line);
}

template<class TItem> TVMStruct TCommandLineHolder<TItem>::SplitLine() const
{
    return SplitCommand(QStringLiteral("Get ") + CommandLine());
}

template class TCommandLineHolder<TQelImage>;
template class TCommandLineHolder<TQelButton>;
