/*
 * Runs report commands through their actions and checks which questions are asked, which windows
 * open and which lines reach the print preview. Each test shapes the global race first, then calls
 * open() to build the window, queues the answers to the expected questions and calls trigger().
 * While the command runs, a timer inside trigger() handles the modal windows and records them in
 * the fixture's fields. Those records and the prompt texts pile up over several runs, so a test
 * that triggers twice clears what it compares again.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/ReportMenuController.h"
#include "reports/StartListRaces.h"
#include "support/CleanProgram.h"

#include "core/model/Defaults.h"
#include "core/model/EventTables.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/BXPrintSelectionForm.h"
#include "reports/windows/PrintForm.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class EventReportCommands : public test::CleanProgramTest {
protected:
    void TearDown() override
    {
        // The window goes first, so it no longer exists while the base class tears down.
        form.reset();
        CleanProgramTest::TearDown();
    }
    void open()
    {
        // On a second call the new window is built before the old one is destroyed, because the
        // assignment releases the old one last.
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->FillCompetitorGrid();
    }
    // Runs a command; every modal window it opens gets `act` in turn (the preview's lines are kept).
    void trigger(const QString &command, const std::function<void(QWidget *)> &act)
    {
        // A modal window keeps item->trigger() from returning, so the timer does its work from the
        // event loop that the window runs. Being local, it stops when this method returns.
        QTimer closer;
        closer.setInterval(30);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // Ticks between two windows find nothing modal and do nothing.
            if (!modal)
                return;
            if (auto *preview = qobject_cast<TPrintForm *>(modal)) {
                // Lines are replaced by those of the latest preview, while the counter keeps
                // rising.
                previewLines = preview->PreviewLines();
                ++previews;
            }
            windows << modal->objectName();
            // The action must close the window. One left open would be met again 30 ms later and
            // counted twice.
            act(modal);
        });
        closer.start();
        QAction *item = form->Commands().Action(command);
        // A failed ASSERT leaves just this helper; the calling test goes on with its own checks.
        ASSERT_NE(item, nullptr) << command.toStdString();
        item->trigger();
    }
    // The cast is unchecked, so the modal windows met with this action must be QDialogs.
    static void accept(QWidget *w) { static_cast<QDialog *>(w)->accept(); }

    std::unique_ptr<TMainForm> form;
    QStringList previewLines;
    QStringList windows;
    int previews = 0;
};

} // namespace

TEST_F(EventReportCommands, TheEntriesAreBuilt)
{
    test::BuildAlpineRace();
    open();
    for (const char *name : {"XCStartListReport", "RaceResultsdifferentXCformat1", "XCResultsbyClass1",
                             "N2ndRunStartListforFreestyle1", "Results3", "StartList5", "Results5",
                             "StartListforFinalsbrackets1", "BoarderXHeats1", "RaceResultswithRanks1"}) {
        QAction *item = form->Commands().Action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        // This tip marks a command without its work, so its absence shows that the entry is built.
        EXPECT_NE(item->toolTip(), QStringLiteral("Not available in this version")) << name;
    }
}

TEST_F(EventReportCommands, RaceResultsOfACrossCountryRaceAreItsList)
{
    test::BuildCrossCountryRace();
    open();
    // Answers have to be queued before the trigger, since the question comes up while the command
    // is still running.
    prompts.answer(PromptButton::No); // sort first
    trigger(QStringLiteral("RaceResultsOriginalFormat1"), accept);
    EXPECT_FALSE(prompts.texts.contains(QStringLiteral("The race results of this kind of race cannot be made here.")));
    EXPECT_FALSE(previewLines.filter(QStringLiteral("TECHNICAL DATA")).isEmpty());
    EXPECT_FALSE(previewLines.filter(QStringLiteral("C R O S S   C O U N T R Y")).isEmpty());
    EXPECT_EQ(previews, 1);

    // A sprint has no list of its own: nothing is asked or shown.
    CurrentHeader().XCRaceType = 4;
    prompts.texts.clear();
    // The first run left the counter at 1, so it must go back to 0 for the check below to mean
    // anything.
    previews = 0;
    trigger(QStringLiteral("RaceResultsOriginalFormat1"), accept);
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(previews, 0);
}

TEST_F(EventReportCommands, RaceResultsOfAJudgedEventAreTheJudgedResults)
{
    test::BuildHalfpipeRace();
    open();
    prompts.answer(PromptButton::No); // sort first
    trigger(QStringLiteral("RaceResultsOriginalFormat1"), accept);
    EXPECT_FALSE(previewLines.filter(QStringLiteral("TECHNICAL DELEGATE")).isEmpty());
    // contains() wants a whole line equal to the marker, whereas filter() above accepts a part of
    // a line.
    EXPECT_TRUE(previewLines.contains(LeftOffMarker));
}

TEST_F(EventReportCommands, TheHeatsAskTheirRoundsAndNothingAfterCancel)
{
    test::BuildHalfpipeRace();
    // RaceType is one higher than the event's item number.
    CurrentHeader().RaceType = SnowboardCrossEventItem + 1;
    open();
    // Rejecting the first window must end the command: one window is recorded and no preview
    // follows.
    trigger(QStringLiteral("BoarderXHeats1"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(windows.size(), 1);
    EXPECT_EQ(previews, 0);
    windows.clear();
    trigger(QStringLiteral("BoarderXHeats1"), accept);
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(previewLines.filter(QStringLiteral("RESULTS BY ROUND / HEAT")).isEmpty());
    EXPECT_TRUE(prompts.texts.isEmpty()) << "no sort question";
}

TEST_F(EventReportCommands, TheLadderAlwaysAsksToSortAndAssignsTheLadder)
{
    test::BuildAlpineRace();
    CurrentHeader().RaceType = 7; // the parallel event
    // With AutoSort on, the sort question is still expected as the second prompt below.
    ProgramDefaults.Options.AutoSort = true;
    open();
    // Answers are used up in the order they are queued, so this one meets the ladder question and
    // the next one the sort question.
    prompts.answer(PromptButton::Ok);  // assign ladder positions
    prompts.answer(PromptButton::Yes); // sort first
    trigger(QStringLiteral("StartListforFinalsbrackets1"), accept);
    ASSERT_GE(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("This will assign ladder positions.\r\rContinue ?"));
    EXPECT_EQ(prompts.texts[1], QStringLiteral("Sort first ?"));
    EXPECT_FALSE(previewLines.filter(QStringLiteral("FINALS LADDER")).isEmpty());
    // Compares two truths: the first competitor has position 999 exactly when the half holds fewer
    // than 8. With 7 competitors 999 is expected, with 8 some other position.
    EXPECT_EQ(CurrentHalf().Comp[1].LadderPosition == 999, CurrentHalf().NumberComps < 8);

    // Cancel at the first question: nothing more.
    prompts.texts.clear();
    previews = 0;
    prompts.answer(PromptButton::Cancel);
    trigger(QStringLiteral("StartListforFinalsbrackets1"), accept);
    EXPECT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(previews, 0);
}

TEST_F(EventReportCommands, TheParallelFinalResultsWarnOfTheOrderFirst)
{
    test::BuildAlpineRace();
    CurrentHeader().RaceType = 7; // the parallel event
    open();
    // Cancel at the warning must stop before the preview; after Ok the same command reaches it.
    prompts.answer(PromptButton::Cancel);
    trigger(QStringLiteral("RaceResultsOriginalFormat1"), accept);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("This expects the competitors to be sorted correctly")));
    EXPECT_EQ(previews, 0);
    prompts.answer(PromptButton::Ok);
    trigger(QStringLiteral("RaceResultsOriginalFormat1"), accept);
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(previewLines.filter(QStringLiteral("Eliminated before top 4")).isEmpty());
}

TEST_F(EventReportCommands, TheGraphicRaceResultsOfAJudgedEventFollowItsSport)
{
    // A snowboard halfpipe has its judged results from both entries; a freeski halfpipe its
    // graphic race results from the graphic entry.
    const struct {
        bool Freeski;
        const char *Command;
        // Expected outcome: true means the graphics window opens and no preview is counted, false
        // means one preview and no graphics window.
        bool Graphic;
    } cases[] = {
        {false, "RaceResultsOriginalFormat1", false},
        {false, "RaceResultsGraphicsFormat", false},
        {true, "RaceResultsOriginalFormat1", false},
        {true, "RaceResultsGraphicsFormat", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Command) + (c.Freeski ? " freeski" : " snowboard"));
        // Built anew for each case, because the freeski cases change the header.
        test::BuildHalfpipeRace();
        if (c.Freeski) {
            CurrentHeader().Snowboard = false;
            CurrentHeader().Freestyle = true;
            CurrentHeader().RaceType = 1;
        }
        // Guards the set-up: after the flags are switched the race must still count as a halfpipe,
        // or the case would test something else.
        ASSERT_TRUE(IsHalfpipe(CurrentHeader()));
        open();
        previews = 0;
        windows.clear();
        prompts.answer(PromptButton::No); // sort first
        // Rejecting still counts a preview, since trigger() records the window before it runs this
        // action.
        trigger(QString::fromLatin1(c.Command), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        EXPECT_EQ(windows.contains(QStringLiteral("PrintGraphicsNewForm")), c.Graphic);
        EXPECT_EQ(previews, c.Graphic ? 0 : 1);
    }
}

TEST_F(EventReportCommands, TheSnowboardParallelWarningNamesTheTopFour)
{
    test::BuildAlpineRace();
    ApplySportToHeader(CurrentHeader(), SportSnowboard);
    // The sport is applied first and the event of that sport after it; the ASSERT below confirms
    // that the pair gives a parallel race.
    ApplyEventToHeader(CurrentHeader(), SportSnowboard, SnowboardParallelEventItem, false, 0);
    ASSERT_TRUE(IsParallelRace(CurrentHeader()));
    open();
    // The two entries word the same line differently, "correct" against "right", so each command
    // is paired with its own text.
    for (const auto &[command, line] : {std::pair{"RaceResultsOriginalFormat1", " - Top 4 in the correct order\r"},
                                        std::pair{"RaceResultsGraphicsFormat", " - Top 4 in the right order\r"}}) {
        prompts.texts.clear();
        prompts.answer(PromptButton::Cancel);
        trigger(QString::fromLatin1(command), accept);
        ASSERT_EQ(prompts.texts.size(), 1) << command;
        EXPECT_TRUE(prompts.texts[0].contains(QString::fromLatin1(line))) << command;
        EXPECT_FALSE(prompts.texts[0].contains(QStringLiteral("Top 8"))) << command;
    }
}
