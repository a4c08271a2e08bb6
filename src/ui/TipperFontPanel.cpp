/*
 * Shows and edits the tooltip skin's four font slots and its divider colour through one group of
 * controls. The font-slot list selects what is shown: TipperFontCaserChange fills the controls
 * from the skin with m_guard set, so the change signals fired while filling do not write back. A
 * later user change reaches TipperUpdateParametrs, which rebuilds the whole slot from the controls
 * and pushes it as one command. m_color holds the colour that is written, and the family list may
 * carry one flagged entry for a family that is not installed here.
 */
#include "TipperFontPanel.h"

#include "FileDialogs.h"
#include "NamedControls.h"

#include "core/Errors.h"
#include "core/FontFamilies.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperColor.h"
#include "tooltip/TipperSkinCommands.h"
#include "tooltip/TypperSkinManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Marks the family-list entry of a family this machine does not have.
constexpr int MissingFamilyRole = Qt::UserRole + 1;

// Only EConvertError is caught; any other exception from the conversion reaches the caller.
QColor ParsedColor(const QString &colorText)
{
    try {
        return ColorToQColor(ColorTextToColor(colorText));
    } catch (const EConvertError &) {
        // A colour text that cannot be read shows black; the skin keeps it
        // until the user sets a colour.
        return Qt::black;
    }
}

} // namespace

// The panel is a QObject owned by the page, and its group box is a child of the page, not of the
// panel.
TTipperFontPanel::TTipperFontPanel(TWizardState &state, TSkinManagers &managers, QWidget *page)
    : QObject(page)
    , m_state(state)
    , m_managers(managers)
{
    m_group = new QGroupBox(QStringLiteral("Шрифты"), page);
    m_group->setObjectName(QStringLiteral("TipperFonts"));

    TipperFontCaser = new QComboBox(m_group);
    TipperFontCaser->setObjectName(QStringLiteral("TipperFontCaser"));
    // The order of these entries matters: entries 0 to 3 are cast to TTipperFontSlot, and entry 4
    // is DividerEntry.
    TipperFontCaser->addItems({ QStringLiteral("Заголовок"),
                                QStringLiteral("Заголовок в трее"),
                                QStringLiteral("Метка"),
                                QStringLiteral("Значение"),
                                QStringLiteral("Разделитель") });

    TipperColor = new QToolButton(m_group);
    TipperColor->setObjectName(QStringLiteral("TipperColor"));
    TipperColor->setIconSize(QSize(36, 14));
    // Comes after setIconSize because the swatch pixmap takes the button's icon size.
    SetPanelColor(Qt::black);

    sFontComboBox1 = new QComboBox(m_group);
    sFontComboBox1->setObjectName(QStringLiteral("sFontComboBox1"));
    sFontComboBox1->addItems(SkinFontFamilies());
    sFontComboBox1->setMaxVisibleItems(16);

    sSpinEdit1 = new QSpinBox(m_group);
    sSpinEdit1->setObjectName(QStringLiteral("sSpinEdit1"));
    // Sizes stay between 7 and 36, so the quint8 cast in TipperUpdateParametrs never truncates.
    sSpinEdit1->setRange(7, 36);
    sSpinEdit1->setValue(8);

    sCheckBox1 = new QCheckBox(QStringLiteral("Bold"), m_group);
    sCheckBox1->setObjectName(QStringLiteral("sCheckBox1"));
    sCheckBox2 = new QCheckBox(QStringLiteral("Italic"), m_group);
    sCheckBox2->setObjectName(QStringLiteral("sCheckBox2"));
    sCheckBox3 = new QCheckBox(QStringLiteral("Underline"), m_group);
    sCheckBox3->setObjectName(QStringLiteral("sCheckBox3"));

    auto *grid = new QGridLayout(m_group);
    grid->setVerticalSpacing(4);
    grid->addWidget(TipperFontCaser, 0, 0, 1, 2);
    grid->addWidget(
        NamedLabel(m_group, QStringLiteral("TipperFontColor"), QStringLiteral("Цвет текста:")),
        0,
        2);
    grid->addWidget(TipperColor, 0, 3);
    grid->addWidget(
        NamedLabel(m_group, QStringLiteral("TipperFontFamily"), QStringLiteral("Шрифт:")), 1, 0);
    grid->addWidget(sFontComboBox1, 1, 1, 1, 3);
    grid->addWidget(
        NamedLabel(m_group, QStringLiteral("TipperFontSize"), QStringLiteral("Размер шрифта:")),
        2,
        0);
    grid->addWidget(sSpinEdit1, 2, 1);
    grid->addWidget(
        NamedLabel(m_group, QStringLiteral("TipperFontEffects"), QStringLiteral("Эфекты:")), 3, 0);
    auto *effects = new QHBoxLayout;
    for (QCheckBox *box : { sCheckBox1, sCheckBox2, sCheckBox3 })
        effects->addWidget(box);
    grid->addLayout(effects, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    // Changing the slot list only shows a slot, while the other controls' signals go through
    // ControlChange and write it.
    connect(TipperFontCaser,
            &QComboBox::currentIndexChanged,
            this,
            &TTipperFontPanel::TipperFontCaserChange);
    connect(TipperColor, &QToolButton::clicked, this, &TTipperFontPanel::TipperColorClick);
    connect(
        sFontComboBox1, &QComboBox::currentIndexChanged, this, &TTipperFontPanel::ControlChange);
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &TTipperFontPanel::ControlChange);
    for (QCheckBox *box : { sCheckBox1, sCheckBox2, sCheckBox3 })
        connect(box, &QCheckBox::toggled, this, &TTipperFontPanel::ControlChange);
}

