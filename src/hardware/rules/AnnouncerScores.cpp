/*
 * Turns a keypad row or a bib into display texts with ranks. AnnouncerLine starts from the scores
 * held in the keypad window, RecentRow from those stored in the race, and both pass judge scores
 * and totals through WithRank, which compares them with the other competitors' stored values. The
 * round's best goes through RoundScoreTextWithRank instead. Everything depends on the current half
 * and round, while the run comes from the caller or the keypad window.
 */
#include "hardware/rules/AnnouncerScores.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/TextUtils.h"
#include "core/results/Judged.h"
#include "core/results/Lookup.h"
#include "hardware/rules/KeyPadScoring.h"

#include <functional>

namespace pistora {

namespace {

const char *const Module = "AnnouncerScreen";

// The score of `text` with " (rank)" or " (rank=)" among the other competitors' values above 0.
QString WithRank(const QString &bib, const QString &text, qint32 score, bool rankingsByHeat,
                 const std::function<qint32(const CompetitorType &)> &valueOf)
{
    if (TrimBlanks(bib).isEmpty() || score <= 0)
        return text;
    const SexType &half = CurrentHalf();
    int position = 0;
    if (!FindCompetitorByBib(half, TrimBlanks(bib), position, ForerunnerForms::Plain))
        return text;
    // MastersSex is the value that groups competitors into heats here; it matters for the rank
    // only with rankingsByHeat.
    const QChar heat = half.Comp[position].MastersSex;
    // The rank is one more than the number of higher values. A score of 850 against 900, 850 and
    // 800 gives rank 2 with a tie, so " (2=)" is added.
    int rank = 1;
    bool tie = false;
    for (int i = 1; i <= half.NumberComps; ++i) {
        // The competitor's own stored value is left out, so a keypad score not yet confirmed is
        // never compared with an older score of the same competitor.
        if (i == position)
            continue;
        const CompetitorType &other = half.Comp[i];
        const qint32 theirs = valueOf(other);
        if (theirs == 0)
            continue;
        // The tie test stands before the heat filter, so an equal score from another heat also
        // sets "=", while only the rider's own heat moves the rank when ranking by heat.
        if (theirs == score)
            tie = true;
        if (rankingsByHeat && other.MastersSex != heat)
            continue;
        if (theirs > score)
            ++rank;
    }
    return text + QStringLiteral(" (%1%2)").arg(rank).arg(tie ? QStringLiteral("=") : QString());
}

const JudgedRunType &RunOfCompetitor(const CompetitorType &c, int runNumber)
{
    // This is a reference into the race data, not a copy, and runNumber must be a valid index.
    return c.HalfPRound[CurrentHeader().SnowboardCurrentRound].Run[runNumber];
}

} // namespace

QString JudgeScoreWithRank(int judge, const QString &bib, const QString &scoreText, qint32 score, int runNumber,
                           bool rankingsByHeat)
{
    // The plain text is also the guard's fallback, so a failed ranking still leaves the score to
    // show.
    return Guarded(Module, 101, scoreText, [&] {
        return WithRank(bib, scoreText, score, rankingsByHeat,
                        [&](const CompetitorType &c) { return qint32(RunOfCompetitor(c, runNumber).Score[judge]); });
    });
}

QString TotalWithRank(const QString &bib, const QString &totalText, qint32 score, int runNumber, bool rankingsByHeat)
{
    return Guarded(Module, 102, totalText, [&] {
        // The others' totals are worked out by JudgedScore from their runs, so `score` must be on
        // that same scale.
        return WithRank(bib, totalText, score, rankingsByHeat,
                        [&](const CompetitorType &c) { return qint32(JudgedScore(RunOfCompetitor(c, runNumber))); });
    });
}

AnnouncerLineType AnnouncerLine(const KeyPadScoring &scoring, int row)
{
    return Guarded(Module, 103, AnnouncerLineType(), [&] {
        AnnouncerLineType out;
        if (row < 1 || row > scoring.RowCount())
            return out;
        // Grid rows count from 1 and Rows from 0; the range check above makes this index valid.
        const KeyPadScoreRow &line = scoring.Rows[row - 1];
        const int judges = qBound(0, CurrentHeader().SnowboardNumJudges, MaxJudges);
        const int run = scoring.RunNumber;
        out.Bib = line.Bib;
        out.Name = line.Name;
        // A, B and C always; D, E and F only as far as there are judges.
        for (int j = 1; j <= qMax(3, judges); ++j) {
            // Judge 1 is at index 0. NoScore is passed as 0, which makes WithRank return the text
            // without a rank.
            const qint32 s = line.Score[size_t(j - 1)];
            out.Judge[size_t(j - 1)] = JudgeScoreWithRank(j, line.Bib, line.JudgeText(j),
                                                          s == KeyPadScoreRow::NoScore ? 0 : s, run,
                                                          scoring.RankingsByHeat);
        }
        const JudgedRunType lineRun = scoring.RunOf(row);
        // Until the row is ready for OK, or while its total is 0, Score stays empty although
        // single judge scores may already show.
        if (scoring.ReadyForOK(row)) {
            const qint32 total = JudgedScore(lineRun);
            if (total != 0)
                out.Score = TotalWithRank(line.Bib, HundredthsText(total), total, run, scoring.RankingsByHeat);
        }
        out.Status = line.Confirmed ? QStringLiteral("OK") : QString();
        const int position = scoring.PositionOf(row);
        if (position > 0) {
            // The line's run in place of the stored one, on a copy: the race keeps what it holds.
            const int round = CurrentHeader().SnowboardCurrentRound;
            // Best therefore shows what the round would be with the keypad's run counted, even
            // before it is confirmed.
            HalfPipeScoresType scores = CurrentHalf().Comp[position].HalfPRound[round];
            scores.Run[run] = lineRun;
            out.Best = RoundScoreTextWithRank(scores, position, round, scoring.RankingsByHeat);
        }
        return out;
    });
}

RecentRowType RecentRow(const QString &bib, int runNumber, bool rankingsByHeat)
{
    return Guarded(Module, 104, RecentRowType(), [&] {
        RecentRowType out;
        const SexType &half = CurrentHalf();
        int position = 0;
        if (TrimBlanks(bib).isEmpty() || !FindCompetitorByBib(half, TrimBlanks(bib), position, ForerunnerForms::Plain))
            return out;
        const CompetitorType &c = half.Comp[position];
        const int round = half.NonComp.Header.SnowboardCurrentRound;
        const JudgedRunType &run = c.HalfPRound[round].Run[runNumber];
        const int judges = qBound(0, half.NonComp.Header.SnowboardNumJudges, MaxJudges);
        out[0] = c.Bib;
        out[1] = c.Name;
        // Judge j goes to column j + 1, so A to F fill columns 2 to 7 and a seventh would collide
        // with the total in 8. The text is cut to tenths but the rank compares hundredths: 785 and
        // 782 are both formatted from 78, yet rank differently.
        for (int j = 1; j <= qMax(5, judges); ++j)
            out[size_t(j + 1)] = JudgeScoreWithRank(j, c.Bib, ScaledToTextOrBlank(run.Score[j] / 10, 0, 1),
                                                    run.Score[j], runNumber, rankingsByHeat);
        out[8] = TotalWithRank(c.Bib, JudgedRunText(run), JudgedScore(run), runNumber, rankingsByHeat);
        out[9] = RoundScoreTextWithRank(c.HalfPRound[round], position, round, rankingsByHeat);
        return out;
    });
}

void AddRecentBib(QStringList &recent, const QString &bib)
{
    // A bib already in the list is added again, so a competitor with two results can take two
    // rows. An eleventh entry pushes out the oldest.
    recent.prepend(bib);
    while (recent.size() > RecentRows)
        recent.removeLast();
}

} // namespace pistora
