// Cross-country races timed from a serial timer end to end: the timer's lines go into a real
// pseudo-terminal, the program's timer port reads them, each impulse goes through the impulse
// queue to the cross-country screen opened from the main window's menu, where the crew keys bibs
// into the screen's own edits; the race file saved afterwards holds the times.

#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/files/ProgramDefaults.h"
#include "core/files/RaceFile.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/PtyPair.h"
#include "timing/TimerLineFeed.h"
#include "timing/windows/XCTiming2StartLoadStartOptionsForm.h"
#include "timing/windows/XCTimingForm.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace pistora;
using namespace pistora::test;

namespace {

// Builds the line from timer to program: two ends of a pseudo-terminal, one opened by the test as
// the timer, the other known to the program as port 3. Tests load competitors, call open, then
// alternate send and key, and at the end check the runs in memory and after a save.
class XCTimingEndToEndTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        ASSERT_TRUE(pty.Start());
        // Comes after the loop that empties the port numbers, which would otherwise wipe this
        // entry. Port 3 is thus the one port the program can find.
        ThePortNumbers().SetDevice(3, pty.ProgramEnd());
        timer.setPortName(pty.TestEnd());
        ASSERT_TRUE(timer.open(QIODevice::ReadWrite));
        Race.CurrentSex = 1;
        ProgramDefaults.TimingData.TimerSerialPort = 3;
        ProgramDefaults.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        // The mapping is taken from the same timer kind as the index, so inputs are read as that
        // timer means them. A test that needs another input changes a cell afterwards.
        ProgramDefaults.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
    }
    void TearDown() override
    {
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }

    // Competitors of a cross-country race of one run in half h, named after their half and bib.
    static void competitors(int h, const QStringList &bibs)
    {
        SexType &half = Race.Sex[h];
        half.NonComp.Header.XC = true;
        half.NonComp.Header.NumRuns = 1;
        half.NonComp.Header.RaceName = QStringLiteral("Ten Km Classic");
        for (const QString &bib : bibs) {
            // Racers are appended: the count is raised first and then used as the position, so the
            // first one lands at 1. The header is set for each half separately, as both must be
            // cross-country.
            CompetitorType &c = half.Comp[++half.NumberComps];
            c.Bib = bib;
            c.Name = QStringLiteral("Skier%1-%2, First").arg(h).arg(bib);
        }
    }
    // Both ends are included: numbers(1, 50) gives fifty bibs.
    static QStringList numbers(int from, int to)
    {
        QStringList bibs;
        for (int b = from; b <= to; ++b)
            bibs << QString::number(b);
        return bibs;
    }

    // The hardware started, then the screen opened by its menu command.
    template <typename Screen>
    Screen &open(TMainForm &form, const char *command, QPointer<Screen> TTimingLaunchersController::*member)
    {
        // The order matters: the form takes over header and list, the hardware starts, the port is
        // waited for, the line reader is attached, and only then does the menu command open the
        // screen. The reader is thus in place before the first line is sent and counts from the
        // beginning.
        form.SettingsTabs()->WriteHeaderToMainForm();
        form.CompetitorList()->FillCompetitorGrid();
        form.TimingLaunchers()->StartTimingHardware();
        setup = &form.TimingLaunchers()->TimingTestForm->Setup;
        EXPECT_TRUE(WaitFor([&] { return setup->TimerSerial->IsOpen(); }));
        reader = std::make_unique<RawLineReader>(*setup, clock);
        form.Commands().Action(QString::fromLatin1(command))->trigger();
        // The pointer to member lets one helper serve both kinds of screen; the caller names the
        // launcher's field that the command fills.
        Screen *screen = form.TimingLaunchers()->*member;
        EXPECT_TRUE(screen && screen->isVisible());
        return *screen;
    }
    // Lines sent by the timer, waited for until the screen has taken each.
    void send(XCTiming &timing, const QList<TimerLine> &lines)
    {
        for (const TimerLine &line : lines)
            timer.write(line.text());
        timer.flush();
        // A running total for the whole test, since the reader's count and the screen's sequence
        // also keep growing from one call to the next.
        written += int(lines.size());
        // Waits for two stages: the line read from the port, then its impulse taken by the screen.
        // Waiting for the first alone could let a bib be keyed ahead of an impulse meant to come
        // before it.
        ASSERT_TRUE(WaitFor([&] { return reader->Lines == written && timing.TimeSequence() == written; }, 5000))
            << reader->Lines << " lines read, screen at " << timing.TimeSequence() << " of " << written;
    }
    // The crew keys a bib and Enter into a bib edit.
    static void key(QLineEdit *edit, const QString &bib)
    {
        edit->setFocus();
        QTest::keyClicks(edit, bib);
        QTest::keyClick(edit, Qt::Key_Return);
        // Lets the work that the entry has queued finish before the next line or key.
        QApplication::processEvents();
    }
    // "Load Start....": the options dialog answered with the radio buttons given.
    static void loadStart(TXCTimingScreen &screen, int order, int option)
    {
        // Queued before the click, because the options dialog is modal and the click returns only
        // when it is closed. The zero timer fires in the dialog's own event loop.
        QTimer::singleShot(0, [order, option] {
            auto *dialog = qobject_cast<TXCTiming2StartLoadStartOptionsForm *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->LoadOrder->button(order)->click();
            // The second group is answered only where the dialog shows it, which depends on the
            // screen and the order chosen.
            if (dialog->LoadOptionsRadio->isVisibleTo(dialog))
                dialog->LoadOptions->button(option)->click();
            dialog->accept();
        });
        screen.LoadButton->click();
    }
    // The race saved, cleared and read back.
    void saveAndReadBack()
    {
        QString file = dir.filePath(QStringLiteral("XC.Pistora"));
        ASSERT_TRUE(SaveRaceFile(file).Saved);
        // Both halves are emptied after the save, so whatever is checked afterwards can have come
        // only from the file.
        ClearSexHalf(Race.Sex[1]);
        ClearSexHalf(Race.Sex[2]);
        const OpenRaceResult opened = OpenRaceFile(file);
        ASSERT_TRUE(opened.RaceRead);
        EXPECT_TRUE(opened.Complete);
    }
    // Finds the run by half and bib and not by position; the half is needed because a bib such as
    // 7 can exist in both.
    static const TimeType &run(int h, const QString &bib)
    {
        int position = 0;
        FindCompetitorByBib(Race.Sex[h], bib, position, ForerunnerForms::Plain);
        return Race.Sex[h].Comp[position].Time[1];
    }

    PtyPair pty;
    QSerialPort timer;
    // Points into the main form's TimingTestForm, so it is set by open and may be used only while
    // that form lives.
    TimerSetup *setup = nullptr;
    std::unique_ptr<RawLineReader> reader;
    int written = 0;
};

