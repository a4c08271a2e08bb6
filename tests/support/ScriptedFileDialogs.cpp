/*
 * Test doubles for the file dialogs and the browser. Each constructor installs its object in place
 * of the current one, and its destructor puts the previous one back, so nested instances must end
 * in reverse order of creation. File and colour dialogs answer from first-in, first-out queues and
 * record what they were shown.
 */
#include "ScriptedFileDialogs.h"

namespace testsupport {

ScriptedFileDialogs::ScriptedFileDialogs()
    : m_previous(&FileDialogs())
{
    SetFileDialogs(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    SetFileDialogs(m_previous);
}

void ScriptedFileDialogs::Answer(const QString &fileName)
{
    m_answers.enqueue(fileName);
}

QString ScriptedFileDialogs::GetOpenFileName(QWidget *,
                                             const QString &,
                                             const QString &filter,
                                             const QString &folder)
{
    // The filter and the folder are recorded even when the dialog is cancelled.
    m_filters << filter;
    m_folders << folder;
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

void ScriptedFileDialogs::AnswerColor(const QColor &colour)
{
    m_colors.enqueue(colour);
}

bool ScriptedFileDialogs::GetColor(QWidget *, QColor &colour)
{
    // Cancelled colour dialogs are counted too, and the colour argument is then left untouched.
    ++m_colorDialogs;
    if (m_colors.isEmpty())
        return false;
    colour = m_colors.dequeue();
    return true;
}

RecordingBrowser::RecordingBrowser()
    : m_previous(&Browser())
{
    SetBrowser(this);
}

RecordingBrowser::~RecordingBrowser()
{
    SetBrowser(m_previous);
}

bool RecordingBrowser::OpenUrl(const QString &address)
{
    // A refused address is still recorded.
    m_opened << address;
    return !m_refuse;
}

} // namespace testsupport
