/*
 * Runs the print preview window on a small four-page report, with its file, print and printer
 * dialogs replaced by callbacks that the tests set on the form. Showing the form loads the
 * report's lines and pauses the upload timer; closing it restores the timer and gives edited lines
 * back to the report. Printed pages go to PDF files that are read back with the poppler tools, and
 * messages to the user are collected in prompts. Report, timer and form are built afresh for each
 * test.
 */
#include "reports/windows/PrintForm.h"
#include "reports/ReportTestSupport.h"
#include "support/CleanProgram.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "reports/rules/ReportWriter.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class PrintFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Every pass adds two text lines and a page marker, so the report holds 12 lines and ends
        // with a marker. That last marker does not open a fifth page: the print test expects 4 as
        // the highest page on offer.
        for (int page = 1; page <= 4; ++page) {
            report.AddLine(QStringLiteral("RESULTS PAGE %1").arg(page));
            report.AddLine(QStringLiteral("  %1  ALPHA, Anna          USA   1:02.34").arg(page));
            report.AddPageMarker();
        }
        form = std::make_unique<TPrintForm>(report);
        // The form reaches the upload timer through this callback, which lets a test start the
        // timer itself and watch the form stop and restart it.
        form->UploadTimer = [this] { return &uploadTimer; };
    }
    void TearDown() override
    {
        // The form goes first, while the report it was made from, the timer its callback points to
        // and the base fixture's state are all still there.
        form.reset();
        CleanProgramTest::TearDown();
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    TReportWriter report;
    QTimer uploadTimer;
    std::unique_ptr<TPrintForm> form;
};

} // namespace

TEST_F(PrintFormTest, ShowingPausesTheUploadAndClosingResumesIt)
{
    uploadTimer.start(1000);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_FALSE(uploadTimer.isActive());
    EXPECT_TRUE(form->RTTimerHold);
    // The preview text matches the report line for line, page markers included, so a marker
    // deleted in the editor would be missing from the lines taken back.
    EXPECT_EQ(form->PrintPreviewEdit->toPlainText().split(QLatin1Char('\n')), report.Lines());
    EXPECT_EQ(form->PrintPreviewEdit->textCursor().position(), 0);
    form->cancelButton->click();
    EXPECT_TRUE(uploadTimer.isActive());

    // An upload timer that was off stays off.
    uploadTimer.stop();
    form->show();
    form->reject();
    EXPECT_FALSE(uploadTimer.isActive());
}

TEST_F(PrintFormTest, AttachIsOfferedOnlyForARegisteredHalf)
{
    form->show();
    EXPECT_FALSE(form->AttachRTButton->isEnabled());
    form->reject();
    // The button's state is worked out when the form is shown, so the form is closed, the race id
    // is set, and the form is shown again.
    CurrentHalf().NonComp.RTData.RTRaceID = 12;
    form->show();
    EXPECT_TRUE(form->AttachRTButton->isEnabled());
    EXPECT_EQ(form->AttachRTButton->text(), QStringLiteral("Attach to \"Zentrova\""));
    form->reject();
}

TEST_F(PrintFormTest, WhatTheUserEditsIsWhatIsSavedAndItStaysWithTheReport)
{
    form->show();
    form->PrintPreviewEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->PrintPreviewEdit, QStringLiteral("Note: times are unofficial"));
    const QStringList edited = form->PreviewLines();
    // The report ends with a page marker that has no line break after it. Text typed at the very
    // end therefore joins the marker's line instead of making a new one.
    EXPECT_EQ(edited.last(), PageMarker + QStringLiteral("Note: times are unofficial"));

    form->AskSaveFile = [this](ReportSaveChoiceType &choice) {
        choice = {path("edited.txt"), ReportFileType::Text};
        return true;
    };
    form->SaveToFileButton->click();
    // The last line is ended with CR LF too, not just the lines before it.
    EXPECT_TRUE(test::ReadBytes(path("edited.txt")).endsWith("Note: times are unofficial\r\n"));
    form->reject();
    EXPECT_EQ(report.Lines(), edited);
}

