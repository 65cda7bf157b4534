/*
 * Filters repeated timing impulses, stores them as numbered rows and hands those rows out to
 * polling callers. AddTimerInput first offers the raw input to the speed traps, then sends a
 * queueable code through addRow, which tests the delay, takes the next number and appends to the
 * grid. TimeAvailable and DualTimeAvailable both read through available, which moves the caller's
 * cursor past rows whose Action text is set. That text is therefore the link between filter,
 * readers and SetTimeAction. The grids double as Qt table models, so changes to their rows must go
 * through Append, SetAction or Clear to reach attached views.
 */
#include "hardware/rules/ImpulseQueue.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"

#include <algorithm>
#include <limits>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

// The order matches the column numbers in CellText and the five widths in ColumnWidths; SetAction
// also relies on Action being column 3.
const char *const Headers[] = {"Seq #", "Input", "From Timer", "Action", "System Time"};

// Guards the filter arrays, which are indexed 1 to 16: addRow uses a code as an index after this
// test has passed.
bool IsInputCode(qint64 code)
{
    return code >= 1 && code <= ImpulseInputs;
}

// Codes 0 and below and 17 to 999 are dropped without a row; 1000 and above are net times.
bool IsQueuedCode(qint64 code)
{
    return IsInputCode(code) || code >= NetTimeCode;
}

// The code must be above 1000, so a time of -1 counts as a DNF for code 1012 but not for code 1000
// itself.
bool IsNetDnf(const ImpulseRow &row)
{
    return row.Code > NetTimeCode && row.MicroTime == -1;
}

// The largest time FormatTime64 shows; a time from there on has an empty cell and hands out 0.
constexpr qint64 TimeShownLimit = 2147483647LL * 1000;

} // namespace

QString InputFunctionName(qint64 code)
{
    switch (code) {
    case 1: return QStringLiteral("Start");
    case 2: return QStringLiteral("Finish");
    case 3: case 4: case 5: case 6: case 7: case 8:
        // Code 3 is the first intermediate, so code 5 reads "Int 3".
        return QStringLiteral("Int ") + QString::number(code - 2);
    case 9: return QStringLiteral("HT St");
    case 10: return QStringLiteral("HT Fin");
    default: return {};
    }
}

QString DualInputFunctionName(qint64 code)
{
    switch (code) {
    case 1: return QStringLiteral("Left Start");
    case 2: return QStringLiteral("Left Finish");
    case 3: return QStringLiteral("Right Start");
    case 4: return QStringLiteral("Right Finish");
    default: return {};
    }
}

// ---- ImpulseGrid ------------------------------------------------------------------------------

ImpulseGrid::ImpulseGrid(ImpulseGridKind kind, QObject *parent) : QAbstractTableModel(parent), kind_(kind) {}

int ImpulseGrid::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows; Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : RowCount();
}

int ImpulseGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(Headers));
}

QVariant ImpulseGrid::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= RowCount())
        return {};
    return CellText(rows_.at(index.row()), index.column());
}

QVariant ImpulseGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= int(std::size(Headers)))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(Headers[section]);
}

int ImpulseGrid::FirstAfter(qint32 cursor) const
{
    // Sequence numbers rise row by row.
    const auto it = std::upper_bound(rows_.cbegin(), rows_.cend(), cursor,
                                     [](qint32 value, const ImpulseRow &row) { return value < row.Sequence; });
    // With rows numbered 1, 2, 3, a cursor of 1 gives index 1, and a cursor of 3 gives 3, which
    // equals RowCount().
    return int(it - rows_.cbegin());
}

int ImpulseGrid::IndexOfSequence(qint32 sequence) const
{
    // The first number above sequence - 1 is the first one at or above sequence, so a single
    // comparison then tells a hit from a gap.
    const int index = FirstAfter(sequence - 1);
    return index < RowCount() && rows_.at(index).Sequence == sequence ? index : -1;
}

