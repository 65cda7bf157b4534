/*
 * Tests the windows around a graphic report: the preview that exports and prints a prepared
 * report, a plainer page viewer, and the progress window. For the first, the fixture prepares a
 * three-page report of 100 racers, and the file and print dialogs are replaced by functions that
 * the test assigns. The page viewer gets plain coloured images instead, and the progress window is
 * driven by its Show calls.
 */
#include "reports/windows/GraphicReportPreviewForm.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintGraphicsPreviewForm.h"
#include "reports/GraphicReportTestSupport.h"

#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class GraphicReportPreviewTest : public test::GraphicReportTest {
protected:
    void SetUp() override
    {
        // The base fixture must be up before the racers are filled in, and the racers and the
        // table before the report is prepared from them.
        GraphicReportTest::SetUp();
        test::FillResultsHalf(100);
        test::FillResultsTable(1, 100);
        prepared = PrepareGraphicReport(GraphicReport(), true);
    }
    PreparedReportType prepared;
};

// One colour per page lets a single pixel tell which page is on show, and the even sides halve
// without a remainder.
QImage page(QColor colour)
{
    QImage image(820, 1068, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST_F(GraphicReportPreviewTest, PreviewPagesThroughTheReport)
{
    TGraphicReportPreviewForm preview(prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Race Results")),
                                      QStringLiteral("/tmp/x.pdf"));
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(preview.PreviousButton->isEnabled());
    preview.LastButton->click();
    EXPECT_EQ(preview.CurrentPage(), 3);
    EXPECT_FALSE(preview.NextButton->isEnabled());
    preview.PreviousButton->click();
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 2 of 3"));
    const int width = preview.PageImage->width();
    preview.ZoomInButton->click();
    EXPECT_GT(preview.PageImage->width(), width);
    // Clicking a disabled button does nothing in Qt, so surplus clicks do no harm. The last check
    // is that the image has not shrunk to nothing.
    for (int i = 0; i < 20; ++i)
        preview.ZoomOutButton->click();
    EXPECT_FALSE(preview.ZoomOutButton->isEnabled());
    EXPECT_GT(preview.PageImage->width(), 0);
}

TEST_F(GraphicReportPreviewTest, ExportWritesThePdfUnderTheNameChosen)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString proposed = GraphicExportPdfPath(QStringLiteral("Valley Cup"), 1, QStringLiteral("Race Results"));
    TGraphicReportPreviewForm preview(prepared, GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Race Results")), proposed);
    QString asked;
    // `path` comes in as the proposed name and goes out as the chosen one. The choice has no
    // extension, and the file is then looked for with .pdf added.
    preview.AskExportFile = [&](QString &path) {
        asked = path;
        path = dir.filePath(QStringLiteral("export/results"));
        return true;
    };
    preview.ExportButton->click();
    EXPECT_EQ(asked, proposed);
    const QString written = dir.filePath(QStringLiteral("export/results.pdf"));
    EXPECT_EQ(test::PdfInfo(written, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_TRUE(test::PdfPages(written).value(2).contains(QStringLiteral("Racer 100, Anna")));
    EXPECT_TRUE(prompts.texts.isEmpty());

    preview.AskExportFile = [&](QString &path) {
        // Linux does not let folders be created under /proc, so the save fails whatever rights the
        // test runs with. No message had appeared before, so the one found belongs to this
        // failure.
        path = QStringLiteral("/proc/no-such-folder/x.pdf");
        return true;
    };
    preview.ExportButton->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("File Error. Unable to Save to File")));
}

TEST_F(GraphicReportPreviewTest, PrintSendsTheChosenPages)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    TGraphicReportPreviewForm preview(prepared, {}, QString());
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    preview.AskPrintDialog = [&](QPrinter &printer, int maxPage, PageRangeType &range) {
        EXPECT_EQ(maxPage, 3);
        // Sending the printer to a PDF file lets the test read what would be printed. Pages 2 to 3
        // give two sheets, and the first still carries its report number, 2.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        range.AllPages = false;
        range.FromPage = 2;
        range.ToPage = 3;
        return true;
    };
    preview.PrintButton->click();
    EXPECT_EQ(test::PdfInfo(out, QStringLiteral("Pages")), QStringLiteral("2"));
    const QStringList pages = test::PdfPages(out);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Racer 031, Anna")));
}

TEST(PrintGraphicsPreviewForm, PagesZoomAndTheBar)
{
    TPrintGraphicsPreviewForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report Preview"));
    form.Pages = {page(Qt::red), page(Qt::green), page(Qt::blue)};
    // Both values are there to be overwritten: FormShow has to start again from zoom 65536 and
    // page 1. At that zoom the 820 x 1068 image is shown at half size, 410 x 534.
    form.Zoom = 99999;
    form.CurrentPageNum = 3;
    form.FormShow();
    EXPECT_EQ(form.Zoom, 65536);
    EXPECT_EQ(form.CurrentPageNum, 1);
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(form.Image1->size(), QSize(410, 534));
    EXPECT_FALSE(form.PreviousButton->isEnabled());
    EXPECT_TRUE(form.NextButton->isEnabled());
    EXPECT_FALSE(form.ZoomOutButton->isEnabled());
    EXPECT_EQ(form.Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

    form.NextButton->click();
    form.NextButton->click();
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(form.NextButton->isEnabled());
    EXPECT_EQ(form.Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));

    // 125/100 in whole numbers: 65536 -> 81920 -> 102400 -> ... up to above 390625.
    form.ZoomInButton->click();
    EXPECT_EQ(form.Zoom, 81920);
    // A quarter more than 410 x 534 is 512.5 x 667.5, cut to whole pixels.
    EXPECT_EQ(form.Image1->size(), QSize(512, 667));
    // From 81920 eight more steps lead past 390625 to 488281, so ten are enough, and the bound
    // ends the loop even if the button stays enabled.
    for (int i = 0; i < 10 && form.ZoomInButton->isEnabled(); ++i)
        form.ZoomInButton->click();
    EXPECT_GE(form.Zoom, TPrintGraphicsPreviewForm::MaxZoom);
    EXPECT_FALSE(form.ZoomInButton->isEnabled());
    form.ZoomOutButton->click();
    EXPECT_TRUE(form.ZoomInButton->isEnabled());
}

TEST(PrintGraphicsPreviewForm, BarButtonsSitAboutTheMiddle)
{
    TPrintGraphicsPreviewForm form;
    form.resize(700, 600);
    form.show();
    form.FormResize();
    // The positions follow the panel's middle: a panel 700 wide would put the buttons at 214 and
    // 413.
    const int half = form.Panel3->width() / 2;
    EXPECT_EQ(form.PreviousButton->x(), half - 136);
    EXPECT_EQ(form.NextButton->x(), half + 63);
}

TEST(PrintGraphicsPreviewForm, AnEmptyPageListShowsNoPage)
{
    TPrintGraphicsPreviewForm form;
    form.FormShow();
    EXPECT_TRUE(form.Image1->pixmap().isNull());
    EXPECT_FALSE(form.NextButton->isEnabled());
    EXPECT_FALSE(form.PreviousButton->isEnabled());
}

TEST(GraphicsReportProgressForm, TicksAndTheUploadLine)
{
    TGraphicsReportProgressForm progress;
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Report Progress"));
    EXPECT_EQ(progress.size(), QSize(310, 161));
    progress.show();
    // isHidden() reads the widget's own state, so it does not depend on the window having reached
    // the screen.
    EXPECT_TRUE(progress.GeneratedTick->isHidden());
    EXPECT_TRUE(progress.UploadingLabel->isHidden());
    progress.ShowGenerated();
    EXPECT_FALSE(progress.GeneratedTick->isHidden());
    progress.ShowUploading();
    EXPECT_FALSE(progress.UploadingLabel->isHidden());
    progress.ShowUploaded(false);
    EXPECT_EQ(progress.UploadedTick->text(), QStringLiteral("\u2717"));
    // Showing the window again has to clear the marks of the previous run.
    progress.hide();
    progress.show();
    EXPECT_TRUE(progress.UploadedTick->isHidden());
}
