#pragma once

// Rules of the main window's race-file commands: the recent-file items of the File menu, the
// window title, the paths the copy and Vola commands work on, the check that two paths are one
// file, and the refusal to switch race files under a running timing screen.

#include "core/base/Array1.h"
#include "core/base/VersionInfo.h"
#include "core/model/Defaults.h"

#include <QString>
#include <QStringList>

namespace pistora {

// The File menu's items as designed (New Race .. Exit); recent files are added after them.
inline constexpr int FileMenuOriginalSize = 15;
// Recent-file items shown at most.
inline constexpr int MaxRecentFileItems = 5;

// Race files: the dialogs' default extension and filters.
inline const QString RaceFileExtension = QStringLiteral("Pistora");
inline const QString RaceFileFilter = QStringLiteral("Race File (*.Pistora)|*.Pistora");
inline const QString CopyToFilter = QStringLiteral("Race  (*.Pistora)|*.Pistora|All Files  (*.*)|*.*");
inline const QString CopyFromFilter = QStringLiteral("Scoring File  (*.Pistora)|*.Pistora|All Files  (*.*)|*.*");

// The files a race-file choice does not list: the defaults file, which shares the race files'
// folder and extension but is no race.
QStringList RaceFileChoiceLeavesOut();

// The captions of the recent-file items: entries 2..6 of the list when the open race file exists
// (entry 1 is the open race), else entries 1..5; slot k is "&k  path" (two blanks), the path as a
// caption (CaptionText: an "&" in it shows as written). An empty entry is left out and leaves a
// gap in the numbering.
QStringList RecentFileCaptions(const Array1<QString, MaxRecentRaces> &recent, bool currentRaceExists);
// The path of a recent-file item: its caption from the fifth character on, as the path reads.
QString RecentFilePath(const QString &caption);

// The window's title: MainTitleText and ProgramName of core/base/VersionInfo.h.

// A chosen file name with the default extension added when it has none.
QString WithDefaultExtension(const QString &path, const QString &extension = RaceFileExtension);

// The race file of a Vola event: "Event" + the number in three digits + ".Pistora" in the Vola
// folder (which may or may not end with a separator).
QString VolaEventRacePath(const QString &volaPath, int eventNumber);

// Where Copy From puts a chosen file: the data folder joined with the file's name.
QString CopyFromTarget(const QString &dataFolder, const QString &chosen);

// True when both paths name one existing file, however they are spelt (links, "..", "\").
// Copying such a pair byte for byte would truncate the file it reads.
bool SameFileOnDisk(const QString &a, const QString &b);

// The one check of every command that switches or replaces the open race file: while a timing
// screen shows, its times go into the race it opened with, so the command is refused with a
// warning and the showing screen is brought to the front. True when refused.
bool RefuseRaceSwitchWhileTiming();
inline const QString RaceSwitchWhileTimingText =
    QStringLiteral("Sorry, Can't change the race file while timing screen is enabled");

} // namespace pistora
