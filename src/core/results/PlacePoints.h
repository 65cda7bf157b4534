#pragma once

// What the current half of the race gives for points without a list: the points a place earns in
// a snowboard or freeski event, the number of finishers that limits them, and the names of the FIS
// results files. The value that stands for no points is in Points.h, the best and fastest times
// of the list in RunTimes.h.

#include <QChar>
#include <QString>

namespace pistora {

struct SexType;

// The place-points table, places 1..35, in tenths of a percent of the race value.
inline constexpr int PlacePointsTableSize = 35;
inline constexpr int PlacePointsTable[PlacePointsTableSize] = {
    1000, 800, 600, 500, 450, 400, 360, 320, 290, 260, 240, 220, 200, 180, 160, 150, 140, 130,
    120,  110, 100, 90,  80,  70,  60,  50,  45,  40,  36,  32,  28,  26,  24,  22,  20};

// The points of a place (1..100) in hundredths from SnowboardRaceValue; extraDigit receives the
// third decimal of the points for places beyond the table, a blank otherwise.
// The 90 % limit counts the finishers of the current half, or of the half given.
int SnowboardPlacePoints(int place, QChar &extraDigit);
int SnowboardPlacePoints(const SexType &half, int place, QChar &extraDigit);

// The number of competitors of the half that count as finishers for place points.
int CountFinishers(const SexType &half);

// "<Country><race code in 4>.<TD FIS number>" and "<Country><race code in 4>_<TD FIS number>.xml",
// of the current half or of the half given.
QString SkiDataTextFileName();
QString SkiDataTextFileName(const SexType &half);
QString SkiDataXmlFileName();
QString SkiDataXmlFileName(const SexType &half);

} // namespace pistora
