/*
 * Runs the race results report on small made-up races and checks the lines it writes, the options
 * it offers and the state it leaves behind. A test sets up a race, adds racers with times or stop
 * statuses, scripts the answer of the option window where it matters, calls RaceResults and then
 * searches the report's lines. Race data, report options and program defaults are shared globals,
 * so tests that loop over several races clear the half between passes, and changed settings are
 * put back. The graphic form takes another route: the same call fills a table of cells, and no
 * window is asked.
 */
#include "reports/rules/RaceResults.h"

#include "core/base/TextUtils.h"
#include "core/files/ProgramDefaults.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/ReportPages.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"
#include "reports/ReportContextSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Racers fill the half from place 1 in the order they are added, so tests can tell a list that was
// sorted from one that kept its order.
class RaceResultsTest : public ResultsReportTest {
protected:
    // n finishers 1.00 s apart (race points 0, 1000, 2000, ...), seed points 10.00 apart from
    // `seed`, listed in reverse result order; then the non-finishers given.
    static void Finishers(int n, qint32 seed = 1000)
    {
        // Counting down puts the slowest racer in place 1, so a report in the right order proves
        // that something sorted it. With n = 3 and the default seed, bib 3 comes first with seed
        // 3000 and 2000 behind, and bib 1 last with seed 1000 and 0 behind.
        for (int i = n; i >= 1; --i)
            Behind(AddRacer(QString::number(i), QStringLiteral("Racer %1, A").arg(i), seed + 1000 * (i - 1)), 1,
                   1000 * (i - 1));
    }

    // Gives the index of the first line at or after `from` that contains the text, or -1. Tests
    // therefore write "absent" as a result below 0 and "present" as 0 or more. It matches parts of
    // lines: "Racer 1" would also hit "Racer 12", which is why names are searched with their comma
    // and letter.
    static int LineOf(const QStringList &lines, const QString &text, int from = 0)
    {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    }
};

// Training outranks official: with both flags set, the title and the footer code are those of
// training.
TEST_F(RaceResultsTest, TitlesFooterCodesAndSectionTitles)
{
    EXPECT_EQ(RaceResultsTitle(true, true), "TRAINING RESULTS");
    EXPECT_EQ(RaceResultsTitle(false, true), "OFFICIAL RESULTS");
    EXPECT_EQ(RaceResultsTitle(false, false), "UNOFFICIAL RESULTS");
    EXPECT_EQ(RaceResultsFooterCode(true, true), 2);
    EXPECT_EQ(RaceResultsFooterCode(false, true), 8);
    EXPECT_EQ(RaceResultsFooterCode(false, false), 7);

    struct Case {
        int numRuns;
        int run;
        qint32 status;
        bool training;
        const char *title;
    };
    for (const Case &c : {
             // A race of one run gets "DID NOT FINISH" with no run number, while a race of two
             // runs names the run. In training the DSQ section holds only racers without a time,
             // because those with a time are listed among the finishers.
             Case{1, 1, StatusDNF, false, "DID NOT FINISH"},
             Case{1, 1, StatusDSQ, true, "DISQUALIFIED WITHOUT A TIME"},
             Case{1, 1, StatusNPS2, false, "DID PERMITTED TO START 2nd RUN"},
             Case{2, 2, StatusDNQ, false, "DID NOT QUALIFY FOR THE SECOND RUN"},
             Case{2, 2, StatusNPS, false, "NOT PERMITTED TO START 2nd RUN"},
             Case{2, 1, StatusDSQ, false, "DISQUALIFIED 1st RUN"},
         })
        EXPECT_EQ(RaceSectionTitle(c.numRuns, c.run, c.status, c.training), QString::fromLatin1(c.title));
}

