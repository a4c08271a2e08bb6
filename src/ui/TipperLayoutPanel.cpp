#include "TipperLayoutPanel.h"

#include "NamedControls.h"

#include "tooltip/TipperSkinCommands.h"
#include "tooltip/TypperSkinManager.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {

const char *const FieldProperty = "TipperLayout";

} // namespace

TTipperLayoutPanel::TTipperLayoutPanel(TWizardState &state, TSkinManagers &managers, QWidget *page)
    : QObject(page)
    , m_state(state)
    , m_managers(managers)
{
    using L = TTipperLayout;
    m_indents = new QGroupBox(QStringLiteral("Отступы"), page);
    m_indents->setObjectName(QStringLiteral("TipperLabelsSettings"));
    auto row = [](QFormLayout *form, const char *labelName, const char *caption, QSpinBox *spin) {
        form->addRow(
            NamedLabel(form->parentWidget(), QLatin1String(labelName), QString::fromUtf8(caption)),
            spin);
    };
    auto *indents = new QFormLayout(m_indents);
    row(indents,
        "TipperGeneralPaddingLabel",
        "Общий:",
        Spin(m_indents, "sSpinEdit2", 300, 0, L::GeneralPadding));
    row(indents,
        "TipperTitleIndentLabel",
        "Загаловков:",
        Spin(m_indents, "sSpinEdit3", 300, 0, L::TitleIndent));
    row(indents,
        "TipperTextIndentLabel",
        "Меток:",
        Spin(m_indents, "sSpinEdit4", 300, 0, L::TextIndent));
    row(indents,
        "TipperValueIndentLabel",
        "Значений меток:",
        Spin(m_indents, "sSpinEdit5", 300, 0, L::ValueIndent));
    row(indents,
        "TipperSidebarWidthLabel",
        "Ширина SideBar`a:",
        Spin(m_indents, "sSpinEdit6", 300, 40, L::SidebarWidth));
    row(indents,
        "TipperTextPaddingLabel",
        "Между строчками:",
        Spin(m_indents, "sSpinEdit9", 300, 0, L::TextPadding));

    m_avatar = new QGroupBox(QStringLiteral("Отступы аватара"), page);
    m_avatar->setObjectName(QStringLiteral("TipperAvatarSettings"));
    auto *avatar = new QFormLayout(m_avatar);
    row(avatar,
        "TipperOuterAvatarPaddingLabel",
        "Внешний отступ:",
        Spin(m_avatar, "sSpinEdit7", 150, 0, L::OuterAvatarPadding));
    row(avatar,
        "TipperInnerAvatarPaddingLabel",
        "Внутренний отступ:",
        Spin(m_avatar, "sSpinEdit8", 150, 0, L::InnerAvatarPadding));

    sSpinEdit10 = Spin(page, "sSpinEdit10", 100, 100, L::Opacity);
}

QSpinBox *TTipperLayoutPanel::Spin(
    QWidget *parent, const char *name, int maximum, int value, TTipperLayout field)
{
    QSpinBox *spin = NamedSpin(parent, QLatin1String(name), maximum, value);
    spin->setProperty(FieldProperty, int(field));
    connect(spin, &QSpinBox::valueChanged, this, [this, spin] { SpinChange(spin); });
    m_spins << spin;
    return spin;
}

void TTipperLayoutPanel::SpinChange(QSpinBox *spin)
{
    TTypperSkinManager *manager = m_managers.Tipper;
    if (m_refreshing || !manager)
        return;
    const auto field = TTipperLayout(spin->property(FieldProperty).toInt());
    PushSkinCommand(manager->UndoStack(),
                    NewTipperLayoutCommand(*manager, field, spin->value(), m_state.EditRun));
}

void TTipperLayoutPanel::RefreshFromSkin()
{
    const TTypperSkinManager *manager = m_managers.Tipper;
    if (!manager)
        return;
    m_refreshing = true;
    for (QSpinBox *spin : m_spins) {
        const auto field = TTipperLayout(spin->property(FieldProperty).toInt());
        spin->setValue(TipperLayoutValue(*manager, field));
    }
    m_refreshing = false;
}
