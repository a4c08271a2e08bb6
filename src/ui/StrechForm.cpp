/*
 * Edits one picture record of a skin (a file with its stretch method, margins and optional
 * fragment, or a solid colour, plus alpha), either for one state of a contact-list object or for a
 * tooltip picture, and shows a live preview of it. EditModernState and EditTipperPicture fill the
 * dialog through PrepareModern or PrepareTipper, which call Begin and then ShowRecord, and then
 * run it modally. Every control change goes through ControlChanged, which rebuilds m_edit from the
 * controls and hands it to the real-time processor, which also refreshes the hints under the
 * picture. Pictures copied in during the session are tracked by a TImageImport. Apply keeps the
 * chosen one and pushes an undo command when the record differs, while done() rolls the copies
 * back on any other way of closing. A folder watcher reloads the shown picture when its file
 * changes on disk.
 */
#include "StrechForm.h"

#include "FileDialogs.h"
#include "GraphicsInfo.h"
#include "NamedControls.h"
#include "RenameForm.h"
#include "StrechImageView.h"
#include "WorkFolderWatcher.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernObjectKinds.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ModernStrechApply.h"
#include "core/ColorRef.h"
#include "core/ImageImport.h"
#include "core/ImageLoader.h"
#include "core/MessageBoxes.h"
#include "core/PatchHints.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TipperStrechApply.h"
#include "tooltip/TypperSkinManager.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The preview widget is fixed at this size, and the preview size boxes and the object size in
// PrepareModern are capped by it.
constexpr int PreviewWidth = TQELRealTimeStrechProcessor::PreviewWidth;
constexpr int PreviewHeight = TQELRealTimeStrechProcessor::PreviewHeight;
// A picture opens at most this much enlarged.
constexpr int OpeningZoomLimit = 8;

// Text-only tool button whose object name is set from the member name, like every control built in
// this file.
QToolButton *Button(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QComboBox *List(QWidget *parent, const QString &name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}

// 16 x 16 square of the colour with a one-pixel black frame on its outermost pixels, so a colour
// close to the button's own still shows an edge.
QIcon Swatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The state names of a three-state object, in state order.
QStringList PushStateKeys()
{
    return StateNameKeys().mid(0, 3);
}

// Looks up each key in order, so an index in the result is still the index of the state it names.
QStringList Translated(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << LangTextOrUntagged(key);
    return texts;
}

// `record` with a new picture (or none): the whole picture, no margins and
// full opacity, as a picture that was never edited.
TParametrs WithImage(TParametrs record, const QString &fileName)
{
    // Every other field of the record carries over, such as the fragment rectangle and the state's
    // method. A "Solid" method has no meaning for a picture, so it becomes StretchBoth.
    record.FileName = fileName;
    record.ColorSolid = false;
    record.Color = 0;
    if (record.StrethMethod == QLatin1String("Solid"))
        record.StrethMethod = QStringLiteral("StretchBoth");
    record.Fragment = false;
    record.L = record.T = record.R = record.B = 0;
    record.Alpha = 255;
    return record;
}

// The pictures the loader reads, all together first.
QString PictureFilter()
{
    // Pairs of description and patterns joined by '|', with the first pair taking every extension
    // the loader reads.
    return MsgFilterPictures + QStringLiteral("|*.png;*.tga;*.bmp;*.jpg;*.jpeg")
        + QStringLiteral("|PNG|*.png|TGA|*.tga|BMP|*.bmp|JPEG|*.jpg;*.jpeg");
}

} // namespace

// ---------------------------------------------------------------------------
// The window

TStrechForm::TStrechForm(QWidget *parent, const QString &exePath)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StrechForm"));
    setWindowTitle(QStringLiteral("Настройка графических параметров элемента объекта..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The window must exist before the processor, which is handed RenderOutput, the widget
    // BuildPreviewGroup creates for the preview.
    BuildWindow();
    m_processor = std::make_unique<TQELRealTimeStrechProcessor>(
        RenderOutput, exePath.isEmpty() ? QCoreApplication::applicationFilePath() : exePath);
    // One rename dialog is kept for the whole life of the form and reused by ImportName.
    m_renameForm = new TRenameForm(this);

    // Live reload of the shown picture.
    m_watcher = new TWorkFolderWatcher(this);
    // What is watched is set by WatchImage after each ShowRecord and cleared in done().
    connect(m_watcher, &TWorkFolderWatcher::FilesChanged, this, &TStrechForm::ReloadImage);
}

TStrechForm::~TStrechForm()
{
    // The preview's view lives in RenderOutput: the processor goes first.
    m_processor.reset();
}

void TStrechForm::BuildWindow()
{
    m_imagePanel = BuildImagePanel();
    sGroupBox1 = BuildPropertiesGroup();
    sGroupBox2 = BuildPreviewGroup();

    sSpeedButton1 = Button(this, QStringLiteral("sSpeedButton1"), QStringLiteral("Применить"));
    UndoChangesButton = Button(this,
                               QStringLiteral("UndoChangesButton"),
                               QStringLiteral("Отменить все сделаные действия"));
    connect(sSpeedButton1, &QToolButton::clicked, this, &TStrechForm::sSpeedButton1Click);
    // The undo button only rejects the dialog. done() then removes the pictures copied in, and
    // nothing is applied.
    connect(UndoChangesButton, &QToolButton::clicked, this, &TStrechForm::UndoChangesButtonClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sSpeedButton1);
    buttons->addStretch();
    buttons->addWidget(UndoChangesButton);

    auto *right = new QVBoxLayout;
    right->addWidget(sGroupBox1);
    right->addWidget(sGroupBox2);
    right->addStretch();
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_imagePanel, 1);
    layout->addLayout(right);
    // The window's minimum follows the layout, so adjustSize in ShowLayout can shrink it when the
    // image panel is hidden and grow it again.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

QWidget *TStrechForm::BuildImagePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ImagePanel"));
    ZoomOutButton = Button(panel, QStringLiteral("ZoomOutButton"), QStringLiteral("−"));
    ZoomOutButton->setToolTip(QStringLiteral("Уменьшить (Ctrl+колесо мыши)"));
    ZoomInButton = Button(panel, QStringLiteral("ZoomInButton"), QStringLiteral("+"));
    ZoomInButton->setToolTip(QStringLiteral("Увеличить (Ctrl+колесо мыши)"));
    ZoomLabel = NamedLabel(panel, QStringLiteral("ZoomLabel"), QStringLiteral("1x"));
    ZoomLabel->setMinimumWidth(32);
    ZoomLabel->setAlignment(Qt::AlignCenter);
    connect(ZoomOutButton, &QToolButton::clicked, this, &TStrechForm::ZoomOutButtonClick);
    connect(ZoomInButton, &QToolButton::clicked, this, &TStrechForm::ZoomInButtonClick);
    ZoomFitButton = Button(panel, QStringLiteral("ZoomFitButton"), QStringLiteral("Вписать"));
    // Fitting by hand may enlarge up to the view's largest zoom, unlike opening, which stops at
    // OpeningZoomLimit.
    connect(
        ZoomFitButton, &QToolButton::clicked, this, [this] { FitZoom(TStrechImageView::MaxZoom); });

    // The view is made without a parent. setWidget then places it in the scroll area, and turning
    // off widget resizing keeps the view at its zoomed size so the scroll bars follow it.
    Image1 = new TStrechImageView;
    Image1->setObjectName(QStringLiteral("Image1"));
    ImageScrollBox = new QScrollArea(panel);
    ImageScrollBox->setObjectName(QStringLiteral("ImageScrollBox"));
    ImageScrollBox->setWidget(Image1);
    ImageScrollBox->setWidgetResizable(false);
    ImageScrollBox->setMinimumSize(254, 504);
    // A guide drag updates one margin box while it moves and rebuilds the record on release. A
    // dragged fragment rectangle and Ctrl+wheel zoom have their own handlers.
    connect(Image1, &TStrechImageView::GuideMoved, this, &TStrechForm::OnGuideMoved);
    connect(Image1, &TStrechImageView::GuideReleased, this, &TStrechForm::ControlChanged);
    connect(Image1, &TStrechImageView::AreaMoved, this, &TStrechForm::OnAreaMoved);
    connect(Image1, &TStrechImageView::ZoomRequested, this, &TStrechForm::OnZoomRequested);

    HintsLabel = NamedLabel(panel, QStringLiteral("HintsLabel"), QString());
    HintsLabel->setWordWrap(true);
    HintsLabel->setStyleSheet(QStringLiteral("color: #b41e1e;"));
    // The width matches the scroll area's minimum width, so long wrapped hints do not widen the
    // panel.
    HintsLabel->setMaximumWidth(254);

    auto *zoom = new QHBoxLayout;
    zoom->addWidget(ZoomOutButton);
    zoom->addWidget(ZoomLabel);
    zoom->addWidget(ZoomInButton);
    zoom->addWidget(ZoomFitButton);
    zoom->addStretch();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(zoom);
    layout->addWidget(ImageScrollBox, 1);
    layout->addWidget(HintsLabel);
    return panel;
}

