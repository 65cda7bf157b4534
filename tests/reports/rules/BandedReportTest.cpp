/*
 * Checks how a banded report is laid out on pages: row counts, repeated headers and footers, where
 * the summary goes, rows kept together, and pictures. A report is either a small one built here,
 * with heights that are easy to add up, or the graphic results template. Preparing it with a data
 * source gives pages of placed objects, which the tests look up by name to compare their number,
 * text and position. The GraphicReportTest cases change one shared report, so they set the bands
 * and the results table before they prepare it.
 */
#include "reports/rules/BandedReport.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/GraphicReportTestSupport.h"

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

namespace {

// The objects of a name on a prepared page.
QList<PlacedObjectType> named(const PreparedReportType &report, int page, const QString &name)
{
    // Pages count from 1 and the number must lie within the prepared pages, which is why most
    // tests assert the page count before they call this.
    QList<PlacedObjectType> found;
    for (const PlacedObjectType &o : report.Pages[page - 1].Objects)
        if (o.Name == name)
            found << o;
    return found;
}

int rowsOn(const PreparedReportType &report, int page)
{
    // Each data row places one MemoBG object, so their number is the number of rows.
    return int(named(report, page, QStringLiteral("MemoBG")).size());
}

ReportBandType bandOf(const QString &name, ReportBandKind kind, double height)
{
    ReportBandType band;
    band.Name = name;
    band.Kind = kind;
    band.Height = height;
    return band;
}

// A small report of our own: header, data rows, summary, footer.
TBandedReport smallReport(double rowHeight, double summaryHeight)
{
    // Header and footer take 150 units, which leaves 896.93 of an A4 page for rows and summary.
    // Only the cell and the page number evaluate their brackets; the title has them as plain text
    // on purpose.
    TBandedReport r;
    r.Page.Size = QPageSize::A4;
    ReportBandType header = bandOf(QStringLiteral("Head"), ReportBandKind::PageHeader, 100);
    ReportObjectType title;
    title.Name = QStringLiteral("Title");
    title.Width = 300;
    title.Height = 20;
    title.Text = QStringLiteral("Rows [not a variable]");
    header.Objects << title;
    ReportBandType data = bandOf(QStringLiteral("Data"), ReportBandKind::MasterData, rowHeight);
    ReportObjectType cell;
    cell.Name = QStringLiteral("Cell");
    cell.Width = 300;
    cell.Height = rowHeight;
    cell.Text = QStringLiteral("row [n]");
    cell.Expressions = true;
    data.Objects << cell;
    ReportBandType summary = bandOf(QStringLiteral("Sum"), ReportBandKind::ReportSummary, summaryHeight);
    ReportObjectType total;
    total.Name = QStringLiteral("Total");
    total.Width = 300;
    total.Height = 10;
    total.Text = QStringLiteral("end");
    summary.Objects << total;
    ReportBandType footer = bandOf(QStringLiteral("Foot"), ReportBandKind::PageFooter, 50);
    ReportObjectType page;
    page.Name = QStringLiteral("PageNo");
    page.Width = 300;
    page.Height = 10;
    page.Text = QStringLiteral("Page [Page#] of [TotalPages#]");
    page.Expressions = true;
    footer.Objects << page;
    r.AddBand(header);
    r.AddBand(data);
    r.AddBand(summary);
    r.AddBand(footer);
    return r;
}

ReportDataSourceType numbered(int rows)
{
    // Rows count from 0 here while the text counts from 1, so row 44 prints as "row 45". An
    // unknown name gives an empty string.
    ReportDataSourceType data;
    data.RowCount = rows;
    data.Value = [](const QString &name, int row) { return name == QStringLiteral("n") ? QString::number(row + 1) : QString(); };
    return data;
}

} // namespace

TEST(BandedReport, PageGeometryIsA4InReportUnits)
{
    const TBandedReport report = MakeGraphicReportTemplate();
    // The unit is 1/96 inch: 210 mm are 793.70 and 297 mm are 1122.52. A margin of 10 mm, or 37.80
    // units, on each side leaves 718.11 by 1046.93.
    EXPECT_NEAR(report.Page.PageWidth(), 793.70, 0.01);
    EXPECT_NEAR(report.Page.ContentWidth(), 718.11, 0.01);
    EXPECT_NEAR(report.Page.ContentHeight(), 1046.93, 0.01);
}