void TTipperFontPanel::SelectSlot(int entry)
{
    // setCurrentIndex with the index already current emits no currentIndexChanged, so the fill is
    // called directly: with entry 0 selected, SelectSlot(0) still reloads slot 0 from the skin.
    if (TipperFontCaser->currentIndex() == entry)
        TipperFontCaserChange();
    else
        TipperFontCaser->setCurrentIndex(entry);
}

void TTipperFontPanel::TipperFontCaserChange()
{
    const TTypperSkinManager *manager = m_managers.Tipper;
    if (!manager)
        return;
    // Each setter below fires its control's change signal; the guard makes ControlChange ignore
    // them.
    m_guard = true;
    const int entry = TipperFontCaser->currentIndex();
    if (entry == DividerEntry) {
        SetFontControlsEnabled(false);
        ShowColor(manager->DividerColor());
    } else {
        SetFontControlsEnabled(true);
        // An index of -1 (no entry selected) is read as the first slot.
        ShowFont(TipperFont(*manager, TTipperFontSlot(std::max(entry, 0))));
    }
    m_guard = false;
}

void TTipperFontPanel::ShowFont(const TTipperFont &font)
{
    ShowFamily(font.Face);
    sSpinEdit1->setValue(font.Size);
    ShowColor(font.Color);
    sCheckBox1->setChecked(font.BOLD);
    sCheckBox2->setChecked(font.ITALIC);
    sCheckBox3->setChecked(font.UNDERLINE);
}

void TTipperFontPanel::ShowFamily(const QString &family)
{
    // The entry of a missing family is kept only while a slot shows it.
    int missing = sFontComboBox1->findData(true, MissingFamilyRole);
    // found skips the flagged entry, whose text is the missing family, so that a real entry with
    // the same name is the one chosen.
    int found = -1;
    for (int i = 0; i < sFontComboBox1->count(); ++i) {
        if (i != missing && sFontComboBox1->itemText(i) == family)
            found = i; // the last match, as the family list of the plug-in's editor
    }
    if (found >= 0) {
        // Once a real entry matches, the flagged one is removed, and found shifts down when it lay
        // below it: a flagged entry at 0 and a match at 5 give index 4 after the removal.
        if (missing >= 0) {
            sFontComboBox1->removeItem(missing);
            if (found > missing)
                --found;
        }
        sFontComboBox1->setCurrentIndex(found);
        return;
    }
    // Otherwise the flagged entry is reused, or created at the top when absent, and is renamed to
    // the requested family with the not-installed tooltip.
    if (missing < 0) {
        sFontComboBox1->insertItem(0, family);
        missing = 0;
        sFontComboBox1->setItemData(missing, true, MissingFamilyRole);
    }
    sFontComboBox1->setItemText(missing, family);
    sFontComboBox1->setItemData(missing, MsgFontNotInstalled, Qt::ToolTipRole);
    sFontComboBox1->setCurrentIndex(missing);
}

void TTipperFontPanel::ShowColor(const QString &colorText)
{
    SetPanelColor(ParsedColor(colorText));
}

void TTipperFontPanel::SetPanelColor(const QColor &color)
{
    // m_color, not the swatch, is what TipperUpdateParametrs writes; the colour is also stored on
    // the button as its dynamic "Color" property.
    m_color = color;
    QPixmap swatch(TipperColor->iconSize());
    swatch.fill(color);
    TipperColor->setIcon(QIcon(swatch));
    TipperColor->setProperty("Color", color);
}

void TTipperFontPanel::SetFontControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *> {
             sFontComboBox1, sSpinEdit1, sCheckBox1, sCheckBox2, sCheckBox3 })
        control->setEnabled(enabled);
}

void TTipperFontPanel::ControlChange()
{
    if (!m_guard)
        TipperUpdateParametrs();
}

void TTipperFontPanel::TipperColorClick()
{
    // While the controls are being filled, a click neither opens the dialog nor writes.
    if (m_guard)
        return;
    QColor chosen = m_color;
    if (FileDialogs().GetColor(m_group->window(), chosen))
        SetPanelColor(chosen);
    TipperUpdateParametrs();
}

void TTipperFontPanel::TipperUpdateParametrs()
{
    TTypperSkinManager *manager = m_managers.Tipper;
    if (!manager)
        return;
    // The colour comes from m_color, so a slot whose colour text could not be read, and is shown
    // as black, is written back as black on any control change.
    const QString colorText = ColorToColorText(QColorToColor(m_color));
    const int entry = TipperFontCaser->currentIndex();
    // The divider entry writes only the colour; the font controls are disabled while it is
    // selected.
    if (entry == DividerEntry) {
        PushSkinCommand(manager->UndoStack(), NewTipperDividerColorCommand(*manager, colorText));
        return;
    }
    const auto slot = TTipperFontSlot(std::max(entry, 0));
    // Starts from the slot's current font, so any fields the controls do not show keep their
    // values.
    TTipperFont font = TipperFont(*manager, slot);
    font.Face = sFontComboBox1->currentText();
    font.Color = colorText;
    font.Size = quint8(sSpinEdit1->value());
    font.BOLD = sCheckBox1->isChecked();
    font.ITALIC = sCheckBox2->isChecked();
    font.UNDERLINE = sCheckBox3->isChecked();
    PushSkinCommand(manager->UndoStack(),
                    NewTipperFontCommand(*manager, slot, font, m_state.EditRun));
}
