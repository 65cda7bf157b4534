/*
 * Turns judges' scores into run scores, round scores, ranks and tie-breaks, and works out heat
 * counts, labels and final ranks for cross events. On the judged side each run is scored, the runs
 * of a round are ordered best first, and the leading ones are summed; ranks, texts and tie-breaks
 * all build on that sum. JudgeScoreMode is shared state read deep inside the scoring, so the same
 * call gives a different number while a tie-break mode is in force. The versions without a header
 * or half pass on those of the current half. The cross side uses no judges' scores: it reads the
 * heat places, then run times and points.
 */
#include "core/results/Judged.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/model/StatusWords.h"
#include "core/results/Points.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <array>
#include <functional>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// Hundredths as a plain number with two decimals: 7033 -> "70.33".
QString HundredthsText(int value)
{
    const int magnitude = value < 0 ? -value : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The first five scores of a run, highest first.
std::array<int, 5> TopFive(const JudgedRunType &run)
{
    // Scores are stored from 1 and the array from 0. Five entries are read whatever the number of
    // judges.
    std::array<int, 5> s{};
    for (int i = 1; i <= 5; ++i)
        s[static_cast<std::size_t>(i - 1)] = run.Score[i];
    std::sort(s.begin(), s.end(), std::greater<int>());
    return s;
}

int NormalScore(const HeaderDataType &header, const JudgedRunType &run)
{
    // A caller may already be inside a tie-break mode, so the normal mode is forced here. The
    // result is computed before the scope ends, and the caller's mode is back on return.
    JudgeScoreModeScope normal(NormalJudgeScore);
    return JudgedScore(header, run);
}

// The runs of a round that count, best first: the first SnowboardBestOf runs (at most 3) ordered
// by their normal score, a later run never passing an earlier one with the same score. Each
// place keeps the run number, its normal score and its score in the mode in force.
struct RunPlace {
    int run = 0;
    // Decides the order only; the amount added to a round score is the counting value, which
    // differs from this one in a tie-break mode.
    int normal = 0;
    int counting = 0;
};

struct RunPlaces {
    // Filled from index 0 without gaps. Entries from count onward keep run 0, so test count before
    // using a place.
    std::array<RunPlace, MaxJudgedRuns> place{};
    int count = 0;
};

RunPlaces OrderRuns(const HeaderDataType &header, const HalfPipeScoresType &round)
{
    // The cap keeps the run number and the place index inside their arrays. A setting of zero or
    // less orders no runs at all.
    const int bestOf = std::min(header.SnowboardBestOf, MaxJudgedRuns);
    RunPlaces places;
    for (int r = 1; r <= bestOf; ++r) {
        RunPlace entry;
        entry.run = r;
        entry.normal = NormalScore(header, round.Run[r]);
        entry.counting = JudgedScore(header, round.Run[r]);
        int at = places.count;
        // Insertion from the back. The strict comparison stops at an equal score, which keeps the
        // earlier run in front: normal scores 7000, 8000, 7000 give the order run 2, run 1, run 3.
        while (at > 0 && places.place[static_cast<std::size_t>(at - 1)].normal < entry.normal) {
            places.place[static_cast<std::size_t>(at)] = places.place[static_cast<std::size_t>(at - 1)];
            --at;
        }
        places.place[static_cast<std::size_t>(at)] = entry;
        ++places.count;
    }
    return places;
}

} // namespace

int JudgeScoreMode = NormalJudgeScore;

// Scopes may nest: each one saves the mode it finds before setting its own, so ending them in
// reverse order unwinds to the outermost value.
JudgeScoreModeScope::JudgeScoreModeScope(int mode)
    : saved_(JudgeScoreMode)
{
    JudgeScoreMode = mode;
}

JudgeScoreModeScope::~JudgeScoreModeScope()
{
    JudgeScoreMode = saved_;
}

int JudgedScore(const JudgedRunType &run)
{
    return Guarded(Module, 1718, 0, [&] { return JudgedScore(CurrentHeader(), run); });
}

