/*
 * Runs the cross-country start lists, result lists and pursuit reports on small hand-made races
 * and checks the text lines they leave in TheReport. A test calls SetUpXC for the race type, adds
 * rows with Skier, gives them times or a status with Finished or Stopped where it needs them, and
 * then calls a report for a range of rows. Race, ReportOptions and the report object are shared
 * state, which is why some tests look at what a report leaves behind. Golden files hold whole
 * layouts, and the single expectations pin down the rule behind a column, a rank or a page break.
 */
#include "reports/rules/XCReports.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportPages.h"
#include "reports/rules/ReportWriter.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

constexpr int Classic = 1;
constexpr int Freestyle = 2;
// Interval starts at 10:00:00, 30 s apart, in milliseconds of the day.
constexpr qint32 FirstStartMs = 10 * 3600 * 1000;

class XCReportsTest : public ResultsReportTest {
protected:
    // A cross-country race of `raceType` (1 interval, 2 mass, 3 pursuit, 4 sprint) in the men's half.
    static void SetUpXC(int raceType, QChar level = QLatin1Char('U'))
    {
        Race.CurrentSex = 1;
        HeaderDataType &h = MenHeader();
        h.XC = true;
        h.XCRaceType = raceType;
        h.RaceType = 1;
        h.RaceLevel = level;
        h.LGB = QStringLiteral("NAT");
        h.Country = QStringLiteral("USA");
        // The pursuit is the one type with two runs here.
        h.NumRuns = raceType == 3 ? 2 : 1;
        h.ScoredRace = true;
        h.XCDistance = QStringLiteral("10");
        h.XCHD = 65;
        h.XCMC = 42;
        h.XCTC = 310;
        h.XCJury[1].Name = QStringLiteral("Jury, One");
        h.XCJury[2].Name = QStringLiteral("Jury, Two");
        h.RaceLocation = QStringLiteral("Soldier Hollow");
        h.Weather = QStringLiteral("Sunny");
        h.StartTemp = -5;
        h.FinishTemp = 2;
        SexType &half = Race.Sex[1];
        half.NonComp.Officials.TD.Name = QStringLiteral("Delegate, Tom");
        half.NonComp.Officials.ChiefOfRace.Name = QStringLiteral("Chief, Carla");
        half.NonComp.Officials.ChiefOfCrs.Name = QStringLiteral("Course, Chris");
        // The same 10:00 as FirstStartMs, so the common start of the race and the first published
        // start agree.
        half.NonComp.RunData[1].StartTime = ToDateTimeValue(QDateTime(QDate(1899, 12, 30), QTime(10, 0)));
        for (int d = 1; d <= 3; ++d)
            MenFactors().XCFNumber[d] = EasyF;
    }

    // A skier with published start `startIndex` x 30 s after the first start.
    static CompetitorType &Skier(int bib, const QString &name, int startIndex, qint32 seed = 1500)
    {
        CompetitorType &c = AddRacer(QString::number(bib), name, seed);
        // Odd bibs become U18 and even bibs U20, which gives the class report two interleaved
        // classes.
        c.CompClass = bib % 2 ? QStringLiteral("U18") : QStringLiteral("U20");
        c.MastersSex = QLatin1Char('M');
        c.Distance = 10;
        // Index 2, for example, gives 36000000 + 60000 ms, or 10:01:00. The index is separate from
        // the bib so that a test can make start order and bib order differ.
        c.Time[1].AssStart = FirstStartMs + 30000 * startIndex;
        return c;
    }

    static QStringList Lines() { return TheReport().Lines(); }

    // The competitor lines between the headings and the first page marker.
    static int RowsOnPage(const QStringList &lines, int page, const QString &rowMark)
    {
        // A marker closes its page, so the lines up to the first marker belong to page 1.
        // `rowMark` must be text that only competitor rows hold, or headings would be counted too.
        int p = 1, rows = 0;
        for (const QString &line : lines) {
            if (IsPageMarker(line)) {
                ++p;
                continue;
            }
            if (p == page && line.contains(rowMark))
                ++rows;
        }
        return rows;
    }
};

