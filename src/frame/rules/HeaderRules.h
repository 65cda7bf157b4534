#pragma once

// Rules of the main window's settings tabs that do not need a window: the option lists and repairs of judged and cross events, and the heat
// summary of a cross event.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;

// ---- Judged and cross events ----
// "Number of Rounds": three items for judged events, five for cross events.
QStringList NumberRoundsItems(bool crossEvent);
const QStringList &CurrentRoundItems();
// "Number of Judges" (on a cross event: the number in each heat).
QStringList NumberJudgesItems(bool crossEvent);
// "Score is Best" (on a cross event: every whole number from 1 to numberInHeat - 1 that divides
// numberInHeat, none when numberInHeat is below 2).
QStringList ScoreBestItems(bool crossEvent, int numberInHeat);
const QStringList &ScoreBestOfItems();

// Brings the judging settings into range when a half is shown, in this order: rounds of a judged
// event to 2 and of a cross event to 3 when out of range; the current round to the number of
// rounds; the judges to 5; the best count to 2 and then to at most the best-of count.
void RepairJudgedSettings(HeaderDataType &header, bool judgedEvent, bool crossEvent);

// One line per round of a cross event: "4 competitors in 1 heat round 1", "8 in 2 heats round 2",
// each ended by CR.
QString CrossHeatSummary(const HeaderDataType &header);

} // namespace pistora
