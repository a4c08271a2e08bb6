#pragma once

#include "WizardState.h"

#include <QDialog>
#include <QRect>

class QComboBox;
class QLineEdit;
class QPushButton;
class TModernSkinManager;

// The user button creator ("UserButton"): adds a frame button of the user
// family that runs one host command (a push button) or two (a switch
// button). Create hands the button's descriptor line to the contact-list
// skin as one undoable command; the editor page then shows the new button in
// its tree and selects it.
class TUserButtonCreaterForm : public QDialog
{
    Q_OBJECT
public:
    // A window of its own (its controls keep their names apart from the main
    // window's), shown centred on `centreOn`'s window.
    explicit TUserButtonCreaterForm(TSkinManagers &managers, QWidget *centreOn = nullptr);

    // The descriptor line of a push button running `command`, or of a switch
    // button running `command` and `statusCommand`, placed at `place`
    // (bound to the left and top edges; an empty place writes 0,0,0,0).
    static QString Descriptor(bool isSwitch,
                              const QString &command,
                              const QString &statusCommand,
                              const QRect &place = QRect());
    // The size of a new user button: seen and clicked at once.
    static constexpr QSize NewButtonSize { 16, 16 };
    // Where a new button of `size` goes: the first place, from the left,
    // in the window's top area between the margins that no shown frame
    // button covers; further down when the top area is full.
    static QRect FreePlace(const TModernSkinManager &manager, QSize size);

    // Showing: "Button" selected, both command fields empty.
    void FormShow();
    // The button type's change: the second command is for switch buttons.
    void sComboBox1Change();
    // Create: needs the commands of the type; a command holding a comma is
    // refused with a message. The dialog stays open unless a button was made.
    void sSpeedButton1Click();
    // Cancel.
    void sSpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool IsSwitch() const;

    TSkinManagers &m_managers;
    QWidget *m_centreOn;
    QComboBox *sComboBox1 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QPushButton *sSpeedButton1 = nullptr;
    QPushButton *sSpeedButton2 = nullptr;
};
