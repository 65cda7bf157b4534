#pragma once

// Which federation points a race is scored and seeded on, the race points of a finisher, and the
// race value of a snowboard or freeski event. Points are integers in hundredths of a point.

#include <QString>
#include <QStringList>

namespace pistora {

struct CompetitorType;
struct HeaderDataType;
struct SexType;

// Set while the penalty report and the results export compute the national penalty of a FIS race
// (with the race level temporarily "U"): a competitor without national points then counts with
// the FIS points.
extern bool USSAPenaltyPass;

// The race value of the last CalcBestFiveRaceValue, in whole points; 0 = none.
extern int SnowboardRaceValue;

// The entrants counted by the last CalcBestFiveRaceValue, kept sorted: one line each, the points
// as 6 digits with leading zeros, the list position right-aligned in 3, the bib right-aligned in 5.
// The snowboard points report reads it.
extern QStringList BestFiveList;

// One line of BestFiveList: the points (hundredths), the competitor's list position and bib.
// BestFiveLine writes the fixed-width key (a longer bib keeps its first 5 characters) and
// ReadBestFiveLine reads it back; a line too short for the fields reads as Index 0.
struct BestFiveEntry {
    int Points = 0;
    int Index = 0;
    QString Bib;
    bool operator==(const BestFiveEntry &) const = default;
};
inline constexpr int BestFivePointsWidth = 6;
inline constexpr int BestFiveIndexWidth = 3;
inline constexpr int BestFiveBibWidth = 5;
QString BestFiveLine(int points, int index, const QString &bib);
BestFiveEntry ReadBestFiveLine(const QString &line);

// What CompetitorPoints gives when no points apply to the race.
inline constexpr int NoCompetitorPoints = 999;

// What RacePoints gives when there is no winner's time or no time of the competitor.
inline constexpr int NoRacePoints = 2147483647;

// The race-value table: scanning from the last row up, the first row whose threshold (whole
// points) exceeds the rounded average gives the value. The first two thresholds are equal, so
// the first value is never produced.
inline constexpr int RaceValueRows = 22;
inline constexpr int RaceValueThresholds[RaceValueRows] = {1001, 1001, 476, 426, 381, 341, 306, 276,
                                                           251,  231,  211, 191, 171, 156, 146, 136,
                                                           126,  116,  106, 96,  86,  66};
inline constexpr int RaceValueSteps[RaceValueRows] = {1000, 500, 450, 400, 360, 320, 290, 260,
                                                      240,  220, 200, 180, 160, 150, 140, 130,
                                                      120,  110, 100, 90,  70,  50};

// 0 on a snowboard race, 99900 (999.00) on a Canadian race, otherwise 99999 (999.99).
int NoPointsValue();
int NoPointsValue(const SexType &half);

// NoPointsValue() with two decimals: "999.99", "999.00" or "0.00".
QString NoPointsText();

// width blanks for 99999 on a race that is not Canadian; otherwise the points as decimal text.
QString FormatPointsOrBlank(int points, int width, int decimals);

// The points the current half's race is scored on; NoCompetitorPoints when none applies.
int CompetitorPoints(const CompetitorType &competitor);
int CompetitorPoints(const SexType &half, const CompetitorType &competitor);

// The national / FIS points for the current half's sport and event; NoPointsValue() when none
// applies.
int CompetitorNationalPoints(const CompetitorType &competitor);
int CompetitorFISPoints(const CompetitorType &competitor);
int CompetitorNationalPoints(const SexType &half, const CompetitorType &competitor);
int CompetitorFISPoints(const SexType &half, const CompetitorType &competitor);

// Race points in hundredths against the best final time among list positions first..last of the
// current half; NoRacePoints without a winner's time or without a final time of the competitor;
// never above NoPointsValue().
int RacePoints(const CompetitorType &competitor, int first, int last);
int RacePoints(const SexType &half, const CompetitorType &competitor, int first, int last);

// Set the alpine FIS points (1..6), the national points (1..6) or both to NoPointsValue() and
// mark the competitor changed.
void ClearFISPoints(CompetitorType &competitor);
void ClearNationalPoints(CompetitorType &competitor);
void ClearCompetitorPoints(CompetitorType &competitor);

// The competitor's FIS code on a FIS-level race, else the national number.
QString CompetitorListCode(const CompetitorType &competitor);
QString CompetitorListCode(const SexType &half, const CompetitorType &competitor);

// Recomputes SnowboardRaceValue and BestFiveList from the entrants of half 1 or 2, or of a copy
// of a half.
void CalcBestFiveRaceValue(int half);
void CalcBestFiveRaceValue(const SexType &half);

} // namespace pistora
