/*
 * Tests the commands on blocks of competitors: delete, find, start numbers, clearing times and
 * hiding, and the queues that carry changes to other programs. Competitors sit in Comp from 1 to
 * NumberComps without gaps, and a block is given by its first and last place, both included.
 * Commands that ask first take their answers from the scripted prompts, which must be loaded
 * before the call. Everything works on the global Race, so the fixture starts each test from a
 * clean program with the first half selected.
 */
#include "frame/rules/CompetitorCommandRules.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class CompetitorCommandRules : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so its clean-up cannot undo the choice of the half.
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
    }

    // Appends to the half in use and returns the slot itself, so a caller can set further fields
    // on it. Comp counts from 1, hence the increment before the access.
    static CompetitorType &Add(const QString &bib, const QString &name)
    {
        SexType &half = CurrentHalf();
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.Name = name;
        return c;
    }
    static void AddNumbered(int count)
    {
        for (int n = 1; n <= count; ++n)
            Add(QString::number(n), QStringLiteral("Racer%1, Anna").arg(n));
    }
    // A race ID other than 0 is what makes the half count as registered.
    static void Register()
    {
        CurrentHalf().NonComp.RTData.RTRaceID = 77;
    }
    // Lists the waiting tasks in order without removing them. The queue is a ring over the slots 1
    // to RTQueueSize: the modulo sends the last slot back to 1, and the queue is empty when both
    // ends are equal.
    static QList<QChar> QueuedTasks()
    {
        QList<QChar> tasks;
        for (int i = RTQueueOut; i != RTQueueIn; i = i % RTQueueSize + 1)
            tasks << RTQueue[i].RTTask;
        return tasks;
    }
};

} // namespace

TEST_F(CompetitorCommandRules, DeleteNamesAtMostFifteenCompetitorsAndTheTotal)
{
    AddNumbered(25);
    const QStringList lines = DeleteConfirmationText(CurrentHalf(), 3, 22).split(u'\r');
    // Places 3 to 22 are 20 competitors. The first 15 names are followed by three lines with a
    // dot, the total, an empty line and the question, 21 lines in all. This check is fatal because
    // the indexes below rely on it.
    ASSERT_EQ(lines.size(), 15 + 3 + 1 + 2);
    EXPECT_EQ(lines[0], QStringLiteral("Racer3, Anna"));
    EXPECT_EQ(lines[14], QStringLiteral("Racer17, Anna"));
    EXPECT_EQ(lines.mid(15, 3), QStringList({".", ".", "."}));
    EXPECT_EQ(lines[18], QStringLiteral("A total of 20 Competitors"));
    EXPECT_EQ(lines[19], QString());
    EXPECT_EQ(lines[20], QStringLiteral("Are you sure you want to delete these competitors ?"));

    // For one competitor the total is left out and the question is in the singular.
    EXPECT_EQ(DeleteConfirmationText(CurrentHalf(), 4, 4),
              QStringLiteral("Racer4, Anna\r\rAre you sure you want to delete this competitor ?"));
}

TEST_F(CompetitorCommandRules, DeleteClosesTheGapAndTellsTheCompanionProgram)
{
    AddNumbered(5);
    // The notices name competitors by ID, so both get one that can be recognised afterwards.
    CurrentHalf().Comp[3].CompID = 33;
    CurrentHalf().Comp[4].CompID = 44;
    EXPECT_EQ(DeleteCompetitors(CurrentHalf(), 3, 4), 2);
    EXPECT_EQ(CurrentHalf().NumberComps, 3);
    // The fifth competitor moves up to place 3, and places 4 and 5 are emptied so that no old data
    // stays behind the new count.
    EXPECT_EQ(CurrentHalf().Comp[3].Bib, QStringLiteral("5"));
    EXPECT_TRUE(CurrentHalf().Comp[4].Bib.isEmpty()) << "the freed slots are empty";
    EXPECT_TRUE(CurrentHalf().Comp[5].Bib.isEmpty());
    QStringList notices;
    for (const ChangeQueueItem &e : ChangeQueueItems())
        notices << e.Description;
    EXPECT_TRUE(notices.contains(DeleteCompNotice(33)));
    EXPECT_TRUE(notices.contains(DeleteCompNotice(44)));
}