int JudgedScore(const HeaderDataType &header, const JudgedRunType &run)
{
    return Guarded(Module, 1701, 0, [&]() -> int {
        // A run with another status scores 0 even when judges' scores are entered, so 0 alone does
        // not tell a failed run from one judged at nothing.
        if (run.Status != JudgedOK)
            return 0;
        // A tie-break score ignores the number of judges, the dropping and the averaging. Scores
        // 700, 800, 650, 900, 750 in mode 2 give 900 + 800 = 1700.
        if (JudgeScoreMode != NormalJudgeScore) {
            const int k = JudgeScoreMode;
            if (k < 1 || k > 5)
                throw ERangeError("judge score mode " + std::to_string(k));
            const std::array<int, 5> top = TopFive(run);
            int sum = 0;
            for (int i = 0; i < k; ++i)
                sum += top[static_cast<std::size_t>(i)];
            return sum;
        }
        const HeaderDataType &h = header;
        const int judges = h.SnowboardNumJudges;
        // The number of judges bounds the score index below and becomes the divisor, so it is
        // checked before either use.
        if (judges < 1 || judges > MaxJudges)
            throw ERangeError("number of judges " + std::to_string(judges));
        int sum = 0;
        // Both start from a real score; starting the lowest at 0 would leave it at 0 for positive
        // scores. At least one judge is certain by now.
        int high = run.Score[1];
        int low = run.Score[1];
        for (int i = 1; i <= judges; ++i) {
            const int s = run.Score[i];
            sum += s;
            high = std::max(high, s);
            low = std::min(low, s);
        }
        int divisor = judges;
        if (h.HalfPDropHiLow) {
            // Two judges leave a divisor of 0, an error only when averaging; without averaging the
            // two dropped scores are the whole sum and the result is 0.
            divisor = judges - 2;
            if (divisor == 0 && h.HalfPAverage)
                throw EZeroDivide("average of no scores");
            // With one judge nothing is left once the highest and the lowest are dropped.
            if (divisor < 0)
                return 0;
            // One highest and one lowest go, even when several judges gave the same score. For
            // 700, 800, 650, 900, 750 the sum 3800 becomes 2250, and averaging over the remaining
            // three gives 750.
            sum -= high + low;
        }
        // Integer division drops any fraction of a hundredth: 2000 over 3 judges gives 666.
        if (h.HalfPAverage)
            sum /= divisor;
        return sum;
    });
}

QString JudgedRunText(const JudgedRunType &run)
{
    return Guarded(Module, 1702, QString(), [&] {
        // The score shown follows the mode in force. A status outside those listed gives an empty
        // text, not a zero.
        switch (run.Status) {
        case JudgedOK:
            return HundredthsText(JudgedScore(run));
        case JudgedDNS:
        case JudgedDNF:
        case JudgedDSQ:
        case JudgedNPS:
            return StatusWord(run.Status);
        default:
            return QString();
        }
    });
}

int RoundScore(const HalfPipeScoresType &round)
{
    return Guarded(Module, 1716, 0, [&] { return RoundScore(CurrentHeader(), round); });
}

int RoundScore(const HeaderDataType &header, const HalfPipeScoresType &round)
{
    return Guarded(Module, 1703, 0, [&] {
        const int best = header.SnowboardNumBest;
        if (best < 0 || best > MaxJudgedRuns)
            throw ERangeError("runs counted " + std::to_string(best));
        const RunPlaces places = OrderRuns(header, round);
        int sum = 0;
        // Fewer runs may have been ordered than are to be counted, hence the smaller limit. Runs
        // are picked by normal score but added by counting score: 6500, 8000, 7000 with two
        // counted gives 15000 in the normal mode.
        for (int i = 0; i < std::min(best, places.count); ++i)
            sum += places.place[static_cast<std::size_t>(i)].counting;
        return sum;
    });
}

int RoundStatus(const HalfPipeScoresType &round)
{
    return Guarded(Module, 1717, 0, [&] { return RoundStatus(CurrentHeader(), round); });
}

int RoundStatus(const HeaderDataType &header, const HalfPipeScoresType &round)
{
    return Guarded(Module, 1704, 0, [&]() -> int {
        // Any score at all makes the status 1. Otherwise run 1 alone decides, whatever the status
        // of the later runs.
        if (RoundScore(header, round) != 0)
            return 1;
        return round.Run[1].Status;
    });
}

