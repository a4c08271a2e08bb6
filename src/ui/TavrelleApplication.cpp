#include "ui/TavrelleApplication.h"

#include "core/Errors.h"
#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"

#include <QDebug>

TTavrelleApplication::TTavrelleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool TTavrelleApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AppExceptionFilter(std::current_exception());
        return false;
    }
}

namespace {

// True while an error box is up.
bool &ShowingError()
{
    static bool showing = false;
    return showing;
}

void ShowError(const QString &message)
{
    if (ShowingError()) {
        qWarning().noquote() << "Error while an error box is shown:" << message;
        return;
    }
    ShowingError() = true;
    try {
        QelDlg(QString::fromLatin1(ErrorBoxCaption), message, mtError);
    } catch (...) {
        qWarning("The error box itself failed");
    }
    ShowingError() = false;
}

} // namespace

void AppExceptionFilter(std::exception_ptr exception)
{
    if (!exception)
        return;
    try {
        std::rethrow_exception(exception);
    } catch (const EConvertError &) {
        // A text that is not a number: the field simply keeps its value.
    } catch (const EExternalException &) {
        // A platform failure: the operation has no effect.
    } catch (const std::exception &error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(MsgUnknownError);
    }
}
