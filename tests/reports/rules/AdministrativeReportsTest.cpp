/*
 * Runs the competitor lists, the financial report and the notes report on small sample races and
 * compares the text they produce with golden files and with single expected rows. Each test builds
 * the race first, then changes its entries and sets the answers for the options window and the
 * page question, and only then makes the report. Race, header and report writer are reached
 * through global accessors, so a test reads the outcome back from the writer's lines and from the
 * order of the competitors.
 */
#include "reports/rules/AdministrativeReports.h"

#include "reports/ReportContextSupport.h"
#include "reports/SecretaryRaces.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Takes the place of the options window: a test sets `answer` before it makes a list and reads
// `shownOptions` afterwards. An empty `answer` stands for a cancelled window.
class AdministrativeReportsTest : public ResultsReportTest {
protected:
    // The options window's answer, and what it was asked.
    std::optional<CompetitorListsOptionsType> answer = CompetitorListsOptionsType();
    QList<bool> shownOptions;
    // The lambda reads `answer` when the list asks, not when ask() is called. It holds a pointer
    // to the fixture, so it must not be kept beyond the test.
    AskCompetitorListsOptions ask()
    {
        return [this](bool showOptions) {
            shownOptions << showOptions;
            return answer;
        };
    }
    bool list(CompetitorListKind kind, int start, int fini)
    {
        return CompetitorLists(CurrentReportContext(), TheReport(), kind, start, fini, ask());
    }
    static QStringList lines() { return TheReport().Lines(); }

    // Fee 25.00: three paid it, one complimentary, one paid 20.00, one 30.00.
    static void FeeRace()
    {
        // The race must be built before the fee and the payments are set, because they are written
        // into the half and header it prepares. Amounts are in hundredths: 2500 is 25.00.
        BuildSecretaryRace(6);
        CurrentHeader().RaceFee = 2500;
        const qint32 paid[] = {2500, ComplimentaryEntry, 2000, 2500, 3000, 2500};
        for (int i = 1; i <= 6; ++i)
            CurrentHalf().Comp[i].AmountPaid = paid[i - 1];
    }
};

} // namespace

TEST_F(AdministrativeReportsTest, TheListByTeamWithEachTeamOnANewPageStartsEveryTeamOnAPage)
{
    BuildSecretaryRace(45);
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(list(CompetitorListKind::ByTeam, 1, 45));
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Each Team on a new page ?"));
    EXPECT_EQ(shownOptions, QList<bool>{true}) << "a national race offers the nation or club column";
    ExpectGoldenLines(QStringLiteral("secretary/competitors-by-team.txt"), lines());
    // One page for each team.
    QStringList teams;
    // The teams are gathered only for their number, so it does not matter that the list has
    // already reordered the competitors.
    for (int i = 1; i <= 45; ++i)
        if (!teams.contains(CurrentHalf().Comp[i].Team))
            teams << CurrentHalf().Comp[i].Team;
    const QList<QStringList> pages = PagesOf(lines());
    ASSERT_EQ(pages.size(), teams.size());
    // Equal lengths show that the page of a small team is filled up to the same number of lines as
    // that of a large one.
    for (const QStringList &page : pages)
        EXPECT_EQ(page.size(), pages[0].size());
}

TEST_F(AdministrativeReportsTest, CancellingTheWindowOrThePageQuestionShowsNothing)
{
    BuildSecretaryRace(5);
    const QStringList before = ListBibs();
    answer.reset();
    EXPECT_FALSE(list(CompetitorListKind::ByName, 1, 5));
    answer = CompetitorListsOptionsType();
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(list(CompetitorListKind::ByClub, 1, 5));
    // The club question is the first text recorded, so the ByName call, cancelled at the window,
    // put no question before it.
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Each Club on a new page ?"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(ListBibs(), before) << "nothing is ordered";
}