// Checks which choices the option window offers for each kind of race, and whether the penalty
// report starts ticked.
TEST_F(RaceResultsTest, TheOptionsShownFollowTheRace)
{
    struct Case {
        const char *name;
        QChar level;
        bool scored;
        bool snowboard;
        bool training;
        bool include, penalty, club, clubFIS;
        bool penaltyTicked;
    };
    // Read row by row: the second list is offered for FIS races outside training, and the club
    // column has one choice for national and another for FIS races. The penalty choice and its
    // tick are separate. An unscored FIS race offers the penalty but leaves it unticked, and a
    // scored one ticks it. For snowboard and training it is neither offered nor ticked, even when
    // the race is scored.
    const QList<Case> cases = {
        {"national scored", QLatin1Char('U'), true, false, false, false, true, true, false, true},
        {"national not scored", QLatin1Char('U'), false, false, false, false, false, true, false, false},
        {"FIS", QLatin1Char('F'), false, false, false, true, true, false, true, false},
        {"FIS scored", QLatin1Char('F'), true, false, false, true, true, false, true, true},
        {"FIS training", QLatin1Char('F'), true, false, true, false, false, false, true, false},
        {"snowboard FIS", QLatin1Char('F'), true, true, false, true, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The header is a local one, since the choices depend only on what is passed in. The
        // function returns what may be shown and fills `options` with the starting ticks.
        HeaderDataType h;
        h.RaceLevel = c.level;
        h.ScoredRace = c.scored;
        h.Snowboard = c.snowboard;
        ReportOptionsType options;
        const ReportChoicesType choices = PrepareRaceResultsOptions(h, c.training, options);
        EXPECT_TRUE(choices.WantOfficials);
        EXPECT_TRUE(choices.WantNumber);
        EXPECT_EQ(choices.WantInclude, c.include);
        EXPECT_EQ(choices.WantPenalty, c.penalty);
        EXPECT_EQ(choices.WantClub, c.club);
        EXPECT_EQ(choices.WantClubFIS, c.clubFIS);
        EXPECT_EQ(options.IncludePenaltyReport, c.penaltyTicked);
    }
}

// Even with the penalty report declined, the list itself must carry the penalty line and the F
// value.
TEST_F(RaceResultsTest, NationalResultsCarryThePenaltyLineAndTheFValue)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('U'));
    Finishers(12);
    ReportOptionsType noReport;
    noReport.IncludePenaltyReport = false;
    windows.answer = noReport;
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 12, true, false, false));

    // Works out the expected penalty with the calculation itself instead of a fixed number. The
    // lines are read after this call, so the check below for no "PENALTY CALCULATION" also needs
    // these arguments to add no such heading.
    const PenaltyResultType expected = DoPenaltyReport(test::CurrentReportContext(), TheReport(), false, false, 1, 12);
    ASSERT_TRUE(expected.HasPenalty());
    const QStringList lines = TheReport().Lines();
    // The whole line is rebuilt, because indexOf on a string list matches complete lines only. It
    // is 23 dashes, the text centred in 34 columns and 23 dashes again, 80 columns together. The
    // penalty takes 8 of the 34, with two decimals.
    const QString penaltyLine = RepeatChar(QLatin1Char('-'), 23) +
                                CenterText(QStringLiteral("UNOFFICIAL PENALTY") + ScaledToText(expected.Penalty, 8, 2), 34) +
                                RepeatChar(QLatin1Char('-'), 23);
    EXPECT_GE(lines.indexOf(penaltyLine), 0);
    EXPECT_GE(lines.indexOf(QString(72, QLatin1Char(' ')) + QStringLiteral("F=500")), 0);
    EXPECT_LT(LineOf(lines, QStringLiteral("PENALTY CALCULATION")), 0) << "no penalty report asked";
    // Race points of the second finisher: 1.00 s behind = 10.00.
    EXPECT_TRUE(lines[LineOf(lines, QStringLiteral("Racer 2, A"))].endsWith(QStringLiteral("   10.00")));
    EXPECT_GE(LineOf(lines, QStringLiteral("TECHNICAL DELEGATE")), 0);
}

