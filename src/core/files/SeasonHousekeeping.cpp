#include "core/files/SeasonHousekeeping.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace pistora {

QString SeasonBackupFolderName(const QString &seasonLabel)
{
    return QStringLiteral("Backup before ") + seasonLabel.mid(0, 4) + u'_' + seasonLabel.mid(7, 2);
}

SeasonMoveResultType MoveRaceFilesToSeasonFolder(const QString &dataFolder, const QString &seasonLabel,
                                                 const QString &openRacePath)
{
    return Guarded("NewSeason", 101, SeasonMoveResultType(), [&] {
        SeasonMoveResultType result;
        const QString target = JoinPath(dataFolder, SeasonBackupFolderName(seasonLabel));
        if (QFileInfo::exists(target)) {
            result.FolderExisted = true;
            return result;
        }
        QDir().mkpath(target);
        const QString openRace = openRacePath.isEmpty() ? QString() : QFileInfo(openRacePath).canonicalFilePath();
        const QDir folder(dataFolder);
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &name : entries) {
            if (name == QLatin1String("Pistora Defaults.Pistora"))
                continue;
            const QString upper = name.toUpper();
            if (!upper.endsWith(QLatin1String("XML")) && !upper.endsWith(QLatin1String("PISTORA")))
                continue;
            const QString from = folder.filePath(name);
            if (!openRace.isEmpty() && QFileInfo(from).canonicalFilePath() == openRace) {
                result.KeptOpen << name;
                continue;
            }
            if (QDir().rename(from, JoinPath(target, name)))
                result.Moved << name;
            else
                result.Failed << name;
        }
        return result;
    });
}

} // namespace pistora
