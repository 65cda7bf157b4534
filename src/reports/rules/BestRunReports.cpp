/*
 * Builds four text reports as lines in a TReportWriter, reading the competitors of the current
 * half. The two best-run reports go through BeginBestRunReport first, which asks for the options,
 * clears the writer and bounds the rows; they then write their headings and leave the page breaks
 * to a paginator. The quota and point reports fill one page directly, so they space it and write
 * its footer themselves. In the reports the row loops have a guard of their own inside the outer
 * one, which keeps the closing lines and the footer outside the loop's guard.
 */
#include "reports/rules/BestRunReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <algorithm>
#include <map>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// The results by best run: a page takes rows up to line 42, page 1 starting at 27.
constexpr int BestPageLimit = 42;
// The lines above the first row are counted against the same limit, so page 1 has room for fewer
// rows than a later page, whose count restarts after its headings.
constexpr int BestFirstPageCounter = 27;
// The quota report's one page ends at line 44.
constexpr int QuotaPageLines = 44;
// The snowboard point report's footer code.
constexpr int PointReportFooterCode = 9;

// The upper bound is applied before the lower one, so low wins if the two ever cross. Clamped(k +
// 1, 1, RaceValueRows) with k on the last row stays on the last row.
int Clamped(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

QString RankInParentheses(int rank)
{
    // Rank 0 stands for no rank and still takes the six columns, so the next column doesn't move.
    // Rank 3 gives " (3)" and two blanks, rank 12 gives " (12)" and one.
    return rank == 0 ? Blanks(6) : PadRight(QStringLiteral(" (") + QString::number(rank) + QStringLiteral(")"), 6);
}

// Used for page 1 and again from StartPage, so each page carries the same captions. The two
// variants have the same length, which lets one row layout serve both.
void ResultsByBestHeadings(const ReportContext &context, TReportWriter &out, const ReportOptionsType &options)
{
    out.AddBlankLines(1);
    out.AddLine(Language(context, QStringLiteral(" ST BIB COMPETITOR------------------------")));
    out.AddLine(Language(context, options.ClubYearOnResults
                                      ? QStringLiteral(" NO  NO SURNAME+NAME           CLS CLUB/YR   RUN 1         RUN 2         BEST")
                                      : QStringLiteral(" NO  NO SURNAME+NAME           CLS  NAT/YR   RUN 1         RUN 2         BEST")));
    out.AddBlankLines(1);
}

// The position is passed beside the competitor because RunRank needs both. It has to be the row's
// place in the list as it stands now, after any sort.
QString ResultsByBestLine(const CompetitorType &c, int position, const ReportOptionsType &options)
{
    QString line = PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 4) + SnowSeedMark(c) + PadRight(c.Name, 23) +
                   PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth);
    // A run takes 14 columns, 8 for the right-aligned result and 6 for the rank or its blanks. The
    // result is trimmed first so that its own padding can't push it out of those 8 columns.
    for (int run = 1; run <= 2; ++run)
        line += PadLeft(RunResultText(c, run).trimmed(), 8) + RankInParentheses(RunRank(c, position, run));
    return line + RunResultTextWithRank(c, CodeBestRun);
}

// Both variants bring the run captions to the same column: 24 blanks and the 6 characters up to
// "1st RUN" make 30, as do 16 blanks and 14 characters. A caption changed in one variant needs the
// blanks changed with it.
void BestOf2Headings(const ReportContext &context, TReportWriter &out, const ReportOptionsType &options, bool fis)
{
    out.AddLine(QStringLiteral(" PL   ") + NumberCaption(options) + QStringLiteral("  COMPETITOR") + RepeatChar(QLatin1Char('-'), 29));
    if (fis)
        out.AddLine(QStringLiteral("       Nr  SURNAME+NAME") + Blanks(24) +
                    Language(context, QStringLiteral("NAT   1st RUN   2nd RUN      BEST")));
    else
        out.AddLine(QStringLiteral("       Nr  SURNAME+NAME") + Blanks(16) +
                    Language(context, options.ClubYearOnResults ? QStringLiteral("CLS CLUB/YY   1st RUN   2nd RUN      BEST")
                                                                : QStringLiteral("CLS  NAT/YY   1st RUN   2nd RUN      BEST")));
    out.AddBlankLines(1);
}

