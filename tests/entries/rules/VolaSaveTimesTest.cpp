/*
 * Follows run results from Race into Vola's times tables and back. Each test opens an event,
 * changes some runs and calls Vola2SaveTimes, which writes the runs that differ from RaceSnapshot.
 * After a successful save those runs no longer count as changed; after a failed one they still do,
 * so the next save can write them. The expected rows give the bib, Vola's status code and the time
 * in milliseconds.
 */
#include "entries/rules/VolaFixture.h"

#include "core/model/TimingLogData.h"
#include "core/results/RunTimes.h"
#include "entries/QStringPrinter.h"

using namespace pistora;
using namespace pistora::test;

namespace {

using VolaSaveTimesTest = VolaLinkTest;

TEST_F(VolaSaveTimesTest, RunsOfBothHalvesTravelBackAndAReopenFindsNothingNew)
{
    MakeEvent();
    // Half 1 is the current one, yet the results of half 2 must be saved too.
    Race.CurrentSex = 1;
    Open();
    ASSERT_EQ(Race.Sex[1].NumberComps, 2);
    // The time is cut to hundredths, not rounded: 62.347 is written as 62340 ms, where rounding
    // would give 62350.
    Timed(Run(1, 1, 1), "62.347");
    Run(1, 2, 1).Status = StatusDNF;
    Timed(Run(1, 1, 2), "70.01");
    Timed(Run(2, 1, 1), "65.5"); // the other half
    // Position 1 of half 2 holds bib 3, so this becomes the row "3|3|0" of the second table.
    Run(2, 1, 2).Status = StatusDSQ2;
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), (QStringList{"1|0|62340", "2|2|0", "3|0|65500"}));
    EXPECT_EQ(Times(2), (QStringList{"1|0|70010", "3|3|0"}));
    // New rows carry zeros in the columns Vola keeps for itself.
    EXPECT_EQ(Query(TimesDb(), QStringLiteral("SELECT C_PENALTY, C_INTER9, C_SPEED1, C_DATA8, C_REASON FROM "
                                              "TTIMEINFOS_HEAT2 WHERE C_NUM = 3")),
              QStringList{"0|0|0|0|NULL"});

    // Race keeps its results through the reopening, so this copy shows whether the merge altered
    // any of them.
    const RaceType saved = Race;
    prompts.texts.clear();
    Open();
    EXPECT_EQ(link->LastMerge().NewCompetitors[1] + link->LastMerge().NewCompetitors[2], 0);
    EXPECT_EQ(link->LastMerge().ResultsUpdated[1] + link->LastMerge().ResultsUpdated[2], 0);
    for (int h = 1; h <= 2; ++h)
        for (int i = 1; i <= saved.Sex[h].NumberComps; ++i)
            for (int run = 1; run <= 2; ++run)
                EXPECT_EQ(Race.Sex[h].Comp[i].Time[run].Status, saved.Sex[h].Comp[i].Time[run].Status)
                    << h << " " << i << " " << run;
    // Vola's code 3 covers both StatusDSQ and StatusDSQ2, so the merge must keep the finer status
    // that Race already holds.
    EXPECT_EQ(Run(2, 1, 2).Status, StatusDSQ2);
}

TEST_F(VolaSaveTimesTest, EachStatusIsWrittenAsTheNearestVolaCodeAndReadBackUnchanged)
{
    // Ten statuses share four codes: 0 for a time, 1 for five kinds of no start or no result, 2
    // for both DNF and 3 for both DSQ. Rows without a time set the status alone.
    const struct {
        qint32 Status;
        const char *Time;
        const char *Row;
    } cases[] = {
        {StatusTime, "62.347", "1|0|62340"}, {StatusDNS, nullptr, "1|1|0"},  {StatusDNF, nullptr, "1|2|0"},
        {StatusDSQ, nullptr, "1|3|0"},       {StatusDNQ, nullptr, "1|1|0"},  {StatusNPS, nullptr, "1|1|0"},
        {StatusDNS2, nullptr, "1|1|0"},      {StatusDNF2, nullptr, "1|2|0"}, {StatusDSQ2, nullptr, "1|3|0"},
        {StatusNPS2, nullptr, "1|1|0"},
    };
    MakeEvent();
    Open();
    for (const auto &c : cases) {
        // From a finished run, so that every status is a change.
        Timed(Run(1, 1, 1), "99.99");
        // Taken after the 99.99, so that each case differs from it. In the first case the status
        // stays the same and the time is the change.
        RaceSnapshot = Race;
        Run(1, 1, 1).Status = c.Status;
        if (c.Time)
            Timed(Run(1, 1, 1), c.Time);
        link->Vola2SaveTimes();
        EXPECT_EQ(Times(1), QStringList{QString::fromLatin1(c.Row)}) << c.Status;
        // ReadVolaTimes works on the connected database, so the times database is connected again
        // after the save.
        ASSERT_TRUE(link->Vola2DBConnect(TimesDb()));
        // No result counts as updated, because the code read back agrees with the status held,
        // even where several statuses share it.
        EXPECT_EQ(link->ReadVolaTimes(1), 0) << c.Status;
        EXPECT_EQ(Run(1, 1, 1).Status, c.Status);
    }
}

