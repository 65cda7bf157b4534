// The competitor commands, start-order tools, imports and the points reload, run from the main
// window's buttons, keys and menu items on a small race.

#include "frame/rules/UnbuiltCommands.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "widgets/TabControls.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/StartOrderController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/PointsListReload.h"
#include "frame/window/StartOrderTools.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "entries/ModalSteps.h"
#include "entries/windows/BibAssignForm.h"
#include "entries/windows/AgeClassesForm.h"
#include "entries/windows/BlockEditForm.h"
#include "entries/windows/EditCompForm.h"
#include "entries/windows/StartNumberEntryForm.h"
#include "entries/windows/StartTimesForm.h"
#include "reports/windows/PrintForm.h"
#include "support/CleanProgram.h"
#include "core/model/Defaults.h"
#include "frame/window/TimeOfDayToolsController.h"
#include "timing/windows/TODEditForm.h"
#include "timing/windows/TimeEntryForm.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;
using test::WhenOpen;

namespace {

class CompetitorCommands : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        CurrentHeader().RaceType = 2;
        CurrentHeader().NumRuns = 2;
        CurrentHeader().RaceLevel = u'U';
        form = std::make_unique<TMainForm>();
        form->Life()->Started = true;
        InstallMainView(&form->View());
        for (int n = 1; n <= 5; ++n) {
            CompetitorType &c = CurrentHalf().Comp[n];
            c.Bib = QString::number(n);
            c.StartNumber = QString::number(n);
            c.Name = QStringLiteral("Racer%1, Anna").arg(n);
            c.Team = n % 2 ? QStringLiteral("CAN") : QStringLiteral("USA");
        }
        CurrentHalf().NumberComps = 5;
        form->CompetitorList()->FillCompetitorGrid();
    }
    void TearDown() override
    {
        InstallMainView(nullptr);
        form.reset();
        test::CleanProgramTest::TearDown();
    }

    // The window shown at `geometry`, on the competitors tab.
    void ShowWindow(const QRect &geometry)
    {
        form->setGeometry(geometry);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->ShowTab(form->CompetitorsTab);
        form->CompetitorList()->FillCompetitorGrid();
        QApplication::processEvents();
    }
    TMoveForm &MoveWindow() { return *form->CompetitorList()->MoveForm; }
    TCompetitorsTab &Tab() { return *form->CompetitorsTab; }
    TCompetitorGrid &Grid() { return *Tab().CompGrid; }
    void Select(int top, int bottom) { Grid().SelectRows(top, bottom); }
    void Key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Grid(), &press);
    }
    void Run(const char *command)
    {
        QAction *item = form->Commands().Action(QString::fromLatin1(command));
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
    }
    static QStringList Bibs()
    {
        QStringList bibs;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            bibs << CurrentHalf().Comp[p].Bib;
        return bibs;
    }
    static QList<QChar> QueuedTasks()
    {
        QList<QChar> tasks;
        for (int i = RTQueueOut; i != RTQueueIn; i = i % RTQueueSize + 1)
            tasks << RTQueue[i].RTTask;
        return tasks;
    }

    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(CompetitorCommands, EveryCommandOfTheseToolsIsThere)
{
    for (QPushButton *b : {Tab().InsertCompButton, Tab().EditCompButton, Tab().DeleteButton, Tab().FindButton,
                           Tab().MoveButton, Tab().HideButton, Tab().HideHelpButton})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (const char *name :
         {"Insert1", "EditPopup", "DeletePopUp", "Classes1", "ReassignBibs2", "ClearBibs1", "ReassignStartNumbers2",
          "ClearStartNumbers1", "ClearTimes1", "AutomaticallyAssignBibsStartNumbers1", "SetManually1",
          "AssignedStarts", "CopyAssignedStarts", "SetStartTime", "AssignSnowSeed1", "ReloadFromSeedList1",
          "PursuitSet2ndRunStartTimes1", "XC2ndRunAdjustmentforASC1", "CompImportclickfordetails1", "CompImport2",
          "RegistrationfilefromUSSA1", "AssignTimes1", "Start1", "Finish1", "forStartRun21",
          "Finishof2ndRunpursuit1", "TimeofDayIntervals1", "TODFix1"}) {
        SCOPED_TRACE(name);
        QAction *item = form->Commands().Action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        // Some are for one kind of race only, and hidden (so disabled) on the others.
        EXPECT_TRUE(form->Commands().HasCommand(QString::fromLatin1(name)));
        EXPECT_EQ(item->isEnabled(), item->isVisible());
    }
    EXPECT_TRUE(form->HeaderTab->hideNonCanadiansButton->isEnabled());
    // The elapsed-time entry window is there: its item no longer says it is not available.
    EXPECT_NE(form->Commands().Action(QStringLiteral("AssignTimes1"))->toolTip(), NotAvailableTip());
}

