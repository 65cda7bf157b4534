/*
 * Builds complete races with fixed values in the global Race, for reports to print. Each builder
 * clears both halves, selects the men's half, fills the shared basics, sets what its own event
 * needs and then appends competitors from one table. That order matters, since the event's values
 * overwrite some shared ones and competitors are added after those already counted. A change to
 * the shared basics or the table reaches all three races and the golden files made from them.
 */
#pragma once

// Fixture races for the start lists and the shared report blocks, built into the men's half of
// Race: an alpine two-run giant slalom, a cross-country race and a judged snowboard halfpipe. The
// values are fixed, so the golden files under tests/reports/fixtures/startlists stay exact.

#include "core/base/Clock.h"
#include "core/model/EventTables.h"
#include "core/model/RaceKinds.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "reports/ReportTestSupport.h"
#include "support/HandTimed.h"

#include <QDate>
#include <QTime>

namespace pistora::test {

// Gives the time as a fraction of a day: 9:30 is 570 / 1440, about 0.396, and 12:45 is 765 / 1440
// = 0.53125. The 60.0 keeps the arithmetic in floating point; hour and minute are not
// range-checked.
inline DateTimeValue TimeOfDayValue(int hour, int minute)
{
    return (hour * 60.0 + minute) / (24.0 * 60.0);
}

// Sets only the name, so a nation in brackets is part of that text and not a field of its own.
inline OfficialType Official(const char *name)
{
    OfficialType o;
    o.Name = QString::fromUtf8(name);
    return o;
}

// The header, officials and run data every fixture shares: a national race in the USA.
inline void FillRaceBasics(SexType &half)
{
    // Race type and number of runs are left to the builders, which set them after this call.
    HeaderDataType &h = half.NonComp.Header;
    h.Country = QStringLiteral("USA");
    h.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
    h.LGB = QStringLiteral("USSA");
    h.ClubName = QStringLiteral("Aspen Valley Ski Club");
    h.SkiAreaName = QStringLiteral("Highlands");
    h.Division = QStringLiteral("Rocky Mountain");
    h.TimingEquipment = QStringLiteral("ALGE");
    h.RaceName = QStringLiteral("ROCKY MOUNTAIN CUP");
    h.USSARaceCode = QStringLiteral("U0412");
    h.FisRaceCode = QStringLiteral("5123");
    h.RaceDate = ToDateValue(QDate(2024, 1, 20));
    h.RaceLevel = QLatin1Char('U');
    h.RaceLocation = QStringLiteral("Olympic");
    // Start and finish give a vertical drop of 3050 - 2710 = 340.
    h.StartElev = 3050;
    h.FinishElev = 2710;
    h.CrsLength = 1240;
    h.StartTemp = -5;
    h.FinishTemp = -2;
    h.Weather = QStringLiteral("Sunny");
    h.Snow = QStringLiteral("Hard");
    h.NumToReverse = 15;
    OfficialsDataType &o = half.NonComp.Officials;
    o.TD = Official("Keller, Anna (USA)");
    o.Ref = Official("Moreau, Luc (FRA)");
    o.AsstRef = Official("Berg, Nils (NOR)");
    o.ChiefOfRace = Official("Olsen, Kari (USA)");
    o.CrsSetter1 = Official("Vogel, Tim (AUT)");
    o.CrsSetter2 = Official("Rossi, Pia (ITA)");
    o.TDFISNumber = QStringLiteral("1077");
    // MaxForerunners must not exceed these ten names, because the index below wraps at
    // MaxForerunners and not at the length of the array.
    const char *forerunners[] = {"Ames, Ben", "Cole, Dan", "Eddy, Finn", "Gray, Hal", "Ives, Jon",
                                 "King, Lou", "Moss, Ned", "Nash, Oli", "Page, Pat", "Reed, Sam"};
    // Both runs are filled even for the one-run races; NumRuns tells how many count.
    for (int run = 1; run <= 2; ++run) {
        RunDataType &r = half.NonComp.RunData[run];
        // Run 2 has the same names moved on by one: its first is index 1, Cole, and its last wraps
        // round to index 0, Ames. A report that mixes up the runs therefore shows it.
        for (int i = 1; i <= MaxForerunners; ++i)
            r.Forunner[i] = Official(forerunners[(i + run - 2) % MaxForerunners]);
        r.Homologation = run == 1 ? QStringLiteral("11234/03/19") : QStringLiteral("11235/03/19");
        r.NumGates = run == 1 ? 48 : 46;
        r.NumDirChanges = run == 1 ? 46 : 44;
        r.StartTime = run == 1 ? TimeOfDayValue(9, 30) : TimeOfDayValue(12, 45);
    }
    half.NonComp.FFactors.SeedListUsed[1] = QStringLiteral("NAM1224.TXT");
    half.NonComp.FFactors.SeedListUsed[3] = QStringLiteral("FISM0824.TXT");
}

// The table fills these fields by position, so a new or moved field means changing every row.
struct FixtureCompetitor {
    const char *Name;
    const char *Team;
    const char *Club;
    const char *Class;
    int YearOfBirth;
    // The value 99999 is a marker, not a number to calculate with; AddField copies it unchanged.
    int Points;   // hundredths; national and FIS points of the discipline
    int Status1;  // run 1 status
    // Read only when Status1 is StatusTime; the other rows hold 0.
    int Time1Ms;  // run 1 time when finished
};

// Twenty alpine competitors; start numbers 1..20, bibs 101..120, two snow-seeded.
inline const FixtureCompetitor AlpineField[] = {
    {"Anders, Kai", "USA", "AVSC", "U19", 2006, 1234, StatusTime, 61230},
    {"Brandt, Leo", "USA", "SVSEF", "U19", 2005, 1567, StatusTime, 60890},
    {"Castillo, Mateo", "ARG", "", "U21", 2004, 2045, StatusTime, 62340},
    {"Dubois, Noel", "CAN", "WMSC", "U19", 2006, 2210, StatusTime, 61020},
    {"Eriksson, Olle", "SWE", "", "U21", 2003, 2388, StatusDNF, 0},
    {"Fischer, Paul", "GER", "", "U19", 2006, 2501, StatusTime, 61890},
    {"Garcia, Quim", "ESP", "BMSA", "U16", 2008, 2744, StatusTime, 63120},
    {"Hoffmann, Ralf", "AUT", "", "U19", 2005, 2890, StatusTime, 61890},
    {"Ito, Sho", "JPN", "", "U21", 2004, 3012, StatusDSQ, 0},
    {"Jensen, Tor", "NOR", "", "U19", 0, 3198, StatusTime, 62010},
    {"Kowalski, Uwe", "POL", "", "U16", 2008, 3320, StatusTime, 64550},
    {"Larsen, Vidar", "DEN", "", "U19", 2006, 3456, StatusTime, 62780},
    {"Moreno, Walter Alejandro Francisco", "CHI", "", "U19", 2005, 3590, StatusTime, 63300},
    {"Novak, Xaver", "CZE", "", "U21", 2003, 3721, StatusTime, 61550},
    {"Olsen, Yngve", "NOR", "", "U19", 2006, 3850, StatusDNS, 0},
    {"Petrov, Zlatan", "BUL", "", "U19", 2006, 3999, StatusTime, 62450},
    {"Quinn, Aidan", "IRL", "", "U16", 2007, 4120, StatusTime, 65010},
    {"Rossi, Bruno", "ITA", "", "U21", 2004, 4350, StatusTime, 61550},
    {"Svensson, Carl", "SWE", "", "U19", 2006, 99999, StatusTime, 63900},
    {"Tanaka, Daiki", "JPN", "", "U16", 2007, 99999, StatusTime, 66200},
};

// Appends the first count entries to the half. Start numbers and bibs come from n, not from the
// place in the list, so a second call without resetting NumberComps would repeat bibs from 101.
// The caller must keep count within the table, as BuildSecretaryRace does with its limit of 20.
inline void AddField(SexType &half, const FixtureCompetitor *field, int count)
{
    for (int n = 1; n <= count; ++n) {
        const FixtureCompetitor &f = field[n - 1];
        // Competitors are stored from index 1, so the count is raised first and then used as the
        // index.
        CompetitorType &c = half.Comp[++half.NumberComps];
        // The slot may still hold an earlier competitor, as when BuildSecretaryRace sets the count
        // to 0 and fills the list again.
        ClearCompetitor(c);
        c.StartNumber = QString::number(n);
        c.Bib = QString::number(100 + n);
        c.Name = QString::fromUtf8(f.Name);
        c.Team = QString::fromUtf8(f.Team);
        c.ClubQuota = QString::fromUtf8(f.Club);
        c.CompClass = QString::fromUtf8(f.Class);
        c.YearOfBirth = f.YearOfBirth;
        c.USSANumber = QStringLiteral("E%1").arg(6400000 + n);
        c.FISNumber = QStringLiteral("%1").arg(6530000 + n);
        c.SnowSeed = n == 2 || n == 7;
        // Every discipline gets the same points, so a race of any type finds them.
        for (int d = 1; d <= 10; ++d) {
            c.UssaPoints[d] = f.Points;
            // FIS points are the national ones plus 500, so 1234 becomes 1734. Adding 500 to 99999
            // would give 100499 and lose the marker.
            c.FisPoints[d] = f.Points == 99999 ? 99999 : f.Points + 500;
        }
        // The status is stored for everyone, but a time only for finishers: Eriksson, in fifth
        // place, gets StatusDNF and no time. Run 2 is not filled in.
        c.Time[1].Status = f.Status1;
        if (f.Status1 == StatusTime)
            Finished(c, 1, f.Time1Ms);
    }
}

// A two-run national giant slalom for men, the list in start order.
inline void BuildAlpineRace()
{
    // Race is global, so both halves are cleared to keep competitors of an earlier race out of the
    // reports.
    ClearSexHalf(Race.Sex[1]);
    ClearSexHalf(Race.Sex[2]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    FillRaceBasics(half);
    HeaderDataType &h = half.NonComp.Header;
    h.RaceType = 3;
    h.NumRuns = 2;
    AddField(half, AlpineField, int(std::size(AlpineField)));
}

// A one-run cross-country 10 km classic race (individual start) for men.
inline void BuildCrossCountryRace()
{
    ClearSexHalf(Race.Sex[1]);
    ClearSexHalf(Race.Sex[2]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    FillRaceBasics(half);
    HeaderDataType &h = half.NonComp.Header;
    // The sport is applied before the fields below, so whatever it sets in the header, these
    // values have the last word.
    ApplySportToHeader(h, SportCrossCountry);
    h.XCRaceType = 1;
    h.RaceType = 1;
    h.XCDistance = QStringLiteral("10");
    h.NumRuns = 1;
    h.RaceLocation = QStringLiteral("Nordic Loop");
    // The first eight include a racer who did not finish, Eriksson, and a tie at 61890 ms between
    // Fischer and Hoffmann.
    AddField(half, AlpineField, 8);
}

// A snowboard halfpipe for men in its semi-finals, three judges.
inline void BuildHalfpipeRace()
{
    ClearSexHalf(Race.Sex[1]);
    ClearSexHalf(Race.Sex[2]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    FillRaceBasics(half);
    HeaderDataType &h = half.NonComp.Header;
    ApplySportToHeader(h, SportSnowboard);
    ApplyEventToHeader(h, SportSnowboard, SnowboardHalfpipeEventItem, false, 0);
    h.NumRuns = 1;
    h.SnowboardRounds = 2;
    h.SnowboardCurrentRound = 2;
    // Must agree with the three judges filled in by the loop below.
    h.SnowboardNumJudges = 3;
    h.RaceLocation = QStringLiteral("Superpipe");
    h.HalfPInclination = 1750;
    h.HalfPLength = 16500;
    h.HalfPWidth = 2050;
    h.HalfPHeadJudge = Official("Lund, Eva (SWE)");
    const char *judges[] = {"Frei, Max (SUI)", "Holm, Ida (DEN)", "Park, Joon (KOR)"};
    for (int j = 1; j <= 3; ++j) {
        // Judge slots start at 1 and the array at 0, hence j - 1.
        h.HalfPJudge[j] = Official(judges[j - 1]);
        h.HalfPJudgeFunction[j] = QStringLiteral("Amplitude");
    }
    AddField(half, AlpineField, 10);
    // AddField has just given these racers their alpine run 1 times and statuses, which do not
    // belong in a judged event. The reset must follow it, and run 1 is enough because AddField
    // fills no other run.
    for (int i = 1; i <= half.NumberComps; ++i)
        half.Comp[i].Time[1] = TimeType{};
}

} // namespace pistora::test
