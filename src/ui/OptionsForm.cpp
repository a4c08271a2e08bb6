/*
 * Builds the options dialog's three tabs in code, fills them from shared settings and the main
 * window's skin managers each time the dialog is shown, and applies control changes through
 * handlers as they happen. The constructor creates the widgets through the Build methods, which
 * also connect each control to its handler. FormShow copies current values into the controls under
 * signal blockers, so filling them runs no handler. Handlers write either shared values such as
 * OfferPreview, ShowPropsDialog and GraphEditorPath, or the modern and tipper managers fetched
 * from the main window on each call; the manager part is skipped when the main window returns
 * null. A language change goes through the main window, and the dialog then restores its own
 * quality choice, language labels and editor caption.
 */
#include "OptionsForm.h"

#include "FileDialogs.h"
#include "MainForm.h"
#include "NamedControls.h"
#include "Themes.h"
#include "core/AppPaths.h"

#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/FileAssociations.h"
#include "core/IconLibrary.h"
#include "core/ImageLoader.h"
#include "core/MessageBoxes.h"
#include "core/ProgramSettings.h"
#include "core/QelImage.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "tooltip/TypperSkinManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Number of icon labels in the icons group. It is used as an index bound into m_icons, so it must
// not exceed that array's size.
constexpr int IconCount = TToolBarButtons::ButtonCount;
// Edge in pixels of each icon label and of each tile IconTile draws. For example, 24 leaves a
// 4-pixel margin around the 16 x 16 icon.
constexpr int IconSize = 24;

// Makes a tool button named for lookup by object name. An empty hint gives it no tooltip.
QToolButton *SpeedButton(QWidget *parent, const QString &name, const QString &text,
                         const QString &hint = QString())
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

QCheckBox *NamedCheckBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QGroupBox *NamedGroup(QWidget *parent, const QString &name, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    return group;
}

// An icon of a library as the dialog shows it: scaled into the square from
// (4, 4) to (20, 20) of a transparent 24 x 24 picture.
QImage IconTile(const QImage &icon)
{
    // The icon is painted over a fresh tile, so the icon's own size never changes the 24 x 24
    // result.
    QImage tile = TQelBitmap::Blank(IconSize, IconSize);
    QPainter painter(&tile);
    // Smooth transformation keeps downscaled library icons, which are often 32 or 48 pixels, from
    // looking jagged at 16 pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(4, 4, 16, 16), icon);
    return tile;
}

#ifndef Q_OS_WIN
// The name of the desktop's default application for PNG pictures, from
// xdg-mime and its desktop entry; empty when the desktop does not tell.
QString DesktopImageApplicationName()
{
    // Without xdg-mime on the PATH there is nothing to ask, and the caller falls back to its plain
    // message.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return QString();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("image/png")});
    // The wait is capped at 2000 ms so that a hanging query cannot freeze the dialog. A timeout or
    // a nonzero exit counts as "no answer".
    if (!query.waitForFinished(2000) || query.exitCode() != 0)
        return QString();
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // Only a bare desktop-entry file name is accepted. Output containing a slash is refused before
    // it is used as a lookup key in the applications folders.
    if (entry.isEmpty() || entry.contains(u'/'))
        return QString();
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    QFile desktop(file);
    // When the entry's file cannot be found or opened, the entry name itself is still better than
    // nothing, so it is returned.
    if (file.isEmpty() || !desktop.open(QIODevice::ReadOnly))
        return entry;
    for (const QString &line : QString::fromUtf8(desktop.readAll()).split(u'\n')) {
        // Only a line starting exactly with "Name=" matches. Localised keys like "Name[xx]=" are
        // skipped, and mid(5) drops the five characters of the key.
        if (line.startsWith(QLatin1String("Name=")))
            return line.mid(5).trimmed();
    }
    return entry;
}
#endif

} // namespace

