/*
 * Builds six picture slots that show the graphics of each state of the selected skin object, and
 * an information panel that shows one state's record. ModernSelection holds the current object:
 * its signals drive ShowSelection, ShowPanels and ShowProportionalItems, and the handlers read
 * records back through SlotParametrs. A left click arrives through TClickLabel::clicked and goes
 * to PictureClick. A right press is caught by eventFilter, which calls PictureMouseDown and opens
 * the slot's menu. Menu edits become commands on the skin manager's undo stack, or start the
 * graphic editor. m_active is the 1-based active slot and m_slots is indexed k - 1; the builders
 * must run before anything reads m_slots.
 */
#include "ModernGraphicsSlots.h"

#include "ClickLabel.h"
#include "FitLabel.h"
#include "GraphicsInfo.h"
#include "ModernSelection.h"
#include "NamedControls.h"
#include "StrechForm.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ModernStrechApply.h"
#include "core/ColorRef.h"
#include "core/FileServices.h"
#include "core/GraphicEditor.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "core/SkinCommand.h"
#include "i18n/LangConsts.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// FrameSize is the fixed side of each frame. The picture sits at offset 2 inside it, so 2 + 46 + 2
// = 50 leaves an even 2-pixel border around the picture.
constexpr int FrameSize = 50;
constexpr int PictureSize = 46;

// The names of each slot's menu items, slot 1 first.
const char *const ProportionalNames[] = { "N5", "N6", "N7", "N8", "N9", "N10" };
// Like ProportionalNames, BuildMenu indexes this table by k - 1, so it must hold SlotCount entries
// in slot order.
const char *const EditNames[]
    = { "N1", "MenuItem1", "MenuItem3", "MenuItem5", "MenuItem7", "MenuItem9" };
const char *const ResetNames[]
    = { "N2", "MenuItem2", "MenuItem4", "MenuItem6", "MenuItem8", "MenuItem10" };

// Keeps the builders short; the label gets parent as its parent and name as its object name.
QLabel *Caption(QWidget *parent, const char *name, const QString &text)
{
    return NamedLabel(parent, QLatin1String(name), text);
}

