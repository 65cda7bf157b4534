/*
 * Drives the header and footer graphics editor through its public handlers and widgets, and checks
 * the window along with the program-wide Race.ReportGraphics table that it edits. Each test builds
 * a form on the fixture's prepared race, shows it, triggers commands, and then looks at the form's
 * fields, the table or the PDF written. File choices and confirmations are scripted on prompts
 * before the command that needs them, because the command asks while it runs. In the table, entry
 * 1 is the top left of the first page, and entries 6 to 10 belong to the second page.
 */
#include "reports/windows/ReportGraphicsEditorForm.h"
#include "reports/windows/ReportGraphicsEditorResize.h"

#include "core/model/RaceData.h"
#include "core/model/ReportPictures.h"
#include "reports/ReportTestSupport.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Adds default graphics and a picture file to the clean program. The picture is plain red and 200
// by 100, so one pixel is enough to recognise it and a 2:1 rectangle shows that its proportions
// were kept.
class ReportGraphicsEditorFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base must run first: it clears Race and chooses the data folder, so the race can
        // only be filled afterwards.
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SetGraphicsToDefault(Race.ReportGraphics);
        ASSERT_TRUE(EnsureReportGraphicsFolder());
        picture = dir.filePath(QStringLiteral("club.png"));
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture));
    }
    // Showing a Qt window only starts the process, so this waits until it is exposed before a test
    // relies on it. A failed ASSERT here leaves the helper alone; the calling test still goes on.
    void Show(TReportHeadersForm &form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QString picture;
};

TEST_F(ReportGraphicsEditorFormTest, ShowsBothPagesWithoutATestButton)
{
    TReportHeadersForm form;
    Show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Define Header and Footer Graphics"));
    EXPECT_GE(form.minimumWidth(), 721);
    EXPECT_EQ(form.pageControl->tabText(0), QStringLiteral("First page"));
    EXPECT_EQ(form.pageControl->tabText(1), QStringLiteral("All other pages"));
    // Tabs count from 0 but pages count from 1, so tab 0 is page 1, and PageImage is likewise read
    // at 1 and 2.
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(form.PageImage[1].size(), QSize(410, 534));
    EXPECT_EQ(form.PageImage[2].size(), QSize(410, 534));
    EXPECT_TRUE(form.adLabel->text().isEmpty());
    EXPECT_TRUE(QFileInfo(ReportGraphicsFolder()).isDir());
    // The default national and FIS logos are not in the folder yet.
    EXPECT_TRUE(form.missingGraphicsLabel->text().startsWith(QStringLiteral("The following graphics not found:")));
    EXPECT_TRUE(form.missingGraphicsLabel->text().contains(QStringLiteral("  - USSA.png")));
    EXPECT_TRUE(form.missingGraphicsLabel->text().contains(QStringLiteral("  - FIS.jpg")));
    for (const QPushButton *button : form.findChildren<QPushButton *>())
        EXPECT_NE(button->text(), QStringLiteral("XXX"));
    QStringList options;
    for (const QAction *action : form.otherOptionsPopup->actions())
        options << action->text();
    // List equality also checks the order. A separator is an action with empty text, so adding one
    // to the menu would fail here too.
    EXPECT_EQ(options, (QStringList{QStringLiteral("Print"), QStringLiteral("Copy all graphics on this page to the other page"),
                                    QStringLiteral("Set back to original default graphics"),
                                    QStringLiteral("Use current graphics when a new race is created"),
                                    QStringLiteral("Copy graphics from another race"), QStringLiteral("Delete all")}));
}

TEST_F(ReportGraphicsEditorFormTest, ZoomResizesBothPages)
{
    TReportHeadersForm form;
    Show(form);
    EXPECT_FALSE(form.zoomOutButton->isEnabled());
    form.zoomInButton->click();
    EXPECT_EQ(form.ImageZoom, 81920);
    // One step enlarges by a quarter and drops the fraction: 410 * 1.25 = 512.5 gives 512, and 534
    // * 1.25 = 667.5 gives 667.
    EXPECT_EQ(form.PageImage[1].size(), QSize(512, 667));
    EXPECT_EQ(form.PageImage[2].size(), QSize(512, 667));
    EXPECT_TRUE(form.zoomOutButton->isEnabled());
    // Ten clicks are more than the range allows. From 81920, seven steps of 5/4 reach 390625; then
    // the button is disabled, and click() on a disabled button does nothing.
    for (int i = 0; i < 10; ++i)
        form.zoomInButton->click();
    EXPECT_EQ(form.ImageZoom, 390625);
    EXPECT_FALSE(form.zoomInButton->isEnabled());
    form.zoomOutButton->click();
    // One step back divides by the same factor: 390625 * 4 / 5 = 312500.
    EXPECT_EQ(form.ImageZoom, 312500);
}