TOptionsForm::TOptionsForm(TMainForm &mainForm)
    : QDialog(&mainForm)
    , m_main(mainForm)
{
    setObjectName(QStringLiteral("OptionsForm"));
    // The window flags below drop the close button, so accept through OK is the only way out that
    // the dialog itself offers.
    setWindowTitle(QStringLiteral("Настройки"));
    // A fixed frame without title-bar buttons; OK closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    // The tab builders must run before anything that touches the controls they create. For
    // example, BuildGraphEditorGroup already calls ShowGraphEditor on its freshly made field.
    sPageControl1->addTab(BuildGlobalTab(), QStringLiteral("Глобальные настройки"));
    sPageControl1->addTab(BuildModernTab(), QStringLiteral("Modern"));
    sPageControl1->addTab(BuildTipperTab(), QStringLiteral("Tipper YM"));

    sSpeedButton5 = SpeedButton(this, QStringLiteral("sSpeedButton5"), QStringLiteral("OK"));
    sSpeedButton5->setMinimumWidth(80);
    // OK only accepts. Every setting has already been applied by its own handler.
    connect(sSpeedButton5, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton5Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(sPageControl1);
    layout->addWidget(sSpeedButton5, 0, Qt::AlignRight);
    // A fixed frame as wide as the longest caption of the language in use
    // needs, and never narrower than 528 pixels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The 12 pixels are the layout's left and right margins of 6 each, so the whole dialog is at
    // least 528 pixels wide: 516 for the tabs plus 12.
    sPageControl1->setMinimumWidth(528 - 12);

    // The box is filled under its own signal blocker, and the handler is connected only
    // afterwards, so construction never triggers a language change.
    FillLanguageBox();
    connect(sComboBox3, &QComboBox::currentIndexChanged, this, &TOptionsForm::sComboBox3Change);

    // Registration comes last, once every control exists, because the main window may start
    // translating this dialog through it.
    m_main.SetOptionsDialog(this);
    m_main.AddTranslatedWindow(this, QStringLiteral("TOptionsForm"));
}

// ---------------------------------------------------------------------------
// Building the tabs

QWidget *TOptionsForm::BuildGlobalTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("sTabSheet1"));

    sCheckBox1 = NamedCheckBox(tab, QStringLiteral("sCheckBox1"),
                               QStringLiteral("Предлагать создать изображение предварительного "
                                              "просмотра скина перед его сохранением"));
    ShowPropertiesDialog = NamedCheckBox(tab, QStringLiteral("ShowPropertiesDialog"),
                                         QStringLiteral("Показывать диалог свойств после выбора "
                                                        "файла"));
    // The toggled signal fires for both user clicks and setChecked, which is why FormShow blocks
    // it while filling.
    connect(sCheckBox1, &QCheckBox::toggled, this, &TOptionsForm::sCheckBox1Click);
    connect(ShowPropertiesDialog, &QCheckBox::toggled, this,
            &TOptionsForm::ShowPropertiesDialogClick);

    sComboBox2 = new QComboBox(tab);
    sComboBox2->setObjectName(QStringLiteral("sComboBox2"));
    // Item order matters: index 0 is read as fast by sComboBox2Change, and FormShow selects index
    // 0 when the modern manager's HighRender() is true.
    sComboBox2->addItems({QStringLiteral("Miranda IM (Максимально быстро)"),
                          QStringLiteral("Tavrelle (Максимально качественно)")});
    connect(sComboBox2, &QComboBox::currentIndexChanged, this, &TOptionsForm::sComboBox2Change);
    sComboBox1 = new QComboBox(tab);
    sComboBox1->setObjectName(QStringLiteral("sComboBox1"));
    // Entries are theme names; sComboBox1Change passes the selected text straight to ApplyTheme,
    // and FormShow selects by that same text.
    sComboBox1->addItems(ThemeNames());
    connect(sComboBox1, &QComboBox::currentIndexChanged, this, &TOptionsForm::sComboBox1Change);
    auto *choices = new QFormLayout;
    choices->addRow(NamedLabel(tab, QStringLiteral("sLabel3"),
                               QStringLiteral("Качество вывода графики")),
                    sComboBox2);
    choices->addRow(NamedLabel(tab, QStringLiteral("sLabel1"), QStringLiteral("Оформление:")),
                    sComboBox1);

    sSpeedButton1 = SpeedButton(tab, QStringLiteral("sSpeedButton1"),
                                QStringLiteral("Ассоциировать c (*.msf; *.tsf)"));
    sSpeedButton2 = SpeedButton(tab, QStringLiteral("sSpeedButton2"),
                                QStringLiteral("Удалить ассоциацию"));
    connect(sSpeedButton1, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton2Click);
    auto *associations = new QHBoxLayout;
    associations->addWidget(sSpeedButton1);
    associations->addWidget(sSpeedButton2);
    associations->addStretch();

    auto *top = new QHBoxLayout;
    // The stretch factors 3 and 2 give the editor group three fifths of the row's spare width and
    // the language group two fifths.
    top->addWidget(BuildGraphEditorGroup(tab), 3);
    top->addWidget(BuildLanguageGroup(tab), 2);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(sCheckBox1);
    layout->addWidget(ShowPropertiesDialog);
    layout->addLayout(choices);
    layout->addLayout(associations);
    layout->addStretch();
    return tab;
}

