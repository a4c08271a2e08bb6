#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Message-box kinds, buttons and results of the design.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800,
};
using TMsgDlgButtons = int; // a set of TMsgDlgBtn flags

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                    mrYes = 6, mrNo = 7, mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13,
                    mrYesToAll = 14 };

// Every message the program shows goes through one of these. The editor
// installs boxes on screen; the command-line tool prints messages on stderr;
// tests install a scripted answerer so that nothing ever blocks.
class IMessageBoxes
{
public:
    virtual ~IMessageBoxes() = default;
    // A box with one OK button.
    virtual int Show(const QString &caption, const QString &message, TMsgDlgType type) = 0;
    // A box with the given buttons (in the button-kind order), relabelled in
    // that order by `captions` until they run out.
    virtual int Ask(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons,
                    const QStringList &captions) = 0;
};

// The buttons of a set in the button-kind order (the order of TMsgDlgBtn).
QList<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons buttons);
// The result a button gives when it is chosen (mbYes -> mrYes, ...).
int ModalResultOf(TMsgDlgBtn button);
// The result of the first button of a set in the button-kind order; mrOk
// for an empty set (a box without buttons shows OK).
int FirstButtonResult(TMsgDlgButtons buttons);

// The installed message boxes. Until one is installed, a printer that writes
// each message as one line on stderr ("caption: message", line breaks made
// spaces) and answers Show with mrOk and Ask with FirstButtonResult, so that
// the command-line tool never waits for an answer.
IMessageBoxes &MessageBoxes();
// Installs `boxes` (not owned); nullptr restores the stderr printer.
void SetMessageBoxes(IMessageBoxes *boxes);

// A folder of private working copies that messages name by the user's own
// folder instead: a picture copied from "Skin/" into the work folder is
// reported as "Skin/pic.png", the file the user knows and can mend. Set
// again for the same private folder, the alias changes; an empty user folder
// removes it.
void SetMessagePathAlias(const QString &privateFolder, const QString &userFolder);

// One OK button; returns the box's result.
int QelDlg(const QString &caption, const QString &message, TMsgDlgType type);
// Two or more relabelled buttons; returns the result of the chosen one.
int MyMessageDialog(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons,
                    const QStringList &captions);
