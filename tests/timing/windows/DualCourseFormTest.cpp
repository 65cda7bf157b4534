// The dual-course screen's window as the main window opens it: the command, the course colours
// dialog and the colours on the screen and the grid's headers, closing, the undo buttons and the
// pop-up.

#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/model/UndoBuffers.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "frame/rules/GridColumns.h"
#include "timing/DualCourseFixture.h"
#include "timing/windows/DualCourseForm.h"

#include "entries/windows/EditCompForm.h"
#include "timing/windows/ModalAnswer.h"
#include "timing/windows/SingleCourseForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace pistora;
using namespace pistora::test;

namespace {

// Exercises the dual-course window through its widgets, while impulses go straight into Timing by
// calls such as LeftStartReceived, with no serial port involved. The fixture sets up eight racers
// in a two-run race, and openScreen goes by way of the main window's command; the last two tests
// build the form on its own. A racer left on course makes the window refuse to close, so tests
// that start one also finish it before closing.
class DualCourseFormTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The clock stands at the same 10:00:00 that the tests use for their start impulses.
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        Race.CurrentSex = 1;
        SexType &half = Race.Sex[1];
        half.NonComp.Header.RaceType = 7;
        half.NonComp.Header.NumRuns = 2;
        for (int p = 1; p <= 8; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].Name = QStringLiteral("Racer%1").arg(p);
        }
        half.NumberComps = 8;
    }
    void TearDown() override
    {
        // Closing the screen normally clears this shared flag, but a test that stops at a failed
        // ASSERT does not get that far.
        WindowState().DualCourseShowing = false;
        CleanProgramTest::TearDown();
    }

    // Writes the header to the main form before triggering the command, which must be enabled for
    // this race. Callers keep form alive for as long as they use the returned screen.
    TDualCourseForm &openScreen(TMainForm &form)
    {
        form.SettingsTabs()->WriteHeaderToMainForm();
        QAction *item = form.Commands().Action(QStringLiteral("PGSDualQualifier1"));
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        TDualCourseForm *screen = form.TimingLaunchers()->DualCourseForm;
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    static QColor background(QWidget *w) { return w->palette().color(QPalette::Window); }
    static QColor text(QWidget *w) { return w->palette().color(QPalette::WindowText); }
};

TEST_F(DualCourseFormTest, TheMainWindowOpensTheScreenOnceAndItRefusesToCloseWithSomeoneOnCourse)
{
    TMainForm form;
    TDualCourseForm &screen = openScreen(form);
    ASSERT_TRUE(screen.isVisible());
    EXPECT_TRUE(WindowState().DualCourseShowing);
    EXPECT_EQ(screen.Timing.Left().StartGrid.Cell(1, 0), "FA");
    EXPECT_EQ(screen.MinimumTimeLabel->text(), "Minimum Time: none");
    // A second trigger must prompt and leave the same form object in place; the addresses are
    // compared below because a visible screen alone would not prove that.
    form.Commands().Action(QStringLiteral("PGSDualQualifier1"))->trigger();
    EXPECT_EQ(prompts.texts.last(), "Already Timing!");
    EXPECT_EQ(form.TimingLaunchers()->DualCourseForm.data(), &screen) << "no second screen";
    // The single-course screen would take the same timer's impulses: it waits too.
    prompts.texts.clear();
    form.Commands().Action(QStringLiteral("FirstRunTiming"))->trigger();
    EXPECT_EQ(prompts.texts, QStringList{"Already Timing!"});
    EXPECT_FALSE(form.TimingLaunchers()->SingleCourseForm->isVisible());

    // Puts the forerunner in the left gate on course, so the close button brings up a prompt
    // instead of closing. The finish 30 s later empties the course, and the same button then
    // works.
    screen.Timing.LeftStartReceived(0, 36000000, At(10, 0, 0));
    screen.CloseButton->click();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(prompts.texts.last().startsWith("There are still competitors on course"));
    screen.Timing.LeftFinishReceived(0, At(10, 0, 30));
    screen.CloseButton->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(WindowState().DualCourseShowing);
}

