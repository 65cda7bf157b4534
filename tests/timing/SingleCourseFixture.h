/*
 * Drives the single-course timing rules without a screen or hardware and records what they send
 * out. A test adds competitors, opens the screen, then types gate bibs and feeds impulses. Each
 * impulse goes into the queue of the timer set-up, and one timer tick lets the rules work on it.
 * Results are then read from the race, the grids and the recorded output lines.
 */
#pragma once

// What the single-course tests share: outputs that record every call in order, and a clean
// program with a race of numbered competitors, a timer set-up (timer 1 configured, so the screen
// does not time in practice) and the screen's rules wired to both.

#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "support/CleanProgram.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/rules/SingleCourseTiming.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// A failed comparison of texts shows the texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pistora::test {

// Impulse times are counted in microseconds.
inline constexpr qint64 Second = 1000000;

// Time of day as microseconds since midnight: At(10, 0, 9) is 36009 seconds, so 36009000000. That
// is beyond 32 bits, hence the early cast to qint64.
inline qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((qint64(h) * 60 + m) * 60 + s) * Second + micro;
}

// Every output call as one line, in the order made; log lines also reach the timing log.
class RecordingOutputs : public SingleCourseOutputs {
public:
    QStringList calls;
    // This and the other plain fields are the answers the query methods give. A test sets them to
    // switch an output on; the queries themselves leave no line in calls.
    bool printer = false;
    int boards = 1;
    bool digital = false;
    bool dak = false;
    bool video = false;
    bool fisLive = false;

    void AddLogLine(const QString &line) override
    {
        calls << QStringLiteral("Log ") + line;
        SingleCourseOutputs::AddLogLine(line);
    }
    bool TimerHasPrinter() const override { return printer; }
    void SendToPrinter(const QString &line) override { calls << QStringLiteral("Printer ") + line; }
    int NumberOfBoards() const override { return boards; }
    void ResultToScoreboard(int board, const QString &bib, int rank, qint32 timeMs, int course) override
    {
        calls << QStringLiteral("Board %1 bib %2 rank %3 time %4 course %5").arg(board).arg(bib).arg(rank).arg(timeMs).arg(course);
    }
    void ScoreboardCountFrom(int board, const QString &bib, qint32 startMs, int run) override
    {
        calls << QStringLiteral("CountFrom %1 bib %2 from %3 run %4").arg(board).arg(bib).arg(startMs).arg(run);
    }
    void ClearScoreboardCount(int board) override { calls << QStringLiteral("ClearCount %1").arg(board); }
    void SetCustomScoreboardChoice(int item) override { calls << QStringLiteral("CustomBoard %1").arg(item); }
    bool DigitalScoreboardShowing() const override { return digital; }
    void AddToDigitalScoreboardQueue(const QString &bib) override { calls << QStringLiteral("DigitalAdd ") + bib; }
    void RemoveFromDigitalScoreboardQueue(const QString &bib) override
    {
        calls << QStringLiteral("DigitalRemove ") + bib;
    }
    bool DakControlsAvailable() const override { return dak; }
    void CodiCountFrom(qint32 ms) override { calls << QStringLiteral("CodiCountFrom %1").arg(ms); }
    void CodiStopAt(qint32 ms, const QString &place, int position, int code) override
    {
        // The quotes keep an empty place visible in the line.
        calls << QStringLiteral("CodiStopAt %1 '%2' %3 %4").arg(ms).arg(place).arg(position).arg(code);
    }
    bool fastOutput = false;
    CodiSettings codi;
    int boardType = 0;
    bool DakFastOutput() const override { return fastOutput; }
    void DakSinglePage(int frame, const QString &text) override
    {
        // The text is joined on after arg has run, so a percent sign and digit inside it are not
        // taken for a placeholder.
        calls << QStringLiteral("DakPage %1 ").arg(frame) + text;
    }
    void DakSeries(const QStringList &pages, int frame) override
    {
        // A series gives one line with the page count, then one line for each page in order.
        calls << QStringLiteral("DakSeries %1 pages %2").arg(frame).arg(pages.size());
        for (const QString &page : pages)
            calls << QStringLiteral("DakSeriesPage ") + page;
    }
    CodiSettings CodiChoices() const override { return codi; }
    void CodiDisplayTimeToBeat(qint32 ms) override { calls << QStringLiteral("CodiToBeat %1").arg(ms); }
    void CodiClearTimeToBeat() override { calls << QStringLiteral("CodiClearToBeat"); }
    void CodiClearPlace() override { calls << QStringLiteral("CodiClearPlace"); }
    void CodiReset() override { calls << QStringLiteral("CodiReset"); }
    int ScoreboardType() const override { return boardType; }
    void SendToScoreboard(const QString &text) override { calls << QStringLiteral("Scoreboard ") + text; }
    QString DifferenceFromWinnerString(int position, int code, int leaderCode) override
    {
        calls << QStringLiteral("Difference %1 %2 %3").arg(position).arg(code).arg(leaderCode);
        // A fixed answer, so expected lines do not depend on a real winner's time; the arguments
        // can be checked in the recorded line.
        return QStringLiteral("+0.50");
    }
    void QueueRTTask(qint32 position, const QString &toSend) override
    {
        calls << QStringLiteral("Live %1 ").arg(position) + toSend;
        // The base class still handles the task after it is recorded, so recording does not
        // replace the normal queueing.
        SingleCourseOutputs::QueueRTTask(position, toSend);
    }
    void QueueRTTaskInHalf(int half, qint32 position, const QString &toSend) override
    {
        calls << QStringLiteral("Live half %1 position %2 ").arg(half).arg(position) + toSend;
        SingleCourseOutputs::QueueRTTaskInHalf(half, position, toSend);
    }
    void ClearHoldMessage() override { calls << QStringLiteral("ClearHoldMessage"); }
    bool VideoEventsEnabled() const override { return video; }
    void SendVideoEvent(int position, int run, const QString &eventWord) override
    {
        calls << QStringLiteral("Video %1 %2 ").arg(position).arg(run) + eventWord;
    }
    bool FISLiveActive() const override { return fisLive; }
    void FISLiveNextStart(const QString &bib) override { calls << QStringLiteral("FISNext ") + bib; }
    void FISLiveStart(const QString &bib) override { calls << QStringLiteral("FISStart ") + bib; }
    void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff, const QString &rank) override
    {
        calls << QStringLiteral("FISFinish ") + bib + QLatin1Char(' ') + elapsed + QLatin1Char(' ') + diff +
                     QLatin1Char(' ') + rank;
    }

    void FISLiveIntermediate(const QString &bib, const QString &splitTime, const QString &diff, const QString &rank,
                             int n) override
    {
        calls << QStringLiteral("FISIntermediate ") + bib + QLatin1Char(' ') + splitTime + QLatin1Char(' ') + diff +
                     QLatin1Char(' ') + rank + QLatin1Char(' ') + QString::number(n);
    }
    void FISLiveSpeed(const QString &bib, int n, const QString &speed) override
    {
        calls << QStringLiteral("FISSpeed ") + bib + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') + speed;
    }

    // The calls that start with a prefix.
    QStringList only(const QString &prefix) const
    {
        // Matches keep their order. A short prefix can catch more than one kind of call: "Live "
        // also finds the "Live half" lines, and "DakSeries" also finds the "DakSeriesPage" lines.
        QStringList found;
        for (const QString &c : calls)
            if (c.startsWith(prefix))
                found << c;
        return found;
    }
};