TEST_F(XCTimingEndToEndTest, AnIntervalStartOfFiftyWithBibsKeyedBeforeAndAfterTheirImpulses)
{
    PISTORA_NEED_SOCAT();
    competitors(1, numbers(1, 50));
    competitors(2, {"7", "101"});
    TMainForm form;
    TXCTimingForm &screen = open(form, "FirstRunTiming", &TTimingLaunchersController::XCTimingForm);
    XCTiming &timing = screen.Timing;
    QLineEdit *startEdit = screen.Points[XCTiming::Start].BibEdit;
    QLineEdit *finishEdit = screen.Points[XCTiming::Finish].BibEdit;

    // Starts every 30 s; each run is 20 minutes plus a second per bib. Odd bibs are keyed before
    // their start impulse, even ones after it; at the finish the other way round.
    const qint64 t0 = At(10, 0, 0);
    // Bib 7 starts at 10:03:00.123456 and, after 20:07, finishes at 10:23:07.123456. The odd
    // microseconds are there to show what is kept of them. All starts are sent before any finish,
    // so the lines do not follow the clock: bib 1's finish at 10:20:01 comes after bib 50's start
    // at 10:24:30.
    auto startOf = [&](int b) { return t0 + (b - 1) * 30 * Second + 123456; };
    auto finishOf = [&](int b) { return startOf(b) + 20 * 60 * Second + b * Second; };
    // 7 is also a woman's bib: the crew says each time that the man is meant.
    for (int b = 1; b <= 50; ++b) {
        // The answer must wait before the bib is keyed, since the question interrupts the entry.
        if (b == 7)
            prompts.answer(PromptButton::Yes);
        if (b % 2)
            key(startEdit, QString::number(b));
        send(timing, {{1, startOf(b)}});
        if (!(b % 2))
            key(startEdit, QString::number(b));
    }
    // The women's 101 and 7 (asked whose 7 it is: the women's) start after the men.
    key(startEdit, QStringLiteral("101"));
    send(timing, {{1, startOf(51)}});
    // No picks the second racer named in the question, the woman; the same bib earlier got Yes for
    // the man.
    prompts.answer(PromptButton::No);
    key(startEdit, QStringLiteral("7"));
    // The second text: the first was the question for the man's start.
    EXPECT_EQ(prompts.texts.value(1), "Bib 7 is in both halves:\r\rYes: Skier1-7, First (MEN)\rNo: Skier2-7, First (WOMEN)");
    send(timing, {{1, startOf(52)}});
    // 52 impulses and 52 bibs have met, whichever came first, so neither kind is left over.
    EXPECT_EQ(timing.StartQueueKind(), QueueEmpty);
    for (int b = 1; b <= 50; ++b) {
        if (b == 7)
            prompts.answer(PromptButton::Yes);
        // The other way round from the start: even bibs are keyed ahead of their impulse, odd ones
        // after it.
        if (!(b % 2))
            key(finishEdit, QString::number(b));
        send(timing, {{2, finishOf(b)}});
        if (b % 2)
            key(finishEdit, QString::number(b));
    }
    // Just one of the two women finishes. Bib 7 stays on course and has to end up as a DNF that
    // keeps its start time.
    key(finishEdit, QStringLiteral("101"));
    send(timing, {{2, finishOf(51)}});
    EXPECT_EQ(screen.Points[XCTiming::Finish].QueueGrid->model()->headerData(0, Qt::Horizontal).toString(), "empty");
    // Bib 1 has the shortest run, 20:01, as each bib takes one second longer than the one before.
    EXPECT_EQ(timing.LeadersGrid.Cell(1, 0), "1") << "the fastest of the men";
    // The three questions about bib 7 and nothing else: the man's start, the woman's start and the
    // man's finish.
    EXPECT_EQ(prompts.texts.size(), 3) << prompts.texts.join(QLatin1Char('|')).toStdString();
    screen.CloseButton->click();
    EXPECT_FALSE(screen.isVisible()) << "the women's 7 is on course, but no queue holds anything";
    // 52 starts, 50 men and two women, plus 51 finishes, since the women's 7 has none.
    EXPECT_EQ(TimingLogLines().filter(" assigned to Bib ").size(), 52 + 51);

    // The same checks run on the race in memory and on the one read back; the label tells which of
    // them failed.
    auto check = [&](const char *where) {
        for (int b = 1; b <= 50; ++b) {
            const TimeType &r = run(1, QString::number(b));
            EXPECT_EQ(r.Status, StatusTime) << where << " bib " << b;
            // Integer division drops what is below a millisecond: a start at .123456 is stored as
            // .123000.
            EXPECT_EQ(r.Start, startOf(b) / 1000 * 1000) << where << " bib " << b;
            EXPECT_EQ(r.Finish, finishOf(b) / 1000 * 1000) << where << " bib " << b;
        }
        EXPECT_EQ(run(2, "101").Status, StatusTime) << where;
        EXPECT_EQ(run(2, "101").Start, startOf(51) / 1000 * 1000) << where;
        EXPECT_EQ(run(2, "7").Status, StatusDNF) << where;
        EXPECT_EQ(run(2, "7").Start, startOf(52) / 1000 * 1000) << where;
    };
    check("timed");
    saveAndReadBack();
    check("read back");
    // The port is closed while the form that owns it and the pseudo-terminal still exist.
    setup->TimerSerial->Close();
}

