#pragma once

#include "WizardState.h"

#include <QList>
#include <QObject>

class QGroupBox;
class QSpinBox;
class QWidget;
enum class TTipperLayout;

// The tooltip page's layout values: the paddings and indents, the avatar
// paddings and the opacity box. Each change of a box is a command on the
// tooltip skin's undo stack; RefreshFromSkin shows the skin's values again.
class TTipperLayoutPanel : public QObject
{
    Q_OBJECT
public:
    TTipperLayoutPanel(TWizardState &state, TSkinManagers &managers, QWidget *page);

    QGroupBox *IndentsGroup() const { return m_indents; }
    QGroupBox *AvatarGroup() const { return m_avatar; }
    // "sSpinEdit10", the opacity box, which the graphics group shows.
    QSpinBox *AlphaBox() const { return sSpinEdit10; }

    void RefreshFromSkin();

private:
    QSpinBox *Spin(QWidget *parent, const char *name, int maximum, int value, TTipperLayout field);
    void SpinChange(QSpinBox *spin);

    TWizardState &m_state;
    TSkinManagers &m_managers;
    QGroupBox *m_indents = nullptr;
    QGroupBox *m_avatar = nullptr;
    QSpinBox *sSpinEdit10 = nullptr;
    QList<QSpinBox *> m_spins;
    bool m_refreshing = false;
};
