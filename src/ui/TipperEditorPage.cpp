#include "TipperEditorPage.h"

#include "ClickLabel.h"
#include "NamedControls.h"
#include "core/QelImage.h"
#include "tooltip/TypperSkinManager.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

} // namespace

TTipperEditorPage::TTipperEditorPage(TSkinManagers &managers, QWidget *parent)
    : QWidget(parent)
    , m_managers(managers)
{
    setObjectName(QStringLiteral("TipperDev"));

    m_workSpace = new QWidget(this);
    m_workSpace->setObjectName(QStringLiteral("TipperWorkSpace"));
    m_workSpace->setGeometry(8, 8, TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight);

    // Right of the preview: the layout values; below it the pictures and the
    // fonts, with room left for the font controls.
    BuildIndentsGroup()->setGeometry(420, 8, 336, 214);
    BuildAvatarGroup()->setGeometry(420, 228, 336, 86);
    BuildGraphicsGroup()->setGeometry(8, 266, 400, 120);
    BuildFontGroup()->setGeometry(420, 320, 336, 170);
}

QSpinBox *TTipperEditorPage::Spin(const QString &name,
                                  int maximum,
                                  int value,
                                  void (TTipperEditorPage::*handler)())
{
    QSpinBox *spin = NamedSpin(this, name, maximum, value);
    connect(spin, &QSpinBox::valueChanged, this, handler);
    return spin;
}

QGroupBox *TTipperEditorPage::BuildIndentsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Отступы"), this);
    group->setObjectName(QStringLiteral("TipperLabelsSettings"));
    sSpinEdit2 = Spin(QStringLiteral("sSpinEdit2"), 300, 0, &TTipperEditorPage::sSpinEdit2Change);
    sSpinEdit3 = Spin(QStringLiteral("sSpinEdit3"), 300, 0, &TTipperEditorPage::sSpinEdit3Change);
    sSpinEdit4 = Spin(QStringLiteral("sSpinEdit4"), 300, 0, &TTipperEditorPage::sSpinEdit4Change);
    sSpinEdit5 = Spin(QStringLiteral("sSpinEdit5"), 300, 0, &TTipperEditorPage::sSpinEdit5Change);
    sSpinEdit6 = Spin(QStringLiteral("sSpinEdit6"), 300, 40, &TTipperEditorPage::sSpinEdit6Change);
    sSpinEdit9 = Spin(QStringLiteral("sSpinEdit9"), 300, 0, &TTipperEditorPage::sSpinEdit9Change);
    auto *form = new QFormLayout(group);
    form->addRow(NamedLabel(group, "TipperGeneralPaddingLabel", "Общий:"), sSpinEdit2);
    form->addRow(NamedLabel(group, "TipperTitleIndentLabel", "Загаловков:"), sSpinEdit3);
    form->addRow(NamedLabel(group, "TipperTextIndentLabel", "Меток:"), sSpinEdit4);
    form->addRow(NamedLabel(group, "TipperValueIndentLabel", "Значений меток:"), sSpinEdit5);
    form->addRow(NamedLabel(group, "TipperSidebarWidthLabel", "Ширина SideBar`a:"), sSpinEdit6);
    form->addRow(NamedLabel(group, "TipperTextPaddingLabel", "Между строчками:"), sSpinEdit9);
    return group;
}

QGroupBox *TTipperEditorPage::BuildAvatarGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Отступы аватара"), this);
    group->setObjectName(QStringLiteral("TipperAvatarSettings"));
    sSpinEdit7 = Spin(QStringLiteral("sSpinEdit7"), 150, 0, &TTipperEditorPage::sSpinEdit7Change);
    sSpinEdit8 = Spin(QStringLiteral("sSpinEdit8"), 150, 0, &TTipperEditorPage::sSpinEdit8Change);
    auto *form = new QFormLayout(group);
    form->addRow(NamedLabel(group, "TipperOuterAvatarPaddingLabel", "Внешний отступ:"), sSpinEdit7);
    form->addRow(NamedLabel(group, "TipperInnerAvatarPaddingLabel", "Внутренний отступ:"),
                 sSpinEdit8);
    return group;
}

TClickLabel *TTipperEditorPage::PictureSlot(const QString &name,
                                            const QString &frameName,
                                            QWidget *parent,
                                            QWidget **frame)
{
    auto *select = new QFrame(parent);
    select->setObjectName(frameName);
    select->setFrameShape(QFrame::Box);
    select->setFixedSize(50, 50);
    auto *picture = new TClickLabel(select);
    picture->setObjectName(name);
    picture->setGeometry(2, 2, 46, 46);
    *frame = select;
    return picture;
}

