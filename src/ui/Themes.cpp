#include "ui/Themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

const QString StandartQel = QStringLiteral("Standart QEL");
const QString Office2007 = QStringLiteral("Office 2007");

QString &ThemeInForce()
{
    static QString name = StandartQel;
    return name;
}

// Light grey windows with dark text and a blue selection.
QPalette StandartQelPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    p.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Button, QColor(0xE2, 0xE2, 0xE2));
    p.setColor(QPalette::ButtonText, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x33, 0x66, 0xAA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xD8, 0xD8, 0xD8));
    p.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    return p;
}

// Pale blue windows, blue frames and an orange-gold selection, after the
// office suite of that year.
QPalette Office2007Palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xD5, 0xE4, 0xF2));
    p.setColor(QPalette::WindowText, QColor(0x15, 0x42, 0x8B));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xE8, 0xF0, 0xFA));
    p.setColor(QPalette::Text, QColor(0x1E, 0x39, 0x5B));
    p.setColor(QPalette::Button, QColor(0xC4, 0xD8, 0xEE));
    p.setColor(QPalette::ButtonText, QColor(0x15, 0x42, 0x8B));
    p.setColor(QPalette::ToolTipBase, QColor(0xF4, 0xF8, 0xFD));
    p.setColor(QPalette::ToolTipText, QColor(0x4C, 0x4C, 0x4C));
    p.setColor(QPalette::Highlight, QColor(0xFF, 0xC7, 0x3C));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(0xF4, 0xF8, 0xFD));
    p.setColor(QPalette::Midlight, QColor(0xDD, 0xE9, 0xF6));
    p.setColor(QPalette::Mid, QColor(0x8D, 0xB2, 0xE3));
    p.setColor(QPalette::Dark, QColor(0x65, 0x8C, 0xC0));
    p.setColor(QPalette::Shadow, QColor(0x3B, 0x5F, 0x92));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8D, 0x9C, 0xB0));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8D, 0x9C, 0xB0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8D, 0x9C, 0xB0));
    return p;
}

// Group box titles and tabs in the blue of the office look.
const char *Office2007StyleSheet()
{
    return "QGroupBox { border: 1px solid #8DB2E3; border-radius: 3px; margin-top: 1.2em; }"
           "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px;"
           " color: #15428B; }"
           "QTabBar::tab:selected { background: #FFFFFF; }";
}

} // namespace

QStringList ThemeNames()
{
    return {StandartQel, Office2007};
}

QString CurrentThemeName()
{
    return ThemeInForce();
}

QString ApplyTheme(const QString &name)
{
    const QString applied = name == Office2007 ? Office2007 : StandartQel;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
        const bool office = applied == Office2007;
        QApplication::setPalette(office ? Office2007Palette() : StandartQelPalette());
        app->setStyleSheet(office ? QString::fromLatin1(Office2007StyleSheet()) : QString());
    }
    ThemeInForce() = applied;
    return applied;
}
