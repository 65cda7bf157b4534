// The single-course screen's feeds to the Daktronics board, the overlay, the companion program and
// the Micrograph leader board: what the screen sends through its outputs, and when.

#include "timing/rules/SingleCourseTiming.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/CodiOverlay.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "timing/rules/SingleCourseFeeds.h"
#include "timing/rules/SingleCourseOutputs.h"

namespace pistora {

namespace {

const char *const Module = "SingleCourse";

// Running time for the board: whole seconds, then the tenth with Fast Output or ". ".
QString DakRunningText(qint32 elapsedMs, bool fast)
{
    // Cuts to tenths without rounding: 75 640 ms is 756 tenths, so FormatSeconds gets 75 and fast
    // output appends ".6". Less than a tenth gives blanks of the same width, which keeps the
    // columns behind it in place.
    const qint32 tenths = elapsedMs / 100;
    if (tenths < 1)
        return Blanks(15);
    QString s = FormatSeconds(tenths / 10, 5);
    s += fast ? QStringLiteral(".") + QString::number(tenths % 10) : QStringLiteral(". ");
    return PadRight(s, 15);
}

// Whole seconds from a time of day (ms) to now, across midnight.
qint32 SecondsSince(qint32 fromMs, qint32 nowMs)
{
    return MsOfDayBetween(fromMs, nowMs) / 1000;
}

} // namespace

// ---- the screen's feeds ---------------------------------------------------------------------

QString SingleCourseTiming::DakCompetitorFrame() const
{
    // Builds one fixed-width record, so each branch must fill its columns even when it has nothing
    // to show: 64 for the competitor, 45 for three times, 21 for a split, 21 for two speeds and 14
    // for the difference, 165 in all when each text fits. An empty result means there is no bib to
    // show.
    return Guarded(Module, 3201, QString(), [&] {
        int position = 0;
        if (BibToDak.isEmpty() || !findShown(BibToDak, position))
            return QString();
        const SexType &half = CurrentHalf();
        const CompetitorType &c = half.Comp[position];
        const TimeType &run = c.Time[RunNumber];
        const qint32 now = qint32(TimeOfDayMs());
        const bool fast = Outputs().DakFastOutput();
        const bool dnf = run.Status == StatusDNF;
        QString s = PadRight(BibToDak, 4) + PadRight(DakNameText(c, DakSwapFirstLast), 30) + PadRight(c.Team, 10) +
                    PadRight(c.ClubQuota, 10) + PadRight(c.CompClass, 10);
        const qint32 sinceStart = MsOfDayBetween(run.SystemStart, now);
        // Off course the three time columns hold stored results. On course they hold the running
        // time alone in run 1, and in run 2 the first run, the running time and the running total.
        if (!IsBibOnCourse(BibToDak)) {
            const int third = LeadersResultCode(half.NonComp.Header, 2);
            s += PadRight(RunResultTextIfStarted(c, CodeRun1), 15) + PadRight(RunResultTextIfStarted(c, CodeRun2), 15) +
                 PadRight(RunResultTextIfStarted(c, third), 15);
        } else if (RunNumber == 1) {
            s += DakRunningText(sinceStart, fast) + Blanks(30);
        } else {
            s += PadRight(RunResultTextWithRank(c, CodeRun1), 15) + DakRunningText(sinceStart, fast) +
                 DakRunningText(RunTimeMs(c, CodeRun1) + sinceStart, fast);
        }
        QString split = Blanks(21);
        // Goes from the last split to the first, so the newest one still within its hold is shown.
        // The code is ten times the run plus the split: split 3 of run 2 is 23, and its gap is
        // taken on the combined code 93.
        for (int n = 4; n >= 1; --n) {
            const int code = 10 * RunNumber + n;
            const qint32 splitMs = RunTimeMs(c, code);
            // The difference is the time since the split. With a start 42 000 ms ago and a split
            // of 38 500 ms it is 3 whole seconds, shown while DakIntHoldSeconds is above 3.
            if (splitMs == 0 || (sinceStart - splitMs) / 1000 >= DakIntHoldSeconds)
                continue;
            const QString gap = RunNumber == 1 ? Outputs().DifferenceFromWinnerString(position, CodeRun1, n + 10)
                                               : Outputs().DifferenceFromWinnerString(position, CodeCombined, n + 90);
            split = PadRight(RunResultTextWithRank(c, code), 15) + (dnf ? Blanks(6) : PadLeft(gap, 6));
            break;
        }
        s += split;
        // EndOfSpeed is divided by 1000 to match the millisecond clock, and the remainder keeps it
        // within one day. Just trap 1 expires after the hold; the speed of trap 2 stays for as
        // long as there is one.
        const bool trap1Fresh = SpeedTrapSpeed(run, 1) > 0 &&
                                SecondsSince(qint32((run.EndOfSpeed[1] / 1000) % MsPerDay), now) < DakIntHoldSeconds;
        s += trap1Fresh ? PadLeft(SpeedWithUnitText(run, 1), 10) : Blanks(10);
        s += SpeedTrapSpeed(run, 2) > 0 ? PadLeft(SpeedWithUnitText(run, 2), 11) : Blanks(11);
        if (TrimBlanks(RunResultText(c, RunNumber)).isEmpty() || dnf)
            s += Blanks(14);
        else
            s += PadLeft(DakDiffString, 6) + PadLeft(DakDiffString, 8);
        return s;
    });
}

// First decides whether the board moves on to another bib, then sends the frame of whichever bib
// it follows. The move happens even while the leaders are shown, so the right competitor is there
// when they end.
void SingleCourseTiming::UpdateDakCompetitorFrame()
{
    GuardedVoid(Module, 3202, [&] {
        const qint32 now = qint32(TimeOfDayMs());
        if (!BibToDak.isEmpty() && DakAutoNextBib) {
            // A result is held for its run time plus this, counted from the start: a run of 60 000
            // ms with a hold of 8 s is released after 68 000 ms. A DNF has no run time and is held
            // from DNFSystemTime.
            const qint32 hold = DakHoldSeconds * 1000;
            for (int i = 0; i < FinishedGrid.RowCount(); ++i) {
                int position = 0;
                if ((FinishedGrid.Cell(i, 1) != BibToDak && TrashGrid.Cell(1, 1) != BibToDak) ||
                    !findShown(BibToDak, position))
                    continue;
                const CompetitorType &c = CurrentHalf().Comp[position];
                const TimeType &run = c.Time[RunNumber];
                // Measured from the start (or the DNF) so that midnight ends a hold like any other time.
                const bool served =
                    (run.Status == StatusTime && MsOfDayBetween(run.SystemStart, now) > RunTimeMs(c, RunNumber) + hold) ||
                    (run.Status == StatusDNF && MsOfDayBetween(run.DNFSystemTime, now) > hold);
                if (!served)
                    continue;
                DakDiffString.clear();
                // The follower is the next to have finished, one row up. From row 0, or with the
                // bib in the trash grid, it is the oldest on course in row 7, then the one at the
                // gate unless that bib starts with F; failing these, the bib stays.
                if (i > 0) {
                    BibToDak = FinishedGrid.Cell(i - 1, 1);
                } else if (!SlotBib(7).isEmpty()) {
                    BibToDak = SlotBib(7);
                } else {
                    const QString gateBib = StartGrid.Cell(1, 1);
                    if (!gateBib.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
                        BibToDak = gateBib;
                }
                break;
            }
        }
        if (DakLeaders)
            return;
        const QString frame = DakCompetitorFrame();
        // Run 1 goes out under 3 and run 2 under 4, apart from the 5 and 6 that DakLeadersSeries
        // uses. Nothing is sent for an empty frame.
        if (!frame.isEmpty())
            Outputs().DakSinglePage(RunNumber + 2, frame);
    });
}

void SingleCourseTiming::DakLeadersSeries()
{
    GuardedVoid(Module, 3203, [&] {
        const SexType &half = CurrentHalf();
        if (half.NumberComps == 0)
            return;
        const int code = LeadersResultCode(half.NonComp.Header, RunNumber);
        QStringList lines;
        for (int position : LeaderPositions(half, code))
            lines << DakLeaderLine(half, position, code, DakSwapFirstLast);
        Outputs().DakSeries(DakLeaderPages(lines), RunNumber == 1 ? 5 : 6);
    });
}

// Each call brings the overlay up to date in a fixed order: time to beat at a split, time to beat
// at the finish, end of a split freeze, and last the change to the next competitor. A bib still at
// the gate is skipped because its clock has not started.
void SingleCourseTiming::UpdateCodi()
{
    GuardedVoid(Module, 3204, [&] {
        int position = 0;
        if (BibToCodi.isEmpty() || BibToCodi == StartGrid.Cell(1, 1) || !findShown(BibToCodi, position))
            return;
        SingleCourseOutputs &out = Outputs();
        const SexType &half = CurrentHalf();
        const CompetitorType &c = half.Comp[position];
        const TimeType &run = c.Time[RunNumber];
        const qint32 now = qint32(TimeOfDayMs());
        const CodiSettings settings = out.CodiChoices();
        qint32 elapsed = MsOfDayBetween(run.SystemStart, now);
        if (RunNumber == 2)
            elapsed += RunTimeMs(c, CodeRun1);
        const qint32 lead = settings.ToBeatTime * 1000;
        const bool oldest = BibToCodi == SlotBib(7);
        // Shows the best time just before it is reached: with a best of 95 000 ms and a lead of 5
        // s, while elapsed lies strictly between 90 000 and 95 000. The flag is set by reference,
        // and the callers test it so that the time is sent once and not on each call.
        auto showToBeat = [&](qint32 best, bool &displayed) {
            if (best - lead < elapsed && elapsed < best) {
                out.CodiDisplayTimeToBeat(best);
                displayed = true;
            }
        };
        // Skipped during a split freeze. Both intervals share one flag, so once either has been
        // shown the other waits until the flag is cleared.
        if (CodiIntFreezeTime == 0)
            for (int i : {settings.FreezeInterval, settings.FreezeIntervalB})
                if (i > 0 && oldest && !CodiIntToBeatDisplayed)
                    showToBeat(RunNumber == 1 ? CodiToBeat(half, position, CodeRun1, i + 10)
                                              : CodiToBeat(half, position, CodeCombined, i + 90),
                               CodiIntToBeatDisplayed);
        if (oldest && !CodiToBeatDisplayed)
            showToBeat(RunNumber == 1 ? CodiToBeat(half, position, CodeRun1, CodeRun1)
                                      : CodiToBeat(half, position, CodeCombined, CodeCombined),
                       CodiToBeatDisplayed);
        const qint32 freeze = settings.FreezeTime * 1000;
        // CodiIntFreezeTime is the time of day the freeze began, with 0 for none. The elapsed time
        // went on meanwhile, so the clock resumes from its present value and not from where it
        // stood.
        if (CodiIntFreezeTime != 0 && MsOfDayBetween(CodiIntFreezeTime, now) > freeze) {
            out.CodiClearTimeToBeat();
            out.CodiClearPlace();
            if (elapsed >= 1)
                out.CodiCountFrom(elapsed);
            CodiIntFreezeTime = 0;
        }
        if (ResultTimeMs(c, RunNumber == 1 ? CodeRun1 : CodeCombined) > 0 &&
            MsOfDayBetween(run.SystemStart, now) > RunTimeMs(c, RunNumber) + freeze)
            CodiNextCompetitor();
    });
}

// Clears the flags and the freeze before choosing, so nothing of the previous competitor holds
// back the next one's times to beat. The first filled course slot wins; with the course empty the
// overlay waits for the one at the gate, but not for a forerunner.
void SingleCourseTiming::CodiNextCompetitor()
{
    GuardedVoid(Module, 3205, [&] {
        SingleCourseOutputs &out = Outputs();
        out.CodiReset();
        BibToCodi.clear();
        CodiToBeatDisplayed = false;
        CodiIntToBeatDisplayed = false;
        CodiIntFreezeTime = 0;
        for (int slot : OnCourseSlots)
            if (!SlotBib(slot).isEmpty()) {
                BibToCodi = SlotBib(slot);
                break;
            }
        if (BibToCodi.isEmpty()) {
            // Its clock starts with its start.
            BibToCodi = StartGrid.Cell(1, 1);
            if (IsForerunnerBib(BibToCodi))
                BibToCodi.clear();
            return;
        }
        int position = 0;
        if (!findShown(BibToCodi, position))
            return;
        const CompetitorType &c = CurrentHalf().Comp[position];
        qint32 elapsed = MsOfDayBetween(c.Time[RunNumber].SystemStart, qint32(TimeOfDayMs()));
        if (RunNumber == 2)
            elapsed += RunTimeMs(c, CodeRun1);
        if (elapsed > 0)
            out.CodiCountFrom(elapsed);
    });
}

QString SingleCourseTiming::SkeynaData() const
{
    // Both times are in days, hence the factor of 86 400 000 ms. A negative difference, as after
    // the clock was set back, does not show the DNF.
    const qint64 sinceDNFMs = qRound64((NowDateTime() - DNFTime) * 86400000.0);
    const bool showDNF = DNFTime != 0 && sinceDNFMs >= 0 && sinceDNFMs < 5000;
    // The namespace is needed: inside this method the bare name would find the member and not the
    // free function.
    return pistora::SkeynaData(StartGrid, OnCourseGrid, FinishedGrid, TrashGrid.Cell(1, 1), showDNF);
}

// Each call sends one page of leaders and steps to the next, for the one board type tested below.
void SingleCourseTiming::MicrographLeadersTimerTimer()
{
    GuardedVoid(Module, 3206, [&] {
        SingleCourseOutputs &out = Outputs();
        const int type = out.ScoreboardType();
        if (type != BoardKind::Micrograph2High2Wide)
            return;
        const SexType &half = CurrentHalf();
        const int code = LeadersResultCode(half.NonComp.Header, RunNumber);
        int n = 0;
        for (int p = 1; p <= half.NumberComps; ++p)
            if (GetRunStatus(half.Comp[p], code) == StatusTime)
                ++n;
        if (n == 0)
            return;
        const QVector<int> leaders = LeaderPositions(half, code);
        // Steps on while the pages so far do not cover all n: with 10 results and 4 lines a page
        // the order is 1, 2, 3, 1. Because n is counted anew each time, a list that has shrunk
        // also leads back to page 1.
        MicrographLeadersPage = MicrographLeadersPage * MicrographLeadersPerPage < n ? MicrographLeadersPage + 1 : 1;
        for (int line = 1; line <= MicrographLeadersPerPage; ++line) {
            const int index = (MicrographLeadersPage - 1) * MicrographLeadersPerPage + line;
            QByteArray bytes;
            if (index > n || index > leaders.size()) {
                bytes = MicroGraphSBString(line + 1, QString());
            } else {
                const int p = leaders[index - 1];
                const CompetitorType &c = half.Comp[p];
                bytes = MicroGraphRowString(type, line + 1, RunRank(half, c, p, code), c.Bib, c.Name,
                                            TrimBlanks(RunResultText(c, code)), false);
            }
            out.SendToScoreboard(FromCp1252(bytes));
        }
    });
}

} // namespace pistora
