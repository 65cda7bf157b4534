/*
 * Runs the results list of one run over a small hand-made race and reads back what it wrote: text
 * lines, the graphic table and a PDF. The report tests declare a ScriptedOptionWindows first,
 * since RunResults puts its text-mode options question to it, then fill the current half with
 * racers and pass a range of positions and a sort flag. The outcome is read from
 * TheReport().Lines() in text form, or from GraphicReportData while GraphicReportMode is on. Race,
 * report and graphic settings are globals shared by the tests, so the fixture puts the graphic
 * ones back after each test.
 */
#include "reports/rules/RunResults.h"

#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/ReportTestSupport.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportContextSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Every graphic-report global back at its start.
void ResetGraphic()
{
    GraphicReport() = TGraphicReport();
    ClearReportData();
    ClearReportStyles();
    GraphicReportOptions = GraphicReportOptionsType();
    // If this stayed true, the next test's RunResults would fill the graphic table and skip the
    // options question that the text tests rely on.
    GraphicReportMode = false;
}

class RunResultsTest : public ResultsReportTest {
protected:
    void TearDown() override
    {
        ResetGraphic();
        ResultsReportTest::TearDown();
    }

    // A two-run national GS, listed in start order: finishers, a tie, and every kind of
    // non-finisher of run 1, mixed among each other as an unsorted list is.
    static void TwoRunRace()
    {
        // The racers sit at positions 1 to 8 with matching numbers. Cedar is the fastest with 0
        // behind, Alder and Elm tie at 500 and Hazel follows at 1200, so a sorted list must give
        // the ranks 1, 2, 2 and 4.
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        Behind(AddRacer(QStringLiteral("1"), QStringLiteral("Alder, Ann"), 1000), 1, 500);
        Stopped(AddRacer(QStringLiteral("2"), QStringLiteral("Birch, Bo"), 1100), 1, StatusDNF);
        Behind(AddRacer(QStringLiteral("3"), QStringLiteral("Cedar, Cy"), 1200), 1, 0);
        // The reference is kept because the gate number has to go into run 1 of the same racer,
        // next to the DSQ status.
        CompetitorType &dsq = AddRacer(QStringLiteral("4"), QStringLiteral("Dogwood, Di"), 1300);
        Stopped(dsq, 1, StatusDSQ);
        dsq.Time[1].GateNumber = 12;
        Behind(AddRacer(QStringLiteral("5"), QStringLiteral("Elm, Ed"), 1400), 1, 500);
        Stopped(AddRacer(QStringLiteral("6"), QStringLiteral("Fir, Flo"), 1500), 1, StatusDNF);
        Stopped(AddRacer(QStringLiteral("7"), QStringLiteral("Gum, Gil"), 1600), 1, StatusDNS);
        Behind(AddRacer(QStringLiteral("8"), QStringLiteral("Hazel, Hal"), 1700), 1, 1200);
        MenHeader().Weather = QStringLiteral("SUNNY");
        MenHeader().Snow = QStringLiteral("HARD");
    }

    // Gives the 0-based index of the first line holding the text, or -1 when none does. A caller
    // that uses the result as an index needs a text that is in the report.
    static int LineOf(const QStringList &lines, const QString &text)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    }
};

TEST_F(RunResultsTest, TitleSuffixes)
{
    struct Case {
        bool official;
        int run;
        int numRuns;
        const char *title;
    };
    // The run is named only in a race of more than one run: run 1 of 1 has no suffix, while run 1
    // of 2 gets "1st Run".
    for (const Case &c : {Case{false, 1, 1, "UNOFFICIAL RESULTS"}, Case{true, 1, 2, "OFFICIAL RESULTS - 1st Run"},
                          Case{true, 2, 2, "OFFICIAL RESULTS - 2nd Run"}, Case{false, 2, 2, "UNOFFICIAL RESULTS - 2nd Run"}})
        EXPECT_EQ(RunResultsTitle(c.official, c.run, c.numRuns), QString::fromLatin1(c.title));
}

TEST_F(RunResultsTest, EveryRowOfTheRangeIsListedWhenTheListIsNotSorted)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    // The last argument is the sort flag. With false the racers stay in start order, so finishers
    // and non-finishers are mixed and each section has to search the whole range 1 to 8.
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, false));
    const QStringList lines = TheReport().Lines();
    for (const char *name : {"Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Gum", "Hazel"})
        EXPECT_EQ(lines.filter(QString::fromLatin1(name)).size(), 1) << name;
    // Both non-finishers of the section, though a finisher stands between them.
    const int dnf = LineOf(lines, QStringLiteral("DID NOT FINISH RUN 1"));
    // The comparisons below need a real index: with -1 for a missing title, every racer's line
    // would count as standing after it.
    ASSERT_GE(dnf, 0);
    EXPECT_GT(LineOf(lines, QStringLiteral("Birch")), dnf);
    EXPECT_GT(LineOf(lines, QStringLiteral("Fir, Flo")), dnf);
    EXPECT_LT(LineOf(lines, QStringLiteral("Fir, Flo")), LineOf(lines, QStringLiteral("DISQUALIFIED RUN 1")));
    EXPECT_TRUE(lines[LineOf(lines, QStringLiteral("Dogwood"))].endsWith(QStringLiteral("12")))
        << "the gate of a disqualification";
    // Sections in their order, each printed even when nobody has that status.
    EXPECT_LT(LineOf(lines, QStringLiteral("NOT PERMITTED TO START RUN 1")), LineOf(lines, QStringLiteral("DID NOT START RUN 1")));
    EXPECT_LT(LineOf(lines, QStringLiteral("DID NOT START RUN 1")), dnf);
}

