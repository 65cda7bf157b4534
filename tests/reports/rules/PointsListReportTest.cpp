/*
 * Checks the points list in its text and graphic forms. Each test builds a race, runs PointsList
 * over a range of rows and compares the report or graphic table with golden files and chosen
 * lines. Scripted windows stand in for the option window, recording what was asked and supplying
 * the answer. The graphic test goes further: it lays the table out in pages, writes a PDF and
 * reads its text back.
 */
#include "reports/rules/PointsListReport.h"

#include "core/base/ErrorTrace.h"
#include "reports/GraphicReportTestSupport.h"
#include "reports/ReportContextSupport.h"
#include "reports/SecretaryRaces.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class PointsListReportTest : public ResultsReportTest {
protected:
    void TearDown() override
    {
        // Done here because TearDown also runs after a failed ASSERT or a skip, both of which
        // leave the graphic test early.
        ResetGraphicReport();
        ResultsReportTest::TearDown();
    }
    static int competitorLines(const QStringList &page)
    {
        // A competitor is recognised by the start of his number: E64 on a national list, 653 on a
        // FIS list. The blank before 653 keeps those digits from matching inside another number.
        int n = 0;
        for (const QString &line : page)
            if (line.contains(QStringLiteral("E64")) || line.contains(QStringLiteral(" 653")))
                ++n;
        return n;
    }
    ScriptedOptionWindows windows;
};

} // namespace

TEST_F(PointsListReportTest, ANationalListOfFortyFiveHoldsThirtySevenOnPageOneWithTheClubChosen)
{
    BuildSecretaryRace(45);
    ReportOptionsType club;
    club.ClubYearOnResults = true;
    // The answer must be in place before PointsList runs, since the window is asked during that
    // call.
    windows.answer = club;
    ASSERT_TRUE(PointsList(CurrentReportContext(), TheReport(), 1, 45, false));
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantClub);
    EXPECT_FALSE(windows.asked[0].WantOfficials);
    const QStringList lines = TheReport().Lines();
    ExpectGoldenLines(QStringLiteral("secretary/points-list-national.txt"), lines);
    const QList<QStringList> pages = PagesOf(lines);
    // 37 + 8 = 45 rows. The second page is filled up with blank lines, so both pages have the same
    // length although it holds far fewer racers.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(competitorLines(pages[0]), 37);
    EXPECT_EQ(competitorLines(pages[1]), 8);
    EXPECT_EQ(pages[0].size(), pages[1].size());
    // Year of birth 2005 and none.
    EXPECT_EQ(CountContaining(lines, QStringLiteral("Brandt, Leo                 U19AVSC/05   15.67")), 0);
    EXPECT_EQ(CountContaining(lines, QStringLiteral("Brandt, Leo                 U19SVSEF/05   15.67")), 1);
    EXPECT_EQ(CountContaining(lines, QStringLiteral("Jensen, Tor                 U19       ")), 1);
}

TEST_F(PointsListReportTest, AFISListAsksNothingAndPrintsFISNumbersAndPoints)
{
    BuildSecretaryRace(45, QLatin1Char('F'));
    ASSERT_TRUE(PointsList(CurrentReportContext(), TheReport(), 1, 45, true));
    EXPECT_TRUE(windows.asked.isEmpty());
    const QStringList lines = TheReport().Lines();
    ExpectGoldenLines(QStringLiteral("secretary/points-list-fis.txt"), lines);
    // Sorted by seed points: the best FIS points first, no points last.
    EXPECT_EQ(CurrentHalf().Comp[1].Name, QStringLiteral("Anders, Kai"));
    EXPECT_EQ(CurrentHalf().Comp[45].Bib, QStringLiteral("120"));
    EXPECT_EQ(CountContaining(lines, QStringLiteral("     6530001   Anders, Kai                  USA     17.34")), 1);
}

