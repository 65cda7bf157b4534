/*
 * Runs a cross-country timing session, in which times and bibs meet in one queue per timing point
 * and each pair is written to the competitor's run in the global Race. FormShow resets the session
 * and opens the impulse cursor; the tick then feeds impulses to TimeReceived, while keyed bibs
 * come through BibEntered. Whichever side comes second takes the oldest waiting item and goes on
 * to matchStart or MatchFinish. The lists of done starts and finishes feed the grids and the undo.
 * They hold a position and a bib rather than a pointer, and competitorOf finds the competitor
 * again before each use.
 */
#include "timing/rules/XCTiming.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceSession.h"
#include "core/ports/MainView.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseOutputs.h"

#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "XCTiming";

const char *const TdC4000Text =
    "ALGE TdC4000\r\rThis simply expects elapsed times from the TdC 4000\rNothing needs to be done except watch the "
    "screen and\rresults should appear in the Finished Window.";

QString HalfName(int half)
{
    if (Race.Sex[half].NonComp.Header.Masters)
        return QStringLiteral("MASTERS");
    return half == 2 ? QStringLiteral("WOMEN") : QStringLiteral("MEN");
}

int OtherHalf()
{
    return Race.CurrentSex == 2 ? 1 : 2;
}

int CurrentHalfNumber()
{
    // Anything but 2 counts as half 1, so the result is a valid half whatever CurrentSex holds.
    // OtherHalf makes the same test, so the two never name the same half.
    return Race.CurrentSex == 2 ? 2 : 1;
}

} // namespace

XCTiming::XCTiming(bool dualStart, QObject *parent) : QObject(parent), DualStart(dualStart)
{
    // Created here but started only by FormShow, and stopped again by FormClose.
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // Timer2 runs from construction on, so open_ keeps it idle between sessions. While one
        // shows, a result changed elsewhere in Race reaches the leaders within about 2 seconds.
        if (open_) {
            RefreshLeaders();
            Q_EMIT Changed();
        }
    });
    Timer2->start();
}

XCTiming::~XCTiming() = default;

void XCTiming::SetStation(TimingStation *station)
{
    // The set-up is a pointer into the station, so the station must outlive its use here. Set it
    // before FormShow, which reads the timer type and opens the cursor on this set-up's impulse
    // queue. A null station clears both members.
    setup_ = station ? &station->Setup : nullptr;
    stationOutputs_ = station ? std::make_unique<SingleCourseOutputs>(station) : nullptr;
}

SingleCourseOutputs &XCTiming::Outputs() const
{
    // Outputs set for this object come first, then those of the station, then the shared default,
    // so callers need no null test.
    if (outputs_)
        return *outputs_;
    return stationOutputs_ ? *stationOutputs_ : DefaultSingleCourseOutputs();
}

TTimingGrid &XCTiming::QueueGrid(Point point)
{
    return point == Start ? StartQueueGrid : point == Finish ? FinishQueueGrid : Start2QueueGrid;
}

void XCTiming::AddLogLine(const QString &line)
{
    Outputs().AddLogLine(line);
}

QString XCTiming::pointWord(Point point) const
{
    return point == Start ? QStringLiteral("start") : point == Finish ? QStringLiteral("finish")
                                                                      : QStringLiteral("start2");
}

// ---- opening and closing ----------------------------------------------------------------------