QString ImpulseGrid::InputText(const ImpulseRow &row) const
{
    if (kind_ == ImpulseGridKind::Speed)
        return QString::number(row.Code);
    // A net time has no input name: code 1012 shows as "E12". This has to come before the name
    // lookup, which knows no code that high.
    if (row.Code >= NetTimeCode)
        return QStringLiteral("E") + QString::number(row.Code - NetTimeCode);
    const QString name = kind_ == ImpulseGridKind::Dual ? DualInputFunctionName(row.Code) : InputFunctionName(row.Code);
    return PadRight(name, 15) + QString::number(row.Code);
}

QString ImpulseGrid::FromTimerText(const ImpulseRow &row)
{
    // Tested first, because the -1 of a DNF is a marker and must not be formatted as a time.
    if (IsNetDnf(row))
        return QStringLiteral("DNF");
    return TrimBlanks(FormatTime64(15, row.MicroTime));
}

QString ImpulseGrid::SystemTimeText(const ImpulseRow &row)
{
    return FormatClockHHNNSS(row.SystemTime);
}

QString ImpulseGrid::CellText(const ImpulseRow &row, int column) const
{
    switch (column) {
    case 0: return QString::number(row.Sequence);
    case 1: return InputText(row);
    case 2: return FromTimerText(row);
    case 3: return row.Action;
    case 4: return SystemTimeText(row);
    default: return {};
    }
}

QList<int> ImpulseGrid::ColumnWidths() const
{
    switch (kind_) {
    case ImpulseGridKind::Single: return {40, 40, 110, 70, 65};
    case ImpulseGridKind::Dual: return {40, 60, 85, 75, 65};
    case ImpulseGridKind::Speed: return {40, 30, 110, 80, 65};
    }
    return {};
}

void ImpulseGrid::Append(const ImpulseRow &row)
{
    const int at = RowCount();
    // Views learn of the new row through this begin/end pair, so the append has to stay between
    // the two calls. The row goes in at the old row count, which keeps the numbers rising for
    // FirstAfter.
    beginInsertRows(QModelIndex(), at, at);
    rows_.append(row);
    endInsertRows();
}

