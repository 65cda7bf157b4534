/*
 * Checks how timer impulses enter the single, dual and speed grids of an ImpulseQueue and how
 * readers take them out. AddTimerInput gets a single code, a dual code, a time in microseconds and
 * an input number; it filters double impulses per code and adds numbered rows to the grids
 * concerned. A reader keeps its own cursor, the sequence number of the last row it passed, and
 * TimeAvailable moves it to the next row with an empty Action. Handing a row out does not mark it,
 * so one reader hides a row from another through SetTimeAction.
 */
#include "hardware/rules/ImpulseQueue.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

constexpr qint64 Second = 1000000;

// Gives a time of day in microseconds, the unit AddTimerInput takes.
qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((qint64(h) * 60 + m) * 60 + s) * Second + micro;
}

class ImpulseQueueTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        queue.Initialise();
    }

    QStringList actions(const ImpulseGrid &grid) const
    {
        QStringList list;
        for (int i = 0; i < grid.RowCount(); ++i)
            list << grid.Row(i).Action;
        return list;
    }

    struct Handed {
        qint32 channel = 0;
        qint64 micro = 0;
        qint32 system = 0;
    };
    // Everything a reader with that cursor is handed now.
    QList<Handed> drain(qint32 &cursor, bool dual = false)
    {
        QList<Handed> out;
        Handed h;
        while (dual ? queue.DualTimeAvailable(cursor, h.channel, h.micro, h.system)
                    : queue.TimeAvailable(cursor, h.channel, h.micro, h.system))
            out << h;
        return out;
    }

    // Declared before the queue, which is built on it. Tests change it after that, and the queue
    // works with the new values.
    TimingDataType timing;
    ImpulseQueue queue{timing};
};

