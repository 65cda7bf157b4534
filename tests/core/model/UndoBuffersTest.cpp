/*
 * Exercises the buffers that let an operator take back false start and finish impulses, and the
 * buttons that show whether there is something to take back. Entries count from 1 with the newest
 * first; a push beyond five loses the oldest, and ageing empties the buffer after a number of
 * ticks. Changes to a buffer reach the registered views as button calls, which the tests record
 * and compare. The six buffers are globals, so the fixture resets them before and after each test.
 */
#include "core/model/UndoBuffers.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace pistora;

namespace {

// Registers itself on construction and takes itself out on destruction, so no pointer to a dead
// object stays installed when the fixture goes.
class RecordingButtons : public UndoButtonView {
public:
    RecordingButtons() { InstallUndoButtonView(this); }
    ~RecordingButtons() override { InstallUndoButtonView(nullptr); }
    void SetUndoButtonVisible(UndoButton button, bool visible) override
    {
        calls.emplace_back(button, visible);
    }
    std::vector<std::pair<UndoButton, bool>> calls;
};

// The order matters: EachBufferDrivesItsOwnButton pairs these buffers with its list of buttons by
// position.
std::vector<FalseImpulseUndoType *> allBuffers()
{
    return {&FalseStartUndo,     &FalseFinishUndo,     &LeftFalseStartUndo,
            &LeftFalseFinishUndo, &RightFalseStartUndo, &RightFalseFinishUndo};
}

class UndoBuffers : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // Plain assignment empties the buffers without going through ClearUndoBuffer, so the
        // recording view hears nothing and the tests start with no calls to discount.
        for (FalseImpulseUndoType *b : allBuffers())
            *b = FalseImpulseUndoType();
        // The corrupt-count test counts entries in this text, so it has to start empty and with
        // tracing switched on.
        ClearErrorTrace();
        SetErrorTraceOn(true);
    }
    static std::vector<qint64> times(const FalseImpulseUndoType &b)
    {
        std::vector<qint64> t;
        for (int i = 1; i <= b.UndoCount; ++i)
            t.push_back(b.UndoTimes[i]);
        return t;
    }
    RecordingButtons buttons;
};

} // namespace

TEST_F(UndoBuffers, PushKeepsTheFiveNewestNewestFirst)
{
    FalseImpulseUndoType &b = FalseStartUndo;
    // Six pushes are one more than the buffer holds, so the entry of the first push, 36000000001,
    // must drop out.
    for (qint64 n = 1; n <= 6; ++n)
        PushFalseImpulse(b, 1000 * n, 36000000000 + n);
    EXPECT_EQ(b.UndoCount, 5);
    EXPECT_EQ(times(b), (std::vector<qint64>{36000000006, 36000000005, 36000000004, 36000000003,
                                             36000000002}));
    for (int i = 1; i <= 5; ++i) {
        // Entry i comes from push 7 - i: entry 1 holds 6000 from the sixth push, entry 5 holds
        // 2000 from the second.
        EXPECT_EQ(b.UndoSystemStarts[i], 1000 * (7 - i)) << i;
        EXPECT_EQ(b.UndoLives[i], UndoLife) << i;
    }
    // Each push reports the button as visible, even when it is showing already, hence six calls
    // for six pushes.
    ASSERT_EQ(buttons.calls.size(), 6u);
    for (const auto &[button, visible] : buttons.calls) {
        EXPECT_EQ(button, UndoButton::UndoFSButton);
        EXPECT_TRUE(visible);
    }
    // The first false start can no longer be undone: five undos empty the buffer.
    for (int i = 0; i < 5; ++i)
        UndoFalseImpulse(b);
    EXPECT_EQ(b.UndoCount, 0);
    EXPECT_EQ(buttons.calls.back(), std::make_pair(UndoButton::UndoFSButton, false));
}

