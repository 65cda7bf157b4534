#include "core/results/PlacePoints.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <cstdlib>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// The results files are written into the federation folder under this name, built from header
// texts that may come from someone else's race file: keep it one plain file name.
QString SkiDataBaseName(const SexType &half)
{
    return ReplaceRefusedFileNameCharacters(half.NonComp.Header.Country)
           + ReplaceRefusedFileNameCharacters(PadRight(half.NonComp.Header.FisRaceCode, 4));
}

} // namespace

int SnowboardPlacePoints(int place, QChar &extraDigit)
{
    extraDigit = QLatin1Char(' ');
    return Guarded(Module, 1905, 0, [&] { return SnowboardPlacePoints(CurrentHalf(), place, extraDigit); });
}

int SnowboardPlacePoints(const SexType &half, int place, QChar &extraDigit)
{
    extraDigit = QLatin1Char(' ');
    return Guarded(Module, 1901, 0, [&]() -> int {
        const qint64 value = SnowboardRaceValue;
        if (value == 0 || place < 1 || place > 100)
            return 0;
        // 90 % of the finishers, rounded half up: int(n x 0.9 + 0.5) in whole numbers.
        const qint64 limit = (qint64(CountFinishers(half)) * 9 + 5) / 10;
        if (place > limit)
            return 0;
        if (place <= PlacePointsTableSize)
            return static_cast<int>(PlacePointsTable[place - 1] * value / 10);
        // Beyond the table each place loses 0.03 % of the value, from 1.97 % at place 36; the
        // thousandths of a point are handed back as their own digit.
        const qint64 t = (200 - 3 * qint64(place - 35)) * value / 10;
        extraDigit = QChar(u'0' + static_cast<char16_t>(std::abs(t % 10)));
        return static_cast<int>(t / 10);
    });
}

int CountFinishers(const SexType &half)
{
    return Guarded(Module, 1902, 0, [&] {
        const HeaderDataType &header = half.NonComp.Header;
        const TimeRules rules = TimeRulesOf(header);
        int count = 0;
        if (IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header)) {
            const int round = header.SnowboardRounds;
            const bool roundExists = round >= 1 && round <= MaxJudgedRounds;
            for (int i = 1; i <= half.NumberComps; ++i) {
                const CompetitorType &c = half.Comp[i];
                if (c.SnowboardPreQ || (roundExists && RoundStatus(header, c.HalfPRound[round]) == 1))
                    ++count;
            }
            return count;
        }
        if (IsCrossEvent(header)) {
            for (int i = 1; i <= half.NumberComps; ++i) {
                const qint32 status = half.Comp[i].Time[1].Status;
                if (status == StatusTime || status == StatusDNF || status == StatusDSQ)
                    ++count;
            }
            return count == 0 ? half.NumberComps : count;
        }
        if (IsParallelRace(header)) {
            // Qualifying on two runs combined counts combined times, on one run the best run.
            const int code = header.PGSHowQualify == 1 ? 3 : 4;
            for (int i = 1; i <= half.NumberComps; ++i)
                if (RunTimeMs(half.Comp[i], code, rules) != 0)
                    ++count;
            return count;
        }
        for (int i = 1; i <= half.NumberComps; ++i)
            if (GetRunStatus(half.Comp[i], 3, rules) == StatusTime)
                ++count;
        return count;
    });
}

QString SkiDataTextFileName()
{
    return Guarded(Module, 1907, QString(), [] { return SkiDataTextFileName(CurrentHalf()); });
}

QString SkiDataTextFileName(const SexType &half)
{
    return Guarded(Module, 1903, QString(), [&] {
        return SkiDataBaseName(half) + QLatin1Char('.')
               + ReplaceRefusedFileNameCharacters(half.NonComp.Officials.TDFISNumber);
    });
}

QString SkiDataXmlFileName()
{
    return Guarded(Module, 1908, QString(), [] { return SkiDataXmlFileName(CurrentHalf()); });
}

QString SkiDataXmlFileName(const SexType &half)
{
    return Guarded(Module, 1904, QString(), [&] {
        return SkiDataBaseName(half) + QLatin1Char('_')
               + ReplaceRefusedFileNameCharacters(half.NonComp.Officials.TDFISNumber)
               + QLatin1String(".xml");
    });
}

} // namespace pistora
