/*
 * Edits the place, size and binding of frame buttons and the four margins of the contact-list
 * space, turning the user's changes into commands on the skin's undo stack. ShowSelection and
 * RefreshSelection fill the spins from the selection with m_filling set, so the change handlers
 * push nothing. LeftPosChange and BindingSelectorChange push commands only for a selected frame
 * button. The margin spins and four draggable guide strips on the preview panel follow each other:
 * the spin handlers move the guides without letting them cross, and a guide drag writes the spins.
 * ApplyMargin writes straight to the skin during a drag, a fill or a load, and GuideMouseUp pushes
 * one command for the whole drag.
 */
#include "ModernGeometryPanel.h"

#include "Calculator.h"
#include "ModernSelection.h"
#include "NamedControls.h"
#include "TranslateControl.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "core/QelItem.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int WindowWidth = TModernSkinManager::WindowWidth;
constexpr int WindowHeight = TModernSkinManager::WindowHeight;
constexpr int GuideThickness = 2;
// A guide may not start on the last two pixels of the window.
constexpr int LastGuideLeft = WindowWidth - GuideThickness;
constexpr int LastGuideTop = WindowHeight - GuideThickness;
// Frame buttons may lie anywhere, also left of or above the window.
constexpr int PositionLimit = 100000;

// The objects whose places follow from the margins, as the placement help
// lists them.
const char *const FixedObjects[] = {
    "Window",          "StatusBarBG",      "FrameBG",       "EventAreaBG",    "ViewModeBG",
    "ViewModeCurrent", "ViewModeSetup",    "ViewModeReset", "ScrollBarBTNup", "ScrollBar",
    "ScrollBarTUMB",   "ScrollBarBTNdown", "CLBackground",  "CloseGroup",     "OpenGroup",
    "OpenSubGroup",    "SelectedObject",   "CloseSubGroup", "Contact",        "ToolBarBG",
};

// File names of the slots of a switch button and of a row, as the switch
// help shows them.
const char *const SwitchExample[] = {
    "OnlineButton-ON-Normal.png",
    "OnlineButton-ON-Focus.png",
    "OnlineButton-ON-Down.png",
    "",
    "OnlineButton-OFF-Normal.png",
    "OnlineButton-OFF-Focus.png",
    "OnlineButton-OFF-Down.png",
    "",
    "Contacts, Groups, Sub-Group, MetaContacts",
    "CLElement-Normal.png",
    "CLElement-Focus.png",
    "CLElement-Pressed.png",
    "",
    "CLElement-OVL-Normal.png",
    "CLElement-OVL-Focus.png",
    "CLElement-OVL-Pressed.png",
};

// The entry order is the binding type's number. ShowValues selects the entry from GetBindingType,
// and BindingSelectorChange pushes currentIndex. RetranslateLists rewrites the entries by the same
// index.
const char *const BindingEntries[] = {
    "К левому и верхнему краю", "К правому и верхнему краю", "К левому и нижнему краю",
    "К правому и нижнему краю", "К центру и верхнему краю",  "К центру и нижнему краю",
};

// Each of the first `count` entries becomes one UTF-8 string. Empty entries stay empty strings,
// and these become blank lines once the list is joined.
QStringList Lines(const char *const *lines, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(lines[i]);
    return list;
}