TEST_F(DualCourseFormTest, TheColoursDialogSwapsStoresOnOKAndForgetsOnCancel)
{
    TMainForm form;
    TDualCourseForm &screen = openScreen(form);
    TEditCourseForm &dialog = *form.TimingLaunchers()->EditCourseForm;
    // Swap the default red / blue, then OK: stored, the screen and the grid's headers follow.
    WhenModal([&](QWidget *) {
        EXPECT_EQ(dialog.LeftComboBox->currentText(), "Red");
        EXPECT_EQ(dialog.RightComboBox->currentText(), "Blue");
        dialog.SpeedButton1->click();
        EXPECT_EQ(dialog.LeftComboBox->currentText(), "Blue");
        EXPECT_EQ(dialog.RightComboBox->currentText(), "Red");
        dialog.OKButton->click();
    });
    screen.SpeedButton3->click();
    EXPECT_EQ(TimingWindowSettings.DualLeftColor, "Blue");
    EXPECT_EQ(TimingWindowSettings.DualRightColor, "Red");
    // Index 0 is the left course and 1 the right. The boxes take the colour as background with a
    // contrasting caption, white on blue, while the buttons take it as the colour of their text.
    EXPECT_EQ(background(screen.StartBox[0]), QColor(0, 0, 255));
    EXPECT_EQ(background(screen.FinishedBox[1]), QColor(255, 0, 0));
    EXPECT_EQ(text(screen.OnCourseBox[0]), QColor(Qt::white));
    EXPECT_EQ(screen.FalseStartButton[1]->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    const GridHeaderType header = form.CompetitorsTab->CompGrid->Model()->Header();
    // The competitor grid names the courses too, left in column 9 and right in column 10, with
    // four spaces before the colour name.
    EXPECT_EQ(header.Title[9], "    Blue");
    EXPECT_EQ(header.Title[10], "    Red");

    // A typed name outside the list and yellow, then Cancel: nothing changes.
    WhenModal([&](QWidget *) {
        dialog.LeftComboBox->setCurrentText(QStringLiteral("Yellow"));
        dialog.RightComboBox->setEditText(QStringLiteral("Purple"));
        dialog.CancelButton->click();
    });
    // The menu command opens the same dialog object as the screen's button, so the handler can
    // work on dialog either way.
    form.Commands().Action(QStringLiteral("CourseColorsforDual1"))->trigger();
    EXPECT_EQ(TimingWindowSettings.DualLeftColor, "Blue") << "Cancel is a cancel";
    EXPECT_EQ(TimingWindowSettings.DualRightColor, "Red");

    // The same with OK: yellow has black captions, an unknown name the button face.
    WhenModal([&](QWidget *) {
        // The cancelled round left Yellow in this box. Reopening has to load the stored colour
        // over it, or a later OK could save what had been cancelled.
        EXPECT_EQ(dialog.LeftComboBox->currentText(), "Blue") << "the boxes show what is stored";
        dialog.LeftComboBox->setCurrentText(QStringLiteral("Yellow"));
        dialog.RightComboBox->setEditText(QStringLiteral("Purple"));
        dialog.OKButton->click();
    });
    form.Commands().Action(QStringLiteral("CourseColorsforDual1"))->trigger();
    // The typed name is stored as it stands although it yields no colour; the background then
    // falls back to the palette's button colour, checked below.
    EXPECT_EQ(TimingWindowSettings.DualRightColor, "Purple");
    EXPECT_EQ(background(screen.StartBox[0]), QColor(255, 255, 0));
    EXPECT_EQ(text(screen.StartBox[0]), QColor(Qt::black));
    EXPECT_EQ(background(screen.StartBox[1]), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(text(screen.StartBox[1]), QColor(Qt::black));
    screen.close();
}

TEST_F(DualCourseFormTest, TheUndoButtonsFollowTheirBuffersBesideTheSingleCourseScreen)
{
    TMainForm form; // its single-course screen exists meanwhile
    TDualCourseForm &screen = openScreen(form);
    screen.Timing.LeftStartReceived(0, 36000000, At(10, 0, 0));
    // The impulse went to Timing directly, so the widgets are brought up to date before they are
    // read.
    screen.ShowState();
    EXPECT_TRUE(screen.FalseStartButton[0]->isEnabled());
    // Nobody has finished yet, so there is no finish to take back.
    EXPECT_FALSE(screen.FalseFinishButton[0]->isEnabled());
    EXPECT_TRUE(screen.UndoFSButton[0]->isHidden());
    screen.FalseStartButton[0]->click();
    // The undo button appears for the course whose start was withdrawn, and the other course's
    // button must stay hidden.
    EXPECT_FALSE(screen.UndoFSButton[0]->isHidden());
    EXPECT_TRUE(screen.UndoFSButton[1]->isHidden());
    screen.UndoFSButton[0]->click();
    EXPECT_TRUE(screen.UndoFSButton[0]->isHidden());
    EXPECT_EQ(screen.Timing.Left().OnCourseBib(7), "FA");
    screen.Timing.LeftFinishReceived(0, At(10, 0, 30));
    screen.close();
}

TEST_F(DualCourseFormTest, TheGatePopUpOffersNoDNFAndItsChoiceIsCarriedOut)
{
    TMainForm form;
    TDualCourseForm &screen = openScreen(form);
    screen.Timing.LeftStartReceived(0, 36000000, At(10, 0, 0));
    screen.Timing.LeftFinishReceived(0, At(10, 0, 30));
    // FA has finished and bib 4 now waits in the gate, so the swap has two racers to exchange: 4
    // becomes the last finisher and FA goes back to the gate.
    screen.Timing.EnterGateBib(1, QStringLiteral("4"));
    bool pollStopped = false;
    WhenModal([&](QWidget *modal) {
        auto *popUp = qobject_cast<TDualTimingPopUpForm *>(modal);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->windowTitle(), "Bib - 4");
        // A racer still in the gate has no run to abandon, so DNF is disabled here.
        EXPECT_FALSE(popUp->DNFLabel->isEnabled());
        EXPECT_TRUE(popUp->SwapWithFinisherLabel->isEnabled());
        // Noted while the pop-up is open, because the poll is running again by the time the mouse
        // click returns.
        pollStopped = !screen.Timing.DualCourseTimer->isActive();
        Q_EMIT popUp->SwapWithFinisherLabel->Clicked();
    });
    QTableView *gate = screen.StartGrid[0];
    QTest::mouseClick(gate->viewport(), Qt::LeftButton, {}, gate->visualRect(gate->model()->index(0, 1)).center());
    EXPECT_TRUE(pollStopped);
    EXPECT_TRUE(screen.Timing.DualCourseTimer->isActive()) << "the poll resumes";
    EXPECT_FALSE(screen.Timing.Guard.Busy());
    EXPECT_EQ(screen.Timing.Left().LastFinisher(), "4");
    EXPECT_EQ(screen.Timing.Left().StartBibKeep, "FA");
    screen.close();
}

TEST_F(DualCourseFormTest, TypingInAGateCommitsOnEnterAndHandsTheKeysToTheOtherGate)
{
    TMainForm form;
    TDualCourseForm &screen = openScreen(form);
    screen.activateWindow();
    QTableView *left = screen.StartGrid[0];
    left->setFocus();
    QTest::keyClicks(left, QStringLiteral("5"));
    auto *editor = left->findChild<QLineEdit *>(QStringLiteral("GateEditor"));
    ASSERT_NE(editor, nullptr);
    // The hint shows while the typed bib is uncommitted. Enter stores the bib, hides the hint and
    // makes the right course, number 2, the active one.
    EXPECT_FALSE(screen.PressEnterLabel->isHidden());
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets anything Enter posted to the event loop run before the results are read.
    QApplication::processEvents();
    EXPECT_EQ(screen.Timing.Left().StartBibKeep, "5");
    EXPECT_EQ(screen.Timing.ActiveCourse, 2);
    EXPECT_TRUE(screen.PressEnterLabel->isHidden());
    screen.close();
}

} // namespace