TEST_F(CompetitorCommands, InsertPutsTheNewCompetitorBelowTheCurrentRowAndTellsTheLiveSite)
{
    CurrentHalf().NonComp.RTData.RTRaceID = 9;
    Select(3, 3);
    WhenOpen<TEditCompForm>([](TEditCompForm &editor) {
        editor.bibEdit->setText(QStringLiteral("77"));
        editor.nameEdit->setText(QStringLiteral("New, Nina"));
        editor.okButton->click();
    });
    Tab().InsertCompButton->click();
    EXPECT_EQ(Bibs(), QStringList({"1", "2", "3", "77", "4", "5"}));
    EXPECT_EQ(Grid().Row(), 4);
    EXPECT_NE(CurrentHalf().Comp[4].CompID, 0);
    ASSERT_EQ(QueuedTasks(), QList<QChar>{u'C'});
    EXPECT_EQ(RTQueue[RTQueueOut].RTCompID, CurrentHalf().Comp[4].CompID);
}

TEST_F(CompetitorCommands, NextFromTheEditorGoesOnToTheFollowingCompetitor)
{
    Select(4, 4);
    QStringList edited;
    WhenOpen<TEditCompForm>([&edited](TEditCompForm &editor) {
        edited << editor.bibEdit->text();
        // The next editor opens when this one has closed.
        WhenOpen<TEditCompForm>([&edited](TEditCompForm &next) {
            edited << next.bibEdit->text();
            next.cancelButton->click();
        });
        editor.pageDownButton->click();
    });
    Key(Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(edited, QStringList({"4", "5"}));
    EXPECT_EQ(Grid().Row(), 5);
}

TEST_F(CompetitorCommands, DeleteAsksAndTheLiveSiteGetsTheListingAgain)
{
    CurrentHalf().NonComp.RTData.RTRaceID = 9;
    Select(2, 3);
    prompts.answer(PromptButton::No);
    Key(Qt::Key_Delete, QString());
    EXPECT_EQ(CurrentHalf().NumberComps, 5);
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("Racer2, Anna\rRacer3, Anna\r\rAre you sure you want to delete these competitors ?"));
    prompts.answer(PromptButton::Yes);
    Tab().DeleteButton->click();
    EXPECT_EQ(Bibs(), QStringList({"1", "4", "5"}));
    EXPECT_EQ(QueuedTasks(), (QList<QChar>{u'D', u'C', u'C', u'C', u'Z'}));
}

TEST_F(CompetitorCommands, FindSelectsTheCompetitorAndRemembersTheText)
{
    CurrentHalf().Comp[5].Name = QStringLiteral("Smith, Al");
    Select(1, 1);
    prompts.input(QStringLiteral("smi"));
    Key(Qt::Key_F, QStringLiteral("f"));
    EXPECT_EQ(Grid().Row(), 5);
    EXPECT_EQ(form->CompetitorList()->FindText, QStringLiteral("smi"));
    prompts.input(QStringLiteral("zed"));
    Tab().FindButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Sorry, 'zed' not found"));
    EXPECT_EQ(Grid().Row(), 5);
}