QToolButton *
ToolButton(QWidget *parent, const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QToolButton *HelpButton(QWidget *parent, const char *name)
{
    return ToolButton(parent, name, MsgHelp, QStyle::SP_MessageBoxQuestion);
}

int Rounded(double value)
{
    // nearbyint rounds in the current mode, which by default sends halves to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

ModernGeometryPanel::ModernGeometryPanel(TSkinManagers &managers,
                                         TWizardState &state,
                                         ModernSelection &selection,
                                         QWidget *page,
                                         QWidget *desktop)
    : QObject(page)
    , m_managers(managers)
    , m_state(state)
    , m_selection(selection)
{
    // The groups and guides must exist before ModernEditor_EnableSpins touches the spins and the
    // binding controls.
    BuildPositionGroup(page);
    BuildBindingGroup(page);
    BuildCLSpaceGroup(page);
    BuildGuides(desktop);
    BuildGraphicsHelp(page);
    ModernEditor_EnableSpins(false, false);
    // The information group and the binding group share one place on the page. ShowInformation
    // shows one and hides the other, and until it runs the binding group is shown.
    ObjectInformation->hide();

    connect(&m_selection,
            &ModernSelection::InformationChanged,
            this,
            &ModernGeometryPanel::ShowInformation);
}

QWidget *ModernGeometryPanel::PositionGroup() const
{
    return PosAndDimGroupBox;
}

QWidget *ModernGeometryPanel::BindingGroup() const
{
    return BindingGroupBox;
}

QWidget *ModernGeometryPanel::InformationGroup() const
{
    return ObjectInformation;
}

QWidget *ModernGeometryPanel::CLSpaceGroup() const
{
    return CLSpaceGroupBox;
}

// Building ------------------------------------------------------------------------------

QSpinBox *ModernGeometryPanel::PositionSpin(const char *name)
{
    QSpinBox *spin = NamedSpin(PosAndDimGroupBox, QLatin1String(name), PositionLimit, 0);
    // NamedSpin sets the maximum and the start value, and the minimum is widened here. All four
    // spins, width and height too, run LeftPosChange, so a change to any of them pushes one
    // command carrying all four values.
    spin->setMinimum(-PositionLimit);
    connect(spin, &QSpinBox::valueChanged, this, &ModernGeometryPanel::LeftPosChange);
    return spin;
}

void ModernGeometryPanel::BuildPositionGroup(QWidget *page)
{
    PosAndDimGroupBox = new QGroupBox(QStringLiteral("Положение и габариты объекта:"), page);
    PosAndDimGroupBox->setObjectName(QStringLiteral("PosAndDimGroupBox"));
    QWidget *box = PosAndDimGroupBox;
    LeftPos = PositionSpin("LeftPos");
    TopPos = PositionSpin("TopPos");
    WidthSize = PositionSpin("WidthSize");
    HeightSize = PositionSpin("HeightSize");
    sSpeedButton2
        = ToolButton(box, "sSpeedButton2", QStringLiteral("Калькулятор"), QStyle::SP_ComputerIcon);
    // Without a calculator on this system the button has nothing to start.
    sSpeedButton2->setVisible(!FindCalculator().isEmpty());
    QToolButton *help = HelpButton(box, "sSpeedButton3");
    connect(sSpeedButton2, &QToolButton::clicked, this, &ModernGeometryPanel::sSpeedButton2Click);
    connect(help, &QToolButton::clicked, this, &ModernGeometryPanel::sSpeedButton3Click);

    auto label = [box](const char *name, const char *text) {
        return NamedLabel(box, QLatin1String(name), QString::fromUtf8(text));
    };
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(sSpeedButton2, 0, 0);
    grid->addWidget(label("LeftPosLabel", "Слева:"), 0, 1);
    grid->addWidget(LeftPos, 0, 2);
    grid->addWidget(label("TopPosLabel", "Сверху:"), 0, 3);
    grid->addWidget(TopPos, 0, 4);
    grid->addWidget(help, 0, 5);
    grid->addWidget(label("WidthSizeLabel", "Ширина:"), 1, 1);
    grid->addWidget(WidthSize, 1, 2);
    grid->addWidget(label("HeightSizeLabel", "Высота:"), 1, 3);
    grid->addWidget(HeightSize, 1, 4);
    // The spins take the spare width, while the tool buttons and the labels keep their own size.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
}

void ModernGeometryPanel::BuildBindingGroup(QWidget *page)
{
    BindingGroupBox = new QGroupBox(QStringLiteral("Привязка:"), page);
    BindingGroupBox->setObjectName(QStringLiteral("BindingGroupBox"));
    BindingSelector = new QComboBox(BindingGroupBox);
    BindingSelector->setObjectName(QStringLiteral("BindingSelector"));
    BindingSelector->addItems(Lines(BindingEntries, int(std::size(BindingEntries))));
    // No entry is selected until a frame button is shown. BindingSelectorChange ignores an index
    // below zero, so neither this nor ShowValues' -1 pushes a command.
    BindingSelector->setCurrentIndex(-1);
    MenuStyleCheckBox = new QCheckBox(QStringLiteral("Сервисный"), BindingGroupBox);
    MenuStyleCheckBox->setObjectName(QStringLiteral("MenuStyleCheckBox"));
    QToolButton *help = HelpButton(BindingGroupBox, "sSpeedButton4");
    connect(BindingSelector,
            &QComboBox::currentIndexChanged,
            this,
            &ModernGeometryPanel::BindingSelectorChange);
    // The check box runs the same handler, so a change to either control pushes one binding
    // command with both values.
    connect(
        MenuStyleCheckBox, &QCheckBox::toggled, this, &ModernGeometryPanel::BindingSelectorChange);
    connect(help, &QToolButton::clicked, this, &ModernGeometryPanel::sSpeedButton4Click);
    auto *row = new QHBoxLayout(BindingGroupBox);
    row->setContentsMargins(6, 2, 6, 4);
    row->addWidget(BindingSelector, 1);
    row->addWidget(MenuStyleCheckBox);
    row->addWidget(help);

    ObjectInformation = new QGroupBox(QStringLiteral("Информация:"), page);
    ObjectInformation->setObjectName(QStringLiteral("ObjectInformation"));
    ObjectInformationText
        = NamedLabel(ObjectInformation, QStringLiteral("ObjectInformationText"), QString());
    auto *information = new QHBoxLayout(ObjectInformation);
    information->setContentsMargins(6, 2, 6, 4);
    information->addWidget(ObjectInformationText, 1);
}

void ModernGeometryPanel::BuildCLSpaceGroup(QWidget *page)
{
    CLSpaceGroupBox = new QGroupBox(QStringLiteral("Пространство списка контактов:"), page);
    CLSpaceGroupBox->setObjectName(QStringLiteral("CLSpaceGroupBox"));
    QWidget *box = CLSpaceGroupBox;
    auto spin
        = [this,
           box](const char *name, int maximum, int value, void (ModernGeometryPanel::*handler)()) {
              QSpinBox *margin = NamedSpin(box, QLatin1String(name), maximum, value);
              // The handler is connected after NamedSpin has set the start value, so building
              // pushes nothing. The starts 20, 5, 5 and 5 match ResetMargins.
              connect(margin, &QSpinBox::valueChanged, this, handler);
              return margin;
          };
    TopFreeSpace = spin("TopFreeSpace", WindowHeight, 20, &ModernGeometryPanel::TopFreeSpaceChange);
    LeftFreeSpace
        = spin("LeftFreeSpace", WindowWidth, 5, &ModernGeometryPanel::LeftFreeSpaceChange);
    RightFreeSpace
        = spin("RightFreeSpace", WindowWidth, 5, &ModernGeometryPanel::RightFreeSpaceChange);
    BottomFreeSpace
        = spin("BottomFreeSpace", WindowHeight, 5, &ModernGeometryPanel::BottomFreeSpaceChange);
    ShowGrid = new QCheckBox(QStringLiteral("Сетка редактирования"), box);
    ShowGrid->setObjectName(QStringLiteral("ShowGrid"));
    connect(ShowGrid, &QCheckBox::toggled, this, &ModernGeometryPanel::ShowGridClick);

    auto label = [box](const char *name, const char *text) {
        return NamedLabel(box, QLatin1String(name), QString::fromUtf8(text));
    };
    auto *form = new QFormLayout(box);
    form->setVerticalSpacing(2);
    form->addRow(label("AboveLabel", "Отступ сверху:"), TopFreeSpace);
    form->addRow(label("LeftLabel", "Отступ слева:"), LeftFreeSpace);
    form->addRow(label("RightLabel", "Отступ справа:"), RightFreeSpace);
    form->addRow(label("BelowLabel", "Отступ снизу:"), BottomFreeSpace);
    form->addRow(ShowGrid);
}

void ModernGeometryPanel::BuildGuides(QWidget *desktop)
{
    const struct
    {
        const char *Panel;
        const char *Picture;
        QRect Place;
        Qt::CursorShape Cursor;
        // A guide's margin is what its drag reads at the start and pushes at the end.
        TModernMargin Margin;
    } guides[GuideCount] = {
        { "Panel1",
          "Image25",
          { 5, 0, GuideThickness, WindowHeight },
          Qt::SizeHorCursor,
          TModernMargin::Left },
        { "Panel4",
          "Image29",
          { 223, 0, GuideThickness, WindowHeight },
          Qt::SizeHorCursor,
          TModernMargin::Right },
        { "Panel6",
          "Image30",
          { 0, 20, WindowWidth, GuideThickness },
          Qt::SizeVerCursor,
          TModernMargin::Top },
        { "Panel7",
          "Image31",
          { 0, 453, WindowWidth, GuideThickness },
          Qt::SizeVerCursor,
          TModernMargin::Bottom },
    };
    for (int i = 0; i < GuideCount; ++i) {
        TGuide &guide = m_guides[i];
        guide.Margin = guides[i].Margin;
        // The panel is what the margin handlers move. The picture inside it takes the mouse
        // through this object's event filter.
        guide.Panel = new QWidget(desktop);
        guide.Panel->setObjectName(QLatin1String(guides[i].Panel));
        guide.Panel->setGeometry(guides[i].Place);
        guide.Picture = new QWidget(guide.Panel);
        guide.Picture->setObjectName(QLatin1String(guides[i].Picture));
        guide.Picture->setGeometry(0, 0, guides[i].Place.width(), guides[i].Place.height());
        guide.Picture->setAutoFillBackground(true);
        // Red beside white, seen on any picture (red borders too).
        const bool vertical = guides[i].Place.width() == GuideThickness;
        // The 2 x 1 or 1 x 2 image holds a red pixel and a white one. As the window brush it tiles
        // along the guide, so across its thickness the line is half red and half white.
        QImage stripes(
            vertical ? GuideThickness : 1, vertical ? 1 : GuideThickness, QImage::Format_RGB32);
        stripes.setPixel(0, 0, qRgb(255, 0, 0));
        stripes.setPixel(vertical ? 1 : 0, vertical ? 0 : 1, qRgb(255, 255, 255));
        QPalette palette = guide.Picture->palette();
        palette.setBrush(QPalette::Window, QBrush(stripes));
        guide.Picture->setPalette(palette);
        guide.Picture->setCursor(guides[i].Cursor);
        guide.Picture->installEventFilter(this);
        // Guides stay hidden until the grid check box is ticked.
        guide.Panel->hide();
    }
}

void ModernGeometryPanel::BuildGraphicsHelp(QWidget *page)
{
    m_graphicsHelp = new QWidget(page);
    m_graphicsHelp->setObjectName(QStringLiteral("GraphicsHelp"));
    auto *column = new QVBoxLayout(m_graphicsHelp);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const struct
    {
        const char *Name;
        void (ModernGeometryPanel::*Click)();
    } buttons[] = {
        { "sSpeedButton6", &ModernGeometryPanel::sSpeedButton6Click },
        { "sSpeedButton1", &ModernGeometryPanel::sSpeedButton1Click },
        { "sSpeedButton5", &ModernGeometryPanel::sSpeedButton5Click },
    };
    for (const auto &entry : buttons) {
        QToolButton *button = HelpButton(m_graphicsHelp, entry.Name);
        connect(button, &QToolButton::clicked, this, entry.Click);
        column->addWidget(button);
    }
    column->addStretch();
}

// Selection ------------------------------------------------------------------------------

void ModernGeometryPanel::ModernEditor_EnableSpins(bool value, bool parms)
{
    // All four spins go to zero. Binding and service type are enabled on their own flag, so a
    // caller may allow one group without the other.
    for (QSpinBox *spin : { TopPos, LeftPos, HeightSize, WidthSize }) {
        spin->setValue(0);
        spin->setEnabled(value);
    }
    BindingSelector->setEnabled(parms);
    MenuStyleCheckBox->setEnabled(parms);
}

void ModernGeometryPanel::ShowValues(int kind)
{
    const QString name = m_selection.CurrentName();
    // The previous flag is saved and restored rather than cleared, so a fill nested in another
    // fill leaves the outer one's flag set.
    const bool wasFilling = std::exchange(m_filling, true);
    // A frame button's values come from its family by name. Other items show their scene geometry
    // rounded, with the binding emptied. With no current item and no frame button, the spins keep
    // the zeros from ModernEditor_EnableSpins.
    if (kind == okFrameButton) {
        const TModernButtonsList *family = Manager()->GetBLof(name);
        HeightSize->setValue(family->GetHeight(name));
        WidthSize->setValue(family->GetWidth(name));
        LeftPos->setValue(family->GetLeft(name));
        TopPos->setValue(family->GetTop(name));
        BindingSelector->setCurrentIndex(family->GetBindingType(name));
        MenuStyleCheckBox->setChecked(family->GetServiceType(name));
    } else if (const TQelItem *item = m_selection.CurrentItem()) {
        HeightSize->setValue(Rounded(item->Height()));
        WidthSize->setValue(Rounded(item->Width()));
        LeftPos->setValue(Rounded(item->X()));
        TopPos->setValue(Rounded(item->Y()));
        BindingSelector->setCurrentIndex(-1);
        MenuStyleCheckBox->setChecked(false);
    }
    m_filling = wasFilling;
}

void ModernGeometryPanel::ShowSelection(int kind)
{
    // Only frame buttons get editable spins and binding. For other objects the values are shown
    // but cannot be changed.
    ModernEditor_EnableSpins(kind == okFrameButton, kind == okFrameButton);
    ShowValues(kind);
}

void ModernGeometryPanel::RefreshSelection()
{
    const int kind = m_selection.CurrentKind();
    // With nothing selected, the spins are left as they are.
    if (kind != okNone)
        ShowValues(kind);
}

void ModernGeometryPanel::ShowInformation()
{
    const bool shown = m_selection.InformationShown();
    const QFontMetrics metrics(ObjectInformationText->font());
    // The text is cut to the label's width, at least 40 pixels, and the tooltip carries all of it.
    ObjectInformationText->setText(metrics.elidedText(
        m_selection.InformationText(), Qt::ElideRight, qMax(ObjectInformationText->width(), 40)));
    ObjectInformationText->setToolTip(m_selection.InformationText());
    ObjectInformation->setVisible(shown);
    BindingGroupBox->setVisible(!shown);
}

void ModernGeometryPanel::MoveSelectedBy(int dx, int dy)
{
    // Writing a spin runs LeftPosChange, which pushes the move as a position command. For example,
    // Shift+Left with LeftPos at 30 writes 20.
    if (m_selection.CurrentKind() != okFrameButton || !LeftPos->isEnabled())
        return;
    if (dx != 0)
        LeftPos->setValue(LeftPos->value() + dx);
    if (dy != 0)
        TopPos->setValue(TopPos->value() + dy);
}

void ModernGeometryPanel::RetranslateLists(const TLangFile &lang)
{
    const QStringList &keys = BindingKeys();
    // Filling stays set while the entries are rewritten, so a change of index this causes pushes
    // no binding command.
    const bool wasFilling = std::exchange(m_filling, true);
    for (int i = 0; i < keys.size(); ++i)
        TranslateListEntry(lang, BindingSelector, i, keys[i]);
    m_filling = wasFilling;
}

// Position, size and binding -----------------------------------------------------------------

void ModernGeometryPanel::LeftPosChange()
{
    TModernSkinManager *manager = Manager();
    // A fill, a busy selection, a missing manager or a selection that is not a frame button pushes
    // nothing.
    if (m_filling || m_selection.SelectionBusy() || !manager
        || m_selection.CurrentKind() != okFrameButton)
        return;
    // Edits pushed with the same EditRun count belong to one run, and only such edits may merge
    // into one command.
    PushSkinCommand(manager->UndoStack(),
                    NewModernPositionCommand(*manager,
                                             m_selection.CurrentName(),
                                             LeftPos->value(),
                                             TopPos->value(),
                                             WidthSize->value(),
                                             HeightSize->value(),
                                             m_state.EditRun));
}

void ModernGeometryPanel::BindingSelectorChange()
{
    TModernSkinManager *manager = Manager();
    if (m_filling || m_selection.SelectionBusy() || !manager
        || m_selection.CurrentKind() != okFrameButton || BindingSelector->currentIndex() < 0)
        return;
    PushSkinCommand(manager->UndoStack(),
                    NewModernBindingCommand(*manager,
                                            m_selection.CurrentName(),
                                            BindingSelector->currentIndex(),
                                            MenuStyleCheckBox->isChecked()));
}

// Margins ---------------------------------------------------------------------------------

int ModernGeometryPanel::MarginValue(TModernMargin margin) const
{
    const TModernSkinManager *manager = Manager();
    switch (margin) {
    case TModernMargin::Top:
        return manager->TopFreeSpace();
    case TModernMargin::Left:
        return manager->LeftFreeSpace();
    case TModernMargin::Right:
        return manager->RightFreeSpace();
    case TModernMargin::Bottom:
        // Bottom leaves the switch and reaches the last return, so every path returns a value.
        break;
    }
    return manager->BottomFreeSpace();
}

void ModernGeometryPanel::ApplyMargin(TModernMargin margin, int value)
{
    TModernSkinManager *manager = Manager();
    // The test also ends the recursion from the clamping handlers. A clamped value is written back
    // into the spin and applied by the nested call, so the outer call finds the skin already
    // holding it and pushes nothing.
    if (!manager || MarginValue(margin) == value)
        return;
    // A guide being dragged, a skin being loaded or shown again: the value
    // goes straight to the skin (the drag's one command comes at its end).
    if (m_guideDragging || m_filling || m_state.Loading) {
        switch (margin) {
        case TModernMargin::Top:
            manager->SetTopFreeSpace(value);
            break;
        case TModernMargin::Left:
            manager->SetLeftFreeSpace(value);
            break;
        case TModernMargin::Right:
            manager->SetRightFreeSpace(value);
            break;
        case TModernMargin::Bottom:
            manager->SetBottomFreeSpace(value);
            break;
        }
        return;
    }
    // Outside a drag, fill or load, each spin change becomes a margin command in the current edit
    // run.
    PushSkinCommand(manager->UndoStack(),
                    NewModernMarginCommand(*manager, margin, value, m_state.EditRun));
}

// Each handler brings its guide to the spin's value without letting the
// guides cross (writing the spin runs the handler again), then hands the
// spin's value to the skin.

void ModernGeometryPanel::TopFreeSpaceChange()
{
    QWidget *top = m_guides[TopGuide].Panel;
    const QWidget *bottom = m_guides[BottomGuide].Panel;
    const int v = TopFreeSpace->value();
    if (v < 0) {
        top->move(0, 0);
        TopFreeSpace->setValue(0);
    } else if (bottom->y() < v + top->height()) {
        top->move(0, bottom->y() - top->height());
        TopFreeSpace->setValue(top->y());
    } else {
        top->move(0, v);
    }
    ApplyMargin(TModernMargin::Top, TopFreeSpace->value());
}

void ModernGeometryPanel::BottomFreeSpaceChange()
{
    const QWidget *top = m_guides[TopGuide].Panel;
    QWidget *bottom = m_guides[BottomGuide].Panel;
    const int v = BottomFreeSpace->value();
    if (v < 0) {
        bottom->move(0, WindowHeight - bottom->height());
        BottomFreeSpace->setValue(0);
    } else if (WindowHeight - v - bottom->height() < top->y() + top->height()) {
        bottom->move(0, top->y() + top->height());
        BottomFreeSpace->setValue(WindowHeight - bottom->y() - bottom->height());
    } else {
        bottom->move(0, WindowHeight - v - bottom->height());
    }
    ApplyMargin(TModernMargin::Bottom, BottomFreeSpace->value());
}

void ModernGeometryPanel::LeftFreeSpaceChange()
{
    QWidget *left = m_guides[LeftGuide].Panel;
    const QWidget *right = m_guides[RightGuide].Panel;
    const int v = LeftFreeSpace->value();
    if (v < 0) {
        LeftFreeSpace->setValue(0);
        left->move(0, 0);
    } else if (v + left->width() < right->x()) {
        left->move(v, 0);
    } else {
        left->move(right->x() - left->width(), 0);
        LeftFreeSpace->setValue(left->x());
    }
    ApplyMargin(TModernMargin::Left, LeftFreeSpace->value());
}

void ModernGeometryPanel::RightFreeSpaceChange()
{
    const QWidget *left = m_guides[LeftGuide].Panel;
    QWidget *right = m_guides[RightGuide].Panel;
    const int v = RightFreeSpace->value();
    if (v < 0) {
        right->move(WindowWidth - right->width(), 0);
        RightFreeSpace->setValue(0);
    } else {
        // The right guide may reach the left guide's right edge but not pass it. The margin then
        // becomes the width left to the window's right side.
        const int leftEdge = left->x() + left->width();
        if (leftEdge < WindowWidth - v - right->width()) {
            right->move(WindowWidth - v - right->width(), 0);
        } else {
            right->move(leftEdge, 0);
            RightFreeSpace->setValue(WindowWidth - right->x() - right->width());
        }
    }
    ApplyMargin(TModernMargin::Right, RightFreeSpace->value());
}

void ModernGeometryPanel::ShowMargins()
{
    TModernSkinManager *manager = Manager();
    if (!manager)
        return;
    // The handlers still run and move the guides. With filling set, ApplyMargin finds the skin
    // already holding each value and pushes nothing.
    const bool wasFilling = std::exchange(m_filling, true);
    LeftFreeSpace->setValue(manager->LeftFreeSpace());
    TopFreeSpace->setValue(manager->TopFreeSpace());
    RightFreeSpace->setValue(manager->RightFreeSpace());
    BottomFreeSpace->setValue(manager->BottomFreeSpace());
    m_filling = wasFilling;
}

void ModernGeometryPanel::ResetMargins()
{
    // These are the starting margins. Any value that differs from the skin goes straight to the
    // skin, since filling is set.
    const bool wasFilling = std::exchange(m_filling, true);
    TopFreeSpace->setValue(20);
    LeftFreeSpace->setValue(5);
    RightFreeSpace->setValue(5);
    BottomFreeSpace->setValue(5);
    m_filling = wasFilling;
}

void ModernGeometryPanel::ShowGridClick()
{
    for (const TGuide &guide : m_guides)
        guide.Panel->setVisible(ShowGrid->isChecked());
}

void ModernGeometryPanel::RaiseGuides()
{
    // Raising puts the guides above the other widgets on the preview panel, so they stay over the
    // preview.
    for (const TGuide &guide : m_guides)
        guide.Panel->raise();
}

// Guide drags -------------------------------------------------------------------------------

bool ModernGeometryPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the four guide pictures are handled. Their presses, moves and releases are consumed,
    // and any other event of a picture goes on unhandled.
    for (int i = 0; i < GuideCount; ++i) {
        if (watched != m_guides[i].Picture)
            continue;
        const auto guide = static_cast<TGuideIndex>(i);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            GuideMouseDown(guide, mouse->button(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            GuideMouseMove(guide, static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            GuideMouseUp(guide);
            return true;
        default:
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

int ModernGeometryPanel::GuideNear(const QPoint &point, int tolerance) const
{
    int nearest = -1;
    int best = tolerance + 1;
    for (int i = 0; i < GuideCount; ++i) {
        const QWidget *panel = m_guides[i].Panel;
        // Guides are shown with the grid.
        if (panel->isHidden())
            continue;
        const QRect line = panel->geometry();
        // The distance is zero inside the strip and otherwise the pixels outside it across its
        // thickness. For a vertical guide at x 5 and 6, a point at x 10 is 4 away. That is within
        // a tolerance of 4, since best starts at tolerance + 1.
        const int distance = line.width() == GuideThickness
            ? std::max({ line.left() - point.x(), point.x() - line.right(), 0 })
            : std::max({ line.top() - point.y(), point.y() - line.bottom(), 0 });
        // The strict comparison keeps the first guide on a tie. -1 means no shown guide was near
        // enough.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

Qt::CursorShape ModernGeometryPanel::GuideCursor(int guide)
{
    return guide == LeftGuide || guide == RightGuide ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

void ModernGeometryPanel::PressGuide(int guide, const QPoint &point)
{
    const QWidget *picture = m_guides[guide].Picture;
    // `point` is given in the coordinates of the panel's parent. Subtracting the picture's place
    // there turns it into the picture's own coordinates, which the event filter also uses.
    GuideMouseDown(TGuideIndex(guide),
                   Qt::LeftButton,
                   point - picture->mapTo(picture->parentWidget()->parentWidget(), QPoint()));
}

void ModernGeometryPanel::DragGuide(int guide, const QPoint &point)
{
    // The guide moves under the pointer: its own coordinates change.
    const QWidget *picture = m_guides[guide].Picture;
    GuideMouseMove(TGuideIndex(guide),
                   point - picture->mapTo(picture->parentWidget()->parentWidget(), QPoint()));
}

void ModernGeometryPanel::ReleaseGuide(int guide)
{
    GuideMouseUp(TGuideIndex(guide));
}

void ModernGeometryPanel::GuideMouseDown(TGuideIndex guide,
                                         Qt::MouseButton button,
                                         const QPoint &pos)
{
    // Only a left press with a manager starts a drag. Any other press clears the flag, so the
    // following moves and release do nothing.
    m_guideDragging = button == Qt::LeftButton && Manager();
    if (!m_guideDragging)
        return;
    // The picture moves with the guide, so each later position minus this origin is the step since
    // the last move, not since the press.
    m_dragOriginX = pos.x();
    m_dragOriginY = pos.y();
    // The margin at the press becomes the undo value of the drag's one command.
    m_guideDragStart = MarginValue(m_guides[guide].Margin);
    // The drag is one command of its own.
    ++m_state.EditRun;
}

void ModernGeometryPanel::GuideMouseMove(TGuideIndex guide, const QPoint &pos)
{
    if (!m_guideDragging)
        return;
    QWidget *left = m_guides[LeftGuide].Panel;
    QWidget *right = m_guides[RightGuide].Panel;
    QWidget *top = m_guides[TopGuide].Panel;
    QWidget *bottom = m_guides[BottomGuide].Panel;
    // The guides are apart only with a gap between them. Once they touch, a guide may still move
    // away, while a move toward the other guide keeps it touching.
    const bool apartX = left->x() + left->width() < right->x();
    const bool apartY = top->y() + top->height() < bottom->y();
    switch (guide) {
    case LeftGuide: {
        // With the left guide at x 5, an origin of 1 and the pointer at 4, n is 8, and the guide
        // moves to 8 if that lies between 0 and LastGuideLeft.
        const int n = left->x() + pos.x() - m_dragOriginX;
        if (apartX || n <= left->x()) {
            if (n >= 0 && n <= LastGuideLeft)
                left->move(n, 0);
        } else {
            left->move(right->x() - left->width(), 0);
        }
        // Writing the spin runs LeftFreeSpaceChange. With the drag flag set, ApplyMargin passes
        // the value straight to the skin.
        LeftFreeSpace->setValue(left->x());
        break;
    }
    case RightGuide: {
        const int n = right->x() + pos.x() - m_dragOriginX;
        if (apartX || n >= right->x()) {
            if (n >= 0 && n <= LastGuideLeft)
                right->move(n, 0);
        } else {
            right->move(left->x() + left->width(), 0);
        }
        // The margin is measured from the window's right side: a guide at x 223 in a 230-wide
        // window gives 230 - 223 - 2 = 5.
        RightFreeSpace->setValue(WindowWidth - right->x() - right->width());
        break;
    }
    case TopGuide: {
        const int n = top->y() + pos.y() - m_dragOriginY;
        if (apartY || n <= top->y()) {
            if (n >= 0 && n <= LastGuideTop)
                top->move(0, n);
        } else {
            top->move(0, bottom->y() - top->height());
        }
        TopFreeSpace->setValue(top->y());
        break;
    }
    case BottomGuide: {
        const int n = bottom->y() + pos.y() - m_dragOriginY;
        if (apartY || n >= bottom->y()) {
            if (n >= 0 && n <= LastGuideTop)
                bottom->move(0, n);
        } else {
            bottom->move(0, top->y() + top->height());
        }
        // As for the right guide, the bottom margin is the height below the guide.
        BottomFreeSpace->setValue(WindowHeight - bottom->y() - bottom->height());
        break;
    }
    default:
        break;
    }
}

void ModernGeometryPanel::GuideMouseUp(TGuideIndex guide)
{
    if (!m_guideDragging)
        return;
    m_guideDragging = false;
    TModernSkinManager *manager = Manager();
    const TModernMargin margin = m_guides[guide].Margin;
    // The skin already holds the final margin, so the command carries the value from the press as
    // its undo and the current value as its redo.
    PushSkinCommand(manager->UndoStack(),
                    NewModernMarginCommand(
                        *manager, margin, m_guideDragStart, MarginValue(margin), m_state.EditRun));
    // The run moves on, so the next edit does not merge with the drag.
    ++m_state.EditRun;
}

// Help and tools ------------------------------------------------------------------------------

void ModernGeometryPanel::sSpeedButton1Click()
{
    QelDlg(MsgHelp, MsgHelpPictureSlotsMenu, mtInformation);
}

void ModernGeometryPanel::sSpeedButton2Click()
{
    const QString calculator = FindCalculator();
    // The button is hidden when no calculator is found, and the search is repeated here, so
    // nothing starts when it comes back empty.
    if (!calculator.isEmpty())
        ProgramStarter().Start(calculator);
}

void ModernGeometryPanel::sSpeedButton3Click()
{
    // The placement help is followed by the fixed objects, one per line.
    QelDlg(MsgHelp,
           MsgHelpElementPlacement
               + Lines(FixedObjects, int(std::size(FixedObjects))).join(QLatin1Char('\n')),
           mtInformation);
}

void ModernGeometryPanel::sSpeedButton4Click()
{
    QelDlg(MsgHelp, MsgHelpBinding, mtInformation);
}

void ModernGeometryPanel::sSpeedButton5Click()
{
    // The empty entries of the example become blank lines between the switch groups and the row
    // groups.
    QelDlg(MsgHelp,
           MsgSwitchButtonsExample
               + Lines(SwitchExample, int(std::size(SwitchExample))).join(QLatin1Char('\n')),
           mtInformation);
}

void ModernGeometryPanel::sSpeedButton6Click()
{
    QelDlg(MsgHelp, MsgHelpPictureSlotsClick, mtInformation);
}
