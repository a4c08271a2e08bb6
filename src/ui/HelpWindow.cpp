/*
 * Builds the About dialog in code: a title row with the name and version, a stacked widget holding
 * a credits page and a read-only change-log page, a support group with a selectable address, and a
 * button row. The two left buttons switch the stacked page by index, and OK accepts the dialog.
 * Each time the dialog is shown, FormShow rewrites the version, the testers header and the change
 * log, then centres the dialog on its parent. Every control gets a fixed object name.
 */
#include "HelpWindow.h"

#include "Browser.h"
#include "ClickLabel.h"
#include "NamedControls.h"

#include "i18n/LangConsts.h"

#include <QFormLayout>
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

// A named label with its font made bold, used for the credit headers and the version text.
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
    // The banner label takes its minimum size from this image, so changing these dimensions
    // changes the credits page's layout.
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
    setWindowTitle(QStringLiteral("О программе..."));
    // A dialog frame without title-bar buttons that stays above the editor.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowStaysOnTopHint);
    // The size is fixed, so the credits rows and the banner must fit inside it; this is why
    // headers sit beside their names.
    setFixedSize(441, 359);

    sLabel1 = NamedLabel(this, QStringLiteral("sLabel1"), QStringLiteral("Tavrelle"));
    QFont titleFont = sLabel1->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    sLabel1->setFont(titleFont);
    // The version set here is set again by FormShow on every show.
    sLabel2 = HeaderLabel(QStringLiteral("sLabel2"), Version(), this);

    sNotebook1 = new QStackedWidget(this);
    sNotebook1->setObjectName(QStringLiteral("sNotebook1"));
    // The order of these pages matters: sButton2Click selects index 0 (credits) and sButton3Click
    // selects index 1 (change log).
    sNotebook1->addWidget(BuildCreditsPage());
    sNotebook1->addWidget(BuildChangeLogPage());

    sButton2 = new QPushButton(QStringLiteral("О программе"), this);
    sButton2->setObjectName(QStringLiteral("sButton2"));
    sButton3 = new QPushButton(QStringLiteral("Список изменений"), this);
    sButton3->setObjectName(QStringLiteral("sButton3"));
    sButton1 = new QPushButton(QStringLiteral("OK"), this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    // As the default button, OK is what Enter presses, and it accepts the dialog.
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
    // Each header beside its names, so that the page and the whole banner
    // fit the window.
    auto *credits = new QFormLayout;
    credits->setLabelAlignment(Qt::AlignLeft);
    credits->addRow(
        HeaderLabel(QStringLiteral("sLabel3"), QStringLiteral("Автор"), page),
        NamedLabel(page, QStringLiteral("sLabel7"), QStringLiteral("Разработчики Tavrelle")));
    // Kept in a member because FormShow rewrites this header with a suffix added.
    sLabel6 = HeaderLabel(QStringLiteral("sLabel6"), MsgTesters, page);
    credits->addRow(sLabel6,
                    NamedLabel(page,
                               QStringLiteral("sLabel8"),
                               QStringLiteral("Скинмейкеры сообщества Miranda")));
    credits->addRow(
        HeaderLabel(QStringLiteral("sLabel4"), QStringLiteral("Особая благодарность"), page),
        NamedLabel(page,
                   QStringLiteral("sLabel9"),
                   QStringLiteral("Авторам Modern Contact List и Tipper YM")));
    credits->addRow(
        HeaderLabel(QStringLiteral("sLabel5"), QStringLiteral("Поддержка"), page),
        NamedLabel(
            page, QStringLiteral("sLabel10"), QStringLiteral("Всем, кто сообщал об ошибках")));
    // Word wrap on each row's field label lets long names break onto more lines instead of
    // widening the fixed-size page; the cast leaves out any field that is not a QLabel.
    for (int row = 0; row < credits->rowCount(); ++row) {
        if (auto *names = qobject_cast<QLabel *>(
                credits->itemAt(row, QFormLayout::FieldRole)->widget()))
            names->setWordWrap(true);
    }

    const QImage banner = CreditsPicture();
    Image1 = new TClickLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(ProjectAddress());
    // A minimum of the picture's own size keeps the layout from shrinking the banner.
    Image1->setMinimumSize(banner.size());
    Image1->SetPicture(banner);
    connect(Image1, &TClickLabel::clicked, this, &THelpWindow::Image1Click);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(credits);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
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
    // With the scroll bar always shown, the text area keeps the same width whatever the length of
    // the log.
    sMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filled here and again in FormShow, so a change of the interface language shows up the next
    // time the dialog opens.
    sMemo1->setPlainText(ChangeLog());
    layout->addWidget(sMemo1);
    return page;
}

QWidget *THelpWindow::BuildSupportGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Поддержка"), this);
    group->setObjectName(QStringLiteral("sGroupBox1"));
    auto *layout = new QVBoxLayout(group);
    layout->setSpacing(2);
    layout->addWidget(NamedLabel(
        group, QStringLiteral("sLabel11"), QStringLiteral("Вопросы и сообщения об ошибках:")));
    auto *address = NamedLabel(group, QStringLiteral("sLabel12"), SupportAddress());
    // The address can be selected and copied with the mouse, but it is not a link.
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(address);
    return group;
}

QString THelpWindow::ChangeLog()
{
    return MsgChangeLog;
}

void THelpWindow::showEvent(QShowEvent *event)
{
    // FormShow runs before the base class shows the dialog, so the texts and the position are set
    // before it appears.
    FormShow();
    QDialog::showEvent(event);
}

void THelpWindow::FormShow()
{
    sLabel6->setText(MsgTesters + QStringLiteral(" 0.8.5 b2"));
    sLabel2->setText(Version());
    // The change log of the language chosen last.
    sMemo1->setPlainText(ChangeLog());
    // A dialog without a parent keeps the position the window system gives it.
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        // Subtracting this rectangle's centre from the owner's centre puts the two centres
        // together: an owner centre of (500, 400) and a rect centre of (220, 179) move the dialog
        // to (280, 221).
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
    // Opens the same address that the banner's tooltip shows.
    OpenAddress(ProjectAddress());
}
