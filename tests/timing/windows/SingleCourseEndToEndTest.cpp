// A run of 30 competitors timed from a serial timer end to end: the timer's lines go into a real
// pseudo-terminal, the program's timer port reads them, each impulse goes through the impulse
// queue to the single-course screen, which pairs, stores, logs and stamps; the race file saved
// afterwards holds it all.

#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/FISLiveController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/StartOrderController.h"
#include "frame/window/StartOrderTools.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/files/RaceFile.h"
#include "frame/rules/SortCommands.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/PtyPair.h"
#include "timing/TimerLineFeed.h"
#include "support/FISLiveFake.h"
#include "core/records/ServiceSettings.h"
#include "online/services/FISLiveClient.h"
#include "core/ports/MainView.h"
#include "timing/SingleCourseFixture.h"
#include "timing/windows/SingleCourseForm.h"
#include "timing/windows/TODEditForm.h"
#include "timing/windows/TODFixForm.h"
#include "entries/windows/EditCompForm.h"
#include "frame/tabs/CompetitorsTab.h"
#include "reports/windows/PrintForm.h"
#include "widgets/QtPrompts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QInputDialog>
#include <QPointer>
#include <QSerialPort>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace pistora;
using namespace pistora::test;

namespace {

class SingleCourseEndToEndTest : public CleanProgramTest {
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
        CleanProgramTest::TearDown();
    }

    // A race of n competitors (bibs 1..n, the list in start order) of `runs` runs in the men's
    // half, without forerunners, timed by an ALGE S4 on port 3.
    static void timedRace(int n, int runs)
    {
        SexType &half = Race.Sex[1];
        Race.CurrentSex = 1;
        half.NonComp.Header.NumRuns = runs;
        half.NonComp.Header.RaceName = QStringLiteral("Race Day GS");
        for (int p = 1; p <= n; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
        }
        half.NumberComps = n;
        ProgramDefaults.TimingData.TimerSerialPort = 3;
        ProgramDefaults.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        ProgramDefaults.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
    }

    // The main window's timing hardware started with timer 1 on port 3, once its port is open.
    static TimerSetup &startTimer(TMainForm &form)
    {
        form.SettingsTabs()->WriteHeaderToMainForm();
        form.CompetitorList()->FillCompetitorGrid();
        form.TimingLaunchers()->StartTimingHardware();
        TimerSetup &setup = form.TimingLaunchers()->TimingTestForm->Setup;
        EXPECT_TRUE(WaitFor([&] { return setup.TimerSerial->IsOpen(); }));
        return setup;
    }
    // A two-run GS of six (timedRace) whose first run is done: its results order (4, 2, 1, 6, 5, 3)
    // is not the list's order, the start order of run 2.
    static void secondRunToTime()
    {
        timedRace(6, 2);
        HeaderDataType &header = Race.Sex[1].NonComp.Header;
        header.RaceType = 3; // GS
        header.RaceLevel = QLatin1Char('U');
        header.Country = QStringLiteral("USA");
        const qint64 run1[] = {0, 52, 51, 56, 50, 55, 53};
        for (int p = 1; p <= 6; ++p) {
            TimeType &t = Race.Sex[1].Comp[p].Time[1];
            t.Start = At(9, 0, 0) + p * 60 * Second;
            t.Finish = t.Start + run1[p] * Second;
            t.Status = StatusTime;
        }
    }
    // The men's bibs in the list's order.
    static QStringList listOrder()
    {
        QStringList bibs;
        for (int p = 1; p <= Race.Sex[1].NumberComps; ++p)
            bibs << Race.Sex[1].Comp[p].Bib;
        return bibs;
    }
    // The single-course screen opened by a timing command ("FirstRunTiming", "SecondRunTiming").
    static TSingleCourseForm &openScreen(TMainForm &form, const char *command)
    {
        form.Commands().Action(QString::fromLatin1(command))->trigger();
        TSingleCourseForm &screen = *form.TimingLaunchers()->SingleCourseForm;
        EXPECT_TRUE(screen.isVisible());
        return screen;
    }

    // The main window timing a run of the race in memory on the single-course screen, timer 1 on
    // port 3, a pseudo-terminal whose far end the test writes the timer's lines to.
    class TimedOnPty {
    public:
        explicit TimedOnPty(FakeClock &clock) : clock_(clock) {}
        // Starts the pseudo-terminal, the main window's timing hardware and the screen of a timing
        // command; false, with the failure reported, when one of them did not open.
        bool Open(const char *command)
        {
            if (!pty.Start())
                return false;
            ThePortNumbers().SetDevice(3, pty.ProgramEnd());
            Setup = &startTimer(form);
            reader_ = std::make_unique<RawLineReader>(*Setup, clock_);
            timer_.setPortName(pty.TestEnd());
            if (!Setup->TimerSerial->IsOpen() || !timer_.open(QIODevice::ReadWrite))
                return false;
            Screen = &openScreen(form, command);
            return Screen->isVisible();
        }
        // Writes one timer line and waits until the screen has taken it.
        bool Send(int input, qint64 micro)
        {
            timer_.write(TimerLine{input, micro}.text());
            timer_.flush();
            ++written_;
            return WaitFor([&] { return Screen->Timing.TimeSequence() == written_; }, 5000);
        }
        // Closes the screen with its button, then both ends of the timer's line.
        void Close()
        {
            Screen->CloseButton->click();
            EXPECT_FALSE(Screen->isVisible());
            timer_.close();
            Setup->TimerSerial->Close();
        }

        PtyPair pty;
        TMainForm form;
        TimerSetup *Setup = nullptr;
        TSingleCourseForm *Screen = nullptr;

    private:
        FakeClock &clock_;
        std::unique_ptr<RawLineReader> reader_;
        QSerialPort timer_;
        int written_ = 0;
    };
    // The timer's end of a pseudo-terminal whose other end is the program's port 3.
    static bool plugTimer(PtyPair &pty, QSerialPort &timer)
    {
        if (!pty.Start())
            return false;
        ThePortNumbers().SetDevice(3, pty.ProgramEnd());
        timer.setPortName(pty.TestEnd());
        return timer.open(QIODevice::ReadWrite);
    }
    // The race saved to a file of the test's folder and read back in its place.
    bool saveAndReadBack(const QString &name)
    {
        QString file = dir.filePath(name);
        if (!SaveRaceFile(file).Saved)
            return false;
        ClearSexHalf(Race.Sex[1]);
        return OpenRaceFile(file).RaceRead;
    }

    // Every line of the timing log that holds a text.
    static QStringList logLinesWith(const QString &part)
    {
        return TimingLogLines().filter(part);
    }
};

