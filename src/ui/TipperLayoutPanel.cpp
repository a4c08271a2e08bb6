/*
 * Builds the tooltip page's layout spin boxes and ties each one to a tooltip skin layout field.
 * The constructor walks the LayoutBoxes table to put six rows in the indents group and two in the
 * avatar group, then makes the opacity box with no group. Each spin box stores its field under
 * FieldProperty, so one change handler and one refresh loop serve every box. A user edit becomes
 * an undo command on the tooltip manager's stack. RefreshFromSkin writes the skin's values back
 * into the boxes and sets m_refreshing so those writes do not come back as commands.
 */
#include "TipperLayoutPanel.h"

#include "NamedControls.h"

#include "tooltip/TipperSkinCommands.h"
#include "tooltip/TypperSkinManager.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// The dynamic property that holds each spin box's TTipperLayout as an int. SpinChange and
// RefreshFromSkin read it back to learn which field a box edits.
const char *const FieldProperty = "TipperLayout";

// The boxes of the two groups: the group (0 indents, 1 avatar), the label,
// its caption, the box, its maximum and its value for a new skin.
struct TLayoutBox
{
    int Group;
    const char *Label;
    const char *Caption;
    const char *Name;
    int Maximum;
    int Value;
    TTipperLayout Field;
};

// Group indexes the two-entry `forms` array in the constructor, so it must be 0 or 1. For example,
// the SidebarWidth row goes to the indents group, allows up to 300 and starts at 40.
constexpr TLayoutBox LayoutBoxes[] = {
    { 0,
      "TipperGeneralPaddingLabel",
      "Общий:",
      "sSpinEdit2",
      300,
      0,
      TTipperLayout::GeneralPadding },
    { 0,
      "TipperTitleIndentLabel",
      "Загаловков:",
      "sSpinEdit3",
      300,
      0,
      TTipperLayout::TitleIndent },
    { 0, "TipperTextIndentLabel", "Меток:", "sSpinEdit4", 300, 0, TTipperLayout::TextIndent },
    { 0,
      "TipperValueIndentLabel",
      "Значений меток:",
      "sSpinEdit5",
      300,
      0,
      TTipperLayout::ValueIndent },
    { 0,
      "TipperSidebarWidthLabel",
      "Ширина SideBar`a:",
      "sSpinEdit6",
      300,
      40,
      TTipperLayout::SidebarWidth },
    { 0,
      "TipperTextPaddingLabel",
      "Между строчками:",
      "sSpinEdit9",
      300,
      0,
      TTipperLayout::TextPadding },
    { 1,
      "TipperOuterAvatarPaddingLabel",
      "Внешний отступ:",
      "sSpinEdit7",
      150,
      0,
      TTipperLayout::OuterAvatarPadding },
    { 1,
      "TipperInnerAvatarPaddingLabel",
      "Внутренний отступ:",
      "sSpinEdit8",
      150,
      0,
      TTipperLayout::InnerAvatarPadding },
};

} // namespace

TTipperLayoutPanel::TTipperLayoutPanel(TWizardState &state, TSkinManagers &managers, QWidget *page)
    : QObject(page)
    , m_state(state)
    , m_managers(managers)
{
    m_indents = new QGroupBox(QStringLiteral("Отступы"), page);
    m_indents->setObjectName(QStringLiteral("TipperLabelsSettings"));
    m_avatar = new QGroupBox(QStringLiteral("Отступы аватара"), page);
    m_avatar->setObjectName(QStringLiteral("TipperAvatarSettings"));
    // Indexed by TLayoutBox::Group: entry 0 lays out the indents group and entry 1 the avatar
    // group.
    QFormLayout *forms[] = { new QFormLayout(m_indents), new QFormLayout(m_avatar) };
    for (const TLayoutBox &box : LayoutBoxes) {
        QWidget *group = box.Group == 0 ? m_indents : m_avatar;
        forms[box.Group]->addRow(
            NamedLabel(group, QLatin1String(box.Label), QString::fromUtf8(box.Caption)),
            Spin(group, box.Name, box.Maximum, box.Value, box.Field));
    }
    // Allows 0 to 100 and starts at 100. It is parented to the page rather than to a group, and
    // the pictures panel places it. Spin adds it to m_spins, so RefreshFromSkin updates it too.
    sSpinEdit10 = Spin(page, "sSpinEdit10", 100, 100, TTipperLayout::Opacity);
}

QSpinBox *TTipperLayoutPanel::Spin(
    QWidget *parent, const char *name, int maximum, int value, TTipperLayout field)
{
    QSpinBox *spin = NamedSpin(parent, QLatin1String(name), maximum, value);
    spin->setProperty(FieldProperty, int(field));
    // The lambda captures the box and ignores the signal's value; SpinChange reads the field and
    // the current value from the box itself.
    connect(spin, &QSpinBox::valueChanged, this, [this, spin] { SpinChange(spin); });
    // This is the list that RefreshFromSkin walks.
    m_spins << spin;
    return spin;
}

void TTipperLayoutPanel::SpinChange(QSpinBox *spin)
{
    // The manager is looked up on every change rather than stored, because the shared pointer can
    // be replaced.
    TTypperSkinManager *manager = m_managers.Tipper;
    // Without the m_refreshing guard, each setValue in RefreshFromSkin would fire valueChanged and
    // push the skin's own values as new undo commands.
    if (m_refreshing || !manager)
        return;
    const auto field = TTipperLayout(spin->property(FieldProperty).toInt());
    // The command carries the current EditRun, so it belongs to the edit run that is active when
    // the value changes.
    PushSkinCommand(manager->UndoStack(),
                    NewTipperLayoutCommand(*manager, field, spin->value(), m_state.EditRun));
}

void TTipperLayoutPanel::RefreshFromSkin()
{
    const TTypperSkinManager *manager = m_managers.Tipper;
    if (!manager)
        return;
    // Set before the loop and cleared after it, so every setValue in the loop is ignored by
    // SpinChange.
    m_refreshing = true;
    for (QSpinBox *spin : m_spins) {
        const auto field = TTipperLayout(spin->property(FieldProperty).toInt());
        spin->setValue(TipperLayoutValue(*manager, field));
    }
    m_refreshing = false;
}
