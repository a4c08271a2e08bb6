#include "core/ProgramSettings.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication on the offscreen platform,
// so that windows, fonts and images behave as in the editor.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The tests were written on a Russian system: a first start speaks
    // Russian unless a test says otherwise.
    SetSystemUiLanguages({ QStringLiteral("ru-RU") });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
