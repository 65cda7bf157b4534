#include "timing/windows/SingleCourseForm.h"

#include "core/base/Prompts.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "entries/ModalSteps.h"
#include "entries/windows/EditCompForm.h"
#include "timing/SingleCourseFixture.h"
#include "support/PtyPair.h"
#include "timing/windows/SingleCoursePopUps.h"
#include "timing/windows/TimingScreenEditing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace pistora;
using namespace pistora::test;

namespace {

class SingleCourseFormTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 1;
        for (int p = 1; p <= 3; ++p) {
            CompetitorType &c = Race.Sex[1].Comp[p];
            c.Bib = QString::number(p);
            c.Name = QStringLiteral("Racer%1, First").arg(p);
        }
        Race.Sex[1].NumberComps = 3;
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
        form.Timing.SetTimerSetup(&setup);
    }
    void TearDown() override
    {
        if (form.isVisible() && form.Timing.IsOpen()) {
            prompts.answer(PromptButton::Yes);
            form.close();
        }
        CleanProgramTest::TearDown();
    }
    void impulse(qint64 code, qint64 micro)
    {
        setup.Impulses->AddTimerInput(code, 0, micro, code);
        form.Timing.Timer1Timer();
    }
    // The open editor of the gate cell (a closed one waits hidden for its deletion).
    QLineEdit *gateEditor() const
    {
        for (QLineEdit *edit : form.StartGrid->findChildren<QLineEdit *>(QStringLiteral("StartGridEditor")))
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    TimerSetup setup;
    TSingleCourseForm form;
};

TEST_F(SingleCourseFormTest, TheGateTakesTypedLettersAsCapitalsAndEnterCommitsThem)
{
    form.show();
    ASSERT_TRUE(form.Timing.IsOpen());
    // No forerunner named: the gate opens on the first of the list.
    EXPECT_EQ(form.StartGrid->model()->data(form.StartGrid->model()->index(0, 1)).toString(), "1");
    EXPECT_TRUE(form.GateHelpLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.EnterHelpLabel->isVisibleTo(&form));

    QTest::keyClick(form.StartGrid, Qt::Key_Minus); // not a gate key
    EXPECT_EQ(gateEditor(), nullptr);
    QTest::keyClicks(form.StartGrid, QStringLiteral("f"));
    QLineEdit *editor = gateEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(form.EnterHelpLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.GateHelpLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.FalseStartButton->isVisibleTo(&form));
    QTest::keyClicks(editor, QStringLiteral("b."));
    EXPECT_EQ(editor->text(), "FB");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.Timing.StartBibKeep, "FB");
    EXPECT_FALSE(form.EnterHelpLabel->isVisibleTo(&form));
    EXPECT_TRUE(form.GateHelpLabel->isVisibleTo(&form));

    // A bib not in the list, the question answered No: the gate shows its bib again.
    prompts.answer(PromptButton::No);
    QTest::keyClicks(form.StartGrid, QStringLiteral("9"));
    ASSERT_NE(gateEditor(), nullptr);
    QTest::keyClicks(gateEditor(), QStringLiteral("9"));
    QTest::keyClick(gateEditor(), Qt::Key_Enter);

    QApplication::processEvents();
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_EQ(prompts.texts.last(), "99\r\rBib not found, create ?");
    EXPECT_EQ(form.Timing.StartBibKeep, "FB");
    EXPECT_EQ(form.Timing.StartGrid.Cell(1, 1), "FB");
}

TEST_F(SingleCourseFormTest, PracticeKeysWorkOnlyInPracticeMode)
{
    form.show();
    form.Timing.EnterGateBib(QStringLiteral("1"));
    EXPECT_FALSE(form.PracticeStartButton->isVisibleTo(&form));
    QTest::keyClick(form.FinishedGrid, Qt::Key_F11);
    EXPECT_EQ(Race.Sex[1].Comp[1].Time[1].Start, 0);
    form.close();

    setup.TimingData.TimerSerialPort = 0;
    form.show();
    EXPECT_TRUE(prompts.texts.last().startsWith("Practice Mode"));
    EXPECT_TRUE(form.PracticeStartButton->isVisibleTo(&form));
    EXPECT_TRUE(form.PracticeFinishButton->isVisibleTo(&form));
    form.Timing.EnterGateBib(QStringLiteral("1"));
    clock.setTimeOfDayMicro(At(10, 15, 2, 876000));
    QTest::keyClick(form.LeadersGrid, Qt::Key_F11);
    EXPECT_EQ(Race.Sex[1].Comp[1].Time[1].Start, 36902000000);
    clock.setTimeOfDayMicro(At(10, 16, 2, 100000));
    form.PracticeFinishButton->click();
    EXPECT_EQ(RunTimeMs(Race.Sex[1].Comp[1], 1), 60000);
}

