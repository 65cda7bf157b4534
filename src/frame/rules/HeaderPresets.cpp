/*
 * Supplies fixed texts and small yes/no decisions for the header tab, and carries a race
 * description from one half to the other. The functions keep no shared state and do not call each
 * other: the text functions build a new value on each call, and the tests look only at their
 * arguments. CopyHeaderFromOtherHalf is the one that changes data, and it writes only into the
 * half passed as `to`.
 */
#include "frame/rules/HeaderPresets.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

namespace pistora {

namespace {
constexpr const char *Module = "Main";
}

HeaderPresetType USHeaderPreset()
{
    // The braces fill HeaderPresetType by position: Country, GoverningBody, LGB. All three are
    // QString, so swapping two of them would still compile and put the wrong text in the header.
    return {QStringLiteral("USA"), QStringLiteral("U.S. SKI & SNOWBOARD"), QStringLiteral("NAT")};
}

HeaderPresetType CanadianHeaderPreset()
{
    return {QStringLiteral("CAN"), QStringLiteral("ALPINE CANADA ALPIN"), QStringLiteral("ACA")};
}

QString CanadianSettingsNote()
{
    // The line breaks are bare CR characters placed inside the sentence, so rewording the text
    // means placing them again.
    return QStringLiteral("You may see buttons with a blue/white question mark and 'CAN'\rin some areas of the "
                          "software. Click these for instructions specific\rto Canadian users");
}

ListBodyCaptionsType ListBodyCaptions(const QString &a)
{
    // Filled by position, so the order has to follow the fields of ListBodyCaptionsType. With
    // "ACA" the result is "ACA Code", "ACA", "ACA Number", "ACA/FIS#", "ACA", "ACA", "ACA Penalty
    // to Apply".
    return {a + QStringLiteral(" Code"),   a, a + QStringLiteral(" Number"), a + QStringLiteral("/FIS#"), a, a,
            a + QStringLiteral(" Penalty to Apply")};
}

bool ShowsSSAAdder(const QString &country)
{
    // Qt's case-insensitive comparison folds Unicode letters, so a non-ASCII letter such as the
    // long s could match "S"; the checks below 128 keep those out. The size test has to come
    // before the at() calls, which need an index inside the text. "aus" passes, "AUS " with a
    // trailing blank does not.
    return country.compare(QLatin1String("AUS"), Qt::CaseInsensitive) == 0 && country.size() == 3 &&
           country.at(0).unicode() < 128 && country.at(1).unicode() < 128 && country.at(2).unicode() < 128;
}

QString SSAAdderHelpText()
{
    return QStringLiteral("This is only available for races listed with a country code of AUS. \rIf this is a "
                          "value other than 0 it will be added to the penalty calculation.");
}

bool RefusesCharacter(QChar character, bool canadianRace)
{
    return canadianRace && character == u'&';
}

// `toHalf` affects only the Masters flag and is not checked against `to`, so the caller must pass
// the number of the half that `to` really is.
void CopyHeaderFromOtherHalf(const NonCompType &from, NonCompType &to, int toHalf)
{
    // Fields are assigned one by one instead of assigning the whole header, because every field
    // not named here must keep the target half's own value. A field added to HeaderDataType is
    // therefore not carried over until it gets a line here.
    GuardedVoid(Module, 301, [&] {
        const HeaderDataType &f = from.Header;
        HeaderDataType &t = to.Header;
        t.Country = f.Country;
        t.GoverningBody = f.GoverningBody;
        t.LGB = f.LGB;
        t.ClubName = f.ClubName;
        t.SkiAreaName = f.SkiAreaName;
        t.Division = f.Division;
        t.State = f.State;
        t.TimingEquipment = f.TimingEquipment;
        t.RaceName = f.RaceName;
        t.RaceType = f.RaceType;
        t.RaceLevel = f.RaceLevel;
        t.RaceFee = f.RaceFee;
        t.RaceDate = f.RaceDate;
        t.RaceLocation = f.RaceLocation;
        t.SCRaceLocation = f.SCRaceLocation;
        t.StartElev = f.StartElev;
        t.FinishElev = f.FinishElev;
        t.CrsLength = f.CrsLength;
        t.Weather = f.Weather;
        t.Snow = f.Snow;
        t.StartTemp = f.StartTemp;
        t.FinishTemp = f.FinishTemp;
        t.NumRuns = f.NumRuns;
        t.NumInTopSeed = f.NumInTopSeed;
        t.NumToReverse = f.NumToReverse;
        t.ScoredRace = f.ScoredRace;
        t.NumQual2ndRun = f.NumQual2ndRun;
        t.Snowboard = f.Snowboard;
        // The homologations belong to the half's RunData, not to its header, so they are copied
        // through `from` and `to` directly. Entries 1 and 2 are the two courses.
        to.RunData[1].Homologation = from.RunData[1].Homologation;
        to.RunData[2].Homologation = from.RunData[2].Homologation;
        t.SnowboardLevel = f.SnowboardLevel;
        t.SnowboardRounds = f.SnowboardRounds;
        t.SnowboardCurrentRound = f.SnowboardCurrentRound;
        t.SnowboardNumJudges = f.SnowboardNumJudges;
        t.SnowboardNumBest = f.SnowboardNumBest;
        t.SnowboardBestOf = f.SnowboardBestOf;
        t.HalfPInclination = f.HalfPInclination;
        t.HalfPLength = f.HalfPLength;
        t.HalfPWidth = f.HalfPWidth;
        t.BXNumberInHeat = f.BXNumberInHeat;
        t.BXNumberAdvance = f.BXNumberAdvance;
        t.BXConsolationHeat = f.BXConsolationHeat;
        t.XC = f.XC;
        t.XCRaceType = f.XCRaceType;
        t.XCHD = f.XCHD;
        t.XCMC = f.XCMC;
        t.XCTC = f.XCTC;
        t.XCClassic = f.XCClassic;
        t.XCDistance = f.XCDistance;
        // Both sexes of a masters race share half 1; half 2 never becomes a masters race.
        t.Masters = toHalf == 2 ? false : f.Masters;
        t.ExtraLineForReport = f.ExtraLineForReport;
        t.PGSHowQualify = f.PGSHowQualify;
        t.PGSNumQualify = f.PGSNumQualify;
        t.PGSPSL = f.PGSPSL;
        t.SSJumps = f.SSJumps;
        t.SSRails = f.SSRails;
        t.SSOPtionsRail = f.SSOPtionsRail;
        t.SSRailOne = f.SSRailOne;
        t.SSRailTwo = f.SSRailTwo;
        t.SSRailThree = f.SSRailThree;
        t.SSOptionsTable = f.SSOptionsTable;
        t.HalfPAverage = f.HalfPAverage;
        t.HalfPDropHiLow = f.HalfPDropHiLow;
        t.TTR = f.TTR;
        t.SwapSnowboardFreeski = f.SwapSnowboardFreeski;
        t.BXBest = f.BXBest;
        t.SCEventOne = f.SCEventOne;
        t.SCEventTwo = f.SCEventTwo;
        t.USCSAEvent = f.USCSAEvent;
        t.TelemarkEvent = f.TelemarkEvent;
        t.ParaEvent = f.ParaEvent;
        t.USCSARaceCode = f.USCSARaceCode;
        t.USCSARaceType = f.USCSARaceType;
        t.Freestyle = f.Freestyle;
    });
}

bool FactorsListsDiffer(const FFactorsDataType &a, const FFactorsDataType &b)
{
    // Only these four members decide. Halves that differ just in the points lists they use, for
    // instance in ParaListUsed, count as equal.
    return a.FNumber != b.FNumber || a.USSAMaxSeed != b.USSAMaxSeed || a.FISMaxSeed != b.FISMaxSeed ||
           a.CategoryAdder != b.CategoryAdder;
}

} // namespace pistora