TEST_F(RaceResultsTest, AnUnscoredNationalRaceHasNoPenaltyNorFValue)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('U'));
    // Set after SetUpAlpineRace, which leaves the race scored: the same setup without this line
    // prints a penalty in the test above.
    MenHeader().ScoredRace = false;
    Finishers(12);
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 12, true, false, false));
    const QStringList lines = TheReport().Lines();
    EXPECT_LT(LineOf(lines, QStringLiteral("UNOFFICIAL PENALTY")), 0);
    EXPECT_LT(LineOf(lines, QStringLiteral("F=")), 0);
    EXPECT_LT(LineOf(lines, QStringLiteral("PENALTY CALCULATION")), 0);
    // The shared options must show the box unticked as well, since the penalty report is governed
    // by them and not only by the lines printed here.
    EXPECT_FALSE(ReportOptions.IncludePenaltyReport);
}

// The order is FIS list, FIS penalty report, national list with its penalty line, national penalty
// report. No answer is scripted, so this is what the starting options give.
TEST_F(RaceResultsTest, AFISRaceWithBothListsPrintsFourPartsInOrder)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(2, QLatin1Char('F'));
    Finishers(12);
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 12, true, false, false));
    // The second half of the report is national, yet the header must read F again afterwards and
    // the flag for the national penalty pass must be down. Otherwise whatever runs next would take
    // the race for a national one.
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));
    EXPECT_FALSE(USSAPenaltyPass);

    const QStringList lines = TheReport().Lines();
    const int fisList = LineOf(lines, QStringLiteral("UNOFFICIAL RESULTS"));
    const int fisPenalty = LineOf(lines, QStringLiteral("FIS PENALTY CALCULATION"));
    // LineOf finds the first match, so a place after the FIS penalty report proves that the FIS
    // list above it has no such line.
    const int nationalPenaltyLine = LineOf(lines, QStringLiteral("UNOFFICIAL PENALTY"));
    const int nationalPenalty = LineOf(lines, QStringLiteral("NAT PENALTY CALCULATION"));
    ASSERT_GE(fisList, 0);
    ASSERT_GT(fisPenalty, fisList);
    ASSERT_GT(nationalPenaltyLine, fisPenalty) << "the FIS list has no penalty line";
    EXPECT_GT(nationalPenalty, nationalPenaltyLine);
    // The FIS list writes FIS codes; the national list national numbers.
    EXPECT_GE(LineOf(lines, QStringLiteral("6500001")), 0);
    // The search starts at the FIS penalty heading, so the number must turn up in the national
    // part. If it is missing, -1 fails the same comparison.
    EXPECT_GT(LineOf(lines, QStringLiteral("E00001"), fisPenalty), fisPenalty);
}

// Two kinds of disqualified racer: one with a time, listed with that time and marked DQ, and one
// without, listed in a section of his own. Both must still be disqualified in the race data once
// the report is done.
TEST_F(RaceResultsTest, TrainingListsDisqualifiedRunsWithTimesAndPutsThemBack)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(1, QLatin1Char('U'));
    Finishers(3);
    CompetitorType &dq = AddRacer(QStringLiteral("9"), QStringLiteral("Late, Lou"), 500);
    Behind(dq, 1, 1500);
    // Behind gives the run a time first and the status is changed afterwards, which makes a
    // disqualified run that still has its time, 1.50 s back. Stopped, used for the next racer,
    // makes one without a time.
    dq.Time[1].Status = StatusDSQ;
    CompetitorType &noTime = AddRacer(QStringLiteral("10"), QStringLiteral("Gone, Gus"), 600);
    Stopped(noTime, 1, StatusDSQ);

    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 5, true, true, false));
    const QStringList lines = TheReport().Lines();
    const int late = LineOf(lines, QStringLiteral("Late, Lou"));
    ASSERT_GE(late, 0);
    EXPECT_TRUE(lines[late].contains(QStringLiteral(" DQ"))) << lines[late].toStdString();
    EXPECT_GT(LineOf(lines, QStringLiteral("Gone, Gus")), LineOf(lines, QStringLiteral("DISQUALIFIED WITHOUT A TIME")));
    EXPECT_GE(LineOf(lines, QStringLiteral("TRAINING RESULTS")), 0);
    // The report may have moved rows, so the two racers are found by bib and not by place. Places
    // count from 1.
    for (int p = 1; p <= CurrentHalf().NumberComps; ++p) {
        const CompetitorType &c = CurrentHalf().Comp[p];
        if (c.Bib == "9" || c.Bib == "10") {
            EXPECT_EQ(c.Time[1].Status, StatusDSQ) << c.Bib.toStdString();
        }
    }
}

