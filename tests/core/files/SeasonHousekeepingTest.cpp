/*
 * Checks how a date becomes a race season and how race files are put away when one begins. The
 * tests set a fake clock, and the functions that take no date, such as CurrentSeasonLabel and
 * LatestRaceDate, read it, so the clock has to be set before they are called. The season label
 * leads on to the disk: it gives the folder name, and the move takes the same label to find that
 * folder. The last test works in a real temporary directory and moves twice, the second time
 * relying on the folder the first one left.
 */
#include "core/files/SeasonHousekeeping.h"

#include "support/FakeClock.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

// A slash cannot stand in a folder name, so the slash and the blanks around it become one
// underscore: "2022 / 23" gives "2022_23".
TEST(SeasonHousekeeping, FolderNameFromTheSeasonLabel)
{
    EXPECT_EQ(SeasonBackupFolderName(QStringLiteral("2022 / 23")), QStringLiteral("Backup before 2022_23"));
    EXPECT_EQ(SeasonBackupFolderName(QStringLiteral("2026 / 27")), QStringLiteral("Backup before 2026_27"));
}

// The season is the clock's: from 1 July on the one that starts that year, before it the one that
// started the year before. Its label, latest race date, folder and defaults key follow it.
TEST(SeasonHousekeeping, TheSeasonFollowsTheClock)
{
    struct Row {
        QDate today;
        int firstYear;
        const char *label;
        QDate latestRaceDate;
        const char *key;
        const char *folder;
    };
    // The rows sit on both sides of the two date changes that matter. 30 June 2023 is still season
    // 2022 and 1 July is 2023, while New Year's Day 2027 stays in 2026. The last row crosses a
    // century: the label and key hold two digits, so 2099 is followed by 00, yet the latest race
    // date is in the full year 2100.
    const Row rows[] = {
        {QDate(2023, 2, 15), 2022, "2022 / 23", QDate(2023, 11, 30), "FactorsUpdated2223x", "Backup before 2022_23"},
        {QDate(2023, 6, 30), 2022, "2022 / 23", QDate(2023, 11, 30), "FactorsUpdated2223x", "Backup before 2022_23"},
        {QDate(2023, 7, 1), 2023, "2023 / 24", QDate(2024, 11, 30), "FactorsUpdated2324x", "Backup before 2023_24"},
        {QDate(2023, 12, 1), 2023, "2023 / 24", QDate(2024, 11, 30), "FactorsUpdated2324x", "Backup before 2023_24"},
        {QDate(2026, 12, 26), 2026, "2026 / 27", QDate(2027, 11, 30), "FactorsUpdated2627x", "Backup before 2026_27"},
        {QDate(2027, 1, 1), 2026, "2026 / 27", QDate(2027, 11, 30), "FactorsUpdated2627x", "Backup before 2026_27"},
        {QDate(2099, 8, 1), 2099, "2099 / 00", QDate(2100, 11, 30), "FactorsUpdated9900x", "Backup before 2099_00"},
    };
    test::FakeClock clock;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.today.toString(Qt::ISODate).toStdString());
        clock.setNow(QDateTime(row.today, QTime(10, 0)));
        EXPECT_EQ(SeasonFirstYearOf(row.today), row.firstYear);
        EXPECT_EQ(CurrentSeasonFirstYear(), row.firstYear);
        EXPECT_EQ(CurrentSeasonLabel(), QString::fromLatin1(row.label));
        EXPECT_EQ(LatestRaceDate(), row.latestRaceDate);
        EXPECT_EQ(SeasonHousekeepingKey(row.firstYear), QString::fromLatin1(row.key));
        // The key is also read back, so that both directions agree; "9900" must give 2099 although
        // its second pair is smaller than its first.
        EXPECT_EQ(SeasonOfHousekeepingKey(QString::fromLatin1(row.key)), row.firstYear);
        EXPECT_EQ(SeasonBackupFolderName(CurrentSeasonLabel()), QString::fromLatin1(row.folder));
    }
}

