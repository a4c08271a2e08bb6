/*
 * Offers two named looks and applies one to the whole application. Each look is a table of palette
 * colours that PaletteOf turns into a QPalette, which is set together with the Fusion style and,
 * for the office look only, a style sheet. ApplyTheme records the applied name in a shared
 * function-local static that CurrentThemeName reads. That name starts as the standard look and is
 * updated even when no QApplication exists.
 */
#include "ui/Themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

const QString StandartQel = QStringLiteral("Standart QEL");
const QString Office2007 = QStringLiteral("Office 2007");

// A function-local static, so every caller reads and writes the same name; it is initialised on
// the first call.
QString &ThemeInForce()
{
    static QString name = StandartQel;
    return name;
}

// The colours of one look, by palette role.
struct TThemeColours
{
    QRgb Window, WindowText, Base, AlternateBase, Text, Button, ButtonText;
    QRgb ToolTipBase, ToolTipText, Highlight, HighlightedText;
    QRgb Light, Midlight, Mid, Dark, Shadow, Disabled;
};

// Light grey windows with dark text and a blue selection.
constexpr TThemeColours StandartQelColours = {
    0xECECEC, 0x202020, 0xFFFFFF, 0xF5F5F5, 0x202020, 0xE2E2E2, 0x202020,
    0xFFFFE1, 0x000000, 0x3366AA, 0xFFFFFF,
    0xFFFFFF, 0xD8D8D8, 0xA0A0A0, 0x808080, 0x404040, 0x909090,
};

// Pale blue windows, blue frames and an orange-gold selection, after the
// office suite of that year.
constexpr TThemeColours Office2007Colours = {
    0xD5E4F2, 0x15428B, 0xFFFFFF, 0xE8F0FA, 0x1E395B, 0xC4D8EE, 0x15428B,
    0xF4F8FD, 0x4C4C4C, 0xFFC73C, 0x000000,
    0xF4F8FD, 0xDDE9F6, 0x8DB2E3, 0x658CC0, 0x3B5F92, 0x8D9CB0,
};

// Starts from a default palette; the two-argument setColor calls fill every colour group of a
// role.
QPalette PaletteOf(const TThemeColours &c)
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QRgb rgb) { p.setColor(role, QColor(rgb)); };
    set(QPalette::Window, c.Window);
    set(QPalette::WindowText, c.WindowText);
    set(QPalette::Base, c.Base);
    set(QPalette::AlternateBase, c.AlternateBase);
    set(QPalette::Text, c.Text);
    set(QPalette::Button, c.Button);
    set(QPalette::ButtonText, c.ButtonText);
    set(QPalette::ToolTipBase, c.ToolTipBase);
    set(QPalette::ToolTipText, c.ToolTipText);
    set(QPalette::Highlight, c.Highlight);
    set(QPalette::HighlightedText, c.HighlightedText);
    set(QPalette::Light, c.Light);
    set(QPalette::Midlight, c.Midlight);
    set(QPalette::Mid, c.Mid);
    set(QPalette::Dark, c.Dark);
    set(QPalette::Shadow, c.Shadow);
    // These run after the role-wide calls, which would otherwise overwrite them, so disabled
    // window text, text and button text take the table's Disabled colour while the other roles
    // keep one colour in all groups.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(c.Disabled));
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
    // The comparison is exact and case-sensitive, so "office 2007" or an empty name falls back to
    // the standard look.
    const QString applied = name == Office2007 ? Office2007 : StandartQel;
    // Without a QApplication no style, palette or sheet is set, yet the name is still recorded
    // below.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
        const bool office = applied == Office2007;
        QApplication::setPalette(PaletteOf(office ? Office2007Colours : StandartQelColours));
        // The standard look sets an empty sheet, which removes the office rules when switching
        // back from that look.
        app->setStyleSheet(office ? QString::fromLatin1(Office2007StyleSheet()) : QString());
    }
    ThemeInForce() = applied;
    return applied;
}
