#pragma once

// The scoreboard output: one serial scoreboard port of the timer set-up carrying one or two boards of
// the configured type (SBIndex, ScoreboardTypes.h). The timing screens never format a line: at a
// start they call ScoreboardCountFrom, at a finish ResultToScoreboard (the result is queued and
// shown for the freeze time), and when nobody is on course ClearScoreboardCount. Tick, run on every
// 100 ms tick of the timing station, is the only place where queued results and running times
// reach the boards.
//
// Times are milliseconds of the day from the clock (Clock.h). Every difference of two of them is
// taken modulo one day, so a competitor on course across midnight runs on instead of showing a
// negative time, and a freeze that spans midnight ends.
//
// Writes never wait: a line that does not fit into the port's free transmit space is dropped, a
// closed port drops every line, and a queue of 20 results drops the next one.

#include "core/base/Array1.h"

#include <QByteArray>

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace pistora {

class TimerSetup;

inline constexpr int ScoreboardBoards = 2;
inline constexpr int ScoreboardQueueLength = 20;

// What a board is doing.
namespace BoardMode {
inline constexpr qint32 Running = 2;
inline constexpr qint32 Results = 3;
inline constexpr qint32 Blank = 4;
} // namespace BoardMode

// One board's output state.
struct SBDisplayType {
    QString ToSend;                // digit boards: the ten characters the board should show
    QString Sent;                  // digit boards: the ten characters it is known to show
    qint32 LastSend = 0;           // digit boards: when the last character went out
    Array1<QString, ScoreboardQueueLength> Queue; // result lines waiting, oldest first
    qint32 NumInQueue = 0;
    qint32 CurrentMode = BoardMode::Blank;
    qint32 RunningStart = 0;       // 2 s after the running time started; 0 once used
    qint32 TimeOfLastDisplay = 0;  // when the line now shown was shown
    qint32 LastAlgeSend = 0;       // when the shown running second began (0: send at once)
    qint32 RunningTime = 0;        // start reference of the running time; 0 = nobody running
    // A result queued while the board was not showing results goes out at the next tick.
    bool ShowNextAtOnce = false;
};

// The custom text scoreboard, which has its own port and a UDP target: the scoreboard output hands
// it the competitor and time of board 1. Installed by that board's window; none until then.
class CustomScoreboardLink {
public:
    virtual ~CustomScoreboardLink();
    // Its port is open or "Send via UDP" is checked.
    virtual bool Active() const = 0;
    // It shows "Display Competitor".
    virtual bool DisplayCompetitor() const = 0;
    // Its time template filled for the competitor (list position) and the time in ms.
    virtual QString TimeText(int competitor, qint32 timeMs) const = 0;
    virtual void SendText(const QString &text) = 0;
    // Its "Clear Scoreboard" template, sent as its "Send Test Data" button sends it.
    virtual void SendClear() = 0;
};

class Scoreboard : public QObject {
    Q_OBJECT

public:
    // Follows the set-up's applying of timer 1 (Timer1Applied); the set-up must outlive it.
    explicit Scoreboard(TimerSetup &setup, QObject *parent = nullptr);
    ~Scoreboard() override;

    TimerSetup &Setup() const { return setup_; }

    Array1<SBDisplayType, ScoreboardBoards> SBDisplay;
    Array1<QString, ScoreboardBoards> SBRunningBib; // the bib running on each board
    qint32 SBRunningRun = 0;                        // the run of the last start that set a board running
    QString RTNMScoreboardString;                   // what the text outputs repeat every second
    // A test pattern is on the board: the output holds off (nothing of it reaches the port, no
    // queued line is shown) until the test ends.
    bool TestingScoreboard = false;
    // What was last handed to the custom scoreboard.
    qint32 CustomSBCompetitor = 0;
    qint32 CustomSBTimeMs = 0;
    CustomScoreboardLink *CustomBoard = nullptr;
    // Microgate displays: a scrolling message may be on board 1 (display A or B) or board 2
    // (display C). Board 1 may scroll when the program starts.
    Array1<bool, ScoreboardBoards> MicrotabScrolling;
    // The single-course screen is open: its leader board takes rows of the Micrograph boards.
    bool SingleCourseScreenOpen = false;

    // The board type in force (SBIndex of the set-up).
    int BoardType() const;
    int NumberOfBoards() const;
    bool MicroGraphScoreboard() const;

    // A competitor started on the board (1 or 2): StartTime is the time of day in ms from which the
    // elapsed time counts (already reduced by the first-run time when the combined time is to
    // run); Crs the run.
    void ScoreboardCountFrom(int BoardNum, const QString &Bib, qint32 StartTime, int Crs);
    // A result for the board: T the time in ms, Place the rank (0 = none), Crs 1 first run, 2 second
    // run, 3 combined (0 cross-country).
    void ResultToScoreboard(int BoardNum, const QString &Bib, int Place, qint32 T, int Crs);
    // Nobody runs on the board any more.
    void ClearScoreboardCount(int BoardNum);
    // Blanks every board.
    void ClearScoreboards();
    // The station's step, every 100 ms: CheckScoreboard, then the board's own port is looked after.
    void Tick();
    // What is due on the boards is sent.
    void CheckScoreboard();
    // Writes one prepared line by the routing of the set-up (the timer's port when shared, the
    // vendor timer's display line, or the scoreboard's own port); false when it was not written.
    bool SendToScoreboard(const QString &s);
    // Both boards back to their initial state.
    void ResetScoreboards();
    // A test pattern takes the board, and gives it back: the boards are blanked, a digit board is
    // rewritten whole, and the output carries on with the results queued and the competitor on
    // course meanwhile.
    void BeginTest();
    void EndTest();
    void ClearScoreboard(int BoardNum);
    void ScoreboardRunningTime(int BoardNum);
    void SendSouthernCrossStart(int BoardNum, const QString &Bib);
    void CountFrom(int BoardNum, qint32 T);
    // "Send Message to Microtab": the text scrolls on the display (empty clears it).
    void SendMicrotabMessage(const QString &text);

    // The apply step's scoreboard side: the scoreboard's own port takes the type's settings and is
    // opened, or closed when it is shared with the timer or none.
    void ApplyScoreboardPort();
    // Whether the scoreboard uses the timer's port.
    bool SharesTimerPort() const;
    // The type list is offered: the board's port is open, or it shares a working timer port.
    bool TypeChoiceEnabled() const;
    // The freeze time in force, in seconds.
    int FreezeSeconds() const;

Q_SIGNALS:
    // The board's port opened or closed (the page's controls follow).
    void PortStateChanged();

private:
    bool write(const QString &s);
    void checkBoard(int board);
    void digitUpdater(int board);
    void prepareDigitStart(int board, const QString &bib);
    void repeatTextOutput(int board);
    void handToCustomBoard(const QString &bib, qint32 timeMs, bool everyTime);
    bool writeBytes(const QByteArray &bytes);
    QString resultLine(int board, const QString &bib, int place, qint32 ms, int crs);
    QByteArray microgateResult(int board, const QString &bib, int place, qint32 ms);
    void microgateRunning(int board, qint64 elapsedMs);
    void microgateBlank(int board);
    QByteArray microtabScroll(QChar letter, const QString &text);
    QString runningLine(int board, qint64 elapsedMs) const;
    QString blankLine(int board) const;
    void lookAfterPort();
    void askReopen();
    void reportNotFound(int port);

    TimerSetup &setup_;
    QString lastCustomText_;
    bool told_ = false;
    bool retryArmed_ = true;
    int applyCount_ = 0;
};


// ms from `from` to `to`, two times of day, taken modulo one day (0 .. one day - 1).
qint32 MsOfDayBetween(qint32 from, qint32 to);
inline constexpr qint32 MsPerDay = 86400000;

} // namespace pistora