// Times are cut and not rounded: 20:34.567 gives .5 in tenths and .56 in hundredths, and
// 10:01:30.5 gives 10:01:30. Both precisions fill the same eleven columns. A time of day of zero
// counts as no time and gives ten blanks.
TEST_F(XCReportsTest, ColumnTimesNameTheirPrecision)
{
    CompetitorType c;
    Finished(c, 1, 1234567); // 20:34.567
    EXPECT_EQ(XCRunTimeText(c, 10), QStringLiteral("    20:34.5"));
    EXPECT_EQ(XCRunTimeText(c, 100), QStringLiteral("   20:34.56"));
    EXPECT_EQ(XCTimeOfDayText(FirstStartMs + 90500), QStringLiteral("  10:01:30"));
    EXPECT_EQ(XCTimeOfDayText(0), Blanks(10));
    EXPECT_EQ(XCLegTimeText(c, 1), QStringLiteral("20:34"));
    Finished(c, 2, 61900);
    // The total is asked for in a two-run race. The first leg drops its .567 before adding: 1234 +
    // 61.9 = 1295.9 s, shown as 21:35, where the full values would make 1296.467 s and 21:36.
    SetUpXC(3);
    // Leg 1 counts in whole seconds: 20:34 + 1:01.9.
    EXPECT_EQ(XCTotalTimeText(c), QStringLiteral("    21:35"));
}

TEST_F(XCReportsTest, GoldenIntervalStartListInTenths)
{
    SetUpXC(1);
    // Rows go in as bibs 3, 1, 2 with start indexes 2, 0, 1, so the list has to sort to bring
    // First before Third.
    Skier(3, QStringLiteral("Third, Cal"), 2);
    Skier(1, QStringLiteral("First, Ann"), 0);
    CompetitorType &none = Skier(2, QStringLiteral("Second, Bo"), 1, -1);
    // A null QChar would end up in the text as a NUL character if the column printed it as it is;
    // a blank is expected.
    none.MastersSex = QChar();
    // A race without points shows ten blanks in the points column.
    for (int d = 1; d <= 3; ++d)
        none.XCPoints[d] = 0;
    ASSERT_TRUE(XCStartList(CurrentReportContext(), TheReport(), 1, 3, true, Classic));
    const QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("xc-start-list-interval.txt"), lines);
    EXPECT_FALSE(lines.filter(QStringLiteral("C R O S S   C O U N T R Y   1 0 k m   C L A S S I C")).isEmpty());
    // Sorted by the published start; each row ends with its start to the second.
    const QStringList rows = lines.filter(QStringLiteral(", "));
    // Any line with a comma followed by a space passes the filter, not just competitor rows, hence
    // at least three rather than exactly three.
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(rows.filter(QStringLiteral("First, Ann")).first().endsWith(QStringLiteral("  10:00:00")));
    EXPECT_LT(lines.indexOf(rows.filter(QStringLiteral("First")).first()), lines.indexOf(rows.filter(QStringLiteral("Third")).first()));
    const QString second = rows.filter(QStringLiteral("Second, Bo")).first();
    EXPECT_EQ(second.mid(36, 1), QStringLiteral(" ")) << "no control character in the sex column";
    EXPECT_EQ(second.mid(60, 10), Blanks(10));
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(XCReportsTest, SprintListsShowNoStrayDecimals)
{
    SetUpXC(4);
    for (int i = 1; i <= 4; ++i)
        Finished(Skier(i, QStringLiteral("Sprinter %1, S").arg(i), i - 1), 1, 180000 + 1234 * i);
    const ReportContext context = CurrentReportContext();
    // The start list must ignore this precision and the results must use it, so it is checked
    // before either runs.
    ASSERT_EQ(context.TimePrecision, 100);
    ASSERT_TRUE(XCStartList(context, TheReport(), 1, 4, false, Freestyle));
    ExpectGoldenLines(QStringLiteral("xc-start-list-sprint.txt"), Lines());
    // The start column holds the time of day to the second, whatever the precision.
    for (const QString &row : Lines().filter(QStringLiteral("Sprinter ")))
        EXPECT_FALSE(row.right(10).contains(u'.')) << row.toStdString();
    EXPECT_TRUE(Lines().filter(QStringLiteral("Sprinter 2")).first().endsWith(QStringLiteral("10:00:30")));

    ScriptedOptionWindows windows;
    ASSERT_TRUE(XCResults2(context, TheReport(), 1, 4, true, Freestyle));
    ExpectGoldenLines(QStringLiteral("xc-results2-sprint.txt"), Lines());
    // Hundredths on a sprint: 3:01.23 shows as such.
    EXPECT_TRUE(Lines().filter(QStringLiteral("Sprinter 1")).first().endsWith(QStringLiteral("3:01.23")));
}