TEST_F(PrintFormTest, EachPageOfTheRangeIsAPrintJobOfItsOwn)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    int maxPageOffered = 0;
    form->AskPrintDialog = [&](QPrinter &, int maxPage, PageRangeType &range) {
        maxPageOffered = maxPage;
        // The leading false turns off printing of all pages, leaving 2 to 3; the missing files for
        // jobs 1 and 4 confirm it.
        range = {false, 2, 3};
        return true;
    };
    // A PDF printer that gives each job a file of its own.
    form->BeforePrintJob = [this](QPrinter &printer, int page) {
        // This runs before each job with that job's page number, so page 2 goes to job-2.pdf and
        // page 3 to job-3.pdf. With one fixed name the second job would write over the first.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("job-%1.pdf").arg(page)));
    };
    form->show();
    form->PrintButton->click();
    EXPECT_EQ(maxPageOffered, 4);
    EXPECT_FALSE(QFile::exists(path("job-1.pdf")));
    EXPECT_FALSE(QFile::exists(path("job-4.pdf")));
    for (int page : {2, 3}) {
        const QString job = path(QStringLiteral("job-%1.pdf").arg(page));
        ASSERT_TRUE(QFile::exists(job)) << page;
        EXPECT_EQ(test::PdfInfo(job, QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(test::PdfInfo(job, QStringLiteral("Title")), QStringLiteral("Alpine/Snowboard/Cross Country Page %1").arg(page));
        const QString text = test::PdfText(job);
        EXPECT_TRUE(text.contains(QStringLiteral("RESULTS PAGE %1").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1  ALPHA, Anna          USA   1:02.34").arg(page))) << text.toStdString();
    }
    EXPECT_TRUE(form->PleaseWaitPanel->isHidden());
    // The file names were set in the job hook and not in the print dialog, so the message that
    // names the output file does not come up.
    EXPECT_TRUE(prompts.texts.isEmpty());
    form->reject();
}

TEST_F(PrintFormTest, PrintToFileWritesTheChosenPagesAndSaysWhere)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    const QString file = path("printed.pdf");
    // The page range is left as the form passes it in, and all 4 pages come out, so the range
    // starts as the whole report. With a file name set in the dialog they share one PDF instead of
    // one job for each page.
    form->AskPrintDialog = [&](QPrinter &printer, int, PageRangeType &) {
        printer.setOutputFileName(file);
        return true;
    };
    form->show();
    form->PrintButton->click();
    EXPECT_EQ(test::PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("4"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("The report was printed to the file\r\r") + file);
    form->reject();
}

TEST_F(PrintFormTest, CancelledPrintDialogPrintsNothing)
{
    bool jobStarted = false;
    // Returning false is how the callback reports Cancel; the form must then stop before the job
    // hook and without a message.
    form->AskPrintDialog = [](QPrinter &, int, PageRangeType &) { return false; };
    form->BeforePrintJob = [&](QPrinter &, int) { jobStarted = true; };
    form->show();
    form->PrintButton->click();
    EXPECT_FALSE(jobStarted);
    EXPECT_TRUE(prompts.texts.isEmpty());
    form->reject();
}

TEST_F(PrintFormTest, HelpButtonExplainsTheAttachment)
{
    form->PrintAttachHelpButton->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Attach to \"Zentrova Results\"")));
    EXPECT_EQ(form->PrintAttachHelpButton->toolTip(), QStringLiteral("Help about attching report to \"Zentrova\""));
}

TEST_F(PrintFormTest, AttachQueuesThePreviewLines)
{
    CurrentHalf().NonComp.RTData.RTRaceID = 12;
    // Queues the answer to the question that the attach step asks, so the click can finish without
    // a user.
    prompts.input(QStringLiteral("Results"));
    form->show();
    // After the second marker come 6 lines, after the third only page 4's two lines and its
    // marker, and after the fourth none. That gives 2 page breaks and 8 queue entries in all.
    form->AttachRTButton->click();
    // Start, a chunk for each page, a page break after the first two (the third page's marker has
    // only three lines after it), end.
    EXPECT_EQ(RTQueueCount(), 1 + 4 + 2 + 1);
    form->reject();
}
