/*
 * Checks the way from report lines to paper. LayOutPrintedPages cuts the lines into numbered pages
 * at the page markers and applies the indent; PrintReportPages then hands those pages one by one
 * to a sink, and ReportPdf draws them into a PDF. A recording sink takes the place of a printer,
 * and the PDFs are read back with the poppler tools, without which those two tests are skipped.
 */
#include "reports/rules/ReportPages.h"
#include "reports/ReportTestSupport.h"

#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

const QString Top = QString();
const QString Eight = QStringLiteral("        ");

// The empty lines expected at the top of each page, except on seed cards. The list constructor
// used here repeats its second argument PrintTopMarginLines times.
QStringList Margin()
{
    return QStringList(PrintTopMarginLines, QString());
}

struct LayoutCase {
    const char *name;
    QStringList lines;
    bool seedCards;
    QList<QStringList> pages; // the printed lines of each page
};

} // namespace

TEST(PrintLayout, PagesFromMarkersIndentsAndSeedCards)
{
    const QString m = PageMarker;
    // In the expected pages + binds tighter than <<, so each << appends one whole line with its
    // indent. A page marker closes a page only if lines came before it, and an indent marker
    // counts as such a line though it prints nothing: "$LeftOff" between two page markers gives a
    // page of margin alone. On seed cards the page marker still separates pages, but "$LeftOff" is
    // ordinary text.
    const QList<LayoutCase> cases = {
        {"empty report prints nothing", {}, false, {}},
        {"no marker is one page", {"a", "b"}, false, {Margin() << Eight + "a" << Eight + "b"}},
        {"marker at the end adds no empty page", {"a", m}, false, {Margin() << Eight + "a"}},
        {"marker after marker adds no empty page", {"a", m, m, "b", m}, false,
         {Margin() << Eight + "a", Margin() << Eight + "b"}},
        {"indent markers switch the indent and are not printed", {"$LeftOff", "wide", "$LeftOn", "usual"}, false,
         {Margin() << "  wide" << Eight + "usual"}},
        {"narrow indent goes on over the page marker", {"$LeftOff", "a", m, "b"}, false,
         {Margin() << "  a", Margin() << "  b"}},
        {"an indent marker alone makes a page of its own", {"a", m, "$LeftOff", m}, false,
         {Margin() << Eight + "a", Margin()}},
        {"seed cards: one blank, no margin, markers printed", {"card", "$LeftOff", m, "next"}, true,
         {{" card", " $LeftOff"}, {" next"}}},
    };
    for (const LayoutCase &c : cases) {
        const QList<PrintedPageType> pages = LayOutPrintedPages(c.lines, c.seedCards);
        // The sizes must agree before the loop, because it indexes c.pages by the position in
        // pages. A mismatch ends the whole test, so later cases do not run.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.name;
        for (int i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].Number, i + 1) << c.name;
            EXPECT_EQ(pages[i].Lines, c.pages[i]) << c.name << ", page " << i + 1;
        }
    }
}

TEST(PrintLayout, EveryPrintRunStartsWithTheUsualIndent)
{
    // A report that ends in the narrow indent must not hand it to the next one.
    LayOutPrintedPages({QStringLiteral("$LeftOff"), QStringLiteral("wide")}, false);
    // The result of the first layout is dropped on purpose; it matters just for the indent it
    // ended in. The check looks at the last line because the margin lines come first.
    const QList<PrintedPageType> next = LayOutPrintedPages({QStringLiteral("usual")}, false);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].Lines.last(), Eight + QStringLiteral("usual"));
}

namespace {

// Keeps the title and lines of each job it accepts. Pages are numbered from 1, so the default
// failAt of 0 matches no page and every job succeeds. A refused page is left out of both lists,
// which therefore stay in step.
class RecordingSink : public ReportPageSink {
public:
    int failAt = 0;
    QStringList titles;
    QList<QStringList> pages;
    bool PrintJob(const QString &title, const PrintedPageType &page) override
    {
        if (page.Number == failAt)
            return false;
        titles << title;
        pages << page.Lines;
        return true;
    }
};

// Ends with a page marker as well, which adds no empty page, so the layout gives exactly four.
QStringList FourPages()
{
    QStringList lines;
    for (int page = 1; page <= 4; ++page)
        lines << QStringLiteral("page %1").arg(page) << PageMarker;
    return lines;
}

} // namespace

