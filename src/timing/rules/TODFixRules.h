#pragma once

// The time-of-day fix's reading of the timing log: which lines carry a time it can take (a start,
// a finish or an intermediate), the time each carries, which lines belong to the competitor, what
// taking a line's time would give, and the pick itself. Pure functions over the log's lines; the
// window (TTODFixForm) only shows them.
//
// The log lines of every timing screen are this reading's contract: FixLineWords names the words
// by which a line is known, so a screen that logs a new kind of line adds its word here.

#include "core/model/RaceData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

enum class FixLineKind { None, Start, Finish, Intermediate };

// The words that make a log line a start, finish or intermediate line, checked in this order (a
// line with a start word is a start line whatever else it holds).
struct FixLineWordType {
    const char *Word;
    FixLineKind Kind;
};
const QList<FixLineWordType> &FixLineWords();

// The view shows this many lines.
inline constexpr int FixViewRows = 20;

// The log as the fix reads it, taken at show.
struct FixLogType {
    QStringList Lines;     // trimmed, oldest first
    QList<qint64> Times;   // the time of day each line carries, microseconds; 0 none
    QStringList Unreadable; // the time tokens that could not be read (their lines carry no time)
    int Count() const { return int(Lines.size()); }
};

// Reads the lines quietly: an unreadable token is only listed, so the window can give one warning.
FixLogType ParseTimingLog(const QStringList &logLines);
// The warning for the unreadable tokens (empty when there are none).
QString UnreadableTokensWarning(const FixLogType &log);

FixLineKind FixLineKindOf(const QString &line);
// The intermediate a line names (the digit after "ntermediate "); 0 when none or not 1..6.
int FixIntermediateNumber(const QString &line);

// Whether the line names the bib ("Bib 12 ...", also at the line's end as the cross-country
// screens write it).
bool FixLineNamesBib(const QString &line, const QString &bib);
// The marker beside a line with time t for the competitor's run r.
QString FixLineMarker(const QString &line, qint64 t, const CompetitorType &competitor, int run);

// The first shown line after positioning at time t: five lines above the first line with that
// time, within the log; `logStart` unchanged when no line has it.
int PositionLogAtTime(const FixLogType &log, qint64 t, int logStart);
// A first shown line kept within the log.
int ClampLogStart(int logStart, int lineCount);
// Height of the position bar over a track of `trackHeight` pixels.
int PositionBarHeight(int logStart, int lineCount, int trackHeight);

// The hint shown under a line while the mouse is over it.
struct FixHintType {
    bool Shown = false;
    QString Lines[3];
    int Height = 0;        // 29, 47 or 65
    bool Matches = false;  // aqua when the time fits, the button face otherwise
};
FixHintType FixHint(const QString &line, qint64 t, const TimeType &run, int precision);

// What a click on a line with time t does to the run.
struct FixPickType {
    bool Applies = false;          // a start, finish or intermediate line with a time
    TimeType Run;                  // the run after the pick
    bool OverDisqualified = false; // the pick would set TIME over a DSQ or DNQ
};
// A disqualification is never erased unasked: with `keepDisqualified` a DSQ or DNQ stays (the time
// is still taken); the window asks first when OverDisqualified.
FixPickType FixPick(const TimeType &run, const QString &line, qint64 t, bool keepDisqualified);

} // namespace pistora
