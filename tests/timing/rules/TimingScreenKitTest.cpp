/*
 * These tests check the parts the timing screens share: the cursor that reads timer impulses, the
 * guard against reentry, the checks made before a screen opens, the questions asked of the timer
 * setup, and the grid model. An impulse goes into the queue with a sequence number, and a cursor
 * hands out those that came after it was opened. The guard runs one piece of work at a time and
 * holds deferred pieces until the outer one has ended. Most tests work on plain data; the one for
 * the XON byte opens a pair of pseudo terminals.
 */
#include "timing/rules/TimingScreenKit.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"
#include "timing/rules/TimingGrid.h"

#include <QSerialPort>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pistora;

namespace {

class TimingScreenKitTest : public test::CleanProgramTest {};

TEST_F(TimingScreenKitTest, ACursorTakesOnlyImpulsesQueuedAfterItOpened)
{
    TimingDataType timing;
    ImpulseQueue queue(timing);
    // Times are in microseconds: 36000000000 is 10:00:00, and each later impulse here comes one
    // minute after the one before.
    queue.AddTimerInput(1, 0, 36000000000, 1);
    queue.AddTimerInput(2, 0, 36060000000, 2);

    ImpulseCursor cursor;
    qint32 sequence = 0, channel = 0, system = 0;
    qint64 micro = 0;
    EXPECT_FALSE(cursor.Next(sequence, channel, micro, system)) << "not open yet";
    cursor.Open(&queue);
    // Opening places the cursor at the newest sequence number already queued, here 2, which is why
    // the next impulse to be handed out is number 3.
    EXPECT_EQ(cursor.Sequence(), 2);
    EXPECT_FALSE(cursor.Next(sequence, channel, micro, system)) << "queued before opening";

    queue.AddTimerInput(1, 0, 36120000000, 1);
    ASSERT_TRUE(cursor.Next(sequence, channel, micro, system));
    EXPECT_EQ(sequence, 3);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(micro, 36120000000);
    cursor.MarkUsed(sequence, QStringLiteral("Start  to 7"));
    // Grid rows are counted from 0 here and sequence numbers from 1, so impulse 3 is in row 2.
    EXPECT_EQ(queue.TimesGrid.Row(2).Action, "Start  to 7");
    cursor.MarkUsed(0, QStringLiteral("nothing")); // a screen's own impulse has no row
    EXPECT_FALSE(cursor.Next(sequence, channel, micro, system));

    cursor.Close();
    queue.AddTimerInput(2, 0, 36180000000, 2);
    EXPECT_FALSE(cursor.Next(sequence, channel, micro, system)) << "closed";
}

TEST_F(TimingScreenKitTest, TheBusyGuardKeepsReentryOutAndRunsDeferredWorkInOrder)
{
    ScreenBusyGuard guard;
    QStringList ran;
    const bool outer = guard.TryRun([&] {
        ran << "outer";
        EXPECT_TRUE(guard.Busy());
        // What a modal question inside a handler would let in.
        EXPECT_FALSE(guard.TryRun([&] { ran << "tick"; }));
        // Deferred while the guard is busy, so it runs only after the outer work has returned.
        // TryRun, in contrast, drops the work it refuses: "tick" does not appear in the final
        // list.
        guard.RunOrDefer([&] { ran << "gate"; });
        guard.RunOrDefer([&] {
            ran << "practice";
            guard.RunOrDefer([&] { ran << "later"; });
        });
        // Only "gate" and "practice" are waiting at this point. "later" is added when "practice"
        // runs, and then goes behind what is already queued.
        EXPECT_EQ(guard.DeferredCount(), 2);
        ran << "outer done";
    });
    EXPECT_TRUE(outer);
    EXPECT_FALSE(guard.Busy());
    EXPECT_EQ(ran, (QStringList{"outer", "outer done", "gate", "practice", "later"}));

    // A failing piece of work leaves the guard free.
    EXPECT_TRUE(guard.TryRun([] { throw std::runtime_error("fails"); }));
    // The exception does not leave TryRun, which still returns true because the work was started.
    // What remains of the failure is the entry in the error trace.
    EXPECT_FALSE(guard.Busy());
    EXPECT_TRUE(ErrorTrace().startsWith("TimingScreen 101"));
}

TEST_F(TimingScreenKitTest, OpeningIsRefusedForAnEmptyHalfOrWhileAnotherScreenTimes)
{
    SexType &half = Race.Sex[1];
    // The second argument says whether another screen is already timing. AlreadyTiming lets the
    // caller tell that refusal from the one for an empty half.
    TimingOpenCheck check = CheckTimingOpen(half, false);
    EXPECT_FALSE(check.Allowed);
    EXPECT_FALSE(check.AlreadyTiming);
    EXPECT_EQ(check.Message, "Sorry, can't time a race without any competitors");
    half.NumberComps = 1;
    check = CheckTimingOpen(half, true);
    EXPECT_FALSE(check.Allowed);
    EXPECT_TRUE(check.AlreadyTiming);
    EXPECT_EQ(check.Message, "Already Timing!");
    EXPECT_TRUE(CheckTimingOpen(half, false).Allowed);
}

TEST_F(TimingScreenKitTest, ATimerIsSetByTheLinkInUse)
{
    struct Case {
        const char *name;
        qint32 link, port, type, lan, usb;
        bool set;
    } cases[] = {
        {"serial port and type", 0, 3, 6, 0, 0, true},
        {"serial port, type none", 0, 3, 0, 0, 0, false},
        {"serial type without port", 0, 0, 6, 0, 0, false},
        {"LAN type", 1, 0, 0, 2, 0, true},
        {"LAN without type", 1, 3, 6, 0, 0, false},
        {"USB Timy", 2, 0, 0, 0, 1, true},
        {"USB without type", 2, 3, 6, 0, 0, false},
    };
    // Link 0 reads the serial port and type, 1 the LAN type and 2 the USB type. Settings left over
    // from another link must not count: port 3 with type 6 does not make a LAN or USB timer set.
    for (const Case &c : cases) {
        TimingDataType timing;
        timing.SerialLAN = c.link;
        timing.TimerSerialPort = qint8(c.port);
        timing.TimerIndex = qint8(c.type);
        timing.LANTimerIndex = c.lan;
        timing.USBTimerIndex = c.usb;
        EXPECT_EQ(TimerSet(timing), c.set) << c.name;
    }
}

TEST_F(TimingScreenKitTest, NetTimeModeFollowsTheTimerType)
{
    struct Case {
        qint32 link, type, lan;
        bool net;
    } cases[] = {{0, TimerKind::AlgeTdC4000, 0, true},     {0, TimerKind::TagNetTimes, 0, true},
                 {0, TimerKind::OmegaOtr7NetTimes, 0, true}, {0, TimerKind::TagCp540NetTimes, 0, true},
                 {0, TimerKind::AlgeTimy, 0, false},         {1, 0, 2, true},
                 {1, TimerKind::TagNetTimes, 1, false},      {2, TimerKind::TagNetTimes, 0, false}};
    // The serial type counts only on link 0. With link 1 the LAN type decides, so a serial
    // net-time type left in the setup gives no net mode when the LAN type is 1.
    for (const Case &c : cases) {
        TimingDataType timing;
        timing.SerialLAN = c.link;
        timing.TimerIndex = qint8(c.type);
        timing.LANTimerIndex = c.lan;
        EXPECT_EQ(NetTimeMode(timing), c.net) << c.link << " " << c.type << " " << c.lan;
    }
    TimingDataType lan;
    lan.SerialLAN = 1;
    lan.LANTimerIndex = 2;
    EXPECT_EQ(NetTimerName(lan), "TAG Heuer CP 540/545  Net Times Only");
    TimingDataType serial;
    serial.TimerIndex = TimerKind::TagNetTimes;
    EXPECT_EQ(NetTimerName(serial), ExternalTimer(TimerKind::TagNetTimes).Name);
}

TEST_F(TimingScreenKitTest, ATagHeuerTimerOnAnOpenPortGetsOneXon)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    // An empty device list keeps the ports of the computer running the test out of the numbering;
    // port 3 is then tied to the pseudo terminal by hand.
    ThePortNumbers().SetDeviceLister([] { return QStringList(); });
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));

    TimerSetup setup;
    setup.TimingData.TimerIndex = TimerKind::TagCp520;
    EXPECT_FALSE(SendXonToTagTimer(setup)) << "port closed";
    setup.TimerSerial->SetPortNumber(3);
    ASSERT_EQ(setup.TimerSerial->Open(), SerialPort::OpenResult::Opened);
    setup.TimingData.TimerIndex = TimerKind::AlgeTimy;
    EXPECT_FALSE(SendXonToTagTimer(setup)) << "not a TAG Heuer timer";
    setup.TimingData.TimerIndex = TimerKind::TagPtb605;
    EXPECT_TRUE(SendXonToTagTimer(setup));
    QByteArray received;
    // The byte crosses the terminal pair asynchronously, so the peer is polled until something has
    // arrived.
    EXPECT_TRUE(test::WaitFor([&] {
        received += peer.readAll();
        return !received.isEmpty();
    }));
    // 0x11 is the ASCII control character DC1, used as XON in software flow control.
    EXPECT_EQ(received, QByteArray(1, char(0x11)));
    setup.TimerSerial->Close();
    // The lister belongs to a shared object that outlives this test, so it is taken out again.
    ThePortNumbers().SetDeviceLister(nullptr);
}