TEST_F(ImpulseQueueTest, RowsShowTheirCellsAsTheGridsShowThem)
{
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(9, 5, 7)));
    // The same impulse carries code 1 for the single grid and code 3 for the dual grid, so the two
    // rows show different names.
    queue.AddTimerInput(1, 3, At(9, 5, 3, 123456), 1);
    queue.AddTimerInput(1042, 1042, -1, 1042);

    const ImpulseGrid &single = queue.TimesGrid;
    ASSERT_EQ(single.RowCount(), 2);
    EXPECT_EQ(single.CellText(single.Row(0), 0), "1");
    // The name is padded to 15 characters and the code follows: 5 + 10 here, 11 + 4 for "Right
    // Start". The number is the code and not the input, as the dual row shows 3 for input 1.
    EXPECT_EQ(single.CellText(single.Row(0), 1), QStringLiteral("Start") + QString(10, u' ') + QStringLiteral("1"));
    EXPECT_EQ(single.CellText(single.Row(0), 2), "9:05:03.123456");
    EXPECT_EQ(single.CellText(single.Row(0), 3), "");
    EXPECT_EQ(single.CellText(single.Row(0), 4), "09:05:07");
    // Codes from 1000 up carry net times: 1042 is shown as E42, and the time -1 as DNF.
    EXPECT_EQ(single.CellText(single.Row(1), 1), "E42");
    EXPECT_EQ(single.CellText(single.Row(1), 2), "DNF");

    const ImpulseGrid &dual = queue.DualGrid;
    ASSERT_EQ(dual.RowCount(), 2);
    EXPECT_EQ(dual.CellText(dual.Row(0), 1), QStringLiteral("Right Start") + QString(4, u' ') + QStringLiteral("3"));
    // The model hands a view the same text that CellText gives.
    EXPECT_EQ(dual.data(dual.index(0, 1)).toString(), dual.CellText(dual.Row(0), 1));

    const QStringList headers = {"Seq #", "Input", "From Timer", "Action", "System Time"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(single.headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(single.ColumnWidths(), (QList<int>{40, 40, 110, 70, 65}));
    EXPECT_EQ(dual.ColumnWidths(), (QList<int>{40, 60, 85, 75, 65}));
    EXPECT_EQ(queue.SpeedGrid.ColumnWidths(), (QList<int>{40, 30, 110, 80, 65}));
}

TEST_F(ImpulseQueueTest, FunctionNamesOfTheCodes)
{
    const QStringList single = {"", "Start", "Finish", "Int 1", "Int 2", "Int 3", "Int 4", "Int 5", "Int 6",
                                "HT St", "HT Fin", ""};
    // Both ends of the lists are codes without a function, 0 and 11 here and 0 and 5 for dual;
    // they give an empty name instead of failing.
    for (int code = 0; code < single.size(); ++code)
        EXPECT_EQ(InputFunctionName(code), single[code]) << code;
    const QStringList dual = {"", "Left Start", "Left Finish", "Right Start", "Right Finish", ""};
    for (int code = 0; code < dual.size(); ++code)
        EXPECT_EQ(DualInputFunctionName(code), dual[code]) << code;
}

// One code's impulses through the double-impulse filter: which are kept.
struct FilterCase {
    const char *name;
    qint32 startDelay, finishDelay;
    bool dual;
    qint64 code;
    QList<qint64> times;
    QStringList actions;
};

TEST_F(ImpulseQueueTest, TheDelayFilterRunsFromTheLastAcceptedImpulseOfEachCode)
{
    const QString ignored = QStringLiteral("Ignored (delay)");
    // In the first case 10:00:01 is ignored, and 10:00:03 is kept because it is 3 s after the last
    // accepted impulse; measured from the ignored one it would be 2 s, under the 2.5 s delay. An
    // ignored impulse thus does not restart the delay. The first impulse at 0:00:01 is kept
    // although it lies within 2.5 s of a last time of 0, since nothing has been received before
    // it.
    const FilterCase cases[] = {
        {"starts 1 s apart, then 2 s later", 2500, 2500, false, 1,
         {At(10, 0, 0), At(10, 0, 1), At(10, 0, 3)}, {"", ignored, ""}},
        {"exactly the delay later is kept", 2500, 2500, false, 2, {At(10, 0, 0), At(10, 0, 2, 500000)}, {"", ""}},
        {"the first impulse just after midnight is kept", 2500, 2500, false, 1,
         {At(0, 0, 1), At(0, 0, 2)}, {"", ignored}},
        {"after midnight a time below the last one is kept", 2500, 2500, false, 1,
         {At(23, 59, 59), At(0, 0, 1)}, {"", ""}},
        {"intermediates use the finish delay", 1000, 4000, false, 3,
         {At(10, 0, 0), At(10, 0, 2), At(10, 0, 4)}, {"", ignored, ""}},
        {"hand timing uses the finish delay", 4000, 1000, false, 9, {At(10, 0, 0), At(10, 0, 2)}, {"", ""}},
        {"dual left start uses the start delay", 1000, 4000, true, 1, {At(10, 0, 0), At(10, 0, 2)}, {"", ""}},
        {"dual right start uses the start delay", 1000, 4000, true, 3, {At(10, 0, 0), At(10, 0, 2)}, {"", ""}},
        {"dual right finish uses the finish delay", 1000, 4000, true, 4,
         {At(10, 0, 0), At(10, 0, 2)}, {"", ignored}},
        {"net times are never filtered", 2500, 2500, false, 1017, {At(0, 1, 0), At(0, 1, 0)}, {"", ""}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        timing.InputDelay[1][1] = c.startDelay;
        timing.InputDelay[1][2] = c.finishDelay;
        // Forgets the last accepted times and the rows, so that no case filters the next one.
        queue.Initialise();
        // A code of 0 keeps the impulse out of the grid that is not under test.
        for (qint64 t : c.times)
            queue.AddTimerInput(c.dual ? 0 : c.code, c.dual ? c.code : 0, t, 1);
        const ImpulseGrid &grid = c.dual ? queue.DualGrid : queue.TimesGrid;
        EXPECT_EQ(actions(grid), c.actions);
        // Every row takes its number, ignored or not.
        EXPECT_EQ(grid.Row(grid.RowCount() - 1).Sequence, qint32(c.times.size()));
    }
}

TEST_F(ImpulseQueueTest, TheFilterIsPerCodeAndPerGrid)
{
    // No delay is set in this test, so the default of 2.5 s applies to starts and finishes alike.
    queue.AddTimerInput(1, 1, At(10, 0, 0), 1);
    queue.AddTimerInput(2, 2, At(10, 0, 0, 500000), 2); // another code: not filtered by the start
    queue.AddTimerInput(1, 0, At(10, 0, 1), 1);         // single start again: filtered
    queue.AddTimerInput(0, 1, At(10, 0, 4), 1);         // the dual grid's own last time counts
    EXPECT_EQ(actions(queue.TimesGrid), (QStringList{"", "", "Ignored (delay)"}));
    EXPECT_EQ(actions(queue.DualGrid), (QStringList{"", "", ""}));
    // These times are in milliseconds: 10:00:00 for the single grid, because the filtered impulse
    // at 10:00:01 was not stored, and 10:00:04 for the dual grid.
    EXPECT_EQ(queue.LastTimeReceived[1], 36000000);
    EXPECT_EQ(queue.LastTimeReceivedDual[1], 36004000);
}

TEST_F(ImpulseQueueTest, EachCodeGoesToTheGridsWhoseCodeItHas)
{
    const struct {
        qint64 single, dual;
        int singleRows, dualRows;
    } cases[] = {{3, 0, 1, 0}, {0, 3, 0, 1}, {0, 0, 0, 0}, {17, 999, 0, 0}, {-1, 16, 0, 1}, {1000, 1000, 1, 1}};
    // Each code is judged by itself, so one invalid code does not keep the impulse out of the
    // other grid: -1 with 16 still gives a dual row. 17 and 999 belong to no grid, while 1000 is
    // taken by both.
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.single).arg(c.dual).toStdString());
        queue.Initialise();
        queue.AddTimerInput(c.single, c.dual, At(10, 0, 0), 5);
        EXPECT_EQ(queue.TimesGrid.RowCount(), c.singleRows);
        EXPECT_EQ(queue.DualGrid.RowCount(), c.dualRows);
        // A sequence number is used up only when a row is added.
        EXPECT_EQ(queue.TimeSequence, c.singleRows);
        EXPECT_EQ(queue.TimeSequenceDual, c.dualRows);
    }
}