QGroupBox *TStrechForm::BuildPropertiesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Свойства:"), this);
    group->setObjectName(QStringLiteral("sGroupBox1"));

    sLabel8
        = NamedLabel(group, QStringLiteral("sLabel8"), QStringLiteral("Редактируемая графика:"));
    sComboBox1 = List(group, QStringLiteral("sComboBox1"));
    // Three states are shown until PrepareModern or PrepareTipper refills the list for the edited
    // object.
    sComboBox1->addItems(Translated(PushStateKeys()));
    sComboBox1->setEnabled(false); // shows which state is edited

    sLabel4 = NamedLabel(group, QStringLiteral("sLabel4"), QStringLiteral("Тип графики:"));
    GraphType = List(group, QStringLiteral("GraphType"));
    // The list's current index is used directly as the graph type (GraphNone, GraphSolid,
    // GraphImage) by RecordFromControls, GraphTypeChange and ShowRecord.
    connect(GraphType, &QComboBox::currentIndexChanged, this, &TStrechForm::GraphTypeChange);

    sLabel6 = NamedLabel(group, QStringLiteral("sLabel6"), QStringLiteral("Цвет:"));
    SolidColor = Button(group, QStringLiteral("SolidColor"), QString());
    SolidColor->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SolidColor->setIcon(Swatch(m_solidColor));
    connect(SolidColor, &QToolButton::clicked, this, [this] {
        const QColor colour = QColorDialog::getColor(m_solidColor, this);
        if (colour.isValid())
            SetSolidColor(colour);
    });
    sLabel7 = NamedLabel(group, QStringLiteral("sLabel7"), QStringLiteral("Прозрачность:"));
    Alpha = NamedSpin(group, QStringLiteral("Alpha"), 255, 255);
    connect(Alpha, &QSpinBox::valueChanged, this, &TStrechForm::AlphaChange);

    sLabel5 = NamedLabel(group, QStringLiteral("sLabel5"), QStringLiteral("Изображение:"));
    // This label holds the record's file name: RecordFromControls reads the name back from its
    // text, and MarkDrop decides from it which file to drop.
    FileName = NamedLabel(group, QStringLiteral("FileName"), NoImageFile);
    FileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A fragment's rectangle is shown and kept as the skin gives it.
    FragmentLabel = NamedLabel(group, QStringLiteral("FragmentLabel"), QString());
    FragmentLabel->hide();
    // Hidden until ShowFragment finds a fragment record.
    FragmentGroupBox = BuildFragmentGroup(group);
    ChangeAllButton
        = Button(group, QStringLiteral("ChangeAllButton"), QStringLiteral("Выбрать..."));
    ResetButton = Button(group, QStringLiteral("ResetButton"), QStringLiteral("Убрать"));
    connect(ChangeAllButton, &QToolButton::clicked, this, &TStrechForm::ChangeAllButtonClick);
    connect(ResetButton, &QToolButton::clicked, this, &TStrechForm::ResetButtonClick);

    sLabel1 = NamedLabel(group, QStringLiteral("sLabel1"), QStringLiteral("Метод:"));
    StretchMethod = List(group, QStringLiteral("StretchMethod"));
    connect(
        StretchMethod, &QComboBox::currentIndexChanged, this, &TStrechForm::StretchMethodChange);
    // BuildMarginsGroup stores MarginsGroupBox itself before it makes the boxes, because MarginBox
    // places each box in that group.
    MarginsGroupBox = BuildMarginsGroup();

    auto *file = new QHBoxLayout;
    file->addWidget(FileName, 1);
    file->addWidget(ChangeAllButton);
    file->addWidget(ResetButton);
    auto *colour = new QHBoxLayout;
    colour->addWidget(SolidColor);
    colour->addStretch();
    colour->addWidget(sLabel7);
    colour->addWidget(Alpha);

    auto *grid = new QGridLayout(group);
    grid->addWidget(sLabel8, 0, 0);
    grid->addWidget(sComboBox1, 0, 1);
    grid->addWidget(sLabel4, 1, 0);
    grid->addWidget(GraphType, 1, 1);
    grid->addWidget(sLabel6, 2, 0);
    grid->addLayout(colour, 2, 1);
    grid->addWidget(sLabel5, 3, 0);
    grid->addLayout(file, 3, 1);
    grid->addWidget(FragmentLabel, 4, 1);
    // The fragment box goes in row 7, below the margins group in row 6, while its label sits under
    // the file row.
    grid->addWidget(FragmentGroupBox, 7, 0, 1, 2);
    grid->addWidget(sLabel1, 5, 0);
    grid->addWidget(StretchMethod, 5, 1);
    grid->addWidget(MarginsGroupBox, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox *TStrechForm::BuildFragmentGroup(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Фрагмент:"), parent);
    box->setObjectName(QStringLiteral("FragmentGroupBox"));
    auto *row = new QHBoxLayout(box);
    const char *names[] = { "FragmentX", "FragmentY", "FragmentW", "FragmentH" };
    const char *captions[] = { "X", "Y", "W", "H" };
    for (int k = 0; k < 4; ++k) {
        QSpinBox *spin = NamedSpin(box, QLatin1String(names[k]), TImageLoader::MaxSide, 0);
        // X and Y may be 0, but width and height stay at least 1, so the rectangle cannot be
        // empty.
        spin->setMinimum(k < 2 ? 0 : 1);
        connect(spin, &QSpinBox::valueChanged, this, &TStrechForm::FragmentBoxChange);
        auto *caption = new QLabel(QLatin1String(captions[k]), box);
        caption->setObjectName(QLatin1String(names[k]) + QStringLiteral("Label"));
        row->addWidget(caption);
        row->addWidget(spin, 1);
        // Slot order X, Y, W, H is the order ShowFragment, OnAreaMoved and RecordFromControls use.
        m_fragmentBoxes[k] = spin;
    }
    box->hide();
    return box;
}

QSpinBox *TStrechForm::MarginBox(const QString &name, int guide)
{
    QSpinBox *box = NamedSpin(MarginsGroupBox, name, TStrechImageView::EmptySize.width(), 0);
    // Each box reports its own guide, so MarginBoxChange can focus that guide on the picture. The
    // first maximum is replaced by SetBoxLimits and SetMarginBoxes once a picture is shown.
    connect(box, &QSpinBox::valueChanged, this, [this, guide] { MarginBoxChange(guide); });
    return box;
}

QGroupBox *TStrechForm::BuildMarginsGroup()
{
    MarginsGroupBox = new QGroupBox(QStringLiteral("Отступы:"), this);
    MarginsGroupBox->setObjectName(QStringLiteral("MarginsGroupBox"));
    LeftFreeSpace = MarginBox(QStringLiteral("LeftFreeSpace"), TStrechImageView::LeftGuide);
    LeftFreeSpace->setToolTip(QStringLiteral("Отступ слева"));
    TopFreeSpace = MarginBox(QStringLiteral("TopFreeSpace"), TStrechImageView::TopGuide);
    TopFreeSpace->setToolTip(QStringLiteral("Отступ сверху"));
    RightFreeSpace = MarginBox(QStringLiteral("RightFreeSpace"), TStrechImageView::RightGuide);
    RightFreeSpace->setToolTip(QStringLiteral("Отступ справа"));
    BottomFreeSpace = MarginBox(QStringLiteral("BottomFreeSpace"), TStrechImageView::BottomGuide);
    BottomFreeSpace->setToolTip(QStringLiteral("Отступ снизу"));
    // The four boxes around the middle, where their margins lie.
    auto *grid = new QGridLayout(MarginsGroupBox);
    grid->addWidget(TopFreeSpace, 0, 1);
    grid->addWidget(LeftFreeSpace, 1, 0);
    grid->addWidget(RightFreeSpace, 1, 2);
    grid->addWidget(BottomFreeSpace, 2, 1);
    return MarginsGroupBox;
}

QGroupBox *TStrechForm::BuildPreviewGroup()
{
    auto *group = new QGroupBox(
        QStringLiteral("Пример изображения после применения новых параметров:"), this);
    group->setObjectName(QStringLiteral("sGroupBox2"));
    RenderOutput = new QWidget(group);
    RenderOutput->setObjectName(QStringLiteral("RenderOutput"));
    // The processor draws the preview into this widget. Its fixed size is the full preview size.
    RenderOutput->setFixedSize(PreviewWidth, PreviewHeight);

    sCheckBox1 = new QCheckBox(QStringLiteral("Растянуть 290х210 (Пример)"), group);
    sCheckBox1->setObjectName(QStringLiteral("sCheckBox1"));
    // While ticked, the preview renders at the full preview size and the two size boxes are
    // disabled and ignored.
    sCheckBox1->setChecked(true);
    connect(sCheckBox1, &QCheckBox::clicked, this, &TStrechForm::sCheckBox1Click);
    sLabel2 = NamedLabel(
        group, QStringLiteral("sLabel2"), QStringLiteral("Увеличение по вертикали на:"));
    // sSpinEdit1 holds the preview width and sSpinEdit2 the height. ApplyPreviewSize passes them
    // to SetNewSize in that order, and ChangeAllButtonClick fills them with a picture's width and
    // height.
    sSpinEdit1 = NamedSpin(group, QStringLiteral("sSpinEdit1"), PreviewWidth, 5);
    sSpinEdit1->setMinimum(1);
    sSpinEdit1->setEnabled(false);
    sLabel3 = NamedLabel(
        group, QStringLiteral("sLabel3"), QStringLiteral("Увеличение по горизонтали на:"));
    sSpinEdit2 = NamedSpin(group, QStringLiteral("sSpinEdit2"), PreviewHeight, 5);
    sSpinEdit2->setMinimum(1);
    sSpinEdit2->setEnabled(false);
    for (QSpinBox *box : { sSpinEdit1, sSpinEdit2 })
        connect(box, &QSpinBox::valueChanged, this, &TStrechForm::PreviewSizeChange);

    PreviewBackgroundLabel
        = NamedLabel(group, QStringLiteral("PreviewBackgroundLabel"), QStringLiteral("Фон:"));
    PreviewBackground = List(group, QStringLiteral("PreviewBackground"));
    // Index 0 is the skin's own design, 1 a checkerboard and 2 one colour, as
    // PreviewBackgroundChange maps them.
    PreviewBackground->addItems({ QStringLiteral("Рисунок оформления"),
                                  QStringLiteral("Шахматная доска"),
                                  QStringLiteral("Одним цветом") });
    connect(PreviewBackground,
            &QComboBox::currentIndexChanged,
            this,
            &TStrechForm::PreviewBackgroundChange);
    PreviewBackgroundColor = Button(group, QStringLiteral("PreviewBackgroundColor"), QString());
    PreviewBackgroundColor->setToolButtonStyle(Qt::ToolButtonIconOnly);
    PreviewBackgroundColor->setToolTip(QStringLiteral("Цвет фона"));
    PreviewBackgroundColor->setIcon(Swatch(m_previewColour));
    PreviewBackgroundColor->setEnabled(false);
    connect(PreviewBackgroundColor, &QToolButton::clicked, this, [this] {
        const QColor colour = QColorDialog::getColor(m_previewColour, this);
        // A cancelled colour dialog gives an invalid colour and leaves the background as it was.
        if (!colour.isValid())
            return;
        m_previewColour = colour;
        PreviewBackgroundColor->setIcon(Swatch(colour));
        PreviewBackgroundChange();
    });

    auto *size = new QGridLayout;
    size->addWidget(sLabel2, 0, 0);
    size->addWidget(sSpinEdit1, 0, 1);
    size->addWidget(sLabel3, 1, 0);
    size->addWidget(sSpinEdit2, 1, 1);
    auto *background = new QHBoxLayout;
    background->addWidget(PreviewBackgroundLabel);
    background->addWidget(PreviewBackground, 1);
    background->addWidget(PreviewBackgroundColor);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(RenderOutput, 0, Qt::AlignHCenter);
    layout->addWidget(sCheckBox1);
    layout->addLayout(size);
    layout->addLayout(background);
    return group;
}

// ---------------------------------------------------------------------------
// Entry points

QStringList TStrechForm::StateNames(const TModernSkinManager &manager, const QString &objectName)
{
    // Normal, focused, pressed; then the switched states of a switch
    // button, or the overlays of a row element.
    QStringList keys = PushStateKeys();
    // A row element's last three names are keys 6 to 8, and any other object's are keys 3 to 5.
    // The list is then cut to the object's state count, so a count of 3 keeps only normal, focused
    // and pressed.
    keys << (manager.GetMainObject(objectName) == okRowElement ? StateNameKeys().mid(6, 3)
                                                               : StateNameKeys().mid(3, 3));
    return Translated(keys.mid(0, ModernStateCount(manager, objectName)));
}

bool TStrechForm::EditModernState(TModernSkinManager &manager,
                                  const QString &objectName,
                                  int state,
                                  QUndoStack *stack,
                                  QSize objectSize)
{
    // The dialog is modal. m_changed becomes true only in Push, which runs only when Apply finds
    // the record differs from the skin's.
    PrepareModern(manager, objectName, state, stack, objectSize);
    exec();
    return m_changed;
}

bool TStrechForm::EditTipperPicture(TTypperSkinManager &manager,
                                    const QString &target,
                                    QUndoStack *stack)
{
    PrepareTipper(manager, target, stack);
    exec();
    return m_changed;
}

void TStrechForm::Begin(TRenderFor kind, QUndoStack *stack, const QString &workDir, bool highRender)
{
    m_kind = kind;
    m_stack = stack;
    m_workDir = workDir;
    m_applied = false;
    m_changed = false;
    m_dropFile.clear();
    // A fresh import tracker for this session's work folder. It records which pictures this
    // session copies in, so Apply and done() can keep or remove them.
    m_import = std::make_unique<TImageImport>(workDir);
    m_processor->SetRenderFor(kind);
    m_processor->SetWorkDir(workDir);
    // Only a contact-list skin has a built-in picture. PrepareModern sets m_modern before calling
    // here, and PrepareTipper clears it.
    m_processor->SetBuiltinImage(kind == QEL_Modern && m_modern ? m_modern->BuiltinImage()
                                                                : QString());
    m_processor->SetHighRender(highRender);

    // The lists of the kind; the record fills the rest.
    const QSignalBlocker typeBlocker(GraphType);
    const QSignalBlocker methodBlocker(StretchMethod);
    const TGraphicsTypes types = m_processor->GetGraphicsTypes();
    GraphType->clear();
    GraphType->addItems(types.Items);
    GraphType->setEnabled(types.Enabled);
    GraphType->setCurrentIndex(types.Selected);
    QStringList methods;
    m_processor->GetRenderTypesNames(methods);
    StretchMethod->clear();
    StretchMethod->addItems(methods);
    StretchMethod->setCurrentIndex(0);
}

void TStrechForm::PrepareModern(TModernSkinManager &manager,
                                const QString &objectName,
                                int state,
                                QUndoStack *stack,
                                QSize objectSize)
{
    // m_modern must be set before Begin, which asks it for the built-in picture.
    m_modern = &manager;
    m_tipper = nullptr;
    m_target = objectName;
    m_state = state;
    Begin(QEL_Modern, stack, manager.QelWorkDir(), manager.HighRender());

    const QStringList states = StateNames(manager, objectName);
    sComboBox1->clear();
    sComboBox1->addItems(states);
    // States count from 1 and list rows from 0, so state 2 shows row 1, "focused".
    sComboBox1->setCurrentIndex(state - 1);

    // The preview size boxes start at the object's size, at most 290 x 210.
    if (!objectSize.isValid()) {
        // The size of the object's preview item (the tool bar: one button).
        if (const TQelItem *item = ModernObjectItem(manager, objectName))
            objectSize = QSize(item->PixelWidth(), item->PixelHeight());
    }
    if (objectSize.isValid()) {
        // Blocked so that PreviewSizeChange does not render twice. ApplyPreviewSize below sends
        // the size once, and only uses it while the box is unticked.
        const QSignalBlocker width(sSpinEdit1);
        const QSignalBlocker height(sSpinEdit2);
        // Capped to the preview: with a 290 x 210 preview, a 400 x 30 object gives 290 x 30.
        sSpinEdit1->setValue(std::min(objectSize.width(), PreviewWidth));
        sSpinEdit2->setValue(std::min(objectSize.height(), PreviewHeight));
    }
    ApplyPreviewSize();
    // An object state with no record in the skin opens as EmptyParametrs.
    ShowRecord(
        TModernStrechApply::CurrentRecord(manager, objectName, state).value_or(EmptyParametrs));
}

void TStrechForm::PrepareTipper(TTypperSkinManager &manager,
                                const QString &target,
                                QUndoStack *stack)
{
    m_tipper = &manager;
    m_modern = nullptr;
    m_target = target;
    // A tooltip picture has a single state, and the list shows only the first state name.
    m_state = 1;
    Begin(QEL_Tipper, stack, manager.QelWorkDir(), manager.HighRender());
    sComboBox1->clear();
    sComboBox1->addItem(LangTextOrUntagged(PushStateKeys().first()));
    ApplyPreviewSize();
    ShowRecord(TTipperStrechApply::CurrentRecord(manager, target));
}

QString TStrechForm::StrechSlot() const
{
    // A tooltip picture uses slot Select8 when it is a background and Select7 otherwise. A
    // contact-list state uses its number, so state 3 gives "Select3".
    if (m_kind == QEL_Tipper)
        return TTipperStrechApply::IsBackground(m_target) ? QStringLiteral("Select8")
                                                          : QStringLiteral("Select7");
    return QStringLiteral("Select%1").arg(m_state);
}

// ---------------------------------------------------------------------------
// The record and the controls

int TStrechForm::GraphTypeOf(const TParametrs &r, TRenderFor kind)
{
    // A tooltip record is always shown as a picture, and the dialog has no other type for it.
    if (kind == QEL_Tipper)
        return GraphImage;
    if (r.ColorSolid)
        return GraphSolid;
    // "Skip" and "None" records draw nothing either: they show as none.
    if (r.FileName == NoImageFile || r.FileName.isEmpty())
        return GraphNone;
    return GraphImage;
}

void TStrechForm::ShowRecord(const TParametrs &record, int graphType)
{
    // Every control the record fills is blocked, so setting them one by one never reaches
    // ControlChanged. Otherwise m_edit would be rebuilt midway from half-set controls.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(GraphType),
        QSignalBlocker(StretchMethod),
        QSignalBlocker(Alpha),
        QSignalBlocker(LeftFreeSpace),
        QSignalBlocker(TopFreeSpace),
        QSignalBlocker(RightFreeSpace),
        QSignalBlocker(BottomFreeSpace),
        QSignalBlocker(m_fragmentBoxes[0]),
        QSignalBlocker(m_fragmentBoxes[1]),
        QSignalBlocker(m_fragmentBoxes[2]),
        QSignalBlocker(m_fragmentBoxes[3]),
    };
    m_edit = record;
    // The tooltip dialog leaves the type list as Begin filled it.
    if (m_kind == QEL_Modern)
        GraphType->setCurrentIndex(graphType);
    // A method the list does not hold (a record read as written) shows no
    // entry and stays as it is.
    StretchMethod->setCurrentIndex(
        TQELRealTimeStrechProcessor::MethodNames(m_kind).indexOf(record.StrethMethod));
    // A colour or an empty record has no method of its own, so the list falls back to its first
    // entry.
    if (StretchMethod->currentIndex() < 0 && graphType != GraphImage)
        StretchMethod->setCurrentIndex(0);
    SetFileLabel(record.FileName);
    Alpha->setValue(record.Alpha);
    m_solidColor = record.ColorSolid ? FromColorRef(record.Color) : QColor(Qt::black);
    SolidColor->setIcon(Swatch(m_solidColor));
    ShowLayout(graphType);

    const QString path = ImagePath();
    const bool picture = graphType == GraphImage && !record.ColorSolid
        && record.FileName != NoImageName() && !path.isEmpty() && QFileInfo(path).isFile();
    // The image is set without fitting. FitZoom runs after ShowFragment, because it sizes the zoom
    // by the fragment area set there.
    ShowImage(picture ? TQelBitmap::FromFile(path) : QImage(), false);
    // ShowFragment must run before SetMarginBoxes, which takes its maxima from the area size.
    ShowFragment();
    // A fragment opens zoomed to itself, a picture to the whole.
    FitZoom(OpeningZoomLimit);
    // Margins of a solid colour hold the colour: the boxes show 0.
    if (record.ColorSolid)
        SetMarginBoxes(0, 0, 0, 0);
    else
        SetMarginBoxes(record.L, record.T, record.R, record.B);
    // Rendering and watching come last, once m_edit and every control hold the new record.
    Render();
    WatchImage();
}