TEST_F(CompetitorCommandRules, FindTakesAnExactBibFirstThenALastNameAfterTheCurrentRow)
{
    Add(QStringLiteral("12"), QStringLiteral("Smith, Anna"));
    // This last name begins with the bib of row 1, so a search that tried names first would stop
    // at the wrong row.
    Add(QStringLiteral("7"), QStringLiteral("12Tree, Bo"));
    Add(QStringLiteral("f3a"), QStringLiteral("Jones, Cy"));
    Add(QStringLiteral("9"), QStringLiteral("Smithers, Di"));
    Add(QStringLiteral("4"), QStringLiteral("Brown, Ed"));
    const struct {
        const char *text;
        // For current, 0 means that no row is selected. For found, 0 means that nothing matched.
        int current, found;
    } cases[] = {
        {"12", 4, 1},     // the bib, although a last name begins with 12
        {"F3A", 1, 3},    // a bib stored in lower case
        {"f3a", 1, 3},
        {"smi", 1, 4},    // after the current row
        {"smi", 4, 1},    // wrapping to the top; the current row is not tried
        {"SMITHERS", 5, 4},
        {"smith", 0, 1},  // no current row: from the top
        {"brown", 5, 0},  // only the current row has it
        {"nobody", 2, 0},
        {"", 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from row " + std::to_string(c.current));
        EXPECT_EQ(FindCompetitorRow(CurrentHalf(), QString::fromLatin1(c.text), c.current), c.found);
    }
}

TEST_F(CompetitorCommandRules, StartNumbersSkipTheNumbersHeldOutsideTheRange)
{
    AddNumbered(6);
    SexType &half = CurrentHalf();
    for (int p = 1; p <= 6; ++p)
        half.Comp[p].StartNumber = QString::number(p);
    // Competitor 1 is outside the block and holds 11. Numbering places 3 to 6 from 10 must
    // therefore give 10, 12, 13 and 14.
    half.Comp[1].StartNumber = QStringLiteral("11");
    AssignStartNumbers(half, 3, 6, 10);
    QStringList numbers;
    for (int p = 1; p <= 6; ++p)
        numbers << half.Comp[p].StartNumber;
    EXPECT_EQ(numbers, QStringList({"11", "2", "10", "12", "13", "14"}));
    // The IDs start at 0, and a competitor gets one when it is marked as changed. Place 2 was not
    // in the block and keeps 0.
    EXPECT_NE(half.Comp[3].CompID, 0) << "marked changed";
    EXPECT_EQ(half.Comp[2].CompID, 0);

    // Its own old numbers do not count: numbering from 1 over the whole list gives 1..6.
    AssignStartNumbersFrom(1, 1, 6);
    EXPECT_EQ(half.Comp[1].StartNumber, QStringLiteral("1"));
    EXPECT_EQ(half.Comp[6].StartNumber, QStringLiteral("6"));
}

TEST_F(CompetitorCommandRules, ReassigningStartNumbersWithResultsAsksFirstAndRetriesABadNumber)
{
    AddNumbered(4);
    // One result in the half is enough to bring up the warning, and Cancel there ends the command
    // with false and assigns nothing.
    CurrentHalf().Comp[2].Time[1].Status = StatusTime;
    CurrentHalf().Comp[2].Time[1].Finish = 1;
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(ReassignStartNumbersCommand(false, 2, 3));
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("Start Numbers should not be reassigned once the")));

    // Cleared so that the indexes below count from the second call.
    prompts.texts.clear();
    prompts.answer(PromptButton::Ok);
    prompts.input(QStringLiteral("abc"));
    prompts.answer(PromptButton::Ok);
    prompts.input(QStringLiteral("20"));
    EXPECT_TRUE(ReassignStartNumbersCommand(false, 2, 3));
    // The four texts are the warning, the question for the number, the complaint about "abc" and
    // the question again.
    ASSERT_EQ(prompts.texts.size(), 4);
    EXPECT_EQ(prompts.texts[2], QStringLiteral("abc\r\rMust be a numeric value"));
    EXPECT_EQ(CurrentHalf().Comp[2].StartNumber, QStringLiteral("20"));
    EXPECT_EQ(CurrentHalf().Comp[3].StartNumber, QStringLiteral("21"));
    EXPECT_TRUE(CurrentHalf().Comp[1].StartNumber.isEmpty());
}

