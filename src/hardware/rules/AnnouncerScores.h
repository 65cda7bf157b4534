#pragma once

// What the judged-event announcer's screen shows: the latest result of a keypad row with each
// judge's score and its rank among the round's other scores, the recent results and their
// ranks. Ranks are counted in the current half, round and chosen run; "=" marks a score that
// another competitor shares. Nothing here writes the race.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

#include <array>

namespace pistora {

class KeyPadScoring;

// Judge `judge`'s score (its text and hundredths) of the competitor with `bib`, with its rank:
// the text alone for an empty bib, a score of 0 or a bib not in the race.
QString JudgeScoreWithRank(int judge, const QString &bib, const QString &scoreText, qint32 score, int runNumber,
                           bool rankingsByHeat);
// The run's judged score (text and hundredths) with its rank among the run's scores above 0.
QString TotalWithRank(const QString &bib, const QString &totalText, qint32 score, int runNumber, bool rankingsByHeat);

// The labels of "Latest Result".
struct AnnouncerLineType {
    QString Bib;
    QString Name;
    std::array<QString, MaxJudges> Judge; // A..F; empty beyond the number of judges
    QString Score;
    QString Status;
    QString Best;
};
// Row `row` of the keypad window's grid as the latest result.
AnnouncerLineType AnnouncerLine(const KeyPadScoring &scoring, int row);

// A row of "Recent Results": bib, name, judges A..F, score, best (all empty for a bib that is
// not in the race).
using RecentRowType = std::array<QString, 10>;
RecentRowType RecentRow(const QString &bib, int runNumber, bool rankingsByHeat);

// The ten most recent bibs, the newest first.
inline constexpr int RecentRows = 10;
void AddRecentBib(QStringList &recent, const QString &bib);

} // namespace pistora