TEST_F(XCReportsTest, MassStartIsByBibWithTheCommonStartInTheHeadings)
{
    SetUpXC(2);
    // Bib 12 goes in first and has the earlier start, and as text "12" would also sort before "4".
    // Finding bib 4 in row 1 afterwards shows that the bibs are compared as numbers and that the
    // rows of the half themselves are reordered.
    Skier(12, QStringLiteral("Twelve, T"), 0);
    Skier(4, QStringLiteral("Four, F"), 1);
    ASSERT_TRUE(XCStartList(CurrentReportContext(), TheReport(), 1, 2, true, Classic));
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains(Blanks(75) + QStringLiteral("10:00")));
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("4"));
    for (const QString &row : lines.filter(QStringLiteral(", ")))
        EXPECT_FALSE(row.contains(QStringLiteral("10:00:"))) << row.toStdString();
}

TEST_F(XCReportsTest, StartListPagesHold26ThenFortyTwo)
{
    SetUpXC(1);
    // 70 rows split into 26 + 42 + 2, so the second page is filled and a third one is started.
    for (int i = 1; i <= 70; ++i)
        Skier(i, QStringLiteral("Skier %1, A").arg(i), i - 1);
    ASSERT_TRUE(XCStartList(CurrentReportContext(), TheReport(), 1, 70, false, Classic));
    const QStringList lines = Lines();
    EXPECT_EQ(RowsOnPage(lines, 1, QStringLiteral("Skier ")), 26);
    EXPECT_EQ(RowsOnPage(lines, 2, QStringLiteral("Skier ")), 42);
    EXPECT_EQ(RowsOnPage(lines, 3, QStringLiteral("Skier ")), 2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ BIB  COMPETITOR"))).size(), 3) << "headings on every page";
}

TEST_F(XCReportsTest, GoldenResultsShareRanksAndSeparateStatusBlocks)
{
    ScriptedOptionWindows windows;
    SetUpXC(1);
    // Two equal to the tenth (1:40.04 and 1:40.08), a DNF and a DNS.
    Finished(Skier(1, QStringLiteral("Alpha, A"), 0), 1, 99000);
    // In tenths 100040 and 100080 ms are both 1:40.0, so Bravo and Charlie share rank 2, and Delta
    // takes rank 4 because the tie uses up rank 3.
    Finished(Skier(2, QStringLiteral("Bravo, B"), 1), 1, 100040);
    Finished(Skier(3, QStringLiteral("Charlie, C"), 2), 1, 100080);
    Finished(Skier(4, QStringLiteral("Delta, D"), 3), 1, 101000);
    Stopped(Skier(5, QStringLiteral("Echo, E"), 4), 1, StatusDNF);
    Stopped(Skier(6, QStringLiteral("Foxtrot, F"), 5), 1, StatusDNS);
    ReportOptionsType official;
    official.OfficialResults = true;
    windows.answer = official;
    ASSERT_TRUE(XCResults(CurrentReportContext(), TheReport(), 1, 6, true, false, Classic));
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantOfficials);
    const QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("xc-results-interval.txt"), lines);
    // value(0) gives an empty string when no line matches, so a missing row fails its expectation
    // instead of reading from an empty list.
    const auto row = [&](const char *name) { return lines.filter(QString::fromLatin1(name)).value(0); };
    EXPECT_TRUE(row("Alpha").startsWith(QStringLiteral("  1  ")));
    EXPECT_TRUE(row("Bravo").startsWith(QStringLiteral("  2  ")));
    EXPECT_TRUE(row("Charlie").startsWith(QStringLiteral("  2  ")));
    EXPECT_TRUE(row("Delta").startsWith(QStringLiteral("  4  ")));
    EXPECT_TRUE(row("Echo").startsWith(Blanks(5)));
    EXPECT_TRUE(row("Echo").endsWith(QStringLiteral("DNF")));
    // A blank line before the DNF block and one before the DNS block.
    EXPECT_TRUE(lines[lines.indexOf(row("Echo")) - 1].isEmpty());
    EXPECT_TRUE(lines[lines.indexOf(row("Foxtrot")) - 1].isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("OFFICIAL RESULTS")).isEmpty());
}

