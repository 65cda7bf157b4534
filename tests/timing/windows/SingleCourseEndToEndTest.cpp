// A run of 30 competitors timed from a serial timer end to end: the timer's lines go into a real
// pseudo-terminal, the program's timer port reads them, each impulse goes through the impulse
// queue to the single-course screen, which pairs, stores, logs and stamps; the race file saved
// afterwards holds it all.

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
#include "timing/SingleCourseFixture.h"
#include "timing/windows/SingleCourseForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTableView>
#include <QTest>

#include <algorithm>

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
    form.SettingsTabs()->WriteHeaderToMainForm();
    form.TimingLaunchers()->StartTimingHardware();
    TimerSetup &setup = form.TimingLaunchers()->TimingTestForm->Setup;
    ASSERT_TRUE(WaitFor([&] { return setup.TimerSerial->IsOpen(); }));
    RawLineReader reader(setup, clock);

    form.Commands().Action(QStringLiteral("FirstRunTiming"))->trigger();
    TSingleCourseForm &screen = *form.TimingLaunchers()->SingleCourseForm;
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

} // namespace
