/*
 * Empties a race together with the logs kept beside it, and recognises event files of the Vola
 * link by fixed positions counted back from the extension.
 */
#include "core/files/OpenRace.h"

#include "core/model/CompanionQueue.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/ReportPictures.h"
#include "core/base/TextUtils.h"
#include "core/model/TimingLogData.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

} // namespace

void ClearRace(RaceType &race)
{
    GuardedVoid(Module, 501, [&] {
        ClearSexHalf(race.Sex[1]);
        ClearSexHalf(race.Sex[2]);
        ClearLog();
        RawDataLines().clear();
        ClearKeyPadLog();
        race.CurrentSex = 1;
        race.KeptFile.clear();
        SetGraphicsToDefault(race.ReportGraphics);
        // Both notices are queued once the race is already empty, the clearing before the half it
        // leaves current.
        UpdateChangeQueue(QStringLiteral("ClearRace"), QStringLiteral("ClearRace"));
        UpdateChangeQueue(QStringLiteral("CurrentSex"), CurrentSexNoticeData(1));
    });
}

bool IsVolaEventFileName(const QString &path)
{
    return Guarded(Module, 502, false, [&] {
        // The match is case-sensitive; a missing extension gives -1, which the test for 9 also
        // turns away.
        const qsizetype dot = path.indexOf(QLatin1String(".Pistora"));
        // "\Event" (or "/Event") and three characters before ".Pistora", which must not be the
        // path's first nine characters.
        if (dot < 9)
            return false;
        // In "C:\Race\Event012.Pistora" the dot is at 16, so position 7 starts "\Event" and
        // position 13 starts "012".
        const QStringView name = QStringView(path).mid(dot - 9, 6);
        if (name.mid(1) != QLatin1String("Event") || (name[0] != QLatin1Char('\\') && name[0] != QLatin1Char('/')))
            return false;
        return StrToInt64Safe(path.mid(dot - 3, 3)) > 0;
    });
}

bool IsVolaEventFile()
{
    return IsVolaEventFileName(ProgramDefaults.CurrentRace);
}

} // namespace pistora
