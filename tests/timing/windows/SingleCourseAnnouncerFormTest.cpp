/*
 * Checks the announcer's copy of the single-course screen and the rule that sizes its columns. The
 * mirror belongs to the screen and gets its content in two ways: the lists share the screen's
 * data, so a cell shows at once, while caption and status bar are copied by a timer and need a
 * wait. The menu test opens and hides the mirror through the screen's display menu. The layout
 * test calls the width and height functions alone, without a window.
 */
#include "timing/windows/SingleCourseAnnouncerForm.h"

#include "timing/rules/AnnouncerLayout.h"
#include "timing/windows/SingleCourseForm.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class SingleCourseAnnouncerTest : public test::CleanProgramTest {
protected:
    // Built with the fixture object, so it exists before SetUp() runs and outlives TearDown().
    TSingleCourseForm screen;
};

TEST_F(SingleCourseAnnouncerTest, TheMirrorFollowsTheScreensListsStatusBarAndCaption)
{
    TSingleCourseAnnouncerForm &mirror = *screen.AnnouncerForm;
    EXPECT_EQ(mirror.windowTitle(), QStringLiteral("Single Course Timing - Announcer Screen"));
    EXPECT_EQ(mirror.StatusPanel[2]->text(), QStringLiteral("Time"));
    // The lists are the screen's own: a cell written on the screen is there at once.
    screen.Timing.FinishedGrid.SetColumnCount(9);
    screen.Timing.FinishedGrid.SetRowCount(3);
    screen.Timing.FinishedGrid.SetCell(1, 2, QStringLiteral("Racer, One"));
    EXPECT_EQ(mirror.FinishedGrid->model()->index(1, 2).data().toString(), QStringLiteral("Racer, One"));
    EXPECT_EQ(mirror.FinishedGrid->model()->rowCount(), 3);

    mirror.show();
    screen.Timing.Caption = QStringLiteral("Single Course Timing - Run 2");
    screen.Timing.StatusPanels[1] = QStringLiteral("Women");
    // qWait() keeps the event loop running, which the copying timer needs; 250 ms leaves room for
    // two copies.
    QTest::qWait(250); // the mirror copies ten times a second
    EXPECT_EQ(mirror.windowTitle(), QStringLiteral("Single Course Timing - Run 2"));
    EXPECT_EQ(mirror.StatusPanel[1]->text(), QStringLiteral("Women"));
}

TEST_F(SingleCourseAnnouncerTest, TheDisplayMenuShowsAndHidesTheAnnouncerScreen)
{
    auto action = [&](const char *name) {
        return screen.DigitalScoreboardPopup->findChild<QAction *>(QString::fromLatin1(name));
    };
    screen.DigitalSBButtonMouseUp();
    screen.DigitalScoreboardPopup->hide();
    EXPECT_TRUE(action("AnnouncerDisplayDisplay")->isEnabled());
    EXPECT_FALSE(action("AnnouncerDisplayHide")->isEnabled());
    action("AnnouncerDisplayDisplay")->trigger();
    EXPECT_TRUE(screen.AnnouncerForm->isVisible());
    // The entries' enabled states are brought up to date when the menu opens, so it is opened
    // again after the toggle before they are read.
    screen.DigitalSBButtonMouseUp();
    screen.DigitalScoreboardPopup->hide();
    EXPECT_FALSE(action("AnnouncerDisplayDisplay")->isEnabled());
    EXPECT_TRUE(action("AnnouncerDisplayHide")->isEnabled());
    action("AnnouncerDisplayHide")->trigger();
    EXPECT_FALSE(screen.AnnouncerForm->isVisible());
}

TEST(AnnouncerLayout, ExtraWidthGoesAPixelAtATimeToTheColumnsInTurn)
{
    SingleCrsColWidthsDataType defaults;
    const int widths[] = {30, 40, 150, 40, 40, 40, 67, 67, 67};
    for (int c = 1; c <= 9; ++c)
        defaults[c] = widths[c - 1];
    EXPECT_EQ(AnnouncerColumnWidths(defaults, 4, 600), (QList<int>{30, 40, 150, 40}));
    EXPECT_EQ(AnnouncerColumnWidths(defaults, 4, 500), (QList<int>{30, 40, 150, 40})); // never narrower
    // 600 left the widths as they were, so 610 has 10 pixels to share among four columns: two full
    // rounds give 2 each and the last two pixels go to the first two columns, hence +3, +3, +2,
    // +2.
    EXPECT_EQ(AnnouncerColumnWidths(defaults, 4, 610), (QList<int>{33, 43, 152, 42}));
    // Only the nine columns of the table take part.
    EXPECT_EQ(AnnouncerColumnWidths(defaults, 12, 609).size(), 9);
    // The 9 pixels above 600 give each of the nine columns one, so the last grows from 67 to 68.
    EXPECT_EQ(AnnouncerColumnWidths(defaults, 12, 609).last(), 68);
    EXPECT_EQ(AnnouncerFinishedHeight(750), 200);
}

} // namespace