void XCTiming::FormShow()
{
    GuardedVoid(Module, 101, [this] {
        // A dual start is timed as run 1 only. With a single start, run 2 is kept and any other
        // number becomes 1.
        if (DualStart || RunNumber != 2)
            RunNumber = 1;
        const TimingDataType timing = setup_ ? setup_->TimingData : TimingDataType();
        if (timing.SerialLAN == 0 && timing.TimerIndex == TimerKind::AlgeTdC4000)
            ThePrompts().information(QString::fromLatin1(TdC4000Text));
        // Nothing carries over from an earlier session: queues, last times and done lists all
        // start empty, so Undo and Dup have nothing to act on until new times arrive.
        for (XCQueue &queue : Queues)
            queue.Clear();
        LastTime = {};
        HasLastTime = {};
        DoneStarts.clear();
        DoneFinishes.clear();
        StartDoneGrid.SetColumnCount(DualStart ? 4 : 3);
        StartDoneGrid.SetHeaders(DualStart ? QStringList{QStringLiteral("Bib"), QStringLiteral("Start Time"),
                                                         QStringLiteral("   Name"), QStringLiteral("Start")}
                                           : QStringList{QStringLiteral("Bib"), QStringLiteral("Start Time"),
                                                         QStringLiteral("   Name")});
        // One row more than the entries, as row 0 holds the headers.
        StartDoneGrid.SetRowCount(XCDoneRows + 1);
        StartDoneGrid.ClearAll();
        for (TTimingGrid *grid : {&FinishDoneGrid, &LeadersGrid}) {
            grid->SetColumnCount(3);
            grid->SetHeaders({QStringLiteral("Bib"), QStringLiteral("Elapsed"), QStringLiteral("   Name")});
            grid->ClearAll();
        }
        FinishDoneGrid.SetRowCount(XCDoneRows + 1);
        LeadersGrid.SetRowCount(XCLeaderRows + 1);
        for (TTimingGrid *grid : {&StartQueueGrid, &FinishQueueGrid, &Start2QueueGrid}) {
            grid->SetColumnCount(3);
            grid->SetRowCount(2);
            grid->ClearAll();
        }

        AddLogLine(QString());
        QString line = QStringLiteral("Starting XC Timing Session, Run ") + QString::number(RunNumber);
        if (!DualStart)
            line += QStringLiteral(", ") + GenderName(Race);
        AddLogLine(line);
        AddLogLine(QString());

        // Opened after the message above has been answered: the cursor starts at the queue's
        // present counter, so impulses that arrived while the message waited are not handed out.
        Cursor.Open(setup_ ? setup_->Impulses : nullptr);
        if (setup_)
            SendXonToTagTimer(*setup_);
        // Needed before the first tick, whose loop takes impulses only while this is set.
        open_ = true;
        Q_EMIT SessionShowing(true);
        Timer1->start();
        RefreshLeaders();
        UpdateQueueControls();
    });
}

bool XCTiming::FormCloseQuery()
{
    return Guarded(Module, 102, true, [this] {
        QString text;
        // Each queue that still holds items adds its own line to the question, and with none the
        // window closes unasked. Waiting items are stored nowhere else, and the next FormShow
        // clears them.
        if (DualStart) {
            if (!Queues[Start].IsEmpty() || !Queues[Start2].IsEmpty())
                text += QStringLiteral("- The start queues aren't empty\r");
        } else if (!Queues[Start].IsEmpty()) {
            text += QStringLiteral("- The start queue is not empty\r");
        }
        if (!Queues[Finish].IsEmpty())
            text += QStringLiteral("- The finish queue is not empty\r");
        if (text.isEmpty())
            return true;
        return ThePrompts().confirmYesNo(QStringLiteral("Data may be lost!\r\r") + text + QStringLiteral("\r\r") +
                                         QStringLiteral("Are you sure you want to close?"));
    });
}

void XCTiming::FormClose()
{
    GuardedVoid(Module, 103, [this] {
        Timer1->stop();
        Cursor.Close();
        // Remembered so that a second close does not announce the end of the session again.
        const bool wasOpen = open_;
        open_ = false;
        if (wasOpen)
            Q_EMIT SessionShowing(false);
    });
    TheMainView().FillCompetitorGrid();
}

// ---- the tick ---------------------------------------------------------------------------------

void XCTiming::Timer1Timer()
{
    // A tick that falls into a running handler is skipped, not deferred. The cursor has not moved,
    // so the next free tick picks up the same impulses.
    Guard.TryRun([this] { tick(); });
}