// Cancelling the option window must undo the temporary change of statuses and leave the order
// alone.
TEST_F(RaceResultsTest, ACancelledTrainingReportLeavesTheRaceAsItWas)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(1, QLatin1Char('U'));
    Finishers(3);
    CompetitorType &dq = AddRacer(QStringLiteral("9"), QStringLiteral("Late, Lou"), 500);
    Behind(dq, 1, 1500);
    dq.Time[1].Status = StatusDSQ;
    windows.ok = false;
    EXPECT_FALSE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 4, true, true, false));
    // Finishers(3) fills places 1 to 3 with bibs 3, 2 and 1, and bib 9 takes place 4. Sorted by
    // time it would move to third, with 1.50 s between 1.00 and 2.00, so finding it still in place
    // 4 shows that no sort ran.
    EXPECT_EQ(CurrentHalf().Comp[4].Time[1].Status, StatusDSQ);
    EXPECT_EQ(CurrentHalf().Comp[4].Bib, "9") << "nothing sorted";
    // The scope alone also puts the statuses back after the rows were moved.
    {
        // The scope changes the statuses when it is made and puts them back when it ends. One
        // racer in places 1 to 4 is affected. The swap moves him to place 1, and the scope must
        // follow the racer and not the place, as a report sorts while the scope is open.
        TrainingConversionScope scope(1, 4);
        EXPECT_EQ(scope.Count(), 1);
        std::swap(Race.Sex[1].Comp[1], Race.Sex[1].Comp[4]);
        EXPECT_TRUE(scope.Converted(1));
    }
    // Must stand after the closing brace, because the status is put back only when the scope ends.
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Status, StatusDSQ);
}

// With the last argument true the results are added below whatever the report already holds, and
// neither the option window nor the penalty report appears.
TEST_F(RaceResultsTest, ForTheResultsFileNothingIsAskedAndNoPenaltyReportAdded)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('U'));
    Finishers(12);
    TheReport().AddLine(QStringLiteral("kept"));
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 12, false, false, true));
    EXPECT_TRUE(windows.asked.isEmpty());
    const QStringList lines = TheReport().Lines();
    EXPECT_EQ(lines.first(), "kept");
    EXPECT_GE(LineOf(lines, QStringLiteral("OFFICIAL RESULTS")), 0);
    EXPECT_LT(LineOf(lines, QStringLiteral("PENALTY CALCULATION")), 0);
}

