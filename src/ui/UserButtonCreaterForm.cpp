/*
 * Dialog that creates a user frame button on the contact-list skin. The user picks push or switch
 * and enters one or two commands. Create then builds a comma-separated descriptor line with
 * Descriptor and finds an uncovered spot with FreePlace. The line is pushed as one
 * TModernCreateObjectCommand on the skin's undo stack. Each time the dialog is shown, it centres
 * on the given window and resets its fields through FormShow.
 */
#include "UserButtonCreaterForm.h"

#include "NamedControls.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// A state with no graphic.
const QString EmptyState = QStringLiteral("StretchBoth,none.png,0,0,0,0,255");

// Returns `count` copies of EmptyState joined by commas; for example, States(3) gives three state
// groups in a row.
QString States(int count)
{
    return QStringList(count, EmptyState).join(QLatin1Char(','));
}

} // namespace

// A null parent makes this a separate top-level window. The flags ask for a title bar only.
TUserButtonCreaterForm::TUserButtonCreaterForm(TSkinManagers &managers, QWidget *centreOn)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_managers(managers)
    , m_centreOn(centreOn)
{
    setObjectName(QStringLiteral("UserButtonCreaterForm"));
    setWindowTitle(QStringLiteral("UserButton"));
    setFixedSize(232, 128);
    setModal(true);

    sComboBox1 = new QComboBox(this);
    sComboBox1->setObjectName(QStringLiteral("sComboBox1"));
    sComboBox1->addItems({ QStringLiteral("Button"), QStringLiteral("Switch Button") });
    sEdit1 = new QLineEdit(this);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit2 = new QLineEdit(this);
    sEdit2->setObjectName(QStringLiteral("sEdit2"));
    // This field starts disabled and is enabled only while "Switch Button" is selected.
    sEdit2->setEnabled(false);
    sSpeedButton1 = new QPushButton(QStringLiteral("Создать"), this);
    sSpeedButton1->setObjectName(QStringLiteral("sSpeedButton1"));
    sSpeedButton1->setDefault(true);
    sSpeedButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    sSpeedButton2->setObjectName(QStringLiteral("sSpeedButton2"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(
        NamedLabel(this, QStringLiteral("sLabel1"), QStringLiteral("Тип кнопки:")), 0, 0);
    grid->addWidget(sComboBox1, 0, 1);
    grid->addWidget(
        NamedLabel(this, QStringLiteral("sLabel2"), QStringLiteral("Команда #1:")), 1, 0);
    grid->addWidget(sEdit1, 1, 1);
    grid->addWidget(
        NamedLabel(this, QStringLiteral("sLabel3"), QStringLiteral("Команда #2:")), 2, 0);
    grid->addWidget(sEdit2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sSpeedButton1);
    buttons->addWidget(sSpeedButton2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The slot takes no arguments, so the signal's index argument is dropped.
    connect(sComboBox1,
            &QComboBox::currentIndexChanged,
            this,
            &TUserButtonCreaterForm::sComboBox1Change);
    connect(
        sSpeedButton1, &QPushButton::clicked, this, &TUserButtonCreaterForm::sSpeedButton1Click);
    connect(
        sSpeedButton2, &QPushButton::clicked, this, &TUserButtonCreaterForm::sSpeedButton2Click);
}

QString TUserButtonCreaterForm::Descriptor(bool isSwitch,
                                           const QString &command,
                                           const QString &statusCommand,
                                           const QRect &place)
{
    const QString head = QStringLiteral("$BTNUser:MButton,ID=User,");
    // Bound to the left and top edges: the numbers are the corners.
    const QString placement = place.isEmpty() ? QStringLiteral(",0,0,0,0,-----,0,0,,")
                                              : QStringLiteral(",%1,%2,%3,%4,-----,0,0,,")
                                                    .arg(place.x())
                                                    .arg(place.y())
                                                    .arg(place.x() + place.width())
                                                    .arg(place.y() + place.height());
    // A push button has one command and three empty states. A switch adds the status command and
    // "b1" after it, and has six states.
    if (!isSwitch)
        return head + QStringLiteral("sPush,") + command + placement + States(3);
    return head + QStringLiteral("sSwitch,") + command + u',' + statusCommand
        + QStringLiteral(",b1") + placement + States(6);
}

QRect TUserButtonCreaterForm::FreePlace(const TModernSkinManager &manager, QSize size)
{
    QList<QRect> taken;
    // Only visible buttons block a place; null entries are skipped.
    for (const TModernButtonsList *family : manager.Families()) {
        for (const TQelButton *button : family->Element()) {
            if (button && button->isVisible())
                taken << QRect(int(button->X()),
                               int(button->Y()),
                               button->PixelWidth(),
                               button->PixelHeight());
        }
    }
    const int width = TModernSkinManager::WindowWidth;
    const int height = TModernSkinManager::WindowHeight;
    // Clamping keeps `left` low enough for a button to fit, and keeps `right` at least one button
    // width past `left`, so each row tries at least one x.
    const int left = std::clamp(manager.LeftFreeSpace(), 0, width - size.width());
    const int right = std::clamp(width - manager.RightFreeSpace(), left + size.width(), width);
    // In the middle of the top margin when it is high enough, else just
    // below the window's top edge.
    const int first = std::max(0, (manager.TopFreeSpace() - size.height()) / 2);
    const int gap = 2;
    // Rows step down by the button height plus a 2-pixel gap (7, 25, 43, … in the example above),
    // and x moves one pixel at a time within each row.
    for (int y = first; y + size.height() <= height; y += size.height() + gap) {
        for (int x = left; x + size.width() <= right; ++x) {
            const QRect place(QPoint(x, y), size);
            const auto covers = [&](const QRect &r) { return r.intersects(place); };
            if (std::none_of(taken.cbegin(), taken.cend(), covers))
                return place;
        }
    }
    // When every candidate is covered, the first row's left place is returned anyway, even though
    // it may overlap a button.
    return QRect(QPoint(left, first), size);
}

void TUserButtonCreaterForm::showEvent(QShowEvent *event)
{
    // Centring uses the window that contains m_centreOn, not the widget itself. It is done before
    // the base showEvent.
    if (m_centreOn)
        move(m_centreOn->window()->geometry().center() - rect().center());
    // The fields are reset on every show, so a reopened dialog starts over at "Button" with empty
    // commands.
    FormShow();
    QDialog::showEvent(event);
}

void TUserButtonCreaterForm::FormShow()
{
    sComboBox1->setCurrentIndex(0);
    // The second field follows the type even when it was already "Button".
    sComboBox1Change();
    sEdit1->clear();
    sEdit2->clear();
    sEdit1->setFocus();
}

bool TUserButtonCreaterForm::IsSwitch() const
{
    // Index 1 is "Switch Button" in the order the items were added.
    return sComboBox1->currentIndex() == 1;
}

void TUserButtonCreaterForm::sComboBox1Change()
{
    sEdit2->setEnabled(IsSwitch());
}

void TUserButtonCreaterForm::sSpeedButton1Click()
{
    TModernSkinManager *manager = m_managers.Modern;
    const QString command = sEdit1->text();
    // A push button's status command is empty, so it passes the comma check and is unused by
    // Descriptor.
    const QString statusCommand = IsSwitch() ? sEdit2->text() : QString();
    // Missing input returns silently and leaves the dialog open.
    if (!manager || command.isEmpty() || (IsSwitch() && statusCommand.isEmpty()))
        return;
    // A comma would end the field early and shift every later one.
    if (command.contains(u',') || statusCommand.contains(u',')) {
        QelDlg(MsgError, MsgCommaRefused, mtError);
        return;
    }
    // The free place is computed at the moment of creation from the skin's current buttons. The
    // type name and the descriptor both follow IsSwitch.
    PushSkinCommand(
        manager->UndoStack(),
        new TModernCreateObjectCommand(
            *manager,
            eiUserButton,
            IsSwitch() ? QStringLiteral("SSWITCH") : QStringLiteral("SPUSH"),
            Descriptor(IsSwitch(), command, statusCommand, FreePlace(*manager, NewButtonSize))));
    // The dialog is accepted only after the command has been pushed.
    accept();
}

void TUserButtonCreaterForm::sSpeedButton2Click()
{
    reject();
}