TEST_F(CompetitorCommands, HideExposeAndHideNonCanadians)
{
    Select(2, 3);
    Tab().HideButton->click();
    EXPECT_EQ(Bibs(), QStringList({"1", "4", "5"}));
    EXPECT_TRUE(Tab().ExposeButton->isEnabled());
    Tab().ExposeButton->click();
    EXPECT_EQ(CurrentHalf().NumberComps, 5);
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("All Hidden Competitors have been\radded to the bottom of the Competitor List"));

    form->HeaderTab->hideNonCanadiansButton->click();
    EXPECT_EQ(Bibs(), QStringList({"1", "5", "3"}));
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("All Non-Canadian competitors have been hidden.")));
}

TEST_F(CompetitorCommands, StartNumbersAndBibsOfTheOtherOptions)
{
    Select(1, 1);
    prompts.answer(PromptButton::Ok);
    CurrentHalf().Comp[2].StartNumber = QStringLiteral("40");
    Run("ReassignStartNumbers2");
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("This will set Start Numbers for all competitors starting with '1'"));
    EXPECT_EQ(CurrentHalf().Comp[2].StartNumber, QStringLiteral("2"));

    Select(2, 3);
    prompts.answer(PromptButton::Yes);
    Run("ClearBibs1");
    EXPECT_EQ(Bibs(), QStringList({"1", "", "", "4", "5"}));

    WhenOpen<TAssignBibsForm>([](TAssignBibsForm &bibs) {
        EXPECT_EQ(bibs.Start, 2);
        EXPECT_EQ(bibs.Fini, 3);
        bibs.firstBibEdit->setText(QStringLiteral("21"));
        bibs.LeaveFirstBib();
        bibs.okButton->click();
    });
    Run("ReassignBibs2");
    EXPECT_EQ(Bibs(), QStringList({"1", "21", "22", "4", "5"}));
}

TEST_F(CompetitorCommands, TheMoveWindowMovesTheBlockBeforeTheClickedRow)
{
    Select(4, 5);
    Tab().MoveButton->click();
    ASSERT_TRUE(form->CompetitorList()->MoveForm->isVisible());
    EXPECT_FALSE(Tab().DeleteButton->isEnabled()) << "the list commands wait meanwhile";
    EXPECT_EQ(Grid().RowCount(), 7) << "an empty row to choose the end of the list by";
    Select(2, 2);
    Q_EMIT Tab().CompGridRowClicked(2);
    EXPECT_FALSE(form->CompetitorList()->MoveForm->isVisible());
    EXPECT_EQ(Bibs(), QStringList({"1", "4", "5", "2", "3"}));
    EXPECT_TRUE(Tab().DeleteButton->isEnabled());
    EXPECT_EQ(Grid().RowCount(), 6);
}

// The window's children go after its areas, and a Move window still open hides as it goes: it
// must call back no area that is gone (a sanitizer build sees the use of freed memory).
TEST_F(CompetitorCommands, TheWindowClosesWhileTheMoveWindowIsOpen)
{
    Select(4, 5);
    Tab().MoveButton->click();
    QPointer<QWidget> move = form->CompetitorList()->MoveForm;
    ASSERT_TRUE(move && move->isVisible());
    InstallMainView(nullptr);
    form.reset();
    EXPECT_TRUE(move.isNull());
}