// Each non-finisher belongs in one section only, that of the run in which he went out.
TEST_F(RaceResultsTest, TwoRunRaceSectionsListEveryNonFinisherOnce)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(2, QLatin1Char('U'), QStringLiteral("NAT"), 2);
    for (int i = 1; i <= 3; ++i) {
        CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Both %1, A").arg(i), 1000 * i);
        Behind(c, 1, 100 * i);
        Behind(c, 2, 100 * i);
    }
    CompetitorType &out2 = AddRacer(QStringLiteral("4"), QStringLiteral("Out Two, B"), 500);
    // Out Two leads after the first run, 0.05 s behind the base time against 0.10 s for the best
    // of the others. That time must not bring him into the ranked list once his second run is a
    // DNF.
    Behind(out2, 1, 50);
    Stopped(out2, 2, StatusDNF);
    CompetitorType &out1 = AddRacer(QStringLiteral("5"), QStringLiteral("Out One, C"), 600);
    Stopped(out1, 1, StatusDSQ);
    out1.Time[1].DSQRule = QStringLiteral("614.2");
    // Disqualified in run 1, he also has a DNS in run 2, as a racer who never got that far would.
    // Listing each run by status alone would print him twice, which the count of one below rules
    // out.
    Stopped(out1, 2, StatusDNS);
    ReportOptionsType noReport;
    noReport.IncludePenaltyReport = false;
    windows.answer = noReport;

    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 5, false, false, false));
    const QStringList lines = TheReport().Lines();
    EXPECT_EQ(lines.filter(QStringLiteral("Out Two")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Out One")).size(), 1);
    EXPECT_GT(LineOf(lines, QStringLiteral("Out Two")), LineOf(lines, QStringLiteral("DID NOT FINISH 2nd RUN")));
    EXPECT_GT(LineOf(lines, QStringLiteral("Out One")), LineOf(lines, QStringLiteral("DISQUALIFIED 1st RUN")));
    EXPECT_TRUE(lines[LineOf(lines, QStringLiteral("Out One"))].contains(QStringLiteral("614.2")));
    ExpectGoldenLines(QStringLiteral("race-results-two-run-sl.txt"), lines);
}

// Compares the complete output, penalty report included, with a stored text. A change of a single
// column shows up here, even where the searches of the other tests would still match.
TEST_F(RaceResultsTest, GoldenNationalGiantSlalomWithPenalty)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('U'));
    Finishers(5);
    Stopped(AddRacer(QStringLiteral("6"), QStringLiteral("Stopped, Sy"), 900), 1, StatusDNF);
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 6, true, false, false));
    ExpectGoldenLines(QStringLiteral("race-results-us-gs.txt"), TheReport().Lines());
}

TEST_F(RaceResultsTest, GoldenFISSlalomAndItsPdf)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(2, QLatin1Char('F'));
    Finishers(12);
    ReportOptionsType fisOnly;
    // Without the national list and the penalty report only the FIS list is left, so the stored
    // text covers that list alone.
    fisOnly.IncludeUSSAResults = false;
    fisOnly.IncludePenaltyReport = false;
    fisOnly.OfficialResults = true;
    windows.answer = fisOnly;
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 12, true, false, false));
    ExpectGoldenLines(QStringLiteral("race-results-fis-sl.txt"), TheReport().Lines());

    // GTEST_SKIP leaves the test at once. The comparison with the stored text stands before it, so
    // it runs on machines without the tool too.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.pdf"));
    ASSERT_TRUE(WriteBytes(path, ReportPdf(LayOutPrintedPages(TheReport().Lines(), false), {}, {})));
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("OFFICIAL RESULTS")));
    // The text tool reads the columns back at about the font's pitch: compare the words.
    const QStringList lines = TheReport().Lines();
    // simplified() turns each run of blanks and line breaks into one blank on both sides, so only
    // the words and their order count.
    EXPECT_TRUE(text.simplified().contains(lines[LineOf(lines, QStringLiteral("Racer 12, A"))].simplified()));
}

} // namespace

namespace {

// Puts the graphic report's shared data, styles, options and mode back to their starting values.
// It is called before the test, so nothing old is read, and again after it, so nothing is left for
// others.
void ResetGraphic()
{
    GraphicReport() = TGraphicReport();
    ClearReportData();
    ClearReportStyles();
    GraphicReportOptions = GraphicReportOptionsType();
    GraphicReportMode = false;
}

} // namespace

