#pragma once

// Rules behind the run-data, judging and intervals handlers of the main window: Fahrenheit entry,
// the rounds and best-of checks, copying run data from the other half, swapping the halves of a
// race and swapping first and last names.

#include <QString>
#include <QtGlobal>

namespace pistora {

struct NonCompType;
struct RaceType;

// Whole degrees Celsius of whole degrees Fahrenheit, rounded to the nearest degree (halves to the
// even neighbour).
qint64 FahrenheitToCelsius(qint64 fahrenheit);
// A temperature typed as "nnF" (or "nnf", at least two characters): rewritten as degrees Celsius;
// true when it was rewritten. Anything else is left as typed.
bool ConvertFahrenheitText(QString &text);

// The current round when the number of rounds changed: kept when in 1..rounds, else the last round.
int CheckedCurrentRound(int currentRound, int rounds);
// The best count of a judged event's "best n of m runs": the number of runs when it is 0, negative
// or more than the runs.
int CheckedBestCount(int best, int runs);

// Whether the run data that the copy from the other half takes are all empty there (weather,
// snow, temperatures, start times, gates, direction changes and forerunners).
bool CopiedRunDataEmpty(const NonCompType &half);
// The copy: weather, snow, both temperatures, and for each run its start time, gates, direction
// changes and ten forerunners (forerunner times, homologation and minimum times stay).
void CopyRunDataFromOtherHalf(const NonCompType &from, NonCompType &to);
// Asked before the other half's empty run data would clear this half's.
QString EmptyRunDataQuestion();

// Why the halves may not be swapped now, or empty when they may: a timing screen is open, live
// results still wait to be sent, or the race is a masters race (which always lives in half 1).
QString SwapHalvesRefusal(const RaceType &race, bool timingScreenShowing, int queuedLiveResults);
QString SwapHalvesQuestion();
// Exchanges the two halves whole; doing it twice gives the race back.
void SwapHalves(RaceType &race);

// "Smith, John" -> "John, Smith". A name without a comma has no first name to swap and is kept.
QString SwapFirstLastName(const QString &name);
QString SwapFirstLastNamesQuestion();

// The information texts beside "USCSA Event" and the Zentrova tab's "Send Data" box.
QString USCSAEventInformation();
QString ZentrovaSendDataInformation();

} // namespace pistora