TParametrs TStrechForm::RecordFromControls() const
{
    // The result starts from m_edit, so fields with no control carry over, such as the fragment
    // flag and the colour fields of a picture. For "none" the record is returned unchanged.
    TParametrs r = m_edit;
    const int graphType = m_kind == QEL_Tipper ? int(GraphImage) : GraphType->currentIndex();
    if (graphType == GraphNone)
        return r;
    if (graphType == GraphSolid) {
        // A colour is kept packed in Color and also split into T, R and B: (200, 100, 50) gives T
        // = 200, R = 100, B = 50. L, the file and the method are not touched.
        r.Color = MakeColor(m_solidColor.red(), m_solidColor.green(), m_solidColor.blue());
        r.T = quint16(m_solidColor.red());
        r.R = quint16(m_solidColor.green());
        r.B = quint16(m_solidColor.blue());
        r.Alpha = quint16(Alpha->value());
        return r;
    }
    r.FileName = FileName->text();
    const int method = StretchMethod->currentIndex();
    // With no list entry selected (-1), the record's method stays as it was read.
    if (method >= 0)
        r.StrethMethod = TQELRealTimeStrechProcessor::MethodNames(m_kind).value(method);
    r.L = quint16(LeftFreeSpace->value());
    r.T = quint16(TopFreeSpace->value());
    r.R = quint16(RightFreeSpace->value());
    r.B = quint16(BottomFreeSpace->value());
    // Only a record that is already a fragment takes the boxes, because nothing here sets the
    // Fragment flag.
    if (r.Fragment) {
        r.FragmentX = m_fragmentBoxes[0]->value();
        r.FragmentY = m_fragmentBoxes[1]->value();
        r.FragmentW = m_fragmentBoxes[2]->value();
        r.FragmentH = m_fragmentBoxes[3]->value();
    }
    // A tooltip picture has no alpha of its own.
    if (m_kind == QEL_Modern)
        r.Alpha = quint16(Alpha->value());
    return r;
}

