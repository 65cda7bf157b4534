#pragma once

// Where the single-course screen sends what it times: one call per output, in the order the start
// and finish handlers call them. The screen decides what goes out and when; an output only
// delivers.
//
// The outputs of a timing station deliver what the program has today: log lines to the timing
// log, printer lines to the station's timer printer, results and running times to its
// scoreboards, competitor items to the live-results queue, events to the video feed (when the
// race's video output is on). Without a station there is no printer and one board, and nothing
// goes to either.
// The digital scoreboard's finisher queue reaches its window through the station's feed, and the
// overlay clock the station's overlay; the Daktronics and overlay calls go to the station's Dak
// and Codi. Each output joins by overriding its calls in a class derived from this one, installed
// with SingleCourseTiming::SetOutputs. FIS live timing and the live-results message window join
// through the live services the main window gives (SingleCourseTiming::SetLiveServices); without
// them FIS live is not active and no message is cleared.

#include "hardware/rules/CodiOverlay.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

class TimingStation;

// The live services as the main window provides them: FIS live timing (whether it is active, and
// the race events: bib, then the screen's order of time, difference, rank) and the message
// window of the live results.
class LiveServiceOutputs {
public:
    virtual ~LiveServiceOutputs();
    virtual bool FISLiveActive() const = 0;
    virtual void FISLiveNextStart(const QString &bib) = 0;
    virtual void FISLiveStart(const QString &bib) = 0;
    virtual void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff,
                               const QString &rank) = 0;
    virtual void FISLiveIntermediate(const QString &bib, const QString &splitTime, const QString &diff,
                                     const QString &rank, int n) = 0;
    virtual void FISLiveSpeed(const QString &bib, int n, const QString &speed) = 0;
    virtual void FISLiveDNF(const QString &bib) = 0;
    virtual void ClearHoldMessage() = 0;
};

class SingleCourseOutputs {
public:
    explicit SingleCourseOutputs(TimingStation *station = nullptr) : station_(station) {}
    virtual ~SingleCourseOutputs();

    // The timing log: one line, printing allowed.
    virtual void AddLogLine(const QString &line);

    // The timer's own printer: whether the timer in use prints, and one 24-column line.
    virtual bool TimerHasPrinter() const;
    virtual void SendToPrinter(const QString &line);

    // The scoreboards: how many boards the type drives; a result (rank 0 = none, the time in ms,
    // course 1, 2 or 3 for combined); the running time from a start (ms of the day) and its end.
    virtual int NumberOfBoards() const;
    virtual void ResultToScoreboard(int board, const QString &bib, int rank, qint32 timeMs, int course);
    virtual void ScoreboardCountFrom(int board, const QString &bib, qint32 startMs, int run);
    virtual void ClearScoreboardCount(int board);
    // The custom text scoreboard's choice (0 competitor, 1 leader board), copied from the screen.
    virtual void SetCustomScoreboardChoice(int item);
    // The screen opened or closed: the Micrograph boards leave it rows for its leader board.
    virtual void SetScreenOpen(bool open);
    // The scoreboard type (0 without a station), the seconds a finisher stays on it, and a
    // prepared text sent by the board's routing (screen commands, Micrograph leader rows).
    virtual int ScoreboardType() const;
    virtual int ScoreboardDisplaySeconds() const;
    virtual void SendToScoreboard(const QString &text);

    // The digital scoreboard's finisher queue (only while its window shows).
    virtual bool DigitalScoreboardShowing() const;
    virtual void AddToDigitalScoreboardQueue(const QString &bib);
    virtual void RemoveFromDigitalScoreboardQueue(const QString &bib);

    // The Daktronics and overlay controls of the screen (its "Dak" group) exist: on a station.
    virtual bool DakControlsAvailable() const { return station_ != nullptr; }
    // The Daktronics board: "Fast Output" (a frame every tick, with tenths); a competitor frame
    // shown as the board's single page; a series of pages started on a frame.
    virtual bool DakFastOutput() const;
    virtual void DakSinglePage(int frame, const QString &text);
    virtual void DakSeries(const QStringList &pages, int frame);
    // The overlay window's choices the screen follows (freeze seconds, the lead of the time to
    // beat, the intervals it freezes on).
    virtual CodiSettings CodiChoices() const;
    virtual void CodiDisplayTimeToBeat(qint32 ms);
    virtual void CodiClearTimeToBeat();
    virtual void CodiClearPlace();
    // "Reset CODI": the overlay cleared and its fields defined again.
    virtual void CodiReset();
    // The overlay clock: runs from a time (ms), or stops at a result with the place and the
    // "to beat" text of the competitor at a list position for a result code.
    // The time to beat is the result of the fastest other competitor for the code.
    virtual void CodiCountFrom(qint32 ms);
    virtual void CodiStopAt(qint32 ms, const QString &place, int position, int code);
    // The overlay window's freeze choices: whether it freezes on intermediate n (either of its two
    // choices) or on speed trap n; and the speed it then shows.
    virtual bool CodiFreezesOnInterval(int n) const;
    virtual bool CodiFreezesOnSpeed(int n) const;
    virtual void CodiShowSpeed(const QString &speed);
    // The gap of the competitor at a list position to the best other competitor of the current
    // half, for the Daktronics board and FIS live (DifferenceFromLeaderText).
    virtual QString DifferenceFromWinnerString(int position, int code, int leaderCode);

    // The live-results queue: a competitor item for a list position of the current half.
    virtual void QueueRTTask(qint32 position, const QString &toSend);
    // The same for a list position of half `half` (1 or 2), whichever half is current.
    virtual void QueueRTTaskInHalf(int half, qint32 position, const QString &toSend);
    // The live-results message window: a message chosen to be erased when timing resumes is
    // cleared at the first start.
    virtual void ClearHoldMessage()
    {
        if (live_)
            live_->ClearHoldMessage();
    }

    // The video event feed.
    virtual bool VideoEventsEnabled() const;
    virtual void SendVideoEvent(int position, int run, const QString &eventWord);

    // The live services given, when there are any.
    void SetLiveServices(LiveServiceOutputs *live) { live_ = live; }

    // FIS live timing.
    virtual bool FISLiveActive() const { return live_ && live_->FISLiveActive(); }
    virtual void FISLiveNextStart(const QString &bib)
    {
        if (live_)
            live_->FISLiveNextStart(bib);
    }
    virtual void FISLiveStart(const QString &bib)
    {
        if (live_)
            live_->FISLiveStart(bib);
    }
    virtual void FISLiveDNF(const QString &bib)
    {
        if (live_)
            live_->FISLiveDNF(bib);
    }
    virtual void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff, const QString &rank)
    {
        if (live_)
            live_->FISLiveFinish(bib, elapsed, diff, rank);
    }
    virtual void FISLiveIntermediate(const QString &bib, const QString &splitTime, const QString &diff,
                                     const QString &rank, int n)
    {
        if (live_)
            live_->FISLiveIntermediate(bib, splitTime, diff, rank, n);
    }
    // An empty speed tells that the trap's speed was removed.
    virtual void FISLiveSpeed(const QString &bib, int n, const QString &speed)
    {
        if (live_)
            live_->FISLiveSpeed(bib, n, speed);
    }

private:
    TimingStation *station_ = nullptr;
    LiveServiceOutputs *live_ = nullptr;
};

// The outputs without a station.
SingleCourseOutputs &DefaultSingleCourseOutputs();

} // namespace pistora