TEST_F(VolaSaveTimesTest, OnlyChangedRunsAreWrittenAndNeverABibThatIsNoNumber)
{
    MakeEvent();
    Open();
    // The bib column holds integers, so a run under the bib "FA" has no row it could go to.
    Race.Sex[1].Comp[2].Bib = QStringLiteral("FA");
    // Takes the new bib into the snapshot, leaving the two times as the only changes.
    RaceSnapshot = Race;
    Timed(Run(1, 1, 1), "50.00");
    Timed(Run(1, 2, 1), "51.00");
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), QStringList{"1|0|50000"});
    // A save without a change leaves what Vola holds alone.
    Sql(TimesDb(), QStringLiteral("UPDATE TTIMEINFOS_HEAT1 SET C_TIME = 1"));
    // The run matches the snapshot since the first save. Were it written again, 50000 would
    // replace the 1.
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), QStringList{"1|0|1"});
}

TEST_F(VolaSaveTimesTest, ALockedDatabaseKeepsTheChangesForTheNextSaveAndSaysSoOnce)
{
    MakeEvent();
    Open();
    Timed(Run(1, 1, 1), "50.00");
    Timed(Run(2, 1, 2), "52.00");
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(TimesDb().toUtf8().constData(), &holder), SQLITE_OK);
    // A second connection holds the whole database, so neither of the next two saves can write.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int logBefore = TimingLogCount();
    link->Vola2SaveTimes();
    link->Vola2SaveTimes();
    // The lock has to go before the rows can be read below.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(prompts.texts.size() == 1); // only the opening's message: no box from a save
    // Two saves failed, but the log grew by one line.
    EXPECT_EQ(TimingLogCount(), logBefore + 1);
    EXPECT_TRUE(TimingLogLines().last().startsWith(QStringLiteral("Vola results not saved")));
    EXPECT_TRUE(view.StatusText(1).startsWith(QStringLiteral("Vola results not saved")));
    EXPECT_TRUE(Times(1).isEmpty());

    // Nothing was entered again: both changes, one in each half and run, were still waiting.
    // Success also clears the status text.
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), QStringList{"1|0|50000"});
    EXPECT_EQ(Times(2), QStringList{"3|0|52000"});
    EXPECT_TRUE(view.StatusText(1).isEmpty());
}

TEST_F(VolaSaveTimesTest, AMissingTimesDatabaseKeepsTheChanges)
{
    MakeEvent();
    Open();
    // With the file gone, the save must neither create a new one nor treat the change as written.
    QFile::rename(TimesDb(), TimesDb() + QStringLiteral(".away"));
    Timed(Run(1, 1, 1), "50.00");
    link->Vola2SaveTimes();
    EXPECT_FALSE(QFile::exists(TimesDb()));
    QFile::rename(TimesDb() + QStringLiteral(".away"), TimesDb());
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), QStringList{"1|0|50000"});
}

TEST_F(VolaSaveTimesTest, TheSaveWritesBesideTheRaceFileWhateverWasConnectedLast)
{
    MakeEvent();
    Open();
    const QString other = folder + QStringLiteral("/Event008Ex.scdb");
    Sql(other, TimesTableSql(1) + TimesTableSql(2));
    // The other event has the same tables, so writing to the wrong file would succeed without an
    // error. The check of its rows at the end would be the sole sign.
    ASSERT_TRUE(link->Vola2DBConnect(other));
    ListVolaEvents(ProgramDefaults.VolaPath);
    Timed(Run(1, 1, 1), "50.00");
    link->Vola2SaveTimes();
    EXPECT_EQ(Times(1), QStringList{"1|0|50000"});
    EXPECT_TRUE(Query(other, QStringLiteral("SELECT * FROM TTIMEINFOS_HEAT1")).isEmpty());
}

TEST_F(VolaSaveTimesTest, ABibInBothHalvesIsWrittenOnceAndLogged)
{
    MakeEvent();
    Open();
    // Bib 3 becomes a second bib 1, so position 1 of both halves now points to the same row.
    Race.Sex[2].Comp[1].Bib = QStringLiteral("1");
    RaceSnapshot = Race;
    Timed(Run(1, 1, 1), "50.00");
    Timed(Run(2, 1, 1), "60.00");
    link->Vola2SaveTimes();
    // The time of half 1 is written, and the 60.00 of half 2 is left out instead of replacing it.
    EXPECT_EQ(Times(1), QStringList{"1|0|50000"});
    EXPECT_TRUE(TimingLogLines().last().contains(QStringLiteral("bib 1 is in both halves")));
}

} // namespace