void TStrechForm::ControlChanged()
{
    // Every edit of a control ends here: the record is rebuilt from the controls, and the preview
    // and hints follow.
    m_edit = RecordFromControls();
    Render();
}

QString TStrechForm::ImagePath() const
{
    // A tooltip picture's path is the work folder and file name joined by plain concatenation.
    if (m_kind == QEL_Tipper || !m_modern)
        return m_workDir + m_edit.FileName;
    // "*%.tga" names the plug-in's built-in picture.
    return StateImagePath(m_edit, m_workDir, m_modern->BuiltinImage());
}

void TStrechForm::ShowFragment()
{
    // Fragments apply only to a contact-list picture. A colour record hides the rectangle even
    // when its Fragment flag is set.
    const bool fragment = m_kind == QEL_Modern && m_edit.Fragment && !m_edit.ColorSolid;
    const QRect area = fragment
        ? QRect(m_edit.FragmentX, m_edit.FragmentY, m_edit.FragmentW, m_edit.FragmentH)
        : QRect();
    Image1->SetArea(area);
    // The rectangle can be dragged only when there is a picture to drag it on.
    Image1->SetAreaEditable(fragment && !Image1->Image().isNull());
    FragmentLabel->setVisible(fragment);
    FragmentGroupBox->setVisible(fragment);
    if (!fragment)
        return;
    FragmentLabel->setText(FragmentText(m_edit));
    const int values[] = { area.x(), area.y(), area.width(), area.height() };
    for (int k = 0; k < 4; ++k) {
        // Blocked so that writing the boxes does not re-enter FragmentBoxChange.
        const QSignalBlocker blocker(m_fragmentBoxes[k]);
        m_fragmentBoxes[k]->setValue(values[k]);
    }
}

