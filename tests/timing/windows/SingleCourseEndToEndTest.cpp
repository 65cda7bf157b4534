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
#include "support/FISLiveFake.h"
#include "core/records/ServiceSettings.h"
#include "online/services/FISLiveClient.h"
#include "core/ports/MainView.h"
#include "timing/SingleCourseFixture.h"
#include "timing/windows/SingleCourseForm.h"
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
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace pistora;
using namespace pistora::test;

namespace {

// What the timer sends: the raw input and the time of day, one line each.
struct TimerLine {
    int input;
    qint64 micro;
    QByteArray text() const
    {
        const qint64 ms = micro / 1000;
        return QByteArray::number(input) + ' ' +
               QStringLiteral("%1:%2:%3.%4")
                   .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                   .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(micro % 1000000, 6, 10, QLatin1Char('0'))
                   .toLatin1() +
               '\r';
    }
};

// The raw impulse path, as a timer's line parser uses it: input and time of day, mapped.
class RawLineReader {
public:
    RawLineReader(TimerSetup &setup, FakeClock &clock) : setup_(setup), clock_(clock)
    {
        QObject::connect(setup.TimerSerial, &SerialPort::Received, setup.TimerSerial,
                         [this](const QByteArray &bytes) { take(bytes); });
    }
    int Lines = 0;

private:
    void take(const QByteArray &bytes)
    {
        buffer_ += bytes;
        for (qsizetype end = buffer_.indexOf('\r'); end >= 0; end = buffer_.indexOf('\r')) {
            const QList<QByteArray> parts = buffer_.left(end).split(' ');
            buffer_.remove(0, end + 1);
            if (parts.size() != 2)
                continue;
            const int input = parts[0].toInt();
            const QList<QByteArray> hms = parts[1].split(':');
            const QList<QByteArray> sec = hms.value(2).split('.');
            const qint64 micro = ((hms[0].toLongLong() * 60 + hms[1].toLongLong()) * 60 + sec[0].toLongLong()) * Second +
                                 sec.value(1).toLongLong();
            clock_.advanceCounter(1000); // time passes between impulses
            const TimingDataType &t = setup_.TimingData;
            setup_.Impulses->AddTimerInput(t.TimerMapping[1][input], t.TimerMapping[2][input], micro, input);
            ++Lines;
        }
    }
    TimerSetup &setup_;
    FakeClock &clock_;
    QByteArray buffer_;
};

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
