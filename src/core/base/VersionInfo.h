#pragma once

#include <QString>

namespace pistora {

// The build's version data, read by the title, the update check, the error-log post and the
// diagnostics.
inline const QString VersionNumber = QStringLiteral("8.04");
inline const QString RevisionNumber = QStringLiteral("7");
inline const QString SubRevision = QStringLiteral("2");
inline const QString YearLabel = QStringLiteral("2022 / 23"); // the season of this build
inline const QString DateCreated = QStringLiteral("8/26/2023");

// " rev 7".
QString RevisionString();
// The version in hundredths as the update page wants it: "804".
QString VersionInHundredths();
// The season's first year (the first four characters of the season label).
int SeasonFirstYear();

} // namespace pistora