// Makes a window the active one, as a window manager does; the offscreen platform activates only
// the first window of a test.
void Activate(QWidget *window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

// The program's own message boxes as they open: what each said, the window it opened over and
// whether it stays on top; each is answered with the next button given (accepted when none).
class PromptWatcher {
public:
    explicit PromptWatcher(QList<QMessageBox::StandardButton> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    struct Seen {
        QString Text;
        QWidget *Owner = nullptr;
        bool OnTop = false;
    };
    QList<Seen> seen;

private:
    void look()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_)
            return;
        last_ = dialog;
        Seen s;
        s.Owner = dialog->parentWidget();
        s.OnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            s.Text = box->text();
            const QMessageBox::StandardButton answer = answers_.isEmpty() ? QMessageBox::Ok : answers_.takeFirst();
            seen << s;
            if (QAbstractButton *button = box->button(answer))
                button->click();
            else
                box->reject();
            return;
        }
        if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            s.Text = input->labelText();
            seen << s;
            input->setTextValue(QStringLiteral("77"));
            input->accept();
            return;
        }
        s.Text = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(' ') + dialog->objectName();
        seen << s;
        dialog->reject();
    }

    QList<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QPointer<QDialog> last_;
};

TEST_F(SingleCourseEndToEndTest, ARunOfThirtyFromASerialTimerEndsInTheSavedRaceFile)
{
    PISTORA_NEED_SOCAT();
    PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    QSerialPort timer;
    timer.setPortName(pty.TestEnd());
    ASSERT_TRUE(timer.open(QIODevice::ReadWrite));

    // The race: 30 competitors, one run, a minimum time of 45 s, a named forerunner A.
    SexType &half = Race.Sex[1];
    Race.CurrentSex = 1;
    half.NonComp.Header.NumRuns = 1;
    half.NonComp.Header.RaceName = QStringLiteral("End to End GS");
    half.NonComp.RunData[1].MinimumTime = 45000;
    half.NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");
    for (int p = 1; p <= 30; ++p) {
        half.Comp[p].Bib = QString::number(p);
        half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
    }
    half.NumberComps = 30;
    ProgramDefaults.TimingData.TimerSerialPort = 3;
    ProgramDefaults.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
    ProgramDefaults.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;

    TMainForm form;
    TimerSetup &setup = startTimer(form);
    ASSERT_TRUE(setup.TimerSerial->IsOpen());
    RawLineReader reader(setup, clock);

    TSingleCourseForm &screen = openScreen(form, "FirstRunTiming");
    ASSERT_TRUE(screen.isVisible());
    SingleCourseTiming &timing = screen.Timing;
    ASSERT_FALSE(timing.PracticeMode);
    const qint64 openedStamp = LastChangeStamp.load();

    int written = 0;
    auto send = [&](const QList<TimerLine> &lines) {
        for (const TimerLine &line : lines)
            timer.write(line.text());
        timer.flush();
        written += int(lines.size());
        // Every line read, queued and handed to the screen.
        ASSERT_TRUE(WaitFor([&] { return reader.Lines == written && timing.TimeSequence() == written; }, 5000))
            << reader.Lines << " lines read, screen at " << timing.TimeSequence() << " of " << written;
    };

    // The forerunner opens the course; the operator then keys bib 1 into the gate.
    const qint64 t0 = At(10, 0, 0);
    send({{1, t0}});
    EXPECT_EQ(timing.SlotBib(7), "FA");
    QTest::keyClicks(screen.StartGrid, QStringLiteral("1"));
    QLineEdit *gate = screen.StartGrid->findChild<QLineEdit *>(QStringLiteral("StartGridEditor"));
    ASSERT_NE(gate, nullptr);
    QTest::keyClick(gate, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(timing.StartBibKeep, "1");

    // Starts every 40 s, runs of a minute: 5's start bounces, a stray finish comes 2 s after 10's
    // start, 17 never finishes.
    auto startOf = [&](int bib) { return t0 + 30 * Second + (bib - 1) * 40 * Second; };
    auto finishOf = [&](int bib) { return startOf(bib) + 60 * Second + bib * 10000; };
    QList<TimerLine> lines = {{2, t0 + 55 * Second}};
    for (int bib = 1; bib <= 30; ++bib) {
        lines.append({1, startOf(bib)});
        if (bib != 17)
            lines.append({2, finishOf(bib)});
    }
    lines.append({1, startOf(5) + Second});
    lines.append({2, startOf(10) + 2 * Second});
    std::stable_sort(lines.begin(), lines.end(), [](const TimerLine &a, const TimerLine &b) { return a.micro < b.micro; });
    QList<TimerLine> beforeDnf, afterDnf;
    for (const TimerLine &line : lines)
        (line.micro <= startOf(18) ? beforeDnf : afterDnf).append(line);

    send(beforeDnf);
    EXPECT_EQ(timing.SlotBib(7), "17");
    EXPECT_EQ(timing.SlotBib(5), "18");
    // 17 went off course: the operator takes it out, as the competitor pop-up does.
    timing.RemoveFromCourse(QStringLiteral("17"));
    timing.AddToDNFList(QStringLiteral("17"));
    EXPECT_EQ(timing.SlotBib(7), "18");
    send(afterDnf);

    EXPECT_EQ(timing.SlotBib(7), "") << "nobody left on course";
    EXPECT_EQ(timing.StartBibKeep, "FA") << "after the last of the list";
    screen.CloseButton->click();
    ASSERT_FALSE(screen.isVisible());
    EXPECT_EQ(prompts.texts, QStringList());

    // In memory: results, audit lines, change stamps.
    auto check = [&](const char *where) {
        for (int bib = 1; bib <= 30; ++bib) {
            const CompetitorType &c = Race.Sex[1].Comp[bib];
            const TimeType &run = c.Time[1];
            EXPECT_EQ(run.Start, startOf(bib)) << where << " bib " << bib;
            if (bib == 17) {
                EXPECT_EQ(run.Status, StatusDNF) << where;
                EXPECT_EQ(run.Finish, 0) << where;
                continue;
            }
            EXPECT_EQ(run.Status, StatusTime) << where << " bib " << bib;
            EXPECT_EQ(run.Finish, finishOf(bib)) << where << " bib " << bib;
            EXPECT_EQ(RunTimeMs(c, 1), 60000 + bib * 10) << where << " bib " << bib;
            ASSERT_EQ(AuditLineCount(run), 1) << where << " bib " << bib;
            EXPECT_TRUE(run.Audit[1].endsWith(", Electronic Time (via Single Course Timing)")) << where;
        }
        const TimeType &forerunner = Race.Sex[1].NonComp.RunData[1].ForunnerTimes[1];
        EXPECT_EQ(forerunner.Start, t0) << where;
        EXPECT_EQ(forerunner.Finish, t0 + 55 * Second) << where;
        EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].Forunner[1].Name, "Fore, Anna") << where;
    };
    check("timed");
    for (int bib = 1; bib <= 30; ++bib)
        EXPECT_GT(ReadChangeStamp(Race.Sex[1].Comp[bib]), openedStamp) << bib;
    EXPECT_GT(LastChangeStamp.load(), openedStamp);
    EXPECT_TRUE(Race.Sex[1].Comp[MaxCompetitors].Bib.isEmpty()) << "the forerunner slot is freed at close";

    // The queue and the log.
    const ImpulseGrid &queue = setup.Impulses->TimesGrid;
    QStringList actions;
    for (int i = 0; i < queue.RowCount(); ++i)
        actions << queue.Row(i).Action;
    EXPECT_EQ(actions.count(QStringLiteral("Ignored (delay)")), 1) << "the bounce";
    EXPECT_EQ(actions.count(QString()), 1) << "the stray finish";
    EXPECT_TRUE(actions.contains(QStringLiteral("Finish  to FA")));
    const QStringList log = TimingLogLines();
    auto count = [&](const QString &part) {
        return int(std::count_if(log.cbegin(), log.cend(), [&](const QString &l) { return l.contains(part); }));
    };
    EXPECT_EQ(count(QStringLiteral(" start assigned ")), 31);
    EXPECT_EQ(count(QStringLiteral(" finish assigned ")), 30);
    EXPECT_EQ(count(QStringLiteral(" elapsed ")) - count(QStringLiteral("ignored, elapsed")), 30);
    EXPECT_EQ(count(QStringLiteral("ignored, elapsed (42.00) less than minimum of 45")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Starting timing session, run 1, MEN")));

    // The race file saved afterwards holds it all.
    QString file = dir.filePath(QStringLiteral("EndToEnd.Pistora"));
    ASSERT_TRUE(SaveRaceFile(file).Saved);
    const QStringList logged = log;
    ClearSexHalf(Race.Sex[1]);
    ClearLog();
    const OpenRaceResult opened = OpenRaceFile(file);
    ASSERT_TRUE(opened.RaceRead);
    EXPECT_TRUE(opened.Complete);
    check("read back");
    QStringList readBack;
    for (const QString &line : TimingLogLines())
        readBack << TrimBlanks(line);
    QStringList expected;
    for (const QString &line : logged)
        expected << TrimBlanks(line);
    EXPECT_EQ(readBack, expected);
    setup.TimerSerial->Close();
}

TEST_F(SingleCourseEndToEndTest, ALostTimerPortIsToldOnTheScreenAndInTheLogNotByAQuestionAndTakenBackByItself)
{
    PISTORA_NEED_SOCAT();
    PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    timedRace(5, 1);
    Race.Sex[1].NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");

    TMainForm form;
    TimerSetup &setup = startTimer(form);
    ASSERT_TRUE(setup.TimerSerial->IsOpen());
    RawLineReader reader(setup, clock);
    TSingleCourseForm &screen = openScreen(form, "FirstRunTiming");
    SingleCourseTiming &timing = screen.Timing;
    ASSERT_TRUE(screen.isVisible());
    ASSERT_EQ(prompts.texts, QStringList());
    EXPECT_FALSE(screen.TimerPortLabel->isVisibleTo(&screen));

    pty.Stop(); // the timer's adapter is pulled out
    ASSERT_TRUE(WaitFor([&] { return screen.TimerPortLabel->isVisibleTo(&screen); }));
    EXPECT_EQ(screen.TimerPortLabel->text(),
              "Serial Port for Timer (3) lost: no impulses until it is back (taken back by itself)");
    ASSERT_EQ(logLinesWith(QStringLiteral("Serial Port for Timer (3) lost at ")).size(), 1);
    // The station and the screen tick on; nothing asks, so the keys typed stay the gate's.
    QTest::qWait(400);
    QTest::keyClicks(screen.StartGrid, QStringLiteral("2"));
    QLineEdit *gate = screen.StartGrid->findChild<QLineEdit *>(QStringLiteral("StartGridEditor"));
    ASSERT_NE(gate, nullptr);
    QTest::keyClick(gate, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(timing.StartBibKeep, "2");
    EXPECT_EQ(prompts.texts, QStringList()) << "no question opens behind the screen";

    ASSERT_TRUE(pty.Start()); // and plugged in again
    ASSERT_TRUE(WaitFor([&] {
        return !logLinesWith(QStringLiteral("Serial Port for Timer (3) back at ")).isEmpty() &&
               !screen.TimerPortLabel->isVisibleTo(&screen);
    }));
    EXPECT_TRUE(setup.TimerSerial->IsOpen());
    EXPECT_EQ(logLinesWith(QStringLiteral("Serial Port for Timer (3) back at ")).size(), 1);
    QSerialPort timer;
    timer.setPortName(pty.TestEnd());
    ASSERT_TRUE(timer.open(QIODevice::ReadWrite));
    timer.write(TimerLine{1, At(10, 0, 0)}.text());
    timer.flush();
    ASSERT_TRUE(WaitFor([&] { return timing.TimeSequence() == 1; }));
    EXPECT_EQ(timing.SlotBib(7), "2") << "the timer's impulses count again";
    EXPECT_EQ(prompts.texts, QStringList());

    // A later loss is told again, once.
    timer.close();
    pty.Stop();
    ASSERT_TRUE(WaitFor([&] { return screen.TimerPortLabel->isVisibleTo(&screen); }));
    QTest::qWait(300);
    EXPECT_EQ(logLinesWith(QStringLiteral("Serial Port for Timer (3) lost at ")).size(), 2);
    EXPECT_EQ(prompts.texts, QStringList());
    prompts.answer(PromptButton::Yes);
    screen.CloseButton->click();
    setup.TimerSerial->Close();
}

TEST_F(SingleCourseEndToEndTest, TheScreensQuestionsOpenOverTheWindowThatHasTheKeys)
{
    timedRace(3, 1);
    TMainForm form;
    form.SettingsTabs()->WriteHeaderToMainForm();
    // A timer set, its port not opened: the screen times, not in practice.
    form.TimingLaunchers()->Station->Setup.TimingData = ProgramDefaults.TimingData;
    QtPrompts windows(&form); // as the program installs them: over the main window by default
    InstallPrompts(&windows);

    TSingleCourseForm &screen = openScreen(form, "FirstRunTiming");
    ASSERT_TRUE(screen.isVisible());
    Activate(&screen);
    screen.StartGrid->setFocus();
    const QString gateBib = screen.Timing.StartBibKeep;
    {
        // A stray key in the gate: the question is seen, over the screen, and "No" keeps the list.
        PromptWatcher watcher({QMessageBox::No});
        QTest::keyClicks(screen.StartGrid, QStringLiteral("s"));
        QLineEdit *gate = screen.StartGrid->findChild<QLineEdit *>(QStringLiteral("StartGridEditor"));
        ASSERT_NE(gate, nullptr);
        QTest::keyClick(gate, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return !watcher.seen.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_EQ(watcher.seen[0].Text, "S\n\nBib not found, create ?");
        EXPECT_EQ(watcher.seen[0].Owner, &screen);
        EXPECT_TRUE(watcher.seen[0].OnTop) << "the screen stays on top: so does its question";
        EXPECT_EQ(Race.Sex[1].NumberComps, 3);
        EXPECT_EQ(screen.Timing.StartBibKeep, gateBib);
    }
    QApplication::processEvents(); // each of these starts from a click of its own
    {
        // Closing with a competitor on course.
        screen.Timing.StartReceived(0, qint32(At(10, 0, 0) / 1000), At(10, 0, 0));
        ASSERT_FALSE(screen.Timing.SlotBib(7).isEmpty());
        PromptWatcher watcher({QMessageBox::No});
        Activate(&screen);
        screen.CloseButton->setFocus();
        screen.CloseButton->click();
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_TRUE(watcher.seen[0].Text.startsWith(QStringLiteral("CAUTION")));
        EXPECT_EQ(watcher.seen[0].Owner, &screen);
        EXPECT_TRUE(watcher.seen[0].OnTop);
        EXPECT_TRUE(screen.isVisible());
    }
    QApplication::processEvents();
    {
        // The timing log's Find, opened from the screen, and its answer.
        screen.TimingLogButton->click();
        QWidget *log = form.TimingLaunchers()->TimingLogForm;
        ASSERT_TRUE(log->isVisible());
        Activate(log);
        PromptWatcher watcher({QMessageBox::Ok});
        QPushButton *find = log->findChild<QPushButton *>(QStringLiteral("FindButton"));
        ASSERT_NE(find, nullptr);
        find->setFocus();
        find->click();
        ASSERT_EQ(watcher.seen.size(), 2);
        EXPECT_EQ(watcher.seen[0].Text, "Bib to find :");
        EXPECT_TRUE(watcher.seen[1].Text.endsWith(QStringLiteral("Sorry, bib not found")));
        for (const auto &seen : watcher.seen) {
            EXPECT_EQ(seen.Owner, log) << seen.Text.toStdString();
            EXPECT_TRUE(seen.OnTop) << seen.Text.toStdString();
        }
    }
    InstallPrompts(&prompts);
    prompts.answer(PromptButton::Yes);
    screen.close();
}

// The crew prints the run and race results while the second run is timed: the reports are sorted,
// the list the screen calls its starters from is not, and the gate calls no forerunner the race
// does not have.
TEST_F(SingleCourseEndToEndTest, ReportsWhileTimingSortACopyAndTheGateCallsTheListInItsOrder)
{
    PISTORA_NEED_SOCAT();
    secondRunToTime();
    TimedOnPty run(clock);
    ASSERT_TRUE(run.Open("SecondRunTiming"));
    TMainForm &form = run.form;
    SingleCourseTiming &timing = run.Screen->Timing;
    EXPECT_EQ(timing.StartBibKeep, "1") << "the race has no forerunners: the gate opens on the first starter";

    const QStringList startOrder = listOrder();
    // Each report's preview, closed at once; any other window it opens is answered OK.
    auto preview = [&](const char *command) {
        QStringList shown;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *print = qobject_cast<TPrintForm *>(QApplication::activeModalWidget())) {
                shown = print->PreviewLines();
                print->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialog->accept();
            }
        });
        closer.start();
        prompts.texts.clear();
        prompts.answer(PromptButton::Yes); // "Sort first ?", were it asked
        form.Commands().Action(QString::fromLatin1(command))->trigger();
        return shown;
    };

    const char *const reports[] = {"Results1", "RaceResultsOriginalFormat1"};
    QStringList called;
    for (int k = 0; k < 6; ++k) {
        // A report between two starters.
        const char *command = reports[k % 2];
        const QStringList shown = preview(command);
        EXPECT_EQ(prompts.texts.filter(QStringLiteral("Sort first ?")), QStringList()) << command;
        EXPECT_EQ(prompts.texts.filter(QStringLiteral("this report is sorted on a copy")).size(), 1) << command;
        EXPECT_FALSE(shown.isEmpty()) << command;
        if (k % 2 == 0) {
            // The first run's results: in result order, whatever the list's order.
            QList<qsizetype> at;
            for (int bib : {4, 2, 1, 6, 5, 3})
                at << shown.join(QLatin1Char('\n')).indexOf(QStringLiteral("Racer%1, First").arg(bib));
            EXPECT_TRUE(at.first() >= 0 && std::is_sorted(at.cbegin(), at.cend())) << command;
        }
        EXPECT_EQ(listOrder(), startOrder) << command << ": the list keeps its order";

        const qint64 t = At(11, 0, 0) + k * 40 * Second;
        ASSERT_TRUE(run.Send(1, t)) << k;
        ASSERT_TRUE(run.Send(2, t + 30 * Second)) << k;
        called << timing.StartBibKeep;
    }
    EXPECT_EQ(called, (QStringList{"2", "3", "4", "5", "6", ""}));
    for (int p = 1; p <= 6; ++p) {
        const CompetitorType &c = Race.Sex[1].Comp[p];
        EXPECT_EQ(c.Bib, QString::number(p));
        EXPECT_EQ(c.Time[2].Start, At(11, 0, 0) + (p - 1) * 40 * Second) << "bib " << p;
        EXPECT_EQ(c.Time[2].Status, StatusTime) << "bib " << p;
    }
    EXPECT_TRUE(Race.Sex[1].Comp[MaxCompetitors].Bib.isEmpty()) << "no forerunner was called or timed";
    run.Close();
}