QGroupBox *TOptionsForm::BuildGraphEditorGroup(QWidget *parent)
{
    QGroupBox *group = NamedGroup(parent, QStringLiteral("sGroupBox1"),
                                  QStringLiteral("Редактор графики:"));
    GraphEditorEdit = new QLineEdit(group);
    GraphEditorEdit->setObjectName(QStringLiteral("GraphEditorEdit"));
    // The field is read-only; it changes only through the reset and browse buttons, which keep
    // GraphEditorPath and the caption in step.
    GraphEditorEdit->setReadOnly(true);
    // The field is filled at once so it is not empty before the first show, when FormShow refills
    // it anyway.
    ShowGraphEditor();
    sSpeedButton3 = SpeedButton(group, QStringLiteral("sSpeedButton3"), QStringLiteral("↺"),
                                QStringLiteral("Редактор графики по умолчанию"));
    sSpeedButton4 = SpeedButton(group, QStringLiteral("sSpeedButton4"), QStringLiteral("..."),
                                QStringLiteral("Выбрать редактор графики..."));
    connect(sSpeedButton3, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton3Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton4Click);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(GraphEditorEdit, 1);
    layout->addWidget(sSpeedButton3);
    layout->addWidget(sSpeedButton4);
    return group;
}

QGroupBox *TOptionsForm::BuildLanguageGroup(QWidget *parent)
{
    QGroupBox *group = NamedGroup(parent, QStringLiteral("sGroupBox2"),
                                  QStringLiteral("Язык интерфейса:"));
    sComboBox3 = new QComboBox(group);
    sComboBox3->setObjectName(QStringLiteral("sComboBox3"));
    // Both labels start empty. ReadLangParams fills them with the author and date of the selected
    // language file.
    sLabel4 = NamedLabel(group, QStringLiteral("sLabel4"), QString());
    sLabel2 = NamedLabel(group, QStringLiteral("sLabel2"), QString());
    auto *about = new QVBoxLayout;
    about->setSpacing(0);
    about->addWidget(sLabel4);
    about->addWidget(sLabel2);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(sComboBox3, 1);
    // The box and the two labels share the group's width equally.
    layout->addLayout(about, 1);
    return group;
}

QWidget *TOptionsForm::BuildModernTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("sTabSheet2"));
    QGroupBox *list = NamedGroup(tab, QStringLiteral("sGroupBox4"),
                                 QStringLiteral("Список контактов:"));
    ShowGroupsIcons = NamedCheckBox(list, QStringLiteral("ShowGroupsIcons"),
                                    QStringLiteral("Рисовать значки"));
    connect(ShowGroupsIcons, &QCheckBox::toggled, this, &TOptionsForm::ShowGroupsIconsClick);
    (new QVBoxLayout(list))->addWidget(ShowGroupsIcons);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(BuildIconsGroup(tab));
    layout->addWidget(list);
    layout->addWidget(BuildBuiltinImageGroup(tab));
    layout->addStretch();
    return tab;
}