TEST_F(RunResultsTest, SortedRangeGivesRanksAndEqualTimesShareOne)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, true));
    const QStringList lines = TheReport().Lines();
    const QString first = lines[LineOf(lines, QStringLiteral("Cedar"))];
    const QString tiedA = lines[LineOf(lines, QStringLiteral("Alder"))];
    const QString tiedB = lines[LineOf(lines, QStringLiteral("Elm, Ed"))];
    // The rank ends in the 11th column: ten blanks and the digit. A row without a rank has 11
    // blanks there.
    EXPECT_TRUE(first.startsWith(QStringLiteral("          1"))) << first.toStdString();
    // Equal run times: the first of them shows the rank, the second none.
    const int a = LineOf(lines, QStringLiteral("Alder"));
    // Nothing here fixes which of the two tied racers is printed first, so the checks go by the
    // line order found.
    const int e = LineOf(lines, QStringLiteral("Elm, Ed"));
    const QString upper = a < e ? tiedA : tiedB;
    const QString lower = a < e ? tiedB : tiedA;
    EXPECT_TRUE(upper.startsWith(QStringLiteral("          2"))) << upper.toStdString();
    EXPECT_TRUE(lower.startsWith(QString(11, QLatin1Char(' ')))) << lower.toStdString();
    // The tie uses up two places, so the racer after the two at rank 2 is 4th, not 3rd.
    EXPECT_TRUE(lines[LineOf(lines, QStringLiteral("Hazel"))].startsWith(QStringLiteral("          4")));
}

TEST_F(RunResultsTest, SecondRunStatusesHeldInRunOneHaveSectionsOnlyWhenInTheRange)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    CompetitorType &held = AddRacer(QStringLiteral("9"), QStringLiteral("Ivy, Ida"), 1800);
    Behind(held, 1, 700);
    // Written after Behind, so the racer keeps a run-1 time of 700 behind and yet carries a
    // second-run status in the run-1 record.
    held.Time[1].Status = StatusDNS2;

    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 9, false));
    EXPECT_GE(LineOf(TheReport().Lines(), QStringLiteral("DID NOT START RUN 2")), 0);
    EXPECT_GE(LineOf(TheReport().Lines(), QStringLiteral("Ivy, Ida")), 0);
    // Ivy stands at position 9, so a range ending at 8 leaves her out and the run 2 section goes
    // with her. The lines read afterwards are those of this second report alone.
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, false));
    EXPECT_LT(LineOf(TheReport().Lines(), QStringLiteral("DID NOT START RUN 2")), 0);
}

TEST_F(RunResultsTest, CancelMakesNoReportAndLeavesTheOrder)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    TheReport().AddLine(QStringLiteral("earlier report"));
    windows.ok = false;
    EXPECT_FALSE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, true));
    EXPECT_EQ(TheReport().Lines(), QStringList{QStringLiteral("earlier report")});
    // Sorting was asked for and would have put Cedar, number 3, at position 1. The question
    // therefore has to be answered before the list is touched.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, "1");
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantClub) << "a national race offers the club column";
    EXPECT_FALSE(windows.asked[0].WantClubFIS);
}

TEST_F(RunResultsTest, StartNumbersCaptionTheColumn)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    ReportOptionsType bib;
    bib.BibNumberOnResults = true;
    windows.answer = bib;
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, false));
    EXPECT_GE(LineOf(TheReport().Lines(), QStringLiteral(" PL   BIB  COMPETITOR")), 0);
    // Default options bring the ST caption back, which shows that each report goes by its own
    // answer and not by the one before.
    windows.answer = ReportOptionsType();
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, false));
    EXPECT_GE(LineOf(TheReport().Lines(), QStringLiteral(" PL    ST  COMPETITOR")), 0);
}

TEST_F(RunResultsTest, GoldenTwoRunRaceFirstRun)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, true));
    ExpectGoldenLines(QStringLiteral("run-results-two-run-gs.txt"), TheReport().Lines());
}

