/*
 * Checks two reports that rank teams by their racers' times: the collegiate one, where a team's
 * best three class 'A' times count and gaps are filled with ghost times, and the kids' club one,
 * where a club needs five times within a limit. In each half the arithmetic is tested first on
 * plain numbers, then on a small race built in the current half, then through the printed lines.
 * The compute functions work on a range of positions in that race list, so the race has to be
 * built, and for the club totals also sorted by group, before they are called.
 */
#include "reports/rules/TeamTimeReports.h"

#include "core/order/Sort.h"

#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class TeamTimeReportsTest : public ResultsReportTest {
protected:
    // One racer of the collegiate race, as Add turns it into a competitor.
    struct Entry {
        const char *bib;
        const char *team;
        const char *uscsaClass;
        qint32 ms; // combined time wanted; 0: did not finish run 1
    };

    // A two-run collegiate slalom: UVM with four 'A' finishers (three count), MID with two 'A'
    // finishers and an 'a' and a 'B', DAR without an 'A' finisher. The list is in bib order, the
    // teams mixed.
    static void CollegiateRace()
    {
        SetUpAlpineRace(2, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("Collegiate Slalom");
        MenHeader().RaceDate = ToDateValue(QDate(2026, 2, 7));
        // Racers of class 'a' and 'B' hold the four fastest times, 96.00 to 99.00, so counting one
        // of them by mistake would change the totals and the places.
        const Entry entries[] = {
            {"1", "UVM", "A", 100000}, {"2", "MID", "A", 101000}, {"3", "UVM", "A", 102000}, {"4", "DAR", "B", 99000},
            {"5", "MID", "a", 98000},  {"6", "UVM", "A", 103000}, {"7", "DAR", "A", 0},      {"8", "MID", "B", 97000},
            {"9", "UVM", "A", 104000}, {"10", "MID", "A", 105000}, {"11", "DAR", "a", 96000},
        };
        for (const Entry &e : entries)
            Add(e);
    }

    static void Add(const Entry &e)
    {
        CompetitorType &c = AddRacer(QString::fromLatin1(e.bib), QStringLiteral("Skier %1, Pat").arg(QString::fromLatin1(e.bib)), 1000);
        c.Team = QString::fromLatin1(e.team);
        c.USCSAClass = QString::fromLatin1(e.uscsaClass);
        c.CompClass = c.USCSAClass;
        if (e.ms == 0) {
            // Returns before a time is set, so this racer has none in either run.
            Stopped(c, 1, StatusDNF);
            return;
        }
        Finished(c, 1, e.ms / 2);
        // The second run takes whatever the first left over, so an odd total is kept to the
        // millisecond: 101001 becomes 50500 and 50501.
        Finished(c, 2, e.ms - e.ms / 2);
    }

    static QStringList Report(int first, int last)
    {
        TReportWriter writer;
        USCSATeamScoring(ReportContextOf(CurrentHeader()), writer, first, last);
        return writer.Lines();
    }
};

TEST_F(TeamTimeReportsTest, GhostTimeIsTenPercentOverTheSlowestCountedTimeInWholeMilliseconds)
{
    // The tenth is cut off, not rounded: 61239 gives 67362.9 and so 67362, and 1 gives 1.1 and so
    // 1.
    const struct {
        qint32 slowest;
        qint32 ghost;
    } cases[] = {{100000, 110000}, {61239, 67362}, {1, 1}, {0, 0}, {1800009, 1980009}};
    for (const auto &row : cases)
        EXPECT_EQ(GhostTime(row.slowest), row.ghost) << row.slowest;
}