void TStrechForm::FragmentBoxChange()
{
    // The rectangle as the boxes give it; the picture outlines it and the
    // margins count from it.
    ControlChanged();
    ShowFragment();
    SetBoxLimits();
    Image1->SetMargins(m_edit.L, m_edit.T, m_edit.R, m_edit.B);
}

void TStrechForm::OnAreaMoved(const QRect &area)
{
    // The dragged rectangle is written to the boxes silently, and then handled once rather than
    // once for each of the four boxes.
    const int values[] = { area.x(), area.y(), area.width(), area.height() };
    for (int k = 0; k < 4; ++k) {
        const QSignalBlocker blocker(m_fragmentBoxes[k]);
        m_fragmentBoxes[k]->setValue(values[k]);
    }
    FragmentBoxChange();
}

void TStrechForm::FitZoom(int most)
{
    // The largest zoom at which the fragment (or the picture) fits the box.
    const QSize size = Image1->Area().size();
    // The viewport's room less the view's border on each side.
    const QSize room
        = ImageScrollBox->maximumViewportSize() - QSize(2, 2) * TStrechImageView::Border;
    // For example, room 250 x 500 and a 30 x 20 area give min(8, 25) = 8. The zoom is then clamped
    // between 1 and the cap, so a picture larger than the room shows at 1x, and no picture shows
    // at 1x.
    const int zoom = std::min(room.width() / std::max(size.width(), 1),
                              room.height() / std::max(size.height(), 1));
    SetZoom(Image1->Image().isNull() ? 1 : std::clamp(zoom, 1, most));
    // The scroll area is moved so the middle of the area is in view.
    const QRect screen = Image1->AreaOnScreen();
    ImageScrollBox->ensureVisible(
        screen.center().x(), screen.center().y(), screen.width() / 2, screen.height() / 2);
}

