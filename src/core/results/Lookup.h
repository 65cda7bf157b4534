#pragma once

// Finding competitors by what people and timers know of them (bib, national or FIS number), the
// forerunner slots and bib forms, creating a record for a bib a timing screen names, and the small
// questions start lists and results ask of a range of the list. Hiding is in Hiding.h.
//
// Forerunners ("F" and a capital letter A..Y) live in the slots above the list, filled from 500
// down without gaps and not counted in NumberComps. While the single-course screen times run 2,
// the first five forerunner bibs are kept apart from their run-1 records: "FA".."FE" are stored as
// "FM".."FQ". The routines that read or store a bib are told which forms are in force.

#include "core/base/Array1.h"
#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

using CompetitorList = Array1<CompetitorType, MaxCompetitors>;

// At least two characters, "F" then a capital letter "A".."Y".
bool IsForerunnerBib(const QString &bib);

// The stored forms of forerunner bibs: Run2Apart while the single-course screen times run 2.
enum class ForerunnerForms { Plain, Run2Apart };
// The forms in force for the single-course screen's state (whether it shows, the run it times).
ForerunnerForms ForerunnerFormsWhile(bool singleCourseShowing, int singleCourseRun);

// The 1-based slot of a bib (ASCII case ignored): first the list, then, for a forerunner bib in its
// stored form, the forerunner slots from 500 down to the first empty one. False and position 0 when
// not found or the bib is empty.
bool FindCompetitorByBib(const SexType &half, const QString &bib, int &position, ForerunnerForms forms);
// A list position by national or FIS number (ASCII case ignored); an empty number never matches.
bool FindCompetitorByUSSANumber(const SexType &half, const QString &number, int &position);
bool FindCompetitorByFISNumber(const SexType &half, const QString &number, int &position);
// FindCompetitorByBib in the current half, then in the other; `half` is the half searched last.
bool FindCompetitorByBibAnySex(const RaceType &race, const QString &bib, int &position, int &half,
                               ForerunnerForms forms);

// The stored form of a bib typed on a timing screen, and the shown form of a stored bib.
QString ForerunnerBibToStore(const QString &bib, ForerunnerForms forms);
QString ForerunnerBibToDisplay(const QString &bib, ForerunnerForms forms);

// The position of a bib a timing screen names in run `run`, creating its record when it is not in
// the list: a forerunner without asking (named after the run's forerunner entry for "FA".."FJ"),
// any other bib after a beep and a Yes/No question, appended to the list. Never overwrites a
// record: when no slot is free the user is told and the position is 0. True when position is set.
bool FindOrCreateBib(SexType &half, const QString &bib, int &position, int run, ForerunnerForms forms);

// Brings back every hidden competitor that fits, the last hidden first.
void ExposeAllCompetitors(SexType &half);

// MarkCompetitorChanged for every position first..last.
void MarkRangeChanged(SexType &half, int first, int last);
// Whether a competitor in first..last has a ClubQuota that is not blank / has SnowSeed set.
bool AnyClubQuotaInRange(const SexType &half, int first, int last);
bool AnySnowSeedInRange(const SexType &half, int first, int last);
// Whether a competitor of the list has a status in run 1 or 2 / in run 2.
bool ResultsExist(const SexType &half);
bool Run2ResultsExist(const SexType &half);

// Whether one competitor in first..last has the status: in run 2 among those with a time in run 1,
// for any other run value in run 1.
bool AnyWithStatus(const CompetitorList &competitors, int first, int last, qint32 status, int run);
// The number in first..last with the status in the run (any other run value counts as 1); in run 2
// only those with a time in run 1 unless `all`.
int CountWithStatus(const CompetitorList &competitors, int first, int last, bool all, qint32 status, int run);
// The number of different nations (Team, first 5 characters, ASCII case ignored) in the list,
// at most 100.
int CountNations(const SexType &half);

// "EET n: Run 1, Bibs 12 14 15" or "EET n: unused" for entry n (1..10) of the current half.
QString EETDescription(int n);
// Sets the ten EET menu captions of the main window.
void UpdateEETMenu();

} // namespace pistora
