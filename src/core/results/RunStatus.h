#pragma once

// Run status, the run's times of day, its audit trail and the result texts that the grid,
// reports, exports, scoreboards and live services print for a run. Texts are built from the
// stored times at the moment they are asked for; nothing is cached.

#include "core/model/RaceData.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

struct TimeRules;

// Status of a run (codes 1, 2) or of the combined result (code 3 and above: 1 when both runs
// are finished). On a one-run race code 3 is run 1's status.
qint32 GetRunStatus(const CompetitorType &competitor, int code);
// The same with the rules of the half the competitor is in (a copy of a half has its own).
qint32 GetRunStatus(const CompetitorType &competitor, int code, const TimeRules &rules);
void SetRunStatus(CompetitorType &competitor, int run, qint32 status);
qint64 GetStartTOD(const CompetitorType &competitor, int run);
qint64 GetFinishTOD(const CompetitorType &competitor, int run);
void SetStartTOD(CompetitorType &competitor, int run, qint64 timeOfDay, qint32 systemStart,
                 qint32 startSequence);
void SetFinishTOD(CompetitorType &competitor, int run, qint64 timeOfDay, qint32 finishSequence);

// Sets a run from a typed or imported result: a status word sets the status only; a time sets
// status 1 and the finish (the start becomes 1 microsecond when missing); anything unreadable
// leaves the run as it was.
void StatusFromText(TimeType &run, const QString &text);

// Zeroes one backup block (1 hand times, 2 System B).
void ClearBackupTimes(TimeType &run, int block);

// Result texts of a competitor for a result code (1, 2 runs, 3 combined, 4 best run, and the
// intermediate and section codes of RunTimes.h).
QString RunResultText(const CompetitorType &competitor, int code);
// The same with the decimals of `precision` (a report's own, 10 or 100) instead of the half's.
QString RunResultText(const CompetitorType &competitor, int code, int precision);
// The same under the time rules of a half that need not be the current one.
QString RunResultText(const CompetitorType &competitor, int code, const TimeRules &rules);
QString RunResultTextNoPenalty(const CompetitorType &competitor, int code);
QString XCResultText(const CompetitorType &competitor, int code);
QString XCResultText(const CompetitorType &competitor, int code, const TimeRules &rules);
QString RunResultTextWithRank(const CompetitorType &competitor, int code);
QString RunResultTextMarked(const CompetitorType &competitor, int run);
QString RunResultTextIfStarted(const CompetitorType &competitor, int code);
QString RunTimeText(const CompetitorType &competitor, int code);
QString RunTimeTextWithRank(const CompetitorType &competitor, int code);
QString ShortResultText(const CompetitorType &competitor, int code);
QString ResultSecondsText(const CompetitorType &competitor, int code);
QString RunResultTextWithGate(const CompetitorType &competitor, int run);
QString GateOrRuleText(const TimeType &run);
QString GateOrRuleShort(const TimeType &run);

// Audit trail of a run: line 1 is the newest, at most 20 lines.
void AddAuditLine(TimeType &run, const QString &result, const QString &reason);
int AuditLineCount(const TimeType &run);
QString AuditLineDate(const TimeType &run, int n);
QString AuditLineTime(const TimeType &run, int n);
QString AuditLineResult(const TimeType &run, int n);
QString AuditLineReason(const TimeType &run, int n);

} // namespace pistora
