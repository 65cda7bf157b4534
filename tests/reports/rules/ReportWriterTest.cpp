/*
 * Checks how report lines are collected and broken into pages. TReportWriter gathers lines and
 * markers; TReportPaginator counts lines against a limit and calls its EndPage and StartPage hooks
 * at each break, and the hooks write footers, page markers and headings into the same writer. A
 * caller writes the first headings itself, calls Begin with the lines they take, calls NextRow
 * before each row, and ends with Finish. The last test compares a whole sample report with a
 * golden file.
 */
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportTestSupport.h"
#include "support/RaceSamples.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pistora;

TEST(ReportWriter, MarkersAreTheExactLines)
{
    EXPECT_EQ(PageMarker.size(), 80);
    EXPECT_EQ(PageMarker, QStringLiteral("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ NEW PAGE ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"));
    EXPECT_EQ(LeftOffMarker, QStringLiteral("$LeftOff"));
    EXPECT_EQ(LeftOnMarker, QStringLiteral("$LeftOn"));
    EXPECT_TRUE(IsPageMarker(PageMarker));
    // The match is exact: one trailing blank turns the marker into an ordinary line.
    EXPECT_FALSE(IsPageMarker(PageMarker + QLatin1Char(' ')));
}

TEST(ReportWriter, CollectsLinesOnlyWhileCreateReptIsSet)
{
    TReportWriter report;
    report.AddLine(QStringLiteral("first"));
    // While this is false, lines and blank lines are dropped and not held back for later, so
    // neither "lost" nor the three blanks appear once it is true again.
    report.CreateRept = false; // the penalty computed without its report
    report.AddLine(QStringLiteral("lost"));
    report.AddBlankLines(3);
    report.CreateRept = true;
    report.AddBlankLines(2);
    report.AddBlankLines(0);
    // Zero and negative counts add nothing, so the list holds just the two blank lines asked for
    // before.
    report.AddBlankLines(-4);
    report.AddIndentMarker(true);
    report.AddIndentMarker(false);
    report.AddPageMarker();
    EXPECT_EQ(report.Lines(), (QStringList{QStringLiteral("first"), QString(), QString(), LeftOffMarker, LeftOnMarker, PageMarker}));
    report.Clear();
    EXPECT_TRUE(report.IsEmpty());
}

namespace {

// A list of `rows` rows on pages of `limit` lines; the footer line names its page.
QStringList Paginated(int rows, int limit, int firstCounter, int counterAfterHeadings = 0)
{
    TReportWriter report;
    TReportPaginator pages(report, {.Limit = limit, .FooterCode = 7, .CounterAfterHeadings = counterAfterHeadings});
    pages.EndPage = [](TReportPaginator &p) {
        p.Writer().AddLine(QStringLiteral("footer %1 page %2").arg(p.FooterCode()).arg(p.Page()));
        p.Writer().AddPageMarker();
    };
    // Runs for page 2 onwards. The headings of page 1 are written directly below, before Begin, so
    // the hook must not be expected to produce them.
    pages.StartPage = [](TReportPaginator &p) { p.Writer().AddLine(QStringLiteral("headings page %1").arg(p.Page())); };
    report.AddLine(QStringLiteral("headings page 1"));
    pages.Begin(firstCounter);
    for (int i = 1; i <= rows; ++i) {
        // Has to come before the row is added: when the page is full this call writes the footer,
        // the marker and the new headings, and the row must follow them.
        pages.NextRow();
        report.AddLine(QStringLiteral("row %1").arg(i));
    }
    pages.Finish();
    return report.Lines();
}

// The rows of each page, in order.
QList<int> RowsPerPage(const QStringList &lines)
{
    // Starts with one count for the page before the first marker; each marker then opens another.
    QList<int> counts{0};
    for (const QString &line : lines) {
        if (IsPageMarker(line))
            counts << 0;
        else if (line.startsWith(QStringLiteral("row ")))
            ++counts.last();
    }
    counts.removeLast(); // after the last marker
    return counts;
}

} // namespace