TEST_F(PointsListReportTest, CancellingTheOptionsWritesNothing)
{
    BuildSecretaryRace(5);
    windows.ok = false;
    EXPECT_FALSE(PointsList(CurrentReportContext(), TheReport(), 1, 5, false));
    EXPECT_TRUE(TheReport().IsEmpty());
}

TEST_F(PointsListReportTest, AnEmptyRangePrintsTheHeadingsThirtySevenBlankLinesTwoMoreAndTheFooter)
{
    BuildSecretaryRace(5);
    // First row 3 and last row 2 make an empty range, which is a valid list and not an error.
    ASSERT_TRUE(PointsList(CurrentReportContext(), TheReport(), 3, 2, false));
    const QStringList lines = TheReport().Lines();
    const int headings = lines.indexOf(QStringLiteral("            NO        SURNAME+NAME                CLS  NAT/YR  POINTS"));
    // indexOf gives -1 when the heading is missing, and the positions below would then point at
    // unrelated lines.
    ASSERT_GE(headings, 0);
    // The headings' own blank line, 37 for the rows, two more, then the footer (its blank line first).
    for (int i = headings + 1; i <= headings + 1 + 37 + 2 + 1; ++i)
        EXPECT_TRUE(lines[i].isEmpty()) << i;
    // 1 + 37 + 2 + 1 = 41 blank lines follow the headings, so the footer text is the 42nd line
    // after them.
    EXPECT_TRUE(lines[headings + 42].endsWith(FooterEnd(0, 1))) << lines[headings + 42].toStdString();
    EXPECT_EQ(PagesOf(lines).size(), 1);
}

TEST_F(PointsListReportTest, TheGraphicListFillsSixColumnsAndReadsBackFromItsPdf)
{
    BuildSecretaryRace(45);
    GraphicReportMode = true;
    ASSERT_TRUE(PointsList(CurrentReportContext(), TheReport(), 1, 45, false));
    EXPECT_TRUE(windows.asked.isEmpty()) << "the graphic list asks nothing";
    EXPECT_EQ(TheReport().GraphicsReportType, QStringLiteral("POINTS LIST"));
    ASSERT_EQ(GraphicReportData.NumLines, 45);
    // Lines count from 1, so this is the tenth racer, whose number ends in 10. His empty year cell
    // shows that a missing value leaves its column blank instead of moving the others.
    const ReportLineType &row = GraphicReportData.Lines[10];
    EXPECT_EQ(row.Cells[1], QStringLiteral("E6400010"));
    EXPECT_EQ(row.Cells[2], QStringLiteral("Jensen, Tor"));
    EXPECT_EQ(row.Cells[3], QString()) << "no year of birth";
    EXPECT_EQ(row.Cells[6], QStringLiteral("31.98"));
    EXPECT_EQ(GraphicReportData.Lines[19].Cells[6], QString()) << "no points";
    EXPECT_EQ(GraphicReportStyles[1].NumItems, 6);
    // All 45 rows must fit in the table; any row left out would be counted here.
    EXPECT_EQ(GraphicReportData.LinesLeftOut, 0);
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), false);
    QStringList pages;
    for (int p = 1; p <= prepared.PageCount(); ++p)
        pages << QStringLiteral("==== page %1").arg(p) << prepared.PageTexts(p);
    ExpectGoldenLines(QStringLiteral("secretary/points-list-graphic.txt"), pages);
    // The skip stands after the table and page checks, so these still run where the tool is
    // missing; only reading the PDF back depends on it.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.pdf"));
    QString error;
    ASSERT_TRUE(WriteGraphicReportPdf(path, prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Points List")), &error))
        << error.toStdString();
    const QString text = PdfPages(path).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("POINTS LIST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("USSA Points")));
    // Racer 45 is looked for so that the PDF is known to hold more than its heading.
    EXPECT_TRUE(text.contains(QStringLiteral("Racer 045, Anna")));
}