// Between starters of the second run the crew tries every command that reorders the list: each is
// refused with the one warning that says why, before it asks anything, and the gate goes on
// calling the list in its order. Once the screen is closed the list can be sorted again.
TEST_F(SingleCourseEndToEndTest, NothingReordersTheListThatTheOpenScreenCallsFrom)
{
    PISTORA_NEED_SOCAT();
    secondRunToTime();
    TimedOnPty run(clock);
    ASSERT_TRUE(run.Open("SecondRunTiming"));
    TMainForm &form = run.form;
    const QStringList startOrder = listOrder();
    ASSERT_EQ(run.Screen->Timing.StartBibKeep, "1");
    TCompetitorListController &list = *form.CompetitorList();
    TCompetitorGrid &grid = *form.CompetitorsTab->CompGrid;
    const auto titleColumn = [&](const QString &title) {
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.Cells(c, 0).trimmed() == title)
                return c;
        return -1;
    };
    const auto sortEntry = [&](const char *name) {
        return [&list, name] {
            QAction *entry = list.SortMenuItem(QString::fromLatin1(name));
            ASSERT_NE(entry, nullptr) << name;
            entry->trigger();
        };
    };
    const auto command = [&](const char *name) {
        return [&form, name] {
            QAction *action = form.Commands().Action(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            ASSERT_TRUE(action->isEnabled()) << name;
            action->trigger();
        };
    };
    struct Attempt {
        const char *name;
        std::function<void()> run;
    };
    const std::vector<Attempt> attempts = {
        {"Sort: Bib, Descending", sortEntry("Descending1")},
        {"Sort: First Run, Ascending", sortEntry("Ascending10")},
        {"Sort: Reverse Current Order", sortEntry("Random1")},
        {"Sort: Masters Options", sortEntry("Masters2ndRunSortOptions1")},
        {"Sort: Bibbo on 1st", sortEntry("Bibboon1st1")},
        {"the Name title", [&] { Q_EMIT grid.GridTitleClick(titleColumn(QStringLiteral("Name"))); }},
        {"the Time 1 title", [&] { Q_EMIT grid.GridTitleClick(titleColumn(QStringLiteral("Time 1"))); }},
        {"Automatic start order", command("AutomaticallyAssignBibsStartNumbers1")},
        {"Snow seed", command("AssignSnowSeed1")},
        // Offered on a cross-country pursuit only; its work is refused all the same.
        {"Pursuit starts", [&] { form.StartOrder()->PursuitSet2ndRunStartTimes1Click(); }},
        {"Move", [&] { form.CompetitorsTab->MoveButton->click(); }},
    };
    ASSERT_GE(titleColumn(QStringLiteral("Name")), 0);
    ASSERT_GE(titleColumn(QStringLiteral("Time 1")), 0);
    // A window a refused command should never open is closed at once, so the run goes on.
    QStringList opened;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened << dialog->objectName();
            dialog->reject();
        }
    });
    closer.start();

    QStringList called;
    for (size_t k = 0; k < attempts.size(); ++k) {
        const Attempt &attempt = attempts[k];
        prompts.texts.clear();
        attempt.run();
        EXPECT_EQ(prompts.texts, QStringList{ReorderWhileTimingText}) << attempt.name;
        EXPECT_EQ(listOrder(), startOrder) << attempt.name << ": the list keeps its order";
        EXPECT_FALSE(form.CompetitorList()->MoveForm && form.CompetitorList()->MoveForm->isVisible()) << attempt.name;
        if (k < 6) {
            const qint64 t = At(11, 0, 0) + qint64(k) * 40 * Second;
            ASSERT_TRUE(run.Send(1, t)) << k;
            ASSERT_TRUE(run.Send(2, t + 30 * Second)) << k;
            called << run.Screen->Timing.StartBibKeep;
        }
    }
    closer.stop();
    EXPECT_EQ(opened, QStringList()) << "no refused command opened its window";
    EXPECT_EQ(called, (QStringList{"2", "3", "4", "5", "6", ""}));
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(Race.Sex[1].Comp[p].Time[2].Start, At(11, 0, 0) + (p - 1) * 40 * Second) << "bib " << p;

    run.Close();
    prompts.texts.clear();
    sortEntry("Descending1")();
    EXPECT_EQ(prompts.texts, QStringList());
    EXPECT_EQ(listOrder(), (QStringList{"6", "5", "4", "3", "2", "1"})) << "with the screen closed the list sorts";
}

} // namespace