TEST_F(XCTimingEndToEndTest, AMassStartOfThirtyLoadedWhileTheStartTimeWaits)
{
    PISTORA_NEED_SOCAT();
    competitors(1, numbers(1, 30));
    TMainForm form;
    TXCTimingForm &screen = open(form, "FirstRunTiming", &TTimingLaunchersController::XCTimingForm);
    XCTiming &timing = screen.Timing;
    const qint64 gun = At(11, 0, 0, 500000);
    // One impulse with no bib waiting, so the time itself goes into the start queue.
    send(timing, {{1, gun}});
    EXPECT_FALSE(screen.Points[XCTiming::Start].InsertBottom->isEnabled()) << "a time waits";
    loadStart(screen, 2, 0);
    // The first bib loaded takes the waiting time at once, which leaves 29 of the 30 in the queue.
    EXPECT_EQ(run(1, "1").Start, gun);
    EXPECT_EQ(timing.Queues[XCTiming::Start].Count(), 29);
    EXPECT_TRUE(screen.Points[XCTiming::Start].DupButton->isEnabled());
    // Everyone else takes the gun's time.
    for (int i = 0; i < 29; ++i)
        screen.Points[XCTiming::Start].DupButton->click();
    EXPECT_EQ(timing.StartQueueKind(), QueueEmpty);
    QList<TimerLine> finishes;
    // The finish runs in reverse bib order, three seconds apart: bib 30 after 40:00, bib 1 after
    // 40 minutes and 87 seconds, 41:27.
    for (int b = 30; b >= 1; --b)
        finishes.append({2, gun + (40 * 60 + 3 * (30 - b)) * Second});
    send(timing, finishes);
    // All thirty times wait, none yet with a bib.
    EXPECT_EQ(timing.Queues[XCTiming::Finish].Count(), 30);
    // Keyed in the order of the impulses, because the oldest waiting time goes to the next bib.
    for (int b = 30; b >= 1; --b)
        key(screen.Points[XCTiming::Finish].BibEdit, QString::number(b));
    screen.CloseButton->click();
    EXPECT_FALSE(screen.isVisible());

    saveAndReadBack();
    for (int b = 1; b <= 30; ++b) {
        const TimeType &r = run(1, QString::number(b));
        // The gun fell on a whole half second, so nothing is cut off and the times compare
        // exactly.
        EXPECT_EQ(r.Start, gun) << b;
        EXPECT_EQ(r.Finish, gun + (40 * 60 + 3 * (30 - b)) * Second) << b;
        EXPECT_EQ(r.Status, StatusTime) << b;
    }
    setup->TimerSerial->Close();
}

