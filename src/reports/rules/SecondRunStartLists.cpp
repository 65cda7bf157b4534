/*
 * Prepares and prints the second-run start list in a full-width and a condensed text form. Both
 * ask the user's questions, reorder the range in place when told to, then walk the positions and
 * write the rows that ListedOnSecondRun lets through. The reordering reverses the top group of run
 * 1, applies the qualifier cut and, when asked, arranges the run-1 non-finishers. The cut stores
 * run-2 statuses in the current half and the listing reads them back, so it has to run before the
 * rows are written.
 */
#include "reports/rules/StartLists.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/AuditReasons.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/order/StartOrder.h"
#include "core/results/Lookup.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/CondensedColumns.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/TextStartListParts.h"

#include <algorithm>
#include <optional>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

constexpr int FooterKind = 5;
constexpr int SecondRunWidth = 81;

// Both the timed status and a time above zero are needed, so a row marked as timed but still
// without a time neither shifts the cut-off nor gets cut.
bool RunOneFinisher(const CompetitorType &c)
{
    return GetRunStatus(c, 1) == StatusTime && RunTimeMs(c, 1) > 0;
}

void WriteSecondRunHeadings(const ReportContext &context, TReportWriter &report, bool national, bool withClub)
{
    report.AddBlankLines(1);
    report.AddLine(Language(context, QStringLiteral(" ST  BIB  COMPETITOR-----------------------------------    TIME     TIME    TOTAL")));
    QString line;
    if (national)
        line = withClub ? QStringLiteral(" NO   NO  SURNAME+NAME                CLS  NAT/CLUB /YR  1st RUN  2nd RUN    TIME")
                        : QStringLiteral(" NO   NO  SURNAME+NAME                      CLS  NAT/YR  1st RUN  2nd RUN    TIME");
    else
        line = withClub ? QStringLiteral(" NO   NO  SURNAME+NAME                         NAT/CLUB  1st RUN  2nd RUN    TIME")
                        : QStringLiteral(" NO   NO  SURNAME+NAME                              NAT  1st RUN  2nd RUN    TIME");
    report.AddLine(Language(context, line));
    report.AddBlankLines(1);
}

const QString WritingPlaces = QStringLiteral("   ______  ______");

} // namespace

bool DNQByQualifierCut(const CompetitorType &c)
{
    return Guarded(Module, 1701, false, [&] {
        // The status alone is not enough: a DNQ given for another reason must not be taken back
        // when the cut is lifted.
        return GetRunStatus(c, 2) == StatusDNQ &&
               TrimBlanks(AuditLineReason(c.Time[2], 1)) == QualifierCutReason;
    });
}

int MarkNotQualifiedForRun2(int first, int last)
{
    int changed = 0;
    GuardedVoid(Module, 1702, [&] {
        SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        first = std::max(first, 1);
        last = std::min(last, half.NumberComps);
        // The cut-off is the q-th best run-1 time of the range, read from the times themselves:
        // after the top group is reversed, position q may hold a faster competitor.
        const int q = IsFISLevel(h.RaceLevel) && h.NumRuns == 2 ? h.NumQual2ndRun : 0;
        // A cut-off of 0 means no cut, and the second loop then only takes back earlier marks.
        // With q = 2 and times 60000, 61000, 61000 and 62500 the cut-off is 61000: the tied third
        // stays in and only 62500 is cut.
        qint32 cutOff = 0;
        if (q > 0) {
            QList<qint32> times;
            for (int i = first; i <= last; ++i)
                if (RunOneFinisher(half.Comp[i]))
                    times << RunTimeMs(half.Comp[i], 1);
            std::sort(times.begin(), times.end());
            if (times.size() > q)
                cutOff = times[q - 1];
        }
        for (int i = first; i <= last; ++i) {
            CompetitorType &c = half.Comp[i];
            const bool cut = cutOff > 0 && RunOneFinisher(c) && RunTimeMs(c, 1) > cutOff;
            const qint32 status = GetRunStatus(c, 2);
            qint32 now = status;
            QString reason;
            // StatusDNS is how a run 2 with nothing entered yet reads, so a competitor who already
            // has a run-2 time or another status is left alone.
            if (cut && status == StatusDNS) {
                now = StatusDNQ;
                reason = QualifierCutReason;
            } else if (!cut && DNQByQualifierCut(c)) {
                now = StatusDNS;
                reason = QualifierCutLiftedReason;
            }
            // Skipping unchanged rows keeps a repeated call from adding further audit lines.
            if (now == status)
                continue;
            // The status goes in first because the audit text is made from the competitor's run 2
            // as it then stands. The reason stored with it is what DNQByQualifierCut looks for
            // later.
            SetRunStatus(c, 2, now);
            AddAuditLine(c.Time[2], RunResultTextWithGate(c, 2), reason);
            MarkCompetitorChanged(c);
            ++changed;
        }
    });
    return changed;
}

