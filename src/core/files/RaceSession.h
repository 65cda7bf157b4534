#pragma once

// The open race over a working day: a new race from the defaults, saving it, numbered backups,
// the timed save and backup pass, reopening the race file, and switching between the halves.
// Clearing the race and telling Vola event files apart are in OpenRace.h.

#include "core/base/Clock.h"
#include "core/files/FileUtils.h"
#include "core/model/RaceData.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

// When the race was last saved, and when the timed backup pass last ran (day counts). Both start
// at the program's start time, so the first timed save comes one interval after start-up.
extern DateTimeValue LastSaveTime;
extern DateTimeValue LastBackupTime;
// LastChangeStamp as the last backup pass took it; 0 at start-up.
extern qint64 LastBackupChangeStamp;

// The highest backup number (the backups folder is FileUtils.h's).
inline constexpr int MaxBackupNumber = 99999;

// Fills both halves' settings of a new race from ProgramDefaults: header (race date tomorrow, 30
// in the top seed and 30 to reverse), officials, both runs' data (start at 05:00), factors, and
// the report pictures. Competitors and the other sections stay as they are; callers clear first.
void InitRaceFromDefaults(RaceType &race);

// Whether a save writes a race that its file already holds. Switching race, Exit, the timers and
// the commands that need the file saved write only a race that differs from what its file holds
// (a race only looked at is never written back); the user's own Save writes it whatever.
enum class SaveKind { WhenChanged, Always };

// Saves the open race to CurrentRace and stamps LastSaveTime (also when no file is named). True
// when the file holds the race: written now, or (WhenChanged) already. False when nothing was
// written: no file named, the save failed (the user was told), or the race may not be saved over
// the file (RaceMayBeSavedOver).
bool SaveRace(SaveKind kind = SaveKind::WhenChanged);

// False for a file that the race in memory must never be written over: one that could not be
// read, or the one the race was read from only in part and the user chose to keep as found
// (the race's KeptFile). Only Save As to another file saves such a race.
bool RaceMayBeSavedOver(const QString &file);

// True when the open race is held off its file (the race's KeptFile is CurrentRace) and has
// changed since it was read: its changes are in no file, so leaving it (switching race, Exit)
// must offer Save As first. A race held off its file that the user did not change gives false.
bool KeptRaceChanged();

// The name of backup `number` of a race file: the file name less its folder and last four
// characters, five digits and ".Pistora" ('MyRace.Pistora' 7 -> 'MyRace.Pis00007.Pistora').
QString BackupFileName(const QString &raceFile, int number);

// Copies the saved race file into the backups folder under the next number and then deletes this
// race's own oldest numbered backups until BackupsToKeep remain, the new one included (999 keeps
// all; 0 keeps just the new one). Other files of the folder are never touched. A failure is
// recorded in the error trace and the status bar, and no backup is deleted then.
bool BackupRace();

// The timed pass, run when the backup interval has passed: when a competitor changed since the
// last pass, saves (when the file does not hold the race as it stands) and backs up. Does nothing
// while the race is held in a temporary state (AutosaveHeld).
void AutoSaveRace();

// Opens CurrentRace into the race and the main window: a missing or locked file gives a new,
// unsaved race; an older ".xml" file is read and renamed to ".Pistora". False only when nothing
// was loaded and the race in memory is still the one held before the call (the file could not be
// read; the reader told the user). That file is then never saved over until a race is loaded
// again. A file read only in part (a value that did not fit, a competitor without a slot, or a
// file cut short: its root or a record in it not closed) is first kept as found in the backups
// folder and the user is told; the race is saved over the file only when the user chooses so, and
// never when the copy could not be made. `raceLoading` (the windows' RaceLoading, which their
// handlers read) is set for the time of the load.
bool LoadRace(RaceType &race, bool &raceLoading);

// "MASTERS", "MEN" or "WOMEN" for the current half.
QString GenderName(const RaceType &race);
// 2 when the current half is 1, else 1.
int OtherGender(const RaceType &race);

// Switches the current half and refreshes the main window for it. Refused with a warning while
// any timing screen shows; does nothing when no race file is open. True when it switched.
bool ChangeGender(RaceType &race);

// The three characters before ".Pistora" in CurrentRace (a Vola event file's number).
QString VolaEventNumber();

} // namespace pistora