TEST_F(SingleCourseFormTest, ControlsOfPartsStillToComeAreDisabledAndOpenersWaitForTheirWindows)
{
    form.show();
    // The false impulses wait for somebody on course or finished.
    for (QWidget *w : {static_cast<QWidget *>(form.FalseStartButton), static_cast<QWidget *>(form.FalseFinishButton)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(form.BlockStartButton), static_cast<QWidget *>(form.BlockFinishButton),
                       static_cast<QWidget *>(form.MinimumTimeButton)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The display menu holds the announcer's screen.
    EXPECT_TRUE(form.DisplaysButton->isEnabled());
    EXPECT_FALSE(form.NotesButton->isEnabled());
    EXPECT_FALSE(form.TimingLogButton->isEnabled());
    int notes = 0;
    form.ShowNotes = [&] { ++notes; };
    form.ShowState();
    ASSERT_TRUE(form.NotesButton->isEnabled());
    form.NotesButton->click();
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(form.MinimumTimeLabel->text(), "Minimum Time: none");
    EXPECT_EQ(form.IntermediatesLabel->text(), "No Intermediates");
    EXPECT_FALSE(form.IntervalMinTimesButton->isVisibleTo(&form));
    EXPECT_FALSE(form.IgnoreSnowSeedCheckBox->isVisibleTo(&form)) << "nobody has a snow seed";
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form.isModal());
}

TEST_F(SingleCourseFormTest, ClosingWithACompetitorOnCourseAsksFirst)
{
    form.show();
    form.Timing.EnterGateBib(QStringLiteral("1"));
    impulse(1, At(10, 0, 0));
    prompts.answer(PromptButton::No);
    form.CloseButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(WindowState().SingleCourseShowing);
    prompts.answer(PromptButton::Yes);
    form.CloseButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(WindowState().SingleCourseShowing);
}

TEST_F(SingleCourseFormTest, TheStatusBarAndTheCautionShowWhatTheRulesHold)
{
    Race.Sex[1].Comp[2].Time[1].Status = StatusTime;
    Race.Sex[1].Comp[2].Time[1].Start = At(9, 0, 0);
    Race.Sex[1].Comp[2].Time[1].Finish = At(9, 1, 0);
    form.show();
    form.Timing.EnterGateBib(QStringLiteral("2"));
    clock.advanceMs(1500);
    form.Timing.Timer1Timer();
    EXPECT_EQ(form.StatusPanel[0]->text(), "Number with a time=1  DNS=2  DNF=0  DSQ=0");
    EXPECT_EQ(form.StatusPanel[1]->text(), "MEN");
    EXPECT_TRUE(form.CautionLabel->isVisibleTo(&form));
    form.Timing.EnterGateBib(QStringLiteral("3"));
    form.Timing.Timer1Timer();
    EXPECT_FALSE(form.CautionLabel->isVisibleTo(&form));
}

TEST_F(SingleCourseFormTest, AnEditorOpenedFromTheScreenKeepsAFinishThatCameMeanwhile)
{
    form.show();
    form.Timing.EnterGateBib(QStringLiteral("1"));
    impulse(1, At(10, 0, 0));
    ASSERT_EQ(form.Timing.SlotBib(7), "1");

    WhenOpen<TEditCompForm>([&](TEditCompForm &editor) {
        // The timer goes on while the editor is open: the finish comes and the screen's tick takes
        // it.
        setup.Impulses->AddTimerInput(2, 0, At(10, 1, 5), 2);
        EXPECT_TRUE(WaitFor([&] { return Race.Sex[1].Comp[1].Time[1].Status == StatusTime; }));
        editor.nameEdit->setFocus(Qt::MouseFocusReason);
        editor.nameEdit->selectAll();
        QTest::keyClicks(editor.nameEdit, QStringLiteral("Renamed, Racer"));
        QTest::keyClick(editor.nameEdit, Qt::Key_Tab);
        editor.okButton->click();
    });
    const EditCompOutcome outcome = EditCompetitorOnScreen(QStringLiteral("1"), form.Timing.Forms(), &form);
    ASSERT_TRUE(outcome.Accepted);
    const CompetitorType &c = Race.Sex[1].Comp[1];
    EXPECT_EQ(c.Name, "Renamed, Racer");
    EXPECT_EQ(c.Time[1].Status, StatusTime) << "the finish stays";
    EXPECT_EQ(c.Time[1].Finish, At(10, 1, 5));
    EXPECT_EQ(RunTimeMs(c, 1), 65000);
    EXPECT_TRUE(prompts.texts.last().startsWith("This competitor was changed while the editor was open"));
}

// The rows a grid shows whole below its header.
int RowsShown(const QTableView *grid)
{
    return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
}

TEST_F(SingleCourseFormTest, TheLeadersAndTheDNFListShowTheRowsTheLayoutGivesThem)
{
    // A two-run race with 12 DNFs in run 1 and 20 finishers.
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    for (int p = 1; p <= 32; ++p) {
        CompetitorType &c = Race.Sex[1].Comp[p];
        c.Bib = QString::number(p);
        c.Name = QStringLiteral("Racer%1, First").arg(p);
        c.Time[1].Start = At(10, 0, 0) + p * 60 * Second;
        c.Time[1].Finish = c.Time[1].Start + (50 + p) * Second;
        c.Time[1].Status = p <= 20 ? StatusTime : StatusDNF;
    }
    Race.Sex[1].NumberComps = 32;
    // As it opens, and maximised on a 1024x768 screen with a taskbar; with and without the lines
    // below the on-course slots.
    const struct {
        QSize size;
        int intervals;
    } cases[] = {{{810, 670}, 0}, {{1024, 700}, 0}, {{1024, 700}, 2}};
    for (const auto &c : cases) {
        Race.Sex[1].NonComp.Header.NumIntervals = c.intervals;
        form.resize(c.size);
        form.show();
        // Twice: the heights the resize sets are laid out on the turn after it.
        QApplication::processEvents();
        QApplication::processEvents();
        const int h = c.size.height();
        const std::string where = std::to_string(c.size.width()) + "x" + std::to_string(h) + ", " +
                                  std::to_string(c.intervals) + " intermediates";
        EXPECT_EQ(form.size(), c.size) << where << ": the screen fits where it is put";
        // The layout gives the leaders box what the top panel (177) and the finished box
        // ((H - 600) / 2 + 128) leave; less the status bar and the gaps (32), the box's title and
        // frame (24) and the header row (20), in rows of 16. The lines below the on-course slots,
        // shown whole with intermediates, take four of those rows.
        const int leaderRows = (h - 177 - ((h - 600) / 2 + 128) - 32 - 24 - 20) / 16 - (c.intervals > 0 ? 4 : 0);
        EXPECT_GE(RowsShown(form.LeadersGrid), leaderRows) << where;
        EXPECT_EQ(form.LeadersGrid->verticalHeader()->defaultSectionSize(), 16) << where;
        // The DNF list below the controls: most of the race's twelve DNFs, whatever the font.
        EXPECT_GE(RowsShown(form.TrashGrid), 8) << where;
        // Every on-course slot shows whole, with its line below when the race has intermediates
        // (the view counts from the grid's first row).
        EXPECT_GE(RowsShown(form.OnCourseGrid), c.intervals > 0 ? 8 : 4) << where;
        const int first = form.Timing.OnCourseGrid.FirstRow();
        for (int slot : OnCourseSlots) {
            EXPECT_FALSE(form.OnCourseGrid->isRowHidden(slot - first)) << where << ": slot " << slot;
            EXPECT_EQ(form.OnCourseGrid->isRowHidden(slot + 1 - first), c.intervals == 0) << where << ": below " << slot;
        }
        prompts.answer(PromptButton::Yes);
        form.close();
    }
}

} // namespace

