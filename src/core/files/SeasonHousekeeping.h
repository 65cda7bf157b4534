#pragma once

#include <QString>
#include <QStringList>

namespace pistora {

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
