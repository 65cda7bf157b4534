#pragma once

// What every timing screen shares (single course, dual course, cross country, equivalent
// electronic times): its own cursor in an impulse queue, taken when it opens; the checks made
// before a screen opens; one busy guard against re-entry; and the small texts of the log lines.
//
// Why a busy guard: a handler may ask the user something (a bib that is not in the list, "create
// ?"). The question is modal, so the event loop runs while it waits: the screen's tick fires,
// serial bytes arrive and new rows join the queue. Were the tick to hand out the next impulse
// then, it would pair it while the first is half done (the gate already moved, the record not yet
// written). With the guard the tick passes while the screen is busy, and the impulses wait in the
// queue, in order, for the tick after the answer; work that must not be lost (a gate entry
// committed because the question took the focus) runs as soon as the screen is free again.

#include "core/model/RaceData.h"
#include "core/records/TimingSetup.h"
#include "hardware/rules/TimerLink.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QString>

#include <functional>

namespace pistora {

class ImpulseQueue;
class TimerSetup;

// A screen's place in one of the impulse queues.
class ImpulseCursor {
public:
    enum class Queue { Single, Dual };

    // Takes the queue's counter as it stands, so only impulses queued from now on are handed out.
    void Open(ImpulseQueue *queue, Queue which = Queue::Single);
    // Hands out nothing more until opened again.
    void Close();
    bool IsOpen() const;

    // The next free row after the cursor; the cursor moves past it (and past marked rows). The
    // system time is in ms of the day.
    bool Next(qint32 &sequence, qint32 &channel, qint64 &microTime, qint32 &systemTime);
    // Marks a row with what the screen used it for; a sequence of 0 (an impulse made on the
    // screen) marks nothing.
    void MarkUsed(qint32 sequence, const QString &action);

    // The sequence number of the last row handed out or passed.
    qint32 Sequence() const { return sequence_; }
    ImpulseQueue *QueueInUse() const;

private:
    QPointer<ImpulseQueue> queue_;
    Queue which_ = Queue::Single;
    qint32 sequence_ = 0;
    bool open_ = false;
};

// One guard per screen: its handlers run one at a time, never inside each other.
class ScreenBusyGuard {
public:
    bool Busy() const { return busy_; }
    // Runs `work` unless the screen is busy; false when it did not run. Work deferred meanwhile
    // runs before this returns.
    bool TryRun(const std::function<void()> &work);
    // Runs `work` now, or, while the screen is busy, once the work in hand is done.
    void RunOrDefer(std::function<void()> work);
    int DeferredCount() const { return int(deferred_.size()); }

private:
    void drain();

    bool busy_ = false;
    QList<std::function<void()>> deferred_;
};

// Holds a screen's poll timer still while a pop-up and the action chosen in it run, so impulses
// wait in the queue rather than change the race under an editor's copy; the poll resumes when
// the pause ends (when it ran before), after the action.
class ScreenPollPause {
public:
    explicit ScreenPollPause(QTimer *poll);
    ~ScreenPollPause();
    ScreenPollPause(const ScreenPollPause &) = delete;
    ScreenPollPause &operator=(const ScreenPollPause &) = delete;

private:
    QPointer<QTimer> poll_;
    bool wasActive_ = false;
};

// Where a pop-up moved by the user is put back: its left edge within 400 px of where it opened,
// its top edge from 200 px above to 400 px below.
QPoint ClampPopUpPosition(QPoint original, QPoint moved);

// The checks of the timing commands before a screen opens.
struct TimingOpenCheck {
    bool Allowed = true;
    bool AlreadyTiming = false; // the showing screen is to be brought to the front
    QString Message;            // the warning or information to show when not allowed
};
// Refused with "Sorry, can't time a race without any competitors" for an empty half (a warning),
// and with "Already Timing!" (information) while a screen that excludes this one shows.
TimingOpenCheck CheckTimingOpen(const SexType &half, bool otherScreenShowing);

// Whether the timer hands run times rather than impulses (the screen then only waits for them),
// and the type's name as the set-up window lists it.
bool NetTimeMode(const TimingDataType &timing);
QString NetTimerName(const TimingDataType &timing);

// At opening: a TAG Heuer CP 520/705 or PTB 605 on an open serial port gets one XON, so a timer
// that was held by a flow stop sends again.
bool SendXonToTagTimer(TimerSetup &setup);

// The texts of the log lines: an impulse time (FormatTime64, width 15) and a bib in its shown form
// padded to 4 characters.
QString LogTime(qint64 microTime);
QString LogBib(const QString &shownBib);

// "h:nn:ss am/pm" of a time of day in ms: the status-bar clock of the screens.
QString TwelveHourClock(qint64 ms);

// At closing, a forerunner's run goes into the run's forerunner list under the letter it was
// shown with ("FA".."FJ"), with its name, so its times outlive the session's record. False for
// another letter: nothing is kept.
bool KeepForerunnerRun(RunDataType &runData, const CompetitorType &forerunner, const QString &shownBib, int run);

} // namespace pistora