// Beside the grid's right edge, near its top, on the screen: right of the grid where the screen has
// room, just inside it where the window fills the screen.
TEST_F(CompetitorCommands, TheMoveWindowOpensBesideTheGrid)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *name;
        QRect window;
        bool outside;
    } cases[] = {
        {"room right of the window", QRect(screen.left() + 20, screen.top() + 30, screen.width() / 2, screen.height() - 80),
         true},
        {"the window fills the screen", screen, false},
    };
    for (const auto &c : cases) {
        ShowWindow(c.window);
        Select(2, 3);
        Tab().MoveButton->click();
        ASSERT_TRUE(MoveWindow().isVisible()) << c.name;
        QApplication::processEvents();
        // The grid as it shows: the tab's page may scroll it.
        const QRect seen = Grid().visibleRegion().boundingRect();
        const QRect grid(Grid().mapToGlobal(seen.topLeft()), seen.size());
        const QRect move = MoveWindow().frameGeometry();
        EXPECT_TRUE(screen.contains(move)) << c.name;
        EXPECT_LE(qAbs(move.top() - grid.top()), 40) << c.name;
        EXPECT_GT(move.left(), grid.center().x()) << c.name;
        EXPECT_LE(move.left(), grid.right() + 20) << c.name;
        EXPECT_EQ(move.left() > grid.right(), c.outside) << c.name;
        MoveWindow().close();
    }
}

// Escape ends move mode, from the grid (where the focus stays while choosing) and from the Move
// window itself: nothing moves and the list commands come back.
TEST_F(CompetitorCommands, EscapeEndsMoveMode)
{
    ShowWindow(QRect(20, 30, 600, 450));
    for (const bool inGrid : {true, false}) {
        Select(4, 5);
        Tab().MoveButton->click();
        ASSERT_TRUE(MoveWindow().isVisible());
        ASSERT_FALSE(Tab().DeleteButton->isEnabled());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(inGrid ? static_cast<QWidget *>(&Grid()) : &MoveWindow(), &escape);
        EXPECT_FALSE(MoveWindow().isVisible()) << (inGrid ? "grid" : "window");
        EXPECT_TRUE(Tab().DeleteButton->isEnabled()) << (inGrid ? "grid" : "window");
        EXPECT_EQ(Grid().RowCount(), 6) << "the empty row at the end is gone";
        EXPECT_EQ(Bibs(), QStringList({"1", "2", "3", "4", "5"}));
    }
}

TEST_F(CompetitorCommands, BlockStartTimeAndTheXCAdjustment)
{
    CurrentHeader().XC = true;
    CurrentHeader().XCRaceType = 2;
    form->SettingsTabs()->ConfigureMainFormForRace();
    Select(2, 3);
    prompts.input(QStringLiteral("10:15:00.000"));
    Run("SetStartTime");
    EXPECT_EQ(CurrentHalf().Comp[2].Time[1].Start, 36900000000LL);
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Start, 0);
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("\r\rStart Time Set")));
    EXPECT_FALSE(form->StartOrder()->StartTimeToSet.isEmpty()) << "offered again";

    CurrentHalf().Comp[1].Time[2].Start = 36000000;
    prompts.answer(PromptButton::Ok);
    Run("XC2ndRunAdjustmentforASC1");
    prompts.answer(PromptButton::Ok);
    Run("XC2ndRunAdjustmentforASC1");
    EXPECT_EQ(CurrentHalf().Comp[1].Time[2].Start, 36000000000LL);
}

TEST_F(CompetitorCommands, ImportsReadBothCompFormatsAndTheRegistrationFile)
{
    clock.setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    prompts.answer(PromptButton::Ok);
    prompts.choose(test::FixturePath(QStringLiteral("frame/fixtures/imports/comp-import.txt")));
    Run("CompImportclickfordetails1");
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("3 Competitors imported"));
    ASSERT_EQ(CurrentHalf().NumberComps, 8);
    EXPECT_EQ(CurrentHalf().Comp[6].Name, QStringLiteral("DOE, JANE"));
    EXPECT_EQ(CurrentHalf().Comp[7].YearOfBirth, 2011);
    EXPECT_EQ(Grid().RowCount(), 9) << "the grid shows them";

    prompts.answer(PromptButton::Ok);
    prompts.choose(test::FixturePath(QStringLiteral("frame/fixtures/imports/comp-import-2.txt")));
    Run("CompImport2");
    EXPECT_EQ(CurrentHalf().Comp[9].Name, QStringLiteral("Doe, Jane"));

    // A file that is not there.
    prompts.answer(PromptButton::Ok);
    prompts.choose(dataFolder() + QStringLiteral("/missing.txt"));
    Run("CompImport2");
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("\r\rfile not found")));

    // Nobody of the registration file is in a list: the preview lists them.
    prompts.choose(test::FixturePath(QStringLiteral("frame/fixtures/imports/registration.usr")));
    prompts.answer(PromptButton::Ok);
    bool previewed = false;
    WhenOpen<TPrintForm>([&previewed](TPrintForm &preview) {
        previewed = true;
        preview.close();
    });
    Run("RegistrationfilefromUSSA1");
    EXPECT_TRUE(previewed);
    EXPECT_EQ(CurrentHalf().NumberComps, 13);
    EXPECT_EQ(CurrentHeader().USSARaceCode, QStringLiteral("U1234"));
}