TEST_F(XCReportsTest, ResultsPageOneHolds27LinesCountingTheStatusBlankLine)
{
    ScriptedOptionWindows windows;
    SetUpXC(1);
    for (int i = 1; i <= 25; ++i)
        Finished(Skier(i, QStringLiteral("Finisher %1, A").arg(i), i), 1, 100000 + 1000 * i);
    // One DNS row must fall on each side of the page break, and the shared mark "Nostart, " keeps
    // the test independent of which of the two comes first.
    Stopped(Skier(26, QStringLiteral("Nostart, N"), 26), 1, StatusDNS);
    Stopped(Skier(27, QStringLiteral("Nostart, M"), 27), 1, StatusDNS);
    ASSERT_TRUE(XCResults(CurrentReportContext(), TheReport(), 1, 27, false, false, Classic));
    const QStringList lines = Lines();
    // 25 finishers, the blank line and the first DNS fill the 27 lines of page 1.
    EXPECT_EQ(RowsOnPage(lines, 1, QStringLiteral("Finisher ")), 25);
    EXPECT_EQ(RowsOnPage(lines, 1, QStringLiteral("Nostart, ")), 1);
    EXPECT_EQ(RowsOnPage(lines, 2, QStringLiteral("Nostart, ")), 1);
}

TEST_F(XCReportsTest, ARangeBelowTheFirstRowRanksFromOne)
{
    ScriptedOptionWindows windows;
    SetUpXC(1);
    // Bib 3 has 1:43.0 and is third over the four rows, but the range 3 to 4 leaves the two faster
    // ones out, so it becomes the first.
    for (int i = 1; i <= 4; ++i)
        Finished(Skier(i, QStringLiteral("Ranked %1, R").arg(i), i), 1, 100000 + 1000 * i);
    ASSERT_TRUE(XCResults(CurrentReportContext(), TheReport(), 3, 4, false, false, Classic));
    EXPECT_TRUE(Lines().filter(QStringLiteral("Ranked 3")).value(0).startsWith(QStringLiteral("  1  ")));
    EXPECT_TRUE(Lines().filter(QStringLiteral("Ranked 1")).isEmpty());
}

