#include "ui/QtMessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A message box that tells a close through its window's close button or
// Escape apart from a click on one of its buttons.
class TQelMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    bool ClosedByWindow() const { return m_closedByWindow; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A button's click ends the box without a close event, so this is
        // the window's close button (or a close request from the system).
        m_closedByWindow = true;
        QDialog::closeEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape leaves a question unanswered, as the close button does; the
        // toolkit would take it for "No", which some questions read as an
        // answer ("Exit" after a save).
        if (event->matches(QKeySequence::Cancel)) {
            m_closedByWindow = true;
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool m_closedByWindow = false;
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return QMessageBox::Yes;
    case mbNo:
        return QMessageBox::No;
    case mbOK:
        return QMessageBox::Ok;
    case mbCancel:
        return QMessageBox::Cancel;
    case mbAbort:
        return QMessageBox::Abort;
    case mbRetry:
        return QMessageBox::Retry;
    case mbIgnore:
        return QMessageBox::Ignore;
    case mbNoToAll:
        return QMessageBox::NoToAll;
    case mbYesToAll:
        return QMessageBox::YesToAll;
    case mbHelp:
        return QMessageBox::Help;
    case mbClose:
        return QMessageBox::Close;
    case mbAll:
        break;
    }
    return QMessageBox::NoButton; // "All" has no standard button
}

// The button that Enter chooses: OK, else Yes, else Retry, else the first.
TMsgDlgBtn DefaultButtonOf(const QList<TMsgDlgBtn> &buttons)
{
    for (TMsgDlgBtn preferred : { mbOK, mbYes, mbRetry }) {
        if (buttons.contains(preferred))
            return preferred;
    }
    return buttons.first();
}

// The text as the box shows it, with every word kept whole. The box wraps
// long lines, and the toolkit may break a line after a punctuation mark
// inside a word: a glyph "$$EventArea" after its first "$", a path after a
// "/", "Tool-Bar" after its hyphen. An invisible word joiner after such a
// mark leaves the box only the spaces to wrap at.
QString WordsKeptWhole(const QString &text)
{
    QString kept;
    kept.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        kept += c;
        if ((c.isPunct() || c.isSymbol()) && i + 1 < text.size() && !text[i + 1].isSpace())
            kept += QChar(0x2060);
    }
    return kept;
}

int RunBox(const QString &caption,
           const QString &message,
           TMsgDlgType type,
           TMsgDlgButtons buttons,
           const QStringList &captions)
{
    TQelMessageBox box(IconOf(type),
                       caption,
                       WordsKeptWhole(message),
                       QMessageBox::NoButton,
                       QApplication::activeWindow());
    box.setObjectName(QString::fromLatin1(TQtMessageBoxes::BoxObjectName));

    QList<TMsgDlgBtn> kinds = ButtonsInOrder(buttons);
    if (kinds.isEmpty())
        kinds.append(mbOK);
    QList<QPushButton *> created;
    for (TMsgDlgBtn kind : kinds) {
        const QMessageBox::StandardButton standard = StandardButtonOf(kind);
        created.append(standard != QMessageBox::NoButton
                           ? box.addButton(standard)
                           : box.addButton(QApplication::translate("QPlatformTheme", "All"),
                                           QMessageBox::YesRole));
    }
    for (qsizetype i = 0; i < created.size() && i < captions.size(); ++i)
        created[i]->setText(captions.at(i));
    box.setDefaultButton(created.at(kinds.indexOf(DefaultButtonOf(kinds))));

    box.exec();
    if (box.ClosedByWindow())
        return mrCancel;
    const qsizetype chosen = created.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen < 0 ? int(mrCancel) : ModalResultOf(kinds.at(chosen));
}

} // namespace

int TQtMessageBoxes::Show(const QString &caption, const QString &message, TMsgDlgType type)
{
    return RunBox(caption, message, type, mbOK, {});
}

int TQtMessageBoxes::Ask(const QString &message,
                         TMsgDlgType type,
                         TMsgDlgButtons buttons,
                         const QStringList &captions)
{
    return RunBox(QString(), message, type, buttons, captions);
}