int RoundRank(const HalfPipeScoresType &round, int position, int roundNumber, bool rankingsByHeat)
{
    return Guarded(Module, 1705, 0, [&] {
        const int score = RoundScore(round);
        // A round without a score gets no rank; it must not be placed last among those who scored.
        if (score == 0)
            return 0;
        const SexType &half = CurrentHalf();
        // The letter comes from the list record at this position, so position must belong to the
        // owner of the round even though the round is passed separately.
        const QChar heat = rankingsByHeat ? half.Comp[position].MastersSex : QChar();
        int rank = 1;
        for (int i = 1; i <= half.NumberComps; ++i) {
            if (i == position)
                continue;
            const CompetitorType &other = half.Comp[i];
            if (rankingsByHeat && other.MastersSex != heat)
                continue;
            // Only a strictly higher score pushes the rank down, so equal scores share it: 9000,
            // 8000, 8000, 7000 rank 1, 2, 2, 4. Ties are not broken here.
            if (RoundScore(other.HalfPRound[roundNumber]) > score)
                ++rank;
        }
        return rank;
    });
}

QString RoundScoreText(const HalfPipeScoresType &round)
{
    return Guarded(Module, 1706, QString(), [&] {
        const int score = RoundScore(round);
        if (score != 0)
            return HundredthsText(score);
        // With no round score the text of run 1 stands in, so a status word appears where one
        // applies.
        return JudgedRunText(round.Run[1]);
    });
}

QString RoundScoreTextWithRank(const HalfPipeScoresType &round, int position, int roundNumber,
                               bool rankingsByHeat)
{
    return Guarded(Module, 1707, QString(), [&] {
        QString text = RoundScoreText(round);
        const int rank = RoundRank(round, position, roundNumber, rankingsByHeat);
        // Rank 0 means no score, so a status word stays without brackets; a scored round reads
        // like "70.33 (2)".
        if (rank != 0)
            text += QStringLiteral(" (%1)").arg(rank);
        return text;
    });
}

int CompareTopJudgeScores(const JudgedRunType &a, const JudgedRunType &b, int k)
{
    return Guarded(Module, 1708, 0, [&] {
        if (k < 1 || k > 5)
            throw ERangeError("places compared " + std::to_string(k));
        const std::array<int, 5> ta = TopFive(a);
        const std::array<int, 5> tb = TopFive(b);
        int winsA = 0;
        int winsB = 0;
        // Places won are counted, not points. With k = 3, A at 950, 700, 700 loses to B at 800,
        // 750, 750: A wins one place and B two, although A has the larger sum.
        for (int i = 0; i < k; ++i) {
            const auto p = static_cast<std::size_t>(i);
            if (ta[p] > tb[p])
                ++winsA;
            else if (tb[p] > ta[p])
                ++winsB;
        }
        if (winsA > winsB)
            return 1;
        if (winsB > winsA)
            return 2;
        return 0;
    });
}

int CompareJudgedScores(int roundNumber, int i, int j)
{
    return Guarded(Module, 1714, 0, [&] { return CompareJudgedScores(CurrentHalf(), roundNumber, i, j); });
}

