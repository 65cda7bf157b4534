/*
 * Writes two result lists for judged snow events: the official one, which moves from the final
 * down through earlier rounds, and one for a single round. Both sort on request, write the
 * headings, then go through the current half competitor by competitor: check the page, take a
 * rank, write the lines, tell the paginator how many were used. The layout decides the columns,
 * while the rank keeper carries state from one competitor to the next, so the rows must already
 * stand in result order when sorting is not asked for.
 */
#include "reports/rules/JudgedResults.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/results/Judged.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "reports/rules/EventListParts.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// A page takes competitors while its counter is at most 48; page 1 counts from line 28.
constexpr int FirstPageCount = 28;
// Tested before a competitor is written, not after, so a block that starts at 48 stays whole and
// runs past the limit: with three lines the counter reaches 51.
constexpr int PageLimit = 48;
// The closing block starts a new page from this line on.
constexpr int ClosingLimit = 39;

// A page that ran past 49 gives up one blank line above the footer: 49 still gets two, 51 gets
// one.
int BlankLinesBeforeFooter(int counter)
{
    return counter > 49 ? 1 : 2;
}

// Holds references only, so the context, writer and header must outlive it. The heading and the
// rows are built separately and have to be changed together to keep the columns aligned.
struct JudgedLayout {
    const ReportContext &context;
    TReportWriter &report;
    const HeaderDataType &header;
    bool withPoints;

    // The clamp keeps the loops that index Score from 1 within MaxJudges, whatever the header
    // holds; with 0 the judge columns vanish.
    int judges() const { return std::clamp(int(header.SnowboardNumJudges), 0, MaxJudges); }
    int runs() const { return std::clamp(int(header.SnowboardBestOf), 1, MaxJudgedRuns); }
    // The lines a competitor takes, with the blank line under several runs.
    int linesPerCompetitor() const { return header.SnowboardBestOf > 1 ? runs() + 1 : 1; }

    QString heading() const
    {
        QString line = QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT  ");
        for (int j = 1; j <= judges(); ++j)
            line += QStringLiteral("J") + QString::number(j) + QStringLiteral("   ");
        line += header.HalfPAverage ? QStringLiteral("AVE  ") : QStringLiteral("TOT  ");
        // TOTAL stands when every run counts, BEST when only some do. Both captions are five
        // characters wide, so the points column does not shift.
        line += header.SnowboardNumBest == header.SnowboardBestOf ? QStringLiteral("TOTAL") : QStringLiteral(" BEST");
        if (withPoints)
            line += QStringLiteral("  POINTS");
        return line;
    }

    // Each score takes five characters, the width of a "J1   " caption. Dividing by ten drops one
    // stored digit, leaving a single decimal to print.
    QString judgeScores(const JudgedRunType &run) const
    {
        QString text;
        for (int j = 1; j <= judges(); ++j)
            text += ScaledToTextOrBlank(run.Score[j] / 10, 5, 1);
        return text;
    }

    // The competitor's lines in `round`: run 1 with the round score, then one line per further run.
    void competitorLines(const CompetitorType &c, int round, int rank) const
    {
        const HalfPipeScoresType &scores = c.HalfPRound[round];
        QString line = IntToTextWidthOrBlank(rank, 3) + PadLeft(c.Bib, 4) + PadLeft(c.FISNumber, 8) +
                       PadLeft(c.USSANumber, 9) + QStringLiteral(" ") + PadRight(c.Name, 16) + QStringLiteral(" ") +
                       PadRight(c.Team, 3) + judgeScores(scores.Run[1]) + PadLeft(JudgedRunText(scores.Run[1]), 6) +
                       PadLeft(RoundScoreText(scores), 6);
        // The points follow the rank, not the place in the list, so competitors who share a rank
        // get the same points. The call also fills digit, which is printed directly after the two
        // decimals.
        if (withPoints) {
            QChar digit;
            const int points = SnowboardPlacePoints(rank, digit);
            line += ScaledToTextOrBlank(points, 8, 2) + digit;
        }
        report.AddLine(line);
        // The 15 blanks and the 30-wide label make 45 characters, the same as rank to nation on
        // the first line (3+4+8+9+1+16+1+3), so the scores of later runs fall under those of run
        // 1.
        for (int r = 2; r <= runs(); ++r)
            report.AddLine(Blanks(15) + PadLeft(QStringLiteral("Run ") + QString::number(r), 30) + judgeScores(scores.Run[r]) +
                           PadLeft(JudgedRunText(scores.Run[r]), 6));
        // The same test as in linesPerCompetitor, which must report exactly what is written here:
        // best of 2 gives two run lines and this blank, three in all.
        if (header.SnowboardBestOf > 1)
            report.AddBlankLines(1);
    }
};