namespace {

TEST_F(DualCourseFormTest, ACancelledEditStillTellsTheLiveResults)
{
    Race.Sex[1].NonComp.RTData.RTRaceID = 12;
    // Declared before the screen so that it is destroyed after it, since Timing is given its
    // address.
    RecordingOutputs outputs;
    TDualCourseForm screen;
    screen.Timing.SetOutputs(&outputs);
    screen.show();
    screen.Timing.EnterGateBib(2, QStringLiteral("3"));
    screen.Timing.RightStartReceived(0, 36000000, At(10, 0, 0));
    // Drops whatever the gate entry and the start recorded, so the check at the end sees just the
    // calls from the edit.
    outputs.calls.clear();
    QString editor;
    WhenModal([&](QWidget *modal) {
        auto *popUp = qobject_cast<TDualTimingPopUpForm *>(modal);
        ASSERT_NE(popUp, nullptr);
        EXPECT_TRUE(popUp->EditLabel->isEnabled());
        // Registered inside the first handler and before the Edit signal is raised, so an answer
        // is already waiting when the editor opens.
        WhenModal([&](QWidget *edit) {
            editor = QString::fromLatin1(edit->metaObject()->className());
            // Rejecting changes nothing in the racer's data, and still exactly one Live call, for
            // bib 3, must go out.
            static_cast<QDialog *>(edit)->reject();
        });
        Q_EMIT popUp->EditLabel->Clicked();
    });
    QTableView *course = screen.OnCourseGrid[1];
    QTest::mouseClick(course->viewport(), Qt::LeftButton, {},
                      course->visualRect(course->model()->index(7, 1)).center());
    // The name is filled in by the inner handler, so an empty one would mean that no second modal
    // window came up and the Live check proved nothing about the editor.
    EXPECT_FALSE(editor.isEmpty()) << "the competitor editor opened";
    EXPECT_EQ(outputs.only(QStringLiteral("Live")), QStringList{"Live 3 A"});
    screen.Timing.RightFinishReceived(0, At(10, 0, 40));
    screen.close();
}


// The competitor editor's time-of-day button, from the pop-up, goes on to the time-of-day editor.
TEST_F(DualCourseFormTest, TheEditorsTimeOfDayButtonOpensTheTimeOfDayEditor)
{
    TDualCourseForm screen;
    screen.show();
    screen.Timing.EnterGateBib(2, QStringLiteral("3"));
    screen.Timing.RightStartReceived(0, 36000000, At(10, 0, 0));
    QString next;
    WhenModal([&](QWidget *modal) {
        auto *popUp = qobject_cast<TDualTimingPopUpForm *>(modal);
        ASSERT_NE(popUp, nullptr);
        WhenModal([&](QWidget *edit) {
            auto *editor = qobject_cast<TEditCompForm *>(edit);
            ASSERT_NE(editor, nullptr);
            // Three windows deep: pop-up, competitor editor, time-of-day editor. Each outer
            // handler registers the next one before it triggers the window that needs it.
            WhenModal([&](QWidget *tod) {
                next = QString::fromLatin1(tod->metaObject()->className());
                static_cast<QDialog *>(tod)->reject();
            });
            editor->TODEditClick();
        });
        Q_EMIT popUp->EditLabel->Clicked();
    });
    QTableView *course = screen.OnCourseGrid[1];
    QTest::mouseClick(course->viewport(), Qt::LeftButton, {},
                      course->visualRect(course->model()->index(7, 1)).center());
    // className gives the name with its namespace, and comparing names does without the class's
    // header.
    EXPECT_EQ(next, QStringLiteral("pistora::TTODEditForm"));
    screen.Timing.RightFinishReceived(0, At(10, 0, 40));
    screen.close();
}

} // namespace