TEST_F(ImpulseQueueTest, TwoReadersEachSeeWhatCameAfterTheyOpenedAndPassMarkedRows)
{
    queue.AddTimerInput(1, 0, At(10, 0, 0), 1); // before either reader opened
    // A reader opens by copying the current sequence number, here 1, which puts the rows already
    // there behind it.
    qint32 screen = queue.TimeSequence;           // a screen opens now
    queue.AddTimerInput(1, 0, At(10, 0, 10), 1);
    qint32 other = queue.TimeSequence; // a second reader opens after the second impulse
    // This becomes row 3, the filtered impulse row 4 and the intermediate row 5. Row 4 uses up a
    // number although no reader will get it.
    queue.AddTimerInput(2, 0, At(10, 0, 20), 2);
    queue.AddTimerInput(2, 0, At(10, 0, 21), 2); // filtered
    queue.AddTimerInput(3, 0, At(10, 0, 30), 3);

    // The screen takes the start and marks it; rows handed out are not marked by the queue itself.
    qint32 channel = 0, system = 0;
    qint64 micro = 0;
    ASSERT_TRUE(queue.TimeAvailable(screen, channel, micro, system));
    // The cursor now names the row just handed out, so it can be passed straight to SetTimeAction.
    EXPECT_EQ(screen, 2);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(micro, At(10, 0, 10));
    // Row counts from 0 and sequence numbers from 1, so this is row 2.
    EXPECT_EQ(queue.TimesGrid.Row(1).Action, "");
    queue.SetTimeAction(screen, QStringLiteral("Start 12"));

    // The other reader never sees the rows before it opened; the filtered row is passed over.
    const QList<Handed> seen = drain(other);
    // From cursor 2 the reader gets rows 3 and 5.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].channel, 2);
    EXPECT_EQ(seen[1].channel, 3);
    EXPECT_EQ(other, 5);
    // The screen gets the same free rows; a row the other reader marked is passed over.
    queue.SetTimeAction(4, QStringLiteral("ignored")); // no change: already marked by the filter
    queue.SetTimeAction(5, QStringLiteral("Int 1 of 12"));
    // From cursor 2 the screen gets row 3 only: row 4 was marked by the filter and row 5 by the
    // other reader.
    const QList<Handed> rest = drain(screen);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].channel, 2);
    // Only marked rows were left: false, and the cursor stands on the last row.
    EXPECT_EQ(screen, 5);
}

