#pragma once

// The impulse queue: every timing impulse of every timer link ends in AddTimerInput, which filters
// double impulses and appends the impulse as a numbered row to the single-course queue
// (TimesGrid), the dual-course queue (DualGrid), both or neither. Raw inputs chosen as speed-trap
// inputs also go to SpeedGrid. The timing screens never talk to a timer: each reads a queue with a
// cursor of its own (TimeAvailable / DualTimeAvailable) and marks the rows it used (SetTimeAction /
// SetTimeActionDual). Rows only grow; nothing removes or renumbers one, so several screens can
// read a queue in turn.
//
// The rows are structured (sequence, code, time, action, system time); the set-up window's grids
// show them through the table models, and nothing is ever read back from their text.
//
// Codes: single course 1 Start, 2 Finish, 3..8 Intermediate 1..6, 9 Hand Timing Start, 10 Hand
// Timing Finish; dual course 1 Left Start, 2 Left Finish, 3 Right Start, 4 Right Finish; a net
// (run) time from the timer has 1000 + bib in both, with time -1 for a competitor who did not
// finish.

#include "core/base/Array1.h"
#include "core/records/TimingSetup.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>

namespace pistora {

inline constexpr int ImpulseInputs = 16;
inline constexpr qint64 NetTimeCode = 1000;
inline constexpr qint32 DefaultInputDelayMs = 2500;

// The names of the codes in the Input column: 1 "Start" .. 10 "HT Fin"; dual 1 "Left Start" ..
// 4 "Right Finish"; empty for any other code.
QString InputFunctionName(qint64 code);
QString DualInputFunctionName(qint64 code);

enum class ImpulseGridKind { Single, Dual, Speed };

struct ImpulseRow {
    qint32 Sequence = 0;   // the queue's count (the speed grid: the row's number)
    qint64 Code = 0;       // the grid's code; the speed grid: the raw input
    qint64 MicroTime = 0;  // the impulse time in µs of the day, or the net run time; -1 net DNF
    QString Action;        // "" while free; "Ignored (delay)" or what a screen used it for
    qint64 SystemTime = 0; // the computer's time of day (µs) when the row was added
};

// One queue as the grids show it: "Seq #", "Input", "From Timer", "Action", "System Time".
class ImpulseGrid : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ImpulseGrid(ImpulseGridKind kind, QObject *parent = nullptr);

    ImpulseGridKind Kind() const { return kind_; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows from 0, oldest first.
    int RowCount() const { return int(rows_.size()); }
    const ImpulseRow &Row(int index) const { return rows_.at(index); }
    // The row of a sequence number; -1 when there is none.
    int IndexOfSequence(qint32 sequence) const;
    // The first row whose number is above the cursor; RowCount() when there is none.
    int FirstAfter(qint32 cursor) const;

    // The cells as shown.
    QString InputText(const ImpulseRow &row) const;
    static QString FromTimerText(const ImpulseRow &row);
    static QString SystemTimeText(const ImpulseRow &row);
    QString CellText(const ImpulseRow &row, int column) const;

    // The column widths of the grid in pixels.
    QList<int> ColumnWidths() const;

    void Append(const ImpulseRow &row);
    void SetAction(int index, const QString &action);
    void Clear();

private:
    ImpulseGridKind kind_;
    QVector<ImpulseRow> rows_;
};

// The screen that takes speed-trap impulses while it shows (the single-course screen).
class SpeedTrapScreen {
public:
    virtual ~SpeedTrapScreen();
    virtual void SpeedTrapStartReceived(int trap, qint64 microTime) = 0;
    virtual void SpeedTrapEndReceived(int trap, qint64 microTime) = 0;
};

class ImpulseQueue : public QObject {
    Q_OBJECT

public:
    // The delays and speed-trap inputs are read from the set-up as it stands at each impulse.
    explicit ImpulseQueue(const TimingDataType &timing, QObject *parent = nullptr);