TEST_F(ReportGraphicsEditorFormTest, AddingAndResizingAPicture)
{
    // Emptied before the form is built, so the top left place starts without a picture and the
    // menu has to offer Add instead of Replace.
    Race.ReportGraphics[1] = ReportImageType();
    TReportHeadersForm form;
    Show(form);
    // The position under the mouse decides which graphic the edit actions work on, so it is set
    // before the menu is prepared.
    form.MouseMoveAt(1, QPoint(10, 10));
    EXPECT_EQ(form.adLabel->text(), QStringLiteral("[ Top Left ]"));
    form.PrepareEditMenu();
    EXPECT_EQ(form.addGraphicAction->text(), QStringLiteral("Top Left - Add Graphic"));
    EXPECT_EQ(form.resizeGraphicAction->text(), QStringLiteral("Top Left - Resize / Move Graphic"));
    EXPECT_FALSE(form.resizeGraphicAction->isEnabled());
    EXPECT_FALSE(form.deleteGraphicAction->isEnabled());

    prompts.choose(picture);
    form.addGraphicAction->trigger();
    EXPECT_EQ(Race.ReportGraphics[1], (ReportImageType{QStringLiteral("club.png"), 75, 0, 0}));
    EXPECT_TRUE(QFileInfo::exists(QDir(ReportGraphicsFolder()).filePath(QStringLiteral("club.png"))));
    // The point lies within the picture's rectangle, which is checked below as x 42 to 161 and y
    // 11 to 70.
    EXPECT_EQ(QColor(form.PageImage[1].pixel(100, 40)), QColor(Qt::red));
    form.PrepareEditMenu();
    EXPECT_EQ(form.addGraphicAction->text(), QStringLiteral("Top Left - Replace Graphic"));
    EXPECT_TRUE(form.resizeGraphicAction->isEnabled());

    form.resizeGraphicAction->trigger();
    // The trigger returns with the resize window still open, so its buttons can be clicked from
    // here without a timer. The reference stays usable after Finished, which hides the window.
    TPositionGraphicForm &resize = *form.resizeForm;
    ASSERT_TRUE(resize.isVisible());
    EXPECT_EQ(resize.windowTitle(), QStringLiteral("Resize / Move Graphic"));
    EXPECT_EQ(resize.positionLabel->text(), QStringLiteral("Position : Top Left"));
    EXPECT_EQ(resize.sizeLabel->text(), QStringLiteral("Size : 75%"));
    EXPECT_EQ(resize.RectTo, QRect(42, 11, 120, 60));
    resize.biggerButton->click();
    resize.rightButton->click();
    EXPECT_EQ(resize.sizeLabel->text(), QStringLiteral("Size : 76%"));
    // Each click is written to the race at once, before Finished: the size goes from 75 to 76 and
    // the sideways offset from 0 to 1.
    EXPECT_EQ(Race.ReportGraphics[1], (ReportImageType{QStringLiteral("club.png"), 76, 1, 0}));
    EXPECT_EQ(form.RectTo, resize.RectTo);
    // The limit of 30 ends the loop even if the button never becomes disabled; the check after it
    // then reports the failure.
    for (int i = 0; i < 30 && resize.downButton->isEnabled(); ++i)
        resize.downButton->click();
    EXPECT_FALSE(resize.downButton->isEnabled()) << "a top picture stays in the top band";
    resize.finishedButton->click();
    EXPECT_FALSE(resize.isVisible());
    EXPECT_TRUE(resize.TempImage.isNull());

    prompts.answer(PromptButton::Ok);
    form.MouseMoveAt(1, QPoint(10, 10));
    form.deleteGraphicAction->trigger();
    EXPECT_EQ(Race.ReportGraphics[1], ReportImageType());
}

TEST_F(ReportGraphicsEditorFormTest, CopyingFromARaceWithoutGraphicsSaysSo)
{
    const QString file = dir.filePath(QStringLiteral("plain.Pistora"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\r\n<QVL_USSA_FIS_Race>\r\n</QVL_USSA_FIS_Race>\r\n");
    f.close();
    TReportHeadersForm form;
    Show(form);
    // Taken after the form is up, so the comparison covers only what the copy command does.
    const ReportGraphicsType before = Race.ReportGraphics;
    prompts.choose(file);
    form.CopyFromAnotherRaceClick();
    EXPECT_EQ(Race.ReportGraphics, before);
    // Must be an ASSERT, since last() may not be called on an empty list.
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_NE(prompts.texts.last(), QStringLiteral("Graphics copied"));
}

TEST_F(ReportGraphicsEditorFormTest, PageCommandsWorkOnTheShownPage)
{
    TReportHeadersForm form;
    Show(form);
    // Delete all acts on the page being shown, so entries 6 to 10 are emptied while entry 1 of the
    // other page keeps its default.
    form.ShowPageTab(2);
    prompts.answer(PromptButton::Ok);
    form.DeleteAllClick();
    for (int entry = 6; entry <= 10; ++entry)
        EXPECT_EQ(Race.ReportGraphics[entry], ReportImageType()) << entry;
    EXPECT_EQ(Race.ReportGraphics[1].ImageName, QStringLiteral("default"));
    form.SetToDefaultClick();
    EXPECT_EQ(Race.ReportGraphics[6].ImageName, QStringLiteral("default"));
}

TEST_F(ReportGraphicsEditorFormTest, TestPrintOfBothPages)
{
    const QString pdf = dir.filePath(QStringLiteral("layout.pdf"));
    TReportHeadersForm form;
    // Stands in for the printer choice: returning true lets printing go ahead into the PDF file,
    // and returning false, as further down, calls it off. The path is captured by reference, which
    // works because pdf is declared before the form and outlives it.
    form.PreparePrinter = [&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    Show(form);
    form.PrintClick();
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    // The content checks need the Poppler tools; without them the test still proves that a
    // non-empty file was written.
    if (test::HavePoppler()) {
        EXPECT_EQ(test::PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
        EXPECT_EQ(test::PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Header and Footer Test Print"));
        const QString text = test::PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("First page"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("All other pages")));
    }
    form.PreparePrinter = [](QPrinter &) { return false; };
    // The first print's file has to go, or it would look like output of the cancelled one.
    QFile::remove(pdf);
    form.PrintClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
