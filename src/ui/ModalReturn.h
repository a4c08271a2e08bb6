#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the main window back the keyboard whenever a modal window (a dialog,
// a message box, a file dialog) closes and no other modal window is left:
// without that, after a box that opened without a parent or under a window
// manager that activates nothing, the main window stays inactive and its
// shortcuts (Ctrl+Z, Ctrl+Y) wait for a click.
class TModalReturn : public QObject
{
public:
    // Watches every window of the application on behalf of `mainWindow`
    // (whose child it becomes).
    explicit TModalReturn(QWidget *mainWindow);
    ~TModalReturn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Reactivate();

    QPointer<QWidget> m_mainWindow;
};
