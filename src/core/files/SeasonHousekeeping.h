#pragma once

// The season the program works in and its once-a-season housekeeping. The season follows the
// clock: the season whose first year is the current year from 1 July on, else the year before
// (so 14 January 2023 and 30 June 2023 lie in the season 2022 / 23, 1 July 2023 in 2023 / 24).
// Its label, the latest race date, the new-season window and its folder and defaults flag all
// come from it; the build's own version data (VersionInfo.h) stay as they are.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace pistora {

// The first year of the season a date lies in.
int SeasonFirstYearOf(const QDate &date);
// The same for today (TheClock()).
int CurrentSeasonFirstYear();

// "2026 / 27" for the season whose first year is 2026, the form of the build's "2022 / 23".
QString SeasonLabel(int firstYear);
QString CurrentSeasonLabel();

// The latest race date of a season: 30 November of its first year + 1.
QDate SeasonRaceDateLimit(int firstYear);
// The same for today's season: the latest date the header's race-date picker offers.
QDate LatestRaceDate();

// The defaults-file key that marks a season's housekeeping as done: "FactorsUpdated2223x" for the
// season 2022 / 23, "FactorsUpdated2627x" for 2026 / 27.
QString SeasonHousekeepingKey(int firstYear);
// The season such a key names (first years 2000..2099), 0 for any other tag.
int SeasonOfHousekeepingKey(QStringView tag);

// "Backup before 2022_23" for the season label "2022 / 23".
QString SeasonBackupFolderName(const QString &seasonLabel);

struct SeasonMoveResultType {
    bool FolderExisted = false; // nothing was moved: the season's folder was there already
    QStringList Moved;          // names moved into the season's folder
    QStringList Failed;         // names that could not be moved
    QStringList KeptOpen;       // the open race (and its companions) left where they are
};

// Moves every race file of the data folder (names ending, in any case, in "XML" or "Pistora",
// except the defaults file) into the season's backup folder, only when that folder does not exist
// yet. The open race file is never moved from under the program.
SeasonMoveResultType MoveRaceFilesToSeasonFolder(const QString &dataFolder, const QString &seasonLabel,
                                                 const QString &openRacePath);

} // namespace pistora