// In graphic mode the results go into a table of cells, and the options come from
// GraphicReportOptions instead of the window. A FIS race then gives its FIS list alone.
TEST_F(RaceResultsTest, GraphicFormFillsTheTableWithoutAsking)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('F'), QStringLiteral("NAT"), 2);
    for (int i = 3; i >= 1; --i) {
        CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Racer %1, A").arg(i), 1000 * i);
        Behind(c, 1, 100 * i);
        Behind(c, 2, 100 * i);
    }
    Stopped(AddRacer(QStringLiteral("4"), QStringLiteral("Out, D"), 900), 1, StatusDNF);
    ResetGraphic();
    GraphicReportOptions.Official = true;
    GraphicReportMode = true;
    const bool made = RaceResults(test::CurrentReportContext(), TheReport(), 1, 4, true, false, false);
    // Switched off before the assertion, because a failing ASSERT returns from the test and would
    // leave the mode on for the tests that follow.
    GraphicReportMode = false;
    ASSERT_TRUE(made);
    EXPECT_TRUE(windows.asked.isEmpty());
    EXPECT_EQ(MenHeader().RaceLevel, QLatin1Char('F'));
    EXPECT_EQ(TheReport().GraphicsReportType, "OFFICIAL RESULTS");

    // Rows and cells count from 1. Racer 1 is 0.10 s behind the base of 50.00 in both runs, which
    // gives 50.10 per run and 1:40.20 in total. Racer 2 has 1:40.40, so his points are 500 * 0.20
    // / 100.20 = 0.998, printed as 1.00.
    const ReportDataType &t = GraphicReportData;
    ASSERT_GE(t.NumLines, 3);
    const ReportLineType &winner = t.Lines[1];
    EXPECT_EQ(winner.Style, 1);
    EXPECT_EQ(winner.Cells[1], "1");
    EXPECT_EQ(winner.Cells[3], "6500001") << "the FIS list only";
    EXPECT_EQ(winner.Cells[4], "Racer 1, A");
    EXPECT_EQ(winner.Cells[9], "50.10");
    EXPECT_EQ(winner.Cells[10], "(1)");
    EXPECT_EQ(winner.Cells[13], "1:40.20");
    // 0.20 s behind a combined 1:40.20 with F 500.
    EXPECT_EQ(t.Lines[2].Cells[15], "1.00") << "race points of the second";
    // As rows start at 1, 0 can stand for "not found". The heading is matched in full, with its
    // count of competitors, and the racer's row must follow directly.
    int dnfSection = 0;
    for (int n = 1; n <= t.NumLines; ++n)
        if (t.Lines[n].Cells[1] == QStringLiteral("DID NOT FINISH 1st RUN:   1 competitor"))
            dnfSection = n;
    ASSERT_GT(dnfSection, 0);
    EXPECT_EQ(t.Lines[dnfSection + 1].Cells[4], "Out, D");
    EXPECT_EQ(t.Lines[dnfSection + 1].Style, 3);
    ResetGraphic();
}