QString TStrechForm::NoImageName() const
{
    // A tooltip picture without an image has no file name at all.
    return m_kind == QEL_Tipper ? QString() : NoImageFile;
}

// ---------------------------------------------------------------------------
// Graphics type, method, colour, alpha, preview size

void TStrechForm::GraphTypeChange()
{
    // MarkDrop runs first because it reads the file label, which ShowRecord is about to replace.
    const int graphType = GraphType->currentIndex();
    // Leaving the picture: its file may go with it.
    if (graphType != GraphImage)
        MarkDrop();
    // Each type starts from an empty record; solid colour and image keep
    // the alpha box, solid colour the picked colour, an image the method.
    TParametrs record;
    const QColor colour = m_solidColor;
    if (graphType == GraphSolid) {
        record.ColorSolid = true;
        record.StrethMethod = QStringLiteral("Solid");
        record.Color = MakeColor(colour.red(), colour.green(), colour.blue());
        record.T = quint16(colour.red());
        record.R = quint16(colour.green());
        record.B = quint16(colour.blue());
        record.Alpha = quint16(Alpha->value());
    } else if (graphType == GraphImage) {
        // The method is taken from the contact-list names, because only the contact-list dialog
        // sets the type list. With no entry selected, the first method is used.
        record.StrethMethod = TQELRealTimeStrechProcessor::MethodNames(QEL_Modern)
                                  .value(std::max(StretchMethod->currentIndex(), 0));
        record.Alpha = quint16(Alpha->value());
    }
    ShowRecord(record, graphType);
}

void TStrechForm::ShowLayout(int graphType)
{
    const bool image = graphType == GraphImage;
    SolidColor->setEnabled(graphType == GraphSolid);
    // A tooltip picture has no alpha, and "none" has nothing to make transparent.
    Alpha->setEnabled(m_kind == QEL_Modern && graphType != GraphNone);
    for (QWidget *control : std::initializer_list<QWidget *> {
             ChangeAllButton, ResetButton, StretchMethod, MarginsGroupBox })
        control->setEnabled(image);
    // Without a picture the dialog is narrow: the source image goes.
    if (m_imagePanel->isHidden() == image) {
        m_imagePanel->setVisible(image);
        adjustSize();
    }
}

void TStrechForm::StretchMethodChange()
{
    ControlChanged();
}

void TStrechForm::SetSolidColor(const QColor &colour)
{
    m_solidColor = colour;
    SolidColor->setIcon(Swatch(colour));
    ControlChanged();
}

void TStrechForm::AlphaChange()
{
    ControlChanged();
}

void TStrechForm::sCheckBox1Click()
{
    // The size boxes can be edited only while the full-size box is unticked.
    sSpinEdit1->setEnabled(!sCheckBox1->isChecked());
    sSpinEdit2->setEnabled(!sCheckBox1->isChecked());
    ApplyPreviewSize();
}

void TStrechForm::PreviewSizeChange()
{
    // While the box is ticked the sizes wait.
    if (!sCheckBox1->isChecked())
        ApplyPreviewSize();
}

void TStrechForm::ApplyPreviewSize()
{
    // With the box ticked the preview uses the full preview size. Otherwise it uses the two boxes,
    // width first.
    if (sCheckBox1->isChecked())
        m_processor->SetNewSize(PreviewWidth, PreviewHeight);
    else
        m_processor->SetNewSize(sSpinEdit1->value(), sSpinEdit2->value());
}

void TStrechForm::PreviewBackgroundChange()
{
    const int kind = PreviewBackground->currentIndex();
    // The colour button matters only for the one-colour background (index 2). Any other index maps
    // to the skin's design.
    PreviewBackgroundColor->setEnabled(kind == 2);
    m_processor->SetPreviewBackground(kind == 1       ? TPreviewBackground::Checkerboard
                                          : kind == 2 ? TPreviewBackground::Solid
                                                      : TPreviewBackground::Design,
                                      m_previewColour);
}

void TStrechForm::Render()
{
    // The processor gets the whole record, and the hints are worked out again from the same
    // m_edit.
    m_processor->SetStruct(m_edit);
    ShowHints();
}

// ---------------------------------------------------------------------------
// The source image, margins and guides

void TStrechForm::SetFileLabel(const QString &name)
{
    // The label text is the file name RecordFromControls stores, and the tooltip shows the same
    // name.
    FileName->setText(name);
    FileName->setToolTip(name);
}

void TStrechForm::ShowImage(const QImage &image, bool fitZoom)
{
    Image1->SetImage(image);
    // Small pictures start large enough to place guides on.
    if (fitZoom)
        FitZoom(OpeningZoomLimit);
    // The margin maxima follow the size of the new picture or fragment.
    SetBoxLimits();
}

void TStrechForm::SetBoxLimits()
{
    const QSize size = Image1->Area().size();
    // A margin read from a skin may exceed the picture: the box keeps it.
    const auto limit
        = [](QSpinBox *box, int value) { box->setMaximum(std::max(value, box->value())); };
    limit(LeftFreeSpace, size.width());
    limit(RightFreeSpace, size.width());
    limit(TopFreeSpace, size.height());
    limit(BottomFreeSpace, size.height());
}

void TStrechForm::SetMarginBoxes(int L, int T, int R, int B)
{
    const QSize size = Image1->Area().size();
    // Maxima are set before values so a value larger than the picture is not clamped. Calls come
    // from ShowRecord with the boxes' signals blocked, so the guides are updated here by hand.
    LeftFreeSpace->setMaximum(std::max(size.width(), L));
    RightFreeSpace->setMaximum(std::max(size.width(), R));
    TopFreeSpace->setMaximum(std::max(size.height(), T));
    BottomFreeSpace->setMaximum(std::max(size.height(), B));
    LeftFreeSpace->setValue(L);
    TopFreeSpace->setValue(T);
    RightFreeSpace->setValue(R);
    BottomFreeSpace->setValue(B);
    Image1->SetMargins(L, T, R, B);
}

void TStrechForm::MarginBoxChange(int guide)
{
    // The guides follow the boxes, and the changed box's guide gets the focus before the record is
    // rebuilt.
    Image1->SetMargins(LeftFreeSpace->value(),
                       TopFreeSpace->value(),
                       RightFreeSpace->value(),
                       BottomFreeSpace->value());
    Image1->SetFocusedGuide(TStrechImageView::TGuide(guide));
    ControlChanged();
}