// The plug-in draws glyphs that name "*%.tga" from a picture built into it;
// the editor draws them from a copy of that picture that the user points to.
QGroupBox *TOptionsForm::BuildBuiltinImageGroup(QWidget *parent)
{
    QGroupBox *group = NamedGroup(parent, QStringLiteral("sGroupBox6"),
                                  QStringLiteral("Встроенное изображение модуля (*%.tga):"));
    BuiltinImageEdit = new QLineEdit(group);
    BuiltinImageEdit->setObjectName(QStringLiteral("BuiltinImageEdit"));
    BuiltinImageEdit->setReadOnly(true);
    BuiltinImageButton = SpeedButton(group, QStringLiteral("BuiltinImageButton"),
                                     QStringLiteral("..."),
                                     QStringLiteral("Выбрать встроенное изображение..."));
    BuiltinImageClearButton = SpeedButton(group, QStringLiteral("BuiltinImageClearButton"),
                                          QStringLiteral("×"),
                                          QStringLiteral("Без встроенного изображения"));
    connect(BuiltinImageButton, &QToolButton::clicked, this,
            &TOptionsForm::BuiltinImageButtonClick);
    connect(BuiltinImageClearButton, &QToolButton::clicked, this,
            &TOptionsForm::BuiltinImageClearButtonClick);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(BuiltinImageEdit, 1);
    layout->addWidget(BuiltinImageButton);
    layout->addWidget(BuiltinImageClearButton);
    return group;
}

void TOptionsForm::ShowBuiltinImage(const QString &path)
{
    // The path is shown with native separators, scrolled to its start, and repeated whole in the
    // tooltip, the same way ShowGraphEditor shows the editor path.
    BuiltinImageEdit->setText(QDir::toNativeSeparators(path));
    BuiltinImageEdit->setCursorPosition(0);
    BuiltinImageEdit->setToolTip(BuiltinImageEdit->text());
    // Clearing is offered only while there is a path to clear.
    BuiltinImageClearButton->setEnabled(!path.isEmpty());
}

void TOptionsForm::SetBuiltinImage(const QString &path)
{
    // The field is updated even when the main window has no modern manager, so what is displayed
    // and what is stored can differ in that case.
    ShowBuiltinImage(path);
    if (TModernSkinManager *modern = m_main.ModernManager())
        modern->SetBuiltinImage(path);
}

void TOptionsForm::BuiltinImageButtonClick()
{
    // The filter uses the dialog helper's "label|patterns" form, with patterns joined by
    // semicolons.
    const QString file = FileDialogs().GetOpenFileName(
        this, QString(), QStringLiteral("TGA, PNG|*.tga;*.png"));
    if (file.isEmpty())
        return;
    // A picture that cannot be read is said by the loader; nothing changes.
    if (TImageLoader::Load(file).isNull())
        return;
    // An absolute path is stored so the image is still found when the working directory differs
    // later.
    SetBuiltinImage(QFileInfo(file).absoluteFilePath());
}

void TOptionsForm::BuiltinImageClearButtonClick()
{
    // An empty path both clears the field and disables the clear button through ShowBuiltinImage.
    SetBuiltinImage(QString());
}

QGroupBox *TOptionsForm::BuildIconsGroup(QWidget *parent)
{
    QGroupBox *group = NamedGroup(
        parent, QStringLiteral("sGroupBox5"),
        QStringLiteral("Использовать библеотеку значков для кнопок панели инструментов:"));
    // The field starts showing the standard-pack marker. FormShow replaces it with the manager's
    // current pack.
    ModernToolBarIconsEdit = new QLineEdit(TToolBarButtons::StandardIcons, group);
    ModernToolBarIconsEdit->setObjectName(QStringLiteral("ModernToolBarIconsEdit"));
    ModernToolBarIconsEdit->setReadOnly(true);
    sSpeedButton8 = SpeedButton(group, QStringLiteral("sSpeedButton8"), QStringLiteral("↺"),
                                QStringLiteral("Стандартные значки"));
    sSpeedButton9 = SpeedButton(group, QStringLiteral("sSpeedButton9"), QStringLiteral("..."),
                                QStringLiteral("Выбрать библиотеку значков..."));
    connect(sSpeedButton8, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton8Click);
    connect(sSpeedButton9, &QToolButton::clicked, this, &TOptionsForm::sSpeedButton9Click);
    auto *pack = new QHBoxLayout;
    pack->addWidget(ModernToolBarIconsEdit, 1);
    pack->addWidget(sSpeedButton8);
    pack->addWidget(sSpeedButton9);

    auto *icons = new QHBoxLayout;
    icons->addWidget(NamedLabel(group, QStringLiteral("sLabel7"), QStringLiteral("Значки:")));
    // Labels are named Icon1, Icon2 and so on, starting at 1, while m_icons is indexed from 0. So
    // label "Icon3" lands in m_icons[2].
    for (int n = 1; n <= IconCount; ++n) {
        QLabel *icon = NamedLabel(group, QStringLiteral("Icon%1").arg(n), QString());
        icon->setFixedSize(IconSize, IconSize);
        icon->setAlignment(Qt::AlignCenter);
        m_icons[size_t(n - 1)] = icon;
        icons->addWidget(icon);
    }
    icons->addStretch();

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(pack);
    layout->addLayout(icons);
    return group;
}

