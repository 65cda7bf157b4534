/*
 * Checks team scoring from the bottom up: places turned into points, points into ranked teams, and
 * ranked teams into a race list, a report table and a PDF. The first tests hand PlacePoints and
 * RankTeams literal numbers and need no race. The later ones build a race in the current half,
 * then let ScoreTeams or GraphicsTeamScoringReport work on it. ScoreTeams returns the teams and
 * also leaves the race list in their order, while the report fills GraphicReportData, which
 * TableLines turns into text. So the race must be built before the call and the table read after
 * it.
 */
#include "reports/rules/TeamScoring.h"

#include "reports/GraphicReportTestSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

#include <map>

using namespace pistora;
using namespace pistora::test;

namespace {

// The graphic table as text: one line per row, its style and its non-empty cells.
QStringList TableLines()
{
    QStringList lines;
    // Rows and cells are both read from index 1 up to and including the count.
    for (int r = 1; r <= GraphicReportData.NumLines; ++r) {
        const ReportLineType &row = GraphicReportData.Lines[r];
        QString line = QString::number(row.Style);
        int lastFilled = 0;
        for (int i = 1; i <= MaxReportCells; ++i)
            if (!row.Cells[i].isEmpty())
                lastFilled = i;
        // Empty cells before the last filled one still get their bar, so a value keeps its column:
        // a row with cell 1 empty reads "2||2nd|BIR|21|". Empty cells after it are dropped, and a
        // row with no text at all is just its style, "2".
        for (int i = 1; i <= lastFilled; ++i)
            line += QStringLiteral("|") + row.Cells[i];
        lines << line;
    }
    return lines;
}

class TeamScoringTest : public GraphicReportTest {
protected:
    // A two-run national GS of 85: bib n finishes n-th (runs of 50 s + n tenths), except the
    // tied pairs 10/11, 30/31 and 40/41, and bibs 81 to 85 who did not finish run 1. The teams,
    // of 2 to 6 members (the others from bib 16 on), include two that tie on the total and lead
    // (ALP before BIR on the best member),
    // two with the same places throughout (CED and DOG share a rank) and two that are too short
    // for a participation score.
    static void EightyFiveRace()
    {
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("Valley Team Cup");
        const std::map<int, QString> teams = {
            {1, "ALP"},  {8, "ALP"},  {12, "ALP"}, {50, "ALP"}, {60, "ALP"}, {70, "ALP"}, {2, "BIR"},  {5, "BIR"},
            {14, "BIR"}, {51, "BIR"}, {10, "CED"}, {30, "CED"}, {40, "CED"}, {52, "CED"}, {53, "CED"}, {11, "DOG"},
            {31, "DOG"}, {41, "DOG"}, {81, "ELM"}, {82, "ELM"}, {3, "FIR"},  {83, "FIR"}, {4, "GUM"},  {6, "GUM"},
            {13, "GUM"}, {54, "GUM"}, {7, "HAZ"},  {9, "HAZ"},  {15, "HAZ"},
        };
        // Bibs missing from the map fill teams T01, T02 and so on in bib order, with sizes taken
        // from this list in turn. A named bib does not break a team up: T03, of four, gets bibs
        // 27, 28, 29 and 32, because 30 and 31 belong to CED and DOG.
        const int sizes[] = {6, 5, 4, 3, 2};
        int team = 0, left = 0;
        for (int n = 1; n <= 85; ++n) {
            CompetitorType &c = AddRacer(QString::number(n), QStringLiteral("Racer %1, Ann").arg(n, 2, 10, QLatin1Char('0')), 1000);
            c.CompClass = n % 2 ? QStringLiteral("U16") : QStringLiteral("U14");
            if (const auto it = teams.find(n); it != teams.end()) {
                c.Team = it->second;
            } else {
                // A new team starts when the previous one is full. The number goes up in the same
                // step that picks the size, so the first team uses sizes[0] but is named T01.
                if (left == 0)
                    left = sizes[team++ % 5];
                c.Team = QStringLiteral("T%1").arg(team, 2, 10, QLatin1Char('0'));
                --left;
            }
            c.ClubQuota = QStringLiteral("C") + QString::number(n % 7);
            // These five stop in run 1 and get no time in either run, which leaves exactly 80
            // finishers. Participation scoring of non-finishers depends on that number.
            if (n > 80) {
                Stopped(c, 1, StatusDNF);
                continue;
            }
            // The second bib of a tied pair takes the place of the first, and the bib after it
            // keeps its own number. Bibs 10 and 11 both run 51.00 twice and share place 10, while
            // bib 12 is twelfth. A finisher's place can therefore be read off the bib, and the
            // team totals below can be added up by hand.
            const int place = (n == 11 || n == 31 || n == 41) ? n - 1 : n;
            Finished(c, 1, 50000 + place * 100);
            Finished(c, 2, 50000 + place * 100);
        }
    }

