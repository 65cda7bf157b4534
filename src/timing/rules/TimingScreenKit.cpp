/*
 * Gathers what the timing screens share: reading impulses from a queue, keeping screen work from
 * running inside other work, the checks at opening, pausing the poll timer, and texts for the log.
 * An ImpulseCursor is opened on one of a queue's two sequences, Next then hands on what it finds,
 * and MarkUsed writes back what became of an impulse. ScreenBusyGuard runs one piece of work at a
 * time and holds deferred pieces until the current one ends.
 */
#include "timing/rules/TimingScreenKit.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"

namespace pistora {

namespace {

const char *const Module = "TimingScreen";

// The LAN timer that hands only run times, as the set-up window's LAN list names it.
constexpr int LanNetTimesType = 2;
const char *const LanNetTimesName = "TAG Heuer CP 540/545  Net Times Only";

} // namespace

// ---- ImpulseCursor ----------------------------------------------------------------------------

void ImpulseCursor::Open(ImpulseQueue *queue, Queue which)
{
    queue_ = queue;
    which_ = which;
    // Reading begins at the queue's present sequence number and not at 0, so the screen does not
    // start with impulses from before it opened.
    sequence_ = !queue ? 0 : which == Queue::Dual ? queue->TimeSequenceDual : queue->TimeSequence;
    open_ = true;
}

void ImpulseCursor::Close()
{
    // Only reading stops: the queue and the sequence are kept, so MarkUsed still works on an
    // impulse taken before the close.
    open_ = false;
}

bool ImpulseCursor::IsOpen() const
{
    return open_;
}

ImpulseQueue *ImpulseCursor::QueueInUse() const
{
    return queue_.data();
}

bool ImpulseCursor::Next(qint32 &sequence, qint32 &channel, qint64 &microTime, qint32 &systemTime)
{
    if (!open_ || !queue_)
        return false;
    const bool found = which_ == Queue::Dual
                           ? queue_->DualTimeAvailable(sequence_, channel, microTime, systemTime)
                           : queue_->TimeAvailable(sequence_, channel, microTime, systemTime);
    // Handed out even when nothing was found, so the caller must go by the return value.
    sequence = sequence_;
    return found;
}

void ImpulseCursor::MarkUsed(qint32 sequence, const QString &action)
{
    // Sequence 0 stands for no impulse, so callers can pass it for a time that did not come from
    // the queue.
    if (sequence == 0 || !queue_)
        return;
    if (which_ == Queue::Dual)
        queue_->SetTimeActionDual(sequence, action);
    else
        queue_->SetTimeAction(sequence, action);
}

// ---- ScreenBusyGuard --------------------------------------------------------------------------

namespace {

// Clears the busy flag however the work ends.
struct BusyScope {
    explicit BusyScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    bool &flag_;
};

} // namespace

bool ScreenBusyGuard::TryRun(const std::function<void()> &work)
{
    // Work that arrives during other work is dropped here, not kept; RunOrDefer is the call for
    // work that must not be lost.
    if (busy_)
        return false;
    {
        BusyScope scope(busy_);
        GuardedVoid(Module, 101, [&] { work(); });
        // Draining happens while the flag is still set, so work that a deferred piece hands to
        // RunOrDefer joins the end of the list instead of running nested.
        drain();
    }
    return true;
}

void ScreenBusyGuard::RunOrDefer(std::function<void()> work)
{
    if (busy_) {
        deferred_.append(std::move(work));
        return;
    }
    TryRun(work);
}

void ScreenBusyGuard::drain()
{
    // Deferred work may defer more; it all runs, in the order it came.
    while (!deferred_.isEmpty()) {
        // The piece is taken off the list before it runs, since it may append to the same list.
        const std::function<void()> next = deferred_.takeFirst();
        GuardedVoid(Module, 102, [&] { next(); });
    }
}

// ---- opening ----------------------------------------------------------------------------------

TimingOpenCheck CheckTimingOpen(const SexType &half, bool otherScreenShowing)
{
    TimingOpenCheck check;
    // The empty list is tested first, so AlreadyTiming is set only when another screen is the
    // actual reason for refusing.
    if (half.NumberComps <= 0) {
        check.Allowed = false;
        check.Message = QStringLiteral("Sorry, can't time a race without any competitors");
    } else if (otherScreenShowing) {
        check.Allowed = false;
        check.AlreadyTiming = true;
        check.Message = QStringLiteral("Already Timing!");
    }
    return check;
}

bool NetTimeMode(const TimingDataType &timing)
{
    if (timing.SerialLAN == 1)
        return timing.LANTimerIndex == LanNetTimesType;
    // Only 0 and 1 are known connections here; with another value no timer counts as a net timer,
    // whatever TimerIndex holds.
    if (timing.SerialLAN != 0)
        return false;
    const int type = timing.TimerIndex;
    return type == TimerKind::AlgeTdC4000 || type == TimerKind::TagNetTimes || type == TimerKind::OmegaOtr7NetTimes ||
           type == TimerKind::TagCp540NetTimes;
}

QString NetTimerName(const TimingDataType &timing)
{
    // A LAN timer that is not the net-times one gives an empty name, while any other connection is
    // looked up by TimerIndex.
    if (timing.SerialLAN == 1)
        return timing.LANTimerIndex == LanNetTimesType ? QString::fromLatin1(LanNetTimesName) : QString();
    return ExternalTimer(timing.TimerIndex).Name;
}

bool SendXonToTagTimer(TimerSetup &setup)
{
    return Guarded(Module, 201, false, [&] {
        const int type = setup.TimingData.TimerIndex;
        const bool tag = type == TimerKind::TagCp520 || type == TimerKind::TagPtb605 || type == TimerKind::PtbLibrary;
        if (!tag || !setup.TimerSerial || !setup.TimerSerial->IsOpen())
            return false;
        // 17 is the ASCII XON character, which tells the other end of a serial line that it may
        // send.
        return setup.TimerSerial->WriteChar(17);
    });
}

// ---- pop-ups --------------------------------------------------------------------------------

ScreenPollPause::ScreenPollPause(QTimer *poll) : poll_(poll), wasActive_(poll && poll->isActive())
{
    // Only a running timer is stopped and later restarted. With nested pauses the inner one finds
    // it stopped and leaves the restart to the outer one.
    if (wasActive_)
        poll->stop();
}

ScreenPollPause::~ScreenPollPause()
{
    // The timer may have gone while the pop-up was open, hence the second test; start() begins a
    // full interval again.
    if (wasActive_ && poll_)
        poll_->start();
}

QPoint ClampPopUpPosition(QPoint original, QPoint moved)
{
    // The range is uneven: from an original place of (500, 300), x may go from 100 to 900 and y
    // from 100 to 700, so further down than up.
    return {qBound(original.x() - 400, moved.x(), original.x() + 400),
            qBound(original.y() - 200, moved.y(), original.y() + 400)};
}

// ---- log texts --------------------------------------------------------------------------------

QString LogTime(qint64 microTime)
{
    return FormatTime64(15, microTime);
}

QString LogBib(const QString &shownBib)
{
    // The padding keeps the text after a short bib in the same column from line to line.
    return PadRight(shownBib, 4);
}

QString TwelveHourClock(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    const int h = int(seconds / 3600 % 24);
    // Hours 0 and 12 both read 12: 0 ms gives "12:00:00 am" and 47,109,000 ms gives "1:05:09 pm".
    // Times of 24 hours or more wrap round, so 25 hours reads as 1 am.
    const int hour = h % 12 == 0 ? 12 : h % 12;
    return QString::number(hour) + QLatin1Char(':') + IntToTextZeroPad(seconds / 60 % 60, 2) + QLatin1Char(':') +
           IntToTextZeroPad(seconds % 60, 2) + (h < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

bool KeepForerunnerRun(RunDataType &runData, const CompetitorType &forerunner, const QString &shownBib, int run)
{
    // The second character names the forerunner; a shorter bib gives a null character, which fails
    // the range test below. Lower-case letters are refused too.
    const QChar letter = shownBib.size() >= 2 ? shownBib[1] : QChar();
    if (letter < u'A' || letter > u'J' || run < 1 || run > MaxRuns)
        return false;
    // Entries count from 1: A is 1, C is 3 and J is 10.
    const int entry = letter.unicode() - 'A' + 1;
    runData.Forunner[entry].Name = forerunner.Name;
    runData.Forunner[entry].USSANum = forerunner.USSANumber;
    // There is one time per forerunner and not one per run, so keeping a later run replaces the
    // earlier one.
    runData.ForunnerTimes[entry] = forerunner.Time[run];
    return true;
}

} // namespace pistora