QWidget *TOptionsForm::BuildTipperTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("sTabSheet3"));
    QGroupBox *avatar = NamedGroup(tab, QStringLiteral("sGroupBox3"),
                                   QStringLiteral("Размеры аватара:"));
    sSpinEdit1 = new QSpinBox(avatar);
    sSpinEdit1->setObjectName(QStringLiteral("sSpinEdit1"));
    // The avatar edge runs from 10 to 72. The 60 set here is only a starting value before FormShow
    // loads the tipper's own size.
    sSpinEdit1->setRange(10, 72);
    // setValue here runs before valueChanged is connected, so it does not reach the tipper
    // manager.
    sSpinEdit1->setValue(60);
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &TOptionsForm::sSpinEdit1Change);
    auto *size = new QFormLayout(avatar);
    // The spin box keeps its natural width instead of stretching across the group.
    size->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    size->addRow(NamedLabel(avatar, QStringLiteral("sLabel5"), QStringLiteral("Длина, высота:")),
                 sSpinEdit1);

    sCheckBox2 = NamedCheckBox(tab, QStringLiteral("sCheckBox2"),
                               QStringLiteral("Отображать значки статусов и протоколов"));
    connect(sCheckBox2, &QCheckBox::toggled, this, &TOptionsForm::sCheckBox2Click);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(avatar);
    layout->addWidget(sCheckBox2);
    layout->addStretch();
    return tab;
}

void TOptionsForm::FillLanguageBox()
{
    // The blocker keeps clear, addItem and setCurrentIndex from running sComboBox3Change while the
    // list is rebuilt.
    const QSignalBlocker blocker(sComboBox3);
    sComboBox3->clear();
    for (const QString &entry : LanguageList)
        sComboBox3->addItem(LanguageNameOfEntry(entry));
    // With several equal names the last one is selected.
    int selected = -1;
    for (int i = 0; i < sComboBox3->count(); ++i) {
        if (sComboBox3->itemText(i) == CurrentLanguage)
            selected = i;
    }
    // When no entry's text equals CurrentLanguage, selected stays -1 and the box shows no
    // selection.
    sComboBox3->setCurrentIndex(selected);
}

// ---------------------------------------------------------------------------
// Start-up and showing

void TOptionsForm::ApplyStartLanguage()
{
    if (CurrentLanguage.isEmpty())
        CurrentLanguage = BuiltInLanguageName();
    FillLanguageBox();
    // The change handler is called directly, because FillLanguageBox blocks signals. An empty list
    // skips it, leaving the built-in texts.
    if (sComboBox3->count() > 0)
        sComboBox3Change();
}

void TOptionsForm::showEvent(QShowEvent *event)
{
    // The controls are filled before the base handler shows the window, so stale values never
    // flash on screen.
    FormShow();
    QDialog::showEvent(event);
    // Centring comes after the base handler so it works from the dialog's final size.
    CentreOnMainWindow();
}

void TOptionsForm::CentreOnMainWindow()
{
    // adjustSize first brings rect() to the current layout size. Otherwise the centring would use
    // the previous language's width.
    adjustSize();
    // The move puts the dialog's centre on the main window's frame centre. For example, a frame
    // centre of (600, 400) and a dialog rect centre of (264, 200) give a top-left of (336, 200).
    move(m_main.frameGeometry().center() - rect().center());
}

