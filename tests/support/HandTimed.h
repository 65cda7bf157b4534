#pragma once

// Small builders for races timed by hand in tests: competitors appended to the men's half, runs
// started at ten o'clock with a given elapsed time.

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <QString>

#include <gtest/gtest.h>

namespace pistora::test {

inline constexpr qint64 TenOClock = 10LL * 3600 * 1000000; // 10:00:00.000000

inline HeaderDataType &Header()
{
    return Race.Sex[1].NonComp.Header;
}

// A run of `elapsedMicro` microseconds from ten o'clock, with the given status.
inline void Timed(CompetitorType &c, int run, qint64 elapsedMicro, qint32 status = StatusTime)
{
    c.Time[run].Status = status;
    c.Time[run].Start = TenOClock;
    c.Time[run].Finish = TenOClock + elapsedMicro;
}

// A finished run of `ms` milliseconds.
inline void Finished(CompetitorType &c, int run, qint32 ms)
{
    Timed(c, run, qint64(ms) * 1000);
}

// A cleared competitor appended to the men's half; its bib is its position unless given.
inline CompetitorType &AddCompetitor(const QString &bib = QString())
{
    SexType &half = Race.Sex[1];
    ++half.NumberComps;
    CompetitorType &c = half.Comp[half.NumberComps];
    ClearCompetitor(c);
    c.Bib = bib.isNull() ? QString::number(half.NumberComps) : bib;
    return c;
}

// A fixture over an empty two-run national race in the men's half, with the error trace on;
// everything is put back afterwards.
class HandTimedRaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSexHalf(Race.Sex[1]);
        ClearSexHalf(Race.Sex[2]);
        Race.CurrentSex = 1;
        Header().NumRuns = 2;
        Header().RaceLevel = QLatin1Char('U');
        ClearErrorTrace();
        SetErrorTraceOn(true);
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
    }
};

} // namespace pistora::test
