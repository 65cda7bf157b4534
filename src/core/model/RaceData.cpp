/*
 * Defines the open race, its snapshot and the federation lists as globals, and gives access to the
 * current half. The clearing functions work at three levels: split times, a run or competitor, and
 * a whole half, which clears its competitors one by one.
 */
#include "core/model/RaceData.h"

#include <utility>

namespace pistora {

RaceType Race;
RaceType RaceSnapshot;

OfficialsListType OfficialsList;
USSAListType USSAList;
FISListType FISList;
USCSAListType USCSAList;

SexType &CurrentHalf()
{
    // CurrentSex is used directly as an index counted from 1, so it must be 1 or 2.
    return Race.Sex[Race.CurrentSex];
}

HeaderDataType &CurrentHeader()
{
    return CurrentHalf().NonComp.Header;
}

// The order of the tests decides when several sport flags are set: a header with both XC and
// Masters gets the cross-country names. Freeski is what remains after the others.
const Array1<QString, 5> &SeedListSlots(const FFactorsDataType &factors, const HeaderDataType &header)
{
    if (!header.Snowboard && !header.XC && !header.Masters && !header.Freestyle)
        return factors.SeedListUsed;
    if (header.XC)
        return factors.XCSeedListUsed;
    if (header.Snowboard)
        return factors.SBSeedListUsed;
    if (header.Masters)
        return factors.MastersSeedListUsed;
    return factors.FreeskiSeedListUsed;
}

Array1<QString, 5> &SeedListSlots(FFactorsDataType &factors, const HeaderDataType &header)
{
    // as_const selects the const overload; without it this function would call itself endlessly.
    // Casting the const away is valid because the caller passed a modifiable record.
    return const_cast<Array1<QString, 5> &>(SeedListSlots(std::as_const(factors), header));
}

void ClearRun(TimeType &run)
{
    GuardedVoid("USSALib", 1301, [&] {
        // The fields are reset one by one because assigning a fresh TimeType would also wipe those
        // a cleared run must keep, such as DSQRule.
        run.Status = 0;
        run.Start = 0;
        run.Finish = 0;
        run.GateNumber = 0;
        run.AssStart = 0;
        run.Interval.fill(0);
        run.StartOfSpeed.fill(0);
        run.EndOfSpeed.fill(0);
        run.Alt1Start = run.Alt1Fini = run.Alt1Elapsed = 0;
        run.Alt2Start = run.Alt2Fini = run.Alt2Elapsed = 0;
        for (QString &line : run.Audit)
            line.clear();
        // A cleared run holds no time, so it can neither be an equivalent time nor a DNF moment.
        run.FromEET = false;
        run.DNFSystemTime = 0;
    });
}

void ClearCompetitor(CompetitorType &competitor)
{
    GuardedVoid("USSALib", 1302, [&] {
        competitor = CompetitorType();
    });
}

void ClearSexHalf(SexType &half)
{
    GuardedVoid("USSALib", 1303, [&] {
        // Every slot is cleared, not just those up to NumberComps, because forerunner records sit
        // above the list.
        for (CompetitorType &c : half.Comp)
            ClearCompetitor(c);
        for (CompetitorType &c : half.Hidden)
            ClearCompetitor(c);
        half.NonComp = NonCompType();
        half.NumberComps = 0;
        half.NumberHidden = 0;
    });
}

void ClearSplitTimes(TimeType &run)
{
    GuardedVoid("USSALib", 1304, [&] {
        run.Interval.fill(0);
        run.StartOfSpeed.fill(0);
        run.EndOfSpeed.fill(0);
    });
}

bool BackupTimesEmpty(const TimeType &run, int block)
{
    // One nonzero value of the three makes a block count as filled, so an elapsed time alone is
    // enough.
    return Guarded("USSALib", 1305, false, [&] {
        if (block == 1)
            return run.Alt1Start == 0 && run.Alt1Fini == 0 && run.Alt1Elapsed == 0;
        if (block == 2)
            return run.Alt2Start == 0 && run.Alt2Fini == 0 && run.Alt2Elapsed == 0;
        throw ERangeError("backup block " + std::to_string(block));
    });
}

} // namespace pistora
