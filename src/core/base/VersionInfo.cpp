#include "core/base/VersionInfo.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

QString RevisionString()
{
    return Guarded("About", 101, QString(), [] { return QStringLiteral(" rev ") + RevisionNumber; });
}

QString VersionInHundredths()
{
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
