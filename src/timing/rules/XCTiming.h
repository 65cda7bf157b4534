#pragma once

// The cross-country timing screens' rules: the single-start screen ("Cross Country Timing", run 1
// or 2) and the two-start screen ("Cross Country Timing - Dual Start", run 1, a second start fed by
// the first intermediate's input) are one class, the second with DualStart set.
//
// The crew keys bibs at each timing point while the timer sends times; each point has one queue
// (XCQueue.h) and whichever arrives second is matched with the oldest waiting item. A match writes
// only status, start and finish of the competitor's run (no audit line, no change stamp) and goes
// to the done grids, the leaders, the timing log and the timer printer; a finish of the
// single-start screen also goes to scoreboard 1 and the live-results queue. The screen times both
// halves: a bib keeps the half it was keyed or loaded for, and its rank, texts and live-results
// item are those of its own half.
//
// The tick runs under the screen's busy guard (a report that sorts a copy holds it off), but the
// operator's handlers do not: while one of their questions waits, impulses are still taken and
// matched, and each handler reads the queues afresh after a question.

#include "core/results/Lookup.h"
#include "timing/rules/TimingGrid.h"
#include "timing/rules/TimingScreenKit.h"
#include "timing/rules/XCQueue.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QTimer;

namespace pistora {

class SingleCourseOutputs;
class TimerSetup;
class TimingStation;

inline constexpr int XCDoneRows = 6;
inline constexpr int XCLeaderRows = 9;

class XCTiming : public QObject {
    Q_OBJECT

public:
    // The timing points; Start2 only on the two-start screen.
    enum Point { Start = 0, Finish = 1, Start2 = 2 };

    explicit XCTiming(bool dualStart, QObject *parent = nullptr);
    ~XCTiming() override;

    // As for the single-course screen: the station's set-up and outputs, or a set-up and outputs of
    // one's own (log, printer, board, live results).
    void SetStation(TimingStation *station);
    void SetTimerSetup(TimerSetup *setup) { setup_ = setup; }
    void SetOutputs(SingleCourseOutputs *outputs) { outputs_ = outputs; }
    SingleCourseOutputs &Outputs() const;

    const bool DualStart;
    qint32 RunNumber = 1;
    ImpulseCursor Cursor;
    qint32 TimeSequence() const { return Cursor.Sequence(); }
    ScreenBusyGuard Guard;

    // The queues and the last time taken into each (for Dup; HasLastTime false = none yet).
    std::array<XCQueue, 3> Queues;
    std::array<qint32, 3> LastTime{};
    std::array<bool, 3> HasLastTime{};
    XCQueueKind StartQueueKind() const { return Queues[Start].Kind(); }
    XCQueueKind FinishQueueKind() const { return Queues[Finish].Kind(); }
    XCQueueKind Start2QueueKind() const { return Queues[Start2].Kind(); }

    // What was matched, newest first, at most six each.
    struct DoneStart {
        int Half = 0;
        int Position = 0;
        QString Bib; // the stored bib
        qint32 TimeMs = 0;
        int StartNumber = 1; // 1 or 2 (the two-start screen's "Start" column)
    };
    struct DoneFinish {
        int Half = 0;
        int Position = 0;
        QString Bib;
        QString Result; // as last recomputed
        QString Name;
    };
    QList<DoneStart> DoneStarts;
    QList<DoneFinish> DoneFinishes;

    // The grids as the window shows them (row 1 the first item row).
    TTimingGrid StartQueueGrid{1};
    TTimingGrid FinishQueueGrid{1};
    TTimingGrid Start2QueueGrid{1};
    TTimingGrid &QueueGrid(Point point);
    TTimingGrid StartDoneGrid{1};
    TTimingGrid FinishDoneGrid{1};
    TTimingGrid LeadersGrid{1};
    QString ClockText; // the status bar's third panel

    // The buttons of a queue.
    struct QueueControls {
        bool Remove = false; // Remove Top / Remove Bottom
        bool Undo = false;
        bool Dup = false;    // Dup and Dup +0.1
        bool Insert = false; // Ins Bottom
    };
    QueueControls Controls(Point point) const;

    // ---- opening and closing ---------------------------------------------------------------
    void FormShow();
    // The question when a queue holds items; false when the user keeps the screen open.
    bool FormCloseQuery();
    void FormClose();
    bool IsOpen() const { return open_; }

    // ---- the ticks -------------------------------------------------------------------------
    QTimer *Timer1 = nullptr; // the poll, 200 ms
    QTimer *Timer2 = nullptr; // the leaders, 2 s
    void Timer1Timer();