void TStrechForm::OnGuideMoved(int guide, int margin)
{
    // The guide number indexes the boxes in the order left, top, right, bottom.
    QSpinBox *boxes[] = { LeftFreeSpace, TopFreeSpace, RightFreeSpace, BottomFreeSpace };
    {
        // Blocked so MarginBoxChange does not run and refocus the guide mid-drag. ControlChanged
        // below rebuilds the record once.
        const QSignalBlocker blocker(boxes[guide]);
        boxes[guide]->setValue(margin);
    }
    // The preview follows the guide while it is dragged.
    ControlChanged();
}

void TStrechForm::SetZoom(int zoom)
{
    // The view may clamp the zoom, so the label and buttons read it back. Each button is disabled
    // at its limit.
    Image1->SetZoom(zoom);
    ZoomLabel->setText(QStringLiteral("%1x").arg(Image1->Zoom()));
    ZoomOutButton->setEnabled(Image1->Zoom() > TStrechImageView::MinZoom);
    ZoomInButton->setEnabled(Image1->Zoom() < TStrechImageView::MaxZoom);
}

void TStrechForm::OnZoomRequested(int steps, const QPoint &at)
{
    // The image point under the mouse stays under it.
    const int before = Image1->Zoom();
    SetZoom(before + steps);
    const int after = Image1->Zoom();
    // A zoom already at its limit leaves the view and scroll bars as they are.
    if (after == before)
        return;
    // The point under the mouse is converted to picture pixels, placed at the new zoom, and the
    // view scrolls by the difference. With Border b, the point (b + 10, b + 4) at zoom 2 is
    // picture pixel (5, 2). At zoom 3 that pixel is at (b + 15, b + 6), so the view scrolls by (5,
    // 2).
    const QPointF image
        = QPointF(at - QPoint(TStrechImageView::Border, TStrechImageView::Border)) / before;
    const QPointF moved
        = image * after + QPointF(TStrechImageView::Border, TStrechImageView::Border);
    const QPointF shift = moved - QPointF(at);
    QScrollBar *h = ImageScrollBox->horizontalScrollBar();
    QScrollBar *v = ImageScrollBox->verticalScrollBar();
    h->setValue(h->value() + int(shift.x()));
    v->setValue(v->value() + int(shift.y()));
}

void TStrechForm::ZoomInButtonClick()
{
    // The buttons zoom about the middle of the viewport, mapped into the view's coordinates.
    const QPoint centre
        = Image1->mapFrom(ImageScrollBox->viewport(), ImageScrollBox->viewport()->rect().center());
    OnZoomRequested(1, centre);
}

void TStrechForm::ZoomOutButtonClick()
{
    const QPoint centre
        = Image1->mapFrom(ImageScrollBox->viewport(), ImageScrollBox->viewport()->rect().center());
    OnZoomRequested(-1, centre);
}

void TStrechForm::ShowHints()
{
    QList<TPatchHint> hints;
    // Within a fragment the margins count from its rectangle.
    const QRect area = Image1->Area();
    // Hints are sought only in a picture, and only within its area (the fragment or the whole
    // picture), because the margins count from there. A colour record gets none.
    if (!Image1->Image().isNull() && !m_edit.ColorSolid)
        hints = FindPatchHints(Image1->Image().copy(area),
                               m_edit.L,
                               m_edit.T,
                               m_edit.R,
                               m_edit.B,
                               m_edit.StrethMethod);
    // Hint rectangles come back relative to the cropped area and are moved back to picture
    // coordinates.
    for (TPatchHint &hint : hints)
        hint.Area.translate(area.topLeft());
    QList<QRect> areas;
    QStringList texts;
    for (const TPatchHint &hint : std::as_const(hints)) {
        QString text;
        switch (hint.Kind) {
        // Only band hints outline a region on the picture. Margin hints give text only.
        case TPatchHintKind::StretchedBandVaries:
            text = MsgHintStretchedBand;
            areas << hint.Area;
            break;
        case TPatchHintKind::TiledBandSeam:
            text = MsgHintTiledSeam;
            areas << hint.Area;
            break;
        case TPatchHintKind::MarginsTooWide:
            text = MsgHintMarginsTooWide;
            break;
        case TPatchHintKind::MarginsTooHigh:
            text = MsgHintMarginsTooHigh;
            break;
        }
        // A hint of the same kind found twice is listed once.
        if (!texts.contains(text))
            texts << text;
    }
    Image1->SetHintAreas(areas);
    HintsLabel->setText(texts.join(u'\n'));
}

// ---------------------------------------------------------------------------
// Choosing and removing the image

bool TStrechForm::NamedBySkin(const QString &fileName) const
{
    // The manager of the kind being edited. Without one, no file counts as named by the skin.
    const TQelAnyKernelPlatform *skin = m_kind == QEL_Tipper
        ? static_cast<const TQelAnyKernelPlatform *>(m_tipper)
        : static_cast<const TQelAnyKernelPlatform *>(m_modern);
    return skin && skin->NamesFile(fileName);
}

void TStrechForm::MarkDrop()
{
    const QString name = FileName->text();
    // Only an existing file in the work folder can be dropped. The label's "no image" name and an
    // empty label are skipped.
    if (name.isEmpty() || name == NoImageFile || !QFileInfo(m_workDir + name).isFile())
        return;
    // A file that the skin does not name is no one's to drop.
    if (NamedBySkin(name))
        m_dropFile = name;
}

void TStrechForm::ResetButtonClick()
{
    MarkDrop();
    // The picture goes but the record's method stays. A tooltip record keeps an empty name and a
    // contact-list record keeps NoImageFile.
    ShowRecord(WithImage(RecordFromControls(), NoImageName()), GraphImage);
}

bool TStrechForm::ImportAs(const QString &source, const QString &name, bool replaceConfirmed)
{
    TImageImport::TResult result = m_import->Place(source, name, replaceConfirmed);
    // The first try never overwrites. A file already there must be confirmed first, and then the
    // copy is made again with replacing allowed.
    if (result == TImageImport::TResult::NeedsReplace) {
        if (MyMessageDialog(MsgReplaceExistingFile + u'\n' + name,
                            mtConfirmation,
                            mbYes | mbNo,
                            { MsgYes, MsgNo })
            != mrYes)
            return false;
        result = m_import->Place(source, name, true);
    }
    // Returns false when the user declines the replacement or the copy fails, in which case an
    // error has already been shown.
    if (result == TImageImport::TResult::Failed) {
        QelDlg(MsgError, MsgFileNotCopied + u'\n' + name, mtError);
        return false;
    }
    return true;
}