TEST_F(AdministrativeReportsTest, AFISListHidesTheColumnChoiceAndPrintsFISNumbersPointsAndTheExtraField)
{
    BuildSecretaryRace(6, QLatin1Char('F'));
    CurrentHalf().Comp[2].AmountPaid = ComplimentaryEntry;
    CurrentHalf().Comp[3].AmountPaid = 2550;
    answer = CompetitorListsOptionsType{.Options = 1, .Extra = 1};
    ASSERT_TRUE(list(CompetitorListKind::ByName, 1, 6));
    EXPECT_EQ(shownOptions, QList<bool>{false});
    ExpectGoldenLines(QStringLiteral("secretary/competitors-by-name-fis.txt"), lines());
    EXPECT_EQ(lines().filter(QStringLiteral("     NO   NO              SURNAME+NAME                  NAT   POINTS    PAID")).size(), 1);
    // The last eight characters hold the right-aligned payment: four blanks and "Comp", or three
    // blanks and 25.50 for the 2550 set above.
    EXPECT_EQ(lines().filter(QStringLiteral("Brandt, Leo")).value(0).right(8), QStringLiteral("    Comp"));
    EXPECT_EQ(lines().filter(QStringLiteral("Castillo, Mateo")).value(0).right(8), QStringLiteral("   25.50"));
}

TEST_F(AdministrativeReportsTest, TheListWithAllPointsKeepsTheOrderAndLeavesDisciplinesWithoutPointsBlank)
{
    BuildSecretaryRace(4);
    // With the first and last competitor exchanged the field is no longer in its built order, so a
    // list that sorted it would change the bibs compared below.
    std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[4]);
    const QStringList before = ListBibs();
    CompetitorType &c = CurrentHalf().Comp[2];
    // 99999 marks a discipline without points. Each column is eight characters wide, so the row
    // expected below has eight blanks, then 15.67, then 43.21 from the 4321 in slot 3, then 15.67.
    c.UssaPoints[1] = 99999;
    c.UssaPoints[3] = 4321;
    answer = CompetitorListsOptionsType{.Options = 1, .Extra = 2};
    c.Custom[1] = QStringLiteral("never shown");
    ASSERT_TRUE(list(CompetitorListKind::AllPoints, 1, 4));
    EXPECT_EQ(ListBibs(), before);
    EXPECT_EQ(lines().filter(QRegularExpression(QStringLiteral("LIST OF COMPETITORS - USSA POINTS"))).size(), 1);
    EXPECT_EQ(lines().filter(QStringLiteral("never shown")).size(), 0) << "no extra field on the list with all points";
    EXPECT_EQ(lines().filter(QStringLiteral("Brandt, Leo")).value(0),
              QStringLiteral("E6400002 Brandt, Leo                 U19SVSEF/05           15.67   43.21   15.67"));
}

TEST_F(AdministrativeReportsTest, TheFinancialReportCountsAndSumsEachFeeGroup)
{
    FeeRace();
    FinancialReport(CurrentReportContext(), TheReport(), 1, 6, false);
    ExpectGoldenLines(QStringLiteral("secretary/financial.txt"), lines());
    // Finds a row by the start of its text. value(0) gives an empty string when no row matches, so
    // a missing row fails the comparison instead of reading past the list. The blank in "COMP "
    // keeps out longer words with the same beginning.
    const auto row = [&](const char *start) { return lines().filter(QRegularExpression(QStringLiteral("^") + QString::fromLatin1(start))).value(0); };
    EXPECT_EQ(row("PAID CORRECTLY"),
              QStringLiteral("PAID CORRECTLY         3             75.00             75.00              0.00"));
    EXPECT_EQ(row("COMP "), QStringLiteral("COMP                   1"));
    EXPECT_EQ(row("UNDER PAID"), QStringLiteral("UNDER PAID             1             20.00             25.00             -5.00"));
    EXPECT_EQ(row("OVER PAID"), QStringLiteral("OVER PAID              1             30.00             25.00              5.00"));
    // The complimentary entry is among the six but adds no money: 75 + 20 + 30 = 125 paid against
    // 75 + 25 + 25 = 125 due, and the differences of -5 and +5 cancel out.
    EXPECT_EQ(row("TOTAL"), QStringLiteral("TOTAL                  6            125.00            125.00              0.00"));
    EXPECT_EQ(lines().filter(QStringLiteral("RACE FEE IS  $25.00")).size(), 1);
    // Those who paid the fee are not listed; the complimentary entry shows no amount.
    EXPECT_TRUE(lines().filter(QStringLiteral("Anders, Kai")).isEmpty());
    EXPECT_TRUE(lines().filter(QStringLiteral("Brandt, Leo")).value(0).endsWith(QStringLiteral("15.67")));
    EXPECT_TRUE(lines().filter(QStringLiteral("Castillo, Mateo")).value(0).endsWith(QStringLiteral("    20.00")));
}