TEST(BandedReport, RowsFillPagesBetweenHeaderAndFooter)
{
    // Content 1046.93, header 100, footer 50: 896.93 / 20 = 44 rows a page.
    const TBandedReport report = smallReport(20, 30);
    EXPECT_EQ(RowsPerPage(report, 1), 44);
    const PreparedReportType prepared = PrepareReport(report, numbered(100));
    ASSERT_EQ(prepared.PageCount(), 3);
    EXPECT_EQ(named(prepared, 1, QStringLiteral("Cell")).size(), 44);
    EXPECT_EQ(named(prepared, 2, QStringLiteral("Cell")).size(), 44);
    // 100 rows less two full pages of 44 leave 12.
    EXPECT_EQ(named(prepared, 3, QStringLiteral("Cell")).size(), 12);
    EXPECT_EQ(named(prepared, 2, QStringLiteral("Cell")).first().Text, QStringLiteral("row 45"));
    EXPECT_EQ(named(prepared, 2, QStringLiteral("Cell")).first().Top, 100);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(named(prepared, page, QStringLiteral("Title")).size(), 1);
        const QList<PlacedObjectType> footer = named(prepared, page, QStringLiteral("PageNo"));
        ASSERT_EQ(footer.size(), 1);
        // The first page already names the total of 3, so the layout must be complete before the
        // footer texts are settled.
        EXPECT_EQ(footer.first().Text, QStringLiteral("Page %1 of 3").arg(page));
        // The footer stays at the bottom of the page even on page 3, where the 12 rows end far
        // above it.
        EXPECT_NEAR(footer.first().Top, 1046.93 - 50, 0.01);
    }
}

TEST(BandedReport, OnlyExpressionMemosTakeValues)
{
    const PreparedReportType prepared = PrepareReport(smallReport(20, 30), numbered(1));
    EXPECT_EQ(named(prepared, 1, QStringLiteral("Title")).first().Text, QStringLiteral("Rows [not a variable]"));
    EXPECT_EQ(named(prepared, 1, QStringLiteral("Cell")).first().Text, QStringLiteral("row 1"));
}

TEST(BandedReport, SummaryEndsAboveTheFooterOfTheLastPage)
{
    const PreparedReportType prepared = PrepareReport(smallReport(20, 30), numbered(10));
    ASSERT_EQ(prepared.PageCount(), 1);
    const QList<PlacedObjectType> total = named(prepared, 1, QStringLiteral("Total"));
    ASSERT_EQ(total.size(), 1);
    // The rows end at 300, but the summary is placed from the bottom up: its band ends one unit
    // above the footer and so starts at 965.93.
    EXPECT_NEAR(total.first().Top, 1046.93 - 50 - 30 - 1, 0.01);
}

TEST(BandedReport, SummaryThatDoesNotFitStartsAPageOfItsOwn)
{
    struct Case {
        int rows;
        int pages;
        int summaryPage;
    };
    // 44 rows fill the first page to 980 of 996.93: a summary of 16 fits, one of 30 does not.
    const QList<Case> cases = {{43, 1, 1}, {44, 2, 2}, {88, 3, 3}, {0, 1, 1}};
    for (const Case &c : cases) {
        const PreparedReportType prepared = PrepareReport(smallReport(20, 30), numbered(c.rows));
        EXPECT_EQ(prepared.PageCount(), c.pages) << c.rows << " rows";
        EXPECT_EQ(named(prepared, c.summaryPage, QStringLiteral("Total")).size(), 1) << c.rows << " rows";
        // A page with nothing but the summary still gets the page header.
        EXPECT_EQ(named(prepared, c.summaryPage, QStringLiteral("Title")).size(), 1) << c.rows << " rows";
    }
    // 980 + 16 = 996 is within 996.93; the one-unit gap above the footer is not counted when the
    // fit is decided.
    const PreparedReportType fits = PrepareReport(smallReport(20, 16), numbered(44));
    EXPECT_EQ(fits.PageCount(), 1);
}

TEST(BandedReport, RowTallerThanAPageStillEndsTheLayout)
{
    const PreparedReportType prepared = PrepareReport(smallReport(2000, 30), numbered(3));
    // A row that fits on no page is placed all the same, one to a page. Waiting for a page with
    // enough room would never end. The summary then needs the fourth page.
    EXPECT_EQ(prepared.PageCount(), 4);
}