void XCTiming::tick()
{
    GuardedVoid(Module, 104, [this] {
        const qint64 now = TimeOfDayMs();
        const qint64 h = now / 3600000 % 24;
        // Hours 0 and 12 both show as 12. For 45296000 ms, h is 12, the minutes are 754 % 60 = 34
        // and the seconds 45296 % 60 = 56, which gives "12:34:56 pm".
        const QString clock = QStringLiteral("%1:%2:%3 %4      ")
                                  .arg(h % 12 == 0 ? 12 : h % 12)
                                  .arg(now / 60000 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(now / 1000 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(h < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
        // The text changes once a second although the tick runs five times, so an idle session
        // does not redraw the window at each tick.
        bool changed = clock != ClockText;
        ClockText = clock;
        qint32 sequence = 0, channel = 0, systemTime = 0;
        qint64 micro = 0;
        // All impulses that wait are handled in one tick, in queue order. open_ is tested before
        // each of them, so a session closed meanwhile takes no more.
        while (open_ && Cursor.Next(sequence, channel, micro, systemTime)) {
            // Microseconds are cut, not rounded, to ms: 36930123999 becomes 36930123, shown as
            // 10:15:30.123. A whole day is 86400000 ms, which fits 32 bits.
            const qint32 ms = qint32(micro / 1000);
            // Channel 3 counts only with a dual start. An impulse on another channel is dropped,
            // as the cursor has already moved past it.
            if (channel == 1)
                StartTimeReceived(sequence, ms);
            else if (channel == 2)
                FinishTimeReceived(sequence, ms);
            else if (channel == 3 && DualStart)
                Start2TimeReceived(sequence, ms);
            else
                continue;
            changed = true;
        }
        if (changed)
            Q_EMIT Changed();
    });
}

// ---- times and bibs ---------------------------------------------------------------------------

void XCTiming::TimeReceived(Point point, qint32 sequence, qint32 timeMs)
{
    GuardedVoid(Module, 105, [&] {
        if (point == Start2 && !DualStart)
            return;
        // Kept whether the time is matched or queued, so that Dup can repeat it later. The
        // separate flag is needed because 0 is a real time, midnight.
        LastTime[point] = timeMs;
        HasLastTime[point] = true;
        // Sequence 0 marks a time made on the screen, by Dup or ClockTime, and these have already
        // written their own log line.
        if (sequence != 0) {
            const QString word = point == Start ? QStringLiteral("Start") : point == Finish ? QStringLiteral("Finish")
                                                                                              : QStringLiteral("Start2");
            AddLogLine(word + QStringLiteral(" received  ") + XCQueueTimeText(timeMs));
        }
        XCQueue &queue = Queues[point];
        // Bibs wait, so the oldest takes this time. With bibs 7 and 9 keyed in that order, the
        // first time goes to 7 and the second to 9.
        if (queue.Kind() == QueueBibs) {
            const XCQueueItem bib = queue.TakeOldest();
            if (point == Finish)
                MatchFinish(timeMs, bib);
            else
                matchStart(point == Start ? 1 : 2, timeMs, bib);
        } else {
            // The queue is empty or holds times here, so the push cannot be refused.
            queue.PushTime(timeMs);
        }
        UpdateQueueControls();
    });
}

bool XCTiming::BibInQueue(Point point, const XCQueueItem &bib) const
{
    // The half is part of the comparison: bib 12 of one half may wait beside bib 12 of the other.
    return Queues[point].HoldsBib(bib.Half, bib.Bib);
}

void XCTiming::BibEntered(Point point, const XCQueueItem &bib)
{
    GuardedVoid(Module, 106, [&] {
        if (point == Start2 && !DualStart)
            return;
        // Checked before the queue is touched, so a bib that names nobody does not use up a
        // waiting time.
        int position = 0;
        if (!competitorOf(bib, position))
            return;
        XCQueue &queue = Queues[point];
        // With times 10:15:30.123 and 10:15:32.500 waiting, the bib gets the first and the second
        // goes on waiting. The duplicate test below matters only when the bib itself has to wait.
        if (queue.Kind() == QueueTimes) {
            const XCQueueItem time = queue.TakeOldest();
            if (point == Finish)
                MatchFinish(time.TimeMs, bib);
            else
                matchStart(point == Start ? 1 : 2, time.TimeMs, bib);
        } else if (BibInQueue(point, bib)) {
            refuseDuplicate(point, bib.Bib);
        } else {
            queue.PushBib(bib);
        }
        UpdateQueueControls();
    });
}

bool XCTiming::ResolveBib(const QString &text, XCQueueItem &item)
{
    return Guarded(Module, 107, false, [&] {
        const QString bib = text.trimmed();
        if (bib.isEmpty())
            return false;
        // Both halves are searched before anything is decided, since a hit in the current half
        // alone would hide the same bib in the other one.
        const int here = CurrentHalfNumber();
        const int there = OtherHalf();
        int inHere = 0, inThere = 0;
        FindCompetitorByBib(Race.Sex[here], bib, inHere, ForerunnerForms::Plain);
        FindCompetitorByBib(Race.Sex[there], bib, inThere, ForerunnerForms::Plain);
        int half = here, position = inHere;
        if (inHere > 0 && inThere > 0) {
            // One bib in both halves: the crew says whose it is, as a guess would time the wrong one.
            const CompetitorType &a = Race.Sex[here].Comp[inHere];
            const CompetitorType &b = Race.Sex[there].Comp[inThere];
            const PromptButton answer = ThePrompts().ask(
                QStringLiteral("Bib ") + bib + QStringLiteral(" is in both halves:\r\rYes: ") + a.Name +
                    QStringLiteral(" (") + HalfName(here) + QStringLiteral(")\rNo: ") + b.Name + QStringLiteral(" (") +
                    HalfName(there) + QStringLiteral(")"),
                PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No, PromptButton::Cancel},
                PromptButton::Cancel);
            // Yes leaves the current half as preset above. Cancel gives up, and no bib is entered.
            if (answer == PromptButton::No)
                half = there, position = inThere;
            else if (answer != PromptButton::Yes)
                return false;
        } else if (inThere > 0) {
            half = there, position = inThere;
        } else if (inHere == 0) {
            // Found in neither half, so the bib may be created, and then in the current half. A
            // position of 0 or less counts as a refusal even when the call reports success.
            if (!FindOrCreateBib(Race.Sex[here], bib, position, RunNumber, ForerunnerForms::Plain) || position <= 0)
                return false;
        }
        item = XCQueueItem();
        // Kept as typed, blanks included, because the queue's key and competitorOf both trim and
        // fold case before they compare.
        item.Bib = text;
        item.Half = half;
        item.Position = position;
        item.Name = Race.Sex[half].Comp[position].Name;
        return true;
    });
}

void XCTiming::BibTyped(Point point, const QString &text)
{
    XCQueueItem item;
    // A bib that was refused or cancelled leaves the queue as it was.
    if (ResolveBib(text, item))
        BibEntered(point, item);
}

void XCTiming::ClockTime(Point point)
{
    GuardedVoid(Module, 108, [&] {
        // Read before the log is written, so that the work of logging does not add to the time.
        const qint32 ms = qint32(TimeOfDayMs());
        const QString word = point == Start ? QStringLiteral("Start") : point == Finish ? QStringLiteral("Finish")
                                                                                          : QStringLiteral("Start2");
        // Marked, as a time of the computer's clock is not the timer's.
        AddLogLine(word + QStringLiteral(" from the computer's clock  ") + XCQueueTimeText(ms));
        TimeReceived(point, 0, ms);
    });
}

CompetitorType *XCTiming::competitorOf(const XCQueueItem &item, int &position) const
{
    position = 0;
    if (item.Half < 1 || item.Half > 2)
        return nullptr;
    SexType &half = Race.Sex[item.Half];
    const QString bib = item.Bib.trimmed();
    // The remembered position is a shortcut, trusted only while that place still holds the same
    // bib, as the list may have been reordered or edited since. The range test must come before
    // the index is used, and a blank bib must not match a place whose bib is blank too.
    if (item.Position >= 1 && item.Position <= MaxCompetitors &&
        UpperCaseAscii(half.Comp[item.Position].Bib) == UpperCaseAscii(bib) && !bib.isEmpty()) {
        position = item.Position;
        return &half.Comp[position];
    }
    // The competitor has moved, so the bib decides. The caller gets the new position along with
    // the pointer.
    if (FindCompetitorByBib(half, bib, position, ForerunnerForms::Plain))
        return &half.Comp[position];
    return nullptr;
}

XCQueueItem XCTiming::doneItem(int half, int position, const QString &bib)
{
    // Just enough for competitorOf to find the competitor again; name and time stay at their
    // defaults.
    XCQueueItem item;
    item.Half = half;
    item.Position = position;
    item.Bib = bib;
    return item;
}

void XCTiming::refuseDuplicate(Point point, const QString &bib)
{
    // Sounded first, as the warning holds up the code until it is answered.
    TheMainView().Beep();
    ThePrompts().warning(bib + QStringLiteral("\r\r") +
                         (point == Finish ? QStringLiteral("This bib is already in the finish queue!")
                                          : QStringLiteral("This bib is already in the start queue!")));
}

// ---- assignment -------------------------------------------------------------------------------

void XCTiming::printCompetitorLine(const CompetitorType &competitor)
{
    // The widths 3, 17 and 4 make a line of 24 columns when each text fits its own.
    Outputs().SendToPrinter(PadRight(competitor.Bib, 3) + PadRight(competitor.Name, 17) + PadLeft(competitor.Team, 4));
}

void XCTiming::matchStart(int startNumber, qint32 timeMs, const XCQueueItem &bib)
{
    GuardedVoid(Module, 201, [&] {
        int position = 0;
        // The item may have waited for a long time, so the competitor is looked up again at the
        // moment of writing.
        CompetitorType *competitor = competitorOf(bib, position);
        if (!competitor)
            return;
        TimeType &run = competitor->Time[RunNumber];
        const QString timeText = XCQueueTimeText(timeMs);
        DoneStart done;
        done.Half = bib.Half;
        done.Position = position;
        done.Bib = competitor->Bib;
        done.TimeMs = timeMs;
        done.StartNumber = startNumber;
        // Newest first, which lastStartRow relies on. The cap on the list also limits how far back
        // Undo can reach.
        DoneStarts.prepend(done);
        while (DoneStarts.size() > XCDoneRows)
            DoneStarts.removeLast();
        // Saved before the fields are overwritten, for the log line below.
        const qint64 oldFinish = run.Finish;
        // A started run counts as not finished until MatchFinish gives it a time. The old finish
        // must go too, or it would be paired with a start it does not belong to.
        run.Status = StatusDNF;
        // The run holds microseconds: 36930123 ms is stored as 36930123000. The widening to 64
        // bits comes before the product, which would overflow 32 bits.
        run.Start = qint64(timeMs) * 1000;
        run.Finish = 0;
        AddLogLine((startNumber == 2 ? QStringLiteral("Start2 ") : QStringLiteral("Start  ")) + timeText +
                   QStringLiteral(" assigned to Bib ") + competitor->Bib);
        // A new start wipes a finish: the log keeps what was there.
        if (oldFinish != 0)
            AddLogLine(QStringLiteral("Finish ") + XCQueueTimeText(qint32(oldFinish / 1000)) +
                       QStringLiteral(" of Bib ") + competitor->Bib + QStringLiteral(" cleared by the new start"));
        if (Outputs().TimerHasPrinter()) {
            printCompetitorLine(*competitor);
            Outputs().SendToPrinter(QStringLiteral("Assign St ") + timeText);
            Outputs().SendToPrinter(QString());
        }
    });
}

void XCTiming::MatchFinish(qint32 timeMs, const XCQueueItem &bib)
{
    GuardedVoid(Module, 202, [&] {
        int position = 0;
        CompetitorType *competitor = competitorOf(bib, position);
        if (!competitor)
            return;
        const int h = bib.Half;
        SexType &half = Race.Sex[h];
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        TimeType &run = competitor->Time[RunNumber];
        // Must be written before the grids are refreshed and the result text is made, as all of
        // these read the run.
        run.Finish = qint64(timeMs) * 1000;
        // A finish without a start is stored but yields no elapsed time, so the status stays as it
        // was and the run is given no rank below.
        if (run.Start != 0)
            run.Status = StatusTime;
        DoneFinish done;
        done.Half = h;
        done.Position = position;
        done.Bib = competitor->Bib;
        // Added without result or name, which RefreshFinishedGrid fills in just after.
        DoneFinishes.prepend(done);
        while (DoneFinishes.size() > XCDoneRows)
            DoneFinishes.removeLast();
        // All rows are worked out again, not just the new one, since a faster time moves the
        // others down: a row marked (1) may now have to read (2).
        RefreshFinishedGrid();
        RefreshLeaders();

        const QString timeText = XCQueueTimeText(timeMs);
        if (Outputs().TimerHasPrinter()) {
            printCompetitorLine(*competitor);
            Outputs().SendToPrinter(QStringLiteral("Assign Fin ") + timeText);
        }
        const QString result = XCResultText(*competitor, RunNumber, rules);
        const QString line = QStringLiteral("Finish ") + timeText + QStringLiteral(" assigned to Bib ") +
                             competitor->Bib + QStringLiteral(" elapsed of ") + result;
        // The rank is added only to a run with a valid time; otherwise the log and the printer get
        // the result text alone.
        if (run.Status == StatusTime) {
            const int rank = RunRank(half, *competitor, position, RunNumber);
            const QString k = QString::number(rank);
            AddLogLine(line + QStringLiteral(" (") + k + QStringLiteral(")"));
            Outputs().SendToPrinter(QStringLiteral("Elapsed of ") + result + QStringLiteral(" (") + k + QStringLiteral(")"));
            if (!DualStart)
                Outputs().ResultToScoreboard(1, competitor->Bib, rank, RunTimeMs(*competitor, RunNumber, rules), 0);
        } else {
            AddLogLine(line);
            Outputs().SendToPrinter(QStringLiteral("Elapsed of ") + result);
        }
        Outputs().SendToPrinter(QString());
        // The task is queued only with a single start and for a half whose RTRaceID is set, and it
        // names the run, such as "R1".
        if (!DualStart && half.NonComp.RTData.RTRaceID != 0)
            Outputs().QueueRTTaskInHalf(h, position, QStringLiteral("R") + QString::number(RunNumber));
    });
}

void XCTiming::RefreshFinishedGrid()
{
    GuardedVoid(Module, 203, [this] {
        for (DoneFinish &done : DoneFinishes) {
            int position = 0;
            // Looked up by the stored position and bib, so a row follows its competitor when the
            // list is reordered. The new position is stored for the next look-up.
            const CompetitorType *competitor = competitorOf(doneItem(done.Half, done.Position, done.Bib), position);
            if (!competitor)
                continue; // a competitor gone meanwhile keeps its texts
            done.Position = position;
            const SexType &half = Race.Sex[done.Half];
            done.Result = XCResultText(*competitor, RunNumber, TimeRulesOf(half.NonComp.Header));
            if (competitor->Time[RunNumber].Status == StatusTime)
                done.Result += QStringLiteral(" (") +
                               QString::number(RunRank(half, *competitor, position, RunNumber)) + QStringLiteral(")");
            done.Name = competitor->Name;
        }
    });
}

void XCTiming::RefreshLeaders()
{
    GuardedVoid(Module, 204, [this] {
        // The same code goes to the times, the result texts and the ranks, so the order of the
        // rows and what they show rest on the same figure.
        const int code = RunNumber == 1 ? 1 : 3;
        const SexType &half = CurrentHalf();
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        // Worked out once per competitor, because the search below reads them again for each row.
        // Index 0 is unused, as positions start at 1.
        QList<qint32> times(half.NumberComps + 1, 0);
        for (int p = 1; p <= half.NumberComps; ++p)
            times[p] = RunTimeMs(half.Comp[p], code, rules);
        QList<bool> listed(half.NumberComps + 1, false);
        int row = 1;
        for (; row <= XCLeaderRows; ++row) {
            // Each row takes the smallest time not yet listed, and 0 means no time. With times 0,
            // 61000, 59500 and 59500 at positions 1 to 4, the rows show 3, 4 and 2: on a tie the
            // strict comparison keeps the lower position first.
            int best = 0;
            for (int p = 1; p <= half.NumberComps; ++p)
                if (!listed[p] && times[p] > 0 && (best == 0 || times[p] < times[best]))
                    best = p;
            if (best == 0)
                break;
            listed[best] = true;
            const CompetitorType &c = half.Comp[best];
            LeadersGrid.SetCell(row, 0, c.Bib);
            LeadersGrid.SetCell(row, 1, XCResultText(c, code, rules) + QStringLiteral(" (") +
                                            QString::number(RunRank(half, c, best, code)) + QStringLiteral(")"));
            LeadersGrid.SetCell(row, 2, c.Name);
        }
        // Goes on from the row where the search stopped, to wipe entries left by a longer list.
        for (; row <= XCLeaderRows; ++row)
            LeadersGrid.ClearRow(row);
    });
}

// ---- corrections ------------------------------------------------------------------------------

void XCTiming::RemoveQueueRow(Point point, bool newest)
{
    GuardedVoid(Module, 301, [&] {
        // An empty queue gives back a blank item, so nothing happens. LastTime is not touched, so
        // if the last received time is removed by mistake, Dup can bring it back.
        if (newest)
            Queues[point].TakeNewest();
        else
            Queues[point].TakeOldest();
        UpdateQueueControls();
    });
}

void XCTiming::Dup(Point point, bool plusTenth)
{
    GuardedVoid(Module, 302, [&] {
        if (!HasLastTime[point])
            return;
        // The new time becomes LastTime in turn, so repeated steps add up: from 10:15:30.123 to
        // .223, then to .323.
        const qint32 t = LastTime[point] + (plusTenth ? 100 : 0);
        QString line = QStringLiteral("Duplicate ") + pointWord(point);
        line += plusTenth ? QStringLiteral(" +0.1  ") : QStringLiteral(" ");
        AddLogLine(line + XCQueueTimeText(t));
        TimeReceived(point, 0, t);
    });
}

void XCTiming::InsertBottom(Point point)
{
    GuardedVoid(Module, 303, [&] {
        // The place at the bottom matters only while bibs wait. With times waiting, a bib keyed in
        // the usual way already takes the oldest.
        if (Queues[point].Kind() != QueueBibs)
            return;
        const QString prompt = point == Finish ? QStringLiteral("Give bib that is next to finish:")
                               : point == Start ? QStringLiteral("Give bib that is next to start:")
                                                : QStringLiteral("Give bib that is next to start in Start2:");
        QString answer;
        if (!ThePrompts().inputQuery(QStringLiteral("Insert bib at bottom of queue"), prompt, answer))
            return;
        XCQueueItem item;
        if (answer.trimmed().isEmpty() || !ResolveBib(answer.trimmed(), item))
            return;
        int position = 0;
        // From here on the bib is written as the list has it, for the grid and for a possible
        // warning.
        if (const CompetitorType *competitor = competitorOf(item, position))
            item.Bib = competitor->Bib;
        // The queue may have changed while the prompt was open: read it again.
        XCQueue &queue = Queues[point];
        if (queue.Kind() != QueueBibs) {
            BibEntered(point, item); // the bib that is next takes the oldest time, or waits alone
            return;
        }
        // Tested here because PutOldest itself accepts a bib that is already waiting.
        if (BibInQueue(point, item)) {
            refuseDuplicate(point, item.Bib);
            return;
        }
        // Goes in front of all waiting bibs, so the next time received is matched with it.
        queue.PutOldest(item, QueueBibs);
        UpdateQueueControls();
    });
}

bool XCTiming::lastStartRow(int startNumber, int &row) const
{
    // The list is newest first, so the first hit is the last start given from that start point. In
    // a dual start it may lie below starts of the other point.
    for (int r = 0; r < DoneStarts.size(); ++r)
        if (DoneStarts[r].StartNumber == startNumber) {
            row = r;
            return true;
        }
    row = -1;
    return false;
}

void XCTiming::UndoAssignment(Point point)
{
    GuardedVoid(Module, 304, [&] {
        int row = 0;
        XCQueueItem item;
        if (point == Finish) {
            if (DoneFinishes.isEmpty())
                return;
            // Copied out, as the row itself is removed at the end.
            item = doneItem(DoneFinishes.first().Half, DoneFinishes.first().Position, DoneFinishes.first().Bib);
            // The finish log's own word, spelt right.
            AddLogLine(QStringLiteral("Finish assignment to bib ") + item.Bib + QStringLiteral(" undone"));
        } else {
            // Only a start from this very point can be undone, so Start2 does not take back one
            // made at Start.
            if (!lastStartRow(point == Start ? 1 : 2, row))
                return;
            const DoneStart &done = DoneStarts[row];
            item = doneItem(done.Half, done.Position, done.Bib);
            AddLogLine(QStringLiteral("Start assignment to bib ") + item.Bib + QStringLiteral(" undone"));
        }
        int position = 0;
        // When the competitor is gone, there is no run to reset and nothing returns to the queue;
        // just the row is removed.
        if (CompetitorType *competitor = competitorOf(item, position)) {
            TimeType &run = competitor->Time[RunNumber];
            // The done list keeps no finish time, so it is read from the run, and this must happen
            // before the run is cleared below. A start has its time in its own row.
            const qint32 timeMs = point == Finish ? qint32(run.Finish / 1000) : DoneStarts[row].TimeMs;
            XCQueue &queue = Queues[point];
            // A queue holds one kind only, so just one half of the pair can return. Where bibs
            // wait, the bib becomes the next to be matched. Otherwise the time goes back as the
            // oldest, and the next bib keyed takes it.
            if (queue.Kind() == QueueBibs) {
                item.Position = position;
                item.Name = competitor->Name;
                queue.PutOldest(item, QueueBibs);
                // The time is not lost: it is the queue's last time, for Dup to take again.
                LastTime[point] = timeMs;
                HasLastTime[point] = true;
                AddLogLine((point == Finish ? QStringLiteral("Finish ") : QStringLiteral("Start ")) +
                           XCQueueTimeText(timeMs) + QStringLiteral(" kept for Dup"));
            } else {
                XCQueueItem time;
                time.TimeMs = timeMs;
                queue.PutOldest(time, QueueTimes);
            }
            if (point == Finish) {
                // The run returns to the state before this assignment step: without its finish it
                // is started but not finished, and without its start it is not started.
                run.Finish = 0;
                run.Status = StatusDNF;
            } else {
                run.Start = 0;
                run.Status = StatusDNS;
            }
        }
        if (point == Finish) {
            // Removed last, since the start's time above is read from its row.
            DoneFinishes.removeFirst();
            RefreshLeaders();
        } else {
            DoneStarts.removeAt(row);
        }
        UpdateQueueControls();
    });
}

void XCTiming::LoadStartQueue(int half)
{
    // An option of -1 means no split, so all bibs go to the first start.
    LoadStartQueues(half, -1);
}

void XCTiming::LoadStartQueues(int half, int option)
{
    GuardedVoid(Module, 305, [&] {
        if (half < 1 || half > 2)
            return;
        // While this is above 0, UpdateQueueControls returns at once, so a long list is drawn once
        // at the end instead of after each bib.
        ++batch_;
        const SexType &sex = Race.Sex[half];
        for (int p = 1; p <= sex.NumberComps; ++p) {
            const CompetitorType &c = sex.Comp[p];
            // Those who already have a start in this run are left out, so loading again midway
            // adds only the ones still to go.
            if (c.Time[RunNumber].Start != 0 || c.Bib.trimmed().isEmpty())
                continue;
            XCQueueItem item;
            item.Bib = c.Bib;
            item.Half = half;
            item.Position = p;
            item.Name = c.Name;
            Point point = Start;
            if (DualStart && option >= 0) {
                // Option 0 sends odd bibs to Start and even ones to Start2, and a higher option
                // swaps them. Bib 17 is odd, so it goes to Start with option 0 and to Start2 with
                // option 1.
                const bool odd = StrToInt64Safe(c.Bib) % 2 != 0;
                point = (odd == (option == 0)) ? Start : Start2;
            }
            // Takes the same way as a keyed bib: a start time already waiting is matched at once,
            // and a bib already waiting is refused with a warning.
            BibEntered(point, item);
        }
        --batch_;
        UpdateQueueControls();
    });
}

void XCTiming::LoadStart(int order, int option)
{
    GuardedVoid(Module, 306, [&] {
        const int here = CurrentHalfNumber();
        const int there = OtherHalf();
        QList<int> halves;
        // The order of the halves is the order of starting, as bibs loaded first are matched
        // first. Order 1 puts the other half first, 2 takes the current half alone, and any other
        // value puts the current half first.
        if (order == 1)
            halves = {there, here};
        else if (order == 2)
            halves = {here};
        else
            halves = {here, there};
        // Nests with the count in LoadStartQueues: inside it rises to 2 and falls back to 1, so
        // the redraw after each half is still held back and only the one below takes effect.
        ++batch_;
        for (int h : halves)
            LoadStartQueues(h, DualStart ? option : -1);
        --batch_;
        UpdateQueueControls();
    });
}

// ---- what the window shows --------------------------------------------------------------------

XCTiming::QueueControls XCTiming::Controls(Point point) const
{
    QueueControls c;
    const XCQueue &queue = Queues[point];
    c.Remove = !queue.IsEmpty();
    // Depends on a time having been received, not on the queue, so Dup stays available after the
    // queue has emptied.
    c.Dup = HasLastTime[point];
    c.Insert = queue.Kind() == QueueBibs;
    int row = 0;
    if (point == Finish)
        c.Undo = !DoneFinishes.isEmpty();
    else if (DualStart)
        c.Undo = lastStartRow(point == Start ? 1 : 2, row);
    else
        c.Undo = !DoneStarts.isEmpty();
    return c;
}

void XCTiming::UpdateQueueControls()
{
    // The caller that raised the count redraws once it has dropped to 0 again.
    if (batch_ > 0)
        return;
    GuardedVoid(Module, 401, [this] {
        const QStringList bibHeaders = {QStringLiteral("  Bib"), QStringLiteral("  Name")};
        const QStringList startBibHeaders = DualStart ? QStringList{QStringLiteral(" Bib"), QStringLiteral("  Name")}
                                                      : bibHeaders;
        Queues[Start].ShowIn(StartQueueGrid, DualStart ? QStringLiteral("Start") : QStringLiteral("empty"),
                             startBibHeaders, {QStringLiteral("Start Time"), QString()});
        Queues[Finish].ShowIn(FinishQueueGrid, QStringLiteral("empty"), bibHeaders,
                              {QStringLiteral("Finish Time"), QString()});
        if (DualStart)
            Queues[Start2].ShowIn(Start2QueueGrid, QStringLiteral("Start2"), startBibHeaders,
                                  {QStringLiteral("Start Time"), QString()});
        for (int row = 1; row <= XCDoneRows; ++row) {
            if (row > DoneStarts.size()) {
                StartDoneGrid.ClearRow(row);
                continue;
            }
            const DoneStart &done = DoneStarts[row - 1];
            StartDoneGrid.SetCell(row, 0, done.Bib);
            StartDoneGrid.SetCell(row, 1, XCQueueTimeText(done.TimeMs));
            int position = 0;
            // A start row looks up its name at each redraw and goes blank when the competitor is
            // gone, whereas a finish row shows the texts that RefreshFinishedGrid stored.
            const CompetitorType *competitor = competitorOf(doneItem(done.Half, done.Position, done.Bib), position);
            StartDoneGrid.SetCell(row, 2, competitor ? competitor->Name : QString());
            if (DualStart)
                StartDoneGrid.SetCell(row, 3, QStringLiteral("  ") + QString::number(done.StartNumber));
        }
        for (int row = 1; row <= XCDoneRows; ++row) {
            if (row > DoneFinishes.size()) {
                FinishDoneGrid.ClearRow(row);
                continue;
            }
            const DoneFinish &done = DoneFinishes[row - 1];
            FinishDoneGrid.SetCell(row, 0, done.Bib);
            FinishDoneGrid.SetCell(row, 1, done.Result);
            FinishDoneGrid.SetCell(row, 2, done.Name);
        }
    });
    // Sent after the grids are filled, so that whoever redraws on this signal reads the new cells.
    Q_EMIT Changed();
}

} // namespace pistora