// The rank comes in as text of 3 characters, since only the caller knows whether the row above had
// the same rank. Rank 3, number 6, two blanks and name 28 make 39 columns, where CLS begins in the
// heading; the FIS row adds 8 blanks and puts the team at 47, under NAT.
QString BestOf2Line(const CompetitorType &c, const QString &rank, const ReportOptionsType &options, bool fis)
{
    QString line = rank + PadLeft(CompetitorNumber(c, options), 6) + QStringLiteral("  ") + PadRight(c.Name, 28);
    if (fis)
        line += Blanks(8) + PadRight(c.Team, 3) + QStringLiteral("  ");
    else
        line += PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth);
    // The order of the codes is the order of the captions, and each result takes 10 columns, two
    // of them blank.
    for (int code : {CodeRun1, CodeRun2, CodeBestRun})
        line += QStringLiteral("  ") + PadLeft(RunResultText(c, code).trimmed(), 8);
    return line;
}

// The options asked (false on Cancel, nothing written), the writer cleared, and the rows
// first..last of the list, sorted by the best run when asked.
bool BeginBestRunReport(const ReportChoicesType &choices, TReportWriter &writer, int Start, int Fini, bool SortFirst,
                        int &first, int &last)
{
    // Asked before the writer is cleared, so a Cancel leaves the text of an earlier report in
    // place.
    if (!TheReportOptionWindows().ShowReportOptions(choices))
        return false;
    writer.Clear();
    // Rows are numbered from 1 and the range is cut to the list: 0..200 with 120 competitors
    // becomes 1..120. A start beyond the end gives first > last; the row loops then do nothing and
    // the report consists of its headings and footer.
    first = std::max(Start, 1);
    last = std::min(Fini, int(CurrentHalf().NumberComps));
    // An empty range isn't sorted. The order isn't put back afterwards, so the list stays sorted
    // by the best run once the report is done.
    if (SortFirst && first <= last)
        SortByRunResult(CodeBestRun, first, last, true);
    return true;
}

QString SexUpper(const ReportContext &context)
{
    return Language(context, GenderWordUpper(Race.CurrentSex));
}

} // namespace

// ---- Results by best run ----

bool ResultsByBest(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 5301, false, [&] {
        ReportChoicesType choices;
        choices.WantClub = true;
        int first = 0, last = 0;
        if (!BeginBestRunReport(choices, writer, Start, Fini, SortFirst, first, last))
            return false;
        // Copied after the options window has closed, so headings and rows of one report work from
        // the same choices.
        const ReportOptionsType options = ReportOptions;
        WriteRaceHeader(context, QStringLiteral("RESULTS BY BEST"), writer);
        writer.AddBlankLines(1);
        writer.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        ResultsByBestHeadings(context, writer, options);

        TReportPaginator pages(writer, {.Limit = BestPageLimit, .FooterCode = 0, .CounterAfterHeadings = 1});
        // Tells EndPage whether it is called for a break between pages or for the end of the
        // report. The callback holds it by reference and sees the change made just before Finish.
        bool finishing = false;
        // Page 1 gets one more blank line above its footer, but only when another page follows. A
        // report of a single page ends without it.
        pages.EndPage = [&](TReportPaginator &p) {
            if (p.Page() == 1 && !finishing)
                p.Writer().AddBlankLines(1);
            WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());
        };
        // Later pages carry the short title in place of the full race header, which is why their
        // line count starts so much lower than that of page 1.
        pages.StartPage = [&](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            ResultsByBestHeadings(context, p.Writer(), options);
        };
        pages.Begin(BestFirstPageCounter);
        GuardedVoid(Module, 5302, [&] {
            for (int p = first; p <= last; ++p) {
                // Makes room before the row is written, so a page break falls between two rows and
                // the new headings stand above the row that needed them.
                pages.NextRow();
                writer.AddLine(ResultsByBestLine(CurrentHalf().Comp[p], p, options));
            }
        });
        // Must be set before Finish, or a one-page report would get the extra blank line of a page
        // break.
        finishing = true;
        pages.Finish();
        return true;
    });
}

// ---- Cross qualifying results, best of two ----

