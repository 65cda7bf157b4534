#pragma once

// What the current half of the race gives for points without a list: the value that stands for
// no points, the points a place earns in a snowboard or freeski event, the number of finishers
// that limits them, the best and fastest times in the list, and the names of the FIS results
// files.

#include <QChar>
#include <QString>

namespace pistora {

// The place-points table, places 1..35, in tenths of a percent of the race value.
inline constexpr int PlacePointsTableSize = 35;
inline constexpr int PlacePointsTable[PlacePointsTableSize] = {
    1000, 800, 600, 500, 450, 400, 360, 320, 290, 260, 240, 220, 200, 180, 160, 150, 140, 130,
    120,  110, 100, 90,  80,  70,  60,  50,  45,  40,  36,  32,  28,  26,  24,  22,  20};

// 0 on a snowboard race, 99900 (999.00) on a Canadian race, otherwise 99999 (999.99).
int NoPointsValue();

// NoPointsValue() with two decimals: "999.99", "999.00" or "0.00".
QString NoPointsText();

// width blanks for 99999 on a race that is not Canadian; otherwise the points as decimal text.
QString FormatPointsOrBlank(int points, int width, int decimals);

// The points of a place (1..100) in hundredths from SnowboardRaceValue; extraDigit receives the
// third decimal of the points for places beyond the table, a blank otherwise.
int SnowboardPlacePoints(int place, QChar &extraDigit);

// The number of competitors of the current half that count as finishers for place points.
int CountFinishers();

// The smallest final time (run 1 on a one-run race, else combined) in ms among list positions
// first..last of the current half; 0 when none has one.
int BestResultTimeInRange(int first, int last);

// The list position of the competitor with the smallest time for the code, leaving out the
// excluded position (0 leaves out none) and, on para races, other para categories; 0 when none
// has a time. Equal times keep the earlier position.
int FindFastestCompetitor(int excluded, int code, int paraCategory);

// "<Country><race code in 4>.<TD FIS number>" and "<Country><race code in 4>_<TD FIS number>.xml".
QString SkiDataTextFileName();
QString SkiDataXmlFileName();

} // namespace pistora