TEST_F(XCReportsTest, ResultsFileListAsksNothingAndLeavesTheChoicesAlone)
{
    ScriptedOptionWindows windows;
    SetUpXC(1);
    Finished(Skier(1, QStringLiteral("Alpha, A"), 0), 1, 100000);
    // The options are set against what the list is expected to print: OfficialResults is false,
    // yet the text must say official, and both values must come through unchanged.
    ReportOptions.OfficialResults = false;
    ReportOptions.IncludePenaltyReport = true;
    const ReportOptionsType before = ReportOptions;
    TheReport().AddLine(QStringLiteral("covering text"));
    ASSERT_TRUE(XCResults(CurrentReportContext(), TheReport(), 1, 1, true, true, Classic));
    EXPECT_TRUE(windows.asked.isEmpty());
    EXPECT_TRUE(ReportOptions == before);
    EXPECT_EQ(Lines().value(0), QStringLiteral("covering text"));
    EXPECT_FALSE(Lines().filter(QStringLiteral("OFFICIAL RESULTS")).isEmpty());
    // The check above would also be met by "UNOFFICIAL RESULTS", which contains the same words, so
    // this line is what tells the two apart.
    EXPECT_TRUE(Lines().filter(QStringLiteral("UNOFFICIAL")).isEmpty());
    // Footer code 8 of official results (7 would be unofficial).
    EXPECT_EQ(Lines().filter(QRegularExpression(QStringLiteral("M8 / 1$"))).size(), 1);
}

TEST_F(XCReportsTest, CancelledOptionsWriteNothing)
{
    ScriptedOptionWindows windows;
    windows.ok = false;
    SetUpXC(3);
    Finished(Skier(1, QStringLiteral("Alpha, A"), 0), 1, 100000);
    // The three reports must ask before they clear or write anything, or this line would not be
    // left standing by itself.
    TheReport().AddLine(QStringLiteral("before"));
    EXPECT_FALSE(XCResults(CurrentReportContext(), TheReport(), 1, 1, false, false, Classic));
    EXPECT_FALSE(XCPursuitResults(CurrentReportContext(), TheReport(), 1, 1, false, Classic));
    EXPECT_FALSE(XCResults2(CurrentReportContext(), TheReport(), 1, 1, false, Classic));
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("before")});
}