QString TOptionsForm::GraphEditorCaption()
{
    // Any path other than the default is shown as the path itself. Only the default gets a
    // descriptive caption.
    if (GraphEditorPath != DefaultGraphEditorPath())
        return QDir::toNativeSeparators(GraphEditorPath);
#ifdef Q_OS_WIN
    return QStringLiteral("Windows (MS Paint)");
#else
    // Elsewhere the default is whatever the desktop opens pictures with.
    const QString name = DesktopImageApplicationName();
    // The desktop's application name, when known, is added in parentheses after the translated
    // message.
    return name.isEmpty() ? MsgDesktopImageApplication
                          : MsgDesktopImageApplication + QStringLiteral(" (") + name + u')';
#endif
}

void TOptionsForm::ShowGraphEditor()
{
    // A long path shows its beginning; the whole of it is in the hint.
    GraphEditorEdit->setText(GraphEditorCaption());
    // The field scrolls to the start of the text.
    GraphEditorEdit->setCursorPosition(0);
    GraphEditorEdit->setToolTip(GraphEditorEdit->text());
}

void TOptionsForm::FormShow()
{
    TModernSkinManager *modern = m_main.ModernManager();
    TTypperSkinManager *tipper = m_main.TipperManager();
    // Without both managers, nothing is filled and the controls keep their previous values.
    if (!modern || !tipper)
        return;
    // Filling the controls changes nothing: the handlers stay quiet.
    const QSignalBlocker themeBlocker(sComboBox1);
    const QSignalBlocker qualityBlocker(sComboBox2);
    const QSignalBlocker offerBlocker(sCheckBox1);
    const QSignalBlocker propertiesBlocker(ShowPropertiesDialog);
    const QSignalBlocker drawBlocker(ShowGroupsIcons);
    const QSignalBlocker avatarBlocker(sSpinEdit1);
    const QSignalBlocker iconsBlocker(sCheckBox2);

    // findText returns -1 for an unknown theme name, which leaves the theme box with no selection.
    sComboBox1->setCurrentIndex(sComboBox1->findText(CurrentThemeName()));
    ShowGraphEditor();
    ShowPropertiesDialog->setChecked(ShowPropsDialog);
    ShowGroupsIcons->setChecked(modern->CL()->DrawIcon());
    sCheckBox1->setChecked(OfferPreview);
    // This mapping must match sComboBox2Change: true selects index 0 there, and index 0 sends true
    // back.
    sComboBox2->setCurrentIndex(modern->HighRender() ? 0 : 1);
    sSpinEdit1->setValue(tipper->GetAvatarSize());
    sCheckBox2->setChecked(tipper->ShowIcons());
    ShowBuiltinImage(modern->BuiltinImage());

    const QString pack = modern->ToolBarIconsPack();
    // The standard pack is kept as a marker string rather than a path, so it is shown as is and
    // loaded from the program's own icon files.
    if (pack == TToolBarButtons::StandardIcons) {
        ModernToolBarIconsEdit->setText(pack);
        LoadStandartIcons();
    } else {
        ModernToolBarIconsEdit->setText(QDir::toNativeSeparators(pack));
        ModernToolBarIconsEdit->setCursorPosition(0);
        // Any other pack is treated as an icon-library path. It is shown from its start with
        // native separators, and its icons are read from it.
        LoadIconsFromLibrary(pack);
    }
}

// ---------------------------------------------------------------------------
// Settings that take effect at once

void TOptionsForm::sComboBox1Change()
{
    // An index of -1 means no theme is selected, so nothing is applied.
    if (sComboBox1->currentIndex() >= 0)
        ApplyTheme(sComboBox1->currentText());
}

void TOptionsForm::sComboBox2Change()
{
    const bool fast = sComboBox2->currentIndex() == 0;
    // Both previews follow the choice, so that the tooltip page shows the
    // quality the user just picked.
    if (TModernSkinManager *modern = m_main.ModernManager())
        modern->SetHighRender(fast);
    if (TTypperSkinManager *tipper = m_main.TipperManager())
        tipper->SetHighRender(fast);
}

