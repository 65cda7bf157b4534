#pragma once

// The results file of the broadcaster's graphics system (Action Sports): after each confirmed
// judged result the whole file is written again with the event, the rider just confirmed with
// each judge's score, and the round's standings. One element a line, CR LF, Windows-1252, no
// declaration; values are escaped as XML escapes them, so no name can end or add an element.

#include <QString>
#include <QStringList>
#include <QTime>

namespace pistora {

struct LeaderOrderType;

// Where the file goes: the user setting "Keypads/Action Sports File", by default
// "ActionSports2.xml" in the data folder.
QString ActionSportsFilePath();
void SetActionSportsFilePath(const QString &path);

// The lines for the competitor at list position `position` of the current half, confirmed in run
// `runNumber` of the current round, with the standings `order`.
QStringList ActionSportsLines(int position, int runNumber, const QString &raceName, const LeaderOrderType &order,
                              bool rankingsByHeat, const QTime &now);
// Writes the lines through the safe writer; false (the old file kept, the reason in `error`)
// when it could not be written.
bool WriteActionSportsLines(const QString &path, const QStringList &lines, QString *error);

} // namespace pistora