TEST_F(XCReportsTest, GoldenPursuitClassicThenFree)
{
    ScriptedOptionWindows windows;
    SetUpXC(3);
    MenHeader().XCClassic = true;
    // The references stay in use while more skiers are added, so the rows must not move in memory.
    CompetitorType &a = Skier(1, QStringLiteral("Leader, L"), 0);
    Finished(a, 1, 1500000);
    // 1500.0 + 1400.5 s and 1530.0 + 1370.5 s both give 2900.5 s, or 48:20.5, so leader and chaser
    // share rank 1.
    Finished(a, 2, 1400500);
    CompetitorType &b = Skier(2, QStringLiteral("Chaser, C"), 1);
    Finished(b, 1, 1530000);
    Finished(b, 2, 1370500); // the same total to the tenth: 48:20.5
    CompetitorType &c = Skier(3, QStringLiteral("Stopped, S"), 2);
    // This first leg, 24:50, is the fastest of the field and stays in the results, with DNF
    // standing where the second leg would be.
    Finished(c, 1, 1490000);
    Stopped(c, 2, StatusDNF);
    CompetitorType &d = Skier(4, QStringLiteral("Absent, A"), 3);
    Stopped(d, 1, StatusDNS);
    Stopped(d, 2, StatusDNS);
    // Second-leg starts: the leader at 10:00:00, the chaser 30 s later.
    b.Time[2].Start += 30LL * 1000000;
    // Time[2] counts in microseconds, so 30 s is 30000000. Start and finish move together, which
    // keeps the leg at 22:50.5.
    b.Time[2].Finish += 30LL * 1000000;

    ASSERT_TRUE(XCPursuit2ndRunStartList(CurrentReportContext(), TheReport(), 1, 4, true, Classic));
    QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("xc-pursuit-second-leg.txt"), lines);
    // The race began in classic style, so the second leg has to be headed as freestyle although
    // Classic is passed in.
    EXPECT_FALSE(lines.filter(QStringLiteral("FREESTYLE START LIST")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Chaser")).value(0).endsWith(QStringLiteral(" 10:00:30")));

    ASSERT_TRUE(XCPursuitResults(CurrentReportContext(), TheReport(), 1, 4, true, Classic));
    lines = Lines();
    ExpectGoldenLines(QStringLiteral("xc-pursuit-results.txt"), lines);
    const QString leader = lines.filter(QStringLiteral("Leader")).value(0);
    const QString chaser = lines.filter(QStringLiteral("Chaser")).value(0);
    const QString stopped = lines.filter(QStringLiteral("Stopped")).value(0);
    EXPECT_TRUE(leader.startsWith(QStringLiteral("1  ")));
    EXPECT_TRUE(chaser.startsWith(QStringLiteral("1  ")));
    // Leg and total times to the second: no decimal point anywhere in a time column.
    EXPECT_TRUE(leader.contains(QStringLiteral("   25:00     23:20    48:20")));
    EXPECT_TRUE(stopped.startsWith(Blanks(3)));
    EXPECT_TRUE(stopped.endsWith(QStringLiteral("24:50     DNF")));
    EXPECT_TRUE(lines.filter(QStringLiteral("Absent")).value(0).endsWith(QStringLiteral("DNS")));
}

TEST_F(XCReportsTest, ResultsByClassRankEachClassFromOne)
{
    SetUpXC(1);
    for (int i = 1; i <= 6; ++i)
        Finished(Skier(i, QStringLiteral("Classy %1, C").arg(i), i), 1, 100000 + 1000 * i);
    for (const bool newPages : {false, true}) {
        SCOPED_TRACE(newPages);
        // The answer has to be in place before the call, since the report asks within it.
        prompts.answer(newPages ? PromptButton::Yes : PromptButton::No);
        XCResultsByClass(CurrentReportContext(), TheReport(), 1, 6, true);
        const QStringList lines = Lines();
        if (!newPages)
            ExpectGoldenLines(QStringLiteral("xc-results-by-class.txt"), lines);
        // Bibs 1, 3, 5 are U18, 2, 4, 6 U20: the first of each class has rank 1.
        EXPECT_TRUE(lines.filter(QStringLiteral("Classy 1,")).value(0).startsWith(QStringLiteral("  1  ")));
        EXPECT_TRUE(lines.filter(QStringLiteral("Classy 2,")).value(0).startsWith(QStringLiteral("  1  ")));
        EXPECT_TRUE(lines.filter(QStringLiteral("Classy 6,")).value(0).startsWith(QStringLiteral("  3  ")));
        const int markers = int(std::count_if(lines.begin(), lines.end(), [](const QString &l) { return IsPageMarker(l); }));
        // One marker ends the report when both classes share a page, two when each has its own.
        // The second pass finds 2 and not 3, so the report starts empty on each call.
        EXPECT_EQ(markers, newPages ? 2 : 1);
    }
    EXPECT_EQ(prompts.texts.count(QStringLiteral("Start each class on a new page")), 2);
}

TEST_F(XCReportsTest, IntervalResultsPrintToPdf)
{
    ScriptedOptionWindows windows;
    SetUpXC(1);
    Finished(Skier(1, QStringLiteral("Alpha, A"), 0), 1, 100000);
    Finished(Skier(2, QStringLiteral("Bravo, B"), 1), 1, 101000);
    ASSERT_TRUE(XCResults(CurrentReportContext(), TheReport(), 1, 2, false, false, Classic));
    // The skip comes after the report has run, so that part is tested even without pdftotext.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xc.pdf"));
    ASSERT_TRUE(WriteBytes(path, ReportPdf(LayOutPrintedPages(Lines(), false), {}, {})));
    // simplified() folds runs of blanks into one on both sides, because text taken out of a PDF
    // need not keep the exact column spacing.
    const QString text = PdfText(path).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("HD - Height Difference 65 M")));
    EXPECT_TRUE(text.contains(Lines().filter(QStringLiteral("Bravo")).value(0).simplified()));
}

} // namespace