bool BXBestOf2Results(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 5303, false, [&] {
        const HeaderDataType &header = CurrentHeader();
        const bool fis = IsFISLevel(header.RaceLevel);
        ReportChoicesType choices;
        choices.WantOfficials = true;
        choices.WantNumber = true;
        // The FIS layout prints the team and has no club column, so the club choice is offered at
        // the other levels only.
        choices.WantClub = !fis;
        int first = 0, last = 0;
        if (!BeginBestRunReport(choices, writer, Start, Fini, SortFirst, first, last))
            return false;
        const ReportOptionsType options = ReportOptions;
        WriteRaceHeader(context,
                        options.OfficialResults ? QStringLiteral("OFFICIAL QUALIFYING RESULTS")
                                                : QStringLiteral("UNOFFICIAL QUALIFYING RESULTS"),
                        writer);
        writer.AddLine(RunConditionsLine(context, header));
        writer.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        writer.AddBlankLines(1);
        BestOf2Headings(context, writer, options, fis);

        // Only the column headings are handed over for later pages.
        ResultsPages pages(context, writer, 0, [&] { BestOf2Headings(context, writer, options, fis); });
        pages.Begin();
        GuardedVoid(Module, 5304, [&] {
            // No rank is -1, so the first row can't be taken for a tie with a row before it.
            int previous = -1;
            for (int p = first; p <= last; ++p) {
                const CompetitorType &c = CurrentHalf().Comp[p];
                const int rank = RunRank(c, p, CodeBestRun);
                // A tied rank is printed once: ranks 1, 2, 2, 4 come out as 1, 2, blank, 4. The
                // test looks only at the row directly above, so equal ranks must be neighbours, as
                // they are after the sort by best run. Rank 0 is blank too.
                const QString rankText = rank == previous || rank == 0 ? Blanks(3) : IntToTextWidth(rank, 3);
                previous = rank;
                pages.Row(BestOf2Line(c, rankText, options, fis));
            }
        });
        pages.Close();
        return true;
    });
}

// ---- Quota report ----

QList<QPair<QString, int>> CountByTeam(int start, int fini)
{
    return Guarded(Module, 5401, QList<QPair<QString, int>>(), [&] {
        const SexType &half = CurrentHalf();
        std::map<QString, int> counts;
        // The map creates a team at zero on first sight and keeps its keys in text order, so the
        // list itself needn't be sorted. SUI, AUT, SUI gives AUT 1 and SUI 2. A competitor without
        // a team is counted under the empty text.
        for (int p = std::max(start, 1); p <= std::min(fini, int(half.NumberComps)); ++p)
            ++counts[half.Comp[p].Team];
        QList<QPair<QString, int>> teams;
        for (const auto &[team, count] : counts)
            teams.append({team, count});
        return teams;
    });
}

void QuotaReport(const ReportContext &context, TReportWriter &writer, int start, int fini)
{
    GuardedVoid(Module, 5402, [&] {
        writer.Clear();
        WriteReportTitle(context, writer);
        writer.AddBlankLines(1);
        writer.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(Language(context, DisciplineTitle(CurrentHeader().RaceType))) +
                                                                  QStringLiteral("  ") + SexUpper(context))),
                                  ReportLineWidth));
        writer.AddLine(CenterText(Language(context, QStringLiteral("QUOTA REPORT")), ReportLineWidth));
        writer.AddBlankLines(2);
        // The page's line count before the first team. It is kept by hand because this report has
        // no paginator, so a line added to or taken from the heading must change it as well.
        int counter = 8;
        GuardedVoid(Module, 5403, [&] {
            for (const auto &[team, count] : CountByTeam(start, fini)) {
                writer.AddLine(Blanks(34) + PadRight(team, 9) + IntToTextWidth(count, 3));
                ++counter;
            }
        });
        // Fills the page so that the footer stands at a fixed depth: 12 teams bring the counter to
        // 20 and 24 blank lines follow. From 36 teams on nothing is added.
        if (counter < QuotaPageLines)
            writer.AddBlankLines(QuotaPageLines - counter);
        writer.AddBlankLines(2);
        WritePageFooter(context, 0, 1, writer);
    });
}

// ---- Snowboard point report ----

