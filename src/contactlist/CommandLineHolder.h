#pragma once

#include "contactlist/Parametrs.h"
#include "core/QelImage.h"

#include <QPointer>
#include <QString>

// What the single-item skin objects share: their preview item, the command
// line kept as that item's tag text, and the mouse-down handler handed on to
// the item. The line last written is remembered as well, so the object still
// answers when its item has gone with the scene. TItem is TQelImage or
// TQelButton.
template<class TItem> class TCommandLineHolder
{
public:
    TCommandLineHolder(const TCommandLineHolder &) = delete;
    TCommandLineHolder &operator=(const TCommandLineHolder &) = delete;

    TItem *Element() const { return FElement; }
    void SetElement(TItem *Value) { FElement = Value; }

    TQelMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TQelMouseEvent &Value);

    // The command line: the tag text of the preview item, or the last line
    // written when the item is gone.
    QString CommandLine() const;
    // The index of the last part of the split command line.
    int GetParametrsCount() const;

protected:
    TCommandLineHolder() = default;
    ~TCommandLineHolder() = default;

    void SetCommandLine(const QString &line);
    // The command line split after "Get ", so that part 0 ends at its first comma.
    TVMStruct SplitLine() const;

    QPointer<TItem> FElement;

private:
    QString FCommandLine; // the line last written, kept for when the item is gone
    TQelMouseEvent FOnMouseDown;
};

extern template class TCommandLineHolder<TQelImage>;
extern template class TCommandLineHolder<TQelButton>;
