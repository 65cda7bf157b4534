/*
 * Ranks the competitors of the current half by their score in the current round and turns the
 * ranking into text rows for a grid. BuildLeaderOrder yields list positions with their scores, and
 * LeaderRows looks those positions up again in the current half. The half and round must therefore
 * not change between the two calls, or the rows would show other competitors or runs.
 */
#include "hardware/rules/JudgedLeaders.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/results/Judged.h"

namespace pistora {

namespace {

const char *const Module = "KeyPad";

} // namespace

LeaderOrderType BuildLeaderOrder(bool rankingsByHeat, const QString &heat)
{
    return Guarded(Module, 401, LeaderOrderType(), [&] {
        LeaderOrderType order;
        const SexType &half = CurrentHalf();
        const int round = half.NonComp.Header.SnowboardCurrentRound;
        // A heat that is empty or longer than one character switches the filter off, and the whole
        // half is ranked.
        const bool byHeat = rankingsByHeat && heat.size() == 1;
        for (int p = 1; p <= half.NumberComps; ++p) {
            const CompetitorType &c = half.Comp[p];
            int score = RoundScore(c.HalfPRound[round]);
            // A competitor of another heat is given 0 and leaves through the same test as one
            // without a score.
            if (byHeat && c.MastersSex != heat.front())
                score = 0;
            if (score == 0)
                continue;
            order.LeaderOrder << p;
            order.LeaderScores << score;
        }
        // A stable sort, highest first: equal scores keep the list's order.
        const int n = order.LeaderCount();
        // Neighbours swap on a strictly higher score only, which is what keeps ties in order.
        // Scores 50, 70, 70 at positions 1, 2, 3 become 70, 70, 50 with positions 2, 3, 1.
        for (int j = 0; j < n - 1; ++j)
            for (int k = n - 2; k >= j; --k)
                if (order.LeaderScores[k + 1] > order.LeaderScores[k]) {
                    // Both lists are swapped together, because index i must mean the same
                    // competitor in each.
                    order.LeaderScores.swapItemsAt(k, k + 1);
                    order.LeaderOrder.swapItemsAt(k, k + 1);
                }
        return order;
    });
}

QList<std::array<QString, 6>> LeaderRows(const LeaderOrderType &order, int rows, bool rankingsByHeat)
{
    return Guarded(Module, 402, QList<std::array<QString, 6>>(), [&] {
        QList<std::array<QString, 6>> out;
        const SexType &half = CurrentHalf();
        const int round = half.NonComp.Header.SnowboardCurrentRound;
        const int bestOf = half.NonComp.Header.SnowboardBestOf;
        // A limit of 0 or below gives no rows, and a limit above the leader count gives just the
        // leaders there are.
        for (int i = 0; i < qMin(rows, order.LeaderCount()); ++i) {
            const int p = order.LeaderOrder[i];
            const CompetitorType &c = half.Comp[p];
            const HalfPipeScoresType &scores = c.HalfPRound[round];
            std::array<QString, 6> row;
            row[0] = c.Bib;
            row[1] = c.Name;
            row[2] = JudgedRunText(scores.Run[1]);
            // Runs the round does not have leave an empty cell rather than a shorter row, so the
            // best score stays in column 5.
            if (bestOf > 1)
                row[3] = JudgedRunText(scores.Run[2]);
            if (bestOf > 2)
                row[4] = JudgedRunText(scores.Run[3]);
            row[5] = RoundScoreTextWithRank(scores, p, round, rankingsByHeat);
            out << row;
        }
        return out;
    });
}

QStringList LeaderGridHeaders(int bestOf)
{
    // There are six titles whatever the number of runs, matching the six cells of LeaderRows; a
    // run not held has an empty title.
    return {QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral("  Run 1"),
            bestOf > 1 ? QStringLiteral("  Run 2") : QString(), bestOf > 2 ? QStringLiteral("  Run 3") : QString(),
            QStringLiteral("   Best")};
}

QString RoundDescription(int round)
{
    switch (round) {
    case 1:
        return QStringLiteral("1 - Finals");
    case 2:
        return QStringLiteral("2 - Semi-Finals");
    case 3:
        return QStringLiteral("3 - Quarter-Finals");
    default:
        return QString();
    }
}

} // namespace pistora