TEST(BandedReport, HeadingRowsGoOnWithTheRowAfterThem)
{
    // 44 rows a page. Rows 43 and 44 (from 1) are headings of row 45: all three start page 2.
    const TBandedReport report = smallReport(20, 30);
    ReportDataSourceType data = numbered(60);
    // The callback gets rows counted from 0, so 42 and 43 are the printed rows 43 and 44.
    data.KeepWithNext = [](int row) { return row == 42 || row == 43; };
    const PreparedReportType prepared = PrepareReport(report, data);
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(named(prepared, 1, QStringLiteral("Cell")).size(), 42);
    EXPECT_EQ(named(prepared, 2, QStringLiteral("Cell")).first().Text, QStringLiteral("row 43"));

    // A chain of rows kept together that no page could hold is laid out row by row, until what
    // is left of it fits on the next page whole: the layout always ends.
    data.KeepWithNext = [](int) { return true; };
    const PreparedReportType chained = PrepareReport(report, data);
    ASSERT_GE(chained.PageCount(), 2);
    // Of 60 chained rows, 16 are placed one by one. The 44 that remain are just what an empty page
    // holds, so they move to page 2 together.
    EXPECT_EQ(named(chained, 1, QStringLiteral("Cell")).size(), 16);
    EXPECT_EQ(named(chained, 2, QStringLiteral("Cell")).size(), 44);
}

TEST(BandedReport, HiddenBandHidesItsChildren)
{
    TBandedReport report = MakeGraphicReportTemplate();
    // JH1 and H1 sit on other bands that depend on TitleBand, so hiding the parent must remove
    // them too. The page footer does not depend on it and keeps its PageEdit.
    report.Band(QStringLiteral("TitleBand")).Visible = false;
    const PreparedReportType prepared = PrepareReport(report, {});
    EXPECT_TRUE(named(prepared, 1, QStringLiteral("JH1")).isEmpty());
    EXPECT_TRUE(named(prepared, 1, QStringLiteral("H1")).isEmpty());
    EXPECT_EQ(named(prepared, 1, QStringLiteral("PageEdit")).size(), 1);
}

TEST(BandedReport, UnknownNamesAreErrors)
{
    TBandedReport report = MakeGraphicReportTemplate();
    EXPECT_THROW(report.Object(QStringLiteral("MD17")), EListError);
    EXPECT_THROW(report.Band(QStringLiteral("NoBand")), EListError);
    // MD16 is found and MD17 above is not, so a wrong number in a built-up name raises an error
    // instead of going unnoticed.
    EXPECT_TRUE(report.HasObject(QStringLiteral("MD16")));
}

TEST(BandedReport, PicturesShrinkInProportionAndAreNeverEnlarged)
{
    TBandedReport report;
    ReportBandType band = bandOf(QStringLiteral("Only"), ReportBandKind::PageHeader, 200);
    ReportObjectType wide;
    wide.Kind = ReportObjectKind::Picture;
    wide.Name = QStringLiteral("Wide");
    wide.Width = 200;
    wide.Height = 30;
    wide.Picture = QImage(400, 100, QImage::Format_RGB32);
    wide.Picture.fill(Qt::red);
    // The copy keeps the kind and the 200 x 30 frame. Giving it a new image leaves the red picture
    // of the first object unchanged.
    ReportObjectType small = wide;
    small.Name = QStringLiteral("Small");
    small.Top = 100;
    small.Picture = QImage(50, 20, QImage::Format_RGB32);
    small.Picture.fill(Qt::blue);
    band.Objects << wide << small;
    report.AddBand(band);
    const PreparedReportType prepared = PrepareReport(report, {});
    // At scale 1.0 one report unit is one pixel, so positions can be read straight from the image
    // once the margin is added.
    const QImage page = RenderPreparedPage(prepared, 1, 1.0);
    // Object positions are relative to the content area; the margin is rounded to the nearest
    // pixel to reach its corner.
    const int m = int(report.Page.Margin() + 0.5);
    // 400 x 100 into 200 x 30: 120 x 30, centred (40 units blank either side).
    EXPECT_EQ(page.pixelColor(m + 100, m + 15), QColor(Qt::red));
    // The scale is the smaller of 200/400 and 30/100, here 0.3. The picture covers 40 to 160
    // across, and the samples lie a few units inside and outside those edges to stay clear of
    // blending.
    EXPECT_EQ(page.pixelColor(m + 45, m + 15), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(m + 35, m + 15), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(m + 165, m + 15), QColor(Qt::white));
    // 50 x 20 stays 50 x 20, centred: 75..125 across, 105..125 down.
    EXPECT_EQ(page.pixelColor(m + 100, m + 115), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(m + 70, m + 115), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(m + 100, m + 102), QColor(Qt::white));
}

// ---- The graphic layout's band heights ----

