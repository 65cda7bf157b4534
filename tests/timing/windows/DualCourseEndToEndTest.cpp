// A parallel run of 16 competitors timed end to end on the dual-course screen: the timer's lines
// go into a real pseudo-terminal, the program's timer port reads them, each impulse goes through
// the dual queue to the screen, which pairs, stores, logs and stamps; the operator corrects on the
// screen; the race file saved afterwards holds every time.

#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/files/RaceFile.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/PtyPair.h"
#include "timing/TimerLineFeed.h"
#include "timing/windows/DualCourseForm.h"
#include "timing/windows/ModalAnswer.h"
#include "timing/windows/SetMinimumTimeForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace pistora;
using namespace pistora::test;

namespace {

// Runs the timing chain from a serial port to the saved race file as one long scenario. The
// fixture empties the port table, so the port the test maps is the one with a device, and later
// resets the lister and the window flag. The test sends impulses, waits until the screen has
// counted them, makes the operator's corrections in between, and runs the same check on the race
// in memory and again after it is read back.
class DualCourseEndToEndTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        ThePortNumbers().SetDeviceLister(nullptr);
        // A failed ASSERT leaves the test before the screen is closed, so the flag is cleared here
        // too and cannot carry over to the next test.
        WindowState().DualCourseShowing = false;
        CleanProgramTest::TearDown();
    }
};

// Clicks the centre of a cell, with viewRow counted from 0. The event goes to the viewport because
// a table view takes its mouse input there, and visualRect gives viewport coordinates.
void ClickRow(QTableView *grid, int viewRow, int column = 1)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(viewRow, column)).center());
}

