#pragma once

// Run times, combined times and ranks. A run time is never stored: it is computed from the
// stored times of day whenever it is asked for, with the rules of the half it belongs to.

#include "core/model/RaceData.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

// Result and time codes shared by the time, rank, text and ordering routines.
inline constexpr int CodeRun1 = 1;
inline constexpr int CodeRun2 = 2;
inline constexpr int CodeCombined = 3;
inline constexpr int CodeBestRun = 4;
// 10 x run + i: start to intermediate i; 50 + 10 x run + i: intermediate i to the finish;
// 90 + i: run 1 plus run 2 up to intermediate i; 100 x run + 10 x i + j: intermediate i to j.

// What the time arithmetic of a half depends on, read from its header at each call. The
// precision is the kind of race's own (tenths on cross-country races other than sprints,
// hundredths on every other race).
struct TimeRules {
    int precision = 100;     // 10, 100 or 1000
    bool telemark = false;   // Telemark penalty seconds are added to finished runs
    bool paraFactor = false; // para time factors apply (alpine para race)
    bool xc = false;
    int xcRaceType = 0; // 3 two-day pursuit, 4 sprint
    int numRuns = 0;
};

// The precision a half's run times are truncated to: 10 on a cross-country race other than a
// sprint, 100 otherwise.
int TimePrecisionOf(const HeaderDataType &header);
TimeRules TimeRulesOf(const HeaderDataType &header);
// The rules of the current half (throws ERangeError when the current half is not 1 or 2).
TimeRules CurrentTimeRules();

// Milliseconds for a time code; 0 when there is no time. Only a finished run (status 1 with a
// start and a finish) has a run time; Telemark penalty seconds are added to such a run only.
qint32 RunTimeMs(const CompetitorType &competitor, int code);
qint32 RunTimeMs(const CompetitorType &competitor, int code, const TimeRules &rules);

// Elapsed microseconds with the para factor (ten-thousandths) applied when the current half is
// an alpine para race and the factor is not 0.
qint64 ApplyTimeFactor(qint32 factor, qint64 microseconds);

// Makes a run show ms: a missing start becomes 1 microsecond, the finish follows it. The status
// is left alone. Runs other than 1 and 2 are ignored.
void SetRunTimeMs(CompetitorType &competitor, int run, qint32 ms);

// The time used for results and ordering.
qint32 ResultTimeMs(const CompetitorType &competitor, int code);
qint32 ResultTimeMs(const CompetitorType &competitor, int code, const TimeRules &rules);

// Raw elapsed time of a finished run cut to 0..3 decimals, in milliseconds (no factor, no
// penalty seconds); 0 unless the run is finished.
qint32 RunTimeTruncated(const TimeType &run, int decimals);

// The smallest final time (run 1 on a one-run race, else combined) in ms among list positions
// first..last of the current half; 0 when none has one.
int BestResultTimeInRange(int first, int last);
int BestResultTimeInRange(const SexType &half, int first, int last);

// The list position of the competitor with the smallest time for the code, leaving out the
// excluded position (0 leaves out none) and, on para races, other para categories; 0 when none
// has a time. Equal times keep the earlier position.
int FindFastestCompetitor(int excluded, int code, int paraCategory);

// Rank of the competitor at list position `position` of the current half (or of the half given);
// 0 without a time.
int RunRank(const CompetitorType &competitor, int position, int code);
int RunRank(const SexType &half, const CompetitorType &competitor, int position, int code);
int RunRankInParaCategory(const CompetitorType &competitor, int position, int code);
int RunRankInParaCategory(const SexType &half, const CompetitorType &competitor, int position, int code);
int RunRankInClass(const CompetitorType &competitor, int position, int code);
int RunRankInSexClass(const CompetitorType &competitor, int position, int code);

// Speed-trap speed in mph or km/h by the current half's settings; 0 when there is none.
double SpeedTrapSpeed(const TimeType &run, int trap);
QString SpeedText(const TimeType &run, int trap);
QString SpeedUnitText(const TimeType &run, int trap);
QString SpeedWithUnitText(const TimeType &run, int trap);

// The class with the masters sex letter in front on masters races.
QString ClassWithSex(const CompetitorType &competitor);
// "M" or "F": the masters sex on masters races, else the current half's letter (or that of half
// `sex`, 1 or 2, with that header).
QString CompetitorSexLetter(const CompetitorType &competitor);
QString CompetitorSexLetter(const HeaderDataType &header, int sex, const CompetitorType &competitor);
// Para category 1..3 of the competitor's para class, 9 when the class is not in the table.
int CompetitorParaCategory(const CompetitorType &competitor);
int OtherRun(int run);

} // namespace pistora
