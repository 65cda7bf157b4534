/*
 * Ties each time edit to one stored field of a run, turns the stored microseconds into text and
 * back, and applies a status click with its checks and questions. A TODFieldType from TODFields is
 * the key: TODFieldValue follows its run, kind and index to the field. A stored 0 means no time in
 * both directions. Nothing is remembered between calls, so for the audit the caller takes
 * TODAuditText before the editing starts and hands those texts to AddTODEditAuditLines once it is
 * done.
 */
#include "timing/rules/TODEditRules.h"
#include "core/model/AuditReasons.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

namespace pistora {

namespace {

const char *const Module = "TODEdit";

// Run 1 gets six intermediates and run 2 three, so the runs give 20 and 17 edits. The order of the
// appends is the order of the list, and the edit names are composed from run and number, e.g.
// "Run2Int3Edit".
QList<TODFieldType> RunFields(int run)
{
    using F = TODFieldType;
    const bool one = run == 1;
    auto name = [run](const QString &rest) { return QStringLiteral("Run") + QString::number(run) + rest; };
    QList<F> f;
    f << F{run, F::Start, 0, name(QStringLiteral("StartEdit")), true};
    for (int n = 1; n <= (one ? MaxIntervals : 3); ++n)
        f << F{run, F::Interval, n, name(QStringLiteral("Int%1Edit").arg(n)), true};
    f << F{run, F::Finish, 0, name(QStringLiteral("FinishEdit")), true};
    for (int n = 1; n <= MaxSpeedTraps; ++n)
        f << F{run, F::SpeedStart, n, name(QStringLiteral("Speed%1StartEdit").arg(n)), true};
    for (int n = 1; n <= MaxSpeedTraps; ++n)
        f << F{run, F::SpeedEnd, n, name(QStringLiteral("Speed%1EndEdit").arg(n)), true};
    f << F{run, F::HandStart, 0, name(QStringLiteral("HandStart")), false} << F{run, F::HandFinish, 0, name(QStringLiteral("HandFini")), false}
      << F{run, F::HandElapsed, 0, name(QStringLiteral("HandElapsed")), false} << F{run, F::SysBStart, 0, name(QStringLiteral("SysBStart")), false}
      << F{run, F::SysBFinish, 0, name(QStringLiteral("SysBFini")), false} << F{run, F::SysBElapsed, 0, name(QStringLiteral("SysBElapsed")), false};
    return f;
}

} // namespace

const QList<TODFieldType> &TODFields()
{
    static const QList<TODFieldType> fields = RunFields(1) + RunFields(2);
    return fields;
}

// Returns a reference into the competitor, so an assignment to it changes the stored time, and it
// must not outlive the competitor.
qint64 &TODFieldValue(CompetitorType &competitor, const TODFieldType &field)
{
    TimeType &r = competitor.Time[field.Run];
    switch (field.What) {
    case TODFieldType::Start: return r.Start;
    case TODFieldType::Interval: return r.Interval[field.Index];
    case TODFieldType::Finish: return r.Finish;
    case TODFieldType::SpeedStart: return r.StartOfSpeed[field.Index];
    case TODFieldType::SpeedEnd: return r.EndOfSpeed[field.Index];
    case TODFieldType::HandStart: return r.Alt1Start;
    case TODFieldType::HandFinish: return r.Alt1Fini;
    case TODFieldType::HandElapsed: return r.Alt1Elapsed;
    case TODFieldType::SysBStart: return r.Alt2Start;
    case TODFieldType::SysBFinish: return r.Alt2Fini;
    case TODFieldType::SysBElapsed: return r.Alt2Elapsed;
    }
    // Reached only if What holds a value outside the enum; a reference has to refer to something.
    return r.Start;
}

qint64 TODFieldValue(const CompetitorType &competitor, const TODFieldType &field)
{
    // The cast only lets both overloads share one switch; the field is read here and never
    // written.
    return TODFieldValue(const_cast<CompetitorType &>(competitor), field);
}

// The numbers are positions in TODFields, counted from 0, so the first one of run 2 is 20.
QList<int> TODPasteFields()
{
    QList<int> paste;
    for (int i = 0; i < TODFields().size(); ++i)
        if (TODFields()[i].Paste)
            paste << i;
    return paste;
}

const QStringList &TODStatusItems()
{
    static const QStringList items = {QStringLiteral("NPS"), QStringLiteral("DNS"), QStringLiteral("TIME"),
                                      QStringLiteral("DNF"), QStringLiteral("DSQ"), QStringLiteral("DNQ")};
    return items;
}

namespace {
// Indexed by the item's position in TODStatusItems; both lists must keep the same order. Item 3,
// "DNF", is stored as 2.
const qint32 ItemStatus[] = {6, 0, 1, 2, 4, 5};
}

int TODStatusItem(qint32 status)
{
    for (int item = 0; item < int(std::size(ItemStatus)); ++item)
        if (ItemStatus[item] == status)
            return item;
    return -1;
}

qint32 TODItemStatus(int item)
{
    // An item out of range, such as -1 for no selection, becomes 0, which is DNS.
    return item >= 0 && item < int(std::size(ItemStatus)) ? ItemStatus[item] : 0;
}

QString TODFieldText(qint64 microseconds)
{
    return microseconds == 0 ? QString() : FormatTime64(15, microseconds).trimmed();
}

qint64 ParseTODField(const QString &text, qint64 old)
{
    return Guarded(Module, 101, old, [&] {
        QString typed = text.trimmed();
        if (typed.isEmpty())
            return qint64(0);
        qint64 value = 0;
        return ParseTimeEntryMicro(typed, value) ? value : old;
    });
}

QString TODIntermediateLabel(const CompetitorType &competitor, int run, int n)
{
    return Guarded(Module, 102, QString(), [&] {
        // The time code is 10 + n for run 1 and 20 + n for run 2, so the third intermediate of run
        // 2 is 23.
        return FormatTimeMsThousandths(RunTimeMs(competitor, (run == 1 ? 10 : 20) + n), 12);
    });
}

QString TODFinishLabel(const CompetitorType &competitor, int run)
{
    return Guarded(Module, 103, QString(), [&] {
        const TimeType &r = competitor.Time[run];
        // Without a start, or with a finish at or before it, there is no elapsed time to show.
        if (r.Start == 0 || r.Finish <= r.Start)
            return QString();
        return FormatTimeMs(RunTimeMs(competitor, run), 12, TimePrecisionOf(CurrentHeader()));
    });
}

QString TODSpeedLabel(const TimeType &run, int trap)
{
    return Guarded(Module, 104, QString(), [&] {
        if (SpeedTrapSpeed(run, trap) > 0)
            return SpeedWithUnitText(run, trap);
        // One or both trap times are stored but they give no positive speed; the question mark
        // tells this from an unused trap.
        if (run.StartOfSpeed[trap] != 0 || run.EndOfSpeed[trap] != 0)
            return QStringLiteral("    ? ");
        return QString();
    });
}

void TODStatusClick(CompetitorType &competitor, int run, int item)
{
    GuardedVoid(Module, 105, [&] {
        TimeType &r = competitor.Time[run];
        r.Status = TODItemStatus(item);
        switch (r.Status) {
        case 0:
            // The question comes only when the run has a start. "No" leaves the status at DNS and
            // the times as they are.
            if (r.Start != 0 &&
                ThePrompts().confirmYesNo(QStringLiteral("To set as a DNS all other fields should be cleared.\r\rClear now?"))) {
                // The audit trail records where results came from: an edit never erases it.
                const Array1<QString, MaxAuditLines> audit = r.Audit;
                ClearRun(r);
                r.Audit = audit;
            }
            break;
        case 1:
            // A timed run needs 0 < Start < Finish. With a start at 10:00:00 and no finish, Start
            // >= Finish holds, so the user is warned and the status becomes 2 (DNF); without a
            // start it becomes 0 (DNS).
            if (r.Start <= 0 || r.Start >= r.Finish) {
                ThePrompts().warning(QStringLiteral("Cannot set to 'Time' without a start and finish."));
                r.Status = r.Start > 0 ? 2 : 0;
            }
            break;
        case 2:
            // "No" keeps the finish beside the DNF status.
            if (r.Finish != 0 &&
                ThePrompts().confirmYesNo(QStringLiteral("To set as a DNF the finish field should be cleared.\r\rClear now?")))
                r.Finish = 0;
            break;
        default:
            break;
        }
    });
}

QString TODAuditText(const CompetitorType &competitor, int run)
{
    // The item number follows the label with no separator: a DNF without a finish gives "3", a
    // status without an item ends in "-1". Edits that change neither the label nor the item, as a
    // changed intermediate may, leave the text equal and so add no audit line.
    return TODFinishLabel(competitor, run) + QString::number(TODStatusItem(competitor.Time[run].Status));
}

void AddTODEditAuditLines(CompetitorType &competitor, const QString original[2])
{
    GuardedVoid(Module, 106, [&] {
        // Runs count from 1 and `original` from 0, so it needs one text for each run up to
        // MaxRuns.
        for (int run = 1; run <= MaxRuns; ++run)
            if (TODAuditText(competitor, run) != original[run - 1])
                AddAuditLine(competitor.Time[run], RunResultTextWithGate(competitor, run), TODEditReason);
    });
}

QString HowToEnterTimesText()
{
    return QStringList{
        QStringLiteral("Time of day information may be entered to the microsecond"),
        QStringLiteral("based on a 24 hour clock using the format hh:mm:ss.xxxxxx"),
        QStringLiteral("or a subset of that."),
        QStringLiteral("Examples:    15:23:41.7729   or   8:12:9.77"),
        QString(),
        QStringLiteral("This is difficult for data entry so the software will fill"),
        QStringLiteral("in the colons if missing, giving a valid format of"),
        QStringLiteral("hhmmss.xxxx or a subset"),
        QStringLiteral("Examples:    152341.7729   is equivalent to 15:23:41.7729"),
        QStringLiteral("                        81209.77    is equivalent to 8:12:09.77"),
        QString(),
        QStringLiteral("If the point (.) is omitted it is assumed to be a time of"),
        QStringLiteral("day to 1/100 of a second (such as off a simple stopwatch)"),
        QStringLiteral("in the format hhmmsshh or a subset"),
        QStringLiteral("Examples:   15234177  is equivalent to 15:23:41.77"),
        QStringLiteral("                   8120977   is equivalent to 8:12:09.77"),
    }.join(QLatin1Char('\r'));
}

} // namespace pistora
