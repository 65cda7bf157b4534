/*
 * Reduces a date to the first year of its season and builds the label, the latest race date and
 * the housekeeping key from that year. The folder name is cut from the finished label, and the
 * move of the race files starts from that name. No season is stored: the functions for today ask
 * the clock at each call, so their answers change when 1 July passes while the program runs.
 */
#include "core/files/SeasonHousekeeping.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace pistora {

int SeasonFirstYearOf(const QDate &date)
{
    return date.month() >= 7 ? date.year() : date.year() - 1;
}

int CurrentSeasonFirstYear()
{
    return SeasonFirstYearOf(TheClock().now().date());
}

QString SeasonLabel(int firstYear)
{
    return QString::number(firstYear) + QStringLiteral(" / ") +
           QStringLiteral("%1").arg((firstYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString CurrentSeasonLabel()
{
    return SeasonLabel(CurrentSeasonFirstYear());
}

QDate SeasonRaceDateLimit(int firstYear)
{
    return QDate(firstYear + 1, 11, 30);
}

QDate LatestRaceDate()
{
    return SeasonRaceDateLimit(CurrentSeasonFirstYear());
}

namespace {

const QLatin1String HousekeepingKeyStart("FactorsUpdated");

QString TwoDigits(int year)
{
    // The second remainder keeps a negative year in 0..99: -1 gives 99, where a single % would
    // give -1.
    return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SeasonHousekeepingKey(int firstYear)
{
    return HousekeepingKeyStart + TwoDigits(firstYear) + TwoDigits(firstYear + 1) + QLatin1Char('x');
}

int SeasonOfHousekeepingKey(QStringView tag)
{
    // "FactorsUpdated", the two last digits of the season's two years, "x".
    const qsizetype start = HousekeepingKeyStart.size();
    // The length is tested first, so the index here and the digit reads below stay inside the tag.
    if (tag.size() != start + 5 || !tag.startsWith(HousekeepingKeyStart) || tag[start + 4] != QLatin1Char('x'))
        return 0;
    int digits[4];
    for (int i = 0; i < 4; ++i) {
        const char16_t c = tag[start + i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        digits[i] = c - u'0';
    }
    const int first = digits[0] * 10 + digits[1];
    const int second = digits[2] * 10 + digits[3];
    // The years must follow each other, across the century too: "9900" passes as 2099, "2224"
    // gives 0.
    if ((first + 1) % 100 != second)
        return 0;
    return 2000 + first;
}

QString SeasonBackupFolderName(const QString &seasonLabel)
{
    // Relies on the exact form SeasonLabel gives: in "2022 / 23" the second year starts at
    // position 7.
    return QStringLiteral("Backup before ") + seasonLabel.mid(0, 4) + u'_' + seasonLabel.mid(7, 2);
}

SeasonMoveResultType MoveRaceFilesToSeasonFolder(const QString &dataFolder, const QString &seasonLabel,
                                                 const QString &openRacePath)
{
    return Guarded("NewSeason", 101, SeasonMoveResultType(), [&] {
        SeasonMoveResultType result;
        const QString target = JoinPath(dataFolder, SeasonBackupFolderName(seasonLabel));
        // Must come before mkpath, which would make the test true on every call.
        if (QFileInfo::exists(target)) {
            result.FolderExisted = true;
            return result;
        }
        QDir().mkpath(target);
        // Canonical paths match even when the open race is reached through a link or a relative
        // path. A file that does not exist gives an empty path, hence the isEmpty test in the
        // loop.
        const QString openRace = openRacePath.isEmpty() ? QString() : QFileInfo(openRacePath).canonicalFilePath();
        const QDir folder(dataFolder);
        // The names are listed before the first rename, so the moves cannot disturb the loop.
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
