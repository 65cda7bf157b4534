// The form of a report is its context's: GraphicReportMode, the flag the graphic report command
// sets beside it, decides nothing for the start lists, the results and the penalty report.

#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/RunResults.h"
#include "reports/rules/StartLists.h"
#include "reports/GraphicReportTestSupport.h"
#include "reports/ResultsRaces.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Gives the tests one race with enough rows for all five reports. The graphic report's data lives
// outside the fixture, so it is reset on both sides of a test and nothing leaks into the next one.
class ReportContextForm : public ResultsReportTest {
protected:
    void SetUp() override
    {
        ResultsReportTest::SetUp();
        ResetGraphicReport();
        // A national two-run GS with twelve finishers of both runs: every report has rows.
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("CONTEXT CUP");
        for (int i = 1; i <= 12; ++i) {
            // The gaps grow with the number, so no two racers tie: racer 1 is 150 behind in run 1
            // and 120 in run 2, racer 12 is 1800 and 1440 behind.
            CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Racer %1, A").arg(i), 1000 + 100 * i);
            Behind(c, 1, 150 * i);
            Behind(c, 2, 120 * i);
        }
    }
    void TearDown() override
    {
        ResetGraphicReport();
        ResultsReportTest::TearDown();
    }
};

// A lambda without captures converts to this plain function pointer, so the table can be constant
// and a report is made when a test calls it, after the resets.
struct FormCase {
    const char *report;
    bool (*make)(const ReportContext &context);
};

// Both tests walk this table, so a report added here is checked with either kind of context. Race
// and training results come from one function and differ in the second of its three flags.
const FormCase Reports[] = {
    {"first-run start list",
     [](const ReportContext &c) { return FirstRunStartList(c, TheReport(), 1, 12, false, false); }},
    {"run 2 results", [](const ReportContext &c) { return RunResults(c, TheReport(), 2, 1, 12, true); }},
    {"race results", [](const ReportContext &c) { return RaceResults(c, TheReport(), 1, 12, true, false, false); }},
    {"training results", [](const ReportContext &c) { return RaceResults(c, TheReport(), 1, 12, true, true, false); }},
    {"penalty report", [](const ReportContext &c) { return PenaltyReport(c, TheReport(), false, 1, 12); }},
};

} // namespace

TEST_F(ReportContextForm, AGraphicContextFillsTheGraphicReportWithTheFlagOff)
{
    ScriptedOptionWindows windows;
    for (const FormCase &c : Reports) {
        SCOPED_TRACE(c.report);
        // Both stores are shared by the reports of the loop; without the resets a report could
        // pass on the rows or lines of the one before it.
        ResetGraphicReport();
        ResetReport();
        ASSERT_TRUE(c.make(ReportContextOf(CurrentHeader(), true)));
        EXPECT_FALSE(GraphicReportMode);
        EXPECT_GT(GraphicReportData.NumLines, 0);
        // The shared blocks filled the bands' fields instead of writing their lines (the graphic
        // penalty report still writes its calculation as text beside the table).
        EXPECT_EQ(GraphicReport().Layout.Object(QStringLiteral("RaceNameEdit")).Text, MenHeader().RaceName);
        EXPECT_EQ(GraphicReport().Layout.Object(QStringLiteral("FR")).Text, QStringLiteral("Forerunners"));
        const QStringList lines = TheReport().Lines();
        // The name may stand padded inside a line, so it is sought in the joined text, while the
        // page marker is compared with whole lines.
        EXPECT_FALSE(lines.join(u'\n').contains(MenHeader().RaceName));
        EXPECT_FALSE(lines.contains(PageMarker));
    }
    EXPECT_TRUE(windows.asked.isEmpty()) << "the graphic options window has asked already";
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(ReportContextForm, ATextContextWritesTextLinesWithTheFlagOn)
{
    ScriptedOptionWindows windows;
    for (const FormCase &c : Reports) {
        SCOPED_TRACE(c.report);
        ResetGraphicReport();
        ResetReport();
        // The flag contradicts the text context while the report is made and is lowered again
        // before the results are read.
        GraphicReportMode = true;
        ASSERT_TRUE(c.make(ReportContextOf(CurrentHeader())));
        GraphicReportMode = false;
        EXPECT_EQ(GraphicReportData.NumLines, 0);
        EXPECT_TRUE(GraphicReport().Layout.Object(QStringLiteral("RaceNameEdit")).Text.isEmpty());
        const QStringList lines = TheReport().Lines();
        // An empty report would also pass the two checks above, so the test first makes sure that
        // lines were written.
        ASSERT_GT(lines.size(), 10);
        EXPECT_TRUE(lines.join(u'\n').contains(MenHeader().RaceName));
        EXPECT_TRUE(lines.contains(PageMarker)) << "the text page footer ends the page";
    }
    EXPECT_EQ(ErrorTrace(), QString());
}
