#include "core/results/PlacePoints.h"

#include "core/base/ErrorTrace.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <cstdlib>

namespace pistora {

namespace {

const char *const Module = "USSALib";

const HeaderDataType &CurrentHeader()
{
    return CurrentHalf().NonComp.Header;
}

// A time for the code that counts in a comparison: a run, combined or one-run result only when
// it is finished (so that a Telemark run that did not finish cannot win with its penalty seconds
// alone), best runs, intermediates and sections whenever they are positive.
qint32 ComparableTimeMs(const CompetitorType &competitor, int code)
{
    if (code <= 3 && GetRunStatus(competitor, code) != StatusTime)
        return 0;
    const qint32 t = RunTimeMs(competitor, code);
    return t > 0 ? t : 0;
}

// The results files are written into the federation folder under this name, built from header
// texts that may come from someone else's race file: keep it one plain file name.
QString FileNamePart(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u':' || u == u'*'
            || u == u'?' || u == u'"' || u == u'<' || u == u'>' || u == u'|')
            ch = QLatin1Char('_');
    }
    return out;
}

QString SkiDataBaseName()
{
    const SexType &half = CurrentHalf();
    return FileNamePart(half.NonComp.Header.Country)
           + FileNamePart(PadRight(half.NonComp.Header.FisRaceCode, 4));
}

} // namespace

int NoPointsValue()
{
    return Guarded(Module, 4301, 0, [] {
        if (CurrentHeader().Snowboard)
            return 0;
        return IsCanadianRace() ? 99900 : 99999;
    });
}

QString NoPointsText()
{
    return Guarded(Module, 4302, QString(), [] { return ScaledToText(NoPointsValue(), 0, 2); });
}

QString FormatPointsOrBlank(int points, int width, int decimals)
{
    return Guarded(Module, 4303, QString(), [&] {
        if (points == 99999 && !IsCanadianRace())
            return Blanks(width);
        return ScaledToText(points, width, decimals);
    });
}

int SnowboardPlacePoints(int place, QChar &extraDigit)
{
    extraDigit = QLatin1Char(' ');
    return Guarded(Module, 4304, 0, [&]() -> int {
        const qint64 value = SnowboardRaceValue;
        if (value == 0 || place < 1 || place > 100)
            return 0;
        // 90 % of the finishers, rounded half up: int(n x 0.9 + 0.5) in whole numbers.
        const qint64 limit = (qint64(CountFinishers()) * 9 + 5) / 10;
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

int CountFinishers()
{
    return Guarded(Module, 4305, 0, [] {
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        int count = 0;
        if (IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header)) {
            const int round = header.SnowboardRounds;
            const bool roundExists = round >= 1 && round <= MaxJudgedRounds;
            for (int i = 1; i <= half.NumberComps; ++i) {
                const CompetitorType &c = half.Comp[i];
                if (c.SnowboardPreQ || (roundExists && RoundStatus(c.HalfPRound[round]) == 1))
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
                if (RunTimeMs(half.Comp[i], code) != 0)
                    ++count;
            return count;
        }
        for (int i = 1; i <= half.NumberComps; ++i)
            if (GetRunStatus(half.Comp[i], 3) == StatusTime)
                ++count;
        return count;
    });
}

int BestResultTimeInRange(int first, int last)
{
    return Guarded(Module, 4306, 0, [&] {
        const SexType &half = CurrentHalf();
        const int code = half.NonComp.Header.NumRuns == 1 ? 1 : 3;
        // Slots beyond the list hold stale records or forerunners.
        const int from = std::max(first, 1);
        const int to = std::min(last, int(half.NumberComps));
        qint32 best = 0;
        for (int i = from; i <= to; ++i) {
            const qint32 t = ComparableTimeMs(half.Comp[i], code);
            if (t != 0 && (best == 0 || t < best))
                best = t;
        }
        return best;
    });
}

int FindFastestCompetitor(int excluded, int code, int paraCategory)
{
    return Guarded(Module, 4307, 0, [&] {
        const SexType &half = CurrentHalf();
        const bool para = half.NonComp.Header.ParaEvent;
        int fastest = 0;
        qint32 best = 0;
        for (int i = 1; i <= half.NumberComps; ++i) {
            if (i == excluded)
                continue;
            const CompetitorType &c = half.Comp[i];
            if (para && CompetitorParaCategory(c) != paraCategory)
                continue;
            const qint32 t = ComparableTimeMs(c, code);
            if (t != 0 && (best == 0 || t < best)) {
                best = t;
                fastest = i;
            }
        }
        return fastest;
    });
}

QString SkiDataTextFileName()
{
    return Guarded(Module, 4308, QString(), [] {
        return SkiDataBaseName() + QLatin1Char('.')
               + FileNamePart(CurrentHalf().NonComp.Officials.TDFISNumber);
    });
}

QString SkiDataXmlFileName()
{
    return Guarded(Module, 4309, QString(), [] {
        return SkiDataBaseName() + QLatin1Char('_')
               + FileNamePart(CurrentHalf().NonComp.Officials.TDFISNumber)
               + QLatin1String(".xml");
    });
}

} // namespace pistora
