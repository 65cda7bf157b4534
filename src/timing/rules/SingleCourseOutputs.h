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
// overlay clock the station's overlay. The screen's Daktronics and overlay controls, the
// live-results message window and FIS live have no output yet: their calls do nothing, and their
// questions answer "not there" (not showing, not active). Each joins by overriding its calls in a class derived from this one,
// installed with SingleCourseTiming::SetOutputs.

#include <QString>
#include <QtGlobal>

namespace pistora {

class TimingStation;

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

    // The digital scoreboard's finisher queue (only while its window shows).
    virtual bool DigitalScoreboardShowing() const;
    virtual void AddToDigitalScoreboardQueue(const QString &bib);
    virtual void RemoveFromDigitalScoreboardQueue(const QString &bib);

    // The Daktronics and overlay controls of the screen (its "Dak" group) exist.
    virtual bool DakControlsAvailable() const { return false; }
    // The overlay clock: runs from a time (ms), or stops at a result with the place and the
    // "to beat" text of the competitor at a list position for a result code.
    // The time to beat is the result of the fastest other competitor for the code.
    virtual void CodiCountFrom(qint32 ms);
    // The overlay's "Reset CODI", when the screen's overlay choice changes competitor.
    virtual void ResetCodi() {}
    virtual void CodiStopAt(qint32 ms, const QString &place, int position, int code);
    // The overlay window's freeze choices: whether it freezes on intermediate n (either of its two
    // choices) or on speed trap n; and the speed it then shows.
    virtual bool CodiFreezesOnInterval(int n) const;
    virtual bool CodiFreezesOnSpeed(int n) const;
    virtual void CodiShowSpeed(const QString &speed);
    // The gap to the leader of the competitor at a list position, for the Daktronics board and FIS
    // live (empty while the announcer texts are not there).
    virtual QString DifferenceFromWinnerString(int position, int code, int leaderCode)
    {
        (void)position, (void)code, (void)leaderCode;
        return QString();
    }

    // The live-results queue: a competitor item for a list position of the current half.
    virtual void QueueRTTask(qint32 position, const QString &toSend);
    // The same for a list position of half `half` (1 or 2), whichever half is current.
    virtual void QueueRTTaskInHalf(int half, qint32 position, const QString &toSend);
    // The live-results message window: a message chosen to be erased when timing resumes is
    // cleared at the first start.
    virtual void ClearHoldMessage() {}

    // The video event feed.
    virtual bool VideoEventsEnabled() const;
    virtual void SendVideoEvent(int position, int run, const QString &eventWord);

    // FIS live timing.
    virtual bool FISLiveActive() const { return false; }
    virtual void FISLiveNextStart(const QString &bib) { (void)bib; }
    virtual void FISLiveStart(const QString &bib) { (void)bib; }
    virtual void FISLiveDNF(const QString &bib) { (void)bib; }
    virtual void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff, const QString &rank)
    {
        (void)bib, (void)elapsed, (void)diff, (void)rank;
    }
    virtual void FISLiveIntermediate(const QString &bib, const QString &splitTime, const QString &diff,
                                     const QString &rank, int n)
    {
        (void)bib, (void)splitTime, (void)diff, (void)rank, (void)n;
    }
    // An empty speed tells that the trap's speed was removed.
    virtual void FISLiveSpeed(const QString &bib, int n, const QString &speed) { (void)bib, (void)n, (void)speed; }

private:
    TimingStation *station_ = nullptr;
};

// The outputs without a station.
SingleCourseOutputs &DefaultSingleCourseOutputs();

} // namespace pistora