TEST(ReportPaginator, FirstPageHoldsWhatItsHeadingsLeaveAndEveryPageIsPaddedToTheLimit)
{
    // Headings counting 3 lines on a limit of 40: 37 rows on page 1, 40 on the next.
    const QStringList lines = Paginated(100, 40, 3);
    EXPECT_EQ(RowsPerPage(lines), (QList<int>{37, 40, 23}));
    EXPECT_EQ(lines.count(QStringLiteral("footer 7 page 3")), 1);
    EXPECT_EQ(lines.count(PageMarker), 3);
    // Each page from headings to footer is equally long: the last is padded with blank lines.
    QList<int> pageLengths{0};
    for (const QString &line : lines) {
        if (IsPageMarker(line))
            pageLengths << 0;
        else
            ++pageLengths.last();
    }
    pageLengths.removeLast();
    // Heading, rows and footer: 1 + 37 + 1 = 39, then 1 + 40 + 1 = 42. The last page has 23 rows
    // and 17 blank lines and so reaches 42 as well.
    EXPECT_EQ(pageLengths, (QList<int>{39, 42, 42}));
}

TEST(ReportPaginator, NoRowsStillMakesOnePaddedPage)
{
    const QStringList lines = Paginated(0, 40, 3);
    // One heading, 37 blank lines up to the limit, then the footer and the page marker.
    EXPECT_EQ(lines.size(), 1 + 37 + 2);
    EXPECT_EQ(lines.count(QString()), 37);
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("footer 7 page 1"));
}

TEST(ReportPaginator, RowOfSeveralLinesMovesWholeToTheNextPage)
{
    TReportWriter report;
    // StartPage stays unset here, so page breaks must work without that hook.
    TReportPaginator pages(report, {.Limit = 10, .CounterAfterHeadings = 2});
    int breaks = 0;
    pages.EndPage = [&](TReportPaginator &p) {
        ++breaks;
        p.Writer().AddPageMarker();
    };
    pages.Begin(6);
    EXPECT_FALSE(pages.NextRow(4)); // 10: still fits
    EXPECT_TRUE(pages.NextRow(3));  // 13: the row opens page 2
    EXPECT_EQ(pages.Page(), 2);
    EXPECT_EQ(pages.Counter(), 5); // its headings' 2 and the row's 3
    // Asks whether a block fits below the current line: 5 + 5 = 10 just reaches the limit and
    // stays, while 5 + 6 = 11 goes over and starts page 3.
    EXPECT_FALSE(pages.KeepTogether(5));
    EXPECT_TRUE(pages.KeepTogether(6));
    EXPECT_EQ(pages.Page(), 3);
    EXPECT_EQ(breaks, 2);
}

TEST(ReportPaginator, FailingHookIsTracedAndTheReportGoesOn)
{
    // The trace is global, and the check at the end looks at how it begins, so anything left by an
    // earlier test has to go first.
    ClearErrorTrace();
    SetErrorTraceOn(true);
    TReportWriter report;
    TReportPaginator pages(report, {.Limit = 2});
    pages.EndPage = [](TReportPaginator &) { throw std::runtime_error("footer"); };
    pages.Begin(0);
    for (int i = 0; i < 5; ++i) {
        pages.NextRow();
        report.AddLine(QStringLiteral("row"));
    }
    pages.Finish();
    EXPECT_EQ(report.Lines().count(QStringLiteral("row")), 5);
    // With two rows to a page, five rows need three pages. The page number moves on although the
    // hook threw at each break, and no row is lost.
    EXPECT_EQ(pages.Page(), 3);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Print 202 ")));
}

TEST(SampleReport, LinesMatchTheGoldenFile)
{
    test::FillSampleHalf(Race.Sex[1], 1, 45, 0);
    Race.CurrentSex = 1;
    TReportWriter report;
    test::WriteSampleReport(report, 1, 45);
    test::ExpectGoldenLines(QStringLiteral("sample-report.txt"), report.Lines());
}
