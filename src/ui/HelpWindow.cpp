#include "HelpWindow.h"

#include "Browser.h"
#include "ClickLabel.h"
#include "NamedControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel *HeaderLabel(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *label = NamedLabel(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The credits picture: the program's name on a blue band, drawn here so that
// the window needs no file of its own.
QImage CreditsPicture()
{
    QImage image(380, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(0x3b, 0x6e, 0xb4));
    gradient.setColorAt(1, QColor(0x1c, 0x3a, 0x6b));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Tavrelle"));
    return image;
}

} // namespace

THelpWindow::THelpWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("About..."));
    // A dialog frame without title-bar buttons that stays above the editor.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(441, 359);

    sLabel1 = NamedLabel(this, QStringLiteral("sLabel1"), QStringLiteral("Tavrelle"));
    QFont titleFont = sLabel1->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    sLabel1->setFont(titleFont);
    sLabel2 = HeaderLabel(QStringLiteral("sLabel2"), Version(), this);

    sNotebook1 = new QStackedWidget(this);
    sNotebook1->setObjectName(QStringLiteral("sNotebook1"));
    sNotebook1->addWidget(BuildCreditsPage());
    sNotebook1->addWidget(BuildChangeLogPage());

    sButton2 = new QPushButton(QStringLiteral("About"), this);
    sButton2->setObjectName(QStringLiteral("sButton2"));
    sButton3 = new QPushButton(QStringLiteral("Change log"), this);
    sButton3->setObjectName(QStringLiteral("sButton3"));
    sButton1 = new QPushButton(QStringLiteral("Ok"), this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton1->setDefault(true);
    connect(sButton1, &QPushButton::clicked, this, &THelpWindow::sButton1Click);
    connect(sButton2, &QPushButton::clicked, this, &THelpWindow::sButton2Click);
    connect(sButton3, &QPushButton::clicked, this, &THelpWindow::sButton3Click);

    auto *title = new QHBoxLayout;
    title->addWidget(sLabel1);
    title->addWidget(sLabel2, 0, Qt::AlignBottom);
    title->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sButton2);
    buttons->addWidget(sButton3);
    buttons->addStretch();
    buttons->addWidget(sButton1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(sNotebook1, 1);
    layout->addWidget(BuildSupportGroup());
    layout->addLayout(buttons);
}

QWidget *THelpWindow::BuildCreditsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("1"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(HeaderLabel(QStringLiteral("sLabel3"), QStringLiteral("Author"), page));
    layout->addWidget(
        NamedLabel(page, QStringLiteral("sLabel7"), QStringLiteral("The Tavrelle developers")));
    sLabel6 = HeaderLabel(QStringLiteral("sLabel6"), QStringLiteral("Testers"), page);
    layout->addWidget(sLabel6);
    layout->addWidget(NamedLabel(page,
                                 QStringLiteral("sLabel8"),
                                 QStringLiteral("The skin makers of the Miranda community")));
    layout->addWidget(
        HeaderLabel(QStringLiteral("sLabel4"), QStringLiteral("Special thanks"), page));
    layout->addWidget(
        NamedLabel(page,
                   QStringLiteral("sLabel9"),
                   QStringLiteral("The authors of Modern Contact List and Tipper YM")));
    layout->addWidget(HeaderLabel(QStringLiteral("sLabel5"), QStringLiteral("Support"), page));
    layout->addWidget(NamedLabel(
        page, QStringLiteral("sLabel10"), QStringLiteral("Everyone who reported a fault")));
    Image1 = new TClickLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(ProjectAddress());
    Image1->setMinimumHeight(60);
    Image1->SetPicture(CreditsPicture());
    connect(Image1, &TClickLabel::clicked, this, &THelpWindow::Image1Click);
    layout->addWidget(Image1);
    layout->addStretch();
    return page;
}

QWidget *THelpWindow::BuildChangeLogPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("2"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    sMemo1 = new QPlainTextEdit(page);
    sMemo1->setObjectName(QStringLiteral("sMemo1"));
    sMemo1->setReadOnly(true);
    sMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sMemo1->setPlainText(ChangeLog());
    layout->addWidget(sMemo1);
    return page;
}

QWidget *THelpWindow::BuildSupportGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Support"), this);
    group->setObjectName(QStringLiteral("sGroupBox1"));
    auto *layout = new QVBoxLayout(group);
    auto *address = NamedLabel(group,
                               QStringLiteral("sLabel11"),
                               QStringLiteral("Questions and fault reports: ") + SupportAddress());
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(address);
    return group;
}

QString THelpWindow::ChangeLog()
{
    return QStringLiteral(
        "0.8.5 b2 Beta\n"
        "- Step-by-step wizard: create or load a skin, edit it, save it.\n"
        "- Modern Contact List skins (*.msf) with their resource folders: window, bars,\n"
        "  scroll bar, view-mode buttons, tool bar, frame buttons and contact-list rows.\n"
        "- Tipper YM skins (*.tsf): background and sidebar pictures, fonts, divider\n"
        "  colour, paddings, indents and opacity.\n"
        "- Live previews drawn by the plug-ins' own fitting rules.\n"
        "- Preview picture captured from the editor or chosen from a file.\n"
        "- Interface languages from plain-text files in the folder \"Lang\".\n"
        "- Two visual themes: \"Standart QEL\" and \"Office 2007\".\n"
        "- Skin files named on the command line open straight in their editor.\n");
}

void THelpWindow::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void THelpWindow::FormShow()
{
    sLabel6->setText(QStringLiteral("Testers 0.8.5 b2"));
    sLabel2->setText(Version());
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
}

void THelpWindow::sButton1Click()
{
    accept();
}

void THelpWindow::sButton2Click()
{
    sNotebook1->setCurrentIndex(0);
}

void THelpWindow::sButton3Click()
{
    sNotebook1->setCurrentIndex(1);
}

void THelpWindow::Image1Click()
{
    Browser().OpenUrl(ProjectAddress());
}