TEST_F(UndoBuffers, UndoGivesBackTheNewestFirst)
{
    FalseImpulseUndoType &b = FalseFinishUndo;
    PushFalseImpulse(b, 0, 100);
    PushFalseImpulse(b, 0, 200);
    EXPECT_EQ(b.UndoTimes[1], 200);
    UndoFalseImpulse(b);
    EXPECT_EQ(b.UndoCount, 1);
    EXPECT_EQ(b.UndoTimes[1], 100);
    // The older entry moves up to 1 and the place it leaves is zeroed, so no copy of it stays
    // behind the count.
    EXPECT_EQ(b.UndoTimes[2], 0);
    EXPECT_EQ(buttons.calls.back(), std::make_pair(UndoButton::UndoFFButton, true));
    UndoFalseImpulse(b);
    EXPECT_EQ(b.UndoCount, 0);
    EXPECT_EQ(b.UndoTimes[1], 0);
    EXPECT_EQ(b.UndoLives[1], 0);
    EXPECT_EQ(buttons.calls.back(), std::make_pair(UndoButton::UndoFFButton, false));
    // Undo on an empty buffer changes nothing.
    const std::size_t calls = buttons.calls.size();
    // Neither call may touch the count or the button, so the number of recorded calls stays the
    // same.
    UndoFalseImpulse(b);
    DropOldestFalseImpulse(b);
    EXPECT_EQ(b.UndoCount, 0);
    EXPECT_EQ(buttons.calls.size(), calls);
}

TEST_F(UndoBuffers, DropOldestKeepsTheNewest)
{
    FalseImpulseUndoType &b = LeftFalseStartUndo;
    PushFalseImpulse(b, 1, 10);
    PushFalseImpulse(b, 2, 20);
    PushFalseImpulse(b, 3, 30);
    DropOldestFalseImpulse(b);
    EXPECT_EQ(times(b), (std::vector<qint64>{30, 20}));
    // The entries that stay keep their places, 30 at 1 and 20 at 2. The slot beyond the new count
    // is wiped, not just left uncounted.
    EXPECT_EQ(b.UndoSystemStarts[3], 0);
}

TEST_F(UndoBuffers, EntriesLiveThirtyTicksAfterTheLatestPush)
{
    struct Row {
        const char *name;
        std::vector<int> pushAtTick; // ticks already aged when each push happens
        int lastTickWithEntries;     // ticks after which entries are still held
    };
    // An entry is held through 29 ticks and gone at the 30th. A second push at tick 10 keeps the
    // first entry alive as well, so both are still there at tick 39, which is 10 + 29, and both go
    // at tick 40.
    const std::vector<Row> rows = {
        {"one entry", {0}, 29},
        {"two entries ten ticks apart", {0, 10}, 39},
        {"five entries pushed together", {0, 0, 0, 0, 0}, 29},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        // reset() does not empty the recording, so calls from the row before would spoil the count
        // of hides.
        buttons.calls.clear();
        FalseImpulseUndoType &b = RightFalseFinishUndo;
        int tick = 0;
        std::size_t next = 0;
        // The loop runs far past the last expiry, so ageing an empty buffer is covered too; it
        // must not hide the button again.
        while (tick < 100) {
            // Pushes due at a tick happen before that tick's ageing, and several may share a tick,
            // as the five-entry row does.
            while (next < row.pushAtTick.size() && row.pushAtTick[next] == tick) {
                PushFalseImpulse(b, 0, 1000 + static_cast<qint64>(next));
                ++next;
            }
            AgeUndoBuffer(b);
            ++tick;
            if (tick <= row.lastTickWithEntries)
                EXPECT_EQ(b.UndoCount, static_cast<int>(next)) << tick;
            else
                EXPECT_EQ(b.UndoCount, 0) << tick;
        }
        ASSERT_FALSE(buttons.calls.empty());
        EXPECT_EQ(buttons.calls.back(), std::make_pair(UndoButton::RightUndoFFButton, false));
        // Hidden once, when the buffer emptied.
        int hides = 0;
        for (const auto &call : buttons.calls)
            hides += call.second ? 0 : 1;
        EXPECT_EQ(hides, 1);
    }
}