void ImpulseGrid::SetAction(int index, const QString &action)
{
    // IndexOfSequence gives -1 for an unknown number, and this test turns that into no change.
    if (index < 0 || index >= RowCount())
        return;
    rows_[index].Action = action;
    const QModelIndex cell = this->index(index, 3);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void ImpulseGrid::Clear()
{
    // A model reset makes attached views drop their indexes and selections along with the rows.
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// ---- ImpulseQueue -----------------------------------------------------------------------------

SpeedTrapScreen::~SpeedTrapScreen() = default;

ImpulseQueue::ImpulseQueue(const TimingDataType &timing, QObject *parent) : QObject(parent), timing_(timing) {}

void ImpulseQueue::Initialise()
{
    // Numbering starts again at 1, so a reader must also reset its cursor: one left at 40 would
    // get nothing until row 41 arrives. The speed-trap screen and the showing flag are kept.
    GuardedVoid(Module, 101, [this] {
        TimesGrid.Clear();
        DualGrid.Clear();
        SpeedGrid.Clear();
        TimeSequence = 0;
        TimeSequenceDual = 0;
        LastTimeReceived.fill(0);
        LastTimeReceivedDual.fill(0);
        TimeReceived.fill(false);
        TimeReceivedDual.fill(false);
    });
}

qint32 ImpulseQueue::StartDelayMs() const
{
    const qint32 delay = timing_.InputDelay[1][1];
    // A stored 0 means "not set" and gives 2500 ms, so 0 cannot be used to switch the filter off.
    return delay != 0 ? delay : DefaultInputDelayMs;
}

qint32 ImpulseQueue::FinishDelayMs() const
{
    const qint32 delay = timing_.InputDelay[1][2];
    return delay != 0 ? delay : DefaultInputDelayMs;
}

void ImpulseQueue::AddTimerInput(qint64 SingleCode, qint64 DualCode, qint64 MicroTime, qint64 RawInput)
{
    // The two codes are independent: one impulse can land in both queues, with a separate number
    // and a separate filter state in each.
    GuardedVoid(Module, 102, [&] {
        // An input mapped to Start or Finish is no speed-trap input while single-course timing runs.
        const bool startOrFinish = SingleCode == 1 || SingleCode == 2;
        if (!(startOrFinish && singleCourseShowing_))
            CheckTimeForSpeedTrap(RawInput, MicroTime);
        if (IsQueuedCode(SingleCode))
            addRow(TimesGrid, TimeSequence, {LastTimeReceived, TimeReceived}, SingleCode, MicroTime, false);
        if (IsQueuedCode(DualCode))
            addRow(DualGrid, TimeSequenceDual, {LastTimeReceivedDual, TimeReceivedDual}, DualCode, MicroTime, true);
    });
}

// Net times skip the filter and are appended as they come; input codes are compared with the last
// accepted impulse of the same code. Both exceptions are thrown before the counter moves, so a
// failing impulse uses up no number and leaves no row or filter change behind.
void ImpulseQueue::addRow(ImpulseGrid &grid, qint32 &counter, Filter filter, qint64 code, qint64 microTime, bool dual)
{
    ImpulseRow row;
    row.Code = code;
    row.MicroTime = microTime;
    const bool filtered = IsInputCode(code);
    qint32 t = 0;
    if (filtered) {
        // The filter works in whole milliseconds: 12345678 µs becomes 12345. The range test must
        // precede the narrowing to 32 bits.
        const qint64 ms = microTime / 1000;
        if (ms < std::numeric_limits<qint32>::min() || ms > std::numeric_limits<qint32>::max())
            throw ERangeError("impulse time beyond the filter's range");
        t = qint32(ms);
    }
    if (counter == std::numeric_limits<qint32>::max())
        throw ERangeError("impulse sequence exhausted");
    // Incremented before use, so the first row is 1 and a cursor of 0 means nothing has been read
    // yet.
    row.Sequence = ++counter;
    if (filtered) {
        const int c = int(code);
        // The start delay for the starts of either course, the finish delay for everything else.
        const bool start = dual ? (c == 1 || c == 3) : c == 1;
        const qint64 delay = start ? StartDelayMs() : FinishDelayMs();
        const qint32 last = filter.last[c];
        // With a delay of 2500 and a last time of 10000, 12499 is ignored and 12500 accepted. An
        // earlier time such as 9999 is accepted too, which lets impulses through after midnight.
        // The sum is taken in 64 bits so that it cannot overflow near the 32-bit limit.
        if (!filter.received[c] || qint64(t) >= qint64(last) + delay || t < last) {
            filter.last[c] = t;
            filter.received[c] = true;
        } else {
            // An ignored impulse leaves the last time alone, so the delay runs from the last
            // accepted one and a stream of bounces cannot prolong it. The row is still numbered
            // and shown, and its text makes available pass over it.
            row.Action = QStringLiteral("Ignored (delay)");
        }
    }
    row.SystemTime = TimeOfDayMicro();
    grid.Append(row);
}

// Say rows 1 and 3 are free and row 2 is marked. A cursor of 1 starts at row 2, moves on and
// returns row 3 with the cursor at 3. On false, the channel and the two times are left untouched,
// but the cursor may have moved.
bool ImpulseQueue::available(ImpulseGrid &grid, qint32 counter, qint32 &cursor, qint32 &channel, qint64 &microTime,
                             qint32 &systemTime)
{
    if (cursor >= counter || grid.RowCount() == 0)
        return false;
    const int last = grid.RowCount() - 1;
    int index = std::min(grid.FirstAfter(cursor), last);
    cursor = grid.Row(index).Sequence;
    // Marked rows are passed over; the cursor moves with them.
    while (index < last && !grid.Row(index).Action.isEmpty()) {
        ++index;
        cursor = grid.Row(index).Sequence;
    }
    const ImpulseRow &row = grid.Row(index);
    // The cursor already stands on this marked row, so the next poll does not scan the same
    // stretch again.
    if (!row.Action.isEmpty())
        return false;
    channel = qint32(row.Code);
    // A DNF must be recognised before the range test, which would turn its -1 into the 0 given for
    // times that cannot be shown.
    if (IsNetDnf(row))
        microTime = -1000;
    else if (row.MicroTime <= 0 || row.MicroTime >= TimeShownLimit)
        microTime = 0;
    else
        microTime = row.MicroTime;
    // The system time counts in whole seconds.
    systemTime = qint32(row.SystemTime / 1000000 * 1000);
    return true;
}

bool ImpulseQueue::TimeAvailable(qint32 &TSequence, qint32 &Channel, qint64 &MicroTime, qint32 &STime)
{
    return Guarded(Module, 103, false,
                   [&] { return available(TimesGrid, TimeSequence, TSequence, Channel, MicroTime, STime); });
}

bool ImpulseQueue::DualTimeAvailable(qint32 &TSequence, qint32 &Channel, qint64 &MicroTime, qint32 &STime)
{
    return Guarded(Module, 104, false,
                   [&] { return available(DualGrid, TimeSequenceDual, TSequence, Channel, MicroTime, STime); });
}

void ImpulseQueue::SetTimeAction(qint32 TimeSequence, const QString &s)
{
    // The parameter hides the counter member of the same name, so the row looked up is the
    // caller's. A text that is not empty takes the row away from readers whose cursor has not
    // reached it yet.
    GuardedVoid(Module, 105, [&] { TimesGrid.SetAction(TimesGrid.IndexOfSequence(TimeSequence), s); });
}

void ImpulseQueue::SetTimeActionDual(qint32 TimeSequence, const QString &s)
{
    GuardedVoid(Module, 106, [&] { DualGrid.SetAction(DualGrid.IndexOfSequence(TimeSequence), s); });
}

void ImpulseQueue::CheckTimeForSpeedTrap(qint64 Channel, qint64 MicroTime)
{
    GuardedVoid(Module, 107, [&] {
        // The loop does not stop at a match: an input that ends trap 1 and starts trap 2 gets two
        // rows. If one input is both start and end of the same trap, it counts as the start.
        for (int n = 1; n <= 3; ++n) {
            const bool start = Channel == timing_.STStart[n];
            const bool end = !start && Channel == timing_.STEnd[n];
            if (!start && !end)
                continue;
            AddSpeedGridRow(Channel, MicroTime,
                            QStringLiteral("Speed ") + QString::number(n) +
                                (start ? QStringLiteral(" Start") : QStringLiteral(" End")));
            // The grid row above is written in any case; these conditions concern the screen
            // alone. The trap number must not exceed the count in the current half's header.
            if (speedTrapScreen_ && singleCourseShowing_ &&
                n <= CurrentHalf().NonComp.Header.ST.STNumSTs) {
                if (start)
                    speedTrapScreen_->SpeedTrapStartReceived(n, MicroTime);
                else
                    speedTrapScreen_->SpeedTrapEndReceived(n, MicroTime);
            }
        }
    });
}

void ImpulseQueue::AddSpeedGridRow(qint64 rawInput, qint64 microTime, const QString &action)
{
    ImpulseRow row;
    // Counts from the grid itself, since this queue has no counter; the numbers restart at 1 once
    // the grid is cleared.
    row.Sequence = SpeedGrid.RowCount() + 1;
    row.Code = rawInput;
    row.MicroTime = microTime;
    row.Action = action;
    row.SystemTime = TimeOfDayMicro();
    SpeedGrid.Append(row);
}

// ---- the delay edits ----------------------------------------------------------------------------

qint32 DelayEntryMs(const QString &text)
{
    // One hundredth is 10 ms, so 2.50 s is 250 hundredths and gives 2500. The range is not tested
    // here but in CheckDelayEntry.
    return DecimalToHundredths(text) * 10;
}

QString DelayText(qint32 ms)
{
    return TrimBlanks(FormatTimeMs(ms, 11, 100));
}

DelayEntryCheck CheckDelayEntry(const QString &text)
{
    DelayEntryCheck check;
    const qint32 hundredths = DecimalToHundredths(text);
    // Whole hundredths from 10 to 5990 pass, so 0.10 and 59.90 are both still accepted.
    if (hundredths > 9 && hundredths < 5991) {
        check.Accepted = true;
        // The text is rebuilt from the number, so the edit shows the value as it was understood,
        // in the usual format.
        check.Text = DelayText(hundredths * 10);
    } else {
        // A refused entry falls back to the text of the default delay, 2500 ms.
        check.Text = QStringLiteral("2.50");
        check.Error = text + QStringLiteral("\r\r") + QStringLiteral("Must be withing the range 0.1 to 59.9 seconds");
    }
    return check;
}

} // namespace pistora