// The Parts' own example, on the clock of the season 2022 / 23: the race-date picker accepts
// 30 November 2023 and refuses 1 December 2023; in December 2026 dates up to 30 November 2027 are
// offered, 26 December 2026 among them.
TEST(SeasonHousekeeping, TheLatestRaceDateOfTheSeason)
{
    test::FakeClock clock;
    clock.setNow(QDateTime(QDate(2023, 2, 15), QTime(10, 0)));
    // The limit itself is allowed, hence the comparison with <= and the pair of days around it.
    EXPECT_TRUE(QDate(2023, 11, 30) <= LatestRaceDate());
    EXPECT_FALSE(QDate(2023, 12, 1) <= LatestRaceDate());
    clock.setNow(QDateTime(QDate(2026, 12, 26), QTime(10, 0)));
    EXPECT_TRUE(QDate(2026, 12, 26) <= LatestRaceDate());
    EXPECT_EQ(LatestRaceDate(), QDate(2027, 11, 30));
}

TEST(SeasonHousekeeping, OnlyAKeyOfTwoFollowingYearsNamesASeason)
{
    EXPECT_EQ(SeasonOfHousekeepingKey(u"FactorsUpdated2223x"), 2022);
    EXPECT_EQ(SeasonOfHousekeepingKey(u"FactorsUpdated2627x"), 2026);
    // Each entry misses the pattern in one way: years that do not follow each other, no final x,
    // another final letter, a small first letter, a letter among the digits, a digit too many, and
    // nothing at all. The answer 0 stands for "no season", so callers can test for it.
    for (const char16_t *other : {u"FactorsUpdated2224x", u"FactorsUpdated2223", u"FactorsUpdated2223y",
                                  u"factorsUpdated2223x", u"FactorsUpdated22a3x", u"FactorsUpdated02223x", u""})
        EXPECT_EQ(SeasonOfHousekeepingKey(other), 0) << QString::fromUtf16(other).toStdString();
}

TEST(SeasonHousekeeping, MovesRaceFilesOnceAndNeverTheOpenRace)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("Pistora Defaults.Pistora"), QStringLiteral("GS.Pistora"),
                               QStringLiteral("old.xml"), QStringLiteral("Open.Pistora"), QStringLiteral("notes.txt"),
                               QStringLiteral("DropDownClub.txt")};
    for (const QString &n : names)
        ASSERT_TRUE(test::WriteBytes(dir.filePath(n), "x"));
    // A directory whose name has the race file ending is moved like a file, which is why it
    // appears in the expected list below.
    QDir(dir.path()).mkdir(QStringLiteral("Archive.Pistora"));

    const auto result = MoveRaceFilesToSeasonFolder(dir.path(), QStringLiteral("2022 / 23"), dir.filePath(QStringLiteral("Open.Pistora")));
    EXPECT_FALSE(result.FolderExisted);
    // The list is sorted first because the test does not depend on the order in which the
    // directory is walked.
    QStringList moved = result.Moved;
    moved.sort();
    EXPECT_EQ(moved, (QStringList{QStringLiteral("Archive.Pistora"), QStringLiteral("GS.Pistora"), QStringLiteral("old.xml")}));
    // The open race is reported apart from the moved files, so a caller can tell that it was left
    // behind on purpose.
    EXPECT_EQ(result.KeptOpen, QStringList{QStringLiteral("Open.Pistora")});
    const QString season = dir.filePath(QStringLiteral("Backup before 2022_23"));
    EXPECT_TRUE(QFile::exists(season + QStringLiteral("/GS.Pistora")));
    for (const char *stays : {"Pistora Defaults.Pistora", "Open.Pistora", "notes.txt", "DropDownClub.txt"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(stays)))) << stays;

    // A second run in the same season moves nothing.
    ASSERT_TRUE(test::WriteBytes(dir.filePath(QStringLiteral("new.Pistora")), "x"));
    // No race is open this time, so only the existing season folder can be what holds new.Pistora
    // back.
    const auto again = MoveRaceFilesToSeasonFolder(dir.path(), QStringLiteral("2022 / 23"), QString());
    EXPECT_TRUE(again.FolderExisted);
    EXPECT_TRUE(again.Moved.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("new.Pistora"))));
}
