/*
 * Checks the two themes: applying one returns the name actually applied, and any name that is not
 * an exact match falls back to the standard look.
 */
#include "ui/Themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Themes, TwoThemesWithTheirOwnLook)
{
    EXPECT_EQ(ThemeNames(), QStringList({u"Standart QEL"_s, u"Office 2007"_s}));

    EXPECT_EQ(ApplyTheme(u"Standart QEL"_s), u"Standart QEL"_s);
    // The standard window colour is taken here, to compare the other theme and the fallbacks
    // against it.
    const QColor standartWindow = QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(QApplication::style()->name(), u"fusion"_s);

    EXPECT_EQ(ApplyTheme(u"Office 2007"_s), u"Office 2007"_s);
    EXPECT_EQ(CurrentThemeName(), u"Office 2007"_s);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), standartWindow);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());

    // Unknown names, and names in another case, fall back to the standard look.
    for (const QString &name : {u"Black Box"_s, QString(), u"office 2007"_s}) {
        EXPECT_EQ(ApplyTheme(name), u"Standart QEL"_s);
        EXPECT_EQ(CurrentThemeName(), u"Standart QEL"_s);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), standartWindow);
        // The fallback also clears the style sheet that the other theme set.
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
    }
}