PointScaleRowType PointScaleRow(int averageHundredths)
{
    PointScaleRowType row;
    // Rounds up to whole points, still in hundredths: 12301 becomes 12400, while 12300 stays. The
    // 64-bit type keeps the addition from overflowing.
    const qint64 rounded = (qint64(averageHundredths) + 99) / 100 * 100;
    // The search runs from the last row upwards and stops at the first threshold above the
    // average. k counts rows from 1, hence the k - 1 in the indexes.
    for (int k = RaceValueRows; k >= 1; --k) {
        // The comparison is strict: with a rounded average of 12400 a threshold of 124 doesn't
        // match, and the search goes on to the row above.
        if (qint64(RaceValueThresholds[k - 1]) * 100 > rounded) {
            row.Found = true;
            row.Step = RaceValueSteps[k - 1];
            // The row below gives the entry points; the last row has none below it.
            row.EntryPoints = RaceValueThresholds[Clamped(k + 1, 1, RaceValueRows) - 1];
            return row;
        }
    }
    return row;
}

bool SnowboardPointReport(const ReportContext &context, TReportWriter &writer)
{
    return Guarded(Module, 5501, false, [&] {
        // Has to come first, because the size test and the rows below read the BestFiveList it
        // prepares.
        CalcBestFiveRaceValue(Race.CurrentSex);
        if (BestFiveList.size() < 5) {
            ThePrompts().warning(TooFewStartersText);
            return false;
        }
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const QString list = IsFISLevel(header.RaceLevel) ? QStringLiteral("FIS") : header.LGB;
        writer.Clear();
        WriteReportTitle(context, writer);
        writer.DescriptionHold = PenaltyEventDescription(context, header);
        writer.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(writer.DescriptionHold) + QStringLiteral("  ") +
                                                                  SexUpper(context))),
                                  ReportLineWidth));
        writer.AddLine(CenterText(list + Language(context, QStringLiteral(" POINT REPORT")), ReportLineWidth));
        writer.AddBlankLines(1);
        writer.AddLine(Language(context, QStringLiteral(" THE BEST 5 WHO STARTED:")));
        writer.AddBlankLines(1);
        writer.AddLine(QStringLiteral("           BIB    CODE   COMPETITOR                     ") + PadLeft(list, 4));
        writer.AddLine(QStringLiteral("           NR.           SURNAME+NAME                 POINTS"));
        writer.AddBlankLines(1);
        qint64 total = 0;
        GuardedVoid(Module, 5502, [&] {
            // Takes the last five entries of the list from the end backwards; with seven entries
            // these are indexes 6 down to 2.
            for (int k = int(BestFiveList.size()) - 1; k >= int(BestFiveList.size()) - 5; --k) {
                const BestFiveEntry entry = ReadBestFiveLine(BestFiveList[k]);
                // Added before the index is tested, so the total covers five values, as the
                // division by 5 expects, even when an entry has no row to print.
                total += entry.Points;
                if (entry.Index < 1 || entry.Index > half.NumberComps)
                    continue;
                const CompetitorType &c = half.Comp[entry.Index];
                writer.AddLine(Blanks(7) + PadLeft(c.Bib, 7) + PadLeft(CompetitorListCode(c), 9) + QStringLiteral("  ") +
                               PadRight(c.Name, 29) + ScaledToText(CompetitorPoints(c), 6, 2));
            }
        });
        writer.AddLine(Blanks(52) + QStringLiteral("--------"));
        writer.AddLine(QStringLiteral(" TOTAL") + Blanks(46) + ScaledToText(total, 8, 2));
        writer.AddBlankLines(1);
        // Whole hundredths, with the rest dropped: a total of 61504 gives 12300, printed as
        // 123.00. PointScaleRow then rounds this figure and not the exact one, so it stays at 123
        // points.
        const qint64 average = total / 5;
        writer.AddLine(QStringLiteral(" AVERAGE") + Blanks(44) + ScaledToText(average, 8, 2));
        writer.AddBlankLines(1);
        const PointScaleRowType scale = PointScaleRow(int(average));
        if (scale.Found)
            writer.AddLine(QStringLiteral(" CALCULATED POINT SCALE : ") + ScaledToText(qint64(scale.Step) * 100, 8, 2) +
                           QStringLiteral("    ENTRY POINTS : ") + ScaledToText(qint64(scale.EntryPoints) * 100, 8, 2));
        writer.AddBlankLines(1);
        // The race value is in whole points and ScaledToText is given two decimals, hence the
        // factor of 100.
        writer.AddLine(QStringLiteral(" POINT SCALE USED :      ") + ScaledToText(qint64(SnowboardRaceValue) * 100, 8, 2));
        writer.AddBlankLines(20);
        WritePageFooter(context, PointReportFooterCode, 1, writer);
        return true;
    });
}

} // namespace pistora