void TOptionsForm::sCheckBox1Click()
{
    // Only the shared flag is written here; no manager is involved.
    OfferPreview = sCheckBox1->isChecked();
}

void TOptionsForm::ShowPropertiesDialogClick()
{
    ShowPropsDialog = ShowPropertiesDialog->isChecked();
}

void TOptionsForm::ShowGroupsIconsClick()
{
    // The setting lives on the modern manager's contact-list object, so nothing is stored when
    // there is no manager.
    if (TModernSkinManager *modern = m_main.ModernManager())
        modern->CL()->SetDrawIcon(ShowGroupsIcons->isChecked());
}

void TOptionsForm::sCheckBox2Click()
{
    if (TTypperSkinManager *tipper = m_main.TipperManager())
        tipper->SetShowIcons(sCheckBox2->isChecked());
}

void TOptionsForm::sSpinEdit1Change()
{
    if (TTypperSkinManager *tipper = m_main.TipperManager())
        tipper->SetAvatarSize(sSpinEdit1->value());
}

// ---------------------------------------------------------------------------
// Language

void TOptionsForm::sComboBox3Change()
{
    // The index is saved before the main window retranslates this dialog, which can reset the
    // quality list's entries and selection.
    const int quality = sComboBox2->currentIndex();
    // The translation reaches this dialog too, and with it the quality
    // list's entries; the choice itself stays.
    m_main.ChangeLanguage(sComboBox3->currentIndex() >= 0 ? sComboBox3->currentText() : QString());
    for (const QString &entry : LanguageList) {
        // Every list entry whose name equals the new CurrentLanguage is read, so with duplicate
        // names the last file read decides the labels. An empty CurrentLanguage reads none.
        if (LanguageNameOfEntry(entry) == CurrentLanguage && !CurrentLanguage.isEmpty())
            ReadLangParams(LangDir + LanguageFileOfEntry(entry));
    }
    {
        const QSignalBlocker blocker(sComboBox2);
        // The saved index is restored with signals blocked, so the managers are not told about a
        // quality they already have.
        sComboBox2->setCurrentIndex(quality);
    }
    if (auto *fonts = m_main.findChild<QComboBox *>(QStringLiteral("TipperFontCaser")))
        fonts->setCurrentIndex(fonts->count() > 0 ? 0 : -1);
    // The editor caption is rebuilt because it may contain translated text.
    ShowGraphEditor();
    // The captions of another language may need another width.
    if (isVisible())
        CentreOnMainWindow();
}

void TOptionsForm::ReadLangParams(const QString &langFile)
{
    const TLangFile lang(langFile);
    // A file that cannot be read leaves the labels as they were.
    if (!lang.Exists())
        return;
    // Author and date come from the parsed language file and replace whatever the labels showed
    // before.
    sLabel4->setText(lang.Author());
    sLabel2->setText(lang.Date());
}

// ---------------------------------------------------------------------------
// Graphic editor

void TOptionsForm::sSpeedButton3Click()
{
    // Both the shared path and the field are reset together, keeping them in step.
    GraphEditorPath = DefaultGraphEditorPath();
    ShowGraphEditor();
}

void TOptionsForm::sSpeedButton4Click()
{
#ifdef Q_OS_WIN
    const QString filter = QStringLiteral("EXE|*.exe");
#else
    // Outside Windows any file may be picked, and being executable is checked after the choice.
    const QString filter = QStringLiteral("*|*");
#endif
    const QString file = FileDialogs().GetOpenFileName(this, QString(), filter);
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    // A directory or a non-executable file is refused with an error, and GraphEditorPath keeps its
    // previous value.
    if (!info.isFile() || !info.isExecutable()) {
        QelDlg(MsgError, MsgNotAProgram + u'\n' + QDir::toNativeSeparators(file), mtError);
        return;
    }
    // An absolute path is stored, so later launches do not depend on the working directory.
    GraphEditorPath = info.absoluteFilePath();
    ShowGraphEditor();
}

// ---------------------------------------------------------------------------
// Tool-bar icons