TEST_F(GraphicReportTest, RowsPerPageFollowTheExactBandHeights)
{
    TGraphicReport &report = GraphicReport();
    // A condensed list: no jury block, no bottom bands.
    report.SetJuryBandVisible(false);
    report.SetBottomBands(false, false);
    // Without the 196 units of the jury block, 730.11 / 17.8 = 41.02 rows fit on page 1.
    EXPECT_EQ(RowsPerPage(report.Layout, 1), 41);
    EXPECT_EQ(RowsPerPage(report.Layout, 2), 45);
    // With no height for the logo band, page 1 holds as many rows as page 2, which has no such
    // band.
    report.Layout.Band(QStringLiteral("TopGraphicBand")).Height = 0;
    EXPECT_EQ(RowsPerPage(report.Layout, 1), 45);
    // With the jury block: (1046.93 - 83.15 - 76 - 196 - 29.67 - 128) / 17.8.
    report.SetJuryBandVisible(true);
    // The height set to 0 above must be put back, or the count below would include rows in the
    // logo's place.
    report.Layout.Band(QStringLiteral("TopGraphicBand")).Height = TopGraphicBandHeight;
    // 534.11 / 17.8 = 30.006, so only 0.11 units are to spare. Rounding the band heights up even
    // slightly would lose a row.
    EXPECT_EQ(RowsPerPage(report.Layout, 1), 30);
}

TEST_F(GraphicReportTest, LaterPagesCarryNoTopLogoAndNoJuryBlock)
{
    test::FillResultsHalf(100);
    test::FillResultsTable(1, 100);
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), true);
    ASSERT_EQ(prepared.PageCount(), 3);
    EXPECT_EQ(rowsOn(prepared, 1), 30);
    EXPECT_EQ(rowsOn(prepared, 2), 45);
    // 100 rows less the 30 of the first page and the 45 of the second.
    EXPECT_EQ(rowsOn(prepared, 3), 25);
    EXPECT_EQ(named(prepared, 1, QStringLiteral("JH1")).size(), 1);
    EXPECT_EQ(named(prepared, 1, QStringLiteral("P1")).size(), 1);
    for (int page = 2; page <= 3; ++page) {
        EXPECT_TRUE(named(prepared, page, QStringLiteral("JH1")).isEmpty()) << page;
        EXPECT_TRUE(named(prepared, page, QStringLiteral("P1")).isEmpty()) << page;
        EXPECT_EQ(named(prepared, page, QStringLiteral("ReportTypeEdit")).size(), 1) << page;
        EXPECT_EQ(named(prepared, page, QStringLiteral("H3")).first().Text, QStringLiteral("Name")) << page;
        // The title starts at the top of the page when the logo band takes no room.
        EXPECT_NEAR(named(prepared, page, QStringLiteral("ReportTypeEdit")).first().Top, 0, 0.01) << page;
    }
    // The bottom bands only on the last page, ending above its footer.
    EXPECT_TRUE(named(prepared, 1, QStringLiteral("TD2")).isEmpty());
    EXPECT_TRUE(named(prepared, 2, QStringLiteral("TD2")).isEmpty());
    const QList<PlacedObjectType> legend = named(prepared, 3, QStringLiteral("LegendEdit"));
    ASSERT_EQ(legend.size(), 1);
    const double footerTop = prepared.Page.ContentHeight() - PageFooterHeight;
    // LegendEdit lies 2 units below the top of its band, so Top - 2 is the band's top and adding
    // the height gives its end, one unit above the footer.
    EXPECT_NEAR(legend.first().Top - 2 + LegendBandHeight, footerTop - 1, 0.01);
    EXPECT_EQ(named(prepared, 3, QStringLiteral("PageEdit")).first().Text, QStringLiteral("Page 3"));
}

TEST_F(GraphicReportTest, BottomBandsMoveToANewPageWhenTheyDoNotFit)
{
    // 30 rows fill page 1; the bottom bands (180 units) have no room left there.
    test::FillResultsHalf(30);
    test::FillResultsTable(1, 30);
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), false);
    ASSERT_EQ(prepared.PageCount(), 2);
    // The extra page has no data rows, yet it repeats the column headings above the bottom bands.
    EXPECT_EQ(rowsOn(prepared, 2), 0);
    EXPECT_EQ(named(prepared, 2, QStringLiteral("TD2")).size(), 1);
    EXPECT_EQ(named(prepared, 2, QStringLiteral("H1")).size(), 1);
}

TEST_F(GraphicReportTest, EmptyTableStillPrintsTitleJuryHeadingsAndBottomBands)
{
    test::FillResultsHalf(0);
    test::FillResultsTable(1, 0);
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), true);
    ASSERT_EQ(prepared.PageCount(), 1);
    EXPECT_EQ(rowsOn(prepared, 1), 0);
    // One object from each part of the page, from title to footer. Exactly one of each must be
    // present, so a part printed twice fails as well.
    for (const char *name : {"ReportTypeEdit", "JH1", "RD1B", "H1", "H5", "TD2", "FR", "CC1", "LegendEdit", "PageEdit"})
        EXPECT_EQ(named(prepared, 1, QString::fromLatin1(name)).size(), 1) << name;
}