namespace {

// Three competitors through three intermediates with minimums, two speed traps with limits and
// hand timing at both ends: the splits, speeds and hand times reach the log and the race file.
TEST_F(SingleCourseEndToEndTest, SplitsSpeedsAndHandTimesFromASerialTimerEndInTheSavedRaceFile)
{
    PISTORA_NEED_SOCAT();
    PtyPair pty;
    QSerialPort timer;
    ASSERT_TRUE(plugTimer(pty, timer));

    timedRace(3, 1);
    HeaderDataType &header = Race.Sex[1].NonComp.Header;
    header.NumIntervals = 3;
    STDataType &st = header.ST;
    st.STNumSTs = 2;
    st.STDistanceUnits = 1;
    st.STSpeedUnits = 1; // km/h over 10 m
    for (int trap = 1; trap <= 2; ++trap) {
        st.STLength[trap] = 1000;
        st.STMinSpeed[trap] = 40;
    }
    st.STMaxSpeed[1] = 120;
    st.STMaxSpeed[2] = 150;
    RunDataType &runData = Race.Sex[1].NonComp.RunData[1];
    runData.IntervalMinTime[1] = 10;
    runData.IntervalMinTime[2] = 20;
    runData.IntervalMinTime[3] = 30;
    TimingDataType &timing0 = ProgramDefaults.TimingData;
    // Inputs 3..5 the splits, 9 and 10 the hand timing; the traps' cells are raw inputs only.
    for (int input = 3; input <= 16; ++input)
        timing0.TimerMapping[1][input] = 0;
    for (int input : {3, 4, 5, 9, 10})
        timing0.TimerMapping[1][input] = qint8(input);
    timing0.STStart[1] = 6;
    timing0.STEnd[1] = 7;
    // Not input 11: the S4's own parser reads these test lines (hour 10) as input 11.
    timing0.STStart[2] = 8;
    timing0.STEnd[2] = 12;

    TMainForm form;
    TimerSetup &setup = startTimer(form);
    ASSERT_TRUE(setup.TimerSerial->IsOpen());
    RawLineReader reader(setup, clock);
    TSingleCourseForm &screen = openScreen(form, "FirstRunTiming");
    SingleCourseTiming &timing = screen.Timing;
    EXPECT_EQ(screen.IntervalMinTimesLabel->text(), "Int: 10,20,30");
    EXPECT_EQ(screen.SpeedLimitsLabel->text(), "Spd: 40-120,40-150");

    const qint64 t0 = At(10, 0, 0);
    auto startOf = [&](int bib) { return t0 + (bib - 1) * 20 * Second; };
    QList<TimerLine> lines = {{3, t0 + 5 * Second}}; // a course worker at split 1
    for (int bib = 1; bib <= 3; ++bib) {
        const qint64 s = startOf(bib);
        lines << TimerLine{1, s} << TimerLine{9, s + 200000} << TimerLine{3, s + 15 * Second}
              << TimerLine{4, s + 25 * Second} << TimerLine{6, s + 26 * Second}
              << TimerLine{7, s + 26 * Second + 400000} << TimerLine{5, s + 35 * Second}
              << TimerLine{8, s + 36 * Second} << TimerLine{12, s + 36 * Second + (bib == 2 ? 200000 : 300000)}
              << TimerLine{10, s + 50 * Second - 100000} << TimerLine{2, s + 50 * Second};
    }
    std::stable_sort(lines.begin(), lines.end(), [](const TimerLine &a, const TimerLine &b) { return a.micro < b.micro; });
    // One line at a time, each taken by the screen before the next, as seconds apart on a course:
    // a trap's raw input reaches the screen at once, the queue's impulses at its next poll.
    for (int i = 0; i < lines.size(); ++i) {
        timer.write(lines[i].text());
        timer.flush();
        ASSERT_TRUE(WaitFor([&] { return reader.Lines == i + 1 && timing.TimeSequence() == setup.Impulses->TimeSequence; },
                            5000))
            << i;
    }
    EXPECT_TRUE(timing.SlotBib(7).isEmpty());

    // The log, line for line, for bib 2 and the stray split.
    const QStringList log = TimingLogLines();
    EXPECT_TRUE(log.contains("Intermediate 1 at " + FormatTime64(15, t0 + 5 * Second) + " not assigned"));
    const qint64 s2 = startOf(2);
    auto t = [](qint64 micro) { return FormatTime64(15, micro); };
    const QStringList bib2 = {
        "Bib 2    start assigned " + t(s2) + " run 1",
        "Bib 2    Hand Timing Start assigned " + t(s2 + 200000) + " run 1",
        "Bib 2    intermediate 1 " + t(s2 + 15 * Second) + " run 1",
        "Bib 2    split 1    15.00",
        "Bib 2    intermediate 2 " + t(s2 + 25 * Second) + " run 1",
        "Bib 2    split 2    25.00",
        "Bib 2    start of speed trap 1 " + t(s2 + 26 * Second) + " run 1",
        "Bib 2    end  of speed trap 1 " + t(s2 + 26 * Second + 400000) + " run 1",
        "Bib 2    speed 1 =  90.00 km/h",
        "Bib 2    intermediate 3 " + t(s2 + 35 * Second) + " run 1",
        "Bib 2    split 3    35.00",
        "Bib 2    start of speed trap 2 " + t(s2 + 36 * Second) + " run 1",
        "Bib 2    end  of speed trap 2 " + t(s2 + 36 * Second + 200000) + " run 1",
        "Bib 2    speed 2 = 180.00 km/h",
        "Bib 2    end of speed removed, speed above max (150)",
        "Bib 2    Hand Timing Finish assigned " + t(s2 + 50 * Second - 100000) + " run 1",
        "Bib 2    finish assigned " + t(s2 + 50 * Second) + " run 1",
    };
    EXPECT_EQ(log.filter(QStringLiteral("Bib 2 ")).mid(0, bib2.size()), bib2);
    const ImpulseGrid &queue = setup.Impulses->TimesGrid;
    QStringList actions;
    for (int i = 0; i < queue.RowCount(); ++i)
        actions << queue.Row(i).Action;
    EXPECT_EQ(actions.count(QStringLiteral("Int 1 not used")), 1);

    EXPECT_EQ(actions.count(QStringLiteral("Int 2 to bib 2")), 1);
    screen.CloseButton->click();

    auto check = [&](const char *where) {
        for (int bib = 1; bib <= 3; ++bib) {
            SCOPED_TRACE(std::string(where) + " bib " + std::to_string(bib));
            const TimeType &run = Race.Sex[1].Comp[bib].Time[1];
            const qint64 s = startOf(bib);
            EXPECT_EQ(run.Interval[1], s + 15 * Second);
            EXPECT_EQ(run.Interval[2], s + 25 * Second);
            EXPECT_EQ(run.Interval[3], s + 35 * Second);
            EXPECT_EQ(run.StartOfSpeed[1], s + 26 * Second);
            EXPECT_EQ(run.EndOfSpeed[1], s + 26 * Second + 400000);
            EXPECT_EQ(run.EndOfSpeed[2], bib == 2 ? 0 : s + 36 * Second + 300000);
            EXPECT_EQ(run.Alt1Start, s + 200000);
            EXPECT_EQ(run.Alt1Fini, s + 50 * Second - 100000);
            EXPECT_EQ(run.Status, StatusTime);
        }
    };
    check("timed");
    ASSERT_TRUE(saveAndReadBack(QStringLiteral("Splits.Pistora")));
    check("read back");
    setup.TimerSerial->Close();
}

// A timer that sends run times: a time, a competitor who did not finish, and a disqualification
// the timer's time leaves standing.
TEST_F(SingleCourseEndToEndTest, NetTimesFromANetTimeTimerAreStoredAndADisqualificationStays)
{
    PISTORA_NEED_SOCAT();
    PtyPair pty;
    QSerialPort timer;
    ASSERT_TRUE(plugTimer(pty, timer));
    timedRace(3, 1);
    ProgramDefaults.TimingData.TimerIndex = TimerKind::TagNetTimes;
    Race.Sex[1].Comp[3].Time[1].Status = StatusDSQ;

    TMainForm form;
    TimerSetup &setup = startTimer(form);
    ASSERT_TRUE(setup.TimerSerial->IsOpen());
    TSingleCourseForm &screen = openScreen(form, "FirstRunTiming");
    SingleCourseTiming &timing = screen.Timing;
    EXPECT_TRUE(screen.NetTimePanel->isVisibleTo(&screen));
    EXPECT_EQ(prompts.texts, QStringList());

    timer.write("R 0001    1    00:01:05.432   \rTA0002    2                   \rR 0003    3    00:00:59.100   \r");
    timer.flush();
    ASSERT_TRUE(WaitFor([&] { return timing.TimeSequence() == 3; }, 5000)) << timing.TimeSequence();
    const SexType &half = Race.Sex[1];
    EXPECT_EQ(half.Comp[1].Time[1].Status, StatusTime);
    EXPECT_EQ(RunTimeMs(half.Comp[1], 1), 65430);
    EXPECT_EQ(half.Comp[2].Time[1].Status, StatusDNF);
    EXPECT_EQ(half.Comp[3].Time[1].Status, StatusDSQ);
    EXPECT_EQ(half.Comp[3].Time[1].Finish, 59100001);
    const QStringList log = TimingLogLines();
    EXPECT_EQ(log.mid(log.size() - 4), (QStringList{"Bib 1    elapsed  1:05.43 run 1", "Bib 2    DNF run 1",
                                                    "Bib 3    elapsed    59.10 run 1", "Bib 3    DSQ kept run 1"}));
    EXPECT_EQ(timing.FinishedGrid.Cell(0, 1), "3");
    EXPECT_EQ(timing.TrashGrid.Cell(1, 0), "2");
    screen.CloseButton->click();

    ASSERT_TRUE(saveAndReadBack(QStringLiteral("NetTimes.Pistora")));
    EXPECT_EQ(RunTimeMs(half.Comp[1], 1), 65430);
    EXPECT_EQ(half.Comp[2].Time[1].Status, StatusDNF);
    EXPECT_EQ(half.Comp[3].Time[1].Status, StatusDSQ);
    setup.TimerSerial->Close();
}

} // namespace
TEST_F(SingleCourseEndToEndTest, TenRacersReachFISLiveInOrderAcrossAHalfSwitchAndAReconnect)
{
    PISTORA_NEED_SOCAT();
    FISLiveFake men, women;
    ServiceSettingsType services;
    services.FISLiveServer = QStringLiteral("127.0.0.1");
    SetServiceSettings(services);
    timedRace(5, 1);
    SexType &w = Race.Sex[2];
    w.NonComp.Header = Race.Sex[1].NonComp.Header;
    for (int p = 1; p <= 5; ++p) {
        w.Comp[p].Bib = QString::number(10 + p);
        w.Comp[p].Name = QStringLiteral("Racer%1, Her").arg(10 + p);
    }
    w.NumberComps = 5;
    for (int h = 1; h <= 2; ++h) {
        Race.Sex[h].NonComp.Header.RaceLevel = QLatin1Char('F');
        Race.Sex[h].NonComp.Header.FisRaceCode = QString::number(1000 + h);
        Race.Sex[h].NonComp.FISLiveData.FISLiveSending = true;
    }
    ProgramDefaults.CurrentRace = dataFolder() + QStringLiteral("/FIS Live.pistora");
    // The men's connection is reset after its fourth message.
    men.ResetAfter = 4;

    TimedOnPty run(clock);
    InstallMainView(&run.form.View());
    TFISLiveClient &client = *run.form.FISLive()->Client();
    client.MenPort = men.Port();
    client.WomenPort = women.Port();
    client.ConnectedIntervalMs = 5;
    client.ClosedIntervalMs = 20;
    client.Timer()->start(5);
    ASSERT_TRUE(run.Open("FirstRunTiming"));
    ASSERT_TRUE(WaitFor([&] { return run.form.FISLive()->FISLiveActive(); }, 5000));

    auto timeFive = [&](int hour) {
        for (int k = 0; k < 5; ++k) {
            const qint64 t = At(hour, 0, 0) + k * 40 * Second;
            ASSERT_TRUE(run.Send(1, t)) << k;
            ASSERT_TRUE(run.Send(2, t + 30 * Second)) << k;
        }
    };
    timeFive(10);
    ASSERT_TRUE(WaitFor([&] { return client.Queue().Count() == 0; }, 10000));
    EXPECT_GE(men.Connections, 2) << "the reset was reconnected";

    // The women's half: the men's connection closes with the switch, the women's opens.
    run.Screen->CloseButton->click();
    run.form.Life()->StatusBar1Click();
    ASSERT_EQ(Race.CurrentSex, 2);
    ASSERT_TRUE(WaitFor([&] { return run.form.FISLive()->FISLiveActive(); }, 5000));
    run.form.Commands().Action(QStringLiteral("FirstRunTiming"))->trigger();
    ASSERT_TRUE(run.Screen->isVisible());
    for (int k = 0; k < 5; ++k) {
        const qint64 t = At(11, 0, 0) + k * 40 * Second;
        run.Send(1, t);
        run.Send(2, t + 30 * Second);
    }
    ASSERT_TRUE(WaitFor([&] { return Race.Sex[2].Comp[5].Time[1].Status == StatusTime; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return client.Queue().Count() == 0; }, 10000));

    // What each server acknowledged: every start and finish once, in order, and only its half's.
    auto answered = [](const FISLiveFake &fis, const char *event) {
        QStringList bibs;
        static const QRegularExpression bib(QStringLiteral("<(start|finish) bib=\"([^\"]+)\""));
        for (int n : fis.Answered) {
            const QRegularExpressionMatch m = bib.match(fis.Envelopes[n]);
            if (m.hasMatch() && m.captured(1) == QLatin1String(event))
                bibs << m.captured(2);
        }
        return bibs;
    };
    const QStringList menBibs{"1", "2", "3", "4", "5"}, womenBibs{"11", "12", "13", "14", "15"};
    EXPECT_EQ(answered(men, "start"), menBibs);
    EXPECT_EQ(answered(men, "finish"), menBibs);
    EXPECT_EQ(answered(women, "start"), womenBibs);
    EXPECT_EQ(answered(women, "finish"), womenBibs);
    for (const QString &e : women.Envelopes)
        EXPECT_TRUE(e.contains(QStringLiteral("codex=\"1002\""))) << e.toStdString();
    for (const QString &e : men.Envelopes)
        EXPECT_TRUE(e.contains(QStringLiteral("codex=\"1001\""))) << e.toStdString();
    run.Close();
    InstallMainView(nullptr);
}

