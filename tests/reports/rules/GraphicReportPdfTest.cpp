/*
 * Writes complete result reports as PDF files and reads them back with the poppler tools, so what
 * is checked is the finished document and not the layout in memory. The fixture's writeResults
 * fills the shared race data and table, applies two logos, prepares the pages and writes the file,
 * then hands its path to the test. From there the tests look at the extracted text, at rendered
 * pixels or at the document's metadata.
 */
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/GraphicReportTestSupport.h"

#include "core/base/ErrorTrace.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

namespace {

class GraphicReportPdf : public GraphicReportTest {
protected:
    // The base SetUp runs first, because the tests rely on the data it prepares. Skipping here
    // keeps the test body from running at all, so a machine without the tools reports a skip
    // instead of failures.
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        if (!test::HavePoppler() || !test::HavePdfToPpm())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftoppm) are not installed";
    }

    // A results report of `count` competitors with the top and bottom-centre logos, as PDF.
    QString writeResults(int count, const QString &clubName = QStringLiteral("Valley Ski Club"))
    {
        test::FillResultsHalf(count);
        // The name has to be in the header before the document info is built further down, since
        // the metadata tests look for it there.
        CurrentHeader().ClubName = clubName;
        test::FillResultsTable(1, count);
        // The logo files must exist before ApplyGraphicLogos looks for them. EXPECT is used
        // throughout because this method returns a value, and the ASSERT macros compile only in
        // functions returning void.
        EXPECT_TRUE(test::WriteLogo(ReportGraphicPath(QStringLiteral("top.png")), 640, 80, Qt::red));
        EXPECT_TRUE(test::WriteLogo(ReportGraphicPath(QStringLiteral("centre.png")), 200, 30, Qt::blue));
        Array1<QString, GraphicLogoCount> names;
        Array1<bool, GraphicLogoCount> checked;
        names[TopLogo] = QStringLiteral("top.png");
        names[BottomCenterLogo] = QStringLiteral("centre.png");
        checked[TopLogo] = true;
        checked[BottomCenterLogo] = true;
        EXPECT_TRUE(ApplyGraphicLogos(GraphicReport(), names, checked).isEmpty());
        // Logos come before this step: the top logo decides the height of its band, and with it
        // how many rows fit on the first page.
        const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), true);
        const QString path = GraphicUploadPdfPath(4321, QStringLiteral("Race Results"));
        QString error;
        EXPECT_TRUE(WriteGraphicReportPdf(path, prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Race Results")),
                                          &error))
            << error.toStdString();
        return path;
    }
};

// 48 dots per inch: half a report unit per pixel, the margin 10 mm.
QPoint pixelOf(double x, double y)
{
    // Ten millimetres come to about 18.9 pixels at this resolution.
    const double margin = 10 / 25.4 * 48;
    // For example, x = 39 gives 18.9 + 19.5 = 38.4, cut down to pixel 38.
    return QPoint(int(margin + x / 2), int(margin + y / 2));
}

} // namespace