    // Finds a team by name and returns null when there is none. The pointer leads into the
    // caller's vector, so it holds only while that vector lives unchanged.
    static const ScoredTeamType *Team(const std::vector<ScoredTeamType> &teams, const QString &name)
    {
        for (const ScoredTeamType &t : teams)
            if (t.Name == name)
                return &t;
        return nullptr;
    }
};

TEST_F(TeamScoringTest, ParticipationPointsArePlacesAndNonFinishersFollowTheLastFinisher)
{
    std::vector<qint32> times;
    for (int n = 1; n <= 80; ++n)
        times.push_back(50000 + n);
    // A time of 0 stands for a racer without a time.
    times.insert(times.end(), 5, 0);
    // False asks for participation points, where the place itself is the score and a low number is
    // good; true asks for points from the performance table. The result lines up with the input
    // index by index.
    const std::vector<int> points = PlacePoints(times, false);
    ASSERT_EQ(points.size(), 85u);
    EXPECT_EQ(points[0], 1);
    EXPECT_EQ(points[79], 80);
    // The five without a time all get 80 + 1, not 81 to 85 in turn.
    for (int i = 80; i < 85; ++i)
        EXPECT_EQ(points[size_t(i)], 81) << i;
}

TEST_F(TeamScoringTest, EqualTimesSharePlacesAndPoints)
{
    // A tie uses up the places it covers. In the performance row both seconds get the 80 of place
    // 2 and the next racer gets the 50 of place 4, so the 60 of place 3 goes to nobody. A missing
    // time takes no place: in {100, 0, 200} the 200 is second and earns 80. In {100, 100, 0} the
    // last racer gets the two finishers plus 1.
    const struct {
        const char *name;
        std::vector<qint32> times;
        bool performance;
        std::vector<int> points;
    } cases[] = {
        {"participation: a tie for second", {100, 200, 200, 300}, false, {1, 2, 2, 4}},
        {"participation: a tie for first, then no time", {100, 100, 0}, false, {1, 1, 3}},
        {"performance: a tie for second", {100, 200, 200, 300}, true, {100, 80, 80, 50}},
        {"performance: no time scores nothing", {100, 0, 200}, true, {100, 0, 80}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlacePoints(row.times, row.performance), row.points);
    }
}

TEST_F(TeamScoringTest, PerformancePointsGoToTheFirstThirtyFinishersOnly)
{
    const std::vector<int> table = {100, 80, 60, 50, 45, 40, 36, 32, 29, 26, 24, 22, 20, 18, 16,
                                    15,  14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    std::vector<qint32> times;
    for (int n = 1; n <= 29; ++n)
        times.push_back(1000 * n);
    // A tie at place 30: only the first of the two is counted.
    times.push_back(40000);
    times.push_back(40000);
    times.push_back(50000);
    const std::vector<int> points = PlacePoints(times, true);
    // The lookup by place and the points handed out for a list must both agree with the table
    // written out above.
    for (int place = 1; place <= 30; ++place) {
        EXPECT_EQ(PerformancePoints(place), table[size_t(place - 1)]) << place;
        EXPECT_EQ(points[size_t(place - 1)], table[size_t(place - 1)]) << place;
    }
    // This racer shares place 30 with the one before but comes as the 31st finisher, so the limit
    // of thirty is one of people, not of places.
    EXPECT_EQ(points[30], 0);
    EXPECT_EQ(points[31], 0);
    // Places just outside 1 to 30 give 0 on either side.
    EXPECT_EQ(PerformancePoints(0), 0);
    EXPECT_EQ(PerformancePoints(31), 0);
}

TEST_F(TeamScoringTest, TiesOnTheTotalGoToTheBetterMembersAndIdenticalTeamsShareADenseRank)
{
    const TeamScoringChoice choice;
    // The entries are deliberately out of rank order. BIR has 2 + 5 + 14 = 21 and ALP 1 + 8 + 12 =
    // 21, its 50 being left out; ALP wins on its best member, 1 against 2. CED and DOG have 80
    // each with the same three places, and EAS has 90.
    const std::vector<TeamEntryType> entries = {
        {"BIR", {2, 5, 14}}, {"ALP", {1, 8, 12, 50}}, {"CED", {10, 30, 40}}, {"DOG", {10, 30, 40}}, {"EAS", {20, 30, 40}},
    };
    const std::vector<ScoredTeamType> teams = RankTeams(entries, choice, 85);
    ASSERT_EQ(teams.size(), 5u);
    const QStringList order = {teams[0].Name, teams[1].Name, teams[2].Name, teams[3].Name, teams[4].Name};
    EXPECT_EQ(order, QStringList({"ALP", "BIR", "CED", "DOG", "EAS"}));
    EXPECT_EQ(teams[0].Total, 21);
    EXPECT_EQ(teams[1].Total, 21);
    const std::vector<int> ranks = {teams[0].Rank, teams[1].Rank, teams[2].Rank, teams[3].Rank, teams[4].Rank};
    // The rank is dense: after the two teams at 3 comes 4, not 5.
    EXPECT_EQ(ranks, std::vector<int>({1, 2, 3, 3, 4}));
    // Only the first three members count.
    EXPECT_TRUE(teams[0].Members[2].Used);
    EXPECT_FALSE(teams[0].Members[3].Used);
}

TEST_F(TeamScoringTest, AShortTeamCountsItsMissingMembersAsTheWorstPoints)
{
    // Performance-based: a team of two is scored with what it has; its missing third member is
    // worth nothing, never the points of whoever stands next in the list.
    TeamScoringChoice choice;
    choice.Performance = true;
    // With performance points the higher total leads. TWO has 80 + 26 = 106, and SIX reaches the
    // same 106 with a real zero as its third member, so a missing member and a member without
    // points weigh the same. LOW has 60 + 40 = 100.
    const std::vector<ScoredTeamType> teams =
        RankTeams({{"TWO", {80, 26}}, {"SIX", {80, 26, 0, 0}}, {"LOW", {60, 40}}}, choice, 40);
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0].Rank, 1);
    EXPECT_EQ(teams[1].Rank, 1);
    EXPECT_EQ(teams[2].Name, QStringLiteral("LOW"));
    EXPECT_EQ(teams[2].Rank, 2);

