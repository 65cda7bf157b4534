/*
 * Reads and writes the state of a competitor's two runs and turns it into the texts shown for
 * them. A run's status is looked at first in the plain result texts: StatusTime leads to a time
 * computed under a TimeRules, another status to its word. Functions without a rules argument take
 * the current half's rules, so the competitor must belong to that half for the decimals and ranks
 * to fit. The audit functions share one format: AddAuditLine joins date, time, result and reason
 * with commas, newest at index 1, and the AuditLine readers split the line at those commas again.
 */
#include "core/results/RunStatus.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/AuditReasons.h"
#include "core/model/StatusWords.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"

#include <QLocale>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// Compared only after simplified(), so the number of blanks between the words does not matter.
const QString DsqAtGateZero = QStringLiteral("DSQ   GATE    0");

// Guards the index into Time, whose entries 1 and 2 are the runs; a combined or higher code must
// not reach that array.
bool IsRun(int run)
{
    return run == 1 || run == 2;
}

// The status word of a run, right-aligned as the fixed-width result columns show it.
QString StatusText(qint32 status)
{
    // An unknown status stays an empty text instead of eight blanks, so a caller can still test
    // for isEmpty().
    const QString word = StatusWord(status);
    return word.isEmpty() ? QString() : PadLeft(word, 8);
}

// Times show the decimals of the half's own precision (hundredths, tenths on a cross-country race
// other than a sprint), carried in the rules.
QString ResultText(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    const int precision = rules.precision;
    // Codes above the second run show no status word here: a result time of 0 or less gives an
    // empty text.
    if (code > CodeRun2) {
        const qint32 t = ResultTimeMs(competitor, code, rules);
        return t > 0 ? FormatTimeMs(t, 8, precision) : QString();
    }
    if (!IsRun(code))
        return QString();
    const qint32 status = competitor.Time[code].Status;
    if (status == StatusTime)
        return FormatTimeMs(RunTimeMs(competitor, code, rules), 8, precision);
    // A disqualified run keeps its time when it has one, followed by the word in brackets as in
    // "58.12(DSQ)"; without a time the word alone is padded to 12.
    if (status == StatusDSQ) {
        const qint32 t = RunTimeMs(competitor, code, rules);
        const QString word = StatusWord(StatusDSQ);
        return t < 1 ? PadLeft(word, 12) : FormatTimeMs(t, 8, precision) + u'(' + word + u')';
    }
    return StatusText(status);
}

// The competitor's rank for the code, 0 when none is shown: only for a valid result, and only
// when the competitor can be found in the list (an editor's copy cannot).
int ShownRank(const CompetitorType &competitor, int code)
{
    if (code < 1)
        return 0;
    // Codes above CodeCombined skip the status test; for them the search by time below decides
    // alone.
    if (code <= CodeCombined && GetRunStatus(competitor, code) != StatusTime)
        return 0;
    const SexType &half = CurrentHalf();
    const TimeRules rules = TimeRulesOf(half.NonComp.Header);
    const qint32 own = ResultTimeMs(competitor, code, rules);
    // The match is by equal result time, not by identity, and list positions start at 1. With
    // times 61000, 60500, 60500 and an own time of 60500 the loop stops at position 2, even for
    // the competitor at position 3, and passes that position to RunRank.
    for (int p = 1; p <= half.NumberComps; ++p)
        if (ResultTimeMs(half.Comp[p], code, rules) == own)
            return RunRank(competitor, p, code);
    return 0;
}

QString WithRank(const QString &text, int rank)
{
    return rank > 0 ? text + QStringLiteral(" (") + QString::number(rank) + QLatin1Char(')')
                    : text;
}

// Seconds with two truncated decimals and no minutes; empty for no time.
QString SecondsText(qint64 ms)
{
    if (ms <= 0)
        return QString();
    // 83456 ms gives 83 and 456 / 10 = 45, so "83.45"; 7060 ms gives "7.06" through the zero fill.
    // A time under 10 ms still shows as "0.00", since only 0 and below are empty.
    return QString::number(ms / 1000) + QLatin1Char('.') +
           QStringLiteral("%1").arg((ms % 1000) / 10, 2, 10, QLatin1Char('0'));
}

