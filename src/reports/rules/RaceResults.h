#pragma once

// The race results of the current half: official, unofficial or training results with the race
// points of every finisher, the race penalty, a section per status of those who did not finish,
// and the technical delegate's signature. A FIS race can print its FIS list and its national list
// one after the other, each optionally followed by its penalty calculation.
//
// What the report changes in the race for its own time is put back on every exit, a cancelled
// option window included: the national list of a FIS race is written at race level "U"; training
// results list a disqualified run 1 that has a start and a finish as a time. Only sorting first
// changes the order of the list.

#include "reports/rules/ReportOptions.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;
struct ReportContext;
class TReportWriter;

// "TRAINING RESULTS", "OFFICIAL RESULTS" or "UNOFFICIAL RESULTS"; the footer code 2, 8 or 7.
QString RaceResultsTitle(bool training, bool official);
int RaceResultsFooterCode(bool training, bool official);

// The title of a status section: of `run` on a race of `numRuns` runs; empty for none.
QString RaceSectionTitle(int numRuns, int run, qint32 status, bool training);

// "WEATHER: ..." with snow and the start and finish temperatures, one line.
QString RaceConditionsLine(const ReportContext &context, const HeaderDataType &header);

// The option groups the report shows for a race, and the ticks it sets in `options` first.
ReportChoicesType PrepareRaceResultsOptions(const HeaderDataType &header, bool training, ReportOptionsType &options);

// The report over rows St..Fini into `report`, in the form of `context` (the graphic form fills
// the graphic report table; its options window has asked already). ForSkiData: the list of the
// results file, with fixed options (the race's own list, official, bib numbers, no penalty
// report), no question or minimum-penalty warning (the files show it) and no clearing of what the
// report already holds. False when the option window was cancelled.
bool RaceResults(const ReportContext &context, TReportWriter &report, int St, int Fini, bool SortFirst, bool Training,
                 bool ForSkiData);

// The message when the race penalty could not be calculated for the results.
QString ResultsPenaltyFailedMessage();

} // namespace pistora
