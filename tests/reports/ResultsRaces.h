#pragma once

// Small races for the results and penalty reports, built in the men's half through the core's
// records: a header for the kind of race, and racers appended with their seed points and run
// times. With the winner at 50.00 s and an F-value of 500, a racer's race points in hundredths
// equal his milliseconds behind the winner (1000 for 1.00 s), so the expected penalties are
// easy to work out by hand.

#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "support/CleanProgram.h"
#include "support/HandTimed.h"

#include <QList>
#include <QString>

#include <optional>

namespace pistora::test {

inline constexpr qint32 WinnerMs = 50000;
inline constexpr qint32 EasyF = 500;

inline HeaderDataType &MenHeader()
{
    return Race.Sex[1].NonComp.Header;
}

inline FFactorsDataType &MenFactors()
{
    return Race.Sex[1].NonComp.FFactors;
}

// An alpine race in the men's half: discipline 1 DH, 2 SL, 3 GS, 4 SG, 5 AC; level 'U' or a FIS
// level; the F-value EasyF; maximum seed values of 500.00 national and 330.00 FIS unless set.
inline void SetUpAlpineRace(int raceType, QChar level, const QString &listBody = QStringLiteral("NAT"), int numRuns = 1)
{
    Race.CurrentSex = 1;
    HeaderDataType &h = MenHeader();
    h.RaceType = raceType;
    h.RaceLevel = level;
    h.LGB = listBody;
    h.Country = QStringLiteral("USA");
    h.NumRuns = numRuns;
    h.ScoredRace = true;
    FFactorsDataType &f = MenFactors();
    for (int d = 1; d <= 10; ++d) {
        f.FNumber[d] = EasyF;
        f.USSAMaxSeed[d] = 500;
        f.FISMaxSeed[d] = 330;
    }
}

// A racer with the same seed points on both lists (NoPointsValue for none: pass -1).
inline CompetitorType &AddRacer(const QString &bib, const QString &name, qint32 seed)
{
    CompetitorType &c = AddCompetitor(bib);
    c.Name = name;
    c.StartNumber = bib;
    c.USSANumber = QStringLiteral("E") + bib.rightJustified(5, QLatin1Char('0'));
    c.FISNumber = QStringLiteral("65") + bib.rightJustified(5, QLatin1Char('0'));
    c.Team = QStringLiteral("USA");
    c.ClubQuota = QStringLiteral("SVSEF");
    c.YearOfBirth = 2004;
    const qint32 points = seed < 0 ? NoPointsValue() : seed;
    for (int d = 1; d <= 10; ++d) {
        c.UssaPoints[d] = points;
        c.FisPoints[d] = points;
    }
    for (int d = 1; d <= 3; ++d) {
        c.XCPoints[d] = points;
        c.XCFISPoints[d] = points;
    }
    return c;
}

// Run `run` finished `behindMs` after the winner's 50.00 s.
inline void Behind(CompetitorType &c, int run, qint32 behindMs)
{
    Finished(c, run, WinnerMs + behindMs);
}

// A run with a status other than a time; a start time of day unless it did not start.
inline void Stopped(CompetitorType &c, int run, qint32 status)
{
    c.Time[run].Status = status;
    c.Time[run].Start = status == StatusDNS || status == StatusNPS ? 0 : TenOClock;
    c.Time[run].Finish = 0;
}

// Option windows that answer from a script: OK (with the options given) or Cancel, recording
// what each question showed. Installed for their lifetime.
class ScriptedOptionWindows : public ReportOptionWindows {
public:
    ScriptedOptionWindows() { InstallReportOptionWindows(this); }
    ~ScriptedOptionWindows() override { InstallReportOptionWindows(nullptr); }
    bool ShowReportOptions(const ReportChoicesType &choices) override
    {
        asked.append(choices);
        shownOptions.append(ReportOptions);
        if (!ok)
            return false;
        if (answer)
            ReportOptions = *answer;
        return true;
    }
    bool ShowCondensedOptions(bool) override { return false; }

    bool ok = true;
    std::optional<ReportOptionsType> answer; // the user's choices on OK; none keeps what is shown
    QList<ReportChoicesType> asked;
    QList<ReportOptionsType> shownOptions; // the options as the window found them
};

// What the report tests start from: a clean program, an empty report in English with its output
// on, the report options at their defaults.
class ResultsReportTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ResetReport();
    }
    void TearDown() override
    {
        ResetReport();
        CleanProgramTest::TearDown();
    }
    static void ResetReport()
    {
        TReportWriter &r = TheReport();
        r.Clear();
        r.CreateRept = true;
        r.DescriptionHold.clear();
        r.penaltyAppliedForGraphicsReport = 0;
        r.FISPenaltyBeforeApplied = 0;
        r.USSAPenaltyBeforeApplied = 0;
        ReportOptions = ReportOptionsType();
    }
};

} // namespace pistora::test