// A split timed on the course reaches FIS live between the start and the finish of its racer.
TEST_F(SingleCourseEndToEndTest, ASplitReachesFISLiveBetweenItsRacersStartAndFinish)
{
    PISTORA_NEED_SOCAT();
    FISLiveFake men;
    ServiceSettingsType services;
    services.FISLiveServer = QStringLiteral("127.0.0.1");
    SetServiceSettings(services);
    timedRace(2, 1);
    HeaderDataType &header = Race.Sex[1].NonComp.Header;
    header.RaceLevel = QLatin1Char('F');
    header.FisRaceCode = QStringLiteral("1001");
    header.NumIntervals = 1;
    Race.Sex[1].NonComp.RunData[1].IntervalMinTime[1] = 10;
    Race.Sex[1].NonComp.FISLiveData.FISLiveSending = true;
    TimingDataType &timing0 = ProgramDefaults.TimingData;
    for (int input = 3; input <= 16; ++input)
        timing0.TimerMapping[1][input] = 0;
    timing0.TimerMapping[1][3] = 3;
    ProgramDefaults.CurrentRace = dataFolder() + QStringLiteral("/FIS Live split.pistora");

    TimedOnPty run(clock);
    InstallMainView(&run.form.View());
    TFISLiveClient &client = *run.form.FISLive()->Client();
    client.MenPort = men.Port();
    client.ConnectedIntervalMs = 5;
    client.ClosedIntervalMs = 20;
    client.Timer()->start(5);
    ASSERT_TRUE(run.Open("FirstRunTiming"));
    ASSERT_TRUE(WaitFor([&] { return run.form.FISLive()->FISLiveActive(); }, 5000));

    const qint64 t0 = At(10, 0, 0);
    ASSERT_TRUE(run.Send(1, t0));
    ASSERT_TRUE(run.Send(3, t0 + 15 * Second));
    ASSERT_TRUE(run.Send(2, t0 + 40 * Second));
    ASSERT_TRUE(WaitFor([&] { return Race.Sex[1].Comp[1].Time[1].Status == StatusTime; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return client.Queue().Count() == 0; }, 10000));

    QStringList events;
    static const QRegularExpression event(QStringLiteral("<(start|inter|finish) (i=\"1\" )?bib=\"1\""));
    for (int n : men.Answered) {
        const QRegularExpressionMatch m = event.match(men.Envelopes[n]);
        if (m.hasMatch())
            events << m.captured(1);
    }
    EXPECT_EQ(events, QStringList({"start", "inter", "finish"}));
    run.Close();
    InstallMainView(nullptr);
}