// GoogleTest builds a new fixture object for each test, so the recorded calls, the timing rules
// and the start counter begin afresh.
class SingleCourseTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the values below are laid over the state it
        // prepares.
        CleanProgramTest::SetUp();
        // The same moment as At(10, 0, 0), where startSome begins its impulses.
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        // The helpers below read and fill Race.Sex[1], so the current half must stay 1 to match
        // them.
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 1;
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        // The mapping is looked up by the same timer kind as TimerIndex; change the two together.
        setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
        timing.SetTimerSetup(&setup);
        timing.SetOutputs(&outputs);
    }

    // n competitors with bibs 1..n, named "Racer<n>, First".
    void addCompetitors(int n)
    {
        SexType &half = Race.Sex[1];
        for (int i = 0; i < n; ++i) {
            // Positions count from 1, so the number is raised before it serves as index. Bib and
            // position are equal, and a second call carries on: adding 2 and then 3 gives bibs 1
            // to 5.
            ++half.NumberComps;
            CompetitorType &c = half.Comp[half.NumberComps];
            ClearCompetitor(c);
            c.Bib = QString::number(half.NumberComps);
            c.Name = QStringLiteral("Racer%1, First").arg(half.NumberComps);
            c.Team = QStringLiteral("USA");
        }
    }

    void open(int run = 1)
    {
        // The run is set before the screen opens, so that FormShow already sees it.
        timing.RunNumber = run;
        timing.FormShow(QStringLiteral("Pistora"));
        // Lines made by the opening itself are dropped; a test sees only what its own steps cause.
        outputs.calls.clear();
    }

    // A timer impulse through the queue, then one tick of the screen.
    void impulse(qint64 code, qint64 micro)
    {
        // The first argument is the single-course code and the second the dual-course one, left at
        // 0 here. The last is the raw input, for which the same code serves.
        setup.Impulses->AddTimerInput(code, 0, micro, code);
        timing.Timer1Timer();
    }
    // Code 1 is a start and code 2 a finish.
    void start(qint64 micro) { impulse(1, micro); }
    void finish(qint64 micro) { impulse(2, micro); }
    // Starts the gate's competitors, one every 10 s from 10:00 on.
    void startSome(int n)
    {
        // The counter runs on between calls: after startSome(2), the next start comes at 10:00:20.
        // The seventh passes 60 as seconds, which At turns into 10:01:00.
        for (int i = 0; i < n; ++i)
            start(At(10, 0, 10 * started_++));
    }

    // The gate bib typed by the operator.
    void gate(const QString &bib) { timing.EnterGateBib(bib); }

    // Takes a position, which is also the bib for competitors made by addCompetitors.
    CompetitorType &comp(int position) { return Race.Sex[1].Comp[position]; }
    QString action(int sequence) const
    {
        const ImpulseGrid &grid = setup.Impulses->TimesGrid;
        const int row = grid.IndexOfSequence(sequence);
        return row < 0 ? QStringLiteral("<none>") : grid.Row(row).Action;
    }
    QStringList slots() const
    {
        QStringList bibs;
        // The list begins with slot 7 and ends with slot 1, so expected values must be written in
        // that order.
        for (int slot : {7, 5, 3, 1})
            bibs << timing.SlotBib(slot);
        return bibs;
    }
    QStringList finished() const
    {
        QStringList bibs;
        // Bibs are in column 1 and reading starts at row 0, unlike a grid whose first row is a
        // heading.
        for (int r = 0; r < timing.FinishedGrid.RowCount(); ++r)
            bibs << timing.FinishedGrid.Cell(r, 1);
        return bibs;
    }

    // Timing is given pointers to setup and outputs. Both are declared before it and so outlive
    // it.
    TimerSetup setup;
    RecordingOutputs outputs;
    SingleCourseTiming timing;
    int started_ = 0;
};

} // namespace pistora::test