// The rank rule of both lists: the running position, unless the score equals the previous one's
// and the tie-break does not decide.
struct JudgedRanks {
    int n = 0;
    int rank = 0;
    int previousScore = 0;
    int previousPosition = 0;

    // `tieBreak` says whether the tie-break applies to this competitor.
    int next(int position, int round, int score, bool tieBreak, bool blankForZero)
    {
        // Counts calls, so next must be called once per competitor, in list order.
        ++n;
        // A rank is shared only if the scores are equal, tieBreak is set and the comparison finds
        // no difference. Scores 90, 85, 85, 80 with an undecided tie give 1, 2, 2, 4; with
        // tieBreak false they give 1, 2, 3, 4.
        if (n == 1 || score != previousScore || !tieBreak || CompareJudgedScores(round, previousPosition, position) != 0)
            rank = n;
        previousScore = score;
        previousPosition = position;
        // A returned 0 prints as a blank rank, but the competitor has still been counted.
        return score == 0 && blankForZero ? 0 : rank;
    }
};

} // namespace

bool IsJudgedSnowEvent(const HeaderDataType &header)
{
    // Needs both a discipline flag and one of the three event kinds; neither is enough alone.
    return (header.Snowboard || header.Freestyle) && (IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header));
}

QString TopSeedTieWarning()
{
    return QStringLiteral("There is a tie that requires the number\rin the top seed to be changed!\r\r"
                          "Please carefully look at these results and\radjust the number in top seed accordingly.");
}

bool HalfPResults(const ReportContext &context, TReportWriter &report, int st, int fini, bool sortFirst)
{
    return Guarded(Module, 4101, false, [&] {
        if (sortFirst)
            SortJudgedFinalOrder(st, fini);
        CalcBestFiveRaceValue(Race.CurrentSex);
        report.Clear();
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        const JudgedLayout layout{context, report, h, true};
        const QString dashes = RepeatChar(u'-', 90);

        WriteRaceHeader(context, QStringLiteral("OFFICIAL RESULTS"), report);
        report.AddLine(RunConditionsLine(context, h));
        report.AddIndentMarker(true);
        report.AddLine(dashes);
        report.AddBlankLines(1);
        report.AddLine(layout.heading());
        report.AddBlankLines(1);

        TReportPaginator pages(report, {.Limit = PageLimit, .FooterCode = JudgedOfficialFooterCode, .CounterAfterHeadings = 1});
        ClosingListPages closing(pages, context, layout.heading(), dashes, BlankLinesBeforeFooter, true);
        pages.Begin(FirstPageCount);

        int round = 1;
        JudgedRanks ranks;
        for (int i = st; i <= fini && i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            if (pages.Counter() > PageLimit)
                pages.BreakPage();
            // Rounds are numbered back from the final, so round 1 is the final. The first
            // competitor with status 0 in the current round moves the list on to the next one, and
            // it never moves back; finalists must therefore come first.
            if (RoundStatus(c.HalfPRound[round]) == 0 && h.SnowboardRounds > round && round < MaxJudgedRounds) {
                ++round;
                report.AddBlankLines(1);
                report.AddLine(round == 2 ? QStringLiteral("DID NOT QUALIFY FOR FINALS") : QStringLiteral("DID NOT QUALIFY FOR SEMI-FINALS"));
                report.AddLine(layout.heading());
                report.AddLine(dashes);
            }
            const HalfPipeScoresType &scores = c.HalfPRound[round];
            // The same rank keeper serves the whole list, so ranks run on under the new heading
            // instead of restarting. A zero score loses its rank only in the last round listed.
            const int rank = ranks.next(i, round, RoundScore(scores), RoundStatus(scores) == 1, round == h.SnowboardRounds);
            layout.competitorLines(c, round, rank);
            pages.Count(layout.linesPerCompetitor());
        }

        report.AddBlankLines(1);
        report.AddIndentMarker(false);
        closing.StartClosing(ClosingLimit);
        WriteDelegateSignature(context, report);
        // The signature goes straight to the writer, so its four lines have to be counted by hand
        // before the last page is finished.
        pages.Count(4);
        pages.Finish();
        return true;
    });
}

