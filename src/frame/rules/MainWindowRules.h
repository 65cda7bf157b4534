#pragma once

// Rules of the main window's start-up, clock and close, kept apart from the window so they are
// tested without one.

#include "core/model/Defaults.h"

#include <QDate>
#include <QList>
#include <QString>

namespace pistora {

class MainView;

// Free space below this many bytes (or not readable) earns the low-space warning.
inline constexpr qint64 LowDiskSpaceBytes = 10485760;

// The low-space question for the data folder's file system, or an empty text when there is room.
QString LowDiskSpaceQuestion(const QString &folder, qint64 freeBytes);

// The latest race date the header accepts: 30 November of the season's second year.
QDate RaceDateLimit(const QString &seasonLabel);

// The F-values new races get must be these; otherwise the user is offered the update.
bool DefaultFNumbersNeedUpdate(const FFactorsDataType &factors);
QString FNumberUpdateQuestion();

// Age classes still named the old way ("J-3" among the first eight) are offered the new ones.
bool ClassAgesNeedUpdate(const ClassDataType &classes);
void ApplyClassAgeUpdate(ClassDataType &classes);

// The competitor grid's columns after a resize: the stored widths, with the pixels beyond 800
// handed out one at a time from column 0 on.
QList<int> SpreadColumnWidths(const QList<int> &storedWidths, int columnCount, int windowWidth);

// The five counters of one run of the current half.
struct RunStatusCountsType {
    int WithTime = 0;
    int DNS = 0;
    int DNF = 0;
    int DSQ = 0;
    int DNQ = 0;
};
RunStatusCountsType CountRunStatus(int run);
// The Stats box text for the current half.
QString StatsText();

// The window's selected sport (Discipline item, -1 when none) followed by ", "; empty when none
// is selected.
QString SportCaptionPrefix(int selectedSport);
// Writes 'Alpine, Slalom, Women - 57 Comps + 2 Hidden' for the current half, with the window's
// selected sport and the item text of its selected event, into the second panel of the view's
// status bar (only when the panel shows something else). With no race open the panel is empty.
void ShowCompetitorCounts(MainView &view, int selectedSport, const QString &selectedEventText,
                          bool raceOpen = true);

// The logged-on user's name, "Unknown" when it cannot be read.
QString GetWindowsUserName();

// The error-trace post at close: every value URL-encoded so a name or trace text cannot add or
// change fields.
QString ErrorLogBody(const QString &computerName, const QString &userName, const QString &trace,
                     const QString &closingTime);

} // namespace pistora