    // Participation-based: a short team has no score and ranks after every scored team, even one
    // whose total passes 999.
    const std::vector<ScoredTeamType> field =
        RankTeams({{"SHORT", {1, 2}}, {"BIG", {400, 450, 480}}}, TeamScoringChoice(), 500);
    // SHORT would win with 1 + 2 = 3 if its two members were simply added up. Its total is a
    // marker instead, yet it still gets a rank number, the one after the last scored team.
    EXPECT_EQ(field[0].Name, QStringLiteral("BIG"));
    EXPECT_EQ(field[0].Total, 1330);
    EXPECT_TRUE(field[1].NotEnough);
    EXPECT_EQ(field[1].Total, NotEnoughParticipants);
    EXPECT_EQ(field[1].Rank, 2);
}

TEST_F(TeamScoringTest, TeamsOfAFullFieldAreOrderedOnTheTotalThenMemberByMember)
{
    // 500 competitors, five counted: the largest totals and places of a half.
    TeamScoringChoice choice;
    choice.Counting = 5;
    // The first row is 2400 against 2401. In the second both teams have 2400 and the same first
    // three members, so 482 against 483 decides before the fifth member, where B is lower, is
    // looked at. In the third the five counted members agree, and the sixth must not break the
    // tie.
    const struct {
        const char *name;
        std::vector<int> a, b;
        bool aFirst;
        bool shareRank;
    } cases[] = {
        {"a lower total", {480, 481, 482, 483, 474}, {480, 481, 482, 483, 475}, true, false},
        {"equal totals, a better fourth member", {480, 481, 482, 482, 475}, {480, 481, 482, 483, 474}, true, false},
        {"equal counted members, the sixth does not count", {480, 481, 482, 483, 474, 2}, {480, 481, 482, 483, 474, 1}, true, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // b is given first, so a is first only when it ranks so.
        const std::vector<ScoredTeamType> teams = RankTeams({{"B", row.b}, {"A", row.a}}, choice, 500);
        ASSERT_EQ(teams.size(), 2u);
        // Teams that share a rank stay in the order given, so B leads the third case.
        EXPECT_EQ(teams[0].Name, QString::fromLatin1(row.aFirst && !row.shareRank ? "A" : "B"));
        EXPECT_EQ(teams[1].Rank, row.shareRank ? 1 : 2);
    }
}

TEST_F(TeamScoringTest, TheSettingsRowNamesFormatCountAndTeamField)
{
    // A default TeamScoringChoice gives the text of the first row, which the report tests below
    // rely on.
    const struct {
        TeamScoringChoice choice;
        const char *text;
    } cases[] = {
        {{3, false, false}, "TEAM SETTINGS: Participation Based Format, Best 3 Competitors, NAT used as 'Team'"},
        {{5, true, true}, "TEAM SETTINGS: Performance Based Format, Best 5 Competitors, Club used as 'Team'"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(TeamSettingsText(row.choice), QString::fromLatin1(row.text));
}

TEST_F(TeamScoringTest, TheRaceOfEightyFiveScoresAndLeavesTheListInTeamRankOrder)
{
    EightyFiveRace();
    // The range is given as positions in the race list, from 1 and with the last one included. The
    // call also re-sorts that list and marks the counted racers in it.
    const std::vector<ScoredTeamType> teams = ScoreTeams(1, 85, TeamScoringChoice());
    const ScoredTeamType *alp = Team(teams, QStringLiteral("ALP"));
    const ScoredTeamType *bir = Team(teams, QStringLiteral("BIR"));
    const ScoredTeamType *ced = Team(teams, QStringLiteral("CED"));
    const ScoredTeamType *dog = Team(teams, QStringLiteral("DOG"));
    const ScoredTeamType *elm = Team(teams, QStringLiteral("ELM"));
    // Each pointer is followed below, so a missing team has to end the test here.
    ASSERT_TRUE(alp && bir && ced && dog && elm);
    EXPECT_EQ(alp->Total, 21);
    EXPECT_EQ(bir->Total, 21);
    EXPECT_EQ(alp->Rank, 1);
    EXPECT_EQ(bir->Rank, 2);
    // CED is 10 + 30 + 40. DOG has bibs 11, 31 and 41, which share those places, and CED's extra
    // members 52 and 53 do not affect the shared rank.
    EXPECT_EQ(ced->Total, 80);
    EXPECT_EQ(ced->Rank, dog->Rank);
    EXPECT_TRUE(elm->NotEnough);
    // ELM's non-finishers each scored the 80 finishers plus 1.
    EXPECT_EQ(elm->Members[0].Points, 81);
    EXPECT_EQ(elm->Members[1].Points, 81);
    // Teams without a score come after the scored ones.
    EXPECT_TRUE(teams.back().NotEnough);

    // The list follows the teams, each member at the position the team's entry names.
    int position = 1;
    for (const ScoredTeamType &team : teams)
        for (const ScoredMemberType &member : team.Members) {
            EXPECT_EQ(member.Position, position);
            EXPECT_EQ(CurrentHalf().Comp[position].Team, team.Name) << position;
            EXPECT_EQ(CurrentHalf().Comp[position].TeamScoreUsed, member.Used) << position;
            ++position;
        }
    // One past 85, so the teams together hold as many members as the list has racers.
    EXPECT_EQ(position, 86);
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
}

TEST_F(TeamScoringTest, TheReportOfTheRaceOfEightyFive)
{
    EightyFiveRace();
    TReportWriter writer;
    ASSERT_TRUE(GraphicsTeamScoringReport(ReportContextOf(CurrentHeader(), true), writer, 1, 85, TeamScoringChoice()));
    EXPECT_EQ(writer.GraphicsReportType, QStringLiteral("TEAM SCORING"));
    const QStringList lines = TableLines();
    // The settings and the top six: ALP, BIR, then the teams around CED and DOG.
    ASSERT_GE(lines.size(), 3);
    // The settings text and the leading team share the first row. In the second row the settings
    // cell is empty, hence the double bar. Only the start is compared because more cells follow.
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("2|TEAM SETTINGS: Participation Based Format, Best 3 Competitors, NAT used as 'Team'|1st|ALP|21|")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2||2nd|BIR|21|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|1st    Team 'ALP'    Total of 21")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|Team 'ELM' - not enough participants for a team score")));
    ExpectGoldenLines(QStringLiteral("team-scoring-85.txt"), lines);
}