TEST_F(CompetitorCommands, ReloadTakesThePointsOfTheChosenRange)
{
    USSACompType &entry = USSAList.Entry[++USSAList.Count];
    entry.Name = QStringLiteral("LISTED, Amy");
    entry.USSANumber = QStringLiteral("6100001");
    entry.NumberPrefix = u'E';
    entry.Points[2] = 1234;
    CurrentHalf().Comp[2].USSANumber = QStringLiteral("E6100001");
    Select(2, 3);
    WhenOpen<TReloadFromSeedListOptionsForm>([](TReloadFromSeedListOptionsForm &options) {
        EXPECT_EQ(options.label->text(), QStringLiteral("Reload for the 2 selected competitors"));
        options.ReloadOptionsRadio->SetItemIndex(1);
        options.okButton->click();
    });
    Run("ReloadFromSeedList1");
    EXPECT_EQ(CurrentHalf().Comp[2].UssaPoints[2], 1234);
    EXPECT_EQ(CurrentHalf().Comp[2].Name, QStringLiteral("Racer2, Anna")) << "only points";
    EXPECT_TRUE(prompts.texts.last().startsWith(
        QStringLiteral("Finished\r\rbut points could not be found for the following bibs:\r3")));
}

TEST_F(CompetitorCommands, AutomaticAssignmentOrdersByPointsAndNumbersFromOne)
{
    for (int p = 1; p <= 5; ++p)
        CurrentHalf().Comp[p].UssaPoints[2] = (6 - p) * 100;
    prompts.answer(PromptButton::Yes);
    WhenOpen<TAssignBibsForm>([](TAssignBibsForm &bibs) {
        EXPECT_EQ(bibs.Start, 1);
        EXPECT_EQ(bibs.Fini, 5);
        bibs.firstBibEdit->setText(QStringLiteral("101"));
        bibs.LeaveFirstBib();
        bibs.okButton->click();
    });
    Run("AutomaticallyAssignBibsStartNumbers1");
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("This will perform the following steps:")));
    QStringList names, numbers;
    for (int p = 1; p <= 5; ++p) {
        names << CurrentHalf().Comp[p].Name.left(6);
        numbers << CurrentHalf().Comp[p].StartNumber;
    }
    EXPECT_EQ(names, QStringList({"Racer5", "Racer4", "Racer3", "Racer2", "Racer1"}));
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Bibs(), QStringList({"101", "102", "103", "104", "105"}));

    // With results, the STOP warning comes first; Cancel leaves the list as it is.
    CurrentHalf().Comp[1].Time[1].Status = StatusTime;
    CurrentHalf().Comp[1].Time[1].Finish = 1;
    prompts.answer(PromptButton::Cancel);
    Run("AutomaticallyAssignBibsStartNumbers1");
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("This process includes changing bibs and start")));
    EXPECT_EQ(Bibs(), QStringList({"101", "102", "103", "104", "105"}));
}

