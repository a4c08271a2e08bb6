#pragma once

#include <QWidget>

class QLabel;

// The wizard's first page ("WelcomPage"): a greeting and what the two
// buttons of the bottom bar do.
class TWelcomePage : public QWidget
{
    Q_OBJECT
public:
    explicit TWelcomePage(QWidget *parent = nullptr);

private:
    QLabel *WelcomeLabel = nullptr;
    QLabel *MasterLabel = nullptr;
};