TEST_F(TeamScoringTest, PerformanceScoringByClubWithOneTeamShowsNoTopTeam)
{
    SetUpAlpineRace(2, QLatin1Char('U'));
    for (int n = 1; n <= 4; ++n) {
        // Team is left unset here; with ClubAsTeam the four are grouped on ClubQuota.
        CompetitorType &c = AddRacer(QString::number(n), QStringLiteral("Solo %1, Sam").arg(n), 1000);
        c.ClubQuota = QStringLiteral("ONLY");
        Finished(c, 1, 40000 + n * 10);
    }
    TReportWriter writer;
    TeamScoringChoice choice;
    choice.Performance = true;
    choice.ClubAsTeam = true;
    ASSERT_TRUE(GraphicsTeamScoringReport(ReportContextOf(CurrentHeader(), true), writer, 1, 4, choice));
    const QStringList lines = TableLines();
    EXPECT_EQ(lines[0], QStringLiteral("2|TEAM SETTINGS: Performance Based Format, Best 3 Competitors, Club used as 'Team'"));
    // With a single team the rows that would name the leaders hold nothing beside the settings.
    EXPECT_EQ(lines[1], QStringLiteral("2"));
    // The four finishers earn 100, 80, 60 and 50, and the best three make 240.
    EXPECT_EQ(lines[3], QStringLiteral("2|1st    Team 'ONLY'    Total of 240"));
    // One run: rank, bib, name, YB, class, club, NAT, time, points, used.
    EXPECT_EQ(lines[4], QStringLiteral("1|1|1|Solo 1, Sam|2004||ONLY|USA|40.01|100|*"));
    // The fourth member is listed with 50 points but not counted. The last cell is empty, so
    // TableLines drops it and the line ends at the points.
    EXPECT_EQ(lines[7], QStringLiteral("1|4|4|Solo 4, Sam|2004||ONLY|USA|40.04|50"));
}