QString TStrechForm::ImportName(const QString &source, const QString &name)
{
    // A name that is not portable is reported but not copied. The rename dialog then opens with an
    // empty name so the user can give another.
    const bool portable = IsPortableFileName(name);
    if (!portable) {
        // The file's own name would not survive on every system: it needs another.
        QelDlg(MsgError, MsgBadFileName + u'\n' + name, mtError);
    } else if (!ImportAs(source, name, false)) {
        return QString();
    }
    // A portable name goes straight through when the ShowPropsDialog setting is off.
    if (portable && !ShowPropsDialog)
        return name;
    m_renameForm->Prepare(portable ? name : QString(), m_workDir);
    if (m_renameForm->exec() != QDialog::Accepted) {
        // A cancelled rename removes the copy made under the original name, passing NamedBySkin as
        // the test for Revert.
        if (portable)
            m_import->Revert(name, [this](const QString &file) { return NamedBySkin(file); });
        return QString();
    }
    const QString renamed = m_renameForm->FileName();
    // An unchanged or empty new name keeps the original copy, or gives up when the original name
    // was not portable.
    if (renamed == name || renamed.isEmpty())
        return portable ? name : QString();
    if (!ImportAs(source, renamed, m_renameForm->ReplaceConfirmed()))
        return QString();
    // After copying under the new name, the copy under the original name is reverted.
    if (portable)
        m_import->Revert(name, [this](const QString &file) { return NamedBySkin(file); });
    return renamed;
}

QString TStrechForm::ImageFolder() const
{
    // The last folder a picture was chosen from, then the loaded skin's resource folder, and
    // otherwise an empty folder for the dialog to choose.
    if (!m_lastImageFolder.isEmpty() && QFileInfo(m_lastImageFolder).isDir())
        return m_lastImageFolder;
    // A loaded skin's pictures lie in its resource folder.
    if (m_modern && !m_modern->SkinResFolder().isEmpty()
        && QFileInfo(m_modern->SkinResFolder()).isDir())
        return m_modern->SkinResFolder();
    return QString();
}

void TStrechForm::ChangeAllButtonClick()
{
    const QString chosen
        = FileDialogs().GetOpenFileName(this, windowTitle(), PictureFilter(), ImageFolder());
    if (chosen.isEmpty())
        return;
    m_lastImageFolder = QFileInfo(chosen).absolutePath();
    // A file that is no picture changes nothing: the slot keeps its record.
    // Read quietly: the dialog says itself why nothing changed, once.
    const QImage picture = TImageLoader::Read(chosen).Image;
    if (picture.isNull()) {
        QelDlg(MsgError, MsgPictureUndecodable + u'\n' + QFileInfo(chosen).fileName(), mtError);
        return;
    }
    const QString name = ImportName(chosen, QFileInfo(chosen).fileName());
    if (name.isEmpty())
        return;

    // The old picture is marked for dropping, but not when the new one took the same name.
    MarkDrop();
    if (m_dropFile == name)
        m_dropFile.clear(); // the chosen file is never dropped
    {
        // The preview size boxes take the picture's size. Signals are blocked, and
        // ApplyPreviewSize at the end sends the size once, after ShowRecord, and only counts while
        // the full-size box is unticked.
        const QSignalBlocker width(sSpinEdit1);
        const QSignalBlocker height(sSpinEdit2);
        sSpinEdit1->setValue(picture.width());
        sSpinEdit2->setValue(picture.height());
    }
    ShowRecord(WithImage(RecordFromControls(), name), GraphImage);
    ApplyPreviewSize();
}

// ---------------------------------------------------------------------------
// Live reload

void TStrechForm::WatchImage()
{
    // The picture shown, wherever it is read from (the built-in one too).
    const bool picture
        = !m_edit.ColorSolid && !m_edit.FileName.isEmpty() && m_edit.FileName != NoImageFile;
    // An empty path clears the watch. Otherwise the watcher watches the one file in its folder,
    // which may be the built-in picture's folder.
    const QFileInfo file(picture ? ImagePath() : QString());
    if (file.fileName().isEmpty())
        m_watcher->Watch(QString(), {});
    else
        m_watcher->Watch(file.absolutePath() + u'/', { file.fileName() });
}

void TStrechForm::ReloadImage()
{
    // Only a picture record has a file to reload.
    if (m_edit.ColorSolid || m_edit.FileName.isEmpty() || m_edit.FileName == NoImageFile)
        return;
    const QString path = ImagePath();
    if (path.isEmpty())
        return;
    const QImage image = TQelBitmap::FromFile(path);
    if (image.isNull())
        return; // half written, or gone: keep what is shown
    // A picture of the same size keeps its zoom and scroll. A new size is fitted again.
    const bool sameSize = image.size() == Image1->Image().size();
    ShowImage(image, !sameSize);
    // The record is unchanged, but the hints are recomputed from the new pixels.
    Render();
}

// ---------------------------------------------------------------------------
// Closing

void TStrechForm::Push(QUndoCommand *command)
{
    // Any pushed command counts as a change. QUndoStack::push runs redo and takes the command.
    // Without a stack the command is run and deleted at once.
    m_changed = true;
    if (m_stack) {
        m_stack->push(command);
    } else {
        command->redo();
        delete command;
    }
}

void TStrechForm::ApplyModern()
{
    const std::optional<TParametrs> current
        = TModernStrechApply::CurrentRecord(*m_modern, m_target, m_state);
    // Nothing is pushed when the slot has no record in the skin, or when the edit equals it.
    if (!current || SameParametrs(*current, m_edit))
        return;
    // The command is told the file name only when this session created that file.
    const QString imported = m_import->Created(m_edit.FileName) ? m_edit.FileName : QString();
    Push(new TModernStrechApply(*m_modern, m_target, m_state, m_edit, m_dropFile, imported));
}

void TStrechForm::ApplyTipper()
{
    const TParametrs current = TTipperStrechApply::CurrentRecord(*m_tipper, m_target);
    // A tooltip record counts as changed only by its file, method or margins.
    if (current.FileName == m_edit.FileName && current.StrethMethod == m_edit.StrethMethod
        && current.L == m_edit.L && current.T == m_edit.T && current.R == m_edit.R
        && current.B == m_edit.B)
        return;
    const QString imported = m_import->Created(m_edit.FileName) ? m_edit.FileName : QString();
    Push(new TTipperStrechApply(*m_tipper, m_target, m_edit, m_dropFile, imported));
}

void TStrechForm::sSpeedButton1Click()
{
    // Set first, so done(), reached through accept(), does not roll back everything.
    m_applied = true;
    // The file being kept is never dropped.
    if (m_dropFile == m_edit.FileName)
        m_dropFile.clear();
    // Pictures the session brought in but did not keep go again.
    if (m_import)
        m_import->Rollback([this](const QString &file) { return NamedBySkin(file); },
                           m_edit.FileName);
    if (m_kind == QEL_Tipper && m_tipper)
        ApplyTipper();
    else if (m_modern)
        ApplyModern();
    if (m_import)
        m_import->Commit();
    // The signal is sent even when nothing differed and nothing was pushed.
    emit StateApplied(m_target, m_state, m_edit);
    accept();
}

void TStrechForm::UndoChangesButtonClick()
{
    reject();
}

void TStrechForm::done(int result)
{
    // However the window closes without Apply, the copied pictures go again.
    if (!m_applied && m_import)
        m_import->Rollback([this](const QString &file) { return NamedBySkin(file); });
    // The import tracker ends with the session, and Begin makes a new one, and the watcher stops
    // until the next ShowRecord.
    m_import.reset();
    m_watcher->Watch(QString(), {});
    QDialog::done(result);
}