TEST_F(AdministrativeReportsTest, AFinancialReportSortedFirstOrdersByAmountPaid)
{
    FeeRace();
    FinancialReport(CurrentReportContext(), TheReport(), 1, 6, true);
    // The sort changes the race's own list, not a copy. The smallest payment comes first and the
    // complimentary entry comes last, after the 30.00.
    EXPECT_EQ(CurrentHalf().Comp[1].AmountPaid, 2000);
    EXPECT_EQ(CurrentHalf().Comp[6].AmountPaid, ComplimentaryEntry);
}

TEST_F(AdministrativeReportsTest, TheNotesReportSkipsBlankNotesAndCutsLongOnesToFifty)
{
    BuildSecretaryRace(4);
    const QString sixty = QStringLiteral("Needs a ride to the hill; parents arrive late on Sunday ....");
    ASSERT_EQ(sixty.size(), 60);
    // A note of blanks alone counts as no note, so this competitor must be missing from the
    // report.
    CurrentHalf().Comp[1].Notes = QStringLiteral("     ");
    CurrentHalf().Comp[2].Notes = sixty;
    CurrentHalf().Comp[4].Notes = QStringLiteral("Bib returned");
    NotesReport(CurrentReportContext(), TheReport(), 1, 4, false);
    ExpectGoldenLines(QStringLiteral("secretary/notes.txt"), lines());
    EXPECT_TRUE(lines().filter(QStringLiteral("Anders, Kai")).isEmpty());
    EXPECT_EQ(lines().filter(QStringLiteral("Brandt, Leo")).value(0),
              QStringLiteral(" 102 Brandt, Leo          USA ") + sixty.left(50));
    EXPECT_EQ(lines().filter(QStringLiteral("Dubois, Noel")).size(), 1);
}

TEST_F(AdministrativeReportsTest, EachListOrdersTheRangeByItsOwnKey)
{
    // Kind and Snowboard select the order; First is the competitor who must then stand in slot 1.
    // Points run upwards in a normal race (Bravo with 100 leads) and downwards in a snowboard race
    // (Delta with 400 leads).
    const struct {
        CompetitorListKind Kind;
        bool Snowboard;
        const char *First;
    } cases[] = {
        {CompetitorListKind::ByName, false, "Alpha, Ann"},     {CompetitorListKind::ByTeam, false, "Charlie, Cy"},
        {CompetitorListKind::ByPoints, false, "Bravo, Bo"},    {CompetitorListKind::ByPoints, true, "Delta, Di"},
        {CompetitorListKind::ByClub, false, "Charlie, Cy"},    {CompetitorListKind::CurrentOrder, false, "Delta, Di"},
    };
    for (const auto &c : cases) {
        // Built anew for every case, because the list before has reordered the competitors and the
        // current-order case needs Delta back in slot 1.
        BuildSecretaryRace(4);
        CurrentHeader().Snowboard = c.Snowboard;
        const struct {
            const char *Name, *Team, *Club;
            int Points;
        } field[] = {{"Delta, Di", "USA", "ZZZ", 400}, {"Alpha, Ann", "SWE", "MMM", 300}, {"Charlie, Cy", "ARG", "AAA", 200},
                     {"Bravo, Bo", "NOR", "BBB", 100}};
        for (int i = 1; i <= 4; ++i) {
            CompetitorType &comp = CurrentHalf().Comp[i];
            comp.Name = QString::fromLatin1(field[i - 1].Name);
            comp.Team = QString::fromLatin1(field[i - 1].Team);
            comp.ClubQuota = QString::fromLatin1(field[i - 1].Club);
            // Every discipline gets the same points, so the result does not depend on which one
            // the race uses.
            for (int d = 1; d <= 10; ++d)
                comp.UssaPoints[d] = field[i - 1].Points;
            for (qint32 &points : comp.SBPoints)
                points = field[i - 1].Points;
        }
        prompts.answer(PromptButton::No); // no new page for each team or club
        ASSERT_TRUE(list(c.Kind, 1, 4));
        EXPECT_EQ(CurrentHalf().Comp[1].Name, QString::fromLatin1(c.First)) << int(c.Kind) << " " << c.Snowboard;
        EXPECT_EQ(lines().filter(QString::fromLatin1(c.First)).size(), 1);
    }
}