TEST_F(ImpulseQueueTest, ImpulsesQueuedBeforeTheFirstPollAreHandedOutOldestFirst)
{
    // The cursor is 0 on an empty queue, so the first row counts as new.
    qint32 cursor = queue.TimeSequence;
    queue.AddTimerInput(1, 0, At(10, 0, 0), 1);
    queue.AddTimerInput(2, 0, At(10, 0, 30), 2);
    const QList<Handed> seen = drain(cursor);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].channel, 1);
    EXPECT_EQ(seen[1].channel, 2);
    EXPECT_EQ(cursor, 2);
}

TEST_F(ImpulseQueueTest, NoNewRowLeavesTheArgumentsAlone)
{
    // The odd start values show whether a call that returns false writes to its arguments. It is
    // tried on an empty queue and then with the cursor already on the last row.
    qint32 cursor = 0, channel = 77, system = 88;
    qint64 micro = 99;
    EXPECT_FALSE(queue.TimeAvailable(cursor, channel, micro, system));
    queue.AddTimerInput(1, 0, At(10, 0, 0), 1);
    cursor = queue.TimeSequence;
    // Callers may keep the values of their last impulse in these variables, as a false result
    // leaves them as they were.
    EXPECT_FALSE(queue.TimeAvailable(cursor, channel, micro, system));
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(channel, 77);
    EXPECT_EQ(micro, 99);
    EXPECT_EQ(system, 88);
}

TEST_F(ImpulseQueueTest, TheValuesHandedOutAreTheRowsOwn)
{
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(11, 22, 33, 456)));
    // The three calls cover a net time without a finish, a net time with single microseconds, and
    // a time of 0, which is midnight and a value like the others.
    queue.AddTimerInput(1042, 1042, -1, 1042);
    queue.AddTimerInput(1043, 1043, 61234567, 1043);
    queue.AddTimerInput(2, 2, 0, 2);
    qint32 cursor = 0;
    const QList<Handed> seen = drain(cursor);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].channel, 1042);
    // The -1 that went in comes out as -1000, so a reader has to test for that value or for a
    // negative time.
    EXPECT_EQ(seen[0].micro, -1000); // a net time the competitor did not finish
    EXPECT_EQ(seen[1].channel, 1043);
    EXPECT_EQ(seen[1].micro, 61234567);
    EXPECT_EQ(seen[2].micro, 0);
    // The system time counts whole seconds.
    EXPECT_EQ(seen[0].system, ((11 * 60 + 22) * 60 + 33) * 1000);
    qint32 dualCursor = 0;
    EXPECT_EQ(drain(dualCursor, true).size(), 3);
}

