/*
 * Checks the two commands that send a competitor's run result to scoreboard 1, from the grid's
 * pop-up menu through to the board's queue. The fixture sets up a two-run race and a board kind on
 * a real main form, and each test triggers the commands as actions. What the board received is
 * read back from the timing form's own board state, and warnings are read from the scripted
 * prompts.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/model/RaceData.h"
#include "frame/tabs/CompetitorsTab.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/CleanProgram.h"
#include "support/HandTimed.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ScoreboardCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 2;
        form.Life()->Started = true; // no start-up sequence in these tests
        // The expected queue lines are built for this same board kind, so the setting and the
        // expectations must change together.
        form.TimingLaunchers()->TimingTestForm->Setup.TimingData.SBIndex = BoardKind::Alge;
    }
    const SBDisplayType &board1() const { return form.TimingLaunchers()->TimingTestForm->Board.SBDisplay[1]; }

    TMainForm form;
};

TEST_F(ScoreboardCommandsTest, TheGridsPopUpOffersBothRuns)
{
    // The pop-up holds the competitor commands too.
    QList<QAction *> actions;
    // Filtering on the end of the object name picks out the two scoreboard entries and keeps their
    // menu order, which the index checks below rely on.
    for (QAction *a : form.CompetitorsTab->CompPopUpMenu->actions())
        if (a->objectName().endsWith(QLatin1String("toScoreboard1")))
            actions << a;
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "&1st Run to Scoreboard");
    EXPECT_EQ(actions[1]->text(), "&2nd Run to Scoreboard");
    for (const char *name : {"N1stRuntoScoreboard1", "N2ndRuntoScoreboard1"}) {
        ASSERT_NE(form.Commands().Action(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_TRUE(form.Commands().Action(QString::fromLatin1(name))->isEnabled()) << name;
    }
}

TEST_F(ScoreboardCommandsTest, AnEmptyHalfIsWarnedAbout)
{
    // No competitors have been added, so each command gives one warning, headed by its own
    // caption, and queues nothing.
    form.Commands().Action(QStringLiteral("N1stRuntoScoreboard1"))->trigger();
    form.Commands().Action(QStringLiteral("N2ndRuntoScoreboard1"))->trigger();
    EXPECT_EQ(prompts.texts, (QStringList{"1st Run to Scoreboard\r\rNo competitors in race yet!",
                                          "2nd Run to Scoreboard\r\rNo competitors in race yet!"}));
    EXPECT_EQ(board1().NumInQueue, 0);
}

TEST_F(ScoreboardCommandsTest, TheTopSelectedCompetitorsRunGoesToBoard1)
{
    // First runs come to 62000, 61000 and 60000 and second runs to 50100, 50200 and 50300, so bib
    // 12 is second in both.
    for (int n = 1; n <= 3; ++n) {
        CompetitorType &c = test::AddCompetitor(QString::number(10 + n));
        test::Finished(c, 1, 60000 + 1000 * (3 - n)); // the third is fastest
        test::Finished(c, 2, 50000 + 100 * n);
    }
    form.CompetitorList()->FillCompetitorGrid();
    // Rows 2 and 3 are selected, but only row 2, bib 12, is sent.
    form.CompetitorsTab->CompGrid->SelectRows(2, 3);
    form.Commands().Action(QStringLiteral("N1stRuntoScoreboard1"))->trigger();
    ASSERT_EQ(board1().NumInQueue, 1);
    EXPECT_EQ(board1().Queue[1], NumericResultLine(BoardKind::Alge, 1, QStringLiteral("12"), 2, 61000, 0));
    // The queue counts from 1 and the first line is still in it, so the second run lands in entry
    // 2.
    form.Commands().Action(QStringLiteral("N2ndRuntoScoreboard1"))->trigger();
    EXPECT_EQ(board1().Queue[2], NumericResultLine(BoardKind::Alge, 1, QStringLiteral("12"), 2, 50200, 0));
    EXPECT_EQ(board1().CurrentMode, BoardMode::Results);
}

} // namespace
