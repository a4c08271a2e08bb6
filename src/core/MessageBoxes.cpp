/*
 * Sends every program message through one replaceable IMessageBoxes, and falls back to a stderr
 * printer that answers at once. QelDlg and MyMessageDialog first rewrite private folders to the
 * user's through the alias table that SetMessagePathAlias fills. Only then do they hand the text
 * over, so installed boxes and the printer alike show the user's folders. The ButtonResults table
 * fixes both the order of the buttons and what each returns, and ButtonsInOrder, ModalResultOf and
 * FirstButtonResult all read from it.
 */
#include "core/MessageBoxes.h"

#include "core/FileServices.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// One row of the button table: a button flag and the modal result that choosing it returns.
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

// A fresh stream on stderr is made for each call, and Qt::endl ends the line and flushes it, so
// each message appears at once.
void PrintLine(const QString &line)
{
    QTextStream err(stderr);
    err << line << Qt::endl;
}

// Without a screen every message goes to stderr and nobody is asked.
class TStderrMessageBoxes : public IMessageBoxes
{
public:
    // Only an error carries its caption ("Error!"): a warning or a notice
    // after which the work goes on never reads as a failure.
    int Show(const QString &caption, const QString &message, TMsgDlgType type) override
    {
        // The caption is joined to the message before line breaks become spaces, so an error still
        // prints as a single line.
        if (type == mtWarning)
            PrintLine(QStringLiteral("warning: ") + LineBreaksToSpaces(message));
        else if (type == mtError && !caption.isEmpty())
            PrintLine(LineBreaksToSpaces(caption + ": " + message));
        else
            PrintLine(LineBreaksToSpaces(message));
        return mrOk;
    }

    int Ask(const QString &message,
            TMsgDlgType,
            TMsgDlgButtons buttons,
            const QStringList &captions) override
    {
        // Only the first caption is shown, because captions relabel the buttons in order and the
        // printer picks the first one. With mbYes|mbNo and captions {"Replace","Skip"} it prints
        // "… [Replace]" and returns mrYes.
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

// Not owned. While it is null, MessageBoxes() hands out the stderr printer.
IMessageBoxes *InstalledBoxes = nullptr;

QHash<QString, QString> &PathAliases()
{
    static QHash<QString, QString> aliases;
    return aliases;
}

// Every private folder named in the text becomes the user's, the longest
// (most specific) first.
QString WithUserPaths(QString text)
{
    // Longest first puts a nested folder before its parent. With both "/w/" and "/w/skin/"
    // aliased, replacing "/w/" first would change the text so that the longer alias could no
    // longer match.
    QStringList folders = PathAliases().keys();
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.size() > b.size();
    });
    for (const QString &folder : folders) {
        const QString user = PathAliases().value(folder);
        // The native spelling is replaced first, then the spelling with forward slashes. Where the
        // two spellings are the same, the second replace finds nothing left to change.
        text.replace(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(user));
        text.replace(folder, user);
    }
    return text;
}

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
    // For example, mbCancel|mbOK: mbOK comes first in the table, so the result is mrOk (1).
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

void SetMessagePathAlias(const QString &privateFolder, const QString &userFolder)
{
    const QString key = IncludeTrailingPathDelimiter(QDir::cleanPath(privateFolder));
    if (privateFolder.isEmpty())
        return;
    if (userFolder.isEmpty())
        PathAliases().remove(key);
    else
        PathAliases().insert(key, IncludeTrailingPathDelimiter(QDir::cleanPath(userFolder)));
}

int QelDlg(const QString &caption, const QString &message, TMsgDlgType type)
{
    return MessageBoxes().Show(caption, WithUserPaths(message), type);
}

int MyMessageDialog(const QString &message,
                    TMsgDlgType type,
                    TMsgDlgButtons buttons,
                    const QStringList &captions)
{
    return MessageBoxes().Ask(WithUserPaths(message), type, buttons, captions);
}