TEST_F(TeamScoringTest, TheReportPrintsAsPdf)
{
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    EightyFiveRace();
    TReportWriter writer;
    ASSERT_TRUE(GraphicsTeamScoringReport(ReportContextOf(CurrentHeader(), true), writer, 1, 85, TeamScoringChoice()));
    // The PDF is prepared from the table the report has just filled, so this has to come after the
    // report call.
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), true);
    const QString path = dataFolder() + QStringLiteral("/team.pdf");
    QString error;
    ASSERT_TRUE(WriteGraphicReportPdf(path, prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Team Scoring")), &error))
        << error.toStdString();
    QStringList text;
    for (const QString &page : PdfPages(path))
        for (QString line : page.split(u'\n')) {
            // Runs of spaces shrink to one, which is why the texts expected below have single
            // spaces where the table has four.
            line = line.simplified();
            if (!line.isEmpty())
                text << line;
        }
    const QString all = text.join(u'\n');
    qsizetype at = 0;
    for (const char *expected : {"TEAM SETTINGS: Participation Based Format, Best 3 Competitors, NAT used as 'Team'",
                                 "1st Team 'ALP' Total of 21", "1 1 Racer 01, Ann", "2nd Team 'BIR' Total of 21",
                                 "Team 'ELM' - not enough participants for a team score"}) {
        // Each search starts where the previous text was found, so the texts must appear in this
        // order and not merely somewhere. A text that is missing gives -1 and fails, but the
        // position stays put and the remaining texts are still checked.
        const qsizetype found = all.indexOf(QString::fromLatin1(expected), at);
        EXPECT_GE(found, at) << expected;
        at = std::max(at, found);
    }
    ExpectGoldenLines(QStringLiteral("team-scoring-85-pdf.txt"), text);
}

} // namespace
