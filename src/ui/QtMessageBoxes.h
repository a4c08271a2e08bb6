#pragma once

#include "core/MessageBoxes.h"

class QMessageBox;

// The editor's message boxes on screen: a modal QMessageBox over the active
// window. Closing a box with its window's close button or with Escape gives
// mrCancel: the question was left unanswered.
class TQtMessageBoxes : public IMessageBoxes
{
public:
    // One OK button, the default button with the focus.
    int Show(const QString &caption, const QString &message, TMsgDlgType type) override;
    // The buttons in the button-kind order, relabelled in that order by
    // `captions` until they run out; the caption of the box is empty.
    int Ask(const QString &message,
            TMsgDlgType type,
            TMsgDlgButtons buttons,
            const QStringList &captions) override;

    // The object name of every box, for finding it from tests.
    static constexpr const char *BoxObjectName = "QelMessageBox";
};