TEST(PrintRun, OneJobPerPageTitledByItsNumberWithinTheRange)
{
    RecordingSink sink;
    // The false turns off printing all pages and makes the range 2 to 3 count. PagesCounted still
    // covers the whole report, 4, while Printed lists just the pages that went to the sink.
    const PrintRunType run = PrintReportPages(LayOutPrintedPages(FourPages(), false), {false, 2, 3}, sink);
    EXPECT_EQ(run.PagesCounted, 4);
    EXPECT_EQ(run.Printed, (QList<int>{2, 3}));
    EXPECT_EQ(sink.titles, (QStringList{QStringLiteral("Alpine/Snowboard/Cross Country Page 2"),
                                        QStringLiteral("Alpine/Snowboard/Cross Country Page 3")}));
    EXPECT_EQ(sink.pages[0].last(), Eight + QStringLiteral("page 2"));

    RecordingSink all;
    // A default range prints every page.
    EXPECT_EQ(PrintReportPages(LayOutPrintedPages(FourPages(), false), {}, all).Printed, (QList<int>{1, 2, 3, 4}));
}

TEST(PrintRun, StopsAtTheFirstJobThatFails)
{
    RecordingSink sink;
    sink.failAt = 2;
    // The sink refuses page 2 alone and would accept 3 and 4, so a Printed list of just page 1
    // shows that the run ended at the failure and did not skip over it.
    const PrintRunType run = PrintReportPages(LayOutPrintedPages(FourPages(), false), {}, sink);
    EXPECT_EQ(run.Printed, (QList<int>{1}));
    EXPECT_EQ(run.FailedPage, 2);
}

TEST(PrintFont, FixedPitchAtTheSizeOfEachUse)
{
    const QFont print = ReportPrintFont({});
    EXPECT_EQ(print.pointSizeF(), 10);
    EXPECT_FALSE(print.bold());
    // QFontInfo describes the font the system really picked, while QFont holds the request. A
    // machine without a fixed-pitch font fails here, and the message names the family it chose;
    // report columns line up only in fixed pitch.
    EXPECT_TRUE(QFontInfo(print).fixedPitch()) << QFontInfo(print).family().toStdString();
    EXPECT_EQ(ReportPreviewFont().pointSizeF(), 8);
    // With the seed card flag set the font is bold and its size follows the card stock: 16 point
    // for Avery5161, 22 for BigWide.
    const QFont cards = ReportPrintFont({true, SeedCardStock::Avery5161});
    EXPECT_EQ(cards.pointSizeF(), 16);
    EXPECT_TRUE(cards.bold());
    EXPECT_EQ(ReportPrintFont({true, SeedCardStock::BigWide}).pointSizeF(), 22);
}

TEST(ReportPdf, PagesReadBackWithTheirLinesAndColumns)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    QStringList lines;
    lines << QStringLiteral("RESULTS") << QStringLiteral("  1  ALPHA, Anna          USA   1:02.34") << PageMarker;
    // A 91-column layout prints with the narrow indent and must not lose its right end.
    lines << LeftOffMarker << QStringLiteral("WIDE") + QString(80, QLatin1Char('.')) + QStringLiteral("RIGHTEND") << LeftOnMarker
          << QStringLiteral("page two");
    const QByteArray pdf = ReportPdf(LayOutPrintedPages(lines, false), {}, {});
    ASSERT_FALSE(pdf.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(test::WriteBytes(path, pdf));
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("2"));
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. That is why the size is checked as at least 2.
    const QStringList pages = test::PdfText(path).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1  ALPHA, Anna          USA   1:02.34"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("RIGHTEND"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("page two")));
    // The indent markers steer the layout and must not show up as text.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("$Left")));
}

TEST(ReportPdf, APageTooLongForTheSheetIsDrawnSmallerOnOneSheet)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    // 130 lines are about twice what a sheet holds at 10 point; the next page follows on its own sheet.
    QStringList lines;
    for (int n = 1; n <= 130; ++n)
        lines << QStringLiteral("LINE %1").arg(n, 3, 10, QLatin1Char('0'));
    lines << PageMarker << QStringLiteral("NEXT PAGE");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(test::WriteBytes(path, ReportPdf(LayOutPrintedPages(lines, false), {}, {})));
    // Two sheets for two report pages: the 130 lines are not carried over to a sheet of their own.
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("2"));
    // The final "-" makes pdftotext write to standard output, which is what gets split into
    // sheets.
    const QStringList sheets = test::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                                   .split(QLatin1Char('\f'));
    ASSERT_GE(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("LINE 001")));
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("LINE 130"))) << "the last line of the page stays on its sheet";
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("NEXT PAGE")));
}