TEST_F(CompetitorCommands, TheEditorsOfABlockClassesAndStartTimesOpenOnTheRange)
{
    Select(2, 4);
    bool blockEditor = false;
    WhenOpen<TBlockEditForm>([&blockEditor](TBlockEditForm &block) {
        blockEditor = true;
        block.cancelButton->click();
    });
    Tab().EditCompButton->click();
    EXPECT_TRUE(blockEditor);

    WhenOpen<TAssignedStartForm>([](TAssignedStartForm &starts) {
        EXPECT_EQ(starts.FirstComp, 2);
        EXPECT_EQ(starts.LastComp, 4);
        starts.cancelButton->click();
    });
    CurrentHeader().XC = true;
    CurrentHeader().XCRaceType = 1;
    form->SettingsTabs()->ConfigureMainFormForRace();
    Run("AssignedStarts");

    bool classes = false;
    WhenOpen<TEditClassesForm>([&classes](TEditClassesForm &editor) {
        classes = true;
        editor.cancelButton->click();
    });
    Run("Classes1");
    EXPECT_TRUE(classes);

    CurrentHeader().XC = false;
    form->SettingsTabs()->ConfigureMainFormForRace();
    Run("SetManually1");
    ASSERT_NE(form->StartOrder()->ManualStartNumberEntryForm, nullptr);
    EXPECT_TRUE(form->StartOrder()->ManualStartNumberEntryForm->isVisible()) << "beside the window, not modal";
}

TEST_F(CompetitorCommands, SnowSeedClearStartNumbersAndClearTimesFromTheMenu)
{
    for (int n = 6; n <= 10; ++n) {
        CompetitorType &c = CurrentHalf().Comp[n];
        c.Bib = c.StartNumber = QString::number(n);
        c.Name = QStringLiteral("Racer%1, Anna").arg(n);
    }
    CurrentHalf().NumberComps = 10;
    form->CompetitorList()->FillCompetitorGrid();
    prompts.input(QStringLiteral("2"));
    Run("AssignSnowSeed1");
    int seeded = 0;
    for (int p = 1; p <= 10; ++p)
        seeded += CurrentHalf().Comp[p].SnowSeed ? 1 : 0;
    // A fifth of ten is two: both of the highest start numbers, marked in the grid.
    EXPECT_EQ(seeded, 2);
    EXPECT_TRUE(CurrentHalf().Comp[9].SnowSeed && CurrentHalf().Comp[10].SnowSeed);
    EXPECT_TRUE(Grid().Cells(1, 10).startsWith(QStringLiteral("10")) && Grid().Cells(1, 10).endsWith(u'*'));

    CurrentHalf().Comp[3].Time[1].Status = StatusTime;
    CurrentHalf().Comp[3].Time[1].Finish = 5;
    Select(3, 4);
    prompts.answer(PromptButton::Ok);
    prompts.answer(PromptButton::Yes);
    Run("ClearStartNumbers1");
    EXPECT_TRUE(prompts.texts[prompts.texts.size() - 2].contains(QStringLiteral("should not be changed once the")));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Clear Start Numbers for the 2 selected competitors"));
    EXPECT_TRUE(CurrentHalf().Comp[3].StartNumber.isEmpty());
    EXPECT_EQ(CurrentHalf().Comp[5].StartNumber, QStringLiteral("5"));

    prompts.answer(PromptButton::Yes);
    Run("ClearTimes1");
    EXPECT_EQ(CurrentHalf().Comp[3].Time[1].Status, 0);
}