    ImpulseGrid TimesGrid{ImpulseGridKind::Single};
    ImpulseGrid DualGrid{ImpulseGridKind::Dual};
    ImpulseGrid SpeedGrid{ImpulseGridKind::Speed};

    // The last sequence number given by each queue (0 before the first row).
    qint32 TimeSequence = 0;
    qint32 TimeSequenceDual = 0;
    // The time (ms) of the last accepted impulse of each code 1..16, and whether a code has had
    // one yet: a code without one is never filtered, so the first impulse of the day is kept
    // even when it comes within the delay after midnight.
    Array1<qint32, ImpulseInputs> LastTimeReceived;
    Array1<qint32, ImpulseInputs> LastTimeReceivedDual;
    Array1<bool, ImpulseInputs> TimeReceived;
    Array1<bool, ImpulseInputs> TimeReceivedDual;

    // Empties the three grids, the counters and the filter.
    void Initialise();

    // One impulse with its single-course code, its dual-course code, its time (µs of the day, the
    // net run time, or -1 for a net DNF) and the timer's raw input.
    void AddTimerInput(qint64 SingleCode, qint64 DualCode, qint64 MicroTime, qint64 RawInput);

    // The next free row after the caller's cursor (the last sequence it was handed or passed).
    // A caller opening sets its cursor to TimeSequence (or TimeSequenceDual), so it sees only
    // what comes after. True with the row's code, time (-1000 for a net DNF) and its system time
    // in ms of the day (whole seconds); the row is not marked, the cursor alone passes it.
    bool TimeAvailable(qint32 &TSequence, qint32 &Channel, qint64 &MicroTime, qint32 &STime);
    bool DualTimeAvailable(qint32 &TSequence, qint32 &Channel, qint64 &MicroTime, qint32 &STime);

    // Writes what a screen used a row for; no row of that number, no change.
    void SetTimeAction(qint32 TimeSequence, const QString &s);
    void SetTimeActionDual(qint32 TimeSequence, const QString &s);

    // A raw input that starts or ends a speed trap gets a speed-grid row and, while the
    // single-course screen shows, reaches it for the traps the race has.
    void CheckTimeForSpeedTrap(qint64 Channel, qint64 MicroTime);
    // A speed-grid row: numbered by the grid, the raw input, the time and the trap's text.
    void AddSpeedGridRow(qint64 rawInput, qint64 microTime, const QString &action);
    // The single-course screen installs itself (nullptr when it goes).
    void SetSpeedTrapScreen(SpeedTrapScreen *screen) { speedTrapScreen_ = screen; }
    // The single-course screen tells when its session opens and ends: while it runs, Start and
    // Finish inputs are no speed-trap inputs, and the traps reach the screen.
    void SetSingleCourseShowing(bool showing) { singleCourseShowing_ = showing; }
    bool SingleCourseShowing() const { return singleCourseShowing_; }

    // The double-impulse delays in force (ms).
    qint32 StartDelayMs() const;
    qint32 FinishDelayMs() const;

private:
    struct Filter {
        Array1<qint32, ImpulseInputs> &last;
        Array1<bool, ImpulseInputs> &received;
    };
    void addRow(ImpulseGrid &grid, qint32 &counter, Filter filter, qint64 code, qint64 microTime, bool dual);
    bool available(ImpulseGrid &grid, qint32 counter, qint32 &cursor, qint32 &channel, qint64 &microTime,
                   qint32 &systemTime);

    const TimingDataType &timing_;
    SpeedTrapScreen *speedTrapScreen_ = nullptr;
    bool singleCourseShowing_ = false;
};

// The delay edits: a text read as hundredths of a second, accepted from 0.10 to 59.90 s.
struct DelayEntryCheck {
    bool Accepted = false;
    QString Text;  // what the edit shows afterwards ("2.50")
    QString Error; // the message when refused
};
DelayEntryCheck CheckDelayEntry(const QString &text);
// The value of a delay edit's text in ms.
qint32 DelayEntryMs(const QString &text);
// The text a delay edit shows for a delay in ms.
QString DelayText(qint32 ms);

} // namespace pistora
