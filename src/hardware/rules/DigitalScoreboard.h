#pragma once

// What the digital scoreboard windows show, as plain rules: the time rows, the finisher queue,
// the paging of the leaders and of the posting board, the highlight of recent finishers, the
// posting board's bib order and the clock text. The windows (hardware/windows) only show these.
//
// The windows read the single-course screen through SingleCourseScreenView, which the screen
// installs in the station's DigitalScoreboardFeed while it exists (the screen lies above this
// layer).

#include <QList>
#include <QString>

namespace pistora {

struct SexType;

// ---------------------------------------------------------------------------------------------
// The single-course screen, as the displays read it

class SingleCourseScreenView {
public:
    virtual ~SingleCourseScreenView();
    virtual bool Showing() const = 0;
    virtual int RunNumber() const = 0;
    // The racer on course longest (empty when nobody is on course).
    virtual QString BibOnCourseLongest() const = 0;
    // The start gate's racer: bib and the start list's name cell.
    virtual QString GateBib() const = 0;
    virtual QString GateName() const = 0;
    // "Club instead of Class" of the screen's display menu.
    virtual bool ClubInsteadOfClass() const = 0;
};

// The digital scoreboard's finisher queue, as the single-course screen feeds it.
class DigitalScoreboardQueue {
public:
    virtual ~DigitalScoreboardQueue();
    virtual bool Showing() const = 0;
    virtual void AddToQueue(const QString &bib) = 0;
    virtual void RemoveFromQueue(const QString &bib) = 0;
};

// Where the screen installs its view and the digital scoreboard its queue; each side asks the
// other through it, so neither holds the other.
class DigitalScoreboardFeed {
public:
    void SetScreenView(SingleCourseScreenView *view) { view_ = view; }
    SingleCourseScreenView *ScreenView() const { return view_; }
    void SetQueue(DigitalScoreboardQueue *queue) { queue_ = queue; }
    DigitalScoreboardQueue *Queue() const { return queue_; }

private:
    SingleCourseScreenView *view_ = nullptr;
    DigitalScoreboardQueue *queue_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Time rows

struct DSTimeRow {
    bool Word = false; // the word label shows instead of the cells
    QString WordText;
    QString Cells; // 8 characters, one per cell
    bool operator==(const DSTimeRow &) const = default;
};

// A result or running text as a row: "DNS" empty; a text ending in "." gets two blanks (the
// hundredths cells of a whole-second time stay empty); right-aligned in 8, a longer text keeps its
// first 8. With words allowed (rows 1 and 2), a text without "." is a word.
DSTimeRow DSTimeRowOf(const QString &text, bool wordsAllowed);
// The running text of a racer on course for whole seconds elapsed: the whole-second time and a
// point, empty when not above 0.
QString DSRunningText(qint64 elapsedSeconds);
// The rank label: "(" + rank + ")", empty for 0.
QString DSRankText(int rank);

// ---------------------------------------------------------------------------------------------
// The finisher queue: up to 10 bibs, the head held for the freeze time (ticks of 100 ms).

class DSFinisherQueue {
public:
    static constexpr int Size = 10;
    QList<QString> Queue; // oldest first
    int QueueItemCounter = 0;

    // False when the queue is full.
    bool Add(const QString &bib, int freezeTicks);
    // The first entry equal to the bib; a removed head makes the next the head for a full freeze.
    void Remove(const QString &bib, int freezeTicks);
    // One tick with finishers waiting: the bib to show now (its first tick), else empty. The head
    // goes when its time is over.
    QString Tick(int freezeTicks);
    int NumInQueue() const { return int(Queue.size()); }
    void Clear() { Queue.clear(), QueueItemCounter = 0; }
};

// ---------------------------------------------------------------------------------------------
// Paging

// " Page 1 / 3" up to 9 pages, "Page 10/12" beyond.
QString DSPageLabel(int page, int pages);

class DSPaging {
public:
    int LeaderPage = 0; // 0 = not yet paged
    int LeaderCounter = 0;
    // One tick over `entries` shown `perPage` to a page: page 1 at first and while there is one
    // page; the next page when the counter ran out, `fullTicks` again but on the last of several
    // pages `ticksPerEmpty` less for each empty slot. Returns the number of pages.
    int Tick(int entries, int perPage, int fullTicks, int ticksPerEmpty);
    void Restart() { LeaderPage = 0, LeaderCounter = 0; }
};

// ---------------------------------------------------------------------------------------------
// Highlight: yellow for a minute after the finish, to white by 75 s, in half-second steps.

struct DSColor {
    int Red = 255, Green = 255, Blue = 255;
    bool operator==(const DSColor &) const = default;
};
DSColor DSHighlightColor(qint64 halfSecondsSinceFinish);
// The half seconds from the racer's finish (system start + run time, ms of the day) to now,
// across midnight; -1 when there is no finish (shown white).
qint64 DSHalfSecondsSinceFinish(qint32 systemStartMs, qint32 runTimeMs, qint32 nowMs);

// ---------------------------------------------------------------------------------------------
// Orders (of a list of positions of the displays' own; the half is not reordered)

// The bib key of the posting board: right-aligned in 3 and a blank for 1..999, else right-aligned
// in 4 (a longer bib keeps its first characters).
QString DSBibKey(const QString &bib);
// List positions 1..n in bib order: whole numbers 1..999 by value, then the other bibs by key.
QList<int> DSBibOrder(const SexType &half);
// The leaders of the code (1 run 1, else the combined): positions in result order, stable, up to
// the first whose status for the key is not valid.
QList<int> DSLeaders(const SexType &half, int run);

// ---------------------------------------------------------------------------------------------
// Rows of the leaders grid and slots of the posting board

struct DSCellRow {
    QList<QString> Cells; // empty texts for a row past the last entry
    DSColor Color;
    bool operator==(const DSCellRow &) const = default;
};

// Rows 1..10 of leaders page `page`: rank, bib, " " + name, result (trimmed); the colour of the
// racer's finish in the run.
QList<DSCellRow> DSLeaderRows(const SexType &half, int run, const QList<int> &leaders, int page, qint32 nowMs);
// Slots 1..50 of posting board page `page` in bib order: bib, " " + name, club (with the option)
// or class, run 1 and its rank, run 2 and its rank, total and its rank; "DNS" and rank 0 empty.
QList<DSCellRow> DSPostingSlots(const SexType &half, int run, const QList<int> &order, int page, bool club,
                                qint32 nowMs);

// ---------------------------------------------------------------------------------------------
// Clock

// "h:nn:ss" on a 12-hour clock, 8 characters (a one-digit hour gets a leading blank).
QString DSClockText(qint64 timeOfDayMs);

} // namespace pistora