// Field n (1 date, 2 time, 3 result) of an audit line: the text between comma n-1 and comma n;
// empty when the line has fewer commas.
QString AuditField(const QString &line, int n)
{
    // For "a,b, c, d" and n = 2 the loop moves past the first comma and the field is "b". A field
    // needs a comma behind it, so n = 4 gives nothing here; that is why AuditLineReason walks the
    // commas itself.
    int from = 0;
    for (int k = 1; k < n; ++k) {
        const int comma = line.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            return QString();
        from = comma + 1;
    }
    const int end = line.indexOf(QLatin1Char(','), from);
    if (end < 0)
        return QString();
    return line.mid(from, end - from);
}

QString AuditDateTimeText()
{
    // The comma inside the format makes date and time two separate audit fields, so another comma
    // here would shift the result and the reason. The C locale keeps the text the same whatever
    // language the user has set.
    return QLocale::c().toString(TheClock().now(), QStringLiteral("M/d/yyyy,h:mm:ss ap"));
}

} // namespace

qint32 GetRunStatus(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2201, qint32(0), [&]() -> qint32 {
        // The header is read only for the combined result: a run's status needs no half.
        TimeRules rules;
        if (code == CodeCombined)
            rules.numRuns = CurrentHeader().NumRuns;
        return GetRunStatus(competitor, code, rules);
    });
}

qint32 GetRunStatus(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    if (IsRun(code))
        return competitor.Time[code].Status;
    if (code < 1)
        return 0;
    // In a one-run race the combined result is run 1 itself, so its DSQ or DNF stays visible.
    if (code == CodeCombined && rules.numRuns == 1)
        return competitor.Time[1].Status;
    // With two runs, anything but two valid times becomes StatusDNS: a time in run 1 and a DSQ in
    // run 2 also give StatusDNS. For a combined code it therefore means only that no combined time
    // exists, not that the competitor stayed away.
    return competitor.Time[1].Status == StatusTime && competitor.Time[2].Status == StatusTime ? StatusTime
                                                                                             : StatusDNS;
}

void SetRunStatus(CompetitorType &competitor, int run, qint32 status)
{
    GuardedVoid(Module, 2202, [&] {
        if (IsRun(run))
            competitor.Time[run].Status = status;
    });
}

// 0 stands both for a run other than 1 or 2 and for a run without a start.
qint64 GetStartTOD(const CompetitorType &competitor, int run)
{
    return Guarded(Module, 2203, qint64(0),
                   [&] { return IsRun(run) ? competitor.Time[run].Start : qint64(0); });
}

qint64 GetFinishTOD(const CompetitorType &competitor, int run)
{
    return Guarded(Module, 2204, qint64(0),
                   [&] { return IsRun(run) ? competitor.Time[run].Finish : qint64(0); });
}

// Status is left alone, and the result texts go by it, so a caller that wants the run to count as
// timed must also set StatusTime.
void SetStartTOD(CompetitorType &competitor, int run, qint64 timeOfDay, qint32 systemStart,
                 qint32 startSequence)
{
    GuardedVoid(Module, 2205, [&] {
        if (!IsRun(run))
            return;
        TimeType &t = competitor.Time[run];
        t.Start = timeOfDay;
        t.SystemStart = systemStart;
        t.StartSequence = startSequence;
    });
}

// Writes none of the fields that SetStartTOD writes, so the two can be called in either order.
void SetFinishTOD(CompetitorType &competitor, int run, qint64 timeOfDay, qint32 finishSequence)
{
    GuardedVoid(Module, 2206, [&] {
        if (!IsRun(run))
            return;
        TimeType &t = competitor.Time[run];
        t.Finish = timeOfDay;
        t.FinishSequence = finishSequence;
    });
}

