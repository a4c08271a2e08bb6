#pragma once

#include "ui/Browser.h"
#include "ui/FileDialogs.h"

#include <QColor>
#include <QQueue>
#include <QStringList>

namespace testsupport {

// File dialogs that answer from a script. Installed for their lifetime (the
// dialogs installed before come back afterwards).
//
//     testsupport::ScriptedFileDialogs dialogs;
//     dialogs.Answer("/tmp/skin.msf");   // the next dialog chooses this file
class ScriptedFileDialogs : public IFileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
    ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

    // Queues the file the next dialog returns; with the queue empty a dialog
    // is cancelled (returns an empty path).
    void Answer(const QString &fileName);
    // The filters of the dialogs shown, in order.
    const QStringList &Filters() const { return m_filters; }
    // The folders the dialogs shown opened in, in order.
    const QStringList &Folders() const { return m_folders; }
    // Queues the colour the next colour dialog confirms; with the queue
    // empty a colour dialog is cancelled.
    void AnswerColor(const QColor &colour);
    // How many colour dialogs were shown.
    int ColorDialogsShown() const { return m_colorDialogs; }

    QString GetOpenFileName(QWidget *parent,
                            const QString &caption,
                            const QString &filter,
                            const QString &folder) override;
    bool GetColor(QWidget *parent, QColor &colour) override;

private:
    IFileDialogs *m_previous;
    QQueue<QString> m_answers;
    QStringList m_filters;
    QStringList m_folders;
    QQueue<QColor> m_colors;
    int m_colorDialogs = 0;
};

// A browser that records the addresses it was asked to open.
class RecordingBrowser : public IBrowser
{
public:
    RecordingBrowser();
    ~RecordingBrowser() override;
    RecordingBrowser(const RecordingBrowser &) = delete;
    RecordingBrowser &operator=(const RecordingBrowser &) = delete;

    const QStringList &Opened() const { return m_opened; }
    // From now on every address is refused, as with no browser installed.
    void RefuseAll() { m_refuse = true; }
    bool OpenUrl(const QString &address) override;

private:
    IBrowser *m_previous;
    QStringList m_opened;
    bool m_refuse = false;
};

} // namespace testsupport