int CompareJudgedScores(const SexType &half, int roundNumber, int i, int j)
{
    return Guarded(Module, 1709, 0, [&] {
        // The tie-breaks switch the score mode; whatever happens, the mode found is back after.
        const JudgeScoreModeScope keep(JudgeScoreMode);
        const HalfPipeScoresType &roundI = half.Comp[i].HalfPRound[roundNumber];
        const HalfPipeScoresType &roundJ = half.Comp[j].HalfPRound[roundNumber];
        const HeaderDataType &header = half.NonComp.Header;
        const int scoreI = RoundScore(header, roundI);
        const int scoreJ = RoundScore(header, roundJ);
        // Different scores also return 0, so a caller must compare the round scores itself before
        // reading 0 as an unbroken tie.
        if (scoreI == 0 || scoreJ == 0 || scoreI != scoreJ)
            return 0;

        // The best run is the first place of the round's order, the other run the second; with
        // three runs in a round the third may be either, so both come from that order.
        const JudgedRunType none;
        const RunPlaces placesI = OrderRuns(header, roundI);
        const RunPlaces placesJ = OrderRuns(header, roundJ);
        // The declared return type keeps this a reference; a deduced one would return a copy. The
        // empty run stands in when a round has too few places, and it has to outlive the
        // references taken below.
        const auto runAt = [&](const HalfPipeScoresType &round, const RunPlaces &places,
                               int place) -> const JudgedRunType & {
            if (place >= places.count)
                return none;
            return round.Run[places.place[static_cast<std::size_t>(place)].run];
        };
        const JudgedRunType &bestI = runAt(roundI, placesI, 0);
        const JudgedRunType &bestJ = runAt(roundJ, placesJ, 0);
        const JudgedRunType &otherI = runAt(roundI, placesI, 1);
        const JudgedRunType &otherJ = runAt(roundJ, placesJ, 1);

        const auto higher = [](int a, int b) { return a > b ? 1 : (b > a ? 2 : 0); };
        // Halfpipe compares places won in the best run, then the other run's score, then places
        // won in the other run. Two places may be split one each and stay even at k = 2; the third
        // can then decide at k = 3.
        if (IsHalfpipe(header)) {
            for (int k = 2; k <= 3; ++k)
                if (const int d = CompareTopJudgeScores(bestI, bestJ, k))
                    return d;
            if (const int d = higher(NormalScore(header, otherI), NormalScore(header, otherJ)))
                return d;
            for (int k = 2; k <= 3; ++k)
                if (const int d = CompareTopJudgeScores(otherI, otherJ, k))
                    return d;
            return 0;
        }
        // For other events the other run's score comes first, then the best run by the sum of its
        // highest one, two and three scores.
        if (const int d = higher(NormalScore(header, otherI), NormalScore(header, otherJ)))
            return d;
        for (int k = 1; k <= 3; ++k) {
            // The mode lasts for one pass only, and an early return also ends it.
            JudgeScoreModeScope mode(k);
            if (const int d = higher(JudgedScore(header, bestI), JudgedScore(header, bestJ)))
                return d;
        }
        return 0;
    });
}

int HeatCount(const HeaderDataType &header, int round)
{
    return Guarded(Module, 1710, 0, [&]() -> int {
        if (round < 1 || round > MaxCrossRounds)
            throw ERangeError("heat round " + std::to_string(round));
        // With nobody advancing there is a single heat, and the division below would otherwise be
        // by zero.
        if (header.BXNumberAdvance == 0)
            return 1;
        // The consolation heat adds to round 1 only; the earlier rounds are still derived from one
        // heat.
        if (round == 1 && header.BXConsolationHeat)
            return 2;
        qint64 heats = 1;
        // Rounds count backwards from the final, so a higher number means more heats. With 4 in a
        // heat and 2 advancing, rounds 1, 2, 3 have 1, 2, 4 heats. Multiplying before dividing
        // matters: 2 / 4 first would truncate to 0. Each step still drops a remainder.
        for (int i = 1; i < round; ++i)
            heats = heats * header.BXNumberInHeat / header.BXNumberAdvance;
        return static_cast<int>(heats);
    });
}

QString RoundName(int n)
{
    // The numbers run back from the final; one outside 0..4 gives an empty text.
    switch (n) {
    case 0:
        return QStringLiteral("Final");
    case 1:
        return QStringLiteral("SemiFinal");
    case 2:
        return QStringLiteral("QuarterFinal");
    case 3:
        return QStringLiteral("Qualification");
    case 4:
        return QStringLiteral("PreHeat");
    default:
        return QString();
    }
}

QString HeatLabel(const BXScoresType &heatPlace)
{
    return Guarded(Module, 1711, QString(), [&] {
        // Heat 0 means not placed in a heat. A heat without a rank shows the heat alone, such as
        // "H3".
        if (heatPlace.Heat == 0)
            return QString();
        const QString heat = QStringLiteral("H") + QString::number(heatPlace.Heat);
        if (heatPlace.Rank == 0)
            return heat;
        return heat + QLatin1Char(' ') + OrdinalSuffix(QString::number(heatPlace.Rank));
    });
}

