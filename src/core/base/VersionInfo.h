#pragma once

#include <QString>

namespace pistora {

// The build's version data, read by the title, the update check, the error-log post and the
// diagnostics.
inline const QString VersionNumber = QStringLiteral("8.04");
inline const QString RevisionNumber = QStringLiteral("7");
inline const QString SubRevision = QStringLiteral("2");
// The season the build was made in, shown in the About box. The season the program works in (the
// race-date limit, the new-season window) follows the clock instead: SeasonHousekeeping.h.
inline const QString YearLabel = QStringLiteral("2022 / 23");
inline const QString DateCreated = QStringLiteral("8/26/2023");

// The main window's title while no race file is open.
inline const QString ProgramName = QStringLiteral("Pistora");

// " rev 7".
QString RevisionString();
// "<file name> - Pistora Scoring Software 8.04 rev 7" for the open race file (as stored); the
// program's name "Pistora" alone when no race file is open. The main window's title and the
// timing log's text file carry it.
QString MainTitleText(const QString &currentRace);
// The version in hundredths as the update page wants it: "804".
QString VersionInHundredths();
// The first year of the build's season (the first four characters of YearLabel).
int SeasonFirstYear();

} // namespace pistora