namespace {

// A click on a view row of a screen grid.
void ClickRow(QTableView *grid, int viewRow)
{
    const QRect cell = grid->visualRect(grid->model()->index(viewRow, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

TEST_F(SingleCourseFormTest, ACompetitorsPopUpOffersItsNeighboursAndCarriesOutTheChoice)
{
    Race.Sex[1].Comp[4].Bib = QStringLiteral("4"); // the gate's after three starts
    Race.Sex[1].NumberComps = 4;
    form.show();
    ASSERT_TRUE(form.Timing.IsOpen());
    for (int i = 0; i < 3; ++i)
        impulse(1, At(10, 0, 10 * i)); // 1, 2, 3 on course: slots 7, 5, 3
    ASSERT_EQ(form.Timing.SlotBib(5), QStringLiteral("2"));
    bool seen = false;
    WhenOpen<TTimingPopUpForm>([&](TTimingPopUpForm &popUp) {
        seen = true;
        EXPECT_EQ(popUp.windowTitle(), QStringLiteral("Bib - 2"));
        EXPECT_TRUE(popUp.PassedBibLabel->isEnabled());
        EXPECT_EQ(popUp.PassedBibLabel->Caption(), QStringLiteral("&Passed bib 1"));
        EXPECT_TRUE(popUp.PassedByLabel->isEnabled());
        EXPECT_EQ(popUp.PassedByLabel->Caption(), QStringLiteral("&Was passed by bib 3"));
        EXPECT_TRUE(popUp.DNFLabel->isEnabled());
        Q_EMIT popUp.DNFLabel->Clicked();
    });
    ClickRow(form.OnCourseGrid, 4); // screen row 5
    EXPECT_TRUE(seen);
    EXPECT_EQ(Race.Sex[1].Comp[2].Time[1].Status, StatusDNF);
    EXPECT_EQ(form.Timing.SlotBib(5), QStringLiteral("3"));
    EXPECT_EQ(form.Timing.TrashGrid.Cell(1, 0), QStringLiteral("2"));

    // The oldest passed nobody; from the gate there is no DNF.
    WhenOpen<TTimingPopUpForm>([](TTimingPopUpForm &popUp) {
        EXPECT_FALSE(popUp.PassedBibLabel->isEnabled());
        Q_EMIT popUp.CancelLabel->Clicked();
    });
    ClickRow(form.OnCourseGrid, 6); // slot 7
    WhenOpen<TTimingPopUpForm>([](TTimingPopUpForm &popUp) {
        EXPECT_FALSE(popUp.DNFLabel->isEnabled());
        EXPECT_FALSE(popUp.SwapWithStartLabel->isEnabled());
        Q_EMIT popUp.CancelLabel->Clicked();
    });
    ClickRow(form.StartGrid, 0);

    // The DNF list puts 2 back between 1 and 3.
    WhenOpen<TDNFPopUpForm>([](TDNFPopUpForm &popUp) {
        EXPECT_EQ(popUp.windowTitle(), QStringLiteral("Bib - 2"));
        Q_EMIT popUp.Item(QStringLiteral("UndoDNFLabel"))->Clicked();
    });
    ClickRow(form.TrashGrid, 0);
    EXPECT_EQ(form.Timing.SlotBib(5), QStringLiteral("2"));
    EXPECT_EQ(form.Timing.SlotBib(3), QStringLiteral("3"));
    EXPECT_EQ(Race.Sex[1].Comp[2].Time[1].Status, StatusDNS);
}

TEST_F(SingleCourseFormTest, TheLineBelowACompetitorOffersItsSplits)
{
    Race.Sex[1].NonComp.Header.NumIntervals = 2;
    form.show();
    impulse(1, At(10, 0, 0));
    Race.Sex[1].Comp[1].Time[1].Interval[2] = -1; // marked missed
    WhenOpen<TIntervalPopUpForm>([](TIntervalPopUpForm &popUp) {
        EXPECT_EQ(popUp.windowTitle(), QStringLiteral("Bib - 1 Intervals"));
        EXPECT_FALSE(popUp.Item(QStringLiteral("FalseInt1Label"))->isEnabled()); // no split yet
        EXPECT_FALSE(popUp.Item(QStringLiteral("Int3MissedLabel"))->isEnabled()); // the race has two
        EXPECT_EQ(popUp.Item(QStringLiteral("Int2MissedLabel"))->Caption(), QStringLiteral("undo I&nt 2 missed"));
        Q_EMIT popUp.Item(QStringLiteral("Int2MissedLabel"))->Clicked();
    });
    ClickRow(form.OnCourseGrid, 7); // the line below slot 7
    EXPECT_EQ(Race.Sex[1].Comp[1].Time[1].Interval[2], 0);
}

} // namespace
