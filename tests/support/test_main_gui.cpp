/*
 * Runs the tests under a QApplication, in a home made beforehand and removed afterwards.
 */
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "TestHome.h"

int main(int argc, char **argv)
{
    pistora::test::UseOwnTestHome();
    QStandardPaths::setTestModeEnabled(true);
    // A platform chosen by the caller stays; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pistora::test::RemoveTestHome();
    return result;
}