bool ListedOnSecondRun(const CompetitorType &c, bool includeDnfDq, bool includeDNS)
{
    return Guarded(Module, 1703, false, [&] {
        // The run-2 DNQ is tested before run 1, since a cut competitor still has a run-1 time and
        // would otherwise be listed.
        if (GetRunStatus(c, 2) == StatusDNQ)
            return false;
        switch (GetRunStatus(c, 1)) {
        case StatusTime:
            return true;
        case StatusDNF:
        case StatusDSQ:
            return includeDnfDq;
        case StatusDNS:
            return includeDNS;
        default:
            return false;
        }
    });
}

// The cut can follow the reversal because it depends on times and not on positions. includeDNS
// changes the order only together with includeDnfDq.
int SecondRunOrder(int start, int fini, bool includeDnfDq, bool includeDNS)
{
    int group = 0;
    GuardedVoid(Module, 1704, [&] {
        BibboOrder(start, fini, CurrentHeader().NumToReverse, group);
        MarkNotQualifiedForRun2(start, fini);
        if (includeDnfDq)
            ArrangeRunOneNonFinishers(start, fini, true, true, includeDNS);
    });
    return group;
}

bool AskSullivanOrder()
{
    return Guarded(Module, 1705, false, [&] {
        return CurrentHeader().USCSAEvent &&
               ThePrompts().confirmYesNo(
                   QStringLiteral("Use the USCSA \"Sullivan Seeding System\" instead of the usual sorting method?"),
                   PromptButton::No);
    });
}

bool SecondRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                        bool includeDnfDq, bool includeDNS)
{
    bool result = true;
    GuardedVoid(Module, 1706, [&] {
        const HeaderDataType &h = CurrentHeader();
        report.Clear();
        // The club question comes before the sorting, so cancelling it leaves the order and the
        // run-2 statuses as they were.
        const ClubChoice club = AskClubColumn(context, start, fini);
        if (club == ClubChoice::Cancelled) {
            result = false;
            return;
        }
        const bool withClub = club == ClubChoice::With;
        int group = 0;
        bool sullivan = false;
        if (sortFirst) {
            group = SecondRunOrder(start, fini, includeDnfDq, includeDNS);
            sullivan = AskSullivanOrder();
            if (sullivan)
                SullivanSeedingOrder(start, fini);
        }
        const bool national = !IsFISLevel(h.RaceLevel);
        WriteRaceHeader(context, Language(context, QStringLiteral("START LIST - 2nd RUN")), report);
        report.AddBlankLines(1);
        report.AddLine(RepeatChar(QLatin1Char('-'), SecondRunWidth));
        WriteSecondRunHeadings(context, report, national, withClub);

        // For a reversed group of 20 under the default setting, the page counter starts at the
        // page limit less 20, which leaves room for those 20 rows; a group of 15 gets the ordinary
        // start.
        TReportPaginator pages(report, {.Limit = StartListPageLimit, .FooterCode = FooterKind});
        SetStartListPageHooks(context, pages,
                              [&](TReportWriter &writer) { WriteSecondRunHeadings(context, writer, national, withClub); });
        // A reversed group larger than the usual 15 is kept whole on page 1.
        pages.Begin(h.NumToReverse == DefaultBibboGroup && group > DefaultBibboGroup ? StartListPageLimit - group
                                                                                      : StartListFirstPageCounter);
        // Unset until a total has been printed, so that even a team with an empty name differs
        // from it.
        std::optional<QString> lastTeamShown;
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = CurrentHalf().Comp[i];
            if (!ListedOnSecondRun(c, includeDnfDq, includeDNS))
                continue;
            pages.NextRow();
            const bool finished = GetRunStatus(c, 1) == StatusTime;
            // The start number is the list position itself, so a skipped competitor leaves a gap
            // in the printed numbers.
            QString line = PadLeft(QString::number(i), 3) + PadLeft(c.Bib, 5) + QStringLiteral("  ");
            if (national) {
                // The name gives up what the club takes: 27 + 1 + 3 + 5 + 1 + 5 with the club and
                // 33 + 1 + 3 + 5 without it both make 42 columns, which keeps the times aligned.
                line += PadRight(c.Name, withClub ? 27 : 33) + QLatin1Char(' ') + PadRight(ClassWithSex(c), 3) + PadLeft(c.Team, 5);
                if (withClub)
                    line += QLatin1Char('/') + PadRight(c.ClubQuota, 5);
                line += SlashYearOfBirth(c);
                const qint32 ms = finished ? RunTimeMs(c, 1) : 0;
                line += ms > 0 ? FormatTimeMs(ms, 9, context.TimePrecision) : Blanks(9);
                // The total is printed once when the marked team changes. Both branches fill 17
                // columns: 3 + 6 + 1 + 7 with the total, 3 + 6 + 2 + 6 with two writing places.
                if (sullivan && c.SullivanMark == 1 && lastTeamShown != c.Team) {
                    lastTeamShown = c.Team;
                    line += QStringLiteral("   ______ ") + FormatTimeMs(c.SullivanTotal, 7, context.TimePrecision);
                } else {
                    line += WritingPlaces;
                }
            } else {
                line += PadRight(c.Name, withClub ? 35 : 40) + PadLeft(c.Team, 5);
                line += withClub ? QLatin1Char('/') + PadRight(c.ClubQuota, 5) : Blanks(1);
                line += QLatin1Char(' ') + FormatTimeApostrophe(finished ? RunTimeMs(c, 1) : 0) + WritingPlaces;
            }
            report.AddLine(line);
        }
        pages.Finish();
    });
    return result;
}

