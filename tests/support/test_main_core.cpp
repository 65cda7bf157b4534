/*
 * Runs the tests in a home of their own, made before the application object and removed after the
 * last test.
 */
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "TestHome.h"

int main(int argc, char **argv)
{
    pistora::test::UseOwnTestHome();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pistora::test::RemoveTestHome();
    return result;
}
