/*
 * Holds the inputs of the EET record picked by EETnum, shows its calculation as table rows and
 * writes the calculated times to the missed competitors. Bibs go into the record itself, while
 * hand times go straight into the competitors' own backup times in the race data. Showing and
 * applying both run CalcEET first and then read its result from the shared EETCalculation, so
 * neither relies on an earlier call. The selectors are stored as zero-based choices without a
 * range check, so the methods that index by them test them first.
 */
#include "timing/rules/EETScreen.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/model/StatusWords.h"
#include "core/results/EETCompute.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <limits>

namespace pistora {

namespace {

const char *const Module = "EETForm";

const QString &BibOfRow(const EETDataType &record, EETRowKind kind, int index)
{
    // A reference is returned, so an index out of range needs an empty string that outlives the
    // call.
    static const QString none;
    if (kind == EETRowKind::Good)
        return index >= 1 && index <= EETReferenceCount ? record.GoodComp[index] : none;
    return index >= 1 && index <= EETMissedCount ? record.EETComp[index] : none;
}

// Points at the three values of one backup inside a run record. It owns nothing and is valid only
// as long as that TimeType lives.
struct BackupBlock {
    qint64 *start, *finish, *elapsed;
};

// Source 1 picks the Alt2 values and any other number Alt1, so callers that must refuse an unknown
// source have to check it themselves.
BackupBlock BlockOf(TimeType &run, int source)
{
    if (source == 1)
        return {&run.Alt2Start, &run.Alt2Fini, &run.Alt2Elapsed};
    return {&run.Alt1Start, &run.Alt1Fini, &run.Alt1Elapsed};
}

// The row of the table for a kind and index.
int RowOf(EETRowKind kind, int index)
{
    // Missed indexes count from 1, so missed competitor 1 lands exactly on EETFirstMissedRow and
    // number 2 on the row below.
    return kind == EETRowKind::Good ? index : EETFirstMissedRow - 1 + index;
}

} // namespace

EETDataType &EETScreen::Record() const
{
    // An EETnum out of range falls back to record 1, so the array is never indexed outside its
    // records.
    const int n = EETnum >= 1 && EETnum <= MaxEETRecords ? EETnum : 1;
    return CurrentHalf().NonComp.EETData[n];
}

// The run is stored zero-based: 0 means run 1. Readers add 1 before indexing a competitor's Time
// array.
void EETScreen::SetRun(int index) { Record().EETrun = index; }
void EETScreen::SetNumEETs(int index) { Record().NumEETs = index; }
void EETScreen::SetEETType(int index) { Record().EETType = index; }
void EETScreen::SetSource(int index) { Record().SourceNum = index; }
void EETScreen::SetInputData(int index) { Record().InputData = index; }

// Finds the competitor named in a row. False for a blank bib or one not in the current half;
// position is only meaningful when this returns true.
bool EETScreen::rowCompetitor(EETRowKind kind, int index, int &position) const
{
    position = 0;
    const QString bib = TrimBlanks(BibOfRow(Record(), kind, index));
    return !bib.isEmpty() && FindCompetitorByBib(CurrentHalf(), bib, position, Forms);
}

bool EETScreen::StoreEETBib(EETRowKind kind, int index, const QString &text)
{
    return Guarded(Module, 101, false, [&] {
        const QString bib = TrimBlanks(text);
        int position = 0;
        // A blank entry skips the lookup and is stored, which is how a row is emptied. An unknown
        // bib is reported and the old one stays.
        if (!bib.isEmpty() && !FindCompetitorByBib(CurrentHalf(), bib, position, Forms)) {
            ThePrompts().error(bib + QStringLiteral("\r\r") + QStringLiteral("Bib Not Found"));
            return false;
        }
        EETDataType &record = Record();
        if (kind == EETRowKind::Good && index >= 1 && index <= EETReferenceCount)
            record.GoodComp[index] = bib;
        else if (kind == EETRowKind::Missed && index >= 1 && index <= EETMissedCount)
            record.EETComp[index] = bib;
        else
            return false;
        return true;
    });
}

// Writes a typed time into the backup block of the row's competitor. The row needs a known bib
// first, because the time is kept with the competitor and not in the EET record.
bool EETScreen::StoreEETTime(EETRowKind kind, EETTimeField what, const QString &text, int index)
{
    return Guarded(Module, 102, false, [&] {
        int position = 0;
        if (!rowCompetitor(kind, index, position))
            return false;
        const EETDataType &record = Record();
        if (record.EETrun < 0 || record.EETrun > 1)
            return false;
        QString entry = TrimBlanks(text);
        // Stays 0 for an emptied field, and 0 is what a missing backup time is stored as.
        qint64 value = 0;
        // A typing slip must not erase a hand time: only an emptied field clears it.
        if (!entry.isEmpty() && !ParseTimeEntryMicro(entry, value))
            return false;
        CompetitorType &c = CurrentHalf().Comp[position];
        // The block points into the live race data, so assigning through target below changes the
        // competitor directly.
        const BackupBlock block = BlockOf(c.Time[record.EETrun + 1], record.SourceNum);
        qint64 *target = what == EETTimeField::Start ? block.start : what == EETTimeField::Finish ? block.finish : block.elapsed;
        // Retyping the same time succeeds without marking the competitor as changed.
        if (*target != value) {
            *target = value;
            MarkCompetitorChanged(c);
        }
        return true;
    });
}

bool EETScreen::MissedRowShown(int k) const
{
    // Row 2 is in use for every setting: NumEETs 0 shows row 2 alone, 1 shows rows 1 and 2, and 2
    // shows all three.
    const int n = Record().NumEETs;
    if (k == 2)
        return true;
    if (k == 1)
        return n == 1 || n == 2;
    return k == 3 && n == 2;
}

bool EETScreen::MissedBibsEntered() const
{
    const EETDataType &record = Record();
    // Only the rows in use count: with NumEETs 0 a bib in row 2 is enough, whatever rows 1 and 3
    // hold.
    for (int k = 1; k <= EETMissedCount; ++k)
        if (MissedRowShown(k) && TrimBlanks(record.EETComp[k]).isEmpty())
            return false;
    return true;
}

EETView EETScreen::ComputeAndShowEET() const
{
    return Guarded(Module, 103, EETView(), [&] {
        EETView view;
        const EETDataType &record = Record();
        const SexType &half = CurrentHalf();
        // Has to come before anything is read from calc, which refers to the shared result and not
        // to a copy.
        CalcEET(EETnum, Forms);
        const CalcEETType &calc = EETCalculation;
        view.Run = record.EETrun, view.NumEETs = record.NumEETs, view.EETType = record.EETType;
        view.Source = record.SourceNum, view.InputData = record.InputData;
        const int T = record.EETType, I = record.InputData;
        // Guards the array index and the choice of block. When it is false the rows still show
        // their bibs, but no times.
        const bool blocksKnown = record.EETrun >= 0 && record.EETrun <= 1 && record.SourceNum >= 0 && record.SourceNum <= 1;
        const int run = record.EETrun + 1;
        const int precision = TimePrecisionOf(half.NonComp.Header);
        const bool startColumn = T == 1 || (T == 0 && I == 0);
        const bool finishColumn = T == 2 || (T == 0 && I == 0);
        const bool filled = MissedBibsEntered();

        // Fills the texts of a row first and then decides separately which cells are visible, so a
        // text may be set in a hidden cell.
        auto fillRow = [&](EETRowKind kind, int index) {
            EETRowView &row = view.Rows[RowOf(kind, index)];
            row.Bib = TrimBlanks(BibOfRow(record, kind, index));
            row.Arrow = EETArrowNone;
            int position = 0;
            if (blocksKnown && rowCompetitor(kind, index, position)) {
                const CompetitorType &c = half.Comp[position];
                // A copy, because BlockOf needs a run it may modify and the half is read-only
                // here.
                TimeType run1 = c.Time[run];
                const BackupBlock b = BlockOf(run1, record.SourceNum);
                row.StartNumber = c.StartNumber;
                if (T == 0 || T == 1)
                    row.StartTOD = TrimBlanks(FormatTime64TenThousandths(13, *b.start));
                if (T == 0 || T == 2)
                    row.FinishTOD = TrimBlanks(FormatTime64TenThousandths(13, *b.finish));
                // Both branches turn microseconds into milliseconds. A typed elapsed time keeps
                // its milliseconds, while a difference of two times of day is cut to hundredths:
                // 12,345,678 / 10000 * 10 gives 12,340 ms.
                if (I == 1)
                    row.Elapsed = TrimBlanks(FormatTimeMs(*b.elapsed / 1000, 13, precision));
                else if (*b.start != 0 && *b.finish != 0)
                    row.Elapsed = TrimBlanks(FormatTimeMs((*b.finish - *b.start) / 10000 * 10, 13, precision));
                if (kind == EETRowKind::Good) {
                    const TimeType &e = c.Time[run];
                    row.Electronic = T == 0 ? TrimBlanks(RunResultText(c, run))
                                            : TrimBlanks(FormatTime64TenThousandths(13, T == 1 ? e.Start : e.Finish));
                    // An empty text means there is no difference for this reference competitor, so
                    // its sign is not read either.
                    if (!calc.GoodDiffString[index].isEmpty()) {
                        row.Difference = TrimBlanks(calc.GoodDiffString[index]);
                        row.DifferenceNegative = calc.GoodDiff[index] < 0;
                    }
                }
            }
            const bool bibFilled = !row.Bib.isEmpty();
            if (kind == EETRowKind::Good) {
                // Reference rows stay hidden until each missed row in use has a bib.
                row.BibShown = filled;
                row.StartTODShown = startColumn && filled && bibFilled;
                row.FinishTODShown = finishColumn && filled && bibFilled;
                row.ElapsedShown = T == 0 && filled && bibFilled;
                row.ElectronicShown = filled && bibFilled;
            } else {
                const bool shown = MissedRowShown(index);
                row.BibShown = shown;
                row.EETShown = shown;
                row.StartTODShown = shown && startColumn && bibFilled;
                row.FinishTODShown = shown && finishColumn && bibFilled;
                row.ElapsedShown = shown && T == 0 && bibFilled;
            }
            row.StartNumberShown = row.BibShown && bibFilled && !row.StartNumber.isEmpty();
        };
        for (int j = 1; j <= EETReferenceCount; ++j)
            fillRow(EETRowKind::Good, j);
        for (int k = 1; k <= EETMissedCount; ++k)
            fillRow(EETRowKind::Missed, k);

        // Without a valid calculation the totals, the missed rows' EETs and the arrows keep their
        // defaults, and ApplyEnabled is not set.
        if (calc.EETvalid) {
            view.ApplyEnabled = true;
            view.TotalText = TrimBlanks(calc.EETtotString);
            view.TotalNegative = calc.EETtot < 0;
            view.AverageText = TrimBlanks(calc.EETaveString);
            view.AverageNegative = calc.EETave < 0;
            for (int k = 1; k <= EETMissedCount; ++k) {
                EETRowView &row = view.Rows[RowOf(EETRowKind::Missed, k)];
                const qint64 eet = calc.EETtime[k];
                // A calculated value of 0 means there is no result for that row.
                if (row.Bib.isEmpty() || eet == 0 || !blocksKnown)
                    continue;
                row.EET = T == 0 ? TrimBlanks(FormatTimeMs(eet, 13, precision))
                                 : TrimBlanks(FormatTime64TenThousandths(13, eet));
                int position = 0;
                if (!rowCompetitor(EETRowKind::Missed, k, position))
                    continue;
                const CompetitorType &c = half.Comp[position];
                // The held value must be in the unit of eet: a run time in milliseconds for type
                // 0, otherwise a time of day. The match is exact, so any later edit of the run
                // turns the arrow back to not applied.
                const qint64 held = T == 0 ? RunTimeMs(c, run) : T == 1 ? GetStartTOD(c, run) : GetFinishTOD(c, run);
                row.Arrow = held == eet ? EETArrowApplied : EETArrowNotApplied;
            }
        }
        view.BasedOnShown = T == 0;
        view.PrecisionShown = T == 1 || T == 2;
        view.ElectronicHead = T == 0 ? QStringLiteral("Electronic Time") : QStringLiteral("Electronic TOD");
        view.StartHeadShown = startColumn;
        view.FinishHeadShown = finishColumn;
        view.ElapsedHeadShown = T == 0;
        // Tests all three missed bibs, hidden rows included, unlike MissedBibsEntered.
        view.MessagesShown = TrimBlanks(record.EETComp[1]).isEmpty() && TrimBlanks(record.EETComp[2]).isEmpty() &&
                             TrimBlanks(record.EETComp[3]).isEmpty();
        view.ElapsedEditable = I == 1;
        view.ApplyCaption = record.NumEETs > 0 ? QStringLiteral("&Apply EETs to Competitors")
                                               : QStringLiteral("&Apply EET to Competitor(s)");
        return view;
    });
}

bool EETScreen::ApplyButtonClick()
{
    return Guarded(Module, 104, false, [&] {
        CalcEET(EETnum, Forms);
        // A copy, so the values applied stay the ones calculated here throughout the loop and its
        // questions.
        const CalcEETType calc = EETCalculation;
        const EETDataType &record = Record();
        // Nothing is written without a valid result. Past this point the method returns true even
        // when every row was skipped.
        if (!calc.EETvalid || record.EETrun < 0 || record.EETrun > 1)
            return false;
        const int r = record.EETrun + 1;
        const int T = record.EETType;
        const QString number = QString::number(EETnum);
        for (int k = 1; k <= EETMissedCount; ++k) {
            // A row hidden by a smaller number of EETs keeps its bib but gets no time.
            int position = 0;
            if (!MissedRowShown(k) || calc.EETtime[k] == 0 || !rowCompetitor(EETRowKind::Missed, k, position))
                continue;
            CompetitorType &c = CurrentHalf().Comp[position];
            TimeType &run = c.Time[r];
            const qint64 eet = calc.EETtime[k];
            // The run time is stored as a 32-bit number of milliseconds, so a value that is not
            // positive or would overflow the cast below is passed over.
            if (T == 0 && (eet <= 0 || eet > std::numeric_limits<qint32>::max()))
                continue;
            if (run.Status == StatusDSQ || run.Status == StatusDNQ) {
                const QString question = QStringLiteral("Bib ") + c.Bib + QStringLiteral(" is ") + StatusWord(run.Status) +
                                         QStringLiteral(" in run ") + QString::number(r) +
                                         QStringLiteral(".\r\rApply the EET and replace that status?");
                // Answering no skips this competitor only; the loop goes on with the next.
                if (!ThePrompts().confirmYesNo(question))
                    continue;
            }
            // Taken before the setters, which change run through c, so that the result can be
            // compared with what was there.
            const TimeType before = run;
            QString reason;
            if (T == 0) {
                SetRunTimeMs(c, r, qint32(eet));
                SetRunStatus(c, r, StatusTime);
                reason = QStringLiteral("EET Time (EET ") + number + QLatin1Char(')');
            } else {
                if (T == 1) {
                    SetStartTOD(c, r, eet, 0, 0);
                    reason = QStringLiteral("EET Start TOD (EET ") + number + QLatin1Char(')');
                } else {
                    SetFinishTOD(c, r, eet, 0);
                    reason = QStringLiteral("EET Finish TOD (EET ") + number + QLatin1Char(')');
                }
                // A time of day completes the run only if the other one is there. With a start and
                // no finish the run becomes a DNF; with a finish and no start its status is left
                // alone.
                if (run.Start != 0 && run.Finish != 0)
                    SetRunStatus(c, r, StatusTime);
                else if (run.Start != 0)
                    SetRunStatus(c, r, StatusDNF);
            }
            run.FromEET = true;
            // The old FromEET flag is put back in the copy, so that setting the flag does not by
            // itself count as a change.
            TimeType compared = run;
            compared.FromEET = before.FromEET;
            // Applying again writes the same values: the audit trail only hears of a change.
            if (compared == before)
                continue;
            // Comes after the time and the status are set, so the audit text carries the new
            // result.
            AddAuditLine(run, RunResultTextWithGate(c, r), reason);
            MarkCompetitorChanged(c);
        }
        return true;
    });
}

QString EETEntryHelpText()
{
    // StoreEETTime reads typed times through ParseTimeEntryMicro, so the formats promised here
    // have to stay in step with what that accepts.
    return QStringLiteral(
        "Time of day information may be entered to the microsecond\rbased on a 24 hour clock using the format "
        "hh:mm:ss.xxxxxx\ror a subset of that.\rExamples:    15:23:41.7729   or   8:12:9.77\r\rThis is difficult for "
        "data entry so the software will fill\rin the colons if missing, giving a valid format of\rhhmmss.xxxx or a "
        "subset\rExamples:    152341.7729   is equivalent to 15:23:41.7729\r                        81209.77    is "
        "equivalent to 8:12:09.77\r\rIf the point (.) is omitted it is assumed to be a time of\rday to 1/100 of a second "
        "(such as off a simple stopwatch)\rin the format hhmmsshh or a subset\rExamples:   15234177  is equivalent to "
        "15:23:41.77\r                   8120977   is equivalent to 8:12:09.77");
}

} // namespace pistora