// The first argument tells a block from the whole list. A block clears the competitors' times and
// the raw data lines but leaves the timing log, which also covers the competitors outside it. The
// whole list empties the log too.
TEST_F(CompetitorCommandRules, ClearingTimesOfABlockKeepsTheLogAndOfTheWholeListEmptiesIt)
{
    AddNumbered(3);
    for (int p = 1; p <= 3; ++p) {
        CompetitorType &c = CurrentHalf().Comp[p];
        c.Time[1].Status = StatusTime;
        c.Time[1].Finish = 5000;
        c.Time[2].Start = 7000;
        // These are not times, but they come from the runs and are cleared with them.
        c.SnowboardPreQ = true;
        c.BXRound[2].Rank = 3;
    }
    AddToLog(QStringLiteral("12:00:00.000 Start 1"), false);
    RawDataLines() << QStringLiteral("raw");

    prompts.answer(PromptButton::Yes);
    EXPECT_TRUE(ClearTimesCommand(false, 2, 3));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Clear times for the 2 selected competitors"));
    // Competitor 1 is outside the block and keeps its time.
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Finish, 5000);
    EXPECT_EQ(CurrentHalf().Comp[2].Time[1].Status, 0);
    EXPECT_EQ(CurrentHalf().Comp[2].Time[2].Start, 0);
    EXPECT_FALSE(CurrentHalf().Comp[3].SnowboardPreQ);
    EXPECT_EQ(CurrentHalf().Comp[3].BXRound[2].Rank, 0);
    EXPECT_EQ(TimingLogCount(), 1);
    EXPECT_TRUE(RawDataLines().isEmpty());

    // After No nothing may have changed, which the kept time of competitor 1 shows.
    prompts.answer(PromptButton::No);
    EXPECT_FALSE(ClearTimesCommand(true, 1, 3));
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Finish, 5000);

    prompts.answer(PromptButton::Yes);
    EXPECT_TRUE(ClearTimesCommand(true, 1, 3));
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("Clear all time information for all competitors (this cannot be undone)"));
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Finish, 0);
    EXPECT_EQ(TimingLogCount(), 0);
}

TEST_F(CompetitorCommandRules, HideNonCanadiansIgnoresCase)
{
    Add(QStringLiteral("1"), QStringLiteral("A, A")).Team = QStringLiteral("can");
    Add(QStringLiteral("2"), QStringLiteral("B, B")).Team = QStringLiteral("USA");
    Add(QStringLiteral("3"), QStringLiteral("C, C")).Team = QStringLiteral("CAN");
    Add(QStringLiteral("4"), QStringLiteral("D, D")).Team = QStringLiteral("SUI");
    // USA and SUI go and the two others close up, so bib 3 moves to place 2. The hidden ones leave
    // NumberComps and are counted in NumberHidden.
    EXPECT_EQ(HideNonCanadians(CurrentHalf()), 2);
    EXPECT_EQ(CurrentHalf().NumberComps, 2);
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
    EXPECT_EQ(CurrentHalf().Comp[2].Bib, QStringLiteral("3"));
    EXPECT_EQ(CurrentHalf().NumberHidden, 2);
}

TEST_F(CompetitorCommandRules, TheLiveSiteHearsOfChangesOnlyWhileTheHalfIsRegistered)
{
    AddNumbered(3);
    // Without a registration both calls queue nothing and give no error, so callers need not check
    // first.
    QueueLiveResultsChange(2);
    EXPECT_EQ(QueueLiveResultsListing(), 0);
    EXPECT_TRUE(QueuedTasks().isEmpty());

    Register();
    QueueLiveResultsChange(2);
    ASSERT_EQ(QueuedTasks(), QList<QChar>{u'C'});
    EXPECT_EQ(RTQueue[RTQueueOut].RTCompID, CurrentHalf().Comp[2].CompID) << "named by id, not by place";
    EXPECT_EQ(RTQueue[RTQueueOut].RTToSend, QStringLiteral("A"));
    // Emptied so that the next list of tasks holds the listing alone.
    ClearRTQueue();

    // After a delete the whole listing goes again, so the site drops the deleted competitor.
    DeleteCompetitors(CurrentHalf(), 2, 2);
    EXPECT_EQ(QueueLiveResultsListing(), 0);
    // The delete itself queues nothing here. The listing is a D, one C for each of the two
    // competitors left, and a closing Z.
    EXPECT_EQ(QueuedTasks(), (QList<QChar>{u'D', u'C', u'C', u'Z'}));

    // The half is still registered, yet this switch alone keeps the queue empty.
    CurrentHalf().NonComp.RTData.RTDontSend = true;
    ClearRTQueue();
    QueueLiveResultsChange(1);
    EXPECT_EQ(QueueLiveResultsListing(), 0);
    EXPECT_TRUE(QueuedTasks().isEmpty());
}