TEST_F(GraphicReportPdf, ResultsPrintRowByRowInOrderWithPageNumbersAndBottomBands)
{
    const QString path = writeResults(100);
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("3"));
    const QStringList pages = test::PdfPages(path);
    ASSERT_EQ(pages.size(), 3);

    // Joining the pages gives one running position for the whole report, so the order can be
    // checked across page breaks as well.
    const QString all = pages.join(QString());
    // Starts below zero so that a first match at position 0 would still count as later.
    qsizetype last = -1;
    for (int n = 1; n <= 100; ++n) {
        // The first argument fills both places marked %1. For n = 7 the line must read 7, 7,
        // "Racer 007, Anna", USA and the time, with any amount of space between. The time is
        // escaped so its characters are matched literally, and the multiline option lets the
        // anchors match at each line instead of just at the ends of the text.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%1\\s+Racer %2, Anna\\s+%3\\s+%4\\s*$")
                                         .arg(n)
                                         .arg(n, 3, 10, QLatin1Char('0'))
                                         .arg(n % 2 ? QStringLiteral("USA") : QStringLiteral("CAN"))
                                         .arg(QRegularExpression::escape(test::ResultTime(n))),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(all);
        ASSERT_TRUE(match.hasMatch()) << "row " << n;
        EXPECT_GT(match.capturedStart(), last) << "row " << n << " out of order";
        last = match.capturedStart();
    }
    // Rows 1-30 on page 1 (with the jury block), 31-75 on page 2, the rest on page 3.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Racer 030, Anna")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Racer 031, Anna")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Racer 075, Anna")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Racer 076, Anna")));

    for (int page = 1; page <= 3; ++page) {
        const QString &text = pages[page - 1];
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("UNOFFICIAL RESULTS"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Valley Cup"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("1/2/2025 / North Peak (USA) / U1234"))) << page;
        // Comparing the two truth values checks both sides at once: the text must be on the named
        // page and must be missing from the other two.
        EXPECT_EQ(text.contains(QStringLiteral("Jury")), page == 1) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Technical Delegate:")), page == 3) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Forerunners")), page == 3) << page;
        EXPECT_EQ(text.contains(QStringLiteral("DNF Did not finish")), page == 3) << page;
    }
    // The bottom bands sit below the last row, at the foot of the page.
    const QStringList lastPage = pages[2].split(u'\n');
    // These are line indexes within the page text, so a smaller one is higher up the page.
    qsizetype rowLine = -1, legendLine = -1, pageLine = -1;
    for (qsizetype i = 0; i < lastPage.size(); ++i) {
        if (lastPage[i].contains(QStringLiteral("Racer 100, Anna")))
            rowLine = i;
        if (lastPage[i].contains(QStringLiteral("DNF Did not finish")))
            legendLine = i;
        if (lastPage[i].contains(QStringLiteral("Page 3")))
            pageLine = i;
    }
    EXPECT_LT(rowLine, legendLine);
    EXPECT_LT(legendLine, pageLine);
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(GraphicReportPdf, LogosRenderWhereTheyBelong)
{
    const QString path = writeResults(100);
    const QImage first = test::RenderPdfPage(path, 1);
    const QImage second = test::RenderPdfPage(path, 2);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // At 48 dots per inch, 397 pixels are about 210 mm, which confirms the scale that pixelOf
    // assumes.
    EXPECT_EQ(first.width(), 397);
    // The top logo (P1, 39..679 across, 1..81 down) on the first page only.
    const QRect top(pixelOf(39, 1), pixelOf(679, 81));
    EXPECT_TRUE(test::HasColourIn(first, top, Qt::red));
    EXPECT_FALSE(test::HasColourIn(second, top, Qt::red));
    // The bottom-centre logo (P2) in every page footer.
    const double footerTop = 1046.93 - PageFooterHeight;
    // 259 to 459 and 74 to 104 span 200 by 30 units, matching the size of the blue logo file.
    const QRect centre(pixelOf(259, footerTop + 74), pixelOf(459, footerTop + 104));
    EXPECT_TRUE(test::HasColourIn(first, centre, Qt::blue));
    EXPECT_TRUE(test::HasColourIn(second, centre, Qt::blue));
}

TEST_F(GraphicReportPdf, DocumentSaysWhatItIs)
{
    const QString path = writeResults(3);
    // The title is the name of the race; the report's own title appears in the metadata packet
    // instead.
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Title")), QStringLiteral("Valley Cup"));
    EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Creator")), QStringLiteral("Quorvel Pistora Software"));
    // With this option pdfinfo prints the XML metadata packet, which is stored apart from the
    // plain title and creator fields read above.
    const QString meta = test::RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Valley Ski Club</rdf:li>"))) << meta.toStdString();
    // The match starts at the closing bracket of the tag, so attributes on the element don't
    // matter.
    EXPECT_TRUE(meta.contains(QStringLiteral(">Race Results</rdf:li>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdf:Keywords>Quorvel, USSA, FIS, ACA, Timing Software, Zentrova</pdf:Keywords>")));
}

TEST_F(GraphicReportPdf, EscapedMetadataCannotBreakThePacket)
{
    // The name holds an ampersand and both angle brackets, which would make the packet malformed
    // XML if they were written as they are.
    const QString path = writeResults(1, QStringLiteral("Ski & Snow <Club>"));
    const QString meta = test::RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_TRUE(meta.contains(QStringLiteral("Ski &amp; Snow &lt;Club&gt;"))) << meta.toStdString();
}
