/*
 * A message-box double that installs itself for its lifetime and restores the previous boxes
 * afterwards. Show and Ask both take the next queued answer, fall back to a default when the queue
 * is empty, and append a Call record. Calls, Last and Messages therefore report every box in the
 * order it appeared.
 */
#include "ScriptedMessageBoxes.h"

namespace testsupport {

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : m_previous(&MessageBoxes())
{
    SetMessageBoxes(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    SetMessageBoxes(m_previous);
}

void ScriptedMessageBoxes::Answer(int result)
{
    m_answers.enqueue(result);
}

// Answers are appended in list order, after any that are already queued.
void ScriptedMessageBoxes::Answer(const QList<int> &results)
{
    for (int result : results)
        m_answers.enqueue(result);
}

ScriptedMessageBoxes::Call ScriptedMessageBoxes::Last() const
{
    return m_calls.isEmpty() ? Call() : m_calls.last();
}

QStringList ScriptedMessageBoxes::Messages() const
{
    QStringList messages;
    for (const Call &call : m_calls)
        messages.append(call.Message);
    return messages;
}

// Clearing also drops unused answers, so the boxes that follow use their defaults again.
void ScriptedMessageBoxes::Clear()
{
    m_calls.clear();
    m_answers.clear();
}

int ScriptedMessageBoxes::NextAnswer(int fallback)
{
    return m_answers.isEmpty() ? fallback : m_answers.dequeue();
}

int ScriptedMessageBoxes::Show(const QString &caption, const QString &message, TMsgDlgType type)
{
    Call call;
    call.Caption = caption;
    call.Message = message;
    call.Type = type;
    // Show takes no buttons, so its record keeps Buttons at mbOK and Asked at false.
    call.Result = NextAnswer(mrOk);
    m_calls.append(call);
    return call.Result;
}

int ScriptedMessageBoxes::Ask(const QString &message,
                              TMsgDlgType type,
                              TMsgDlgButtons buttons,
                              const QStringList &captions)
{
    // Ask takes no caption, so the record's Caption stays empty.
    Call call;
    call.Asked = true;
    call.Message = message;
    call.Type = type;
    call.Buttons = buttons;
    call.Captions = captions;
    call.Result = NextAnswer(FirstButtonResult(buttons));
    m_calls.append(call);
    return call.Result;
}

} // namespace testsupport
