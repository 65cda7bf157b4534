#pragma once

// The leaders of a judged round: the competitors of the current half with a round score, best
// first, as the keypad window, the announcer's screen, the Daktronics board and the
// broadcaster's file show them.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace pistora {

// The competitors of the round that have a score, best first (equal scores in list order).
struct LeaderOrderType {
    QList<int> LeaderOrder;  // list positions of the current half
    QList<int> LeaderScores; // their round scores
    int LeaderCount() const { return int(LeaderOrder.size()); }
};

// The round's leaders of the current half: with `rankingsByHeat` and a heat letter of one
// character, only that heat's competitors.
LeaderOrderType BuildLeaderOrder(bool rankingsByHeat, const QString &heat);
// The leaders grid's rows (bib, name, runs 1..3 as the round has them, best with rank), at most
// `rows`, for both the keypad window and the announcer's screen.
QList<std::array<QString, 6>> LeaderRows(const LeaderOrderType &order, int rows, bool rankingsByHeat);
// The leaders grid's titles: the second and third runs' only as far as the round has them.
QStringList LeaderGridHeaders(int bestOf);
// The round's description as the main window's header shows it ("1 - Finals").
QString RoundDescription(int round);

} // namespace pistora
