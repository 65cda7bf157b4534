#include "core/files/SeasonHousekeeping.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

TEST(SeasonHousekeeping, FolderNameFromTheSeasonLabel)
{
    EXPECT_EQ(SeasonBackupFolderName(QStringLiteral("2022 / 23")), QStringLiteral("Backup before 2022_23"));
}

TEST(SeasonHousekeeping, MovesRaceFilesOnceAndNeverTheOpenRace)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("Pistora Defaults.Pistora"), QStringLiteral("GS.Pistora"),
                               QStringLiteral("old.xml"), QStringLiteral("Open.Pistora"), QStringLiteral("notes.txt"),
                               QStringLiteral("DropDownClub.txt")};
    for (const QString &n : names)
        ASSERT_TRUE(test::WriteBytes(dir.filePath(n), "x"));
    QDir(dir.path()).mkdir(QStringLiteral("Archive.Pistora"));

    const auto result = MoveRaceFilesToSeasonFolder(dir.path(), QStringLiteral("2022 / 23"), dir.filePath(QStringLiteral("Open.Pistora")));
    EXPECT_FALSE(result.FolderExisted);
    QStringList moved = result.Moved;
    moved.sort();
    EXPECT_EQ(moved, (QStringList{QStringLiteral("Archive.Pistora"), QStringLiteral("GS.Pistora"), QStringLiteral("old.xml")}));
    EXPECT_EQ(result.KeptOpen, QStringList{QStringLiteral("Open.Pistora")});
    const QString season = dir.filePath(QStringLiteral("Backup before 2022_23"));
    EXPECT_TRUE(QFile::exists(season + QStringLiteral("/GS.Pistora")));
    for (const char *stays : {"Pistora Defaults.Pistora", "Open.Pistora", "notes.txt", "DropDownClub.txt"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(stays)))) << stays;

    // A second run in the same season moves nothing.
    ASSERT_TRUE(test::WriteBytes(dir.filePath(QStringLiteral("new.Pistora")), "x"));
    const auto again = MoveRaceFilesToSeasonFolder(dir.path(), QStringLiteral("2022 / 23"), QString());
    EXPECT_TRUE(again.FolderExisted);
    EXPECT_TRUE(again.Moved.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("new.Pistora"))));
}
