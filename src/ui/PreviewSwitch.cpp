/*
 * Holds a bar with two exclusive toggles, Design and Miranda, plus a roster button, and places a
 * TMirandaPreview on the page over the design host. Turning a toggle on calls ShowMiranda, which
 * swaps the visibility of the Miranda view and the host and lays the view over the host's current
 * geometry. SkinChanged redraws the Miranda view from the modern skin manager only while that view
 * is not hidden. ChooseRoster loads a roster file into the view and then switches to it.
 */
#include "PreviewSwitch.h"

#include "FileDialogs.h"
#include "MirandaPreview.h"
#include "WizardState.h"
#include "contactlist/MirandaRoster.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton *SwitchButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TPreviewSwitch::TPreviewSwitch(TSkinManagers &managers, QWidget *desktop, QWidget *page)
    : QWidget(page)
    , m_managers(managers)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("PreviewSwitch"));
    m_design = SwitchButton(this, "PreviewDesignButton", QStringLiteral("Дизайн"));
    m_mirandaButton = SwitchButton(this, "PreviewMirandaButton", QStringLiteral("Miranda"));
    // The group makes the pair exclusive, so checking one button unchecks the other and emits
    // toggled(false) for it. The handlers below act only on true, so one switch calls ShowMiranda
    // once.
    auto *group = new QButtonGroup(this);
    group->addButton(m_design);
    group->addButton(m_mirandaButton);
    m_design->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addStretch();
    layout->addWidget(m_design);
    layout->addWidget(m_mirandaButton);
    auto *roster = new QToolButton(this);
    roster->setObjectName(QStringLiteral("PreviewRosterButton"));
    // An icon alone: the bar above the preview has no room for a third word.
    roster->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    roster->setToolTip(QStringLiteral("Показать свой список контактов (файл roster, см. README)"));
    roster->setAutoRaise(true);
    layout->addWidget(roster);
    connect(roster, &QAbstractButton::clicked, this, &TPreviewSwitch::ChooseRoster);

    // The view's parent is the page, not this bar, so it can take the design host's place. It
    // starts hidden, matching the checked Design button.
    m_miranda = new TMirandaPreview(page);
    m_miranda->setGeometry(desktop->geometry());
    m_miranda->hide();
    connect(m_design, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            ShowMiranda(false);
    });
    connect(m_mirandaButton, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            ShowMiranda(true);
    });
}

bool TPreviewSwitch::ShowsMiranda() const
{
    return m_miranda->isVisible();
}

// The buttons are set here so that a call from code also moves the switch. Their toggled handlers
// may call back with the same value, which only repeats the same steps.
void TPreviewSwitch::ShowMiranda(bool miranda)
{
    m_design->setChecked(!miranda);
    m_mirandaButton->setChecked(miranda);
    // The host's geometry is read on every switch, since the host may have moved or resized since
    // construction.
    m_miranda->setGeometry(m_desktop->geometry());
    m_miranda->setVisible(miranda);
    m_desktop->setVisible(!miranda);
    // While hidden, the view skipped every skin change, so it is raised above the host and redrawn
    // as soon as it appears.
    if (miranda) {
        m_miranda->raise();
        SkinChanged();
    }
}

void TPreviewSwitch::SkinChanged()
{
    // The design view draws itself; the Miranda view only while it is shown.
    if (m_managers.Modern && !m_miranda->isHidden())
        m_miranda->ShowSkin(*m_managers.Modern);
}

void TPreviewSwitch::ChooseRoster()
{
    // A roster is the user's own file: the first choice starts at home.
    const QString folder = m_rosterFolder.isEmpty() ? QDir::homePath() : m_rosterFolder;
    const QString file = FileDialogs().GetOpenFileName(
        this, MsgFilterRoster, MsgFilterRoster + QStringLiteral("|*.json"), folder);
    if (file.isEmpty())
        return;
    // The folder is remembered even when the file is then refused, so the next dialog opens there.
    m_rosterFolder = QFileInfo(file).absolutePath();
    TRoster roster;
    QString error;
    // On failure the message names the file and the reason, and the earlier roster and view stay
    // as they were.
    if (!TRoster::FromFile(file, roster, error)) {
        QelDlg(MsgError,
               MsgRosterRefused + u'\n' + QDir::toNativeSeparators(file) + QStringLiteral(": ")
                   + error,
               mtWarning);
        return;
    }
    // The roster stays for the rest of the session; the view shows it at once.
    m_miranda->Canvas()->View().SetRoster(roster);
    ShowMiranda(true);
}