bool SecondRunStartListCondensed(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                                 bool includeDnfDq, bool includeDNS)
{
    bool result = true;
    GuardedVoid(Module, 1707, [&] {
        // Cancelling returns before the sorting and before the writer is cleared, so both keep
        // their contents.
        if (!TheReportOptionWindows().ShowCondensedOptions(true)) {
            result = false;
            return;
        }
        if (sortFirst)
            SecondRunOrder(start, fini, includeDnfDq, includeDNS);
        report.Clear();
        const CondensedColumnsType columns = CondensedColumnsFor(CondensedOptions(), start, fini, CondensedNameWidthRun2);
        const SexType &half = CurrentHalf();
        // The pages end at the last run-1 finisher (unless non-finishers are listed) and before a
        // closing block of non-qualifiers.
        if (!includeDnfDq)
            while (fini >= start && GetRunStatus(half.Comp[fini], 1) != StatusTime)
                --fini;
        // Only a closing block is trimmed; a DNQ further up stays in the range and shows as an
        // empty half. If every row goes, fini ends below start.
        while (fini >= start && GetRunStatus(half.Comp[fini], 2) == StatusDNQ)
            --fini;
        // fini is captured by reference, so the trimmed end counts here. An unlisted position
        // gives an empty half and does not move the next competitor up.
        const auto halfText = [&](int position, bool left) -> QString {
            if (position > fini)
                return QString();
            const CompetitorType &c = half.Comp[position];
            if (!ListedOnSecondRun(c, includeDnfDq, includeDNS))
                return QString();
            // The result takes its room from the name: in a left half a 7-character result leaves
            // the name exactly NameWidth columns, and a 9-character one two fewer.
            const QString r = TrimBlanks(RunResultText(c, 1, context.TimePrecision));
            return PadLeft(QString::number(position), 3) + CondensedStartOfHalf(c, columns) +
                   PadRight(c.Name, columns.NameWidth + (left ? 7 : 8) - int(r.size())) + QLatin1Char(' ') + r +
                   (left ? QStringLiteral(" ") : QString());
        };
        // Position p shares its line with p + CondensedRows, so the left column runs down before
        // the right one.
        WriteCondensedPages(context, report, 2, start, fini,
                            [&](int p) { return JoinCondensedHalves(halfText(p, true), halfText(p + CondensedRows, false)); });
    });
    return result;
}

} // namespace pistora