TEST_F(XCTimingEndToEndTest, TheTwoStartScreenTimesOddAndEvenBibsFromTheirOwnStarts)
{
    PISTORA_NEED_SOCAT();
    competitors(1, numbers(1, 10));
    // The second start's timer input is the one mapped to the first intermediate.
    ProgramDefaults.TimingData.TimerMapping[1][3] = 3;
    TMainForm form;
    TXCTiming2StartForm &screen = open(form, "N1stRunDualStarts1", &TTimingLaunchersController::XCTiming2StartForm);
    XCTiming &timing = screen.Timing;
    loadStart(screen, 2, 0);
    // The load splits the field by start: five odd bibs in the first queue, five even ones in the
    // second.
    ASSERT_EQ(timing.Queues[XCTiming::Start].Count(), 5);
    ASSERT_EQ(timing.Queues[XCTiming::Start2].Count(), 5);
    const qint64 t0 = At(12, 0, 0);
    QList<TimerLine> starts;
    for (int i = 0; i < 5; ++i) {
        // Two racers leave every 20 seconds, the even bib 10 seconds after the odd one: bibs 1 and
        // 2 at 12:00:00 and 12:00:10, bibs 9 and 10 at 12:01:20 and 12:01:30. The input number
        // alone decides which queue an impulse serves.
        starts.append({1, t0 + i * 20 * Second}); // bibs 1, 3, 5, 7, 9
        starts.append({3, t0 + i * 20 * Second + 10 * Second}); // 2, 4, 6, 8, 10
    }
    send(timing, starts);
    EXPECT_EQ(timing.StartQueueKind(), QueueEmpty);
    EXPECT_EQ(timing.Start2QueueKind(), QueueEmpty);
    // "@" in the start edit takes a finish from the computer's clock, then bib 1 takes it.
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(12, 30, 0)));
    QLineEdit *startEdit = screen.Points[XCTiming::Start].BibEdit;
    startEdit->setFocus();
    QTest::keyClicks(startEdit, QStringLiteral("@"));
    // The sign acts as a command without Enter and must not stay behind as part of a bib.
    EXPECT_TRUE(startEdit->text().isEmpty());
    key(screen.Points[XCTiming::Finish].BibEdit, QStringLiteral("1"));
    // Nine bibs wait at the finish before any impulse arrives; bib 1 is already served, so the
    // impulses below go to 2, 3 and so on in order.
    for (int b = 2; b <= 10; ++b)
        key(screen.Points[XCTiming::Finish].BibEdit, QString::number(b));
    QList<TimerLine> finishes;
    for (int b = 2; b <= 10; ++b)
        finishes.append({2, At(12, 40, 3 * b)});
    send(timing, finishes);
    EXPECT_EQ(TimingLogLines().filter("Finish from the computer's clock  12:30:00.000").size(), 1);
    screen.CloseButton->click();
    EXPECT_FALSE(screen.isVisible());

    saveAndReadBack();
    for (int b = 1; b <= 10; ++b) {
        // The pair's place in the start order: bibs 1 and 2 give 0, bibs 9 and 10 give 4. Bib 7
        // gives 3 and so 12:01:00, bib 8 the same plus 10 seconds.
        const int i = (b - 1) / 2;
        const TimeType &r = run(1, QString::number(b));
        EXPECT_EQ(r.Start, t0 + i * 20 * Second + (b % 2 ? 0 : 10 * Second)) << b;
        // Bib 1 holds the clock's 12:30:00, the others their timer finishes, from 12:40:06 for bib
        // 2 to 12:40:30 for bib 10.
        EXPECT_EQ(r.Finish, b == 1 ? At(12, 30, 0) : At(12, 40, 3 * b)) << b;
        EXPECT_EQ(r.Status, StatusTime) << b;
    }
    setup->TimerSerial->Close();
}

} // namespace