TEST_F(CompetitorCommands, PursuitStartsAndCopiedPublishedStartsOfACrossCountryRace)
{
    CurrentHeader().XC = true;
    CurrentHeader().XCRaceType = 3;
    form->SettingsTabs()->ConfigureMainFormForRace();
    for (int p = 1; p <= 2; ++p) {
        TimeType &run = CurrentHalf().Comp[p].Time[1];
        run.Status = StatusTime;
        run.Start = 36000000000LL;
        run.Finish = run.Start + (p == 1 ? 1510200000LL : 1503700000LL);
        run.AssStart = 36000000;
    }
    Select(1, 1);
    prompts.input(QStringLiteral("13:00:00"));
    prompts.answer(PromptButton::Yes);
    Run("PursuitSet2ndRunStartTimes1");
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Finished\r2 assigned out of 5 competitors")));
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("2"));
    EXPECT_EQ(CurrentHalf().Comp[2].Time[2].Start - CurrentHalf().Comp[1].Time[2].Start, 7000000);

    prompts.answer(PromptButton::Ok);
    Run("CopyAssignedStarts");
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("Copy the Published Start time to the Actual Start time\rfor all competitors"));
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].Start, 36000000000LL);
    EXPECT_EQ(CurrentHalf().Comp[3].Time[1].Status, StatusDNF) << "started, not finished";
}

namespace {

TEST_F(CompetitorCommands, TODEditStoresOnOKOnlyAndTheTimeEntryItemsOpenTheirModes)
{
    // Cancelled: nothing changes, not even the change stamp.
    Select(2, 2);
    const CompetitorType before = CurrentHalf().Comp[2];
    WhenOpen<TTODEditForm>([](TTODEditForm &editor) {
        editor.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit"))->setText(QStringLiteral("10:00"));
        editor.CancelButton->click();
    });
    Tab().TODEditButton->click();
    EXPECT_TRUE(CurrentHalf().Comp[2] == before);
    // Confirmed: stored with a new change stamp.
    WhenOpen<TTODEditForm>([](TTODEditForm &editor) {
        QLineEdit *start = editor.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit"));
        start->setText(QStringLiteral("10:00:00"));
        Q_EMIT start->editingFinished();
        editor.OKButton->click();
    });
    Run("TimeofDayIntervals1");
    EXPECT_EQ(CurrentHalf().Comp[2].Time[1].Start, 36000000000);
    EXPECT_NE(CurrentHalf().Comp[2].ChangeStamp, before.ChangeStamp);

    // The four "Enter Time Of Day" items and "Enter Times (Elapsed)" open the one quick entry window.
    const struct {
        const char *item;
        int mode;
        const char *caption;
    } items[] = {{"Start1", 11, "Time of Day Entry - Start 1st Run"},
                 {"Finish1", 12, "Time of Day Entry - Finish 1st Run"},
                 {"forStartRun21", 21, "Time of Day Entry - Start 2nd Run"},
                 {"Finishof2ndRunpursuit1", 22, "Time of Day Entry - Finish 2nd Run"}};
    ProgramDefaults.CurrentRace = QStringLiteral("race.Pistora"); // the window shows its mode with a race open
    TTimeEntryForm *entry = form->TimeOfDayTools()->TimeEntryForm;
    for (const auto &i : items) {
        Run(i.item);
        EXPECT_TRUE(entry->isVisible()) << i.item;
        EXPECT_EQ(entry->RunNumber, i.mode);
        EXPECT_EQ(entry->windowTitle(), QString::fromLatin1(i.caption));
        EXPECT_EQ(entry->Label2->text(), QStringLiteral("  TOD:"));
    }
    test::WhenOpen<QDialog>([](QDialog &which) { which.accept(); }); // "Which run ?": the 1st
    Run("AssignTimes1");
    EXPECT_EQ(entry->RunNumber, 1);
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Time Entry - Run 1"));
    EXPECT_EQ(entry->Label2->text(), QStringLiteral("Result"));
    entry->hide();
}

TEST_F(CompetitorCommands, TODEditAndFixOnAnEmptyListWarn)
{
    ClearSexHalf(CurrentHalf());
    form->CompetitorList()->FillCompetitorGrid();
    form->TimeOfDayTools()->TimeofDayIntervals1Click();
    form->TimeOfDayTools()->TODFixButtonClick();
    EXPECT_EQ(prompts.texts, QStringList(2, QStringLiteral("No competitors yet, hit the 'Insert' button to create competitors")));
}

} // namespace
