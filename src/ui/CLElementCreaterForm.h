#pragma once

#include "WizardState.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The contact-list row element creator ("CL Element"): a row element whose
// selector matches rows by type and by conditions on their properties. Each
// condition has an operator list ("Not used", "=", "^") and a value control
// that is enabled only while the operator is used; Odd and Avatar choose
// their value directly. The conditions of the right-hand column ("Old type
// parametrs:") do not apply to groups. Create hands the row's descriptor to
// the contact-list skin as one undoable command; the editor page then shows
// the new row in its tree and selects it. The dialog keeps its values
// between showings.
class TCLElementCreaterForm : public QDialog
{
    Q_OBJECT
public:
    // A window of its own (its controls keep their names apart from the main
    // window's), shown centred on `centreOn`'s window.
    explicit TCLElementCreaterForm(TSkinManagers &managers, QWidget *centreOn = nullptr);

    // Builds the descriptor from the controls into `result` and enables the
    // value controls of the conditions in use.
    void Parametrs(QString &result);
    // The change handler of every control and the show handler.
    void sComboBox1Change();
    void CancelButtonClick();
    // Create: a name, protocol or group value holding a comma is refused
    // with a message and the dialog stays open.
    void CreateButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One condition: its operator (or choice) list and its value control.
    struct TCondition
    {
        QComboBox *Operator;
        QWidget *Value; // nullptr for Odd and Avatar
        const char *Key; // "Indent", "Name", ...
    };

    QComboBox *OperatorBox(const char *name);
    QString ValueText(const TCondition &condition) const;
    // Appends "Key=value," or "Key^value," for a condition in use.
    void AppendCondition(QString &s, const TCondition &condition) const;
    bool IsGroupType() const;
    // The typed texts that the descriptor would carry.
    QStringList TypedValuesInUse() const;

    TSkinManagers &m_managers;
    QWidget *m_centreOn;
    QComboBox *sComboBox1 = nullptr; // type
    QComboBox *sComboBox2 = nullptr; // odd
    QComboBox *sComboBox8 = nullptr; // avatar
    QSpinBox *sSpinEdit1 = nullptr; // indent
    QSpinBox *sSpinEdit2 = nullptr; // index
    QLineEdit *sEdit1 = nullptr; // name
    QLineEdit *sEdit2 = nullptr; // protocol
    QLineEdit *sEdit3 = nullptr; // group
    QComboBox *sComboBox11 = nullptr; // status
    QComboBox *sComboBox12 = nullptr; // group position
    QList<TCondition> m_common; // indent, index, name
    QList<TCondition> m_oldType; // protocol, status, group, group position
    QPushButton *CancelButton = nullptr;
    QPushButton *CreateButton = nullptr;
};
