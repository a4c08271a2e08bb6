#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TClickLabel;

// The About window: the program's name and version, a credits page with a
// picture that opens the project's web page, and the change log.
class THelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    static QString Version() { return QStringLiteral("0.8.5 b2 Beta"); }
    // The change log shown on the second page, in the interface language.
    static QString ChangeLog();

    void FormShow();
    void sButton1Click();
    void sButton2Click();
    void sButton3Click();
    void Image1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildCreditsPage();
    QWidget *BuildChangeLogPage();
    QWidget *BuildSupportGroup();

    QLabel *sLabel1 = nullptr;
    QLabel *sLabel2 = nullptr;
    QLabel *sLabel6 = nullptr;
    QStackedWidget *sNotebook1 = nullptr;
    QPlainTextEdit *sMemo1 = nullptr;
    TClickLabel *Image1 = nullptr;
    QPushButton *sButton1 = nullptr;
    QPushButton *sButton2 = nullptr;
    QPushButton *sButton3 = nullptr;
};