TEST_F(ImpulseQueueTest, SetTimeActionFindsItsRowOnly)
{
    queue.AddTimerInput(1, 0, At(10, 0, 0), 1);
    queue.AddTimerInput(2, 0, At(10, 0, 10), 2);
    // There is no row 7, and the dual grid has no rows at all; both calls do nothing, and the dual
    // one does not reach over to row 1 of the single grid.
    queue.SetTimeAction(7, QStringLiteral("nothing"));
    queue.SetTimeActionDual(1, QStringLiteral("nothing"));
    EXPECT_EQ(actions(queue.TimesGrid), (QStringList{"", ""}));
    queue.SetTimeAction(2, QStringLiteral("Finish 7"));
    queue.SetTimeAction(2, QStringLiteral("Finish 8")); // a later mark overwrites
    EXPECT_EQ(actions(queue.TimesGrid), (QStringList{"", "Finish 8"}));
}

TEST_F(ImpulseQueueTest, ATimeBeyondTheFiltersRangeIsLoggedAndNotAdded)
{
    // The time comes to 3,000,000,000 ms, above 2,147,483,647, the largest signed 32-bit value.
    // The call returns normally after logging, and neither grid gets a row.
    queue.AddTimerInput(1, 1, qint64(3000000000) * 1000, 1);
    EXPECT_EQ(queue.TimesGrid.RowCount(), 0);
    EXPECT_EQ(queue.DualGrid.RowCount(), 0);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("TimingTest 102 ERangeError"))) << ErrorTrace().toStdString();
    // A net time of that size is not filtered and is queued.
    queue.AddTimerInput(1005, 0, qint64(3000000000) * 1000, 1005);
    EXPECT_EQ(queue.TimesGrid.RowCount(), 1);
}

// Notes each call with its trap and time in the order received, so a test can compare both the
// routing and the sequence.
class RecordingSpeedTrapScreen : public SpeedTrapScreen {
public:
    void SpeedTrapStartReceived(int trap, qint64 microTime) override
    {
        events << QStringLiteral("start %1 %2").arg(trap).arg(microTime);
    }
    void SpeedTrapEndReceived(int trap, qint64 microTime) override
    {
        events << QStringLiteral("end %1 %2").arg(trap).arg(microTime);
    }
    QStringList events;
};

TEST_F(ImpulseQueueTest, SpeedTrapInputsAreRoutedToTheSpeedGridAndTheShowingScreen)
{
    // Input 5 starts trap 1, input 6 ends trap 1 and starts trap 2, and input 7 is both start and
    // end of trap 3. With STNumSTs at 2, trap 3 is set up but not part of the race.
    timing.STStart[1] = 5;
    timing.STEnd[1] = 6;
    timing.STStart[2] = 6; // one input may serve several traps
    timing.STEnd[3] = 7;
    timing.STStart[3] = 7; // start and end of the same trap: its start
    CurrentHalf().NonComp.Header.ST.STNumSTs = 2;
    RecordingSpeedTrapScreen screen;
    queue.SetSpeedTrapScreen(&screen);

    queue.AddTimerInput(0, 0, At(10, 0, 0), 5); // unmapped, but a speed-trap input: checked
    // The row is added whether or not a screen shows; only the call to the screen depends on it.
    EXPECT_EQ(queue.SpeedGrid.RowCount(), 1);
    EXPECT_TRUE(screen.events.isEmpty()); // the single-course screen does not show

    queue.SetSingleCourseShowing(true);
    queue.AddTimerInput(0, 0, At(10, 0, 1), 6);
    queue.AddTimerInput(0, 0, At(10, 0, 2), 7);
    // Input 6 gives two calls with the same time, trap 1 before trap 2. Input 7 gives none.
    EXPECT_EQ(screen.events, (QStringList{QStringLiteral("end 1 %1").arg(At(10, 0, 1)),
                                          QStringLiteral("start 2 %1").arg(At(10, 0, 1))}));
    const ImpulseGrid &speed = queue.SpeedGrid;
    // One row from input 5, two from input 6 and one from input 7, where the start wins over the
    // end.
    ASSERT_EQ(speed.RowCount(), 4); // trap 3 is beyond the race's two traps: a row, no call
    // The speed grid numbers its rows by itself, and its second column holds the input number and
    // not a code.
    EXPECT_EQ(speed.CellText(speed.Row(1), 0), "2");
    EXPECT_EQ(speed.CellText(speed.Row(1), 1), "6");
    EXPECT_EQ(speed.CellText(speed.Row(1), 3), "Speed 1 End");
    EXPECT_EQ(speed.CellText(speed.Row(2), 3), "Speed 2 Start");
    EXPECT_EQ(speed.CellText(speed.Row(3), 3), "Speed 3 Start");

    // An input mapped to Start or Finish is no speed-trap input while single-course timing runs.
    queue.AddTimerInput(1, 0, At(10, 0, 5), 5);
    EXPECT_EQ(speed.RowCount(), 4);
    queue.SetSingleCourseShowing(false);
    queue.AddTimerInput(1, 0, At(10, 0, 9), 5);
    EXPECT_EQ(speed.RowCount(), 5);
}

