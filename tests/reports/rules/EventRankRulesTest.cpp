// The rank rules of the cross-country, judged and parallel lists, side by side.

#include "core/model/RaceKinds.h"
#include "reports/ReportContextSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/JudgedResults.h"
#include "reports/rules/ParallelReports.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/XCReports.h"

#include <functional>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// The ranks printed at the start of the rows that name the competitors, in list order.
QList<int> PrintedRanks(int count, const QString &namePrefix)
{
    QList<int> ranks;
    // Takes the first line with the name and reads its first five characters as the rank. A
    // missing row or a blank rank gives 0, because toInt fails on an empty string. The comma ends
    // the number, so 1 does not match 10.
    for (int i = 1; i <= count; ++i)
        ranks << TheReport().Lines().filter(namePrefix + QString::number(i) + QStringLiteral(",")).value(0).left(5).trimmed().toInt();
    return ranks;
}

JudgedRunType Judged(int a, int b, int c)
{
    JudgedRunType run;
    run.Score[1] = quint16(a);
    run.Score[2] = quint16(b);
    run.Score[3] = quint16(c);
    run.Status = JudgedOK;
    return run;
}

class EventRankRules : public ResultsReportTest {};

TEST_F(EventRankRules, EachListRanksByItsOwnRule)
{
    struct Case {
        const char *name;
        // A function, not a ready list, so that each case builds its race only after the loop has
        // cleared the previous one.
        std::function<QList<int>()> ranks;
        QList<int> expected;
    };
    const QList<Case> cases = {
        {"cross-country: equal times to the tenth share a rank",
         [] {
             HeaderDataType &h = MenHeader();
             h.XC = true;
             h.XCRaceType = 1;
             h.RaceLevel = QLatin1Char('U');
             // In thousandths of a second. 100.040 and 100.080 both cut down to 100.0 and share
             // rank 2, so the last skier is 4; rounding would make the second one 100.1 and part
             // them.
             const qint32 times[] = {99000, 100040, 100080, 101000};
             for (int i = 1; i <= 4; ++i)
                 Finished(AddRacer(QString::number(i), QStringLiteral("Skier %1, S").arg(i), 1000), 1, times[i - 1]);
             ScriptedOptionWindows windows;
             XCResults(CurrentReportContext(), TheReport(), 1, 4, false, false, 1);
             return PrintedRanks(4, QStringLiteral("Skier "));
         },
         {1, 2, 2, 4}},
        {"judged: a tie the tie-break decides gives 1 and 2, an undecided one is shared",
         [] {
             HeaderDataType &h = MenHeader();
             h.Snowboard = true;
             h.RaceType = SnowboardHalfpipeEventItem + 1;
             h.SnowboardNumJudges = 3;
             h.SnowboardBestOf = 1;
             h.SnowboardNumBest = 1;
             h.SnowboardRounds = 1;
             h.SnowboardCurrentRound = 1;
             // Riders 1 and 2 both total 27000 from different scores, so a tie-break can separate
             // them. Riders 3 and 4 have identical scores, which leaves nothing to decide by: they
             // share rank 3 and the next rider gets 5.
             const JudgedRunType runs[] = {Judged(9600, 9000, 8400), Judged(9500, 9500, 8000), Judged(8000, 8000, 8000),
                                           Judged(8000, 8000, 8000), Judged(7000, 7000, 7000)};
             for (int i = 1; i <= 5; ++i)
                 AddRacer(QString::number(i), QStringLiteral("Rider %1, R").arg(i), -1).HalfPRound[1].Run[1] = runs[i - 1];
             HalfPResultsFromRound(CurrentReportContext(), TheReport(), 1, 5, false);
             return PrintedRanks(5, QStringLiteral("Rider "));
         },
         {1, 2, 3, 3, 5}},
        {"parallel: eliminated in the round of 8, 16 and 32 rank 5, 9 and 17",
         [] {
             QList<int> ranks;
             // The values lie on both sides of each group's limits: 5 and 8 give 5, 9 and 16 give
             // 9, 17 and 32 give 17, while 4 and 33 keep their own number. No race is needed, as
             // the rule works on its input alone.
             for (const int n : {4, 5, 8, 9, 16, 17, 32, 33}) {
                 FinalRankInput in;
                 in.n = n;
                 in.numQualify = 2;
                 in.combined = 60000 + n;
                 // One less than the combined time, so no rank here comes from a tie with the
                 // competitor before.
                 in.previousCombined = 60000 + n - 1;
                 ranks << ParallelFinalRank(in);
             }
             return ranks;
         },
         {4, 5, 5, 9, 9, 17, 17, 33}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the global race, and competitors left from an earlier one would join the
        // next list.
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        EXPECT_EQ(c.ranks(), c.expected);
    }
}

} // namespace
