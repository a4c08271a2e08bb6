#include "core/MessageBoxes.h"

#include "core/TextCodec.h"

#include <QTextStream>
#include <cstdio>

namespace {

struct TButtonResult
{
    TMsgDlgBtn Button;
    int Result;
};

// In the button-kind order, which is the order in which a box creates them.
constexpr TButtonResult ButtonResults[] = {
    { mbYes, mrYes },           { mbNo, mrNo },       { mbOK, mrOk },
    { mbCancel, mrCancel },     { mbAbort, mrAbort }, { mbRetry, mrRetry },
    { mbIgnore, mrIgnore },     { mbAll, mrAll },     { mbNoToAll, mrNoToAll },
    { mbYesToAll, mrYesToAll }, { mbHelp, mrHelp },   { mbClose, mrClose },
};

void PrintLine(const QString &line)
{
    QTextStream err(stderr);
    err << line << Qt::endl;
}

// Without a screen every message goes to stderr and nobody is asked.
class TStderrMessageBoxes : public IMessageBoxes
{
public:
    int Show(const QString &caption, const QString &message, TMsgDlgType) override
    {
        PrintLine(caption.isEmpty() ? LineBreaksToSpaces(message)
                                    : LineBreaksToSpaces(caption + ": " + message));
        return mrOk;
    }

    int Ask(const QString &message,
            TMsgDlgType,
            TMsgDlgButtons buttons,
            const QStringList &captions) override
    {
        const QString answer = captions.isEmpty() ? QString() : " [" + captions.first() + "]";
        PrintLine(LineBreaksToSpaces(message) + answer);
        return FirstButtonResult(buttons);
    }
};

TStderrMessageBoxes &StderrMessageBoxes()
{
    static TStderrMessageBoxes printer;
    return printer;
}

IMessageBoxes *InstalledBoxes = nullptr;

} // namespace

QList<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons buttons)
{
    QList<TMsgDlgBtn> ordered;
    for (const TButtonResult &entry : ButtonResults) {
        if (buttons & entry.Button)
            ordered.append(entry.Button);
    }
    return ordered;
}

int ModalResultOf(TMsgDlgBtn button)
{
    for (const TButtonResult &entry : ButtonResults) {
        if (entry.Button == button)
            return entry.Result;
    }
    return mrNone;
}

int FirstButtonResult(TMsgDlgButtons buttons)
{
    const QList<TMsgDlgBtn> ordered = ButtonsInOrder(buttons);
    return ordered.isEmpty() ? int(mrOk) : ModalResultOf(ordered.first());
}

IMessageBoxes &MessageBoxes()
{
    return InstalledBoxes ? *InstalledBoxes : StderrMessageBoxes();
}

void SetMessageBoxes(IMessageBoxes *boxes)
{
    InstalledBoxes = boxes;
}

int QelDlg(const QString &caption, const QString &message, TMsgDlgType type)
{
    return MessageBoxes().Show(caption, message, type);
}

int MyMessageDialog(const QString &message,
                    TMsgDlgType type,
                    TMsgDlgButtons buttons,
                    const QStringList &captions)
{
    return MessageBoxes().Ask(message, type, buttons, captions);
}
