#pragma once

#include "core/MessageBoxes.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace testsupport {

// Message boxes that answer from a script instead of a screen. Installed for
// its lifetime (the boxes installed before come back afterwards); records
// every call so that a test can check what the user would have seen.
//
//     testsupport::ScriptedMessageBoxes boxes;
//     boxes.Answer(mrNo);                  // the next box answers No
//     ... code under test ...
//     EXPECT_EQ(boxes.Calls().size(), 1);
//     EXPECT_EQ(boxes.Last().Message, "...");
class ScriptedMessageBoxes : public IMessageBoxes
{
public:
    struct Call
    {
        bool Asked = false; // MyMessageDialog (Ask) rather than QelDlg (Show)
        QString Caption; // empty for Ask
        QString Message;
        TMsgDlgType Type = mtInformation;
        TMsgDlgButtons Buttons = mbOK; // mbOK for Show
        QStringList Captions; // the button captions given to Ask
        int Result = mrNone; // what the box answered
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
    ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

    // Queues answers for the next boxes, in order. With the queue empty, a
    // box answers mrOk (Show) or the result of its first button (Ask).
    void Answer(int result);
    void Answer(const QList<int> &results);

    const QList<Call> &Calls() const { return m_calls; }
    // The last call; a default Call when there was none.
    Call Last() const;
    // The messages shown, in order.
    QStringList Messages() const;
    void Clear();

    int Show(const QString &caption, const QString &message, TMsgDlgType type) override;
    int Ask(const QString &message,
            TMsgDlgType type,
            TMsgDlgButtons buttons,
            const QStringList &captions) override;

private:
    int NextAnswer(int fallback);

    IMessageBoxes *m_previous;
    QQueue<int> m_answers;
    QList<Call> m_calls;
};

} // namespace testsupport
