/*
 * Derives the title, revision, update-page version and season year from the constants in the
 * header, keeping no state of its own.
 */
#include "core/base/VersionInfo.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"

#include <QFileInfo>

namespace pistora {

QString RevisionString()
{
    return Guarded("About", 101, QString(), [] { return QStringLiteral(" rev ") + RevisionNumber; });
}

QString MainTitleText(const QString &currentRace)
{
    return Guarded("USSALib", 2402, QString(), [&] {
        if (currentRace.isEmpty())
            return ProgramName;
        return QFileInfo(FromStoredPath(currentRace)).fileName() + QStringLiteral(" - Pistora Scoring Software ") +
               VersionNumber + RevisionString();
    });
}

QString VersionInHundredths()
{
    // Leading zeros vanish in the integer conversion, and the result counts hundredths only while
    // VersionNumber has two decimals: "8.1" would give "81".
    QString digits;
    for (QChar c : VersionNumber)
        if (c.isDigit())
            digits += c;
    return QString::number(digits.toInt());
}

int SeasonFirstYear()
{
    return YearLabel.left(4).toInt();
}

} // namespace pistora