void StatusFromText(TimeType &run, const QString &text)
{
    GuardedVoid(Module, 2207, [&] {
        if (TrimBlanks(text).isEmpty())
            return; // nothing typed is no result
        QString normal = text;
        ParseResultStatus(normal);
        // A text that is neither a status word nor a time leaves the run unchanged.
        if (normal.isEmpty())
            return;
        qint32 status = StatusDNS;
        // A status word changes Status only. Start and Finish stay, which lets ResultText show a
        // later DSQ together with the time already run.
        if (StatusOfWord(normal, status)) {
            run.Status = status;
            return;
        }
        bool ok = false;
        const qint64 micro = normal.toLongLong(&ok);
        if (!ok)
            return; // not a time after all: leave the run as it was
        run.Status = StatusTime;
        // A start of 0 reads as not started, so a typed time without a recorded start gets 1
        // microsecond. For 58.12 seconds Start becomes 1 and Finish 58120001, and the difference
        // is still exactly 58120000. A recorded start is kept, and Finish is overwritten to match
        // the typed time.
        if (run.Start == 0)
            run.Start = 1;
        run.Finish = run.Start + micro;
    });
}

void ClearBackupTimes(TimeType &run, int block)
{
    GuardedVoid(Module, 2208, [&] {
        if (block == 1) {
            run.Alt1Start = run.Alt1Fini = run.Alt1Elapsed = 0;
        } else if (block == 2) {
            run.Alt2Start = run.Alt2Fini = run.Alt2Elapsed = 0;
        } else {
            // Any other block number raises the error before a field is touched.
            throw ERangeError("backup block " + std::to_string(block));
        }
    });
}

QString RunResultText(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2209, QString(),
                   [&] { return ResultText(competitor, code, CurrentTimeRules()); });
}

QString RunResultText(const CompetitorType &competitor, int code, int precision)
{
    return Guarded(Module, 2228, QString(), [&] {
        TimeRules rules = CurrentTimeRules();
        // Overrides the decimals in a local copy; all other rules stay those of the current half.
        rules.precision = precision;
        return ResultText(competitor, code, rules);
    });
}

QString RunResultText(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    return Guarded(Module, 2230, QString(), [&] { return ResultText(competitor, code, rules); });
}

QString RunResultTextNoPenalty(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2210, QString(), [&] {
        TimeRules rules = CurrentTimeRules();
        // Cleared in a local copy only, so the time is computed as for a race that is not telemark
        // while later calls still see the current rules.
        rules.telemark = false;
        return ResultText(competitor, code, rules);
    });
}

QString XCResultText(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2229, QString(), [&] { return XCResultText(competitor, code, CurrentTimeRules()); });
}

QString XCResultText(const CompetitorType &competitor, int code, const TimeRules &rules)
{
    return Guarded(Module, 2211, QString(), [&]() -> QString {
        const bool sprint = rules.xcRaceType == 4;
        auto timeText = [&](int c) { return TrimBlanks(FormatTimeXC(RunTimeMs(competitor, c, rules), 15, sprint)); };
        if (IsRun(code)) {
            const TimeType &run = competitor.Time[code];
            if (run.Status == StatusDSQ)
                return StatusWord(StatusDSQ);
            // Apart from DSQ, a single run is judged by its times and not by its status. The start
            // must be tested before the finish: a run with neither would otherwise read as DNF
            // instead of DNS.
            if (run.Start == 0)
                return StatusWord(StatusDNS);
            if (run.Finish != 0)
                return timeText(code);
            return StatusWord(StatusDNF);
        }
        if (code != CodeCombined)
            return QString();
        const TimeType &run1 = competitor.Time[1];
        const TimeType &run2 = competitor.Time[2];
        // Run 1 is settled first; run 2 matters only once run 1 has a valid time. The word then
        // tells which run failed, through the separate run 2 statuses here and an appended 1
        // further down.
        if (run1.Status == StatusTime) {
            if (run2.Status == StatusTime)
                return timeText(CodeCombined);
            if (run2.Status == StatusDSQ)
                return StatusWord(StatusDSQ2);
            if (run2.Start == 0)
                return StatusWord(StatusDNS2);
            if (run2.Finish == 0)
                return StatusWord(StatusDNF2);
            // Reached when run 2 has both a start and a finish but a status other than time or
            // DSQ; no word is shown then.
            return QString();
        }
        // Run 1 did not count: its word with the run's number.
        if (run1.Status == StatusDSQ)
            return StatusWord(StatusDSQ) + u'1';
        if (run1.Start == 0)
            return StatusWord(StatusDNS) + u'1';
        if (run1.Finish == 0)
            return StatusWord(StatusDNF) + u'1';
        return QString();
    });
}

