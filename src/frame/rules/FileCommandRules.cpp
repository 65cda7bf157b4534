/*
 * Builds menu captions and file paths as text, and looks at the disk where two paths have to be
 * recognised as one file. RecentFileCaptions and RecentFilePath are a pair: the first puts a
 * four-character prefix before the path, the second cuts it off and undoes CaptionText.
 */
#include "frame/rules/FileCommandRules.h"

#include "core/base/ErrorTrace.h"
#include "core/files/DefaultsFile.h"
#include "core/ports/MainView.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/base/VersionInfo.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pistora {

QStringList RaceFileChoiceLeavesOut()
{
    return {DefaultsFileName()};
}

QStringList RecentFileCaptions(const Array1<QString, MaxRecentRaces> &recent, bool currentRaceExists)
{
    return Guarded("USSALib", 2401, QStringList(), [&] {
        QStringList captions;
        const int offset = currentRaceExists ? 1 : 0;
        for (int k = 1; k <= MaxRecentFileItems; ++k) {
            // With the offset, k = 5 reads entry 6, so the list must hold at least one entry more
            // than the menu shows.
            const QString &path = recent[k + offset];
            if (!path.isEmpty())
                captions << QStringLiteral("&") + QString::number(k) + QStringLiteral("  ") + CaptionText(path);
        }
        return captions;
    });
}

QString RecentFilePath(const QString &caption)
{
    // The four characters are "&", one digit and two blanks; a two-digit slot number would break
    // this cut.
    return CaptionTextBack(caption.mid(4));
}

QString WithDefaultExtension(const QString &path, const QString &extension)
{
    // Whatever follows the last dot counts as an extension, so "Slalom 2.1" is left as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

QString VolaEventRacePath(const QString &volaPath, int eventNumber)
{
    return JoinPath(FromStoredPath(volaPath),
                    QStringLiteral("Event") + IntToTextZeroPad(eventNumber, 3) + QStringLiteral(".Pistora"));
}

QString CopyFromTarget(const QString &dataFolder, const QString &chosen)
{
    return JoinPath(dataFolder, QFileInfo(FromStoredPath(chosen)).fileName());
}

bool SameFileOnDisk(const QString &a, const QString &b)
{
    const QFileInfo fa(FromStoredPath(a));
    const QFileInfo fb(FromStoredPath(b));
    if (!fa.exists() || !fb.exists())
        return false;
#ifdef Q_OS_UNIX
    // Device and inode also see hard links and bind mounts.
    struct stat sa {}, sb {};
    // If either stat call fails, the comparison falls through to the canonical paths below.
    if (::stat(QFile::encodeName(fa.absoluteFilePath()).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(fb.absoluteFilePath()).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool RefuseRaceSwitchWhileTiming()
{
    return RefuseWhileTimingScreenShows(RaceSwitchWhileTimingText);
}

} // namespace pistora