TEST_F(DualCourseEndToEndTest, AParallelRunOfSixteenFromASerialTimerEndsInTheSavedRaceFile)
{
    PISTORA_NEED_SOCAT();
    PtyPair pty;
    ASSERT_TRUE(pty.Start());
    // This number must match TimerSerialPort below, or the timing hardware would not find the
    // pseudo-terminal.
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    QSerialPort timer;
    timer.setPortName(pty.TestEnd());
    ASSERT_TRUE(timer.open(QIODevice::ReadWrite));

    SexType &half = Race.Sex[1];
    Race.CurrentSex = 1;
    half.NonComp.Header.RaceType = 7;
    half.NonComp.Header.NumRuns = 2;
    half.NonComp.Header.RaceName = QStringLiteral("Dual Qualifier");
    half.NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");
    half.NonComp.RunData[2].Forunner[2].Name = QStringLiteral("Fore, Bert");
    // Bib and slot number agree, so later checks can reach bib 12 as Comp[12].
    for (int p = 1; p <= 16; ++p) {
        half.Comp[p].Bib = QString::number(p);
        half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
    }
    half.NumberComps = 16;
    TimingDataType &timing = ProgramDefaults.TimingData;
    timing.TimerSerialPort = 3;
    timing.TimerIndex = TimerKind::AlgeS4At4800;
    timing.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
    for (int input = 1; input <= 4; ++input)
        timing.TimerMapping[2][input] = qint8(input); // left start, left finish, right start, right finish
    // With this on, an impulse on input 1 starts both courses, which is why the test sends inputs
    // 1, 2 and 4 but no 3.
    timing.DualSimultaneousStart = true;

    TMainForm form;
    form.SettingsTabs()->WriteHeaderToMainForm();
    form.CompetitorList()->FillCompetitorGrid();
    form.TimingLaunchers()->StartTimingHardware();
    TimerSetup &setup = form.TimingLaunchers()->TimingTestForm->Setup;
    ASSERT_TRUE(WaitFor([&] { return setup.TimerSerial->IsOpen(); }));
    RawLineReader reader(setup, clock);

    form.Commands().Action(QStringLiteral("PGSDualQualifier1"))->trigger();
    TDualCourseForm *opened = form.TimingLaunchers()->DualCourseForm;
    ASSERT_NE(opened, nullptr);
    TDualCourseForm &screen = *opened;
    ASSERT_TRUE(screen.isVisible());
    DualCourseTiming &dual = screen.Timing;
    // Taken before the first impulse, to prove at the end that timing moved each racer's stamp
    // past it.
    const qint64 openedStamp = LastChangeStamp.load();

    int written = 0;
    auto send = [&](const QList<TimerLine> &lines) {
        for (const TimerLine &line : lines)
            timer.write(line.text());
        timer.flush();
        written += int(lines.size());
        // TimeSequence must reach the total of lines written so far, so the impulses are through
        // the queue before the caller looks at the screen. Ignored impulses count as well: the
        // forerunners make 3, the start of pair 0 makes 4, its two strays 6 and its finishes 8.
        ASSERT_TRUE(WaitFor([&] { return dual.TimeSequence() == written; }, 5000))
            << "screen at " << dual.TimeSequence() << " of " << written;
    };

    // The forerunners open both courses with one simultaneous start.
    const qint64 t0 = At(10, 0, 0);
    send({{1, t0}, {2, t0 + 40 * Second}, {4, t0 + 41 * Second}});
    EXPECT_EQ(dual.Left().StartBibKeep, "FC");
    // The operator keys bib 1 into the left gate, Enter hands the keys to the right gate: bib 2.
    screen.activateWindow();
    screen.StartGrid[0]->setFocus();
    QTest::keyClicks(screen.StartGrid[0], QStringLiteral("1"));
    auto *editor = screen.StartGrid[0]->findChild<QLineEdit *>(QStringLiteral("GateEditor"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(dual.Left().StartBibKeep, "1");
    EXPECT_EQ(dual.ActiveCourse, 2);
    dual.EnterGateBib(2, QStringLiteral("2"));
    ASSERT_EQ(dual.Right().StartBibKeep, "2");

    // A minimum of 20 s from the dialog.
    WhenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TSetMinimumTimeForm *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->MinimumTimeEdit->setText(QStringLiteral("20"));
        dialog->OKButton->click();
    });
    // The click does not return until the dialog is closed, so the handler that fills it in has to
    // be registered first.
    screen.SpeedButton2->click();
    EXPECT_EQ(screen.MinimumTimeLabel->text(), "Minimum Time: 20.00");

    // Eight pairs a minute apart: left 1, 3, .. 15; right 2, 4, .. 16.
    auto startOf = [&](int pair) { return t0 + (60 + 60 * pair) * Second; };
    // Times are in microseconds, so pair * 10000 adds 10 ms per pair: pair 3 takes 45.03 s on the
    // left and 46.03 s on the right. No two pairs share a run time, so a time stored for the wrong
    // bib shows up.
    auto leftFinish = [&](int pair) { return startOf(pair) + 45 * Second + pair * 10000; };
    auto rightFinish = [&](int pair) { return startOf(pair) + 46 * Second + pair * 10000; };
    for (int pair = 0; pair < 8; ++pair) {
        const QString left = QString::number(2 * pair + 1);
        const QString right = QString::number(2 * pair + 2);
        // The test enters gate bibs for the first pair alone; from the second pair on, the screen
        // must have moved the next bibs into the gates by itself.
        send({{1, startOf(pair)}});
        ASSERT_EQ(dual.Left().OnCourseBib(7), left);
        ASSERT_EQ(dual.Right().OnCourseBib(7), right);
        // At 10 s and 10.5 s both lie under the 20 s minimum. They must not end the runs, or the
        // real finishes at 45 s and 46 s would have nobody to stop.
        if (pair == 0) // stray finish impulses under the minimum
            send({{2, startOf(pair) + 10 * Second}, {4, startOf(pair) + 10 * Second + 500000}});
        // The status is written straight into the race data while the racer is still running; the
        // finish that follows must store its time and leave the DSQ standing.
        if (pair == 2) // the jury disqualifies bib 5 on course
            half.Comp[5].Time[1].Status = StatusDSQ;
        if (pair == 3) {
            // A false start of bib 7, taken back.
            screen.FalseStartButton[0]->click();
            // A false start sends the bib back to the gate and wipes its stored start. The undo
            // must bring back the original start time as well, since check later compares it with
            // startOf(3).
            EXPECT_EQ(dual.Left().StartBibKeep, "7");
            EXPECT_EQ(half.Comp[7].Time[1].Start, 0);
            ASSERT_FALSE(screen.UndoFSButton[0]->isHidden());
            screen.UndoFSButton[0]->click();
            EXPECT_EQ(dual.Left().OnCourseBib(7), "7");
            EXPECT_TRUE(screen.UndoFSButton[0]->isHidden());
        }
        if (pair == 5) {
            // Bib 12 is put out of the red course from the pop-up, then back on course.
            WhenModal([](QWidget *modal) {
                auto *popUp = qobject_cast<TDualTimingPopUpForm *>(modal);
                ASSERT_NE(popUp, nullptr);
                Q_EMIT popUp->DNFLabel->Clicked();
            });
            // Row 7 is where a lone racer on the course stands, the row OnCourseBib(7) reads.
            // Index 1 is the right course, whose results go to run 2.
            ClickRow(screen.OnCourseGrid[1], 7);
            EXPECT_EQ(half.Comp[12].Time[2].Status, StatusDNF);
            EXPECT_EQ(dual.TrashGrid.Cell(1, 1), "12");
            EXPECT_EQ(dual.Right().OnCourseBib(7), "");
            // The answer must be waiting beforehand, because the question comes up inside the
            // click.
            prompts.answer(PromptButton::Yes);
            ClickRow(screen.TrashGrid, 0);
            EXPECT_EQ(dual.Right().OnCourseBib(7), "12");
            EXPECT_EQ(half.Comp[12].Time[2].Status, StatusDNS);
        }
        send({{2, leftFinish(pair)}, {4, rightFinish(pair)}});
        ASSERT_EQ(dual.Left().LastFinisher(), left);
        ASSERT_EQ(dual.Right().LastFinisher(), right);
    }
    const QStringList log = TimingLogLines();
    // The two courses word the message differently: the right one also gives the elapsed time,
    // 10.5 s here.
    EXPECT_TRUE(log.contains("BlueFin " + FormatTime64(15, startOf(0) + 10 * Second) +
                             " ignored,  less than minimum of 20.00"));
    EXPECT_TRUE(log.contains("Red Fin " + FormatTime64(15, startOf(0) + 10 * Second + 500000) +
                             " ignored, elapsed (10.500000) less than minimum of 20.00"));
    EXPECT_TRUE(log.contains(QStringLiteral("False start,  bib 7")));
    EXPECT_TRUE(log.contains(QStringLiteral("Left Undo false start")));
    EXPECT_TRUE(log.contains(QStringLiteral("Undo DNF bib 12")));

    screen.CloseButton->click();
    ASSERT_FALSE(screen.isVisible());
    EXPECT_FALSE(WindowState().DualCourseShowing);
    // The whole list is compared, so this also proves that closing with both courses empty asked
    // nothing.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Bib 12\r\rUndo DNF and put back on course ?")});

    auto check = [&](const char *where) {
        for (int pair = 0; pair < 8; ++pair) {
            const CompetitorType &l = Race.Sex[1].Comp[2 * pair + 1];
            const CompetitorType &r = Race.Sex[1].Comp[2 * pair + 2];
            EXPECT_EQ(l.Time[1].Start, startOf(pair)) << where << " bib " << l.Bib.toStdString();
            EXPECT_EQ(l.Time[1].Finish, leftFinish(pair)) << where;
            EXPECT_EQ(l.Time[1].Status, l.Bib == "5" ? StatusDSQ : StatusTime) << where << " bib " << l.Bib.toStdString();
            EXPECT_EQ(r.Time[2].Start, startOf(pair)) << where << " bib " << r.Bib.toStdString();
            EXPECT_EQ(r.Time[2].Finish, rightFinish(pair)) << where;
            EXPECT_EQ(r.Time[2].Status, StatusTime) << where << " bib " << r.Bib.toStdString();
            // In milliseconds: for pair 3, 46 s plus 30000 microseconds gives 46030.
            EXPECT_EQ(RunTimeMs(r, CodeRun2), 46000 + pair * 10) << where;
            // This includes bib 12: going out as DNF and coming back must not leave an extra audit
            // line.
            EXPECT_EQ(AuditLineCount(r.Time[2]), 1) << where;
            EXPECT_EQ(l.Time[2].Start, 0) << where << " the blue course writes run 1 only";
        }
        const NonCompType &nc = Race.Sex[1].NonComp;
        EXPECT_EQ(nc.RunData[1].ForunnerTimes[1].Finish, t0 + 40 * Second) << where;
        EXPECT_EQ(nc.RunData[2].ForunnerTimes[2].Finish, t0 + 41 * Second) << where;
        EXPECT_EQ(nc.RunData[2].Forunner[2].Name, "Fore, Bert") << where;
    };
    check("timed");
    for (int p = 1; p <= 16; ++p)
        EXPECT_GT(ReadChangeStamp(Race.Sex[1].Comp[p]), openedStamp) << p;
    EXPECT_TRUE(Race.Sex[1].Comp[MaxCompetitors].Bib.isEmpty()) << "the forerunners are gone at close";

    QString file = dir.filePath(QStringLiteral("Dual.Pistora"));
    ASSERT_TRUE(SaveRaceFile(file).Saved);
    // Without clearing the half first, the second check could pass on values still in memory
    // instead of those from the file.
    ClearSexHalf(Race.Sex[1]);
    ASSERT_TRUE(OpenRaceFile(file).RaceRead);
    check("read back");
    timer.close();
    setup.TimerSerial->Close();
}

} // namespace