namespace {

// Runs `step` on the modal dialog of type T once it shows.
template <typename T>
void WhenModal(std::function<void(T &)> step)
{
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

void TypeInto(QWidget *window, const char *edit, const QString &text)
{
    auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(edit));
    ASSERT_NE(field, nullptr) << edit;
    field->setText(text);
    Q_EMIT field->editingFinished();
}

} // namespace

TEST_F(SingleCourseEndToEndTest, AFinishTakenWhileAnEditorIsOpenSurvivesItsOK)
{
    PISTORA_NEED_SOCAT();
    timedRace(3, 1);
    TimedOnPty run(clock);
    ASSERT_TRUE(run.Open("FirstRunTiming"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(run.Send(1, At(10, 0, 20 * i)));
    TCompetitorsTab &tab = *run.form.CompetitorsTab;
    const TimeType &first = Race.Sex[1].Comp[1].Time[1];
    const TimeType &second = Race.Sex[1].Comp[2].Time[1];

    // The time-of-day editor on bib 1, the editor of the main window, the finish meanwhile.
    tab.CompGrid->SelectRows(1, 1);
    bool taken = false;
    WhenModal<TTODEditForm>([&](TTODEditForm &editor) {
        taken = run.Send(2, At(10, 1, 0));
        TypeInto(&editor, "Run1Int1Edit", QStringLiteral("10:00:30"));
        editor.OKButton->click();
    });
    tab.TODEditButton->click();
    EXPECT_TRUE(taken);
    EXPECT_EQ(first.Finish, At(10, 1, 0));
    EXPECT_EQ(first.Status, StatusTime);
    EXPECT_EQ(first.Interval[1], At(10, 0, 30));

    // The competitor editor on bib 2 while it finishes.
    tab.CompGrid->SelectRows(2, 2);
    taken = false;
    WhenModal<TEditCompForm>([&](TEditCompForm &editor) {
        taken = run.Send(2, At(10, 1, 25));
        editor.nameEdit->setText(QStringLiteral("Renamed, Racer"));
        editor.okButton->click();
    });
    tab.EditCompButton->click();
    EXPECT_TRUE(taken);
    EXPECT_EQ(second.Finish, At(10, 1, 25));
    EXPECT_EQ(second.Status, StatusTime);
    EXPECT_EQ(Race.Sex[1].Comp[2].Name, QStringLiteral("Renamed, Racer"));

    // The fix on bib 3 while it finishes: a pick of its own start line changes nothing, so the
    // finish stays.
    tab.CompGrid->SelectRows(3, 3);
    taken = false;
    WhenModal<TTODFixForm>([&](TTODFixForm &fix) {
        taken = run.Send(2, At(10, 1, 50));
        int startRow = -1;
        for (int k = 0; k < FixViewRows; ++k)
            if (fix.TODGrid->item(k, 0)->text() == QStringLiteral("   Start->>"))
                startRow = k;
        EXPECT_GE(startRow, 0);
        fix.ClickRow(startRow);
        fix.OKButton->click();
    });
    tab.TODFixButton->click();
    EXPECT_TRUE(taken);
    EXPECT_EQ(Race.Sex[1].Comp[3].Time[1].Finish, At(10, 1, 50));
    EXPECT_EQ(Race.Sex[1].Comp[3].Time[1].Status, StatusTime);
    run.Close();
}

TEST_F(SingleCourseEndToEndTest, TheFixReadsTheLogOfARealRunAndTakesAMissedFinish)
{
    PISTORA_NEED_SOCAT();
    timedRace(2, 1);
    TimedOnPty run(clock);
    ASSERT_TRUE(run.Open("FirstRunTiming"));
    ASSERT_TRUE(run.Send(1, At(10, 0, 0)));
    ASSERT_TRUE(run.Send(1, At(10, 0, 20)));
    ASSERT_TRUE(run.Send(2, At(10, 1, 0))); // bib 1
    // Bib 2 gives up; the finish that came after is not assigned.
    run.Screen->Timing.DNFAction(QStringLiteral("2"));
    ASSERT_TRUE(run.Send(2, At(10, 1, 30)));
    ASSERT_EQ(Race.Sex[1].Comp[2].Time[1].Status, StatusDNF);
    run.Close();

    TCompetitorsTab &tab = *run.form.CompetitorsTab;
    tab.CompGrid->SelectRows(2, 2);
    WhenModal<TTODFixForm>([&](TTODFixForm &fix) {
        int startRow = -1;
        int looseFinish = -1;
        for (int k = 0; k < FixViewRows; ++k) {
            const QString line = fix.TODGrid->item(k, 1)->text();
            if (fix.TODGrid->item(k, 0)->text() == QStringLiteral("   Start->>"))
                startRow = k;
            if (line.startsWith(QStringLiteral("Finish ")) && line.contains(QStringLiteral("not assigned")))
                looseFinish = k;
        }
        ASSERT_GE(startRow, 0);
        ASSERT_GE(looseFinish, 0);
        fix.ShowFixHint(looseFinish);
        EXPECT_EQ(fix.PLabel1->text(), QStringLiteral("This Finish creates a valid elapsed of"));
        EXPECT_EQ(fix.PLabel2->text().trimmed(), QStringLiteral("1:10.00"));
        fix.ClickRow(looseFinish);
        fix.OKButton->click();
    });
    tab.TODFixButton->click();
    const TimeType &second = Race.Sex[1].Comp[2].Time[1];
    EXPECT_EQ(second.Finish, At(10, 1, 30));
    EXPECT_EQ(second.Status, StatusTime);
    EXPECT_EQ(AuditLineReason(second, 1).trimmed(), QStringLiteral("Electronic Time (via TOD Fix)"));
}
