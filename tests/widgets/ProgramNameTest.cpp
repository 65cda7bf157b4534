// The program's names as the desktop shows them.

#include "widgets/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace pistora;

// A display name set by the program is added by the desktop to every window title ("X.Pistora -
// Pistora Scoring Software 8.04 rev 7 - Pistora"); without one, the display name follows the
// program's name, which message boxes still show.
TEST(ProgramName, NoDisplayNameIsAddedToTheWindowTitles)
{
    NameTheProgram();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pistora"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Quorvel"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Pistora"));
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"))
        << "the program set a display name of its own";
    NameTheProgram();
}