TEST_F(RunResultsTest, GraphicFormFillsTheTableWithRowsAndSections)
{
    ScriptedOptionWindows windows;
    TwoRunRace();
    // Marked by position before the report sorts the list; Hazel moves from position 8 to row 4,
    // and the mark must move along.
    CurrentHalf().Comp[8].SnowSeed = true;
    // Has to come before the two settings below, since it would clear both of them.
    ResetGraphic();
    GraphicReportOptions.Official = true;
    GraphicReportMode = true;
    ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, 8, true));
    GraphicReportMode = false;

    EXPECT_TRUE(windows.asked.isEmpty()) << "the graphic options window has asked already";
    EXPECT_EQ(TheReport().GraphicsReportType, "OFFICIAL RESULTS");
    const ReportDataType &t = GraphicReportData;
    ASSERT_GE(t.NumLines, 4);
    const auto row = [&](int n) { return t.Lines[n]; };
    EXPECT_EQ(row(1).Style, 1);
    EXPECT_EQ(row(1).Cells[1], "1");
    EXPECT_EQ(row(1).Cells[3], "Cedar, Cy");
    EXPECT_EQ(row(1).Cells[4], "2004");
    EXPECT_EQ(row(1).Cells[7], "50.00");
    // Rows count from 1: Cedar, the two tied racers, then Hazel. Row 3 is the second of the tie,
    // as in the text form.
    EXPECT_EQ(row(3).Cells[1], QString()) << "a tie shows no rank";
    EXPECT_EQ(row(4).Cells[2], "*8") << "the snow-seed mark";
    QStringList titles;
    // Style 2 rows with an empty first cell carry no title and are passed over.
    for (int n = 1; n <= t.NumLines; ++n)
        if (t.Lines[n].Style == 2 && !t.Lines[n].Cells[1].isEmpty())
            titles << t.Lines[n].Cells[1];
    // A section without racers shows its bare title. One with racers adds the count, in the
    // singular for 1 and the plural for 2.
    EXPECT_EQ(titles, (QStringList{"NOT PERMITTED TO START RUN 1", "DID NOT START RUN 1:   1 competitor",
                                   "DID NOT FINISH RUN 1:   2 competitors", "DISQUALIFIED RUN 1:   1 competitor"}));
    EXPECT_EQ(t.Lines[t.NumLines].Style, 3);
    EXPECT_EQ(t.Lines[t.NumLines].Cells[3], "Dogwood, Di");
    // Cell 7 holds the run time in a finisher's row and the gate in the row of a disqualified
    // racer.
    EXPECT_FALSE(t.Lines[t.NumLines].Cells[7].isEmpty()) << "the gate of the disqualification";
    EXPECT_EQ(GraphicReportStyles[3].Items[7].Width, 200);

    // The table checks above have run by now, so a machine without Poppler misses only the PDF
    // part.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    QString error;
    ASSERT_TRUE(WriteGraphicReportPdf(path, PrepareGraphicReport(GraphicReport(), true),
                                      GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Results")), &error))
        << error.toStdString();
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Cedar, Cy")));
    EXPECT_TRUE(text.contains(QStringLiteral("Year of Birth")));
}

TEST_F(RunResultsTest, AGraphicStatusTitleStandsOnThePageOfItsFirstRow)
{
    ScriptedOptionWindows windows;
    // One more finisher each time: the title of the non-finishers and its spacer fall on every
    // place around the foot of page 1.
    int split = 0;
    for (int finishers = 20; finishers <= 60; ++finishers) {
        SCOPED_TRACE(finishers);
        // AddRacer adds to the half, so each round has to start from an empty one or the racers of
        // the round before would still be listed.
        ClearSexHalf(Race.Sex[1]);
        ResetGraphic();
        SetUpAlpineRace(3, QLatin1Char('U'));
        for (int i = 1; i <= finishers; ++i)
            Behind(AddRacer(QString::number(i), QStringLiteral("Racer %1, A").arg(i), 1000 + i), 1, 10 * i);
        // Added last, so this racer stands at position finishers + 1, which is the end of the
        // range passed to the report.
        Stopped(AddRacer(QStringLiteral("99"), QStringLiteral("Stopped, Sy"), 900), 1, StatusDNF);
        GraphicReportMode = true;
        ASSERT_TRUE(RunResults(test::CurrentReportContext(), TheReport(), 1, 1, finishers + 1, true));
        GraphicReportMode = false;
        const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), false);
        // Gives the first page with a text that starts this way, or 0 when no page has one. The ",
        // A" in the racer names keeps "Racer 2, A" from also matching "Racer 20, A".
        const auto pageOf = [&](const QString &text) {
            for (int p = 1; p <= prepared.PageCount(); ++p)
                for (const QString &t : prepared.PageTexts(p))
                    if (t.startsWith(text))
                        return p;
            return 0;
        };
        const int title = pageOf(QStringLiteral("DID NOT FINISH RUN 1:"));
        ASSERT_GT(title, 0);
        EXPECT_EQ(title, pageOf(QStringLiteral("Stopped, Sy")));
        // Counts the rounds in which the title went to a later page than the last finisher.
        split += title > pageOf(QStringLiteral("Racer %1, A").arg(finishers));
        // An empty title has no row to wait for: it stays where it falls.
        EXPECT_GT(pageOf(QStringLiteral("DID NOT START RUN 1")), 0);
    }
    // Without such a round, the page checks in the loop would hold even if titles were not kept
    // with their rows.
    EXPECT_GT(split, 0) << "some title had to start a page";
}

} // namespace
