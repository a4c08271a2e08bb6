#pragma once

#include <QApplication>

#include <exception>

// The editor's application object. An exception that escapes an event
// handler (a slot, a timer, a paint or mouse handler) is caught here and
// handed to AppExceptionFilter, so that no exception ever ends the program.
class TTavrelleApplication : public QApplication
{
    Q_OBJECT
public:
    TTavrelleApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Caption of the error box.
inline constexpr const char *ErrorBoxCaption = "Tavrelle";

// The application-wide exception filter: EConvertError (a text that is not a
// number) and EExternalException (a platform failure) are dropped silently;
// every other exception is shown with its message in an error box (one OK
// button) through MessageBoxes(). An exception raised while such a box is up
// is not shown again (a paint handler that keeps failing would otherwise open
// box after box); it is written to the debug log.
void AppExceptionFilter(std::exception_ptr exception);