QGroupBox *TTipperEditorPage::BuildGraphicsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Графика"), this);
    group->setObjectName(QStringLiteral("TipperGraphics"));
    QWidget *select7 = nullptr;
    QWidget *select8 = nullptr;
    Picture7 = PictureSlot(QStringLiteral("Picture7"), QStringLiteral("Select7"), group, &select7);
    Picture7->setProperty("Tag", 7);
    Picture8 = PictureSlot(QStringLiteral("Picture8"), QStringLiteral("Select8"), group, &select8);
    Picture8->setProperty("Tag", 8);
    sSpinEdit10
        = Spin(QStringLiteral("sSpinEdit10"), 100, 100, &TTipperEditorPage::sSpinEdit10Change);
    sSpinEdit10->setParent(group);

    auto slotColumn = [group](QWidget *select, const char *name, const char *caption) {
        auto *column = new QVBoxLayout;
        column->addWidget(select, 0, Qt::AlignHCenter);
        column->addWidget(NamedLabel(group, name, caption), 0, Qt::AlignHCenter);
        return column;
    };
    auto *alpha = new QVBoxLayout;
    alpha->addWidget(NamedLabel(group, "TipperAlphaLabel", "Alpha:"));
    alpha->addWidget(sSpinEdit10);
    alpha->addStretch();
    auto *layout = new QHBoxLayout(group);
    layout->addLayout(slotColumn(select7, "TipperSidebarLabel", "Sidebar"));
    layout->addLayout(slotColumn(select8, "TipperBackgroundLabel", "Background"));
    layout->addStretch();
    layout->addLayout(alpha);
    return group;
}

QGroupBox *TTipperEditorPage::BuildFontGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Шрифты"), this);
    group->setObjectName(QStringLiteral("TipperFonts"));
    TipperFontCaser = new QComboBox(group);
    TipperFontCaser->setObjectName(QStringLiteral("TipperFontCaser"));
    TipperFontCaser->addItems({ QStringLiteral("Заголовок"),
                                QStringLiteral("Заголовок в трее"),
                                QStringLiteral("Метка"),
                                QStringLiteral("Значение"),
                                QStringLiteral("Разделитель") });
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(TipperFontCaser);
    layout->addStretch();
    return group;
}

void TTipperEditorPage::sSpinEdit2Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetGeneralPadding(sSpinEdit2->value());
}

void TTipperEditorPage::sSpinEdit3Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetTitleIndent(sSpinEdit3->value());
}

void TTipperEditorPage::sSpinEdit4Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetTextIndent(sSpinEdit4->value());
}

void TTipperEditorPage::sSpinEdit5Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetValueIndent(sSpinEdit5->value());
}

void TTipperEditorPage::sSpinEdit6Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetSidebarWidth(sSpinEdit6->value());
}

void TTipperEditorPage::sSpinEdit7Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetOuterAvatarPadding(sSpinEdit7->value());
}

void TTipperEditorPage::sSpinEdit8Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetInnerAvatarPadding(sSpinEdit8->value());
}

void TTipperEditorPage::sSpinEdit9Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetTextPadding(sSpinEdit9->value());
}

void TTipperEditorPage::sSpinEdit10Change()
{
    if (m_managers.Tipper)
        m_managers.Tipper->SetOpacity(quint8(sSpinEdit10->value()));
}

void TTipperEditorPage::Tipper_FillPics(TClickLabel *picture, const TTipperStruct &slot)
{
    const QString path = m_managers.Tipper->WorkPath(slot.FileName);
    picture->SetPicture(path.isEmpty() ? QImage() : TQelBitmap::FromFile(path));
}

void TTipperEditorPage::ShowLoadedSkin()
{
    TTypperSkinManager &manager = *m_managers.Tipper;
    sSpinEdit2->setValue(manager.GeneralPadding());
    sSpinEdit3->setValue(manager.TitleIndent());
    sSpinEdit4->setValue(manager.TextIndent());
    sSpinEdit5->setValue(manager.ValueIndent());
    sSpinEdit6->setValue(manager.GetSidebarWidth());
    sSpinEdit9->setValue(manager.TextPadding());
    sSpinEdit7->setValue(manager.OuterAvatarPadding());
    sSpinEdit8->setValue(manager.InnerAvatarPadding());
    sSpinEdit10->setValue(manager.Opacity());
    Tipper_FillPics(Picture8, manager.GetBackgroundStruct());
    Tipper_FillPics(Picture7, manager.GetSidebarStruct());
}

void TTipperEditorPage::ResetControls()
{
    for (QSpinBox *spin : { sSpinEdit2, sSpinEdit3, sSpinEdit4, sSpinEdit5 })
        spin->setValue(0);
    sSpinEdit6->setValue(40);
    for (QSpinBox *spin : { sSpinEdit7, sSpinEdit8, sSpinEdit9 })
        spin->setValue(0);
    sSpinEdit10->setValue(100);
    Picture7->SetPicture(QImage());
    Picture8->SetPicture(QImage());
    TipperFontCaser->setCurrentIndex(0);
}