bool HalfPResultsFromRound(const ReportContext &context, TReportWriter &report, int st, int fini, bool sortFirst)
{
    // Kept outside the lambda so that it can be read after the report is done.
    bool tieAtTheCut = false;
    const bool made = Guarded(Module, 4102, false, [&] {
        const HeaderDataType &h = CurrentHeader();
        const int round = std::clamp(int(h.SnowboardCurrentRound), 1, MaxJudgedRounds);
        if (sortFirst) {
            SortByRunResult(3, st, fini, false);
            // Works on the order left by the sort above, so the two calls cannot be swapped.
            BreakJudgedTies(round, st, fini);
        }
        report.Clear();
        const SexType &half = CurrentHalf();
        const JudgedLayout layout{context, report, h, false};
        // Eight dashes fewer than the official list, the width of the "  POINTS" caption missing
        // here.
        const QString dashes = RepeatChar(u'-', 82);
        const QString title = round == 1   ? QStringLiteral("RESULTS - FINALS")
                              : round == 2 ? QStringLiteral("RESULTS - SEMI FINALS")
                                           : QStringLiteral("RESULTS - QUARTER FINALS");
        WriteRaceHeader(context, title, report);
        report.AddLine(RunConditionsLine(context, h));
        report.AddLine(dashes);
        report.AddBlankLines(1);
        report.AddLine(layout.heading());
        report.AddBlankLines(1);

        TReportPaginator pages(report, {.Limit = PageLimit, .FooterCode = JudgedRoundFooterCode, .CounterAfterHeadings = 1});
        ClosingListPages closing(pages, context, layout.heading(), dashes, BlankLinesBeforeFooter);
        pages.Begin(FirstPageCount);

        JudgedRanks ranks;
        for (int i = st; i <= fini && i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            if (pages.Counter() > PageLimit)
                pages.BreakPage();
            const int rank = ranks.next(i, round, RoundScore(c.HalfPRound[round]), true, true);
            // Finds a shared rank that straddles the cut; ranks.n already includes this
            // competitor. With a top seed of 4 and the fourth and fifth sharing rank 4, the fifth
            // has n = 5, and 4 < 5 and 4 >= 4 both hold. If the fifth and sixth share rank 5
            // instead, 4 >= 5 fails and nothing is flagged.
            if (round == 2 && rank != 0 && h.NumInTopSeed < ranks.n && h.NumInTopSeed >= rank)
                tieAtTheCut = true;
            layout.competitorLines(c, round, rank);
            pages.Count(layout.linesPerCompetitor());
        }

        report.AddBlankLines(1);
        closing.StartClosing(ClosingLimit);
        pages.Finish();
        return true;
    });
    // Once, over the finished report, however many competitors share the place.
    if (tieAtTheCut)
        ThePrompts().warning(TopSeedTieWarning());
    return made;
}

} // namespace pistora