TEST_F(UndoBuffers, EachBufferDrivesItsOwnButton)
{
    const std::vector<UndoButton> expected = {
        UndoButton::UndoFSButton,     UndoButton::UndoFFButton,      UndoButton::LeftUndoFSButton,
        UndoButton::LeftUndoFFButton, UndoButton::RightUndoFSButton, UndoButton::RightUndoFFButton,
    };
    const std::vector<FalseImpulseUndoType *> buffers = allBuffers();
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        buttons.calls.clear();
        PushFalseImpulse(*buffers[i], 5, 50);
        ClearUndoBuffer(*buffers[i]);
        // The calls are indexed below, so a wrong number of them must stop the test first.
        ASSERT_EQ(buttons.calls.size(), 2u) << i;
        EXPECT_EQ(buttons.calls[0], std::make_pair(expected[i], true)) << i;
        EXPECT_EQ(buttons.calls[1], std::make_pair(expected[i], false)) << i;
        EXPECT_EQ(buffers[i]->UndoCount, 0);
        EXPECT_EQ(buffers[i]->UndoTimes[1], 0);
        EXPECT_EQ(buffers[i]->UndoSystemStarts[1], 0);
    }
    // A buffer that belongs to no screen has no button.
    buttons.calls.clear();
    FalseImpulseUndoType local;
    PushFalseImpulse(local, 0, 1);
    ShowUndoButton(local, false);
    // The push itself still works on such a buffer; it just has no view to tell.
    EXPECT_EQ(local.UndoCount, 1);
    EXPECT_TRUE(buttons.calls.empty());
}

TEST_F(UndoBuffers, ACorruptCountEndsTheOperation)
{
    FalseImpulseUndoType &b = FalseStartUndo;
    PushFalseImpulse(b, 0, 77);
    // 6 is one beyond the five entries. An operation that trusted it would reach past the entries,
    // so each is expected to give up before changing anything.
    b.UndoCount = 6;
    const FalseImpulseUndoType before = b;
    PushFalseImpulse(b, 0, 88);
    AgeUndoBuffer(b);
    UndoFalseImpulse(b);
    EXPECT_EQ(b.UndoTimes[1], before.UndoTimes[1]);
    EXPECT_EQ(b.UndoLives[1], before.UndoLives[1]);
    EXPECT_EQ(b.UndoCount, 6);
    // One range error for each of the three calls above: push, age and undo.
    EXPECT_EQ(ErrorTrace().count(QStringLiteral("ERangeError")), 3) << ErrorTrace().toStdString();
    // Clearing always recovers.
    ClearUndoBuffer(b);
    EXPECT_EQ(b.UndoCount, 0);
}

TEST_F(UndoBuffers, EveryScreenThatRegisteredHearsOfTheButtonsUntilItGoes)
{
    // Both timing screens may exist at once: each keeps its own view beside the installed one.
    struct Added : UndoButtonView {
        void SetUndoButtonVisible(UndoButton button, bool visible) override { calls.emplace_back(button, visible); }
        std::vector<std::pair<UndoButton, bool>> calls;
    } dual;
    AddUndoButtonView(&dual);
    // Were the view registered twice, it would hear each push twice, and the comparison with the
    // two expected calls would fail.
    AddUndoButtonView(&dual); // once is enough
    PushFalseImpulse(LeftFalseStartUndo, 1000, 36000000000);
    PushFalseImpulse(FalseStartUndo, 1000, 36000000000);
    const std::vector<std::pair<UndoButton, bool>> both = {{UndoButton::LeftUndoFSButton, true},
                                                           {UndoButton::UndoFSButton, true}};
    EXPECT_EQ(dual.calls, both);
    EXPECT_EQ(buttons.calls, both);
    // The view is a local object and must be taken out before it goes out of scope. From here on
    // it stays at two calls, while the installed view still hears the hide.
    RemoveUndoButtonView(&dual);
    ClearUndoBuffer(LeftFalseStartUndo);
    EXPECT_EQ(dual.calls.size(), 2u);
    EXPECT_EQ(buttons.calls.back(), std::make_pair(UndoButton::LeftUndoFSButton, false));
}
