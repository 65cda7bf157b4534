#include "core/base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

TEST(Platform, JoinPathAcceptsFoldersWithOrWithoutASeparator)
{
    EXPECT_EQ(JoinPath(QStringLiteral("/data"), QStringLiteral("a.txt")), QStringLiteral("/data/a.txt"));
    EXPECT_EQ(JoinPath(QStringLiteral("/data/"), QStringLiteral("a.txt")), QStringLiteral("/data/a.txt"));
    EXPECT_EQ(JoinPath(QStringLiteral("C:\\Races\\"), QStringLiteral("a.txt")), QStringLiteral("C:\\Races/a.txt"));
    EXPECT_EQ(FromStoredPath(QStringLiteral("Races\\2023\\GS.Pistora")), QStringLiteral("Races/2023/GS.Pistora"));
}

TEST(Platform, RefusedFileNameCharactersBecomeUnderscores)
{
    const struct {
        QString text;
        QString part;
    } cases[] = {
        {QStringLiteral("USA0123"), QStringLiteral("USA0123")},
        {QStringLiteral("a/b\\c:d"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("<x>|\"y\"?*"), QStringLiteral("_x___y___")},
        {QStringLiteral("tab\there\x7F"), QStringLiteral("tab_here_")},
        {QStringLiteral(" ..\\..\\ "), QStringLiteral(" .._.._ ")}, // dots and blanks are kept
        {QStringLiteral("Zürich É"), QStringLiteral("Zürich É")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceRefusedFileNameCharacters(c.text), c.part) << c.text.toStdString();
}

TEST(Platform, DataFolderSettingRoundTrips)
{
    SetDataFolderSetting(QStringLiteral("/tmp/pistora-data"));
    EXPECT_EQ(DataFolderSetting(), QStringLiteral("/tmp/pistora-data"));
    EXPECT_TRUE(DefaultDataFolder().endsWith(QStringLiteral("/Quorvel/Pistora")));
}

TEST(Platform, RunningProcessesAreReadFromProc)
{
    QTemporaryDir proc;
    QDir(proc.path()).mkpath(QStringLiteral("12/"));
    QDir(proc.path()).mkpath(QStringLiteral("self/"));
    QFile comm(proc.filePath(QStringLiteral("12/comm")));
    ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
    comm.write("Vola.exe\n");
    comm.close();
    EXPECT_EQ(RunningProcessNames(proc.path()), QStringList{QStringLiteral("Vola.exe")});
    EXPECT_TRUE(IsProcessRunning(QStringLiteral("vola.EXE"), proc.path()));
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("other"), proc.path()));
    // And the real one lists at least this test.
    EXPECT_FALSE(RunningProcessNames().isEmpty());
}

TEST(Platform, OnlyOneInstanceHoldsTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    {
        SingleInstanceLock first(path);
        ASSERT_TRUE(first.tryAcquire());
        SingleInstanceLock second(path);
        EXPECT_FALSE(second.tryAcquire());
    }
    SingleInstanceLock after(path);
    EXPECT_TRUE(after.tryAcquire());
}

TEST(Platform, FreeDiskSpaceOfAnExistingFolder)
{
    EXPECT_GT(FreeDiskSpace(QDir::tempPath()), 0);
    EXPECT_FALSE(OpenWithDesktop(QString()));
}