TEST_F(TeamTimeReportsTest, EqualTotalsShareARankAndTheNextSkips)
{
    std::vector<TeamTotalType> teams(4);
    const qint64 totals[] = {300, 200, 300, 400};
    for (int i = 0; i < 4; ++i) {
        teams[size_t(i)].TeamName = QStringLiteral("T%1").arg(i);
        teams[size_t(i)].Total = totals[i];
    }
    RankTeamTotals(teams);
    const QStringList names = {teams[0].TeamName, teams[1].TeamName, teams[2].TeamName, teams[3].TeamName};
    EXPECT_EQ(names, QStringList({"T1", "T0", "T2", "T3"}));
    // Two teams share rank 2 and the next is 4, unlike team scoring by points, where the rank
    // after a tie goes on without a gap.
    EXPECT_EQ(std::vector<int>({teams[0].Rank, teams[1].Rank, teams[2].Rank, teams[3].Rank}), std::vector<int>({1, 2, 2, 4}));
}

TEST_F(TeamTimeReportsTest, OnlyClassAOfATeamCountsAndMissingMembersGetGhostTimes)
{
    CollegiateRace();
    qint32 ghost = 0;
    // Fills ghost as well as returning the teams, best first.
    const std::vector<TeamTotalType> teams = ComputeUSCSATeams(1, 11, ghost);
    // The slowest counted 'A' time is MID's 105.00 (UVM's fourth, 104.00, does not count).
    EXPECT_EQ(ghost, 115500);
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0].TeamName, QStringLiteral("UVM"));
    EXPECT_EQ(teams[0].NumUsed, 3);
    EXPECT_EQ(teams[0].Total, 100000 + 102000 + 103000);
    EXPECT_EQ(teams[1].TeamName, QStringLiteral("MID"));
    EXPECT_EQ(teams[1].NumUsed, 2);
    // MID has only two 'A' times, so one ghost of 115.50 completes the three: 321.50 in all.
    EXPECT_EQ(teams[1].Total, 101000 + 105000 + 115500);
    EXPECT_EQ(teams[2].TeamName, QStringLiteral("DAR"));
    EXPECT_EQ(teams[2].NumUsed, 0);
    // DAR's one 'A' member did not finish, and its faster 'B' and 'a' times do not help, so its
    // total is made of ghosts alone.
    EXPECT_EQ(teams[2].Total, 3 * 115500);
    // Place points: class ranks of the counted, and 10 finishers + 1 for each ghost.
    EXPECT_EQ(teams[0].PlacePoints, 1 + 3 + 4);
    EXPECT_EQ(teams[1].PlacePoints, 2 + 6 + 11);
    EXPECT_EQ(teams[2].PlacePoints, 33);
    for (int p = 1; p <= 11; ++p) {
        const CompetitorType &c = CurrentHalf().Comp[p];
        // The comparison minds the case, so 'a' is a different class from 'A'.
        if (c.USCSAClass != QLatin1String("A"))
            EXPECT_FALSE(c.TeamScoreUsed) << c.Bib.toStdString();
    }
    // The argument is the number of real times used; the text tells how many of the three are
    // missing and is empty when none is.
    EXPECT_EQ(GhostTimesText(3), QString());
    EXPECT_EQ(GhostTimesText(2), QStringLiteral("   1 Ghost Time Used"));
    EXPECT_EQ(GhostTimesText(0), QStringLiteral("   3 Ghost Times Used"));
}

TEST_F(TeamTimeReportsTest, TheCollegiateReport)
{
    CollegiateRace();
    const QStringList lines = Report(1, 11);
    EXPECT_TRUE(lines.contains(QStringLiteral("Team : DAR")));
    EXPECT_FALSE(lines.filter(QStringLiteral("   3 Ghost Times Used")).isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("   Rank : 2   1 Ghost Time Used")).isEmpty());
    // The class 'a' and 'B' lines carry no mark.
    for (const QString &line : lines)
        if (line.mid(5, 5) == QStringLiteral("a    ") || line.mid(5, 5) == QStringLiteral("B    "))
            EXPECT_FALSE(line.endsWith(u'*')) << line.toStdString();
    ExpectGoldenLines(QStringLiteral("uscsa-team-scoring.txt"), lines);
}