int CrossRoundReached(const CompetitorType &competitor)
{
    return Guarded(Module, 1712, -1, [&] {
        const int rounds = CurrentHeader().SnowboardRounds;
        // Round 1 is the last one raced, so the first ranked round met on the way up is the
        // furthest reached. Round 1 itself is split: 0 for heat 1 and 1 for another heat. -1 means
        // no ranked heat.
        for (int r = 1; r <= rounds; ++r) {
            const BXScoresType &place = competitor.BXRound[r];
            if (place.Rank == 0)
                continue;
            if (r == 1)
                return place.Heat == 1 ? 0 : 1;
            return r;
        }
        return -1;
    });
}

int CrossFinalRank(const CompetitorType &competitor, int position)
{
    return Guarded(Module, 1715, 0, [&] { return CrossFinalRank(CurrentHalf(), competitor, position); });
}

int CrossFinalRank(const SexType &half, const CompetitorType &competitor, int position)
{
    return Guarded(Module, 1713, 0, [&] {
        const int n = half.NonComp.Header.SnowboardRounds;
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        const qint32 time = RunTimeMs(competitor, CodeBestRun, rules);

        // A rank in round n, the first one raced, separates those who took part in the heats from
        // those who only have a qualifying time.
        if (competitor.BXRound[n].Rank != 0) {
            int r = n;
            // Walks towards the final and stops at the first round without a rank. With three
            // rounds, ranks in 3 and 2 but none in 1 give r = 2.
            while (r > 1 && competitor.BXRound[r - 1].Rank != 0)
                --r;
            const BXScoresType &mine = competitor.BXRound[r];
            int rank = 1;
            for (int i = 1; i <= half.NumberComps; ++i) {
                if (i == position)
                    continue;
                const CompetitorType &other = half.Comp[i];
                const BXScoresType &theirs = other.BXRound[r];
                if (r > 1) {
                    if (other.BXRound[r - 1].Rank != 0) {
                        ++rank; // went further
                        continue;
                    }
                    if (theirs.Rank == 0)
                        continue;
                    if (theirs.Rank < mine.Rank) {
                        ++rank;
                        continue;
                    }
                    if (theirs.Rank > mine.Rank)
                        continue;
                    // Same rank in the same round: the faster qualifier first (a time beats no
                    // time), then the larger points.
                    const qint32 otherTime = RunTimeMs(other, CodeBestRun, rules);
                    if (otherTime != 0 && (time == 0 || otherTime < time)) {
                        ++rank;
                        continue;
                    }
                    // Equal times include both being missing. When the points are equal too,
                    // neither moves down and the two share the rank.
                    if (otherTime == time && CompetitorPoints(half, other) > CompetitorPoints(half, competitor))
                        ++rank;
                } else {
                    // In round 1 the heat outweighs the rank: the winner of heat 2 behind four
                    // competitors of heat 1 gets rank 5. Time and points are not consulted here.
                    if (theirs.Heat != 0 && theirs.Heat < mine.Heat)
                        ++rank;
                    else if (theirs.Heat == mine.Heat && theirs.Rank != 0 && theirs.Rank < mine.Rank)
                        ++rank;
                }
            }
            return rank;
        }

        if (time != 0) {
            // Everyone who raced a heat ranks ahead; of the others, every faster qualifier. One
            // competitor counts once, even when it is both.
            int rank = 1;
            for (int i = 1; i <= half.NumberComps; ++i) {
                if (i == position)
                    continue;
                const CompetitorType &other = half.Comp[i];
                if (other.BXRound[n].Rank != 0) {
                    ++rank;
                    continue;
                }
                // With 8 competitors ranked in round n and 2 faster qualifiers among the rest, the
                // rank is 11. Equal times share a rank, and a missing time never counts as faster.
                const qint32 otherTime = RunTimeMs(other, CodeBestRun, rules);
                if (otherTime != 0 && otherTime < time)
                    ++rank;
            }
            return rank;
        }
        // No heat rank and no time: 0 stands for unranked.
        return 0;
    });
}

} // namespace pistora