// Cross results go by heat and rank in the last round reached, not by time. Those who only
// qualified come last, with their qualifying time.
TEST_F(RaceResultsTest, CrossEventsAreGroupedByTheRoundReached)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(2, QLatin1Char('U'));
    MenHeader().Freestyle = true; // ski cross
    MenHeader().SnowboardRounds = 2;
    struct Rider {
        const char *name;
        int finalHeat, finalRank;
    };
    // The two finalists are added with another rider between them. Without sorting first, the
    // "Final" heading would be printed once for each of them.
    for (const Rider &r : {Rider{"Final Two", 1, 2}, Rider{"Small One", 2, 1}, Rider{"Final One", 1, 1},
                           Rider{"Qualified Only", 0, 0}}) {
        CompetitorType &c = AddRacer(QString::number(CurrentHalf().NumberComps + 1), QString::fromLatin1(r.name), 1000);
        // NumberComps already counts the racer just added, so the four get 1 to 4 seconds behind.
        // The last one, "Qualified Only", has 50.00 + 4.00 = 54.00, the time looked for below.
        Behind(c, 1, 1000 * CurrentHalf().NumberComps);
        // Index 1 is the last round here and index 2 the one before it. A heat of 0 means the
        // round was not reached. The casts are needed because braces do not accept an int variable
        // for a 16-bit field.
        c.BXRound[1] = BXScoresType{quint16(r.finalHeat), quint16(r.finalRank)};
        if (r.finalHeat != 0)
            c.BXRound[2] = BXScoresType{1, 1};
    }
    ReportOptionsType noReport;
    noReport.IncludePenaltyReport = false;
    windows.answer = noReport;
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 4, true, false, false));
    const QStringList lines = TheReport().Lines();
    const int final = LineOf(lines, QStringLiteral("Final"));
    EXPECT_EQ(lines.count(QStringLiteral("Final")), 1) << "one heading over both finalists, sorted";
    EXPECT_LT(LineOf(lines, QStringLiteral("Final One")), LineOf(lines, QStringLiteral("Final Two")));
    const int qualifier = LineOf(lines, QStringLiteral("Qualifier"));
    ASSERT_GE(final, 0);
    ASSERT_GT(qualifier, final);
    EXPECT_GT(LineOf(lines, QStringLiteral("Qualified Only")), qualifier);
    EXPECT_TRUE(lines[LineOf(lines, QStringLiteral("Qualified Only"))].contains(QStringLiteral("54.00")))
        << "a qualifier shows the best qualifying time";
    EXPECT_FALSE(lines[LineOf(lines, QStringLiteral("Final One"))].contains(QStringLiteral("50.00")))
        << "a finalist shows none";
    EXPECT_LT(LineOf(lines, QStringLiteral("DID NOT")), 0) << "no status sections on cross events";
}

// The heading has two lines whose columns depend on the list, the number of runs, the club column
// and the language. The table gives the start of the first line and a part of the second for each
// mix.
TEST_F(RaceResultsTest, HeadingVariantsByListAndRuns)
{
    struct Case {
        const char *name;
        QChar level;
        int runs;
        bool clubOnFIS;
        bool french;
        const char *line1Start;
        const char *line2Start;
    };
    const QList<Case> cases = {
        {"national, one run", QLatin1Char('U'), 1, false, false, "   PL   ST  NAT      COMPETITOR---",
         "        Nr  Nr       SURNAME+NAME"},
        {"national, two runs", QLatin1Char('U'), 2, false, false, " PL  ST  NAT     COMPETITOR---",
         "     Nr  Nr      SURNAME+NAME            "},
        {"national, two runs, French", QLatin1Char('U'), 2, false, true, " PL Seq   No     ",
         "    DÉP   NAT   NOM et PRÉNOM"},
        {"FIS, one run", QLatin1Char('F'), 1, false, false, "   PL    ST     CODE    ", "         Nr             SURNAME+NAME"},
        {"FIS, one run, club", QLatin1Char('F'), 1, true, false, "   PL    ST     CODE    ",
         "         Nr             SURNAME+NAME  "},
        {"FIS, two runs, club", QLatin1Char('F'), 2, true, false, " PL  ST   CODE  ", "     Nr         SURNAME+NAME"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedOptionWindows windows;
        // The passes share one fixture, so the racers of the pass before must go before three new
        // ones are added.
        ClearSexHalf(Race.Sex[1]);
        SetUpAlpineRace(3, c.level, QStringLiteral("NAT"), c.runs);
        ProgramDefaults.ReportLanguage = c.french ? 1 : 0;
        Finishers(3);
        ReportOptionsType options;
        options.IncludePenaltyReport = false;
        // Otherwise a FIS race would print the national list too, with a heading of another shape.
        options.IncludeUSSAResults = false;
        options.ClubOnFIS = c.clubOnFIS;
        windows.answer = options;
        ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 3, true, false, false));
        const QStringList lines = TheReport().Lines();
        const int line2 = LineOf(lines, QString::fromUtf8(c.line2Start));
        // Stops the test if the second heading line is missing or comes first, since the next
        // check reads the line before it.
        ASSERT_GT(line2, 0);
        EXPECT_TRUE(lines[line2 - 1].startsWith(QString::fromUtf8(c.line1Start))) << lines[line2 - 1].toStdString();
        for (const QString &line : lines)
            EXPECT_LE(line.size(), 91) << line.toStdString();
    }
    // The language is a program-wide setting, so it goes back to 0 for later tests.
    ProgramDefaults.ReportLanguage = 0;
}