QString RunResultTextWithRank(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2212, QString(), [&] {
        const QString text = RunResultText(competitor, code);
        return WithRank(text, ShownRank(competitor, code));
    });
}

QString RunResultTextMarked(const CompetitorType &competitor, int run)
{
    return Guarded(Module, 2213, QString(), [&] {
        const QString &newest = competitor.Time[run].Audit[1];
        // The newest audit line decides, and the whole line is searched, case-sensitively. A run
        // without an audit line gets no star. The run number indexes Time directly, so it must be
        // 1 or 2.
        const bool byHand = !TrimBlanks(newest).isEmpty() &&
                            !newest.contains(QLatin1String("Import")) &&
                            !newest.contains(QLatin1String("Electronic"));
        const QString text = RunResultTextWithRank(competitor, run);
        return byHand ? QStringLiteral("* ") + text : text;
    });
}

QString RunResultTextIfStarted(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2214, QString(), [&] {
        // For the combined result of a two-run race this also hides a competitor disqualified in
        // either run, because GetRunStatus gives StatusDNS there.
        if (GetRunStatus(competitor, code) == StatusDNS)
            return QString();
        return RunResultTextWithRank(competitor, code);
    });
}

// The status is not consulted, unlike in RunResultText, so no status word ever appears here.
QString RunTimeText(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2215, QString(),
                   [&] { return FormatTimeMsThousandths(RunTimeMs(competitor, code), 9); });
}

QString RunTimeTextWithRank(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2216, QString(), [&] {
        const QString text = RunTimeText(competitor, code);
        return WithRank(text, ShownRank(competitor, code));
    });
}

QString ShortResultText(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2217, QString(), [&]() -> QString {
        if (code < 1)
            return QString();
        QString text;
        const qint32 status = GetRunStatus(competitor, code);
        switch (status) {
        case StatusDNS:
            // A combined StatusDNS may stem from any failed run, so the word would mislead and the
            // column stays blank.
            text = code == CodeCombined ? QString() : StatusWord(status);
            break;
        case StatusTime: {
            const TimeRules rules = CurrentTimeRules();
            text = TrimBlanks(FormatTimeMs(RunTimeMs(competitor, code, rules), 8, rules.precision));
            break;
        }
        // The combined result of a one-run race can arrive here too; it is no run, so it shows
        // plain "DQ" without a gate.
        case StatusDSQ:
            // The short form of a disqualification, with its gate when there is one.
            if (IsRun(code) && competitor.Time[code].GateNumber != 0)
                text = QStringLiteral("DQg") + QString::number(competitor.Time[code].GateNumber);
            else
                text = QStringLiteral("DQ");
            break;
        case StatusDNQ:
            // Shown for the second run only; elsewhere the text is empty.
            text = code == CodeRun2 ? StatusWord(status) : QString();
            break;
        default:
            text = StatusWord(status);
            break;
        }
        // Pads every text that got this far, so "DQg12" gets two blanks in front; only a code
        // below 1 returns before the padding.
        return PadLeft(text, 7);
    });
}

QString ResultSecondsText(const CompetitorType &competitor, int code)
{
    return Guarded(Module, 2218, QString(), [&]() -> QString {
        if (code < 1)
            return QString();
        if (code == CodeCombined) {
            if (competitor.Time[1].Status != StatusTime || competitor.Time[2].Status != StatusTime)
                return QString();
            // The runs are added in 64 bits, the first operand being widened before the sum. 58120
            // and 60450 ms make 118570, shown as "118.57".
            return SecondsText(static_cast<qint64>(RunTimeMs(competitor, 1)) +
                               RunTimeMs(competitor, 2));
        }
        const qint32 status = GetRunStatus(competitor, code);
        // Codes above CodeCombined must pass without the status test, since GetRunStatus answers
        // StatusDNS for them unless both runs have valid times.
        if (code > CodeCombined || status == StatusTime)
            return SecondsText(RunTimeMs(competitor, code));
        switch (status) {
        case StatusDSQ:
        case StatusDNQ:
        case StatusNPS:
            return StatusWord(status);
        default:
            // These words come padded to 8 by StatusText, while the three above are returned
            // without padding.
            return RunResultText(competitor, code);
        }
    });
}