TEST_F(ImpulseQueueTest, InitialisingEmptiesEverything)
{
    queue.AddTimerInput(1, 1, At(10, 0, 0), 1);
    // Input 1 becomes a trap start between the two impulses, so that the second also concerns the
    // speed grid and all three have something to empty.
    timing.STStart[1] = 1;
    queue.AddTimerInput(1, 1, At(10, 0, 5), 1);
    queue.Initialise();
    EXPECT_EQ(queue.TimesGrid.RowCount() + queue.DualGrid.RowCount() + queue.SpeedGrid.RowCount(), 0);
    EXPECT_EQ(queue.TimeSequence, 0);
    EXPECT_EQ(queue.TimeSequenceDual, 0);
    // The flag is cleared along with the time, since a last time of 0 alone would look like an
    // impulse at midnight.
    EXPECT_FALSE(queue.TimeReceived[1]);
    EXPECT_EQ(queue.LastTimeReceived[1], 0);
}

TEST_F(ImpulseQueueTest, TheDelayEditsTakeTenthsToAlmostAMinute)
{
    const struct {
        const char *typed;
        bool accepted;
        const char *shown;
    } cases[] = {{"2.5", true, "2.50"}, {"0.1", true, "0.10"}, {"59.9", true, "59.90"}, {"3", true, "3.00"},
                 {"0.05", false, "2.50"}, {"60", false, "2.50"}, {"", false, "2.50"}, {"0.09", false, "2.50"}};
    // Both limits are accepted, and an accepted entry is rewritten with two decimals. A refused
    // one is replaced by the default 2.50, whatever was typed, and the typed text opens the
    // message; for an empty entry the message starts with the line breaks.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const DelayEntryCheck check = CheckDelayEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(check.Accepted, c.accepted);
        EXPECT_EQ(check.Text, c.shown);
        if (!c.accepted) {
            EXPECT_EQ(check.Error, QString::fromLatin1(c.typed) +
                                       QStringLiteral("\r\rMust be withing the range 0.1 to 59.9 seconds"));
        }
    }
    // The text has seconds and the stored delay milliseconds; the two functions undo each other
    // for 2500.
    EXPECT_EQ(DelayEntryMs(QStringLiteral("2.50")), 2500);
    EXPECT_EQ(DelayText(2500), "2.50");
}

TEST_F(ImpulseQueueTest, AZeroDelayMeansTheDefault)
{
    // The fixture sets no delays, so both read 0 in the timing data and 2500 through the queue.
    // This is the delay the tests above rely on where they set none.
    EXPECT_EQ(queue.StartDelayMs(), 2500);
    EXPECT_EQ(queue.FinishDelayMs(), 2500);
    timing.InputDelay[1][2] = 800;
    // The stored value is read anew at each call, so no Initialise is needed after a change.
    EXPECT_EQ(queue.FinishDelayMs(), 800);
}

} // namespace