// The racers alternate between sitting and vision impaired, so printing them in list order would
// mix the categories. The blocks must come from the way they are printed, with the racers left in
// their places.
TEST_F(RaceResultsTest, ParaEventsListEachCategoryInItsOwnBlockWithoutReordering)
{
    ScriptedOptionWindows windows;
    SetUpAlpineRace(3, QLatin1Char('U'));
    MenHeader().ParaEvent = true;
    const struct {
        const char *name;
        const char *paraClass;
    } racers[] = {{"Sitting A", "LW 11"}, {"Vision A", "B1"}, {"Sitting B", "LW 12-1"}, {"Vision B", "B2"}};
    for (const auto &r : racers) {
        CompetitorType &c = AddRacer(QString::number(CurrentHalf().NumberComps + 1), QString::fromLatin1(r.name), 1000);
        c.ParaClass = QString::fromLatin1(r.paraClass);
        Behind(c, 1, 1000 * CurrentHalf().NumberComps);
    }
    ReportOptionsType options;
    options.IncludePenaltyReport = false;
    windows.answer = options;
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 4, false, false, false));
    const QStringList lines = TheReport().Lines();
    // Vision impaired first, then sitting; each block in the list's order.
    EXPECT_LT(LineOf(lines, QStringLiteral("Vision A")), LineOf(lines, QStringLiteral("Vision B")));
    EXPECT_LT(LineOf(lines, QStringLiteral("Vision B")), LineOf(lines, QStringLiteral("Sitting A")));
    EXPECT_LT(LineOf(lines, QStringLiteral("Sitting A")), LineOf(lines, QStringLiteral("Sitting B")));
    EXPECT_EQ(CurrentHalf().Comp[1].Name, "Sitting A") << "the list keeps its order";
}

// The warning about a low penalty belongs only to a list that prints a penalty. A training list
// and an unscored race must stay silent, and a scored race must warn.
TEST_F(RaceResultsTest, NoPenaltyQuestionsForAListThatPrintsNoPenalty)
{
    // Three finishers of a national slalom with a low maximum seed value: a penalty far below the
    // minimum of 80.
    const auto threeFinishers = [] {
        SetUpAlpineRace(2, QLatin1Char('U'));
        MenFactors().USSAMaxSeed[2] = 10;
        Finishers(3, 0);
    };
    // Each pass leaves one reason for silence. The training pass keeps the race scored, and the
    // other is no training but is not scored.
    for (const bool training : {true, false}) {
        SCOPED_TRACE(training ? "training" : "not scored");
        ScriptedOptionWindows windows;
        ClearSexHalf(Race.Sex[1]);
        prompts.texts.clear();
        threeFinishers();
        MenHeader().ScoredRace = training;
        ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 3, true, training, false));
        EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
    }
    ScriptedOptionWindows windows;
    ClearSexHalf(Race.Sex[1]);
    prompts.texts.clear();
    threeFinishers();
    ReportOptionsType noReport;
    // The penalty report is declined, yet the warning still comes, because the list itself carries
    // a penalty line.
    noReport.IncludePenaltyReport = false;
    windows.answer = noReport;
    ASSERT_TRUE(RaceResults(test::CurrentReportContext(), TheReport(), 1, 3, true, false, false));
    ASSERT_EQ(prompts.texts.size(), 1) << "a scored race warns once";
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("minimum penalty of 80")));
}
