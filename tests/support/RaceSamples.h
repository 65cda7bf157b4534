/*
 * Fills a race from fixed formulas, so the same arguments give the same data on every run.
 * FillSampleRace drives the rest: each half gets its header, officials, runs, factors and
 * competitors, and the logs follow. Most competitor and run values derive from a seed made of the
 * half and the position, so a wrong value can be traced to its source. Numbered arrays are filled
 * from index 1, and entry 0 is left alone. Nothing in the race is cleared first, so entries beyond
 * the requested counts keep what they held.
 */
#pragma once

// A race with every stored field set, for the race-file round trip and its benchmark. Values differ
// per half and per competitor so that a field written into the wrong place shows.

#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"

#include <QString>

namespace pistora::test {

// "Jury" and 1 give the name "Jury, Person1 (USA)" and the number "E000001". The number depends on
// n alone, so officials of different roles can share it.
inline OfficialType SampleOfficial(const QString &who, int n)
{
    OfficialType o;
    o.Name = QStringLiteral("%1, Person%2 (USA)").arg(who).arg(n);
    o.USSANum = QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0'));
    return o;
}

inline void FillSampleRun(TimeType &run, int seed, int intermediates = MaxIntervals, int auditLines = MaxAuditLines)
{
    // The status cycles through 1, 2 and 3; seed 1003 gives 2.
    run.Status = 1 + seed % 3;
    // Times are in microseconds: ten o'clock plus a little over a second per seed. Seed 1003
    // starts at 37003003009 and finishes 61235570 later, so the last digits differ too and lost
    // precision shows.
    run.Start = 36000000000LL + seed * 1000003LL;
    run.Finish = run.Start + 61234567 + seed;
    // Intermediates lie 10.000001 seconds apart; the sixth comes 60.000006 seconds after the
    // start, still before the finish.
    for (int n = 1; n <= intermediates; ++n)
        run.Interval[n] = run.Start + n * 10000001LL;
    for (int n = 1; n <= MaxSpeedTraps; ++n) {
        run.StartOfSpeed[n] = run.Start + n * 2000003LL;
        run.EndOfSpeed[n] = run.StartOfSpeed[n] + 1500007LL;
    }
    run.GateNumber = 10 + seed % 50;
    run.DSQRule = QStringLiteral("621.%1").arg(seed % 9 + 1);
    run.SystemStart = 36000000 + seed;
    // Odd numbers for starts and even ones for finishes keep neighbouring seeds apart: 1003 gives
    // 2007 and 2008, 1004 gives 2009 and 2010.
    run.StartSequence = 2 * seed + 1;
    run.FinishSequence = 2 * seed + 2;
    run.AssStart = 35990000 + seed;
    run.Alt1Start = run.Start + 120000;
    run.Alt1Fini = run.Finish + 80000;
    // The shifts differ at start and finish, so each alternative elapsed time is distinct: for
    // seed 1003 this one is 61195570, the second 61235770, and the main one 61235570.
    run.Alt1Elapsed = run.Alt1Fini - run.Alt1Start;
    run.Alt2Start = run.Start + 500;
    run.Alt2Fini = run.Finish + 700;
    run.Alt2Elapsed = run.Alt2Fini - run.Alt2Start;
    // Angle brackets, an ampersand, quotes and accented letters test escaping and encoding. Seed
    // 1003 begins its first line with "10:43:01 Finish bib 1003".
    for (int n = 1; n <= auditLines; ++n)
        run.Audit[n] = QString::fromUtf8("10:%1:%2 Finish bib %3 <ok> & \"r\xc3\xa9vis\xc3\xa9\" line %4")
                           .arg(seed % 60, 2, 10, QLatin1Char('0'))
                           .arg(n, 2, 10, QLatin1Char('0'))
                           .arg(seed)
                           .arg(n);
    run.TeleGate = seed % 4;
    run.TeleJump = 1 + seed % 2;
}

inline void FillSampleCompetitor(CompetitorType &c, int half, int n)
{
    // Competitor 3 has seed 1003 in the first half and 2003 in the second; the halves stay apart
    // as long as n is below 1000.
    const int seed = half * 1000 + n;
    c.Bib = QString::number(n);
    c.StartNumber = QString::number(n + 100);
    c.Name = QString::fromUtf8("M\xc3\xbcller-%1, Ren\xc3\xa9").arg(seed);
    c.USSANumber = QStringLiteral("X%1").arg(seed);
    c.FISNumber = QStringLiteral("%1").arg(6530000 + seed);
    c.CompClass = QStringLiteral("J-%1").arg(n % 5 + 1);
    c.Team = half == 1 ? QStringLiteral("USA") : QStringLiteral("CAN");
    c.YearOfBirth = 1990 + n % 20;
    // The different bases keep the two lists of one competitor apart: seed 1003 gives 2004 and
    // 3004 for the first entry.
    for (int d = 1; d <= 10; ++d) {
        c.UssaPoints[d] = 1000 + seed + d;
        c.FisPoints[d] = 2000 + seed + d;
    }
    c.Disabled = n % 2 == 0;
    // Every third competitor takes the special value instead of an amount: 3 is complimentary, 4
    // pays 4504.
    c.AmountPaid = n % 3 == 0 ? ComplimentaryEntry : 4500 + n;
    // The line break and the bar are there because a text format may use either as a separator.
    c.Notes = QStringLiteral("first line\r\nsecond | line <%1>").arg(seed);
    c.LicenceFulfilled = true;
    c.SnowSeed = true;
    c.ClubQuota = QStringLiteral("Club %1").arg(seed);
    for (int d = 1; d <= 3; ++d) {
        c.XCPoints[d] = 300 + d + seed;
        c.XCFISPoints[d] = 400 + d + seed;
    }
    for (int d = 1; d <= 8; ++d) {
        c.SBPoints[d] = 500 + d + seed;
        c.SBFISPoints[d] = 600 + d + seed;
    }
    for (int d = 1; d <= 5; ++d) {
        c.FreestylePoints[d] = 700 + d + seed;
        c.FreestyleFISPoints[d] = 800 + d + seed;
    }
    c.MastersSex = half == 1 ? QLatin1Char('M') : QLatin1Char('F');
    c.Distance = 5 + n;
    c.XCSeed = QStringLiteral("S%1").arg(n);
    FillSampleRun(c.Time[1], seed);
    // The shift gives the two runs of a competitor different values, such as seeds 1003 and 1010.
    FillSampleRun(c.Time[2], seed + 7);
    for (int r = 1; r <= MaxJudgedRounds; ++r)
        for (int k = 1; k <= MaxJudgedRuns; ++k) {
            c.HalfPRound[r].Run[k].Status = JudgedOK;
            // The digits name the place: round 1, run 2, judge 3 and competitor 4 give 1234, as
            // long as run and judge numbers have one digit.
            for (int j = 1; j <= MaxJudges; ++j)
                c.HalfPRound[r].Run[k].Score[j] = quint16(1000 * r + 100 * k + 10 * j + n % 10);
        }
    c.SnowboardPreQ = true;
    for (int r = 1; r <= MaxCrossRounds; ++r) {
        // A heat is at least 1 because rounds count from 1, while the rank in round 1 is 0 for
        // everyone.
        c.BXRound[r].Heat = quint16(r + n % 4);
        c.BXRound[r].Rank = quint16(r == 1 ? 0 : 1 + n % 4); // a 0 beside a heat is kept
    }
    c.TTRGR = QStringLiteral("Regular");
    c.TTRNationality = QStringLiteral("USA");
    c.TTRSponsor = QStringLiteral("Sponsor & Co");
    c.TTRBirthdate = QStringLiteral("1/2/1999");
    c.TTRID = QStringLiteral("T%1").arg(seed);
    // The leading blank shows whether a reader or writer trims the text.
    c.Custom[1] = QStringLiteral(" lead blank %1").arg(seed);
    c.Custom[2] = QStringLiteral("custom 2");
    c.XRef[1] = QStringLiteral("A&B <%1>").arg(seed);
    c.XRef[2] = QStringLiteral("x2");
    c.USCSAClass = QStringLiteral("Varsity");
    c.USCSANumber = QStringLiteral("C%1").arg(seed);
    c.ParaClass = QStringLiteral("LW%1").arg(n % 9 + 1);
    c.ParaGuide = QStringLiteral("Guide, Gina");
    c.ParaFactor = 9000 + n;
}

// The settings are chosen to give every field a value, not to describe a possible race: snowboard,
// cross-country, masters and freestyle are all on at once. Names ending in the half's number tell
// the halves apart; many other values are the same in both.
inline void FillSampleHeader(HeaderDataType &h, int half)
{
    const QString s = QString::number(half);
    h.Country = QStringLiteral("USA");
    h.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
    h.LGB = QStringLiteral("NAT");
    h.ClubName = QStringLiteral("Club ") + s;
    h.SkiAreaName = QStringLiteral("Area ") + s;
    h.Division = QStringLiteral("Rocky");
    h.State = QStringLiteral("CO");
    // Both kinds of quote are in the text, so neither can delimit it without escaping.
    h.TimingEquipment = QStringLiteral("Timer 'X' \"Y\"");
    h.RaceName = QStringLiteral("Cup & Final <") + s + QLatin1Char('>');
    h.USSARaceCode = QStringLiteral("U0") + s;
    h.USSARaceCodeF = QStringLiteral("F0") + s;
    // FillSampleRun does not look at this number; it fills up to MaxIntervals unless told
    // otherwise.
    h.NumIntervals = 6;
    h.ST.STNumSTs = 3;
    h.ST.STDistanceUnits = 1;
    h.ST.STSpeedUnits = 2;
    // The bound must agree with STNumSTs above, so that each announced trap has its data.
    for (int n = 1; n <= 3; ++n) {
        h.ST.STLength[n] = 40 + n;
        h.ST.STDescription[n] = QStringLiteral("Trap %1").arg(n);
        h.ST.STMinTime[n] = 100 + n;
        h.ST.STMinSpeed[n] = 20 + n;
        h.ST.STMaxSpeed[n] = 140 + n;
    }
    h.RaceDate = 45000 + half;
    h.RaceType = 2 + half;
    h.RaceLevel = QLatin1Char('U');
    h.RaceFee = 35;
    h.RaceLocation = QStringLiteral("Course ") + s;
    h.SCRaceLocation = QStringLiteral("Second course ") + s;
    h.StartElev = 3000;
    h.FinishElev = 2700;
    h.CrsLength = 900;
    h.SCStartElev = 3010;
    h.SCFinishElev = 2710;
    h.SCCrsLength = 910;
    h.Weather = QStringLiteral("Sunny");
    h.Snow = QStringLiteral("Hard");
    h.StartTemp = -7;
    h.FinishTemp = -3;
    h.NumRuns = 2;
    h.FisRaceCode = QStringLiteral("1234");
    h.NumInTopSeed = 30;
    h.NumToReverse = 15;
    h.ScoredRace = true;
    h.USSAAppPenalty = 1234;
    h.FISAppPenalty = 2345;
    h.NumQual2ndRun = 60;
    h.Snowboard = true;
    h.SnowboardLevel = 2;
    h.SnowboardRounds = 3;
    h.SnowboardCurrentRound = 1;
    h.SnowboardNumJudges = 5;
    h.SnowboardNumBest = 2;
    h.SnowboardBestOf = 3;
    h.SnowboardOverwritePtsRange = true;
    h.SnowboardOverwriteMaxPts = 1000;
    h.SnowboardOverwriteMinPts = 10;
    // All MaxJudges places are filled, whatever SnowboardNumJudges says.
    for (int n = 1; n <= MaxJudges; ++n) {
        h.HalfPJudge[n] = SampleOfficial(QStringLiteral("Judge"), n);
        h.HalfPJudgeFunction[n] = QStringLiteral("J%1").arg(n);
    }
    h.HalfPHeadJudge = SampleOfficial(QStringLiteral("Head"), 9);
    h.HalfPInclination = 18;
    h.HalfPLength = 150;
    h.HalfPWidth = 20;
    h.BXNumberInHeat = 6;
    h.BXNumberAdvance = 3;
    h.BXConsolationHeat = true;
    h.XC = true;
    h.XCRaceType = 4;
    h.XCHD = 80;
    h.XCMC = 40;
    h.XCTC = 300;
    h.XCJury[1] = SampleOfficial(QStringLiteral("Jury"), 1);
    h.XCJury[2] = SampleOfficial(QStringLiteral("Jury"), 2);
    h.XCClassic = true;
    h.XCDistance = QStringLiteral("10 km");
    h.Masters = true;
    h.ExtraLineForReport = QStringLiteral("Extra line");
    h.PGSHowQualify = 1;
    h.PGSNumQualify = 16;
    h.PGSPSL = 1;
    h.SSJumps = 3;
    h.SSRails = 4;
    h.SSOPtionsRail = 2;
    h.SSRailOne = 1;
    h.SSRailTwo = 2;
    h.SSRailThree = 3;
    h.SSOptionsTable = QStringLiteral("A/B");
    h.HalfPAverage = true;
    h.HalfPDropHiLow = true;
    h.TTR = true;
    h.SwapSnowboardFreeski = true;
    h.BXBest = true;
    h.SCEventOne = QStringLiteral("SL");
    h.SCEventTwo = QStringLiteral("GS");
    h.USCSAEvent = true;
    h.TelemarkEvent = true;
    h.ParaEvent = true;
    h.USCSARaceCode = QStringLiteral("USC") + s;
    h.USCSARaceType = QStringLiteral("Dual");
    h.Freestyle = true;
    h.Graphic1Name = QStringLiteral("one.bmp");
    h.Graphic2Name = QStringLiteral("two.bmp");
    h.Graphic3Name = QStringLiteral("three.bmp");
    h.Graphic1Checked = true;
    h.Graphic2Checked = true;
    h.Graphic3Checked = true;
}

inline void FillSampleOfficials(OfficialsDataType &o, int half)
{
    // The order here sets the numbers: TD becomes person 1 and CrsSetter2 person 12. Moving an
    // entry changes the sample data.
    OfficialType *officials[] = {&o.TD,         &o.Ref,       &o.AsstRef,   &o.ChiefOfRace,     &o.ChiefOfCrs,
                                 &o.StartRef,   &o.FinishRef, &o.RaceAdmin, &o.ChiefOfTC,       &o.PacketAssembler,
                                 &o.CrsSetter1, &o.CrsSetter2};
    int k = 0;
    for (OfficialType *official : officials)
        *official = SampleOfficial(QStringLiteral("Official") + QString::number(half), ++k);
    o.PacketAssemblerPhone = QStringLiteral("555-0100");
    o.TDFISNumber = QStringLiteral("TD%1").arg(half);
}

inline void FillSampleRunData(RunsDataType &runs)
{
    for (int r = 1; r <= MaxRuns; ++r) {
        RunDataType &run = runs[r];
        for (int i = 1; i <= MaxForerunners; ++i) {
            run.Forunner[i] = SampleOfficial(QStringLiteral("Forerunner"), 10 * r + i);
            // Forerunners get two intermediates and two audit lines instead of the full set.
            // Forerunner 3 of run 2 has seed 103 and is person 23.
            FillSampleRun(run.ForunnerTimes[i], 50 * r + i, 2, 2);
        }
        run.Homologation = QStringLiteral("H-%1").arg(r);
        // Stored as a fraction of a day: run 1 starts at 9:30:01, which is 34201 / 86400, about
        // 0.39585.
        run.StartTime = (9 * 3600 + 30 * 60 + r) / 86400.0;
        run.NumGates = 55 + r;
        run.NumDirChanges = 53 + r;
        run.MinimumTime = 30000 + r;
        // Run 2 has 3002 at its third intermediate, so both the run and the place can be read from
        // the value.
        for (int n = 1; n <= MaxIntervals; ++n)
            run.IntervalMinTime[n] = 1000 * n + r;
    }
}

// The half is not passed in, so both halves get the same factors and list names.
inline void FillSampleFactors(FFactorsDataType &f)
{
    for (int d = 1; d <= 10; ++d) {
        f.FNumber[d] = 700 + d;
        f.USSAMaxSeed[d] = 900 + d;
        f.FISMaxSeed[d] = 950 + d;
    }
    for (int d = 1; d <= 4; ++d)
        f.CategoryAdder[d] = 10 * d;
    for (int d = 1; d <= 5; ++d) {
        f.SeedListUsed[d] = QStringLiteral("NAT%1.txt").arg(d);
        f.XCSeedListUsed[d] = QStringLiteral("XC%1.txt").arg(d);
        f.SBSeedListUsed[d] = QStringLiteral("SB%1.txt").arg(d);
        f.MastersSeedListUsed[d] = QStringLiteral("MA%1.txt").arg(d);
        f.FreeskiSeedListUsed[d] = QStringLiteral("FS%1.txt").arg(d);
    }
    for (int d = 1; d <= 3; ++d)
        f.XCFNumber[d] = 800 + d;
    f.ParaListUsed = QStringLiteral("PARA.txt");
}

// The caller must keep both counts within the sizes of the Comp and Hidden arrays; they are not
// checked here.
inline void FillSampleHalf(SexType &sex, int half, int visible, int hidden)
{
    NonCompType &nc = sex.NonComp;
    FillSampleHeader(nc.Header, half);
    FillSampleOfficials(nc.Officials, half);
    FillSampleRunData(nc.RunData);
    FillSampleFactors(nc.FFactors);

    RTDataType &rt = nc.RTData;
    rt.RTCountry = QStringLiteral("USA");
    rt.RTState = QStringLiteral("CO");
    rt.RTResort = QStringLiteral("Resort");
    rt.RTRaceName = QStringLiteral("Live ") + QString::number(half);
    rt.RTRaceType = QStringLiteral("SL");
    rt.RTSex = half == 1 ? QStringLiteral("M") : QStringLiteral("F");
    rt.RTDate = 45001;
    // 10:15:30 as a fraction of a day, about 0.42743.
    rt.RTTime = (10 * 3600 + 15 * 60 + 30) / 86400.0;
    rt.RTRaceID = 98765 + half;
    rt.RTUserID = QStringLiteral("user");
    rt.RTLocationLogo = QStringLiteral("loc.png");
    rt.RTRaceLogo = QStringLiteral("race.png");
    rt.RTDontSend = true;
    rt.RTDisableChatter = true;

    nc.FISLiveData.FISLiveSending = true;
    nc.FISLiveData.FISLiveWhoRegistered = 1;
    nc.FISLiveData.FISLivePassword = QStringLiteral("fis-secret-") + QString::number(half);

    for (int e = 1; e <= MaxEETRecords; ++e) {
        EETDataType &eet = nc.EETData[e];
        // The remainders include 0, so some records hold zeros: record 3 has 0 here and 1 as its
        // run.
        eet.NumEETs = e % 3;
        eet.EETrun = e % 2;
        eet.SourceNum = 1;
        eet.InputData = 1;
        eet.EETType = e % 3;
        // Record 1 holds "2" to "11" here and "102" to "104" in the next list, so a mix-up of the
        // two shows.
        for (int g = 1; g <= 10; ++g)
            eet.GoodComp[g] = QString::number(g + e);
        for (int g = 1; g <= 3; ++g)
            eet.EETComp[g] = QString::number(100 + g + e);
    }
    for (int p = 1; p <= 5; ++p)
        nc.Notes.Page[p] = QStringLiteral("Page %1\r\nsecond line <&>").arg(p);
    nc.Notes.CurrentPage = 3;

    for (int n = 1; n <= visible; ++n)
        FillSampleCompetitor(sex.Comp[n], half, n);
    sex.NumberComps = visible;
    // Hidden competitors count from 601: the first has bib 601 and, in the first half, seed 1601.
    // They stay distinct from the visible ones up to 600 of those.
    for (int n = 1; n <= hidden; ++n)
        FillSampleCompetitor(sex.Hidden[n], half, 600 + n);
    sex.NumberHidden = hidden;
}

// Both halves, the timing log and the keypad log.
inline void FillSampleRace(RaceType &race, int visible, int hidden, int logLines = 3)
{
    FillSampleHalf(race.Sex[1], 1, visible, hidden);
    FillSampleHalf(race.Sex[2], 2, visible, hidden);
    // The second half is current, so a reader that falls back to the first one is noticed.
    race.CurrentSex = 2;
    // The logs are not part of the race passed in but shared, so filling any race replaces their
    // contents. Clearing first leaves exactly the lines added here.
    ClearLog();
    for (int n = 1; n <= logLines; ++n)
        AddToLog(QStringLiteral("10:00:%1.123 Start bib %2").arg(n % 60, 2, 10, QLatin1Char('0')).arg(n).leftJustified(80), false);
    ClearKeyPadLog();
    KeyPadLogType &log = KeyPadLog();
    // The rows cover leading blanks, empty cells, a score and an error text.
    log.Rows = {
        KeyPadLogRowType{"3/5/2023 10:01:02 am", "1", "   Head", "12", "", ""},
        KeyPadLogRowType{"3/5/2023 10:01:03 am", "3", "B", "12", "8.5", ""},
        KeyPadLogRowType{"3/5/2023 10:01:04 am", "9", "G", "13", "", "Invalid device number"},
    };
    log.PosInGrid = 2;
}

} // namespace pistora::test