TEST_F(TeamTimeReportsTest, ASelectionListsEachTeamOnceWithItsSelectedMembers)
{
    CollegiateRace();
    // Positions 3 to 7 hold UVM, DAR, MID, UVM and DAR. Two teams are split up in the list, so the
    // report has to bring their members together to print each heading once.
    const QStringList lines = Report(3, 7);
    EXPECT_EQ(lines.filter(QStringLiteral("Team : UVM")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Team : MID")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Team : DAR")).size(), 1);
    // Only bibs 3 to 7 are listed.
    QStringList bibs;
    // A racer's line is told from headings by its layout: the bib ends in column 3 and a space
    // follows. The length is tested first so that reading column 3 stays within the line.
    for (const QString &line : lines)
        if (line.size() > 40 && line.at(3).isDigit() && line.mid(4, 1) == QStringLiteral(" "))
            bibs << line.left(4).trimmed();
    // The report lists by team, so the bibs are sorted before comparing. Sorting as text is enough
    // for single digits.
    bibs.sort();
    EXPECT_EQ(bibs, QStringList({"3", "4", "5", "6", "7"}));
    // Rows outside the selection kept their places.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
    EXPECT_EQ(CurrentHalf().Comp[11].Bib, QStringLiteral("11"));
}

TEST_F(TeamTimeReportsTest, WithNobodyCountedNoTeamIsRanked)
{
    SetUpAlpineRace(2, QLatin1Char('U'), QStringLiteral("NAT"), 2);
    Add({"1", "UVM", "B", 100000});
    Add({"2", "MID", "a", 101000});
    // Starts at -1 so that the 0 below proves the function set it.
    qint32 ghost = -1;
    const std::vector<TeamTotalType> teams = ComputeUSCSATeams(1, 2, ghost);
    EXPECT_EQ(ghost, 0);
    ASSERT_EQ(teams.size(), 2u);
    // Rank 0 means not ranked, which the report shows by leaving out the rank text.
    EXPECT_EQ(teams[0].Rank, 0);
    EXPECT_EQ(teams[1].Rank, 0);
    const QStringList lines = Report(1, 2);
    EXPECT_FALSE(lines.filter(QStringLiteral("No 'A' team member has a time: no team is ranked.")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Rank : ")).isEmpty());
}

class ClubReportTest : public ResultsReportTest {
protected:
    // A kids' series race of two groups. U10: the best run-1 time 40.00 s, so the limit is 60.00 s
    // and LYN's fifth racer, at exactly 60.00, counts; ORS has four valid times in run 2 (its fifth
    // is over the limit). U12: nobody has run 2.
    static void KidsRace()
    {
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("Kids Series 3");
        MenHeader().RaceDate = ToDateValue(QDate(2026, 1, 18));
        int bib = 0;
        // Adds the next bib with its group in Custom[1], the field the list is later sorted on. A
        // run time of 0 means none; a racer with run 1 but no run 2 is recorded as a DNF in run 2.
        auto add = [&bib](const char *group, const char *club, qint32 run1, qint32 run2) {
            ++bib;
            CompetitorType &c = AddRacer(QString::number(bib), QStringLiteral("Kid %1, Lou").arg(bib), 1000);
            c.Custom[1] = QString::fromLatin1(group);
            c.ClubQuota = QString::fromLatin1(club);
            c.CompClass = QString::fromLatin1(group);
            if (run1 > 0)
                Finished(c, 1, run1);
            if (run2 > 0)
                Finished(c, 2, run2);
            else if (run1 > 0)
                Stopped(c, 2, StatusDNF);
        };
        add("U12", "LYN", 45000, 0);
        for (int i = 0; i < 5; ++i)
            add("U10", "LYN", i == 4 ? 60000 : 40000 + i * 1000, 41000 + i * 1000);
        for (int i = 0; i < 5; ++i)
            add("U10", "ORS", 42000 + i * 500, i == 4 ? 70000 : 42000 + i * 500);
        add("U12", "ORS", 47000, 0);
        // This U10 racer stands after a U12 one, so the group is not in one piece until the list
        // is sorted.
        add("U10", "LYN", 60010, 43000);
    }
};

TEST_F(ClubReportTest, TheLimitIsHalfAgainTheBestTimeAndATimeAtTheLimitCounts)
{
    // Half a millisecond is cut off: 40001 gives 60001.5 and so a limit of 60001.
    EXPECT_EQ(ClubLimit(40000), 60000);
    EXPECT_EQ(ClubLimit(40001), 60001);
    EXPECT_EQ(ClubLimit(33333), 49999);
    KidsRace();
    // Brings the eleven U10 racers to positions 1 to 11, the range used next. Unsorted, position 1
    // would be a U12 racer and bib 13 would be missed.
    SortByCustom(1, CurrentHalf().NumberComps, 1, false, true);
    const ClubGroupType group = ComputeClubTotals(1, 11); // U10
    EXPECT_EQ(group.Best[0], 40000);
    EXPECT_EQ(group.Limit[0], 60000);
    ASSERT_EQ(group.Clubs.size(), 2u);
    const ClubQuotaType &lyn = group.Clubs[0].ClubQuotaName == QLatin1String("LYN") ? group.Clubs[0] : group.Clubs[1];
    const ClubQuotaType &ors = group.Clubs[0].ClubQuotaName == QLatin1String("ORS") ? group.Clubs[0] : group.Clubs[1];
    EXPECT_EQ(lyn.NumUsed[0], 5); // 60.00 counts, 60.01 does not
    // A club's total is the mean of its five times, here 226000 / 5 = 45200.
    EXPECT_EQ(lyn.Total[0], (40000 + 41000 + 42000 + 43000 + 60000) / 5);
    EXPECT_EQ(ors.NumUsed[1], 4);
    // Run 2 has a best of 41.00 and so a limit of 61.50, which ORS's 70.00 exceeds. Four times are
    // one too few, so the club gets a marker for its total and rank 0.
    EXPECT_EQ(ors.Total[1], NoClubTime);
    EXPECT_EQ(ors.Rank[1], 0);
    EXPECT_EQ(ors.Rank[2], 0);
    EXPECT_EQ(lyn.Rank[2], 1);
    EXPECT_EQ(group.Clubs[0].ClubQuotaName, QStringLiteral("LYN"));
}

TEST_F(ClubReportTest, TheClubReport)
{
    KidsRace();
    TReportWriter writer;
    // The list goes in as built, with the groups mixed.
    RedevovoduriKidsTeamReport(ReportContextOf(CurrentHeader()), writer, 1, CurrentHalf().NumberComps);
    const QStringList lines = writer.Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Meilleur Temps 2 =   NA    150% Time =   NA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Meilleur Temps 1 = 40.00   150% Time = 1:00.00")));
    // ORS fails in U10 for want of a fifth time in run 2, and both clubs fail in U12, where each
    // has one racer.
    EXPECT_EQ(lines.filter(QStringLiteral("Team requirement not met. Must have 5 competitors with a time in each race")).size(), 3);
    EXPECT_FALSE(lines.filter(QStringLiteral("Nombre de temps valide manche 1 :   5")).isEmpty());
    // The racer at exactly 60.00 is marked, the one at 60.01 is not.
    const QStringList atLimit = lines.filter(QStringLiteral("Kid 6, Lou"));
    ASSERT_EQ(atLimit.size(), 1);
    EXPECT_EQ(atLimit[0].mid(37 + 15, 1), QStringLiteral("+"));
    const QStringList over = lines.filter(QStringLiteral("Kid 13, Lou"));
    ASSERT_EQ(over.size(), 1);
    EXPECT_EQ(over[0].mid(37 + 15, 1), QStringLiteral(" "));
    ExpectGoldenLines(QStringLiteral("club-team-report.txt"), lines);
}

} // namespace