    // ---- times and bibs --------------------------------------------------------------------
    // A time for a queue; sequence 0 for a time made on the screen (no "received" line).
    void TimeReceived(Point point, qint32 sequence, qint32 timeMs);
    void StartTimeReceived(qint32 sequence, qint32 timeMs) { TimeReceived(Start, sequence, timeMs); }
    void FinishTimeReceived(qint32 sequence, qint32 timeMs) { TimeReceived(Finish, sequence, timeMs); }
    void Start2TimeReceived(qint32 sequence, qint32 timeMs) { TimeReceived(Start2, sequence, timeMs); }
    // A bib that names a competitor, for a queue: matched with the oldest time, or queued.
    void BibEntered(Point point, const XCQueueItem &bib);
    void StartBibEntered(const XCQueueItem &bib) { BibEntered(Start, bib); }
    void FinishBibEntered(const XCQueueItem &bib) { BibEntered(Finish, bib); }
    void Start2BibEntered(const XCQueueItem &bib) { BibEntered(Start2, bib); }
    bool BibInQueue(Point point, const XCQueueItem &bib) const;
    bool BibInStartQueue(const XCQueueItem &bib) const { return BibInQueue(Start, bib); }
    bool BibInFinishQueue(const XCQueueItem &bib) const { return BibInQueue(Finish, bib); }
    bool BibInStart2Queue(const XCQueueItem &bib) const { return BibInQueue(Start2, bib); }
    // The bib edit's text (Enter or leaving the edit): the competitor looked up in both halves
    // (asked which when the bib is in both), created through FindOrCreateBib when in neither.
    void BibTyped(Point point, const QString &text);
    // The competitor a typed bib names; false when none (or the user chose none).
    bool ResolveBib(const QString &text, XCQueueItem &item);
    // The computer's clock as a time for a queue ("!", "@", "#" on the two-start screen).
    void ClockTime(Point point);

    // ---- corrections -----------------------------------------------------------------------
    void RemoveQueueRow(Point point, bool newest);
    void RemoveStartQueueRow(bool newest) { RemoveQueueRow(Start, newest); }
    void RemoveFinishQueueRow(bool newest) { RemoveQueueRow(Finish, newest); }
    void RemoveStart2QueueRow(bool newest) { RemoveQueueRow(Start2, newest); }
    void Dup(Point point, bool plusTenth);
    void InsertBottom(Point point);
    void UndoAssignment(Point point);
    // The newest done-start row (0-based in DoneStarts) of start 1 or 2; false when none.
    bool LastStartRow(int &row) const { return lastStartRow(1, row); }
    bool LastStart2Row(int &row) const { return lastStartRow(2, row); }
    // order: 0 this half then the other, 1 the other first, 2 this half only; option (two starts):
    // 0 odd bibs to Start, 1 odd bibs to Start2.
    void LoadStart(int order, int option);
    void LoadStartQueue(int half);
    void LoadStartQueues(int half, int option);

    // ---- assignment ------------------------------------------------------------------------
    void MatchStart(qint32 timeMs, const XCQueueItem &bib) { matchStart(1, timeMs, bib); }
    void MatchStart2(qint32 timeMs, const XCQueueItem &bib) { matchStart(2, timeMs, bib); }
    void MatchFinish(qint32 timeMs, const XCQueueItem &bib);
    void RefreshFinishedGrid();
    void RefreshLeaders();
    // Queue headers, done grids and buttons redrawn; Changed emitted.
    void UpdateQueueControls();

    void AddLogLine(const QString &line);

Q_SIGNALS:
    void Changed();
    void SessionShowing(bool showing);

private:
    // The competitor an item names now: its position is checked against its bib (the list may
    // have grown) and looked up again in its half when it moved. Null when gone.
    CompetitorType *competitorOf(const XCQueueItem &item, int &position) const;
    static XCQueueItem doneItem(int half, int position, const QString &bib);
    // The warning for a bib already waiting in the queue.
    void refuseDuplicate(Point point, const QString &bib);
    void matchStart(int startNumber, qint32 timeMs, const XCQueueItem &bib);
    bool lastStartRow(int startNumber, int &row) const;
    void tick();
    QString pointWord(Point point) const;
    void printCompetitorLine(const CompetitorType &competitor);

    TimerSetup *setup_ = nullptr;
    SingleCourseOutputs *outputs_ = nullptr;
    std::unique_ptr<SingleCourseOutputs> stationOutputs_;
    bool open_ = false;
    int batch_ = 0; // while a load runs, the grids are redrawn once at its end
};

} // namespace pistora