QString RunResultTextWithGate(const CompetitorType &competitor, int run)
{
    return Guarded(Module, 2219, QString(), [&] {
        const QString text = RunResultTextNoPenalty(competitor, run);
        if (competitor.Time[run].Status == StatusDSQ)
            return text + QStringLiteral("   ") + GateOrRuleShort(competitor.Time[run]);
        return text;
    });
}

QString GateOrRuleText(const TimeType &run)
{
    return Guarded(Module, 2220, QString(), [&] {
        // A gate number wins over a rule; with neither, the text names gate 0.
        if (run.GateNumber == 0 && !run.DSQRule.isEmpty())
            return QStringLiteral("Rule ") + run.DSQRule;
        return QStringLiteral("Gate ") + IntToTextWidth(run.GateNumber, 4);
    });
}

QString GateOrRuleShort(const TimeType &run)
{
    return Guarded(Module, 2221, QString(), [&] {
        if (run.GateNumber == 0 && !run.DSQRule.isEmpty())
            return QStringLiteral("RL ") + run.DSQRule;
        // One blank narrower than the long form, which is one reason AddAuditLine compares gate
        // texts without counting blanks.
        return QStringLiteral("GATE") + IntToTextWidth(run.GateNumber, 3);
    });
}

void AddAuditLine(TimeType &run, const QString &result, const QString &reason)
{
    GuardedVoid(Module, 2222, [&] {
        const QString why = TrimBlanks(reason);
        // An entry without a reason is not recorded at all.
        if (why.isEmpty())
            return;
        const QString &newest = run.Audit[1];
        // Typing a DSQ and then its gate on the competitors tab makes two entries in a row;
        // the second only completes the first.
        // The gate's width varies with how the result was laid out ("GATE  0", "GATE    0"), so
        // the blanks are not counted.
        const bool completesNewest = why.contains(TimeEntryCompetitorsTabReason) &&
                                     newest.contains(TimeEntryCompetitorsTabReason) &&
                                     newest.simplified().contains(DsqAtGateZero.simplified() + QLatin1Char(','));
        if (!completesNewest) {
            for (int i = MaxAuditLines; i >= 2; --i)
                run.Audit[i] = run.Audit[i - 1];
        }
        // The result must hold no comma, or the readers would take its tail for the reason; the
        // reason comes last and may hold some.
        run.Audit[1] = AuditDateTimeText() + QStringLiteral(", ") + result +
                       QStringLiteral(", ") + why;
    });
}

int AuditLineCount(const TimeType &run)
{
    return Guarded(Module, 2223, 0, [&] {
        int count = 0;
        for (const QString &line : run.Audit)
            if (!TrimBlanks(line).isEmpty())
                ++count;
        return count;
    });
}

QString AuditLineDate(const TimeType &run, int n)
{
    return Guarded(Module, 2224, QString(),
                   [&] { return TrimBlanks(AuditField(run.Audit[n], 1)); });
}

QString AuditLineTime(const TimeType &run, int n)
{
    return Guarded(Module, 2225, QString(),
                   [&] { return TrimBlanks(AuditField(run.Audit[n], 2)); });
}

QString AuditLineResult(const TimeType &run, int n)
{
    return Guarded(Module, 2226, QString(), [&] {
        QString text = TrimBlanks(AuditField(run.Audit[n], 3));
        // One pass only halves a run of blanks, four becoming two, so it repeats until single
        // blanks are left: "DSQ   GATE    0" ends as "DSQ GATE 0".
        while (text.contains(QLatin1String("  ")))
            text.replace(QLatin1String("  "), QLatin1String(" "));
        return text;
    });
}

QString AuditLineReason(const TimeType &run, int n)
{
    return Guarded(Module, 2227, QString(), [&] {
        const QString &line = run.Audit[n];
        int from = 0;
        for (int k = 1; k <= 3; ++k) {
            const int comma = line.indexOf(QLatin1Char(','), from);
            if (comma < 0)
                return QString();
            from = comma + 1;
        }
        // Takes everything behind the third comma, up to 999 characters, so commas within the
        // reason survive. The text is not trimmed: "a,b, c, d, e" gives " d, e" with its leading
        // blank.
        return line.mid(from, 999);
    });
}

} // namespace pistora
