#include "ModalReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

TModalReturn::TModalReturn(QWidget *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

TModalReturn::~TModalReturn()
{
    qApp->removeEventFilter(this);
}

bool TModalReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto *window = static_cast<QWidget *>(watched);
        // The box is still the modal window while it hides: the main window
        // is activated once it is gone.
        if (window != m_mainWindow && window->isWindow() && window->isModal())
            QMetaObject::invokeMethod(this, &TModalReturn::Reactivate, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TModalReturn::Reactivate()
{
    // A box over a dialog gives the keyboard back to that dialog; a hidden
    // main window (the preview editor in front of it) is left alone.
    if (!m_mainWindow || !m_mainWindow->isVisible() || QApplication::activeModalWidget())
        return;
    if (QApplication::activeWindow() == m_mainWindow)
        return;
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}
