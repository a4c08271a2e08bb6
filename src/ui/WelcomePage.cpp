/*
 * The wizard's first page: a large bold greeting and a block of instructions. Both labels are
 * placed at fixed positions with setGeometry rather than in a layout.
 */
#include "WelcomePage.h"

#include <QLabel>

TWelcomePage::TWelcomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomPage"));

    WelcomeLabel = new QLabel(QStringLiteral("Добро пожаловать в Tavrelle!"), this);
    WelcomeLabel->setObjectName(QStringLiteral("WelcomeLabel"));
    QFont large = WelcomeLabel->font();
    large.setPointSize(24);
    large.setBold(true);
    WelcomeLabel->setFont(large);
    // The fixed geometry means the text does not move when the page is resized.
    WelcomeLabel->setGeometry(40, 60, 684, 60);

    MasterLabel = new QLabel(
        QStringLiteral("Пошаговый мастер поможет Вам создать в визуальном режиме\n"
                       "полноценный скин для Miranda IM (CLModern, Tipper)\n\n\n"
                       "Для создания нового скина нажмите кнопку \"Создать!\"...\n\n"
                       "Для редактирования уже созданного скина нажмите кнопку "
                       "\"Загрузить!\"..."),
        this);
    MasterLabel->setObjectName(QStringLiteral("MasterLabel"));
    QFont text = MasterLabel->font();
    text.setPointSize(11);
    MasterLabel->setFont(text);
    MasterLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Top-left alignment keeps the multi-line text starting at the label's corner inside the
    // 300-pixel-high area.
    MasterLabel->setGeometry(40, 140, 684, 300);
}