// Opens a menu just below a control.
void PopupUnder(QMenu *menu, QWidget *control)
{
    // The point (0, height) is the control's bottom-left corner, so the menu's top edge meets the
    // control's bottom edge in screen coordinates.
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

QColor ColourOf(const TParametrs &p)
{
    return FromColorRef(p.Color);
}

void ShowSwatch(QLabel *swatch, const QColor &colour)
{
    // QColor::name() gives the #rrggbb form, so the swatch shows no transparency; the alpha value
    // has its own label.
    swatch->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

} // namespace

// m_launchEditor defaults to OpenInGraphicEditor until SetEditorLauncher replaces it.
ModernGraphicsSlots::ModernGraphicsSlots(TSkinManagers &managers,
                                         TWizardState &state,
                                         ModernSelection &selection,
                                         QWidget *page)
    : QObject(page)
    , m_managers(managers)
    , m_state(state)
    , m_selection(selection)
    , m_launchEditor(OpenInGraphicEditor)
{
    // Both builders must run first: the connections and Show calls below walk m_slots and use
    // Select, Picture and Proportional.
    BuildDrawingGroup(page);
    BuildInformationGroup(page);
    connect(&m_selection, &ModernSelection::Selected, this, [this] { ShowSelection(); });
    connect(&m_selection, &ModernSelection::PanelsEnabled, this, &ModernGraphicsSlots::ShowPanels);
    connect(&m_selection,
            &ModernSelection::InformationChanged,
            this,
            &ModernGraphicsSlots::ShowProportionalItems);
    // Every picture is emptied, hidden ones too, while the info panel and the active mark stay as
    // they were.
    connect(&m_selection, &ModernSelection::ElementsCleared, this, [this] {
        for (const TSlot &slot : m_slots)
            slot.Picture->SetPicture(QImage());
    });
    // The start state: no slots shown, slot 1 marked active, and the proportional items shown or
    // hidden as the selection says.
    ShowPanels(0);
    ShowActive(1);
    ShowProportionalItems();
}

QWidget *ModernGraphicsSlots::DrawingGroup() const
{
    return DrawingGroupBox;
}

QWidget *ModernGraphicsSlots::InformationGroup() const
{
    return InformationGroupBox;
}

// Building ---------------------------------------------------------------------------------

void ModernGraphicsSlots::BuildDrawingGroup(QWidget *page)
{
    // Parented to page, so the page deletes it; DrawingGroup hands out this same pointer.
    DrawingGroupBox = new QGroupBox(QStringLiteral("Графика:"), page);
    DrawingGroupBox->setObjectName(QStringLiteral("DrawingGroupBox"));
    auto *row = new QHBoxLayout(DrawingGroupBox);
    row->setContentsMargins(3, 0, 3, 2);
    row->setSpacing(2);
    // k runs 1 to SlotCount to match the slot numbers every handler takes; m_slots is 0-based,
    // hence k - 1.
    for (int k = 1; k <= SlotCount; ++k) {
        TSlot &slot = m_slots[k - 1];
        slot.Select = new QFrame(DrawingGroupBox);
        slot.Select->setObjectName(QStringLiteral("Select%1").arg(k));
        // eventFilter reads the picture's Tag, not this frame's, to find the slot of a mouse
        // press.
        slot.Select->setProperty("Tag", k);
        slot.Select->setFixedSize(FrameSize, FrameSize);
        slot.Select->setAutoFillBackground(true);
        slot.Picture = new TClickLabel(slot.Select);
        slot.Picture->setObjectName(QStringLiteral("Picture%1").arg(k));
        slot.Picture->setProperty("Tag", k);
        slot.Picture->setGeometry(2, 2, PictureSize, PictureSize);
        // The filter sees each press before the label does and passes it on, so clicked still
        // fires for the left button.
        slot.Picture->installEventFilter(this);
        // Capturing k by value gives each slot's lambda its own number.
        connect(slot.Picture, &TClickLabel::clicked, this, [this, k] { PictureClick(k); });
        BuildMenu(k);
        row->addWidget(slot.Select, 0, Qt::AlignTop);
    }
    row->addStretch();
}

void ModernGraphicsSlots::BuildMenu(int k)
{
    TSlot &slot = m_slots[k - 1];
    slot.Menu = new QMenu(DrawingGroupBox);
    slot.Menu->setObjectName(QStringLiteral("PopupMenu%1").arg(k));
    slot.Proportional = slot.Menu->addAction(QStringLiteral("Пропорционально"));
    slot.Edit = slot.Menu->addAction(QStringLiteral("Редактировать"));
    slot.Reset = slot.Menu->addAction(QStringLiteral("Сброс"));
    slot.Proportional->setObjectName(QLatin1String(ProportionalNames[k - 1]));
    slot.Edit->setObjectName(QLatin1String(EditNames[k - 1]));
    slot.Reset->setObjectName(QLatin1String(ResetNames[k - 1]));
    // The Edit action gets no Tag; all three handlers take the captured k instead.
    slot.Proportional->setProperty("Tag", k);
    slot.Reset->setProperty("Tag", k);
    connect(slot.Proportional, &QAction::triggered, this, [this, k] { N5Click(k); });
    connect(slot.Edit, &QAction::triggered, this, [this, k] { EditClick(k); });
    connect(slot.Reset, &QAction::triggered, this, [this, k] { N2Click(k); });
}

void ModernGraphicsSlots::BuildInformationGroup(QWidget *page)
{
    InformationGroupBox = new QGroupBox(QStringLiteral("Информация:"), page);
    InformationGroupBox->setObjectName(QStringLiteral("InformationGroupBox"));
    QWidget *box = InformationGroupBox;
    // A fragment's rectangle makes a long text: it takes a smaller type to fit.
    GraphTypeLabel = new TFitLabel(box);
    GraphTypeLabel->setObjectName(QStringLiteral("GraphTypeLabel"));
    // MsgGraphNone stays until ShowInfoOf gets a record that GraphTypeText names.
    GraphTypeLabel->setText(MsgGraphNone);
    StretchMethodLabel = Caption(box, "StretchMethodLabel", QStringLiteral("StretchBoth"));
    AlphaLabel = Caption(box, "AlphaLabel", QStringLiteral("255"));
    SolidColor = Caption(box, "SolidColor", QString());
    SolidColor->setFixedSize(16, 16);
    ShowSwatch(SolidColor, Qt::black);

    SpacesGroupBox = new QGroupBox(QStringLiteral("Отступы:"), box);
    SpacesGroupBox->setObjectName(QStringLiteral("SpacesGroupBox"));
    StrechLeftLabel = Caption(SpacesGroupBox, "StrechLeftLabel", QStringLiteral("0"));
    StrechTopLabel = Caption(SpacesGroupBox, "StrechTopLabel", QStringLiteral("0"));
    StrechRightLabel = Caption(SpacesGroupBox, "StrechRightLabel", QStringLiteral("0"));
    StrechBottomLabel = Caption(SpacesGroupBox, "StrechBottomLabel", QStringLiteral("0"));
    // The four margins around the middle, where they lie: top over bottom in
    // the middle, left and right beside them at half height. Two rows, not
    // three, is what the group's height holds without the digits touching
    // the frame.
    // A flat group (a line under its title) leaves the digits the height a
    // frame would take.
    SpacesGroupBox->setFlat(true);
    auto *spaces = new QGridLayout(SpacesGroupBox);
    spaces->setContentsMargins(6, 1, 6, 0);
    spaces->setHorizontalSpacing(4);
    spaces->setVerticalSpacing(0);
    // Left and right span both rows (row span 2), so with AlignVCenter they sit level with the gap
    // between top and bottom.
    spaces->addWidget(StrechLeftLabel, 0, 0, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    spaces->addWidget(StrechTopLabel, 0, 1, Qt::AlignCenter);
    spaces->addWidget(StrechBottomLabel, 1, 1, Qt::AlignCenter);
    spaces->addWidget(StrechRightLabel, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);

    auto *colour = new QHBoxLayout;
    colour->addWidget(AlphaLabel);
    colour->addSpacing(8);
    colour->addWidget(Caption(box, "ColorLabel", QStringLiteral("Цвет:")));
    colour->addWidget(SolidColor);
    colour->addStretch();
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(Caption(box, "DrawingTypeLabel", QStringLiteral("Тип графики:")), 0, 0);
    grid->addWidget(GraphTypeLabel, 0, 1);
    grid->addWidget(Caption(box, "StretchTypeLabel", QStringLiteral("Метод растяжения:")), 1, 0);
    grid->addWidget(StretchMethodLabel, 1, 1);
    grid->addWidget(Caption(box, "AlphaValueLabel", QStringLiteral("Прозрачность:")), 2, 0);
    grid->addLayout(colour, 2, 1);
    // The margins group spans all three rows in column 2. Column 1 takes the spare width.
    grid->addWidget(SpacesGroupBox, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);
}

// Showing the selection ----------------------------------------------------------------------

void ModernGraphicsSlots::ShowActive(int k)
{
    // Set before the loop; RefreshSelection and Retranslate read it to choose which record to
    // show.
    m_active = k;
    for (int i = 1; i <= SlotCount; ++i) {
        QFrame *frame = m_slots[i - 1].Select;
        const bool active = i == k;
        // The active slot is a filled box, the others an outline.
        frame->setFrameStyle(active ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
        // Each frame starts from the group's plain palette, so a frame that was active before
        // loses its tint.
        QPalette palette = DrawingGroupBox->palette();
        if (active) {
            // A tint of the selection colour that pictures still show on.
            const QColor window = palette.color(QPalette::Window);
            const QColor mark = palette.color(QPalette::Highlight);
            // Each channel is a 3:2 blend of window and highlight. With window 240 and highlight 0
            // a channel gives (720 + 0) / 5 = 144; with highlight 255 it gives (720 + 510) / 5 =
            // 246.
            palette.setColor(QPalette::Window,
                             QColor((window.red() * 3 + mark.red() * 2) / 5,
                                    (window.green() * 3 + mark.green() * 2) / 5,
                                    (window.blue() * 3 + mark.blue() * 2) / 5));
        }
        frame->setPalette(palette);
        frame->setProperty("Active", active);
    }
}

void ModernGraphicsSlots::ShowSelection()
{
    // All six pictures are filled here, hidden ones too; RedrawPictures stops at ShownSlots.
    for (int k = 1; k <= SlotCount; ++k)
        ModernEditor_FillPics(m_slots[k - 1].Picture, m_selection.SlotParametrs(k));
    // A new selection resets both the info panel and the active mark to slot 1.
    ModernEditor_ShowInfoOf(m_selection.SlotParametrs(1));
    ShowActive(1);
}

void ModernGraphicsSlots::RefreshSelection()
{
    // The records are reread before the redraw, because RedrawPictures and the next line read
    // SlotParametrs.
    m_selection.RefreshSlots();
    RedrawPictures();
    // The active slot's record is shown rather than slot 1's, so an undo or redo keeps the user on
    // the same slot.
    ModernEditor_ShowInfoOf(m_selection.SlotParametrs(m_active));
}

void ModernGraphicsSlots::Retranslate()
{
    // Only the panel is rebuilt from the record; the texts come from MethodText and GraphTypeText.
    ModernEditor_ShowInfoOf(m_selection.SlotParametrs(m_active));
}

void ModernGraphicsSlots::RedrawPictures()
{
    // Hidden slots stay empty.
    for (int k = 1; k <= m_selection.ShownSlots(); ++k)
        ModernEditor_FillPics(m_slots[k - 1].Picture, m_selection.SlotParametrs(k));
}

void ModernGraphicsSlots::ShowPanels(int count)
{
    for (int k = 1; k <= SlotCount; ++k) {
        const TSlot &slot = m_slots[k - 1];
        // Slot k is shown only when k <= count, so a count of 0 hides all six.
        const bool shown = k <= count;
        slot.Select->setVisible(shown);
        slot.Picture->setVisible(shown);
        if (!shown)
            slot.Picture->SetPicture(QImage());
    }
    // Example: count 3 with slot 5 active marks slot 1, while slot 3 stays active. With count 0,
    // slot 1 is kept. Only the frames are restyled; the info panel is not reloaded.
    if (m_active > std::max(count, 1))
        ShowActive(1);
}

void ModernGraphicsSlots::ShowProportionalItems()
{
    // The same flag applies to all six menus.
    for (const TSlot &slot : m_slots)
        slot.Proportional->setVisible(m_selection.ProportionalItemsShown());
}

void ModernGraphicsSlots::ModernEditor_FillPics(TClickLabel *Img, const TParametrs &P)
{
    // The slot is cleared first, so every early return below leaves it blank with no tooltip.
    Img->SetPicture(QImage());
    Img->setToolTip(QString());
    const TModernSkinManager *manager = Manager();
    if (!manager)
        return;
    if (P.ColorSolid) {
        // The square takes the label's current size; ARGB32 keeps the colour's alpha, so a partly
        // transparent colour draws as such.
        QImage square(Img->width(), Img->height(), QImage::Format_ARGB32);
        square.fill(FromColorRef(P.Color, P.Alpha).rgba());
        Img->SetPicture(square);
        return;
    }
    // The work folder's file, or the built-in picture for "*%.tga" names.
    const QString path = StateImagePath(P, manager->QelWorkDir(), manager->BuiltinImage());
    // An empty path or a path that is not a file counts as a missing picture, and the slot stays
    // empty.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // StateSource takes from the loaded bitmap what the record selects. The tooltip shows the
    // record's file name, not the resolved path.
    Img->SetPicture(StateSource(P, TQelBitmap::FromFile(path)));
    Img->setToolTip(P.FileName);
}

void ModernGraphicsSlots::ModernEditor_ShowInfoOf(const TParametrs &P)
{
    // The friendly name, as the stretch dialog lists it; the file's word in the hint.
    StretchMethodLabel->setText(MethodText(P.StrethMethod));
    // The hint holds the raw method word, while the text shows its friendly name.
    StretchMethodLabel->setToolTip(P.StrethMethod);
    AlphaLabel->setText(QString::number(P.Alpha));
    ShowSwatch(SolidColor, ColourOf(P));
    StrechLeftLabel->setText(QString::number(P.L));
    StrechTopLabel->setText(QString::number(P.T));
    StrechRightLabel->setText(QString::number(P.R));
    StrechBottomLabel->setText(QString::number(P.B));
    // Another combination leaves the label as it was.
    const QString type = GraphTypeText(P);
    if (!type.isEmpty()) {
        GraphTypeLabel->setText(type);
        GraphTypeLabel->setToolTip(type);
    }
}

// Clicks --------------------------------------------------------------------------------------

void ModernGraphicsSlots::PictureClick(int k)
{
    // A click on an inactive slot only activates it and shows its record; only a click on the
    // active slot goes further.
    if (k != m_active) {
        ShowActive(k);
        ModernEditor_ShowInfoOf(m_selection.SlotParametrs(k));
        return;
    }
    // An empty current name means nothing is selected, so no dialog opens.
    if (!m_selection.CurrentName().isEmpty())
        OpenStrechForm(k);
}

void ModernGraphicsSlots::OpenStrechForm(int k)
{
    TModernSkinManager *manager = Manager();
    // The form is set after construction by SetStrechForm; until then this click does nothing.
    if (!m_strechForm || !manager)
        return;
    // The record is read from the object; Apply pushes one command onto the
    // skin's stack, after which the page reads the skin again.
    const QString name = m_selection.CurrentName();
    m_strechForm->EditModernState(*manager, name, k, manager->UndoStack());
    // The selection can change while the form is open. Refreshing then would show another object's
    // records, so only an applied edit on the same object is refreshed.
    if (!m_strechForm->Applied() || m_selection.CurrentName() != name)
        return;
    RefreshSelection();
    // After the refresh, the panel shows the form's edited record in place of the slot's reread
    // one.
    ModernEditor_ShowInfoOf(m_strechForm->StrechEdit());
}

void ModernGraphicsSlots::PictureMouseDown(int k, Qt::MouseButton button)
{
    // A right press on an inactive slot does nothing; the slot must first be activated by a left
    // click.
    if (button == Qt::RightButton && k == m_active)
        PopupUnder(m_slots[k - 1].Menu, m_slots[k - 1].Picture);
}

bool ModernGraphicsSlots::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only pictures carry the filter. An object without Tag gives 0, which the range check
        // drops.
        const int k = watched->property("Tag").toInt();
        if (k >= 1 && k <= SlotCount)
            PictureMouseDown(k, static_cast<QMouseEvent *>(event)->button());
    }
    // The base filter returns false, so the label still gets the press and can emit clicked.
    return QObject::eventFilter(watched, event);
}

// The slot menus --------------------------------------------------------------------------------

void ModernGraphicsSlots::N5Click(int k)
{
    TModernSkinManager *manager = Manager();
    const TParametrs &slot = m_selection.SlotParametrs(k);
    const QString name = m_selection.CurrentName();
    // Only frame buttons are resized, and only from a slot that names a file.
    if (!manager || slot.FileName == NoImageFile || m_selection.CurrentKind() != okFrameButton)
        return;
    const QString path = StateImagePath(slot, manager->QelWorkDir(), manager->BuiltinImage());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // A fragment's own size is the size of what the button shows.
    const QImage picture = StateSource(slot, TQelBitmap::FromFile(path));
    if (picture.isNull())
        return;
    const TModernButtonsList *family = manager->GetBLof(name);
    // Left and top are kept and the size becomes the picture's, so a 20×14 fragment makes the
    // button 20×14 where it stands.
    PushSkinCommand(manager->UndoStack(),
                    NewModernPositionCommand(*manager,
                                             name,
                                             family->GetLeft(name),
                                             family->GetTop(name),
                                             picture.width(),
                                             picture.height(),
                                             ++m_state.EditRun));
    ++m_state.EditRun;
}

void ModernGraphicsSlots::EditClick(int k)
{
    const TModernSkinManager *manager = Manager();
    const TParametrs &slot = m_selection.SlotParametrs(k);
    // The built-in picture is the plug-in's, not the skin's: it is not edited here.
    if (!manager || slot.ColorSolid || slot.FileName == NoImageFile
        || IsBuiltinImageName(slot.FileName) || !IsBareFileName(slot.FileName))
        return;
    // The work folder and the file name are joined as they stand, with no separator added.
    m_launchEditor(GraphEditorPath, manager->QelWorkDir() + slot.FileName);
}

void ModernGraphicsSlots::N2Click(int k)
{
    TModernSkinManager *manager = Manager();
    const QString name = m_selection.CurrentName();
    if (!manager || name.isEmpty())
        return;
    // The record is read from the manager, not from the selection's copy. An absent record, or one
    // already equal to EmptyParametrs, pushes nothing, so a second reset adds no undo step.
    const std::optional<TParametrs> current = TModernStrechApply::CurrentRecord(*manager, name, k);
    if (!current || SameParametrs(*current, EmptyParametrs))
        return;
    // The work folder's file is marked as dropped; the save removes it only
    // when nothing names it then (the skin's one rule for files in use).
    const QString file = current->FileName;
    // A file is passed for marking only when it is a real file in the work folder; otherwise an
    // empty string goes with the command.
    const bool ownFile = !current->ColorSolid && file != NoImageFile && !IsBuiltinImageName(file)
        && QFileInfo(manager->QelWorkDir() + file).isFile();
    // The page reads the skin again when the command has run.
    PushSkinCommand(
        manager->UndoStack(),
        new TModernStrechApply(*manager, name, k, EmptyParametrs, ownFile ? file : QString()));
}