TEST_F(TimingScreenKitTest, AGridCellIsWrittenOnlyWhenItsTextChanges)
{
    TTimingGrid grid(1);
    grid.SetColumnCount(3);
    grid.SetRowCount(3); // a header row and rows 1, 2
    EXPECT_EQ(grid.rowCount(), 2);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(grid.SetCell(1, 1, QStringLiteral("12")));
    EXPECT_FALSE(grid.SetCell(1, 1, QStringLiteral("12")));
    EXPECT_FALSE(grid.SetCell(0, 1, QStringLiteral("header row"))) << "not a cell of the grid";
    EXPECT_FALSE(grid.SetCell(3, 1, QStringLiteral("beyond")));
    EXPECT_EQ(changed.count(), 1);
    // Of the four calls only the first counts as a write: the second has the same text, and rows 0
    // and 3 are outside the cells.
    EXPECT_EQ(grid.CellWrites(), 1);
    // Model rows leave out the header, so model row 0 is grid row 1. Columns are the same in both.
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), "12");

    grid.InsertRow(1);
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(2, 1), "12");
    grid.RemoveRow(1);
    EXPECT_EQ(grid.Cell(1, 1), "12");

    QString edited;
    grid.SetEditableCell(1, 1);
    // An edit is passed to this callback and the cell keeps its text, so setData returning true
    // does not mean that the grid has changed.
    grid.CellEdited = [&](const QString &text) { edited = text; };
    EXPECT_FALSE(grid.setData(grid.index(0, 0), QStringLiteral("x"))) << "not the editable cell";
    EXPECT_TRUE(grid.setData(grid.index(0, 1), QStringLiteral("7")));
    EXPECT_EQ(edited, "7");
    EXPECT_EQ(grid.Cell(1, 1), "12") << "the edit goes to the screen, which decides";
}

} // namespace