void TOptionsForm::ShowIcons(const QList<QImage> &pictures)
{
    for (int i = 0; i < IconCount; ++i) {
        QLabel *icon = m_icons[size_t(i)];
        // Missing or null pictures clear their label instead of keeping an old icon. Pictures
        // beyond IconCount are ignored.
        if (i < pictures.size() && !pictures.at(i).isNull())
            icon->setPixmap(QPixmap::fromImage(pictures.at(i)));
        else
            icon->clear();
    }
}

void TOptionsForm::LoadStandartIcons()
{
    // The standard icons are read from DataDir() + "Resource/Icons/" as Icon1.png, Icon2.png and
    // so on, in label order.
    const QString folder = DataDir() + QStringLiteral("Resource/Icons/");
    QList<QImage> pictures;
    for (int n = 1; n <= IconCount; ++n)
        pictures.append(TQelBitmap::FromFile(folder + QStringLiteral("Icon%1.png").arg(n)));
    ShowIcons(pictures);
}

bool TOptionsForm::LoadIconsFromLibrary(const QString &lib)
{
    QList<QImage> pictures;
    // At most IconCount icons are requested, and each is tiled like the dialog's other icons
    // before being shown.
    for (const QImage &icon : ReadIconLibrary(lib, IconCount))
        pictures.append(IconTile(icon));
    ShowIcons(pictures);
    // An empty read gives false, and ShowIcons has already cleared every label in that case.
    return !pictures.isEmpty();
}

void TOptionsForm::sSpeedButton8Click()
{
    // The field, the shown icons and the manager's pack are all reset, so all three agree on the
    // standard pack.
    ModernToolBarIconsEdit->setText(TToolBarButtons::StandardIcons);
    LoadStandartIcons();
    if (TModernSkinManager *modern = m_main.ModernManager())
        modern->SetToolBarIconsPack(TToolBarButtons::StandardIcons);
}

void TOptionsForm::sSpeedButton9Click()
{
#ifdef Q_OS_WIN
    // Windows also accepts icon resources inside DLLs; elsewhere only .ico files are offered.
    const QString filter = QStringLiteral("DLL|*.dll|ICO|*.ico");
#else
    const QString filter = QStringLiteral("ICO|*.ico");
#endif
    const QString file = FileDialogs().GetOpenFileName(this, QString(), filter);
    if (file.isEmpty())
        return;
    // A library with too few icons is refused with a warning and replaced by the standard pack.
    // This also drops any library chosen earlier.
    if (IconLibraryCount(file) < IconCount) {
        QelDlg(windowTitle(), MsgTooFewIcons, mtWarning);
        sSpeedButton8Click();
        return;
    }
    const QString path = QFileInfo(file).absoluteFilePath();
    // The icons are shown before the path is stored, and the boolean result is not checked.
    LoadIconsFromLibrary(path);
    ModernToolBarIconsEdit->setText(QDir::toNativeSeparators(path));
    ModernToolBarIconsEdit->setCursorPosition(0);
    if (TModernSkinManager *modern = m_main.ModernManager())
        modern->SetToolBarIconsPack(path);
}

// ---------------------------------------------------------------------------
// File associations and OK

void TOptionsForm::ShowAssociationResult(bool ok, const QString &done, const QString &error)
{
    // Success shows the caller's own message with the dialog's title; failure shows a common
    // prefix followed by the error text on a new line.
    if (ok)
        QelDlg(windowTitle(), done, mtInformation);
    else
        QelDlg(MsgError, MsgAssociationsFailed + u'\n' + error, mtError);
}

void TOptionsForm::sSpeedButton1Click()
{
    QString error;
    // Thumbnails of contact-list skins draw "*%.tga" with the chosen picture.
    const bool ok = RegisterFileAssociations(&error, BuiltinImageEdit->text());
    ShowAssociationResult(ok, MsgAssociationsRegistered, error);
}

void TOptionsForm::sSpeedButton2Click()
{
    QString error;
    // The error text is filled only by the call that fails.
    const bool ok = RemoveFileAssociations(&error);
    ShowAssociationResult(ok, MsgAssociationsRemoved, error);
}

void TOptionsForm::sSpeedButton5Click()
{
    accept();
}
